// The report engine on a small SQLite file: a voucher's staged lines joined to
// its customer, printed through the interface the voucher print calls, the
// PDFs read back with pdftotext.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_printers.h"
#include "platform/report/report_render.h"
#include "platform/suite/briv_print.h"
#include "platform/util/temp_files.h"
#include "platform/ui/scripted_operator.h"
#include "platform/vb/error.h"
#include "support/env_guard.h"
#include "support/fake_program.h"
#include "support/pdf_text.h"
#include "support/test_db.h"
#include "platform/report/voucher_fixture.h"

namespace {

using platform::suite::MotorReportes;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testsupport::TextoDelPdf;
using reporttest::Escribe;
using reporttest::kComprobante;

// The error a call raises: its number and description; {0, ""} when it raises none.
std::pair<long, std::string> Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return {e.Number(), e.Description()};
    }
    return {0, ""};
}

// Where the first text appears before the second in the PDF's text.
bool Antes(const std::string& texto, const std::string& a, const std::string& b) {
    const auto pa = texto.find(a), pb = texto.find(b);
    return pa != std::string::npos && pb != std::string::npos && pa < pb;
}

class Motor : public testing::Test {
protected:
    void SetUp() override {
        conexion_ = reporttest::CreaBaseComprobante(carpeta_.file("cpte.db"));
        Escribe(reportes_.file("Comprobante.qrl"), kComprobante);
        motor_.RutaReportes = reportes_.path();
    }
    void TearDown() override { platform::report::FijaImpresorasInstaladas(std::nullopt); }

    // Prints to a file and returns its text.
    std::string Imprime(const std::string& reporte, const std::vector<std::string>& orden,
                        const std::string& seleccion, const std::string& f1 = {}) {
        motor_.DestinoReporte = motor_.DestinoArchivo();
        motor_.ArchivoDestino = carpeta_.file("salida" + std::to_string(++n_) + ".pdf");
        motor_.ImprimirReporte(reporte, orden, seleccion, conexion_, f1);
        return TextoDelPdf(motor_.ArchivoDestino);
    }

    testsupport::TestFolder carpeta_, reportes_;
    std::string conexion_;
    MotorReportes motor_;
    int n_ = 0;
};

TEST_F(Motor, LasLineasDeFormulasValenHastaElCierreYLasDelReporteGanan) {
    motor_.FormulasReporte({"NombreEmpresa = 'D'Angelo SA'", "Leyenda = 'de las lineas'", "Pie='O''Brien'", ""}, 0);
    std::string t = Imprime("Comprobante", {""}, "", "Leyenda = 'del reporte'");
    EXPECT_THAT(t, HasSubstr("Comprobante de D'Angelo SA"));
    EXPECT_THAT(t, HasSubstr("Leyenda: del reporte"));
    EXPECT_THAT(t, Not(HasSubstr("de las lineas")));
    EXPECT_THAT(t, HasSubstr("Pie O'Brien"));

    t = Imprime("Comprobante", {""}, "");
    EXPECT_THAT(t, HasSubstr("Comprobante de D'Angelo SA")) << "the lines stay for the next print";
    EXPECT_THAT(t, HasSubstr("Leyenda: de las lineas")) << "a print's own formula is for that print only";

    motor_.Cierre(30);
    EXPECT_EQ(motor_.CodigoCierre, 30);
    EXPECT_TRUE(motor_.LineasFormulas().empty());
    t = Imprime("Comprobante", {""}, "");
    EXPECT_THAT(t, Not(HasSubstr("D'Angelo")));
    EXPECT_THAT(t, HasSubstr("Tornillos 8mm"));

    const auto& diario = motor_.Impresiones();
    ASSERT_EQ(diario.size(), 3u);
    EXPECT_EQ(diario[0].formulas.at("LEYENDA"), "del reporte");
    EXPECT_EQ(diario[0].formulas.at("NOMBREEMPRESA"), "D'Angelo SA");
    EXPECT_EQ(diario[1].formulas.at("LEYENDA"), "de las lineas");
    EXPECT_TRUE(diario[2].formulas.empty());
    EXPECT_EQ(diario[2].filas, 4);
    EXPECT_EQ(diario[2].archivoReporte, reportes_.file("Comprobante.qrl"));
    EXPECT_EQ(diario[2].archivo, motor_.ArchivoDestino);
}

