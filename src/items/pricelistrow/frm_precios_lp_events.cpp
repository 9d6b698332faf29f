// Focus colours and keys of the boxes and of the currency box; the first
// focus on activation.
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

#include "items/pricelistrow/frm_precios_lp.h"
#include "platform/vb/resume.h"

namespace items {
namespace {

const QColor kCyan(0, 255, 255);
const QColor kBlanco(255, 255, 255);

// Changes only the Base role, the colour behind the text of an input, on a copy of the widget's
// palette, so its other colours stay as they are.
void Fondo(QWidget& w, const QColor& color) {
    QPalette p = w.palette();
    p.setColor(QPalette::Base, color);
    w.setPalette(p);
}

void Negrita(QWidget& w, bool si) {
    QFont f = w.font();
    f.setBold(si);
    w.setFont(f);
}

}  // namespace

// The currency box and its inner line edit share one handler, so the event is treated alike
// whichever of the two receives it.
bool FrmPreciosLP::eventFilter(QObject* objeto, QEvent* evento) {
    for (QLineEdit* caja : txtFields)
        if (objeto == caja) return EventoCaja(*caja, evento);
    if (objeto == cboMoneda || objeto == cboMoneda->lineEdit()) return EventoMoneda(evento);
    return QDialog::eventFilter(objeto, evento);
}

// Returning true swallows a key; focus events return false so that the line edit still does its
// own focus work.
bool FrmPreciosLP::EventoCaja(QLineEdit& caja, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::FocusIn:
            Fondo(caja, kCyan);
            Negrita(caja, true);
            // Delayed to the next turn of the event loop, because the mouse press that gave the
            // focus is handled after this event and would drop the selection. Passing the box as
            // context cancels the call if the box is destroyed first.
            QTimer::singleShot(0, &caja, [&caja] { caja.selectAll(); });
            return false;
        case QEvent::FocusOut:
            Fondo(caja, kBlanco);
            Negrita(caja, false);
        {
            // Leaving the box inside the dialog validates it (the move is never
            // cancelled); the window losing the focus does not.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Opening the box's context menu counts as a popup taking the focus, so it does not
            // recalculate the other price.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) CampoValida(caja);
            return false;
        }
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_PageDown || tecla == Qt::Key_Down || tecla == Qt::Key_Return ||
                tecla == Qt::Key_Enter) {
                // Moving on takes the focus away with a tab reason, so the class-1 / class-2 rule
                // also runs for Enter and the arrow keys. Returning true keeps the key from
                // reaching the dialog.
                focusNextPrevChild(true);
                return true;
            }
            if (tecla == Qt::Key_Up || tecla == Qt::Key_PageUp) {
                focusNextPrevChild(false);
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

bool FrmPreciosLP::EventoMoneda(QEvent* evento) {
    switch (evento->type()) {
        case QEvent::FocusIn:
            Fondo(*cboMoneda, kCyan);
            Fondo(*cboMoneda->lineEdit(), kCyan);
            return false;
        case QEvent::FocusOut:
            Fondo(*cboMoneda, kBlanco);
            Fondo(*cboMoneda->lineEdit(), kBlanco);
            return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            const int tecla = k->key();
            if (tecla == Qt::Key_PageDown || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                focusNextPrevChild(true);
                return true;
            }
            if (tecla == Qt::Key_PageUp) {
                focusNextPrevChild(false);
                return true;
            }
            // Unlike in the price boxes, these arrows do not change the focus; a choice made with
            // them raises activated, which rechecks "&Aceptar".
            if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) return false;  // moves in the list
            // Must come before the catch-all below, which would otherwise swallow Tab and trap the
            // keyboard in this box.
            if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) return false;
            return true;  // a currency is chosen from the list, never typed
        }
        default:
            return false;
    }
}

// QDialog answers Escape by rejecting, which would close the dialog and leave the row checked
// without passing through CmdCancelar_Click. Accepting the event here prevents that.
void FrmPreciosLP::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmPreciosLP::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Form_Activate();
}

// Form_Load has already applied the locks when the dialog is shown. If class 1 is locked, the
// initial focus is left to Qt.
void FrmPreciosLP::Form_Activate() {
    vb::ResumeNext([this] {
        if (txtFields[0]->isEnabled()) txtFields[0]->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace items
