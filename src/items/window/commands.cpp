// The side bar's commands (UtilBriv1_click) of both item windows: new item,
// delete, save, sheet, lookup, report, close, cancel and quick creation, with
// the order of a save and what the window does after it. Where the windows
// differ, the variant's ComandosVentana says how.
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/forms/control_utility.h"
#include "items/services/cost_propagation.h"
#include "items/services/next_code.h"
#include "items/window/commands_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "items/forms/control_utility.h"
#include "items/window/window_variant.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/spreadsheet_editor.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/startup_values.h"

namespace items::ventana {

using namespace platform::ui;
using platform::text::Trim;

namespace {

vb::Resume DialogoComandos(const vb::ErrObject& e) {
    return platform::suite::gUtilGeneral().DialogoError(e, {}, "UtilBriv1_Click");
}

}  // namespace

void FrmArticulosBase::UtilBriv1_click(const std::string& BTag) {
    // A command that arrives while a save runs (a key posted before the
    // cascade's progress let events through) is dropped: nothing clears,
    // loads or saves the window under that save.
    if (grabacionEnCurso_) return;
    pCancelar = false;
    pAceptar = false;
    switch (ComandoDeClave(BTag)) {
        case Comando::CargaRapida: vb::RunSteps({[&] { CmdBaseMaestra_Click(); }}, DialogoComandos); break;
        case Comando::Nuevo: ComandoNuevo(); break;
        case Comando::Borrar: ComandoBorrar(); break;
        case Comando::Grabar: ComandoGrabar(); break;
        case Comando::Planilla: ComandoPlanilla(); break;
        case Comando::Consultar: vb::RunSteps({[&] { ConsultaCampo(); }}, DialogoComandos); break;
        case Comando::Reporte: ComandoReporte(); break;
        case Comando::Cerrar: ComandoCerrar(); break;
        case Comando::Cancelar: ComandoCancelar(); break;
        case Comando::Ninguno: break;
    }
}

// The code field focused, its caret at 0 and its whole text selected.
void FrmArticulosBase::SeleccionaCodigo() {
    txtFields[0]->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(txtFields[0])) {
        e->setCursorPosition(0);
        e->selectAll();
    }
    // The code is selected for the next one: a first click into the field
    // keeps it whole, as a click that gives a field its focus does, so
    // that what is typed replaces it instead of going into its middle.
    seleccionPorClic_ = txtFields[0];
}

FrmArticulosBase::ConfirmacionCosto FrmArticulosBase::ConfirmaCostoParaGrabar() {
    ConfirmacionCosto r;
    if (pBorrador) return r;
    if (platform::suite::gUtilGeneral().ConvierteMoneda(TextoCampo("Costo")) == CostoOriginal) return r;
    std::function<bool()> cotizaciones;
    std::function<bool()> dependientes;
    // "&Cancelar" in either pass stops the save: nothing is written and the
    // window keeps what was typed.
    items::ConfirmaCambioCosto(*this, false, r.cancelado, &cotizaciones);
    if (r.cancelado) return r;
    items::ConfirmaCambioCosto(*this, true, r.cancelado, &dependientes);
    if (r.cancelado || (!cotizaciones && !dependientes)) return r;
    r.trabajo = [cotizaciones, dependientes] {
        if (cotizaciones && !cotizaciones()) return false;
        return !dependientes || dependientes();
    };
    return r;
}

void FrmArticulosBase::ComandoNuevo() {
    vb::RunSteps(
        {
            [&] { Inicializa(); },
            [&] {
                MarcaNuevo();
                EsBaja = false;
            },
            [&] { PonTextoControl(txtFields[0], items::ProximoCodigoLibre()); },
            [&] { SeleccionaCodigo(); },
        },
        DialogoComandos);
}

void FrmArticulosBase::ComandoBorrar() {
    vb::RunSteps(
        {
            [&] {
                if (MsgBox("Confirma la baja de este registro?", vbYesNo + vbExclamation + vbDefaultButton2,
                           Variante().comandos.tituloBorrar) != vbYes)
                    throw vb::ExitRoutine();
            },
            [&] {
                MarcaSinArticulo();
                EsBaja = true;
                OlvidaError();
            },
            [&] { GrabarRegistro(); },
            [&] {
                if (HayError) {
                    // The item stays on screen as an existing item: a
                    // later save must not delete it.
                    EsBaja = false;
                    MarcaCargado();
                    throw vb::ExitRoutine();
                }
            },
            [&] { Inicializa(); },
            [&] { SeleccionaCodigo(); },
        },
        DialogoComandos);
}

bool FrmArticulosBase::GuardaEditoresAbiertos() {
    for (auto [editor, grilla] : {std::pair{TxtEdit2, MSFlexGrid2}, {txtEdit3, MSFlexGrid4}, {txtEdit, MSFlexGrid5}})
        if (editor && grilla) platform::ui::GuardaEditorEnCelda(*grilla, *editor);
    return true;
}

