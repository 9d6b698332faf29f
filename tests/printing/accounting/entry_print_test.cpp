/*
 * Follows an accounting entry from its selection formula to the text of the printed PDF. The first
 * tests need no fixture data: they check the formula built for a voucher, its translation to SQL
 * and the reading of report layouts. The rest print through the shared report engine, whose fields
 * carry the destination, the last file and the row count from one call to the next, so the fixture
 * resets them before each test and releases the engine after it. A screen print opens a modal
 * preview, and its PDF can be read only while that window is open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "printing/accounting/entry_print.h"
#include "platform/report/report_formula.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/suite/briv_print.h"
#include "session/config_fixture.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "support/pdf_text.h"
#include "support/test_db.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testsupport::TextoDelPdf;

TEST(FormulaAsiento, SeleccionDelEjemploYPeriodoCero) {
    database::LiberaInstancias();
    // Text values are trimmed and quoted, while the month and the entry number go in as bare
    // numbers: " 57 " becomes 57.
    EXPECT_EQ(printing::FormulaSeleccionAsiento(" FC ", "0001", "1234", "A", "3", " 57 ", ado::Value("2024")),
              "{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
              "{MV_ASIENTOS.NUMERO} = '1234' AND {MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} = 3 AND "
              "{MV_ASIENTOS.NUMERO ASIENTO} = 57");
    const std::string soloComprobante =
        "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '1234' AND "
        "{MV_ASIENTOS.LETRA} = 'A'";
    // A number, a text "0", an empty text and an empty Value all count as period zero. The period,
    // month and entry conditions then drop out together, although "3" and "57" are given, and the
    // voucher alone selects.
    for (const ado::Value& cero : {ado::Value(0), ado::Value("0"), ado::Value(""), ado::Value()})
        EXPECT_EQ(printing::FormulaSeleccionAsiento("FC", "0001", "1234", "A", "3", "57", cero), soloComprobante);
    // An apostrophe in a value is doubled, which keeps it inside its literal.
    EXPECT_EQ(printing::FormulaSeleccionAsiento("F'C", "1", "2", "A", "", "", 0),
              "{MV_ASIENTOS.TC} = 'F''C' AND {MV_ASIENTOS.SUCURSAL} = '1' AND {MV_ASIENTOS.NUMERO} = '2' AND "
              "{MV_ASIENTOS.LETRA} = 'A'");
}

TEST(FormulaReporte, SeTraduceCampoACampoYNuncaSePegaElTexto) {
    using platform::report::SeleccionASql;
    EXPECT_EQ(SeleccionASql("{MV_ASIENTOS.TC} = 'F''C' AND {MV_ASIENTOS.NUMERO ASIENTO} = 57", "MV_ASIENTOS"),
              "[TC] = 'F''C' AND [NUMERO ASIENTO] = 57");
    // The table name matches in any case and is dropped, operators come out in capitals, and a
    // literal in double quotes is written again in single ones: "a'b" becomes 'a''b'.
    EXPECT_EQ(SeleccionASql("not ({mv_asientos.TC} <> \"a'b\" or {MV_ASIENTOS.PERIODO} >= -1.5)", "MV_ASIENTOS"),
              "NOT ([TC] <> 'a''b' OR [PERIODO] >= -1.5)");
    EXPECT_EQ(SeleccionASql("  ", "MV_ASIENTOS"), "");
    // Each of these must be refused whole, with no partial translation: a second statement,
    // another table, a bracket inside a field name, an unclosed literal, a missing operator, text
    // after a complete condition and an unclosed parenthesis.
    for (const char* mala : {"{MV_ASIENTOS.TC} = 'x'; DROP TABLE MV_ASIENTOS", "{OTRA.TC} = 'x'",
                             "{MV_ASIENTOS.T]C} = 1", "{MV_ASIENTOS.TC} = 'sin cerrar", "{MV_ASIENTOS.TC} 'x'",
                             "{MV_ASIENTOS.TC} = 1 UNION SELECT 1", "({MV_ASIENTOS.TC} = 1"}) {
        EXPECT_THROW(SeleccionASql(mala, "MV_ASIENTOS"), vb::Error) << mala;
    }
    // The reader undoes the quoting, so the doubled apostrophe comes back as one; the name is
    // returned in capitals and a value of one blank is kept.
    EXPECT_EQ(platform::report::LeeFormulaNombrada("EMPRESA = 'O''Higgins'").second, "O'Higgins");
    EXPECT_EQ(platform::report::LeeFormulaNombrada("empresa = ' '"), (std::pair<std::string, std::string>{"EMPRESA", " "}));
}

TEST(LayoutReporte, LosReportesDeAsientosSeLeenYLosErroresNombranLaLinea) {
    // These are the layouts the program itself prints with, so an edit to them under data/reports
    // that no longer reads fails here.
    const std::string carpeta = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports";
    for (const char* nombre : {"Asientos", "asientos_80MM", "AsientoCCosto", "AsientoSueldosCC"}) {
        const auto l = platform::report::LeeLayout(carpeta, nombre);
        EXPECT_EQ(l.origen, "MV_ASIENTOS") << nombre;
        EXPECT_FALSE(l.columnas.empty()) << nombre;
    }
    // A try block instead of EXPECT_THROW because the message is examined too. "ancho" stands
    // where the width belongs, on the second line, and lines count from 1.
    try {
        platform::report::InterpretaLayout("origen: MV_ASIENTOS\ncolumna: Debe | IMPORTE | ancho\n", "X");
        ADD_FAILURE() << "a bad width must not read";
    } catch (const vb::Error& e) {
        EXPECT_THAT(e.Description(), HasSubstr("X, linea 2"));
    }
    // The column line is well formed here, so it is the origin with more than a table name in it
    // that gets refused.
    EXPECT_THROW(platform::report::InterpretaLayout("origen: MV_ASIENTOS; DROP\ncolumna: a | b | 1\n", "X"),
                 vb::Error);
    try {
        platform::report::LeeLayout(carpeta, "NoExiste");
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

// Prepares the shared report engine for each print and, through ImprimeEnPantalla, returns the
// text of the previewed PDF.
class ImprimeAsiento : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        // The base comes first because db_ must be ready before its connection string is read
        // below.
        ConBaseDeDatos::SetUp();
        auto& motor = platform::suite::gMotorReportes();
        motor.RutaReportes = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
        // The closing code and the entry mode start at values a successful print changes, so the
        // later checks prove that the print itself set them.
        motor.CodigoCierre = 0;
        motor.ModoAsientos = false;
        motor.UltimoArchivo.clear();
        session::gCadenaODBC = db_.connectionString();
    }
    void TearDown() override {
        // The path is copied before the engine is released, since it lives in one of the engine's
        // fields. Whatever file a test left behind is removed here, even if the test failed
        // halfway.
        const std::string archivo = platform::suite::gMotorReportes().UltimoArchivo;
        if (!archivo.empty()) std::remove(archivo.c_str());
        platform::suite::LiberaMotorReportes();
        session::gCadenaODBC.clear();
        ConBaseDeDatos::TearDown();
    }

    // Prints to the screen; the preview window is checked and closed.
    std::string ImprimeEnPantalla(const std::string& tc, const std::string& suc, const std::string& num,
                                  const std::string& letra, const std::string& mes, const std::string& asiento,
                                  const ado::Value& periodo, bool ccosto = false, bool angosto = false) {
        int paginas = 0;
        std::string texto;
        modoDeLaVista_ = 0;
        // The callback must be registered before printing because the print waits in the modal
        // window. It reads the PDF's text and mode while the window is open; afterwards the file
        // is gone.
        op_.OnModal("frmVistaPrevia", [&](QDialog& d) {
            auto* vista = dynamic_cast<platform::report::VistaPrevia*>(&d);
            // Another kind of dialog gives -1, which fails the page check below instead of passing
            // unnoticed.
            paginas = vista ? vista->CantidadPaginas() : -1;
            if (vista) {
                texto = TextoDelPdf(vista->Archivo());
                struct stat st {};
                // lstat does not follow links, so a link in place of the PDF would show as a link
                // and not as a regular file.
                if (::lstat(vista->Archivo().c_str(), &st) == 0) modoDeLaVista_ = st.st_mode;
            }
            return 1;
        });
        printing::ImprimeAsiento(tc, suc, num, letra, mes, asiento, periodo, ccosto, true, angosto);
        EXPECT_GE(paginas, 1);
        const std::string pdf = platform::suite::gMotorReportes().UltimoArchivo;
        EXPECT_FALSE(pdf.empty());
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "the preview's PDF goes when its window closes";
        return texto;
    }

    // The mode of the preview's PDF while its window was open.
    mode_t modoDeLaVista_ = 0;
};

TEST_F(ImprimeAsiento, ElPdfDelAsientoTieneSusRenglonesYTotales) {
    // The doubled apostrophe is SQL quoting, so the stored name has one. It must still be one on
    // paper after travelling through the quoted EMPRESA formula.
    Ejecuta("UPDATE TA_CONFIGURACION SET VALOR = 'FERRETERIA O''HIGGINS S.A.' WHERE CLAVE = 'NOMBRE'");
    const std::string texto = ImprimeEnPantalla(" FC ", "0001", "00001234", "A", "3", "57", ado::Value("2024"));
    ASSERT_FALSE(texto.empty()) << "pdftotext read nothing";
    EXPECT_THAT(texto, HasSubstr("FERRETERIA O'HIGGINS S.A."));
    EXPECT_THAT(texto, HasSubstr("Asiento contable N° 57"));
    EXPECT_THAT(texto, HasSubstr("Comprobante FC A 0001-00001234"));
    EXPECT_THAT(texto, HasSubstr("15/03/2024"));
    EXPECT_THAT(texto, HasSubstr("1.1.4.01"));
    EXPECT_THAT(texto, HasSubstr("VENTAS DEL DIA"));
    EXPECT_THAT(texto, HasSubstr("IVA 21%"));
    EXPECT_THAT(texto, HasSubstr("100.000,00"));
    EXPECT_THAT(texto, HasSubstr("21.000,00"));
    EXPECT_THAT(texto, HasSubstr("Totales"));
    EXPECT_THAT(texto, Not(HasSubstr("COBRANZA"))) << "another voucher's entry";
    EXPECT_EQ(platform::suite::gMotorReportes().UltimasFilas, 3);

    auto& motor = platform::suite::gMotorReportes();
    // State the print leaves on the engine: SetUp had put the mode at false and the code at 0.
    EXPECT_TRUE(motor.ModoAsientos);
    EXPECT_EQ(motor.CodigoCierre, 10);
    EXPECT_EQ(motor.DestinoReporte, motor.DestinoPantalla());
}

TEST_F(ImprimeAsiento, OtroPeriodoNoEncuentraRenglonesYPeriodoCeroTomaElComprobante) {
    // No row matches 2023, yet the preview still opens with at least one page, which the helper
    // requires.
    ImprimeEnPantalla("FC", "0001", "00001234", "A", "3", "57", ado::Value(2023));
    EXPECT_EQ(platform::suite::gMotorReportes().UltimasFilas, 0);
    std::remove(platform::suite::gMotorReportes().UltimoArchivo.c_str());
    // Month 9 and entry 999 do not match the voucher's rows; with period zero they are left out of
    // the selection, so the same three rows come back.
    ImprimeEnPantalla("FC", "0001", "00001234", "A", "9", "999", ado::Value(0));
    EXPECT_EQ(platform::suite::gMotorReportes().UltimasFilas, 3);
}

TEST_F(ImprimeAsiento, CentroDeCostoGanaYAgregaElSubreporte) {
    // Both the cost-centre and the narrow flags are set, and the text must be that of the
    // cost-centre report.
    const std::string texto = ImprimeEnPantalla("FC", "0001", "00001234", "A", "3", "57", 2024, true, true);
    EXPECT_THAT(texto, HasSubstr("C.Costo"));
    EXPECT_THAT(texto, HasSubstr("Imputacion por centro de costo"));
}

TEST_F(ImprimeAsiento, SinNombreDeEmpresaLaFormulaLlevaUnBlanco) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'");
    const std::string texto = ImprimeEnPantalla("FC", "0001", "00001234", "A", "3", "57", 2024, false, true);
    // This heading belongs to the narrow layout; the wide one reads "Asiento contable N° 57" and
    // would not match.
    EXPECT_THAT(texto, HasSubstr("Asiento N° 57"));
    EXPECT_THAT(texto, Not(HasSubstr("DISTRIBUIDORA")));
}

TEST_F(ImprimeAsiento, LaVistaPreviaSeEscribeEnUnaCarpetaPrivadaConNombreAlAzar) {
    testsupport::TestFolder temporal;
    // Declared after the folder, so TEMP gets its old value back before the folder object is
    // destroyed.
    testsupport::EnvGuard temp{"TEMP", temporal.path()};
    const std::string carpeta = temporal.path() + "quendaril-" + std::to_string(::getuid());
    std::vector<std::string> archivos;
    for (int i = 0; i < 2; ++i) {
        EXPECT_THAT(ImprimeEnPantalla("FC", "0001", "00001234", "A", "3", "57", 2024), HasSubstr("VENTAS DEL DIA"));
        archivos.push_back(platform::suite::gMotorReportes().UltimoArchivo);
        EXPECT_TRUE(S_ISREG(modoDeLaVista_));
        // The mask 077 covers the permissions of group and others, so any bit left in it would let
        // another user at the file.
        EXPECT_EQ(modoDeLaVista_ & 077, 0u) << "readable by its owner only";
    }
    struct stat st {};
    ASSERT_EQ(::lstat(carpeta.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The whole mode is compared, not just a mask: the owner needs all three permissions to create
    // files in the folder and reach them.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const std::string pid = std::to_string(::getpid());
    for (const std::string& a : archivos) {
        SCOPED_TRACE(a);
        EXPECT_EQ(std::filesystem::path(a).parent_path().string(), carpeta);
        const std::string nombre = std::filesystem::path(a).filename().string();
        EXPECT_THAT(nombre, testing::MatchesRegex("quendaril-Asientos-[A-Za-z0-9]{6}\\.pdf"));
        EXPECT_THAT(nombre, Not(HasSubstr(pid)));
    }
    EXPECT_NE(archivos[0], archivos[1]);
}

TEST_F(ImprimeAsiento, SinPantallaVaALaImpresora) {
    // With a default printer present the call below would really print and no error would come, so
    // the test runs only where there is none.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this station has a printer";
    EXPECT_THROW(printing::ImprimeAsiento("FC", "0001", "00001234", "A", "3", "57", 2024, false, false, false),
                 vb::Error);
    auto& motor = platform::suite::gMotorReportes();
    EXPECT_EQ(motor.DestinoReporte, motor.DestinoImpresora());
    EXPECT_EQ(motor.CodigoCierre, 0) << "the engine's failure reaches the caller before the closing code";
}

TEST_F(ImprimeAsiento, MotorAArchivo) {
    testsupport::TestFolder carpeta;
    auto& motor = platform::suite::gMotorReportes();
    // The engine is driven directly here, without ImprimeAsiento, so the test sets the destination
    // and the file itself before the call.
    motor.DestinoReporte = motor.DestinoArchivo();
    motor.ArchivoDestino = carpeta.file("asiento.pdf");
    // Selecting 'RC' brings the entry with COBRANZA, the one that must stay out of the FC
    // voucher's print.
    motor.ImprimirReporte("Asientos", {""}, "{MV_ASIENTOS.TC} = 'RC'", db_.connectionString(),
                          "EMPRESA = 'DEMO'");
    EXPECT_EQ(motor.UltimoArchivo, carpeta.file("asiento.pdf"));
    const std::string texto = TextoDelPdf(carpeta.file("asiento.pdf"));
    EXPECT_THAT(texto, HasSubstr("COBRANZA FC A 0001-00001234"));
    EXPECT_THAT(texto, HasSubstr("Pagina 1 de 1"));
    // The file lies in the test's own folder; with the name cleared, TearDown does not try to
    // remove it.
    motor.UltimoArchivo.clear();
}

}  // namespace
