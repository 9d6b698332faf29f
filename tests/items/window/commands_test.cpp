// The side bar's commands through the window, offscreen, with the operator
// scripted: the flags each command leaves, whether the window is cleared,
// kept or closed, the cost-change dialog's passes and what reaches the
// database; then the window driven by its keys.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <functional>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/cost_propagation.h"
#include "items/window/commands_fixture.h"
#include "items/window/commands_logic.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/briv_print.h"
#include "session/startup_values.h"
#include "platform/ui/operator.h"
#include "items/window/window_fixture.h"
#include "platform/util/text.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::Comando;
using items::ventana::ComandoDeClave;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;
namespace faults = ado::sqlite_faults;

TEST(ClavesDeComando, TodasLasClavesSinDistinguirMayusculas) {
    const std::pair<const char*, Comando> casos[] = {
        {"NUEVO", Comando::Nuevo},         {"nuevo", Comando::Nuevo},           {"Borrar", Comando::Borrar},
        {"grabar", Comando::Grabar},       {"PLANILLA", Comando::Planilla},     {"consultar", Comando::Consultar},
        {"REPORTE", Comando::Reporte},     {"Cerrar", Comando::Cerrar},         {"CANCELAR", Comando::Cancelar},
        {"CARGARAPIDA", Comando::CargaRapida}, {"Carga Rapida", Comando::CargaRapida},
        {"CARGA RAPIDA", Comando::CargaRapida}, {"CLIENTE", Comando::Ninguno},  {"GRABAR ", Comando::Ninguno},
        {"", Comando::Ninguno},            {"NUEVOS", Comando::Ninguno},
    };
    for (const auto& [clave, comando] : casos) {
        SCOPED_TRACE(clave);
        EXPECT_EQ(ComandoDeClave(clave), comando);
    }
    // The report's selection keeps an apostrophe of the code inside its text.
    EXPECT_EQ(items::ventana::SeleccionReporteArticulo("  O'HARA"), "{Quendaril.IdArticulo}='  O''HARA'");
}

class Comandos : public itemstest::ComandosDe<items::ventana::FrmMA_Articulos> {};

// Editada: shown as the user left it (the case's check says what it holds).
enum class Ventana { Limpia, Conserva, Cerrada, Nueva, Editada };

struct Caso {
    const char* nombre;
    bool llamada;
    std::function<void(Comandos&)> prepara;  // loads an item, edits it, scripts the prompts
    const char* clave;
    bool aceptar, cancelar, esNuevo, esBaja, cargado;
    int pasesConfirmar;
    Ventana ventana;
    std::function<void(Comandos&)> comprueba;  // what reached the database
};

// Item 2 loaded and its description changed.
void Cargado(Comandos& t) {
    t.EnterCodigo("2");
    t.Pon("descripcion", "MAZA DE ACERO 1KG (REVISADA)");
}

const std::string k2 = std::string(24, ' ') + "2";
void SinCambio(Comandos& t) { EXPECT_EQ(t.DeArticulo(k2, "DESCRIPCION"), "MAZA DE ACERO 1KG MANGO FIBRA"); }
void Grabado(Comandos& t) { EXPECT_EQ(t.DeArticulo(k2, "DESCRIPCION"), "MAZA DE ACERO 1KG (REVISADA)"); }
// Item 13, used by no other data, loaded.
const std::string k13 = std::string(23, ' ') + "13";
void Libre(Comandos& t) { t.EnterCodigo("13"); }
void Borrado(Comandos& t) { EXPECT_EQ(t.DeArticulo(k13, "DESCRIPCION"), "<sin fila>"); }
void SiBorra(Comandos& t) {
    t.Op().AnswerMsgBox(vbYes).Text("Confirma la baja de este registro?").Title("Atención!").Style(
        platform::ui::vbYesNo + platform::ui::vbExclamation + platform::ui::vbDefaultButton2);
}
void SiCancela(Comandos& t) {
    t.Op().AnswerMsgBox(vbYes).Text("¿Realmente desea abandonar la carga de datos?").Title("Aviso al Operador");
}
void Falla(Comandos& t) { faults::FailStatement(t.Archivo(), 0, 547); }

