// Events of the general-data fields (txtFields) of both item windows, the
// code-search box's handlers, the focus helpers and the lock of a field whose
// value the window works out (BloqueaCampo). The retail window's rules
// differ as data: no notes exemption but Enter dropped in every field, no
// check on leaving a field, the mark set again after Enter, the cost field
// always read-only, its own title separator.
#include <QCheckBox>
#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QToolTip>

#include <QListWidget>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/code_search_fields.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/services/article_lookup.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/form_layout.h"
#include "items/window/item_window_base.h"
#include "items/window/price_policy.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/session_config.h"
#include "session/theme.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The property that holds why a field is locked (BloqueaCampo).
constexpr const char* kMotivoBloqueo = "MotivoBloqueo";

}  // namespace

void FondoCampo(QWidget* campo, const QColor& color) {
    QPalette pal = campo->palette();
    // A locked field keeps the read-only look, focused or not: the face of
    // the window's buttons, as the desktop draws a read-only text box.
    pal.setColor(QPalette::Base, campo->property(kMotivoBloqueo).toString().isEmpty()
                                     ? color
                                     : QApplication::palette().color(QPalette::Button));
    campo->setPalette(pal);
}

namespace {

std::string TagDe(const QWidget* campo) { return campo->property("Tag").toString().toStdString(); }

// The standard window's multi-line notes, which keep Enter as a line break.
bool EsNotas(const std::string& dataField) { return IEquals(dataField, "Observaciones") || IEquals(dataField, "Notas"); }

// Ctrl or Alt in a key event's Shift argument.
constexpr int kCtrlOAlt = 2 | 4;

}  // namespace

void FrmArticulosBase::txtFields_GotFocus(int Index) {
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    campo->setProperty("CausesValidation", true);
    IndiceCampo = Index;
    CampoActual = campo;
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
    FondoCampo(campo, session::ColorQt(session::gColorFondo));
    UtilBriv1->SetConsultaEnabled(!Trim(TagDe(campo)).empty());
    const std::string dataField = ColumnaDe(campo);
    if (IEquals(dataField, "Costo")) {
        if (auto* e = qobject_cast<QLineEdit*>(campo)) {
            // The retail cost is always worked out, never typed.
            e->setReadOnly(EsRetail() || chkCosto->isChecked() || !MotivoBloqueo(e).empty());
            if (chkCosto->isChecked())
                e->setToolTip(EsRetail() ? "El Costo se Calcula Automáticamente segun insumos!!!"
                                         : "El Costo se Calcula Automáticamente!!!");
        }
    }
    CampoEnfocado(campo, dataField);
}

void FrmArticulosBase::txtFields_KeyDown(int Index, int& KeyCode, int Shift) {
    // A key pressed with Ctrl or Alt held is a shortcut (Ctrl+A), whichever
    // of the two keys is released first.
    if (Shift & kCtrlOAlt)
        teclaDeAtajo_ = KeyCode;
    else if (KeyCode == teclaDeAtajo_)
        teclaDeAtajo_ = 0;
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    if (KeyCode == platform::ui::vbKey::Delete && !(Shift & kCtrlOAlt) && RehusaTecleo(campo)) {
        KeyCode = 0;
        return;
    }
    BusquedaCodigo1->CodigoAnt = TextoControl(campo);
    const std::string dataField = ColumnaDe(campo);
    const bool retail = EsRetail();
    if (!retail && EsNotas(dataField)) return;
    if (EsTeclaNavegacion(KeyCode) && !(retail && IEquals(dataField, "Notas"))) {
        CampoValida(campo);
        // The standard field counts as validated, passed or not; the retail
        // one is marked again (it is checked on Enter only).
        campo->setProperty("CausesValidation", retail);
        if (!HayError && !IEquals(dataField, "idarticulo")) AvanzarFoco(*campo);
    }
    // The lookup command follows the field that has the focus now: the field
    // the focus moved on to set it already.
    if (campo->hasFocus() || !QApplication::focusWidget()) UtilBriv1->SetConsultaEnabled(!Trim(TagDe(campo)).empty());
}

