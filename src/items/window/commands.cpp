// The side bar's commands (UtilBriv1_click): new item, delete, save, sheet,
// lookup, report, close, cancel and quick creation, with the order of a save
// and what the window does after it.
#include <QLineEdit>

#include "controls/commandbar/util_briv.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/cost_propagation.h"
#include "items/services/next_code.h"
#include "items/window/commands_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/spreadsheet_editor.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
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

// A grid editor left open: its text into the current cell, the editor hidden.
void GuardaEditor(QLineEdit* editor, platform::ui::FlexGrid* grilla) {
    if (!editor || !grilla || editor->isHidden()) return;
    grilla->SetTextMatrix(grilla->Row(), grilla->Col(), editor->text().toStdString());
    editor->hide();
}

}  // namespace

void FrmMA_Articulos::ConectaComandos() {
    connect(UtilBriv1, &controls::UtilBriv::click, this,
            [this](const QString& tag) { UtilBriv1_click(tag.toStdString()); });
}

void FrmMA_Articulos::UtilBriv1_click(const std::string& BTag) {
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
void FrmMA_Articulos::SeleccionaCodigo() {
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

FrmMA_Articulos::ConfirmacionCosto FrmMA_Articulos::ConfirmaCostoParaGrabar() {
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

void FrmMA_Articulos::ComandoNuevo() {
    vb::RunSteps(
        {
            [&] { Inicializa(); },
            [&] {
                EsNuevo = true;
                EsBaja = false;
                ArticuloCargado = false;
            },
            [&] { PonTextoControl(txtFields[0], items::ProximoCodigoLibre()); },
            [&] { SeleccionaCodigo(); },
        },
        DialogoComandos);
}

void FrmMA_Articulos::ComandoBorrar() {
    vb::RunSteps(
        {
            [&] {
                if (MsgBox("Confirma la baja de este registro?", vbYesNo + vbExclamation + vbDefaultButton2,
                           "Atención!") != vbYes)
                    throw vb::ExitRoutine();
            },
            [&] {
                EsNuevo = false;
                EsBaja = true;
                ArticuloCargado = false;
                HayError = false;
            },
            [&] { GrabarRegistro(); },
            [&] {
                if (HayError) {
                    // The item stays on screen as an existing item: a
                    // later save must not delete it.
                    EsBaja = false;
                    ArticuloCargado = true;
                    throw vb::ExitRoutine();
                }
            },
            [&] { Inicializa(); },
            [&] { SeleccionaCodigo(); },
        },
        DialogoComandos);
}

void FrmMA_Articulos::ComandoGrabar() {
    bool autorizado = false;
    vb::RunSteps(
        {
            [&] {
                GuardaEditor(TxtEdit2, MSFlexGrid2);
                GuardaEditor(txtEdit3, MSFlexGrid4);
                GuardaEditor(txtEdit, MSFlexGrid5);
            },
            [&] { Grabando = true; },
            [&] {
                if (!DatosValidos()) throw vb::ExitRoutine();
            },
            [&] {
                CodigoActual =
                    platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoCampo("IdArticulo")), 25);
            },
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
                HayError = false;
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
                if (HayError) throw vb::ExitRoutine();
            },
            [&] {
                if (pLlamadaInterna) {
                    UtilBriv1_click("CERRAR");
                    pAceptar = true;
                    pCancelar = false;
                    throw vb::ExitRoutine();
                }
            },
            [&] { Inicializa(); },
            [&] { SeleccionaCodigo(); },
            [&] { pAceptar = true; },
        },
        DialogoComandos);
    // Whatever ended the save, also an abort in the error dialog:
    // nothing authorised waits for a later save.
    TrabajoAutorizado = nullptr;
    if (autorizado) items::DescartaBorradoresPendientes();
    Grabando = false;
    vb::ResumeNext([&] { SSTab1->setCurrentIndex(0); });
}

void FrmMA_Articulos::ComandoPlanilla() {
    vb::RunSteps({[&] {
                     platform::suite::gEditorPlanilla().Abrir("SELECT * FROM vt_pl_articulos",
                                                              database::gDBPrincipal().gConnString,
                                                              "Artículos", Variante().entidadPlanilla);
                 }},
                 DialogoComandos);
}

void FrmMA_Articulos::ComandoReporte() {
    vb::RunSteps({[&] {
                     const std::string codigo =
                         platform::suite::gUtilGeneral().AnchoFijo(TextoControl(txtFields[0]), 25);
                     platform::suite::gMotorReportes().ImprimirReporte(
                         "MA_ART5", {"", ""}, SeleccionReporteArticulo(codigo), session::gCadenaODBC, {}, {},
                         {}, {}, {}, "PreciosHistoricos", "Saldos", "Lista de Precios");
                 }},
                 DialogoComandos);
}

void FrmMA_Articulos::ComandoCerrar() {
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

void FrmMA_Articulos::ComandoCancelar() {
    vb::RunSteps(
        {
            [&] {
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