const Caso kCasos[] = {
    {"Nuevo", false, Cargado, "NUEVO", false, false, true, false, false, 0, Ventana::Nueva, SinCambio},
    {"NuevoLlamada", true, Cargado, "NUEVO", false, false, true, false, false, 0, Ventana::Nueva, nullptr},
    {"BorrarSi", false, [](Comandos& t) { Libre(t); SiBorra(t); }, "BORRAR", false, false, false, false, false, 0,
     Ventana::Limpia, Borrado},
    // Item 2 has stock movements, a reservation and a voucher line: refused,
    // the item kept on screen as it was.
    {"BorrarUsado", false,
     [](Comandos& t) {
         Cargado(t);
         SiBorra(t);
         t.Op()
             .AnswerMsgBox(vbOK)
             .Text("El artículo 2 tiene movimientos de stock (2), reservas (1), existencias por depósito (1), "
                   "líneas de comprobantes de venta (1); no se puede borrar. Márquelo \"De Baja / Bloqueado\".")
             .Title("Atención!")
             .Style(platform::ui::vbOKOnly + platform::ui::vbExclamation);
     },
     "BORRAR", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"BorrarNo", false,
     [](Comandos& t) {
         Cargado(t);
         t.Op().AnswerMsgBox(vbNo).Text("Confirma la baja de este registro?");
     },
     "BORRAR", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"BorrarQueFalla", false,
     [](Comandos& t) {
         Cargado(t);
         SiBorra(t);
         Falla(t);
         t.Op().AnswerMsgBox(vbOK);  // the database's refusal, told by the save
     },
     "BORRAR", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"Grabar", false, Cargado, "GRABAR", true, false, false, false, false, 0, Ventana::Limpia, Grabado},
    {"GrabarEnMinusculas", false, Cargado, "grabar", true, false, false, false, false, 0, Ventana::Limpia, Grabado},
    {"GrabarLlamada", true, Cargado, "GRABAR", true, false, false, false, true, 0, Ventana::Cerrada, Grabado},
    {"GrabarRechazado", false,
     [](Comandos& t) {
         Cargado(t);
         InteriorEstandar::TxtCondicionMayor(t.Win())->setText("10");  // a quantity without its price class
         t.Op().AnswerMsgBox(vbOK).Title("Aviso al operador...");
     },
     "GRABAR", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"GrabarQueFalla", false,
     [](Comandos& t) {
         Cargado(t);
         Falla(t);
         t.Op().AnswerMsgBox(platform::ui::vbAbort).TextContains("(547)");  // the refusal explained
     },
     "GRABAR", false, false, false, false, true, 0, Ventana::Conserva,
     [](Comandos& t) {
         SinCambio(t);
         EXPECT_EQ(t.T("descripcion"), "MAZA DE ACERO 1KG (REVISADA)");
     }},
    {"CancelarSi", false, [](Comandos& t) { Cargado(t); SiCancela(t); }, "CANCELAR", false, false, false, false, false,
     0, Ventana::Limpia, SinCambio},
    {"CancelarSiLlamada", true, [](Comandos& t) { Cargado(t); SiCancela(t); }, "CANCELAR", false, true, false, false,
     true, 0, Ventana::Cerrada, SinCambio},
    {"CancelarNo", false,
     [](Comandos& t) {
         Cargado(t);
         t.Op().AnswerMsgBox(vbNo).Text("¿Realmente desea abandonar la carga de datos?");
     },
     "CANCELAR", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"CerrarLlamada", true, Cargado, "CERRAR", false, true, false, false, true, 0, Ventana::Cerrada, SinCambio},
    // Item 3 is a component of other items: a new cost asks to carry it to
    // them (the second pass; no quotation uses it). "&Cancelar" there stops
    // the save: nothing written, the window keeps the typed cost.
    {"GrabarConCambioDeCosto", false,
     [](Comandos& t) {
         t.EnterCodigo("3");
         t.Pon("Costo", "3500");
         t.Op().OnModal("FrmConfirmar", [](QDialog& d) {
             auto& f = static_cast<items::FrmConfirmar&>(d);
             EXPECT_TRUE(f.Insumos);
             f.cmdCancelar->click();
             return d.result();
         });
         t.Op().AnswerMsgBox(vbYes).Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?");
         t.Op().AnswerMsgBox(vbOK).Text("Grabación Cancelada");
     },
     "GRABAR", false, false, false, false, true, 1, Ventana::Editada,
     [](Comandos& t) {
         EXPECT_EQ(t.DeArticulo(std::string(24, ' ') + "3", "COSTO"), "3150");
         EXPECT_EQ(t.DeArticulo("KIT-FIJ", "COSTO"), "9170.4");
         EXPECT_EQ(t.T("IdArticulo"), "3");
         EXPECT_EQ(t.T("Costo"), "3500,00");  // as typed, in the window's form
         EXPECT_FALSE(InteriorBase::TrabajoAutorizado(t.Win()));
     }},
    // The film is a material of a quotation: the first pass asks about the
    // quotations; "&Cancelar" there stops the save before the second pass.
    {"GrabarCancelaCotizaciones", false,
     [](Comandos& t) {
         t.EnterCodigo("PEBD-FILM");
         t.Pon("Costo", "99999");
         t.Op().OnModal("FrmConfirmar", [](QDialog& d) {
             auto& f = static_cast<items::FrmConfirmar&>(d);
             EXPECT_FALSE(f.Insumos);
             f.cmdCancelar->click();
             return d.result();
         });
         t.Op().AnswerMsgBox(vbYes).Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?");
         t.Op().AnswerMsgBox(vbOK).Text("Grabación Cancelada");
     },
     "GRABAR", false, false, false, false, true, 1, Ventana::Editada,
     [](Comandos& t) {
         EXPECT_NE(t.DeArticulo("PEBD-FILM", "COSTO"), "99999");
         EXPECT_EQ(t.T("Costo"), "99999,00");
     }},
    // Draft mode: no confirmation at either pass, the live cost untouched.
    {"GrabarBorrador", false,
     [](Comandos& t) {
         t.EnterCodigo("3");
         t.Win().pBorrador = true;
         t.Pon("Costo", "3500");
     },
     "GRABAR", true, false, false, false, false, 0, Ventana::Limpia,
     [](Comandos& t) { EXPECT_EQ(t.DeArticulo(std::string(24, ' ') + "3", "COSTO"), "3150"); }},
    {"CargaRapida", false,
     [](Comandos& t) {
         Cargado(t);
         t.Op().OnModal("FrmArtAlta", [](QDialog& d) {
             d.reject();
             return d.result();
         });
     },
     "CARGARAPIDA", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"Cliente", false, Cargado, "CLIENTE", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
    {"ClienteLlamada", true, Cargado, "CLIENTE", false, false, false, false, true, 0, Ventana::Conserva, SinCambio},
};

class TablaComandos : public Comandos, public testing::WithParamInterface<Caso> {};

TEST_P(TablaComandos, BanderasYVentana) {
    const Caso& c = GetParam();
    auto& w = AbreParaComandos(c.llamada);
    if (c.prepara) c.prepara(*this);
    w.SSTab1->setCurrentIndex(3);
    InteriorBase::Grabando(w) = true;  // a save or a carried-out cancel clears it; other commands leave it
    w.UtilBriv1_click(c.clave);
    EXPECT_EQ(w.pAceptar, c.aceptar);
    EXPECT_EQ(w.pCancelar, c.cancelar);
    EXPECT_EQ(InteriorBase::EsNuevo(w), c.esNuevo);
    EXPECT_EQ(InteriorBase::EsBaja(w), c.esBaja);
    EXPECT_EQ(InteriorBase::ArticuloCargado(w), c.cargado);
    EXPECT_EQ(PasesConfirmar(), c.pasesConfirmar);
    const std::string clave = platform::text::UCase(c.clave);
    if (clave == "GRABAR" || (clave == "CANCELAR" && !c.llamada && c.ventana != Ventana::Conserva)) {
        EXPECT_FALSE(InteriorBase::Grabando(w));
    } else if (clave != "NUEVO") {
        EXPECT_TRUE(InteriorBase::Grabando(w));
    }
    if (clave == "GRABAR") EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    switch (c.ventana) {
        case Ventana::Limpia:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(T("IdArticulo"), "");
            EXPECT_EQ(T("descripcion"), "");
            EXPECT_TRUE(w.txtFields[0]->isEnabled());
            break;
        case Ventana::Nueva:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(T("IdArticulo"), "15");  // the demo's first gap
            EXPECT_EQ(qobject_cast<QLineEdit*>(w.txtFields[0])->selectedText().toStdString(), "15");
            EXPECT_EQ(T("descripcion"), "");
            break;
        case Ventana::Conserva:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(T("IdArticulo"), "2");
            EXPECT_FALSE(w.txtFields[0]->isEnabled());
            break;
        case Ventana::Cerrada:
            EXPECT_FALSE(w.isVisible());
            break;
        case Ventana::Editada:
            EXPECT_TRUE(w.isVisible());
            break;
    }
    if (c.comprueba) c.comprueba(*this);
}

INSTANTIATE_TEST_SUITE_P(Comandos, TablaComandos, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace

namespace {

// A new cost of item 3, a component of KIT-FIJ: both confirmations are asked
// before the save and what they authorise runs inside its transaction (its
// completed save is tested for both windows alike).
class CambioDeCosto : public Comandos {};

TEST_F(CambioDeCosto, UnaGrabacionQueFallaDespuesDelTrabajoLoDeshace) {
    auto& w = PreparaCosto3500();
    // The save's last statement on the item is refused once KIT-FIJ's cost
    // has changed, that is, after the authorised work ran.
    Ejecuta("CREATE TRIGGER rechaza_marca BEFORE UPDATE ON Quendaril WHEN NEW.IDARTICULO = '" + k3 +
            "' AND (SELECT COSTO FROM Quendaril WHERE IDARTICULO = 'KIT-FIJ') <> " + kit_ +
            " BEGIN SELECT RAISE(ABORT, 'marca rechazada'); END");
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("marca rechazada");  // told after the rollback
    w.UtilBriv1_click("GRABAR");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(PasesConfirmar(), 1);  // no second pass
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(w.pAceptar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(DeArticulo(k3, "COSTO"), "3150");
    EXPECT_EQ(DeArticulo("KIT-FIJ", "COSTO"), kit_);
    EXPECT_TRUE(items::BorradoresPendientes().empty());
    // The item stays on screen as typed (the amount in the window's form).
    EXPECT_EQ(T("IdArticulo"), "3");
    EXPECT_EQ(T("Costo"), "3500,00");
}

}  // namespace

namespace {

// The report's connection text names an ODBC data source, as the start-up
// writes it; the embedded demo database has none: the report reads the main
// connection. Without one to fall back on the error is told, password left out.
TEST_F(Comandos, ReporteSinOrigenDeDatosOdbcLeeLaConexionPrincipal) {
    auto& w = Abre();
    w.show();
    EnterCodigo("1");
    auto& motor = platform::suite::gMotorReportes();
    motor.RutaReportes = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
    motor.DestinoReporte = motor.DestinoArchivo();
    motor.ArchivoDestino = carpeta_.file("ma_art5.pdf");
    motor.UltimasFilas = 0;
    session::gCadenaODBC = "DSN=quendaril_sin_origen; UID=demo; PWD=clave_secreta";
    motor.ConexionPrincipal = db_.connectionString();
    w.UtilBriv1_click("REPORTE");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(motor.UltimasFilas, 1);
    EXPECT_EQ(motor.UltimoArchivo, motor.ArchivoDestino);
    EXPECT_TRUE(std::filesystem::exists(motor.ArchivoDestino));

    motor.ConexionPrincipal.clear();
    motor.UltimasFilas = 0;
    op_.AnswerMsgBox(platform::ui::vbAbort);  // the command's error dialog
    w.UtilBriv1_click("REPORTE");
    motor.DestinoReporte = motor.DestinoPantalla();
    session::gCadenaODBC.clear();
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_EQ(motor.UltimasFilas, 0);
    ASSERT_FALSE(op_.Asked().empty());
    EXPECT_THAT(op_.Asked().back().text, testing::HasSubstr("Data source name not found"));
    for (const auto& p : op_.Asked()) EXPECT_THAT(p.text, testing::Not(testing::HasSubstr("clave_secreta")));
}

}  // namespace

namespace {

class ConTeclas : public Comandos {};

TEST_F(ConTeclas, NuevoGrabarCancelarYCerrar) {
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* codigo = qobject_cast<QLineEdit*>(w.txtFields[0]);
    codigo->setFocus();

    // F3: the next free code, selected so that typing replaces it.
    QTest::keyPress(codigo, Qt::Key_F3);
    EXPECT_TRUE(InteriorBase::EsNuevo(w));
    EXPECT_EQ(codigo->text().toStdString(), "15");
    EXPECT_EQ(codigo->selectedText().toStdString(), "15");

    // Enter opens the new item; a description, then F2 saves it.
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_FALSE(codigo->isEnabled());
    QWidget* desc = w.Campo("descripcion");
    desc->setFocus();
    QTest::keyClicks(desc, "PINZA DE PUNTA 6 PULG");
    Pon("IdUnidad", "UN");
    op_.AnswerMsgBox(vbNo).Text("¿Desea agregar el artículo a todas las listas de precios de ventas?");
    QTest::keyClick(desc, Qt::Key_F2);
    EXPECT_EQ(DeArticulo(K("15"), "DESCRIPCION"), "PINZA DE PUNTA 6 PULG");
    EXPECT_TRUE(w.pAceptar);
    EXPECT_TRUE(codigo->isEnabled());

    // Esc while an item is edited asks; No keeps it.
    EnterCodigo("2");
    op_.AnswerMsgBox(vbNo).Text("¿Realmente desea abandonar la carga de datos?");
    w.Campo("descripcion")->setFocus();
    QTest::keyClick(w.Campo("descripcion"), Qt::Key_Escape);
    EXPECT_EQ(T("IdArticulo"), "2");
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));

    // Esc while waiting for a code closes through the program's end, once
    // the operator says so: No keeps the window.
    op_.AnswerMsgBox(vbYes).Text("¿Realmente desea abandonar la carga de datos?");
    QTest::keyClick(w.Campo("descripcion"), Qt::Key_Escape);
    EXPECT_EQ(T("IdArticulo"), "");
    codigo->setFocus();
    op_.AnswerMsgBox(vbNo).Text("¿Desea salir del programa?").Title("Aviso al Operador");
    QTest::keyClick(codigo, Qt::Key_Escape);
    EXPECT_EQ(fin_.calls(), 0);
    EXPECT_TRUE(w.isVisible());
    // Qt's dispatch is not built to be unwound (its copies would leak): the
    // key goes to the window's filter of the field, as the dispatch hands it over.
    op_.AnswerMsgBox(vbYes).Text("¿Desea salir del programa?");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_THROW(static_cast<QObject&>(w).eventFilter(codigo, &esc), platform::ProgramEnded);
    EXPECT_EQ(fin_.calls(), 1);
}

TEST_F(ConTeclas, F2GrabaSinDejarAbiertaLaCajaDelCampo) {
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EnterCodigo("2");
    Pon("descripcion", "MAZA DE ACERO 1KG (REVISADA)");
    QWidget* rubro = w.Campo("IdRubro");
    rubro->setFocus();
    QTest::keyClick(rubro, Qt::Key_F2);
    EXPECT_EQ(DeArticulo(k2, "DESCRIPCION"), "MAZA DE ACERO 1KG (REVISADA)");
    EXPECT_FALSE(InteriorBase::BusquedaCodigo1(w)->isVisible());
    // F5 and a function key that runs no command still open it.
    EnterCodigo("2");
    for (const Qt::Key tecla : {Qt::Key_F7, Qt::Key_F5}) {
        rubro = w.Campo("IdRubro");
        rubro->setFocus();
        if (tecla == Qt::Key_F5) op_.OnModal("Lib_FrmCons3", [](QDialog& d) { d.reject(); return 0; });
        QTest::keyClick(rubro, tecla);
        EXPECT_TRUE(InteriorBase::BusquedaCodigo1(w)->isVisible()) << tecla;
        InteriorBase::BusquedaCodigo1(w)->setVisible(false);
    }
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

TEST_F(ConTeclas, CerrarSinLlamadaTerminaAntesDeLasBanderas) {
    auto& w = Abre();
    w.pAceptar = true;
    EXPECT_THROW(w.UtilBriv1_click("CERRAR"), platform::ProgramEnded);
    EXPECT_FALSE(w.pAceptar);  // reset at the command's start
    EXPECT_FALSE(w.pCancelar);
}

}  // namespace
