// The standard window's own side-bar commands, offscreen, with the operator
// scripted: the command keys, the report without an ODBC data source; then the
// window driven by its keys. What both windows do alike is tested over both.
#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include "controls/codesearch/code_search.h"
#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "items/window/commands_fixture.h"
#include "items/window/commands_logic.h"
#include "platform/suite/briv_print.h"
#include "session/startup_values.h"
#include "platform/ui/operator.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;

using items::ventana::Comando;
using items::ventana::ComandoDeClave;
using platform::ui::vbNo;
using platform::ui::vbYes;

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

const std::string k2 = std::string(24, ' ') + "2";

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