void FrmArticulosBase::txtFields_KeyPress(int Index, int& KeyAscii) {
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    // A character or a backspace typed into a locked field.
    if ((KeyAscii == platform::ui::vbKey::Back || KeyAscii >= platform::ui::vbKey::Space) && RehusaTecleo(campo)) {
        KeyAscii = 0;
        return;
    }
    const std::string dataField = ColumnaDe(campo);
    if (!EsRetail() && EsNotas(dataField)) return;
    bool precio = false;
    for (int c = 1; c <= 7; ++c)
        if (IEquals(dataField, "PRECIO" + std::to_string(c))) precio = true;
    if (precio) {
        std::string queda = TextoControl(campo);
        if (const auto* e = qobject_cast<const QLineEdit*>(campo); e && e->hasSelectedText())
            queda = (e->text().left(e->selectionStart()) + e->text().mid(e->selectionEnd())).toStdString();
        const platform::Regional& r = platform::RegionalEstacion();
        const TeclaDePrecio t = FiltroTeclaPrecio(KeyAscii, queda, r.separadorDecimal, r.separadorMiles);
        // A key refused is heard and told: what stays typed is what was typed.
        if (!t.motivo.empty()) AvisaTeclaRechazada(campo, NombreCampo(dataField) + ": " + t.motivo);
        KeyAscii = t.tecla;
    } else {
        FiltroGeneralTeclas(*campo, KeyAscii);
    }
    if (KeyAscii == 13) KeyAscii = 0;
}

void FrmArticulosBase::AvisaTeclaRechazada(QWidget* campo, const std::string& motivo) {
    QApplication::beep();
    QToolTip::showText(campo->mapToGlobal(QPoint(0, campo->height())), QString::fromStdString(motivo), campo);
}

void FrmArticulosBase::BloqueaCampo(const std::string& columna, const std::string& motivo) {
    QWidget* campo = Campo(columna);
    if (!campo) return;
    const bool bloqueado = !motivo.empty();
    const bool antes = !MotivoBloqueo(campo).empty();
    auto* e = qobject_cast<QLineEdit*>(campo);
    // The field's own focus policy and read-only state are kept while it is
    // locked and given back when it opens (a field the layout makes
    // read-only stays so).
    if (bloqueado && !antes) {
        campo->setProperty("FocoPropio", static_cast<int>(campo->focusPolicy()));
        campo->setFocusPolicy(Qt::ClickFocus);
        if (e) {
            campo->setProperty("SoloLecturaPropia", e->isReadOnly());
            e->setReadOnly(true);
        }
    } else if (!bloqueado && antes) {
        campo->setFocusPolicy(static_cast<Qt::FocusPolicy>(campo->property("FocoPropio").toInt()));
        if (e) e->setReadOnly(campo->property("SoloLecturaPropia").toBool());
    }
    campo->setProperty(kMotivoBloqueo, QString::fromStdString(motivo));
    campo->setEnabled(true);
    if (bloqueoAvisado_ == campo) bloqueoAvisado_ = nullptr;
    if (bloqueado != antes)
        FondoCampo(campo, campo->hasFocus() ? session::ColorQt(session::gColorFondo) : QColor(Qt::white));
}

void FrmArticulosBase::BloqueaPorPolitica(const std::string& columna, bool abierto,
                                          const std::optional<PoliticaPrecios>& politica) {
    BloqueaCampo(columna, abierto || !politica ? std::string() : AvisoCampoDePolitica(NombreCampo(columna), *politica));
}

std::string FrmArticulosBase::MotivoBloqueo(const QWidget* campo) {
    return campo ? campo->property(kMotivoBloqueo).toString().toStdString() : std::string();
}

bool FrmArticulosBase::CampoAbierto(const QWidget* campo) {
    return campo && campo->isEnabled() && MotivoBloqueo(campo).empty();
}

bool FrmArticulosBase::RehusaTecleo(QWidget* campo) {
    const std::string motivo = MotivoBloqueo(campo);
    if (motivo.empty()) return false;
    if (bloqueoAvisado_ == campo) {
        AvisaTeclaRechazada(campo, motivo);
        return true;
    }
    bloqueoAvisado_ = campo;
    platform::ui::MsgBox(motivo, platform::ui::vbInformation, "Aviso al operador...");
    return true;
}

