// The field events of the quick-creation window: focus, keys and validation
// on leaving (the key preview and the leaving test are the base window's).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "items/forms/control_utility.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/session_config.h"
#include "session/theme.h"

namespace items::altarapida {

namespace {
void Colores(QWidget* campo, const QColor& fondo) {
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Base, fondo);
    pal.setColor(QPalette::Text, Qt::black);
    campo->setPalette(pal);
}
}  // namespace

void FrmArtAlta::txtFields_GotFocus(int Index) {
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    vb::RunStepsResumeNext({
        [&] { e_.IndiceCampoActual = Index; },
        [&] {
            if (auto* le = qobject_cast<QLineEdit*>(campo)) le->selectAll();
        },
        [&] { Colores(campo, session::ColorQt(session::gColorFondo)); },
        [&] { campo->setProperty("CausesValidation", true); },
        // Price-control mode: only the bar code is asked for.
        [&] {
            if (ChkControlPrecios->isChecked() && Index != 8) txtFields[8]->setFocus();
        },
    });
}

void FrmArtAlta::txtFields_LostFocus(int Index) {
    vb::ResumeNext([&] { Colores(txtFields[static_cast<size_t>(Index)], Qt::white); });
}

void FrmArtAlta::txtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (!EsTeclaNavegacion(KeyCode)) return;
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    {
        // Keys typed while the field is checked (its lookups let the window's
        // events run) wait, in their order, for the field the focus goes to.
        const platform::ui::RetieneEntrada retenida;
        CampoValida(campo);
    }
    campo->setProperty("CausesValidation", false);
    if (e_.HayError) return;
    // A check that sent the focus on itself (the bar code to the
    // description, a code not found to its description box) is obeyed.
    if (QApplication::focusWidget() != campo) return;
    if (Index == 1 && ChkOrdenDP->isChecked()) txtFields[2]->setFocus();
    else AvanzarFoco(*campo);
}

void FrmArtAlta::TxtDesc_KeyDown(int Index, int KeyCode) {
    // A description typed goes on to the next field as a field does.
    if (EsTeclaNavegacion(KeyCode)) AvanzarFoco(*TxtDesc[static_cast<size_t>(Index)]);
}

void FrmArtAlta::txtFields_KeyPress(int Index, int& KeyAscii) {
    vb::ResumeNext([&] { FiltroGeneralTeclas(*txtFields[static_cast<size_t>(Index)], KeyAscii); });
    // Enter was a navigation key already; it types nothing.
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmArtAlta::txtFields_Validate(int Index, bool& /*Cancel*/) {
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    if (campo->property("CausesValidation").toBool() && Index != 1) CampoValida(campo);
}

}  // namespace items::altarapida
