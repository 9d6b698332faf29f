// The smaller controls both item windows share: the keep-values box, the
// coefficient and shelf-life fields, the check-digit button and the similar
// items, quick-creation and units-of-measure buttons.
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <functional>

#include "platform/suite/numbers.h"
#include "controls/commandbar/util_briv.h"
#include "items/components/frm_similares.h"
#include "items/forms/control_utility.h"
#include "items/quickcreate/frm_art_alta.h"
#include "items/window/item_window_base.h"
#include "items/window/window_logic.h"
#include "platform/suite/ini_reader.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/palette.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/launcher.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/theme.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

// Forwards the events of controls outside the field arrays to a handler.
class FiltroEventos : public QObject {
public:
    using Manejador = std::function<bool(QObject*, QEvent*)>;
    // The parent passed to QObject owns the filter, so it needs no delete of its own. The handler
    // is moved in and lives as long as the filter, so whatever it captures must last as long too.
    FiltroEventos(QObject* padre, Manejador m) : QObject(padre), m_(std::move(m)) {}
    // The handler's answer is the filter's answer: true stops the event before the control sees
    // it, false lets the control handle it as usual.
    bool eventFilter(QObject* obj, QEvent* e) override { return m_(obj, e); }

private:
    Manejador m_;
};

void ColorFondo(QWidget* campo, const QColor& color) { platform::ui::PonColor(campo, QPalette::Base, color); }

void ColorTexto(QWidget* campo, const QColor& color) { platform::ui::PonColor(campo, QPalette::Text, color); }

// A coefficient box taking the focus: its text selected up to its trailing
// blanks, the focus colour behind it.
void EntraCoeficiente(QLineEdit* e) {
    // With "1.5" followed by three blanks the trimmed length is 3, so the number alone is selected
    // and typing replaces it. A blank field gives length 0 and selects nothing.
    e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
    ColorFondo(e, session::ColorQt(session::gColorFondo));
}

// The text's leading number is 0: "Dias Vencim.", "", "0".
bool SinDias(const QLineEdit* e) { return platform::suite::Val(e->text().toStdString()) == 0; }

}  // namespace