void FrmArticulosBase::txtFields_KeyUp(int Index, int& KeyCode, int Shift) {
    // The release of a key that ran a window command (F2 saved, F3 cleared...)
    // is no typing: the field's code search stays closed.
    if (KeyCode != 0 && KeyCode == teclaDeComando_) {
        teclaDeComando_ = 0;
        return;
    }
    // Nor is a shortcut (Ctrl+A selects the text, which the next key replaces),
    // also when Ctrl was let go before the letter.
    if (KeyCode != 0 && KeyCode == teclaDeAtajo_) {
        teclaDeAtajo_ = 0;
        return;
    }
    if (Shift & kCtrlOAlt) return;
    auto* campo = qobject_cast<QLineEdit*>(txtFields[static_cast<size_t>(Index)]);
    BusquedaCodigo1->SetgConnString(database::gDBPrincipal().gConnString);
    BusquedaCodigo1->Buscar = TextoControl(txtFields[static_cast<size_t>(Index)]);
    if (campo) controls::codesearch::ConfigurarBusquedaCodigo(*BusquedaCodigo1, *campo, KeyCode, "0");
}

void FrmArticulosBase::txtFields_Change(int Index) {
    if (Index != 1 || !lbltitulo) return;
    const char* separador = EsRetail() ? " \u2013 " : " \u00A6 ";
    lbltitulo->setText(QString::fromStdString(Trim(TextoControl(txtFields[0])) + separador + TextoControl(txtFields[1])));
}

void FrmArticulosBase::txtFields_Validate(int Index, bool& Cancel) {
    (void)Cancel;  // never set: a refused value does not keep the focus
    // A retail field is checked on Enter only (and by the whole-record check).
    if (EsRetail()) return;
    QWidget* campo = txtFields[static_cast<size_t>(Index)];
    if (EsNotas(ColumnaDe(campo))) return;
    if (campo->property("CausesValidation").toBool()) {
        CampoValida(campo);
        campo->setProperty("CausesValidation", false);
    }
}

void FrmArticulosBase::txtFields_LostFocus(int Index) { FondoCampo(txtFields[static_cast<size_t>(Index)], Qt::white); }

void FrmArticulosBase::BusquedaCodigo1_LostFocus() {
    vb::RunStepsResumeNext({
        [&] { BusquedaCodigo1->setVisible(false); },
        [&] { txtFields.at(static_cast<size_t>(IndiceCampo))->setFocus(); },
    });
}

void FrmArticulosBase::BusquedaCodigo1_CodigoSeleccionado() {
    // The box hands a code back once per episode that it is shown for: Esc
    // reaches both its key preview and its text box, and by the second
    // hand-back the first has moved the focus (and IndiceCampo) on.
    if (BusquedaCodigo1->isHidden()) return;
    const int i = IndiceCampo;
    std::string codigo = Trim(BusquedaCodigo1->codigo);
    // Search text confirmed in the article code, its list showing one
    // article: that article, as the list shows it (the text names none).
    vb::ResumeNext([&] {
        if (!IEquals(ColumnaDe(txtFields.at(static_cast<size_t>(i))), "IdArticulo") ||
            BusquedaCodigo1->LstBusqueda->count() != 1 || codigo.empty() ||
            codigo != Trim(BusquedaCodigo1->TxtBusqueda->text().toStdString()))
            return;
        if (!items::NombraArticulo(codigo, true)) codigo = Trim(BusquedaCodigo1->CodigoDeLinea(0));
    });
    vb::RunStepsResumeNext({
        [&] { PonTextoControl(txtFields.at(static_cast<size_t>(i)), codigo); },
        [&] { txtFields.at(static_cast<size_t>(i))->setFocus(); },
        [&] {
            int key = 13;
            txtFields_KeyDown(i, key, 0);
        },
        [&] { BusquedaCodigo1->setVisible(false); },
    });
}

void FrmArticulosBase::TeclaALaBarra(int KeyCode) {
    struct Fin {
        int& tecla;
        ~Fin() { tecla = 0; }
    } fin{teclaEnLaBarra_};
    teclaDeComando_ = 0;
    teclaEnLaBarra_ = KeyCode;
    UtilBriv1->KeyAnalisis(KeyCode);
}

void FrmArticulosBase::EnfocaProveedor() { Enfocar("cuentaproveedor"); }

void FrmArticulosBase::Enfocar(const std::string& Cual) {
    vb::RunStepsResumeNext({[&] {
        if (QWidget* c = Campo(Cual)) c->setFocus();
    }});
}

// ---- The standard window's own step ----

void FrmMA_Articulos::CampoEnfocado(QWidget* campo, const std::string& dataField) {
    if (!ClasePrecioVenta.empty() && IEquals(dataField, "PRECIO" + ClasePrecioVenta))
        PrecioVentaAnterior = TextoControl(campo);
}

// The field check itself is in validation.cpp.

}  // namespace items::ventana
