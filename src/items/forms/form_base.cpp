#include "items/forms/form_base.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>

#include "platform/ui/keys.h"
#include "platform/ui/pending_events.h"
#include "platform/util/program_end.h"
#include "platform/util/text.h"
#include "session/saved_values.h"
#include "session/theme.h"
#include "session/user_check.h"
#include "session/window_setup.h"

namespace items::ventana {

FormularioBase::FormularioBase(QWidget* parent) : QDialog(parent) {}

void FormularioBase::ConfiguraIcono() { session::ConfiguraIconoFormulario(*this); }

void FormularioBase::ConfiguraBarra(session::BarraEstado& barra, const std::string& mensaje) {
    session::ConfiguraBarraEstado(barra, mensaje);
}

void FormularioBase::AplicaTema(bool plano) { session::AplicarSkin(*this, plano); }

void FormularioBase::RecuperaValores(const std::string& otrosParametros) {
    session::RecuperaUltimosValoresDB(*this, otrosParametros, {});
}

void FormularioBase::GrabaValores(const std::string& otrosParametros) {
    session::GrabaUltimosValoresDB(*this, otrosParametros, {});
}

void FormularioBase::TerminaPrograma() {
    session::FinalizaAplicacion();
    platform::EndProgram(0);
}

// ---- Keys and focus: key preview and the field events ----

void FormularioBase::Form_KeyDown(int&, int) {}
void FormularioBase::txtFields_GotFocus(int) {}
void FormularioBase::txtFields_KeyDown(int, int&, int) {}
void FormularioBase::txtFields_KeyPress(int, int&) {}
void FormularioBase::txtFields_KeyUp(int, int&, int) {}
void FormularioBase::txtFields_Validate(int, bool&) {}
void FormularioBase::txtFields_LostFocus(int) {}

const std::vector<QWidget*>& FormularioBase::CamposConEventos() const {
    static const std::vector<QWidget*> ninguno;
    return ninguno;
}

bool FormularioBase::ValidaAlSalirHacia(const QWidget*) const { return true; }

int FormularioBase::IndiceDe(const QObject* obj) const {
    if (!obj) return -1;
    const std::vector<QWidget*>& campos = CamposConEventos();
    for (size_t i = 0; i < campos.size(); ++i)
        if (campos[i] == obj) return static_cast<int>(i);
    return -1;
}

namespace {
bool EsAtajoDeEdicion(const QKeyEvent& k) {
    for (auto atajo : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
                       QKeySequence::Undo, QKeySequence::Redo})
        if (k.matches(atajo)) return true;
    return false;
}
bool CausaValidacion(const QWidget* w) {
    const QVariant v = w->property("CausesValidation");
    return !v.isValid() || v.toBool();
}
}  // namespace

bool FormularioBase::eventFilter(QObject* obj, QEvent* e) {
    const int i = IndiceDe(obj);
    if (i < 0) return QDialog::eventFilter(obj, e);
    const std::vector<QWidget*>& campos = CamposConEventos();
    QWidget* const control = campos[static_cast<size_t>(i)];
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const QPointer<QWidget> campo(control);
            int keyCode = platform::ui::KeyCodeOf(*k);
            const int shift = platform::ui::ShiftOf(k->modifiers());
            // A key without a code (0) reaches the field as it is; a handler
            // that sets the code to 0 swallows the key.
            if (keyCode != 0) {
                Form_KeyDown(keyCode, shift);  // key preview
                if (keyCode == 0) return true;
                txtFields_KeyDown(i, keyCode, shift);
                if (keyCode == 0) return true;
            }
            // Editing shortcuts (select all, copy, paste, cut, undo) are no
            // typed characters: they reach the field as they are.
            int keyAscii = EsAtajoDeEdicion(*k) ? 0 : platform::ui::KeyAsciiOf(*k);
            if (keyAscii != 0) {
                const int tecleado = keyAscii;
                txtFields_KeyPress(i, keyAscii);
                if (keyAscii == 0) return true;
                if (keyAscii != tecleado) {
                    if (auto* le = qobject_cast<QLineEdit*>(campo.data())) le->insert(QString(QChar(keyAscii)));
                    return true;
                }
            }
            // The field handles the key itself; a key it leaves must not reach
            // the window, whose key preview ran already (a command would run twice).
            if (campo) static_cast<QObject*>(campo.data())->event(e);
            e->accept();
            return true;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            int keyCode = platform::ui::KeyCodeOf(*k);
            txtFields_KeyUp(i, keyCode, platform::ui::ShiftOf(k->modifiers()));
            return false;
        }
        case QEvent::FocusIn:
            txtFields_GotFocus(i);
            // A click gives the focus before it places the caret: the text is
            // selected again when the button is released, as on the keyboard.
            seleccionPorClic_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason ? obj : nullptr;
            return false;
        case QEvent::MouseButtonRelease:
            if (obj == seleccionPorClic_) {
                seleccionPorClic_ = nullptr;
                if (auto* le = qobject_cast<QLineEdit*>(control); le && !le->hasSelectedText())
                    le->setSelection(0, static_cast<int>(platform::text::Trim(le->text().toStdString()).size()));
            }
            return false;
        case QEvent::FocusOut: {
            // Validation on leaving: only towards a control that causes it; the
            // focus moves on whatever the check says.
            QWidget* nuevo = QApplication::focusWidget();
            // A field that loses the focus because code disabled it is not left
            // by the user; nor one whose window gave the focus to another (a
            // message box, which would ask its question a second time). Every
            // field causes validation as a destination: its own
            // "CausesValidation" marks only whether it still waits for its
            // check, which must not decide whether this one is checked.
            if (nuevo && nuevo != control && control->isEnabled() && nuevo->window() == control->window() &&
                (IndiceDe(nuevo) >= 0 || CausaValidacion(nuevo)) && ValidaAlSalirHacia(nuevo)) {
                bool cancel = false;
                // The click or key that moved the focus is still being delivered.
                const platform::ui::RetieneEntrada retenida;
                validandoAlSalir_ = true;
                txtFields_Validate(i, cancel);
                validandoAlSalir_ = false;
            }
            txtFields_LostFocus(i);
            return false;
        }
        default:
            return false;
    }
}

void FormularioBase::keyPressEvent(QKeyEvent* e) {
    // A field's keys had their preview in the event filter already: a key the
    // field leaves (Esc, F2...) must not reach the window a second time. The
    // window's own focus child is where the key came from: a box the preview
    // raised (F10's question) has taken the application's focus away meanwhile.
    const QWidget* foco = focusWidget();
    if (IndiceDe(foco) >= 0 || platform::ui::ConVistaPrevia(foco)) {
        e->accept();
        return;
    }
    int keyCode = platform::ui::KeyCodeOf(*e);
    Form_KeyDown(keyCode, platform::ui::ShiftOf(e->modifiers()));
    e->accept();
}

}  // namespace items::ventana
