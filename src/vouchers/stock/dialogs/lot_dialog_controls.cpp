/*
 * Builds the widgets of a lot dialog and returns pointers to them. The dialog is the parent of
 * each widget, so Qt deletes them with it and the returned struct owns nothing. No event is
 * connected here: ConectaEventos does that for a dialog whose members hold these pointers.
 */
#include "vouchers/stock/dialogs/lot_dialog_controls.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QStyle>
#include <QToolBar>

#include "platform/ui/twips.h"

namespace vouchers::lotes {

namespace ui = platform::ui;

ControlesDeLotes ArmaControles(QDialog& dialogo, const QString& aceptar, const QString& fondoEtiqueta) {
    ControlesDeLotes c;
    // The controls stand at absolute places with no layout to move them, so the size is fixed.
    dialogo.setFixedSize(ui::RectTwips(0, 0, 6675, 4005).size());

    c.Toolbar1 = new QToolBar(&dialogo);
    c.Toolbar1->setObjectName("Toolbar1");
    c.Toolbar1->setGeometry(ui::RectTwips(0, 0, 6675, 420));
    c.Toolbar1->setMovable(false);
    c.Toolbar1->setFocusPolicy(Qt::NoFocus);
    c.BotonLlenar = c.Toolbar1->addAction(dialogo.style()->standardIcon(QStyle::SP_ArrowDown), QString());
    c.BotonLlenar->setToolTip("Llenar las demas celdas con el valor de las seleccionadas");
    c.BotonBlanquear = c.Toolbar1->addAction(dialogo.style()->standardIcon(QStyle::SP_DialogResetButton), QString());
    c.BotonBlanquear->setToolTip("Blanquear las Celdas a partir de la celda seleccionada");

    c.lblArticulo = new QLabel(QString::fromUtf8("Artículo-Descripción"), &dialogo);
    c.lblArticulo->setObjectName("lblArticulo");
    c.lblArticulo->setGeometry(ui::RectTwips(0, 480, 6615, 255));
    c.lblArticulo->setAlignment(Qt::AlignCenter);
    c.lblArticulo->setStyleSheet("QLabel { background-color: " + fondoEtiqueta + "; color: black; }");
    QFont fuente("Times New Roman");
    fuente.setPointSizeF(9);
    fuente.setItalic(true);
    c.lblArticulo->setFont(fuente);

    c.MSFlexGrid1 = new ui::FlexGrid(&dialogo);
    c.MSFlexGrid1->setObjectName("MSFlexGrid1");
    c.MSFlexGrid1->setGeometry(ui::RectTwips(0, 720, 6615, 2895));
    // The totals are set before the fixed counts, which leaves one open cell at row 1, column 1.
    c.MSFlexGrid1->SetRows(2);
    c.MSFlexGrid1->SetCols(2);
    c.MSFlexGrid1->SetFixedRows(1);
    c.MSFlexGrid1->SetFixedCols(1);

    c.txtEdit = new QLineEdit(&dialogo);
    c.txtEdit->setObjectName("txtEdit");
    c.txtEdit->setFrame(false);
    // The editor gets no geometry here; it stays hidden until it is placed over a cell.
    c.txtEdit->hide();

    c.CmdAceptar = new QPushButton(aceptar, &dialogo);
    c.CmdAceptar->setObjectName("CmdAceptar");
    c.CmdAceptar->setGeometry(ui::RectTwips(1080, 3720, 1695, 255));
    c.CmdCancelar = new QPushButton("&Cancelar", &dialogo);
    c.CmdCancelar->setObjectName("CmdCancelar");
    c.CmdCancelar->setGeometry(ui::RectTwips(3720, 3720, 1695, 255));
    // Qt makes buttons in a dialog auto-default, so Return in the cell editor could press one of
    // them instead of only moving through the grid.
    for (QPushButton* b : {c.CmdAceptar, c.CmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QWidget::setTabOrder(c.MSFlexGrid1, c.CmdAceptar);
    QWidget::setTabOrder(c.CmdAceptar, c.CmdCancelar);
    return c;
}

}  // namespace vouchers::lotes
