// frmPlanillaDatos: a sizable window that shows any statement in one paged
// grid, 2000 rows per page, with alternate row colours and the column chooser.
// The caller sets `sql` and `PrimaryKey` and shows it; Form_Load runs on the
// first show (or when the caller calls it).
#pragma once

#include <QWidget>

#include <string>

namespace controls::pagedgrid {

class BvDbGrid;

class frmPlanillaDatos : public QWidget {
    Q_OBJECT
public:
    explicit frmPlanillaDatos(QWidget* parent = nullptr);

    std::string sql;
    std::string PrimaryKey;

    void Form_Load();

    BvDbGrid* BvDbGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool cargado_ = false;
};

}  // namespace controls::pagedgrid
