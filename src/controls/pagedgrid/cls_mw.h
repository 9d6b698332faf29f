// clsMW: one line of vertical scrolling per mouse-wheel event for the windows
// it is given. A flex grid moves its rows, a scroll bar its value; any other
// widget keeps its own wheel handling. The widget's own wheel scrolling does
// not run on top. A widget given twice is refused with a warning.
#pragma once

#include <QObject>

#include <set>
#include <string>

class QWidget;

namespace controls::pagedgrid {

class clsMW : public QObject {
    Q_OBJECT
public:
    explicit clsMW(QObject* parent = nullptr);
    ~clsMW() override;

    void InitMouseWheel(QWidget* lhWnd);
    // Widgets now watched.
    bool Vigila(const QWidget* w) const { return vigilados_.count(w) != 0; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool ssc_Subclass(QWidget* w);
    static void zReportError(const std::string& rutina, const std::string& mensaje);

    std::set<const QWidget*> vigilados_;
};

}  // namespace controls::pagedgrid
