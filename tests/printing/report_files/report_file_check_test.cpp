#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "printing/report_files/report_file_check.h"
#include "platform/ui/operator.h"
#include "report_files_fixture.h"

namespace {

namespace fs = std::filesystem;
using printing::NombreCarpetaCache;
using printing::VerificaArchivoReporte;
using testing::HasSubstr;
using testing::StartsWith;

TEST(NombreCarpetaCache, EjemplosYCarpetasConBarraNormal) {
    const struct {
        const char* carpeta;
        const char* nombre;
    } casos[] = {
        {"D:\\FORMULARIOS\\", "FORMULARIOS_266EDBD338F62654"},
        {"C:\\RPT\\", "RPT_75B114D11BB08AA5"},
        {"C:\\", "C_00000857000009E9"},
        {"D:\\Form Fact.2021\\", "FORM_FACT_2021_689D6AE95ED4D4E5"},
        {"", "RPT_0000000000000000"},
        {"  d:\\formularios  ", "FORMULARIOS_266EDBD338F62654"},  // trimmed, any case
        {"D:\\FORMULARIOS", "FORMULARIOS_266EDBD338F62654"},      // no trailing separator
        {"/srv/d/FORMULARIOS/", "FORMULARIOS_44EDB55E5AE6D3FB"},
        {"/srv/d/formularios", "FORMULARIOS_44EDB55E5AE6D3FB"},
        {"D:/FORMULARIOS/", "FORMULARIOS_713CB948707805A1"},
        {"/srv/formularios de facturacion 2024/", "FORMULARIOS_DE_FACTU_0ACF622457825AC8"},  // 20 characters
        {"/", "RPT_0000000000000000"},
    };
    for (const auto& c : casos) EXPECT_EQ(NombreCarpetaCache(c.carpeta), c.nombre) << c.carpeta;
}

class VerificaArchivo : public reportfiletest::ConFormularios {};

// Resolving the stored name, the cache off so that the resolved name comes back.
TEST_F(VerificaArchivo, NombresGuardadosPorDefectoYAlternativas) {
    Configura("RPT_SinCache", "SI");
    const std::string externa = Carpeta("servidor/Formularios");
    Configura("MapeoRutas", "F:\\=" + carpetas_.file("servidor"));
    Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, SISTEMA) VALUES ('FCC', '   2', 'COMPRAS')");
    Ejecuta("INSERT INTO V_TA_Cpte (Codigo, TALONARIO, SISTEMA) VALUES ('LCOM', '   1', 'Compras')");