// The sort list orders before the layout's own order, on the origin or the
// joined table; an element that is not a sort field is refused.
TEST_F(Motor, ElOrdenDeLaListaVaAntesQueElDelLayout) {
    std::string t = Imprime("Comprobante", {"", ""}, "");
    EXPECT_TRUE(Antes(t, "Tornillos 8mm", "Arandelas")) << "the layout's order, by ID";

    t = Imprime("Comprobante", {"+{Aux_Mv_Cpte.COLUMNA1}"}, "");
    EXPECT_TRUE(Antes(t, "Arandelas", "Clavos de otra caja"));
    EXPECT_TRUE(Antes(t, "Tarugos", "Tornillos 8mm"));

    t = Imprime("Comprobante", {"-{TA_CLIENTES.NOMBRE}", "{AUX_MV_CPTE.IMPORTE}"}, "");
    EXPECT_TRUE(Antes(t, "Clavos de otra caja", "Tornillos 8mm")) << "same customer: by amount, 99 before 150";
    EXPECT_TRUE(Antes(t, "Tornillos 8mm", "Arandelas")) << "Rosa before Bruno, descending";
    EXPECT_THAT(motor_.Impresiones().back().orden, ElementsAre("-{TA_CLIENTES.NOMBRE}", "{AUX_MV_CPTE.IMPORTE}"));

    for (const char* malo : {"+{OTRA.ID}", "ID", "+{AUX_MV_CPTE.ID; DROP}", "*{AUX_MV_CPTE.ID}"}) {
        SCOPED_TRACE(malo);
        EXPECT_EQ(Error([&] { Imprime("Comprobante", {malo}, ""); }).first, 5);
    }
}

// A selection over the origin, the joined table and the selection table, named
// in any case; the rows without a customer are kept by the outer join.
TEST_F(Motor, LaSeleccionNombraLasDosTablas) {
    std::string t = Imprime("Comprobante", {""}, "{aux_mv_cpte.usuario} = 'CAJA1|ana' AND {Ta_Clientes.NOMBRE} = 'Rosa Peralta'");
    EXPECT_THAT(t, HasSubstr("Tornillos 8mm"));
    EXPECT_THAT(t, Not(HasSubstr("Clavos de otra caja")));
    EXPECT_THAT(t, Not(HasSubstr("Arandelas")));
    EXPECT_EQ(motor_.UltimasFilas, 1);

    // USUARIO of both tables: the selection table reads the origin's.
    t = Imprime("Comprobante", {""}, "{V_MV_CPTE.USUARIO} = 'CAJA1|ana'");
    EXPECT_EQ(motor_.UltimasFilas, 3);
    EXPECT_THAT(t, HasSubstr("Tarugos")) << "a line whose customer is missing";
    t = Imprime("Comprobante", {""}, "{TA_CLIENTES.USUARIO} = 'OTRO'");
    EXPECT_EQ(motor_.UltimasFilas, 3);

    EXPECT_THROW(Imprime("Comprobante", {""}, "{MA_ARTICULOS.ID} = 1"), vb::Error);
}