bool FrmArticulosBase::PasosDeGrabacion() {
    bool autorizado = false;
    bool hecho = false;
    struct EnCurso {
        bool& b;
        ~EnCurso() { b = false; }
    } enCurso{grabacionEnCurso_};
    grabacionEnCurso_ = true;
    Grabando = true;
    vb::RunSteps(
        {
            [&] {
                if (!DatosValidos()) throw vb::ExitRoutine();
            },
            [&] { PonCodigoActual(Trim(TextoCampo("IdArticulo"))); },
            [&] {
                if (HayError) throw vb::ExitRoutine();
            },
            [&] {
                // Both confirmations come before the save; what they
                // authorise runs inside its transaction.
                TrabajoAutorizado = nullptr;
                const ConfirmacionCosto c = ConfirmaCostoParaGrabar();
                if (c.cancelado) throw vb::ExitRoutine();
                autorizado = static_cast<bool>(c.trabajo);
                TrabajoAutorizado = c.trabajo;
            },
            [&] {
                OlvidaError();
                GrabarRegistro();
            },
            [&] {
                if (autorizado) {
                    autorizado = false;
                    if (HayError) {
                        items::DescartaBorradoresPendientes();
                    } else {
                        items::ReplicaBorradoresPendientes();
                        MsgBox("Actualizanción Finalizada!!!", vbInformation, "Aviso al Usuario");
                    }
                }
                // A failed save keeps the item on screen as typed.
                hecho = !HayError;
            },
        },
        DialogoComandos);
    // Whatever ended the save, also an abort in the error dialog:
    // nothing authorised waits for a later save.
    TrabajoAutorizado = nullptr;
    if (autorizado) items::DescartaBorradoresPendientes();
    Grabando = false;
    return hecho;
}

void FrmArticulosBase::ComandoGrabar() {
    vb::RunSteps(
        {
            [&] {
                if (!GuardaEditoresAbiertos()) throw vb::ExitRoutine();
            },
            [&] {
                if (!PasosDeGrabacion()) throw vb::ExitRoutine();
            },
            [&] {
                if (pLlamadaInterna) {
                    UtilBriv1_click("CERRAR");
                    pAceptar = true;
                    pCancelar = false;
                    throw vb::ExitRoutine();
                }
            },
            [&] {
                const bool nuevo = EsNuevo;
                Inicializa();
                if (nuevo && Variante().comandos.codigoLibreTrasAlta)
                    PonTextoControl(txtFields[0], items::ProximoCodigoLibre());
            },
            [&] { SeleccionaCodigo(); },
            [&] { pAceptar = true; },
        },
        DialogoComandos);
    // The first tab, but for a save stopped by a refusal whose field or grid,
    // with the focus, is on another tab: that one stays shown.
    const QWidget* foco = QApplication::focusWidget();
    const bool rechazoEnOtraPestana =
        HayError && foco && SSTab1->isAncestorOf(foco) && !SSTab1->widget(0)->isAncestorOf(foco);
    if (!rechazoEnOtraPestana) vb::ResumeNext([&] { SSTab1->setCurrentIndex(0); });
}

void FrmArticulosBase::ComandoPlanilla() {
    vb::RunSteps({[&] {
                     platform::suite::gEditorPlanilla().Abrir("SELECT * FROM vt_pl_articulos",
                                                              database::gDBPrincipal().gConnString,
                                                              "Artículos", Variante().entidadPlanilla);
                 }},
                 DialogoComandos);
}

void FrmArticulosBase::ComandoReporte() {
    if (!Variante().comandos.imprimeReporte) {
        vb::RunSteps({[&] { MsgBox("Opcion no habilitada!!", vbInformation + vbOKOnly, "Atencion"); }},
                     DialogoComandos);
        return;
    }
    vb::RunSteps({[&] {
                     const std::string codigo =
                         platform::suite::gUtilGeneral().AnchoFijo(TextoControl(txtFields[0]), 25);
                     platform::suite::gMotorReportes().ImprimirReporte(
                         "MA_ART5", {"", ""}, SeleccionReporteArticulo(codigo), session::gCadenaODBC, {}, {},
                         {}, {}, {}, "PreciosHistoricos", "Saldos", "Lista de Precios");
                 }},
                 DialogoComandos);
}

bool FrmArticulosBase::ConfirmaSalida() {
    return MsgBox("¿Desea salir del programa?", vbYesNo + vbQuestion + vbDefaultButton2, "Aviso al Operador") ==
           vbYes;
}

void FrmArticulosBase::ComandoCerrar() {
    // Esc on the window waiting for a code reaches the bar as its Close: a
    // key pressed by habit does not end the program unasked.
    if (teclaEnLaBarra_ == vbKey::Escape && !pLlamadaInterna && !ConfirmaSalida()) return;
    vb::RunSteps(
        {
            [&] {
                int cancel = 0;
                Form_Unload(cancel);
            },
            [&] {
                if (pLlamadaInterna) pCancelar = true;
            },
        },
        DialogoComandos);
}

void FrmArticulosBase::ComandoCancelar() {
    vb::RunSteps(
        {
            [&] {
                if (!Variante().comandos.preguntaCancelar) return;
                if (MsgBox("¿Realmente desea abandonar la carga de datos?",
                           vbYesNo + vbQuestion + vbDefaultButton2, "Aviso al Operador") != vbYes)
                    throw vb::ExitRoutine();
            },
            [&] {
                if (pLlamadaInterna) {
                    UtilBriv1_click("CERRAR");
                    throw vb::ExitRoutine();
                }
            },
            [&] { Inicializa(); },
            [&] { SeleccionaCodigo(); },
            [&] { Grabando = false; },
        },
        DialogoComandos);
}

}  // namespace items::ventana
