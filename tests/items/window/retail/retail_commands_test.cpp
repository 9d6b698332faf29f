// The retail window's side-bar commands, offscreen, with the operator
// scripted: the flags each command leaves, whether the window is cleared,
// kept or closed, the boxes it shows and what reaches the database; a save's
// authorised cost work inside the retail save's transaction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/cost_propagation.h"
#include "items/services/next_code.h"
#include "items/window/commands_fixture.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/spreadsheet_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::FrmMA_ArticulosSuper;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;
namespace faults = ado::sqlite_faults;

class ComandosRetail : public itemstest::ComandosDe<FrmMA_ArticulosSuper> {};

// Editada: shown as the user left it (the case's check says what it holds);
// Propuesta: cleared, the next free code in the code field, selected.
enum class ComandosRetailVentana { Limpia, Conserva, Cerrada, Nueva, Propuesta, Editada };

struct ComandosRetailCaso {
    const char* nombre;
    bool llamada;
    std::function<void(ComandosRetail&)> prepara;  // loads an item, edits it, scripts the prompts
    const char* clave;
    bool aceptar, cancelar, esNuevo, esBaja, cargado;
    int pasesConfirmar;
    ComandosRetailVentana ventana;
    std::function<void(ComandosRetail&)> comprueba;  // what reached the database
};

const std::string kComandosRetail19 = std::string(23, ' ') + "19";
const char* const kComandosRetailDesc19 = "DULCE DE LECHE D'ELIA REPOSTERO 10KG";

// Item 19 (priced for the retail chain) loaded and its description changed.
void ComandosRetailCargado(ComandosRetail& t) {
    t.EnterCodigo("19");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(t.Win()));
    t.Pon("descripcion", "DULCE DE LECHE D'ELIA (REVISADO)");
}
void ComandosRetailSinCambio(ComandosRetail& t) {
    EXPECT_EQ(t.DeArticulo(kComandosRetail19, "DESCRIPCION"), kComandosRetailDesc19);
}
void ComandosRetailGrabado(ComandosRetail& t) {
    EXPECT_EQ(t.DeArticulo(kComandosRetail19, "DESCRIPCION"), "DULCE DE LECHE D'ELIA (REVISADO)");
}
void ComandosRetailSiBorra(ComandosRetail& t) {
    t.Op().AnswerMsgBox(vbYes).Text("Confirma la baja de este registro?").Title("ATENCION!").Style(
        platform::ui::vbYesNo + platform::ui::vbExclamation + platform::ui::vbDefaultButton2);
}
void ComandosRetailFalla(ComandosRetail& t) { faults::FailStatement(t.Archivo(), 0, 547); }
// A new item 15 typed after NUEVO, ready to save.
void ComandosRetailNuevo(ComandosRetail& t) {
    t.Win().UtilBriv1_click("NUEVO");
    ASSERT_EQ(t.T("IdArticulo"), "15");
    t.EnterCodigo("15");
    t.Pon("descripcion", "BOMBILLA ALPACA");
    t.Pon("IdUnidad", "UN");
}

