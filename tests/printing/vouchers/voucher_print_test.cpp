/*
 * Checks how a prepared voucher is routed: to which destination, on which form for each copy, and
 * to which printer. The three suites are aliases of one fixture, which supplies the voucher, the
 * installed printers and the scripted operator. A test changes a few fields of the voucher,
 * scripts the questions and previews it expects, and only then calls Imprime. The outcome is read
 * from the engine's journal, its closing code and the voucher itself. The engine is shared within
 * a test, so those that print more than once empty the journal in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/report/report_printers.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "printing/vouchers/voucher_print.h"
#include "printing/vouchers/voucher_print_fixture.h"
#include "session/file_helpers.h"
#include "support/fake_program.h"
#include "support/pdf_text.h"

namespace {

using printing::ComprobanteAImprimir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using voucherprint::ImpresionComprobante;
using voucherprint::OperadorConGancho;


using Destinos = ImpresionComprobante;

// A destination of -1 asks for the default text to decide. Case is ignored, as "impresora" shows,
// and an empty or unknown text falls back to the screen.
TEST_F(Destinos, ElTextoPorDefectoDecideSoloCuandoSePideElDestino) {
    testsupport::ProgramaFalso correo("correo.sh");
    // The numbers are written out so the table can use them; the last three checks tie them to the
    // engine's own values.
    const int pantalla = 0, impresora = 1, email = 3;
    const struct {
        const char* texto;
        int destino;
    } casos[] = {
        {"Pantalla", pantalla}, {"impresora", impresora}, {"E-M@ail", email},
        {"Ninguno", pantalla},  // the preview, not the absence of output
        {"", 0},                {"Otra", 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string("\"") + caso.texto + "\"");
        Motor().LimpiaImpresiones();
        Motor().CodigoCierre = 0;
        Motor().ProgramaCorreo = correo.ruta() + " --attach";
        ComprobanteAImprimir c = Comprobante();
        // Comprobante sets the printer as destination, which would stand; -1 leaves the choice to
        // the text.
        c.Destino = -1;
        c.DestinoDefault = caso.texto;
        // Only the screen cases open a preview, so only they script one.
        if (caso.destino == pantalla) Previas(1);
        Imprime(c);
        // The destination decided is written back into the caller's voucher, besides being used
        // for the print.
        EXPECT_EQ(c.Destino, caso.destino);
        ASSERT_EQ(Impresiones().size(), 1u);
        EXPECT_EQ(Impresiones()[0].destino, caso.destino);
        EXPECT_EQ(Reportes()[0], "F1.rpt");
        EXPECT_EQ(Motor().CodigoCierre, 30);
    }
    EXPECT_EQ(Motor().DestinoPantalla(), pantalla);
    EXPECT_EQ(Motor().DestinoImpresora(), impresora);
    EXPECT_EQ(Motor().DestinoEMail(), email);
}

TEST_F(Destinos, SelectivoYControladorFiscalNoImprimenPeroCierran) {
    // A destination given stands; the text still decides what is printed.
    for (const char* texto : {"Selectivo", "SELECTIVO", "Controlador Fiscal:"}) {
        SCOPED_TRACE(texto);
        // Cleared in each round, so the 30 below shows that this run closed even though it printed
        // nothing.
        Motor().CodigoCierre = 0;
        ComprobanteAImprimir c = Comprobante();
        c.DestinoDefault = texto;
        c.Impresora = "Laser Gerencia|LPT1";  // the printer step still runs
        // The missing printer is asked about although these texts print nothing, so an answer must
        // be scripted here too.
        ContestaImpresora(platform::ui::vbNo, "Laser Gerencia");
        Imprime(c);
        EXPECT_EQ(c.Destino, 1);
        EXPECT_THAT(Impresiones(), IsEmpty());
        EXPECT_EQ(Motor().CodigoCierre, 30);
        EXPECT_EQ(Motor().DestinoReporte, Motor().DestinoPantalla()) << "the answer No set the screen";
    }
    // The suite's fiscal program prints on.
    database::NombreEjecutable() = "LOBRECIN";
    ComprobanteAImprimir c = Comprobante();
    // The same text that printed nothing above; with this program name set, the copy goes out on
    // the default voucher's printer.
    c.DestinoDefault = "Controlador Fiscal:";
    Imprime(c);
    EXPECT_THAT(Reportes(), ElementsAre("F1.rpt"));
}

using Copias = ImpresionComprobante;

// A count of 0 prints one copy, while a negative one prints none. There are four form files, so
// with 5 copies the fifth reuses F4, and the label stays TRIPLICADO from the third copy on.
TEST_F(Copias, CadaCopiaConSuFormularioYSuLeyenda) {
    const struct {
        int copias;
        std::vector<std::string> formas;
    } casos[] = {
        {0, {"F1.rpt"}},
        {1, {"F1.rpt"}},
        {5, {"F1.rpt", "F2.rpt", "F3.rpt", "F4.rpt", "F4.rpt"}},
        {-2, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.copias);
        Motor().LimpiaImpresiones();
        Motor().CodigoCierre = 0;
        ComprobanteAImprimir c = Comprobante("FC");
        c.Copias = caso.copias;
        Imprime(c);
        EXPECT_EQ(Reportes(), caso.formas);
        const char* leyendas[] = {"ORIGINAL", "DUPLICADO", "TRIPLICADO", "TRIPLICADO", "TRIPLICADO"};
        // Bounded by the journal, so a count that prints nothing skips the checks.
        for (size_t k = 0; k < Impresiones().size(); ++k) {
            const auto& i = Impresiones()[k];
            EXPECT_EQ(Formula(i, "ENCABEZADO"), leyendas[k]);
            EXPECT_EQ(Formula(i, "NOMBREEMPRESA"), "Ferreteria D'Angelo") << "the voucher's formula lines";
            EXPECT_EQ(i.impresora, "Mostrador");
            EXPECT_EQ(i.seleccion, c.FormulaSeleccion);
            EXPECT_THAT(i.subreportes, IsEmpty());
        }
        EXPECT_EQ(Motor().CodigoCierre, 30) << "a negative count prints nothing and closes";
    }
}

// On screen a copy is skipped when its form equals the one just before it, ignoring case. Only
// neighbours are compared: A, A, B gives two previews, but A, B, A gives three.
TEST_F(Copias, EnPantallaUnFormularioSeguidoSeVeUnaVez) {
    const struct {
        std::vector<std::string> formas;
        std::vector<std::string> vistas;
    } casos[] = {
        {{"A.rpt", "A.rpt", "B.rpt"}, {"A.rpt", "B.rpt"}},
        {{"A.rpt", "a.RPT", "B.rpt"}, {"A.rpt", "B.rpt"}},  // the same form in another case
        {{"A.rpt", "B.rpt", "A.rpt"}, {"A.rpt", "B.rpt", "A.rpt"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.formas[1]);
        Motor().LimpiaImpresiones();
        ComprobanteAImprimir c = Comprobante("FC");
        c.Destino = Motor().DestinoPantalla();
        c.Copias = 3;
        for (size_t k = 0; k < 3; ++k) c.ArchivosCopia[k] = Forma(caso.formas[k]);
        int vistas = 0;
        // Scripts exactly as many previews as are expected, and the counter confirms that all were
        // opened.
        Previas(static_cast<int>(caso.vistas.size()), &vistas);
        Imprime(c);
        EXPECT_EQ(vistas, static_cast<int>(caso.vistas.size()));
        EXPECT_EQ(Reportes(), caso.vistas);
    }
}

// Each missing form is warned about separately and does not stop the rest. A blank name counts as
// missing as well, and the warning shows its blanks untrimmed.
TEST_F(Copias, ElFormularioQueFaltaSeAvisaYLasDemasSiguen) {
    ComprobanteAImprimir c = Comprobante("FC");
    c.Copias = 3;
    c.ArchivosCopia[1] = formas_.file("NoEsta.rpt");
    c.ArchivosCopia[2] = "  ";
    FaltaFormulario(c.ArchivosCopia[1]);
    FaltaFormulario("  ");
    Imprime(c);
    EXPECT_THAT(Reportes(), ElementsAre("F1.rpt"));
    EXPECT_EQ(Motor().CodigoCierre, 30);
}

TEST_F(Copias, ElFormularioSeBuscaEnLaRutaMapeada) {
    // A form stored in Windows form is found where the setting maps it.
    Forma("Factura A.rpt");
    // The setting pairs a Windows prefix with a folder, so F:\Factura A.rpt becomes "Factura
    // A.rpt" inside the forms folder. The journal must hold that mapped path.
    Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'MapeoRutas', 'F:\\=" +
            formas_.path() + "')");
    Motor().MapeaRuta = [](const std::string& r) { return session::MapeaRutaWindows(r); };  // as the start sets it
    ComprobanteAImprimir c = Comprobante("FC");
    c.ArchivosCopia[0] = "F:\\Factura A.rpt";
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].archivoReporte, formas_.file("Factura A.rpt"));
}

using Impresora = ImpresionComprobante;

TEST_F(Impresora, LaInstaladaSeUsaConSuNombre) {
    ComprobanteAImprimir c = Comprobante();
    // Split at the bar and trimmed, this gives "cocina" and "LPT2". The name is matched ignoring
    // case, and the journal shows the installed spelling, COCINA.
    c.Impresora = " cocina | LPT2 ";
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].impresora, "COCINA");
    EXPECT_EQ(Impresiones()[0].puerto, "LPT2");
    EXPECT_THAT(testsupport::TextoDelPdf(formas_.file("cocina.pdf")), HasSubstr("Copia ORIGINAL"));
    // Without "|" the text is the printer's name.
    Motor().LimpiaImpresiones();
    c = Comprobante();
    c.Impresora = "BARRA";
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].impresora, "BARRA");
    EXPECT_EQ(Impresiones()[0].puerto, "");
}

// The hook installs the printer when the question comes up, so the retry after Yes finds it. A
// single answer is scripted because the second look must not ask again.
TEST_F(Impresora, QueFaltaYSeReintentaHastaQueEsta) {
    OperadorConGancho operador(op_);
    platform::ui::OperatorGuard guardia(operador);
    ComprobanteAImprimir c = Comprobante();
    c.Impresora = "Laser Gerencia|";
    // Starts with no printers at all, which makes the first look fail.
    platform::report::FijaImpresorasInstaladas(std::vector<platform::report::ImpresoraInstalada>{});
    ContestaImpresora(platform::ui::vbYes, "Laser Gerencia");
    operador.antes = [&](const std::string&, int) {
        platform::report::FijaImpresorasInstaladas(std::vector<platform::report::ImpresoraInstalada>{
            {"Laser Gerencia", "USB1", false, formas_.file("gerencia.pdf")}});
    };
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].impresora, "Laser Gerencia");
    EXPECT_EQ(Impresiones()[0].destino, 1);
    EXPECT_EQ(Motor().CodigoCierre, 30);
}

// The answer No holds for the whole voucher: one question, then three previews with printer and
// port left blank. The forms F1 to F3 differ, so none is skipped as a repeat.
TEST_F(Impresora, QueFaltaYSeVeEnPantallaConEstaYLasDemasCopias) {
    ComprobanteAImprimir c = Comprobante();
    c.Impresora = "Laser Gerencia|LPT1";
    c.Copias = 3;
    ContestaImpresora(platform::ui::vbNo, "Laser Gerencia");  // once: no later copy asks
    Previas(3);
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 3u);
    for (const auto& i : Impresiones()) {
        EXPECT_EQ(i.destino, Motor().DestinoPantalla());
        EXPECT_EQ(i.impresora, "");
        EXPECT_EQ(i.puerto, "");
    }
    EXPECT_EQ(c.Destino, 1) << "the caller's code stays";
    EXPECT_EQ(Motor().CodigoCierre, 30);
}

// Cancel ends the whole voucher at the first question, also with three copies. Unlike the other
// outcomes, it leaves the closing code at 0.
TEST_F(Impresora, QueFaltaYSeCancelaNoImprimeNiCierra) {
    for (const int copias : {1, 3}) {
        SCOPED_TRACE(copias);
        ComprobanteAImprimir c = Comprobante();
        c.Copias = copias;
        c.Impresora = "Laser Gerencia|LPT1";
        ContestaImpresora(platform::ui::vbCancel, "Laser Gerencia");
        Imprime(c);
        EXPECT_THAT(Impresiones(), IsEmpty());
        EXPECT_EQ(Motor().CodigoCierre, 0);
    }
}

TEST_F(Impresora, VaciaConYSinImpresorasInstaladas) {
    ComprobanteAImprimir c = Comprobante();
    c.Impresora = "";
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 1u);
    // The engine's printer name stays empty, while the journal names Mostrador, the one the
    // fixture marks as default.
    EXPECT_EQ(Motor().NombreImpresora(), "");
    EXPECT_EQ(Motor().PuertoImpresora, "");
    EXPECT_EQ(Impresiones()[0].impresora, "Mostrador") << "the default printer";

    Motor().LimpiaImpresiones();
    platform::report::FijaImpresorasInstaladas(std::vector<platform::report::ImpresoraInstalada>{});
    c = Comprobante();
    // Only blanks around the bar, so the name is empty after trimming. With no printer installed
    // there is no default to fall back on, and the question appears with an empty name.
    c.Impresora = " | ";
    ContestaImpresora(platform::ui::vbNo, "");
    Previas(1);
    Imprime(c);
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_EQ(Impresiones()[0].destino, Motor().DestinoPantalla());
}

}  // namespace