// Runs once per window, after the controls exist: the pointers are used unchecked, and a second
// run would connect every button twice, so that one click ran its handler twice. One filter serves
// both coefficient arrays and the shelf-life field, and passes each event to the matching handler
// below.
void FrmArticulosBase::ConectaBotonesComunes() {
    // "Dias Vencim." stands as the shelf-life field's placeholder (clearing
    // the window empties its text), in dark grey.
    TxtDiasCaducidad->setPlaceholderText("Dias Vencim.");
    TxtDiasCaducidad->setToolTip("Cantidad de Dias para su vencimiento.");
    ColorTexto(TxtDiasCaducidad, QColor(0x40, 0x40, 0x40));
    connect(CmdArtSimilares, &QPushButton::clicked, this, [this] { CmdArtSimilares_Click(); });
    connect(CmdBaseMaestra, &QPushButton::clicked, this, [this] { CmdBaseMaestra_Click(); });
    connect(CmdUnidadesDeMedida, &QPushButton::clicked, this, [this] { CmdUnidadesDeMedida_Click(); });
    // Coefficient and shelf-life fields: focus and Enter.
    auto* filtro = new FiltroEventos(this, [this](QObject* obj, QEvent* e) {
        // The index and the flag together name the field: the third box of txtCoefEAN gives i = 2
        // with ean true, the third of TxtCoeficiente i = 2 with ean false. The shelf-life field
        // keeps i at -1 and is told by its own flag.
        int i = -1;
        bool ean = false;
        for (size_t k = 0; k < TxtCoeficiente.size(); ++k)
            if (obj == TxtCoeficiente[k]) i = static_cast<int>(k);
        for (size_t k = 0; k < txtCoefEAN.size(); ++k)
            if (obj == txtCoefEAN[k]) i = static_cast<int>(k), ean = true;
        const bool dias = obj == TxtDiasCaducidad;
        if (i < 0 && !dias) return false;
        switch (e->type()) {
            case QEvent::FocusIn:
                if (dias) TxtDiasCaducidad_GotFocus();
                else if (ean) txtCoefEAN_GotFocus(i);
                else TxtCoeficiente_GotFocus(i);
                // Focus events go on to the field after the handler, because Qt's own focus work
                // (the cursor, the repaint) still has to happen.
                return false;
            case QEvent::FocusOut:
                if (dias) TxtDiasCaducidad_LostFocus();
                else if (ean) txtCoefEAN_LostFocus(i);
                else TxtCoeficiente_LostFocus(i);
                return false;
            case QEvent::KeyPress: {
                // The shelf-life field takes part in the focus handling only; its keys pass
                // through untouched, which is why it gets the filter below without the preview
                // mark.
                if (dias) return false;
                auto* k = static_cast<QKeyEvent*>(e);
                int keyCode = platform::ui::KeyCodeOf(*k);
                if (keyCode == 0) return false;
                const int shift = platform::ui::ShiftOf(k->modifiers());
                Form_KeyDown(keyCode, shift);  // key preview
                // The window's handler sees the key first and consumes it by setting the code to
                // 0; the field then must not receive it.
                if (keyCode == 0) return true;
                if (ean) txtCoefEAN_KeyDown(i, keyCode, shift);
                else TxtCoeficiente_KeyDown(i, keyCode, shift);
                // The two handlers take the code by reference, and one that sets it to 0 swallows
                // the key. As they stand they leave it unchanged, since TeclaEnCoeficiente takes a
                // copy, so the key also reaches the field.
                return keyCode == 0;
            }
            default:
                return false;
        }
    });
    // The window's destructor removes it by this name before the fields go.
    filtro->setObjectName("FiltroReacciones");
    const auto conVistaPrevia = [filtro](QLineEdit* e) {
        e->installEventFilter(filtro);
        platform::ui::MarcaVistaPrevia(e);
    };
    for (QLineEdit* e : TxtCoeficiente) conVistaPrevia(e);
    for (QLineEdit* e : txtCoefEAN) conVistaPrevia(e);
    TxtDiasCaducidad->installEventFilter(filtro);
    // The keep-values choice is written only when the user changes it.
    connect(ChkLimpiar, &QCheckBox::clicked, this, [this] { ChkLimpiar_Click(); });
    connect(cmdDV, &QPushButton::clicked, this, [this] { cmdDV_Click(); });
}

void FrmArticulosBase::ChkLimpiar_Click() {
    // The section name is the session's prefix joined to a fixed ending, so code that reads the
    // choice back has to build the same name.
    platform::suite::gLectorIni().EscribeValor(platform::suite::kIniFamilia,
                                               session::gSeccionIni + "LimpiarPantallaDeArticulos", "Valor",
                                               ChkLimpiar->isChecked() ? "1" : "0");
}


void FrmArticulosBase::cmdDV_Click() {
    QWidget* campo = Campo("codigobarra");
    if (!campo) return;
    // The result is empty when no digit can be worked out; the field then keeps its text and the
    // operator gets the message. Otherwise the whole text is replaced.
    const auto codigo = CodigoBarraConDigito(TextoControl(campo));
    if (!codigo) {
        platform::ui::MsgBox("El código de barras debe tener de 1 a 11 dígitos para calcular el dígito verificador.",
                             platform::ui::vbInformation, "Aviso al operador...");
        return;
    }
    PonTextoControl(campo, *codigo);
}


// ---- Coefficient and shelf-life fields ----

void FrmArticulosBase::TxtCoeficiente_GotFocus(int Index) { EntraCoeficiente(TxtCoeficiente.at(static_cast<size_t>(Index))); }

void FrmArticulosBase::TxtCoeficiente_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    QLineEdit* e = TxtCoeficiente.at(static_cast<size_t>(Index));
    TeclaEnCoeficiente(e, KeyCode);
    // A field without a Tag property reads as empty text, so it disables the query just as a blank
    // Tag does.
    UtilBriv1->SetConsultaEnabled(!Trim(e->property("Tag").toString().toStdString()).empty());
}