const ComandosRetailCaso kComandosRetailCasos[] = {
    {"Nuevo", false, ComandosRetailCargado, "NUEVO", false, false, true, false, false, 0, ComandosRetailVentana::Propuesta,
     ComandosRetailSinCambio},
    {"NuevoLlamada", true, ComandosRetailCargado, "NUEVO", false, false, true, false, false, 0,
     ComandosRetailVentana::Propuesta, nullptr},
    // Item 14, used by no other data: gone.
    {"BorrarSi", false,
     [](ComandosRetail& t) {
         t.EnterCodigo("14");
         ASSERT_TRUE(InteriorBase::ArticuloCargado(t.Win()));
         ComandosRetailSiBorra(t);
     },
     "BORRAR", false, false, false, false, false, 0, ComandosRetailVentana::Limpia,
     [](ComandosRetail& t) { EXPECT_EQ(t.DeArticulo(std::string(23, ' ') + "14", "IDARTICULO"), "<sin fila>"); }},
    // Item 19 has a stock movement and a reservation: refused, nothing
    // written, the item kept on screen as it was.
    {"BorrarUsado", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         ComandosRetailSiBorra(t);
         t.Op()
             .AnswerMsgBox(vbOK)
             .Text("El artículo 19 tiene movimientos de stock (1), reservas (1); no se puede borrar. Márquelo "
                   "\"De Baja / Bloqueado\".")
             .Title("ATENCION!")
             .Style(platform::ui::vbOKOnly + platform::ui::vbExclamation);
     },
     "BORRAR", false, false, false, false, true, 0, ComandosRetailVentana::Conserva,
     [](ComandosRetail& t) {
         ComandosRetailSinCambio(t);
         EXPECT_NE(t.DeArticulo(kComandosRetail19, "SUSPENDIDO"), "True");
     }},
    {"BorrarNo", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         t.Op().AnswerMsgBox(vbNo).Text("Confirma la baja de este registro?").Title("ATENCION!");
     },
     "BORRAR", false, false, false, false, true, 0, ComandosRetailVentana::Conserva, ComandosRetailSinCambio},
    // A failed delete keeps the item on screen as an existing item.
    {"BorrarQueFalla", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         ComandosRetailSiBorra(t);
         ComandosRetailFalla(t);
         t.Op().AnswerMsgBox(vbOK);  // the database's refusal, told by the save
     },
     "BORRAR", false, false, false, false, true, 0, ComandosRetailVentana::Conserva, ComandosRetailSinCambio},
    {"Grabar", false, ComandosRetailCargado, "GRABAR", true, false, false, false, false, 0,
     ComandosRetailVentana::Limpia, ComandosRetailGrabado},
    {"GrabarEnMinusculas", false, ComandosRetailCargado, "grabar", true, false, false, false, false, 0,
     ComandosRetailVentana::Limpia, ComandosRetailGrabado},
    {"GrabarLlamada", true, ComandosRetailCargado, "GRABAR", true, false, false, false, true, 0,
     ComandosRetailVentana::Cerrada, ComandosRetailGrabado},
    // A completed save of a new item proposes the next free code.
    {"GrabarNuevo", false, ComandosRetailNuevo, "GRABAR", true, false, false, false, false, 0,
     ComandosRetailVentana::Propuesta,
     [](ComandosRetail& t) { EXPECT_EQ(t.DeArticulo(ComandosRetail::K("15"), "DESCRIPCION"), "BOMBILLA ALPACA"); }},
    {"GrabarNuevoLlamada", true, ComandosRetailNuevo, "GRABAR", true, false, true, false, false, 0,
     ComandosRetailVentana::Cerrada,
     [](ComandosRetail& t) { EXPECT_EQ(t.DeArticulo(ComandosRetail::K("15"), "DESCRIPCION"), "BOMBILLA ALPACA"); }},
    // The whole-record check refuses: no success reported, nothing written.
    {"GrabarRechazado", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         t.Pon("descripcion", "");
         t.Op().AnswerMsgBox(vbOK).Text(" Debe informar la Descripción! ");
     },
     "GRABAR", false, false, false, false, true, 0, ComandosRetailVentana::Editada, ComandosRetailSinCambio},
    {"GrabarRechazadoLlamada", true,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         t.Pon("descripcion", "");
         t.Op().AnswerMsgBox(vbOK).Text(" Debe informar la Descripción! ");
     },
     "GRABAR", false, false, false, false, true, 0, ComandosRetailVentana::Editada, ComandosRetailSinCambio},
    // A statement the database refuses: nothing written, the typed text kept,
    // neither cleared nor closed.
    {"GrabarQueFalla", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         ComandosRetailFalla(t);
         t.Op().AnswerMsgBox(platform::ui::vbAbort).TextContains("(547)");
     },
     "GRABAR", false, false, false, false, true, 0, ComandosRetailVentana::Editada,
     [](ComandosRetail& t) {
         ComandosRetailSinCambio(t);
         EXPECT_EQ(t.T("descripcion"), "DULCE DE LECHE D'ELIA (REVISADO)");
     }},
    {"GrabarQueFallaLlamada", true,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         ComandosRetailFalla(t);
         t.Op().AnswerMsgBox(platform::ui::vbAbort).TextContains("(547)");
     },
     "GRABAR", false, false, false, false, true, 0, ComandosRetailVentana::Editada, ComandosRetailSinCambio},
    // Draft mode: no cost confirmation, though item 3 has dependents.
    {"GrabarBorrador", false,
     [](ComandosRetail& t) {
         t.EnterCodigo("3");
         t.Win().pBorrador = true;
         t.Pon("Costo", "3500");
     },
     "GRABAR", true, false, false, false, false, 0, ComandosRetailVentana::Limpia, nullptr},
    // Cancel asks nothing.
    {"Cancelar", false, ComandosRetailCargado, "CANCELAR", false, false, false, false, false, 0,
     ComandosRetailVentana::Limpia, ComandosRetailSinCambio},
    {"CancelarLlamada", true, ComandosRetailCargado, "CANCELAR", false, true, false, false, true, 0,
     ComandosRetailVentana::Cerrada, ComandosRetailSinCambio},
    {"CerrarLlamada", true, ComandosRetailCargado, "CERRAR", false, true, false, false, true, 0,
     ComandosRetailVentana::Cerrada, ComandosRetailSinCambio},
    {"Reporte", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         t.Op().AnswerMsgBox(vbOK).Text("Opcion no habilitada!!").Title("Atencion").Style(platform::ui::vbInformation);
     },
     "REPORTE", false, false, false, false, true, 0, ComandosRetailVentana::Conserva, ComandosRetailSinCambio},
    {"CargaRapida", false,
     [](ComandosRetail& t) {
         ComandosRetailCargado(t);
         t.Op().OnModal("FrmArtAlta", [](QDialog& d) {
             d.reject();
             return d.result();
         });
     },
     "CARGARAPIDA", false, false, false, false, true, 0, ComandosRetailVentana::Conserva, ComandosRetailSinCambio},
    {"Cliente", false, ComandosRetailCargado, "CLIENTE", false, false, false, false, true, 0,
     ComandosRetailVentana::Conserva, ComandosRetailSinCambio},
    {"ClienteLlamada", true, ComandosRetailCargado, "cliente", false, false, false, false, true, 0,
     ComandosRetailVentana::Conserva, ComandosRetailSinCambio},
};