    const struct {
        const char* caso;
        std::vector<std::string> archivos;  // in the program folder ("*" prefix: in the outside folder)
        const char* guardado;
        const char* clave;
        const char* resultado;  // in the program folder, or "*" prefix: in the outside folder
        const char* faltante;   // the path the operator is told of ("" for no message)
    } casos[] = {
        {"vacio con el de la clave", {"FC-A.rpt", "FC.RPT"}, "", "FC-A", "FC-A.rpt", ""},
        {"vacio con otro caso", {"fc-a.RPT"}, "", "FC-A", "fc-a.RPT", ""},
        {"clave de 4", {"FC.RPT"}, "", "FC-A", "FC.RPT", ""},
        {"clave de 5", {"FCB.rpt"}, "", "FCB-A", "FCB.rpt", ""},
        {"clave de 6", {"rmtr.rpt"}, "", "RMTR-R", "rmtr.rpt", ""},
        {"clave de 4 sin formulario corto", {}, "", "FC-A", "FC-A.rpt", ".rpt"},
        {"clave sin guion", {}, "", "STK5", "STK5.rpt", ".rpt"},
        {"libro de compras por la clave entera", {"CpteCompras.RPT"}, "", "LCOM", "CpteCompras.RPT", ""},
        {"libro de compras por el tipo", {"cptecompras.rpt"}, "", "FCC-A", "cptecompras.rpt", ""},
        {"libro de compras sin su formulario", {}, "", "FCC-A", "FCC-A.rpt", "CpteCompras.RPT"},
        {"el corto gana al de compras", {"FCC.RPT", "CpteCompras.RPT"}, "", "FCC-A", "FCC.RPT", ""},
        {"sin guion en la posicion", {"CpteCompras.RPT"}, "", "F-CCA", "F-CCA.rpt", ".rpt"},
        {"nombre sin extension", {"FACTURA.rpt"}, "FACTURA", "FC-A", "FACTURA.rpt", ""},
        {"nombre sin extension en otro caso", {"Factura.RPT"}, "factura", "FC-A", "Factura.RPT", ""},
        {"nombre sin extension que falta", {"FC-A.rpt"}, "FACTURA", "FC-A", "FC-A.rpt", "FACTURA.rpt"},
        {"ruta completa presente", {"*FC-A.rpt"}, "F:\\Formularios\\FC-A.rpt", "FC-A", "*FC-A.rpt", ""},
        {"ruta completa en otro caso", {"*fc-a.rpt"}, "F:\\Formularios\\FC-A.RPT", "FC-A", "*fc-a.rpt", ""},
        {"carpetas en otro caso", {"*FC-A.rpt"}, "f:\\FORMULARIOS\\fc-a.rpt", "FC-A", "*FC-A.rpt", ""},
        {"ruta completa que falta", {"FC-A.rpt"}, "F:\\Formularios\\FC-A.rpt", "FC-A", "FC-A.rpt",
         "*FC-A.rpt"},
        {"ruta completa que falta sin defecto", {}, "F:\\Formularios\\NC.rpt", "NC-A", "NC-A.rpt", "*NC.rpt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const std::string& a : c.archivos)
            Escribe(a[0] == '*' ? externa + a.substr(1) : Programa() + a, "formulario");
        const auto donde = [&](const std::string& n) { return n[0] == '*' ? externa + n.substr(1) : Programa() + n; };
        if (*c.faltante)
            op_.AnswerMsgBox(platform::ui::vbOK)
                .Text("No se encuentra el Archivo " + donde(c.faltante) + " (" + c.clave +
                      ") por favor verifique la configuracion de Reportes\r\n Se tomara en su lugar el formulario " +
                      Programa() + c.clave + ".rpt")
                .Title("Aviso al Operador")
                .Style(platform::ui::vbCritical + platform::ui::vbOKOnly);
        EXPECT_EQ(VerificaArchivoReporte(c.guardado, c.clave), donde(c.resultado));
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        for (const std::string& a : c.archivos) fs::remove(donde(a));
    }
    EXPECT_FALSE(fs::exists(RaizCache()));
}

// A stored name holding NUL, and a bare name (no ".rpt") holding "/", "\" or
// "..", read no form out of the program folder: they are told as missing and
// the key's default is used.
TEST_F(VerificaArchivo, NombresQueSalenDeLaCarpetaSeRechazan) {
    Configura("RPT_SinCache", "SI");
    Configura("MapeoRutas", "F:\\=" + carpetas_.file("servidor"));
    const std::string externa = Carpeta("servidor/Formularios");
    Escribe(Programa() + "FC-A.rpt", "el de la clave");
    Escribe(externa + "secreto", "fuera de la carpeta");
    Escribe(externa + "FC-A.rpt", "fuera de la carpeta");
    Escribe(carpetas_.file("afuera.rpt"), "fuera de la carpeta");  // the program folder's parent
    Carpeta("programa/sub");
    Escribe(Programa() + "sub/FACTURA.rpt", "en una subcarpeta");
    Escribe(Programa() + "FACTURA.rpt", "en la carpeta");

    const struct {
        const char* caso;
        std::string guardado;
        std::string avisado;  // the name the operator is told of
    } casos[] = {
        {"NUL antes de la extension", externa + "secreto" + std::string(1, '\0') + ".rpt",
         externa + "secreto?.rpt"},
        {"NUL en un nombre suelto", std::string("FACTURA") + '\0' + "x", Programa() + "FACTURA?x.rpt"},
        {"sube con barra", "../afuera", Programa() + "../afuera.rpt"},
        {"sube con barra invertida", "..\\afuera", Programa() + "../afuera.rpt"},
        {"dos puntos sin barra", "..afuera", Programa() + "..afuera.rpt"},
        {"subcarpeta", "sub/FACTURA", Programa() + "sub/FACTURA.rpt"},
        {"ruta completa sin extension", "F:\\Formularios\\FC-A", Programa() + externa + "FC-A.rpt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        op_.AnswerMsgBox(platform::ui::vbOK)
            .Text("No se encuentra el Archivo " + c.avisado +
                  " (FC-A) por favor verifique la configuracion de Reportes\r\n Se tomara en su lugar el formulario " +
                  Programa() + "FC-A.rpt")
            .Title("Aviso al Operador");
        EXPECT_EQ(VerificaArchivoReporte(c.guardado, "FC-A"), Programa() + "FC-A.rpt");
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    // A bare name in the program folder and a full path stay what they were.
    EXPECT_EQ(VerificaArchivoReporte("FACTURA", "FC-A"), Programa() + "FACTURA.rpt");
    EXPECT_EQ(VerificaArchivoReporte("F:\\Formularios\\FC-A.rpt", "FC-A"), externa + "FC-A.rpt");
}

// A name ending in ".rpt" without a folder stays relative to the current folder.
TEST_F(VerificaArchivo, NombreSinCarpetaSeCopiaEnLaSubcarpetaSinNombre) {
    const std::string actual = fs::current_path().string();
    fs::current_path(Carpeta("actual"));
    Escribe("Suelto.rpt", "formulario suelto");
    const std::string r = VerificaArchivoReporte("Suelto.rpt", "FC-A");
    fs::current_path(actual);
    EXPECT_THAT(r, StartsWith(RaizCache() + "/RPT_0000000000000000/Suelto_"));
    EXPECT_EQ(Lee(r), "formulario suelto");
}

TEST_F(VerificaArchivo, CopiaLocalSeHaceUnaVezPorCambio) {
    const std::string carpeta = Carpeta("Formularios");
    const std::string origen = carpeta + "FC.rpt";
    const std::string sub = RaizCache() + "/" + NombreCarpetaCache(carpeta) + "/";
    Escribe(origen, std::string(48213, 'a'));
    FechaDeArchivo(origen, 2024, 3, 5, 14, 7, 9);

    // First use: the copy is made, named by time and size.
    const std::string primera = VerificaArchivoReporte(origen, "FC-A");
    EXPECT_EQ(primera, sub + "FC_20240305140709_48213.rpt");
    EXPECT_EQ(Lee(primera), std::string(48213, 'a'));
    struct stat st {};
    ASSERT_EQ(::lstat(RaizCache().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // Unchanged: the copy is used as it is (a copy of the same size is not
    // copied again).
    Escribe(primera, std::string(48213, 'b'));
    EXPECT_EQ(VerificaArchivoReporte(origen, "FC-A"), primera);
    EXPECT_EQ(Lee(primera), std::string(48213, 'b'));

    // A broken copy (another size) is copied again.
    Escribe(primera, "corta");
    EXPECT_EQ(VerificaArchivoReporte(origen, "FC-A"), primera);
    EXPECT_EQ(Lee(primera), std::string(48213, 'a'));

    // Changed time, then changed size: a new copy; the older copies of the
    // form go (its name before the stamp in any case), the copies of other
    // forms of the same prefix and other files stay.
    const std::vector<std::string> purgadas = {"fc_20200101000000_7.RPT", "FC_20240101000000_100.rpt"};
    const std::vector<std::string> quedan = {"FC_SINQR_20240101000000_100.rpt", "FC_ORIGINAL_20240101000000_683.rpt",
                                             "FCX_20240101000000_100.rpt",      "FC_20240101000000_100.pdf",
                                             "NC_20240101000000_100.rpt",       "FC_2024010100000_100.rpt",
                                             "FC_20240101000000_.rpt",          "FC_20240101000000_1a.rpt"};
    for (const std::string& n : purgadas) Escribe(sub + n, "vieja");
    for (const std::string& n : quedan) Escribe(sub + n, "otra");
    FechaDeArchivo(origen, 2024, 3, 6, 8, 0, 0);
    const std::string segunda = VerificaArchivoReporte(origen, "FC-A");
    EXPECT_EQ(segunda, sub + "FC_20240306080000_48213.rpt");
    EXPECT_FALSE(fs::exists(primera));
    for (const std::string& n : purgadas) EXPECT_FALSE(fs::exists(sub + n)) << n;
    for (const std::string& n : quedan) EXPECT_TRUE(fs::exists(sub + n)) << n;

    Escribe(origen, std::string(100, 'c'));
    FechaDeArchivo(origen, 2024, 3, 6, 8, 0, 0);
    const std::string tercera = VerificaArchivoReporte(origen, "FC-A");
    EXPECT_EQ(tercera, sub + "FC_20240306080000_100.rpt");
    EXPECT_EQ(Lee(tercera), std::string(100, 'c'));
    EXPECT_FALSE(fs::exists(segunda));
}

TEST_F(VerificaArchivo, SinCopiaSeDevuelveElNombreResuelto) {
    const std::string carpeta = Carpeta("Formularios");
    Escribe(carpeta + "Vacio.rpt", "");
    Escribe(carpeta + "FC.rpt", "formulario");
    Escribe(Programa() + "SinExt.rpt", "formulario");

    // A source of length 0 is not copied.
    EXPECT_EQ(VerificaArchivoReporte(carpeta + "Vacio.rpt", "FC-A"), carpeta + "Vacio.rpt");
    EXPECT_TRUE(fs::is_empty(RaizCache() + "/" + NombreCarpetaCache(carpeta)));

    // "RPT_SinCache" in any case and with blanks switches the cache off.
    fs::remove_all(RaizCache());
    Configura("RPT_SinCache", " si ");
    EXPECT_EQ(VerificaArchivoReporte(carpeta + "FC.rpt", "FC-A"), carpeta + "FC.rpt");
    EXPECT_EQ(VerificaArchivoReporte("SinExt", "FC-A"), Programa() + "SinExt.rpt");
    EXPECT_FALSE(fs::exists(RaizCache()));
    Configura("RPT_SinCache", "NO");
    EXPECT_THAT(VerificaArchivoReporte(carpeta + "FC.rpt", "FC-A"), StartsWith(RaizCache() + "/"));

    // No private folder to be had: the temporary folder is a file.
    Escribe(carpetas_.file("no-es-carpeta"), "x");
    testsupport::EnvGuard temp("TEMP", carpetas_.file("no-es-carpeta/temp"));
    EXPECT_EQ(VerificaArchivoReporte(carpeta + "FC.rpt", "FC-A"), carpeta + "FC.rpt");
}

// A copy planted with the right name and size is never printed: a cache root
// that is a link, or a folder others could write to, is made afresh.
TEST_F(VerificaArchivo, RaizDelCacheAjenaSeRehace) {
    const std::string carpeta = Carpeta("Formularios");
    const std::string origen = carpeta + "FC.rpt";
    Escribe(origen, "legitimo");
    FechaDeArchivo(origen, 2024, 3, 5, 14, 7, 9);
    const std::string sub = NombreCarpetaCache(carpeta);
    const std::string copia = "FC_20240305140709_8.rpt";
    const std::string privada = carpetas_.file("temp/quendaril-" + std::to_string(::getuid()));
    fs::create_directories(privada);
    ::chmod(privada.c_str(), 0700);

    const std::string plantada = Carpeta("plantada");
    fs::create_directories(plantada + sub);
    Escribe(plantada + sub + "/" + copia, "PLANTADO");

    for (const char* caso : {"enlace", "carpeta abierta"}) {
        SCOPED_TRACE(caso);
        fs::remove_all(RaizCache());
        if (std::string(caso) == "enlace") {
            fs::create_directory_symlink(plantada, RaizCache());
        } else {
            fs::copy(plantada, RaizCache(), fs::copy_options::recursive);
            ::chmod(RaizCache().c_str(), 0755);
        }
        const std::string r = VerificaArchivoReporte(origen, "FC-A");
        EXPECT_EQ(r, RaizCache() + "/" + sub + "/" + copia);
        EXPECT_EQ(Lee(r), "legitimo");
        struct stat st {};
        ASSERT_EQ(::lstat(RaizCache().c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
    }
    EXPECT_EQ(Lee(plantada + sub + "/" + copia), "PLANTADO");  // the link's target is left alone
}

}  // namespace