void FrmArticulosBase::TxtCoeficiente_LostFocus(int Index) {
    ColorFondo(TxtCoeficiente.at(static_cast<size_t>(Index)), Qt::white);
}

void FrmArticulosBase::txtCoefEAN_GotFocus(int Index) {
    QLineEdit* e = txtCoefEAN.at(static_cast<size_t>(Index));
    EntraCoeficiente(e);
    UtilBriv1->SetConsultaEnabled(!Trim(e->property("Tag").toString().toStdString()).empty());
}

void FrmArticulosBase::txtCoefEAN_KeyDown(int Index, int& KeyCode, int Shift) {
    (void)Shift;
    TeclaEnCoeficiente(txtCoefEAN.at(static_cast<size_t>(Index)), KeyCode);
}

void FrmArticulosBase::txtCoefEAN_LostFocus(int Index) {
    ColorFondo(txtCoefEAN.at(static_cast<size_t>(Index)), Qt::white);
}

// Keys other than the navigation ones do nothing here. The check must come before HayError is
// read, because the focus moves on only while that flag is clear; otherwise it stays on the field.
void FrmArticulosBase::TeclaEnCoeficiente(QLineEdit* e, int KeyCode) {
    if (!EsTeclaNavegacion(KeyCode)) return;
    CampoValida(e);
    if (!HayError) AvanzarFoco(*e);
}

// A text that reads as 0 is emptied so that typing starts in a clean field, in black. A text such
// as "30" is left alone, colour included.
void FrmArticulosBase::TxtDiasCaducidad_GotFocus() {
    if (!SinDias(TxtDiasCaducidad)) return;
    TxtDiasCaducidad->clear();
    ColorTexto(TxtDiasCaducidad, Qt::black);
}

// A "0" typed and left is emptied, which brings the placeholder back in dark grey; "15" stays as
// typed.
void FrmArticulosBase::TxtDiasCaducidad_LostFocus() {
    if (!SinDias(TxtDiasCaducidad)) return;
    TxtDiasCaducidad->clear();
    ColorTexto(TxtDiasCaducidad, QColor(0x40, 0x40, 0x40));
}


void FrmArticulosBase::CmdArtSimilares_Click() {
    // Shown beside the window, without waiting for it.
    items::MostrarSimilares(Trim(TextoCampo("Idarticulo")));
}


void FrmArticulosBase::CmdBaseMaestra_Click() {
    items::quickcreate::FrmArtAlta alta(this);
    QWidget* codigo = txtFields[0];
    // Each step stands for one statement under Visual Basic's "On Error Resume Next", where a
    // failure does not keep the next statement from running. So the later steps test pAceptar
    // themselves instead of relying on the earlier ones.
    vb::RunStepsResumeNext({
        [&] {
            // Set before the form is shown, since the modal call returns only once the form is
            // closed.
            alta.DesdeConsulta = true;
            platform::ui::ShowModal(alta, "FrmArtAlta");
        },
        [&] {
            // This return leaves only its own step; the steps after it still run, so the focus
            // goes back to the code field after a cancel too.
            if (!alta.pAceptar || alta.CodArtNuevo.empty()) return;
            QWidget* campo = Campo("Idarticulo");
            PonTextoControl(campo, alta.CodArtNuevo);
            // Validated after the new code is in the field, so that the check works on that code
            // and not on the previous text.
            CampoValida(campo);
        },
        // A cancelled creation leaves the code field as it was.
        [&] {
            if (alta.pAceptar) PonTextoControl(codigo, Trim(alta.CodArtNuevo));
        },
        [&] { codigo->setFocus(); },
    });
}


void FrmArticulosBase::CmdUnidadesDeMedida_Click() {
    std::string comando = "SHELL:Dravensk";
    // The code is passed as the field holds it, without the trimming that CmdArtSimilares_Click
    // applies.
    std::string parametro = TextoCampo("IDARTICULO");
    long resultado = 0;
    session::MenuExes(comando, parametro, resultado);
}

}  // namespace items::ventana