class ComandosRetailTabla : public ComandosRetail, public testing::WithParamInterface<ComandosRetailCaso> {};

TEST_P(ComandosRetailTabla, BanderasYVentana) {
    const ComandosRetailCaso& c = GetParam();
    auto& w = AbreParaComandos(c.llamada);
    if (c.prepara) c.prepara(*this);
    w.SSTab1->setCurrentIndex(3);
    InteriorBase::Grabando(w) = true;  // a save or a carried-out cancel clears it; other commands leave it
    w.UtilBriv1_click(c.clave);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(w.pAceptar, c.aceptar);
    EXPECT_EQ(w.pCancelar, c.cancelar);
    EXPECT_EQ(InteriorBase::EsNuevo(w), c.esNuevo);
    EXPECT_EQ(InteriorBase::EsBaja(w), c.esBaja);
    EXPECT_EQ(InteriorBase::ArticuloCargado(w), c.cargado);
    EXPECT_EQ(PasesConfirmar(), c.pasesConfirmar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    const std::string clave = platform::text::UCase(c.clave);
    if (clave == "GRABAR" || (clave == "CANCELAR" && !c.llamada)) {
        EXPECT_FALSE(InteriorBase::Grabando(w));
    } else if (clave != "NUEVO") {
        EXPECT_TRUE(InteriorBase::Grabando(w));
    }
    if (clave == "GRABAR") EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    auto* codigo = qobject_cast<QLineEdit*>(w.txtFields[0]);
    switch (c.ventana) {
        case ComandosRetailVentana::Limpia:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(T("IdArticulo"), "");
            EXPECT_EQ(T("descripcion"), "");
            EXPECT_TRUE(codigo->isEnabled());
            break;
        case ComandosRetailVentana::Nueva:
        case ComandosRetailVentana::Propuesta: {
            EXPECT_TRUE(w.isVisible());
            const std::string libre = platform::text::Trim(items::ProximoCodigoLibre());
            EXPECT_EQ(T("IdArticulo"), libre);
            EXPECT_EQ(codigo->selectedText().toStdString(), libre);
            EXPECT_EQ(T("descripcion"), "");
            break;
        }
        case ComandosRetailVentana::Conserva:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(T("IdArticulo"), "19");
            EXPECT_EQ(T("descripcion"), "DULCE DE LECHE D'ELIA (REVISADO)");
            EXPECT_FALSE(codigo->isEnabled());
            break;
        case ComandosRetailVentana::Cerrada:
            EXPECT_FALSE(w.isVisible());
            break;
        case ComandosRetailVentana::Editada:
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(codigo->isEnabled());
            break;
    }
    if (c.comprueba) c.comprueba(*this);
}

INSTANTIATE_TEST_SUITE_P(Comandos, ComandosRetailTabla, testing::ValuesIn(kComandosRetailCasos),
                         [](const testing::TestParamInfo<ComandosRetailCaso>& i) { return std::string(i.param.nombre); });

// The sheet over the browse view, under the retail window's entity text.
TEST_F(ComandosRetail, PlanillaDelArticulo) {
    auto& w = AbreParaComandos();
    database::gDBPrincipal().gConnString = db_.connectionString();
    w.UtilBriv1_click("PLANILLA");
    auto& hoja = platform::suite::gEditorPlanilla();
    EXPECT_TRUE(hoja.isVisible());
    EXPECT_EQ(hoja.windowTitle().toStdString(), "Artículos");
    EXPECT_GT(hoja.Grilla().Rows(), 2);
    platform::suite::LiberaEditorPlanilla();
    EXPECT_FALSE(w.pAceptar);
}

// A new cost of item 3, a component of KIT-FIJ: what the confirmation
// authorises runs inside the retail save's transaction (tested for both
// windows alike), and a save that fails after it leaves nothing of it.
class ComandosRetailCosto : public ComandosRetail {};

TEST_F(ComandosRetailCosto, UnaGrabacionQueFallaDespuesDelTrabajoLoDeshace) {
    auto& w = PreparaCosto3500();
    // The authorised work is refused when it writes KIT-FIJ's cost, after the
    // article's own statements ran in the same transaction.
    Ejecuta("CREATE TRIGGER rechaza_retail BEFORE UPDATE ON Quendaril WHEN NEW.IDARTICULO = 'KIT-FIJ' "
            "BEGIN SELECT RAISE(ABORT, 'costo rechazado'); END");
    // Both told after the rollback: the database's refusal, then the failed work.
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("costo rechazado");
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("No se pudo actualizar el costo de los articulos dependientes");
    w.UtilBriv1_click("GRABAR");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(w.pAceptar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(DeArticulo(k3, "COSTO"), "3150");
    EXPECT_EQ(DeArticulo("KIT-FIJ", "COSTO"), kit_);
    EXPECT_TRUE(items::BorradoresPendientes().empty());
    EXPECT_EQ(T("IdArticulo"), "3");
    // As typed: without a list price the chain works out no cost over it.
    EXPECT_EQ(T("Costo"), "3500,00");
}

}  // namespace

namespace {

// Esc on a field while an item is edited arrives as CANCELAR: the retail
// window drops the item without a question.
TEST_F(ComandosRetail, EscapeCancelaSinPreguntar) {
    auto& w = AbreParaComandos();
    EnterCodigo("19");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    Pon("descripcion", "DULCE DE LECHE D'ELIA (REVISADO)");
    QWidget* desc = w.Campo("descripcion");
    desc->setFocus();
    QTest::keyClick(desc, Qt::Key_Escape);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(T("IdArticulo"), "");
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(DeArticulo(K("19"), "DESCRIPCION"), "DULCE DE LECHE D'ELIA REPOSTERO 10KG");
}

}  // namespace
