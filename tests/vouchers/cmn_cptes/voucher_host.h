// A voucher window as the voucher programs build one around the voucher
// class: the tasks, articles, other-concepts and control-totals grids with
// their edit boxes. Enter on a shown cell floats the column's box over it
// (bound by TextPropiedades, holding the cell's text); Tab or Enter in the
// box puts its text back into the cell and goes on to the next shown cell.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <string>

#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "vouchers/cmn_cptes.h"

namespace clasecptestest {

class AnfitrionComprobante : public QWidget {
public:
    AnfitrionComprobante() {
        setObjectName("FrmComprobantePrueba");
        resize(platform::ui::RectTwips(0, 0, 14400, 8400).size());
        auto grilla = [&](const char* nombre, const char* titulo, double y, double alto) {
            auto* l = new QLabel(titulo, this);
            l->setObjectName(QString(nombre) + "Titulo");
            l->setGeometry(platform::ui::RectTwips(120, y, 4000, 240));
            auto* g = new platform::ui::FlexGrid(this);
            g->setObjectName(nombre);
            g->SetFixedCols(0);
            g->setGeometry(platform::ui::RectTwips(120, y + 255, 14160, alto));
            connect(g, &platform::ui::FlexGrid::KeyDown, this, [this, g](int& tecla, int) {
                if (tecla != 13) return;
                tecla = 0;
                Edita(*g);
            });
            return g;
        };
        MSFlexGrid1 = grilla("MSFlexGrid1", "Tareas", 60, 1500);
        MSFlexGrid2 = grilla("MSFlexGrid2", "Articulos", 1860, 2700);
        MSFlexGrid3 = grilla("MSFlexGrid3", "Otros conceptos", 4860, 1500);
        MSFlexGridControl = grilla("MSFlexGridControl", "Control", 6660, 1500);
        auto caja = [&](const char* nombre) {
            auto* c = new QLineEdit(this);
            c->setObjectName(nombre);
            c->installEventFilter(this);
            c->hide();
            return c;
        };
        TxtEdit = caja("TxtEdit");
        TxtEdit2 = caja("TxtEdit2");
        TxtEdit3 = caja("TxtEdit3");
    }

    void Dispone(const std::string& tc) {
        cls.InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, TxtEdit, TxtEdit2, TxtEdit3, *this, tc,
                            MSFlexGridControl);
    }

    QLineEdit* CajaDe(const platform::ui::FlexGrid& g) const {
        if (&g == MSFlexGrid1) return TxtEdit;
        if (&g == MSFlexGrid2) return TxtEdit2;
        if (&g == MSFlexGrid3) return TxtEdit3;
        return nullptr;
    }

    vouchers::ClsCmnCptes cls;
    platform::ui::FlexGrid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGridControl;
    QLineEdit *TxtEdit, *TxtEdit2, *TxtEdit3;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* caja = qobject_cast<QLineEdit*>(o);
        if (!caja || !editando_ || e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Tab && k != Qt::Key_Return && k != Qt::Key_Enter) return QWidget::eventFilter(o, e);
        Acepta(*caja);
        return true;
    }

private:
    void Edita(platform::ui::FlexGrid& g) {
        QLineEdit* caja = CajaDe(g);
        if (!caja || g.ColWidth(g.Col()) == 0) return;
        cls.TextPropiedades(*caja, g.Col());
        caja->setGeometry(QRect(g.geometry().topLeft(), QSize()) .translated(platform::ui::TwipsToPixels(g.CellLeft()),
                                                                            platform::ui::TwipsToPixels(g.CellTop())));
        caja->resize(platform::ui::TwipsToPixels(g.CellWidth()), platform::ui::TwipsToPixels(g.CellHeight()));
        caja->setText(QString::fromStdString(g.Text()));
        editando_ = &g;
        caja->show();
        caja->setFocus();
    }
    // The box's text into its cell; the next shown cell of the row, or the
    // first of the next row, becomes current.
    void Acepta(QLineEdit& caja) {
        platform::ui::FlexGrid& g = *editando_;
        editando_ = nullptr;
        g.SetText(caja.text().toStdString());
        caja.hide();
        int r = g.Row(), c = g.Col();
        do {
            if (++c >= g.Cols()) {
                c = 0;
                if (++r >= g.Rows()) r = g.FixedRows();
            }
        } while (g.ColWidth(c) == 0 || c < g.FixedCols());
        g.SetRow(r);
        g.SetCol(c);
        g.setFocus();
    }

    platform::ui::FlexGrid* editando_ = nullptr;
};

}  // namespace clasecptestest