// A bare name is "<name>.qrl" in the report folder; a path, in Windows form or
// ending ".rpt", is mapped and read as a layout; a binary file is refused.
TEST_F(Motor, UnNombreUnaRutaYUnArchivoQueNoEsReporte) {
    EXPECT_THAT(Imprime("COMPROBANTE", {""}, ""), HasSubstr("Arandelas"));

    testsupport::TestFolder otra;
    Escribe(otra.file("Factura A.rpt"), kComprobante);
    motor_.MapeaRuta = [&](const std::string& r) {
        std::string s = r;
        if (s.rfind("C:\\Reportes\\", 0) == 0) s = otra.path() + s.substr(12);
        return s;
    };
    EXPECT_THAT(Imprime("C:\\Reportes\\Factura A.rpt", {""}, ""), HasSubstr("Arandelas"));
    EXPECT_EQ(motor_.Impresiones().back().archivoReporte, otra.file("Factura A.rpt"));
    EXPECT_THAT(Imprime(otra.file("Factura A.rpt"), {""}, ""), HasSubstr("Tornillos 8mm"));

    Escribe(reportes_.file("Viejo.rpt"), std::string("\xD0\xCF\x11\xE0\0\0\0\0titulo: x", 17));
    const auto [numero, texto] = Error([&] { Imprime("Viejo.rpt", {""}, ""); });
    EXPECT_EQ(numero, 5);
    EXPECT_THAT(texto, HasSubstr("Viejo.rpt"));
    EXPECT_EQ(Error([&] { Imprime("C:\\Reportes\\NoEsta.rpt", {""}, ""); }).first, 53);
}

// A sub-report that is missing, or whose layout cannot read the print's
// selection, stops the print with a message naming it and its file.
TEST_F(Motor, UnSubreporteQueFallaSeNombraConSuArchivo) {
    motor_.DestinoReporte = motor_.DestinoArchivo();
    motor_.ArchivoDestino = carpeta_.file("con-subreporte.pdf");
    const auto imprime = [&](const std::string& sub) {
        return Error([&] {
            motor_.ImprimirReporte("Comprobante", {""}, "{AUX_MV_CPTE.ID} = 2", conexion_, {}, {}, {}, {}, {}, sub);
        });
    };
    const auto [falta, textoFalta] = imprime("RP_NoEsta");
    EXPECT_EQ(falta, 53);
    EXPECT_THAT(textoFalta, HasSubstr("Subreporte RP_NoEsta del reporte Comprobante"));
    EXPECT_THAT(textoFalta, HasSubstr("falta RP_NoEsta.qrl en " + reportes_.path()));

    // A layout of another table under the sub-report's name.
    Escribe(reportes_.file("RP_Clientes.qrl"), "origen: TA_CLIENTES\ncolumna: Nombre | NOMBRE | 20\n");
    const auto [otra, textoOtra] = imprime("RP_Clientes");
    EXPECT_EQ(otra, 5);
    EXPECT_THAT(textoOtra, HasSubstr("subreporte RP_Clientes (" + reportes_.file("RP_Clientes.qrl") + ")"));
    EXPECT_THAT(textoOtra, HasSubstr("campo de otra tabla {AUX_MV_CPTE.ID}"));
    EXPECT_FALSE(std::filesystem::exists(motor_.ArchivoDestino));
    EXPECT_TRUE(motor_.Impresiones().empty());
}

// A PDF printed to a named file is written apart and renamed onto it whole:
// the file that was there is replaced, never written over in place, and keeps
// its permissions; nothing is left beside it.
TEST_F(Motor, ElArchivoConNombreSeEscribeApartoYSeRenombra) {
    const std::string destino = carpeta_.file("salida/asiento.pdf");
    const std::string enlace = carpeta_.file("salida/enlace-al-anterior.pdf");
    std::filesystem::create_directories(carpeta_.file("salida"));
    Escribe(destino, "el anterior");
    ::chmod(destino.c_str(), 0640);
    std::filesystem::create_hard_link(destino, enlace);

    motor_.DestinoReporte = motor_.DestinoArchivo();
    motor_.ArchivoDestino = destino;
    motor_.ImprimirReporte("Comprobante", {""}, "", conexion_);
    EXPECT_THAT(TextoDelPdf(destino), HasSubstr("Tornillos 8mm"));
    std::ifstream anterior(enlace);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(anterior), {}), "el anterior")
        << "the old file's bytes were not written over";
    struct stat st {};
    ASSERT_EQ(::stat(destino.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    std::vector<std::string> hay;
    for (const auto& e : std::filesystem::directory_iterator(carpeta_.file("salida")))
        hay.push_back(e.path().filename().string());
    std::sort(hay.begin(), hay.end());
    EXPECT_THAT(hay, ElementsAre("asiento.pdf", "enlace-al-anterior.pdf"));

    // A new file gets the permissions of a file the program creates.
    const mode_t mascara = ::umask(022);
    motor_.ArchivoDestino = carpeta_.file("salida/nuevo.pdf");
    motor_.ImprimirReporte("Comprobante", {""}, "", conexion_);
    ::umask(mascara);
    ASSERT_EQ(::stat(motor_.ArchivoDestino.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // A folder that cannot take the file: the error, and nothing written.
    motor_.ArchivoDestino = carpeta_.file("no-existe/x.pdf");
    EXPECT_EQ(Error([&] { motor_.ImprimirReporte("Comprobante", {""}, "", conexion_); }).first, 75);
    EXPECT_FALSE(std::filesystem::exists(carpeta_.file("no-existe")));
}

// A task row's rich text prints as its plain text.
TEST_F(Motor, UnaCeldaEnTextoEnriquecidoSaleComoTextoPlano) {
    ado::Connection cnn;
    cnn.Open(conexion_);
    cnn.Execute("UPDATE AUX_MV_CPTE SET COLUMNA1 = '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Cambio de "
                "aceite\\par y correa \\''e1rido}' WHERE ID = 2");
    cnn.Close();
    const std::string t = Imprime("Comprobante", {""}, "{AUX_MV_CPTE.ID} = 2");
    EXPECT_THAT(t, HasSubstr("Cambio de aceite y correa árido"));
    EXPECT_THAT(t, Not(HasSubstr("rtf")));
    EXPECT_THAT(t, Not(HasSubstr("Arial")));

    EXPECT_EQ(platform::report::TextoPlanoRtf("{\\rtf1{\\*\\generator Riched20;}Hola\\tab mundo\\u241?o}"),
              "Hola\tmundoño");
    EXPECT_EQ(platform::report::TextoPlanoRtf("sin {formato}"), "sin {formato}");
}

class MotorDestinos : public Motor {
protected:
    // The whole voucher to the destination set.
    const std::function<void()> Imprime_ = [this] { motor_.ImprimirReporte("Comprobante", {""}, "", conexion_); };
    platform::ui::ScriptedOperator op_;
    platform::ui::OperatorGuard guard_{op_};
};

TEST_F(MotorDestinos, CorreoConElPdfAdjunto) {
    testsupport::ProgramaFalso correo("correo.sh");
    motor_.ProgramaCorreo = correo.ruta() + " --attach";
    motor_.DestinoReporte = motor_.DestinoEMail();
    EXPECT_EQ(motor_.DestinoEMail(), 3);
    Imprime_();
    const auto args = correo.Argumentos();
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 2u);
    EXPECT_EQ((*args)[0], "--attach");
    EXPECT_EQ((*args)[1], motor_.UltimoArchivo);
    EXPECT_THAT(TextoDelPdf((*args)[1]), HasSubstr("Tornillos 8mm"));
    EXPECT_EQ(motor_.Impresiones().back().destino, 3);
    std::remove((*args)[1].c_str());

    motor_.ProgramaCorreo = carpeta_.file("no-hay-correo") + " --attach";
    EXPECT_EQ(Error(Imprime_), (std::pair<long, std::string>{53, "No se encuentra el programa de correo"}));
    EXPECT_EQ(motor_.Impresiones().size(), 1u) << "a print that did not go out is not in the journal";
}

// The temporary PDFs: a preview's goes when its window closes, a mail's stays
// for the mail program while this run lasts; the start of a run removes those
// no running program holds, a minute old at least.
TEST_F(MotorDestinos, LosPdfsTemporalesNoQuedan) {
    testsupport::TestFolder temporal;
    testsupport::EnvGuard temp{"TEMP", temporal.path()};
    const std::string privada = temporal.path() + "quendaril-" + std::to_string(::getuid()) + "/";
    const auto viejo = [](const std::string& archivo) {
        const std::time_t antes = std::time(nullptr) - 120;
        const utimbuf u{antes, antes};
        ::utime(archivo.c_str(), &u);
    };

    std::string vista;
    op_.OnModal("frmVistaPrevia", [&](QDialog& d) {
        vista = dynamic_cast<platform::report::VistaPrevia&>(d).Archivo();
        EXPECT_TRUE(std::filesystem::exists(vista)) << "the preview's PDF while it is shown";
        return 1;
    });
    motor_.DestinoReporte = motor_.DestinoPantalla();
    Imprime_();
    EXPECT_EQ(vista.rfind(privada, 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(vista));

    testsupport::ProgramaFalso correo("correo.sh");
    motor_.ProgramaCorreo = correo.ruta();
    motor_.DestinoReporte = motor_.DestinoEMail();
    Imprime_();
    ASSERT_TRUE(correo.Argumentos().has_value());
    const std::string adjunto = motor_.UltimoArchivo;
    EXPECT_EQ(adjunto.rfind(privada, 0), 0u);
    viejo(adjunto);

    // Leftovers of runs that ended, one just written, one another program
    // holds, a link and a file of another name.
    for (const char* n : {"quendaril-Viejo-AAAAAA.pdf", "quendaril-Nuevo-BBBBBB.pdf", "quendaril-Tenido-CCCCCC.pdf",
                          "otro.pdf"})
        Escribe(privada + n, "%PDF");
    for (const char* n : {"quendaril-Viejo-AAAAAA.pdf", "quendaril-Tenido-CCCCCC.pdf", "otro.pdf"}) viejo(privada + n);
    Escribe(temporal.file("fuera.pdf"), "no es de la carpeta");
    viejo(temporal.file("fuera.pdf"));
    std::filesystem::create_symlink(temporal.file("fuera.pdf"), privada + "quendaril-Enlace-DDDDDD.pdf");
    const int tenido = ::open((privada + "quendaril-Tenido-CCCCCC.pdf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(tenido, 0);
    ASSERT_EQ(::flock(tenido, LOCK_SH), 0);

    platform::BorraTemporalesHuerfanos();
    ::close(tenido);
    EXPECT_FALSE(std::filesystem::exists(privada + "quendaril-Viejo-AAAAAA.pdf"));
    for (const std::string& queda : {adjunto, privada + "quendaril-Nuevo-BBBBBB.pdf",
                                     privada + "quendaril-Tenido-CCCCCC.pdf", privada + "otro.pdf",
                                     temporal.file("fuera.pdf")})
        EXPECT_TRUE(std::filesystem::exists(queda)) << queda;
    EXPECT_TRUE(std::filesystem::is_symlink(privada + "quendaril-Enlace-DDDDDD.pdf"));
}

// The printer by its name (both setters write one name), the default printer
// for an empty name, 482 for a printer not installed.
TEST_F(MotorDestinos, LaImpresoraPorNombreLaPredeterminadaYUnaQueFalta) {
    platform::report::FijaImpresorasInstaladas(std::vector<platform::report::ImpresoraInstalada>{
        {"Oficina", "", false, carpeta_.file("oficina.pdf")},
        {"Deposito", "USB001", true, carpeta_.file("deposito.pdf")},
    });
    motor_.DestinoReporte = motor_.DestinoImpresora();
    motor_.NombreImpresora("oficina");
    motor_.PuertoImpresora = "LPT1";
    motor_.ImprimirReporte("Comprobante", {""}, "{AUX_MV_CPTE.ID} = 1", conexion_);
    EXPECT_THAT(TextoDelPdf(carpeta_.file("oficina.pdf")), HasSubstr("Tornillos 8mm"));
    EXPECT_FALSE(std::filesystem::exists(carpeta_.file("deposito.pdf")));
    EXPECT_EQ(motor_.Impresiones().back().impresora, "Oficina");
    EXPECT_EQ(motor_.Impresiones().back().puerto, "LPT1");

    motor_.EstableceImpresora("");
    EXPECT_EQ(motor_.NombreImpresora(), "");
    motor_.ImprimirReporte("Comprobante", {""}, "{AUX_MV_CPTE.ID} = 2", conexion_);
    EXPECT_THAT(TextoDelPdf(carpeta_.file("deposito.pdf")), HasSubstr("Arandelas"));

    motor_.NombreImpresora("Laser Gerencia");
    const auto [numero, texto] = Error(Imprime_);
    EXPECT_EQ(numero, 482);
    EXPECT_THAT(texto, HasSubstr("Laser Gerencia"));

    platform::report::FijaImpresorasInstaladas(std::vector<platform::report::ImpresoraInstalada>{});
    motor_.NombreImpresora("");
    EXPECT_EQ(Error(Imprime_).first, 482);
    EXPECT_EQ(motor_.Impresiones().size(), 2u);
}

// The screen for code 0 and for any code the engine does not know.
TEST_F(MotorDestinos, PantallaParaCeroYParaOtroCodigo) {
    for (int codigo : {0, 7}) {
        SCOPED_TRACE(codigo);
        int vistas = 0;
        std::string texto;
        op_.OnModal("frmVistaPrevia", [&](QDialog& d) {
            ++vistas;
            texto = TextoDelPdf(dynamic_cast<platform::report::VistaPrevia&>(d).Archivo());
            return 1;
        });
        motor_.DestinoReporte = codigo;
        Imprime_();
        EXPECT_EQ(vistas, 1);
        EXPECT_THAT(texto, HasSubstr("Arandelas"));
        EXPECT_FALSE(std::filesystem::exists(motor_.UltimoArchivo)) << "the preview's PDF goes when it closes";
    }
}

// No password of the connection text reaches the journal or a message.
TEST_F(Motor, LaClaveDeLaConexionNoLlegaAlDiarioNiALosMensajes) {
    motor_.DestinoReporte = motor_.DestinoArchivo();
    motor_.ArchivoDestino = carpeta_.file("x.pdf");
    motor_.ImprimirReporte("Comprobante", {""}, "", conexion_ + "PWD=Secreto99;");
    EXPECT_THAT(motor_.Impresiones().back().conexion, Not(HasSubstr("Secreto99")));
    EXPECT_THAT(motor_.Impresiones().back().conexion, HasSubstr("Data Source="));
    const auto [numero, texto] =
        Error([&] { motor_.ImprimirReporte("Comprobante", {""}, "", "DSN=NoHayTal;UID=caja;PWD=Secreto99"); });
    EXPECT_NE(numero, 0);
    EXPECT_THAT(texto, Not(HasSubstr("Secreto99")));
}

// A layout's join and column names are checked like its other names.
TEST(LayoutUne, SeLeeYRechazaNombresQueNoSonPlanos) {
    const auto l = platform::report::InterpretaLayout(kComprobante, "C");
    ASSERT_EQ(l.uniones.size(), 1u);
    EXPECT_EQ(l.uniones[0].tabla, "TA_CLIENTES");
    EXPECT_THAT(l.uniones[0].columnas, ElementsAre("IDCLIENTE"));
    EXPECT_EQ(l.columnas[1].campo, "TA_CLIENTES.NOMBRE");
    for (const char* malo : {"une: T; DROP | A\n", "une: T\n", "une: T | \n", "une: T | A;B\n",
                             "columna: x | T.A.B | 1\n", "columna: x | T;.A | 1\n"}) {
        SCOPED_TRACE(malo);
        EXPECT_THROW(platform::report::InterpretaLayout(std::string("origen: O\ncolumna: a | A | 1\n") + malo, "C"),
                     vb::Error);
    }
}

}  // namespace
