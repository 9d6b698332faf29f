// consultas.bvo and CONSULTASLEN.BVO: the default records byte for byte, the
// append over an incomplete tail, ANSI text, the reading of a table's columns,
// the livestock records, the widths rewrite and the start-up set-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lookup/definition_file.h"
#include "lookup/lookup_startup.h"
#include "lookup/widths_file.h"
#include "lookup_fixture.h"
#include "session/lookup_hook.h"
#include "platform/util/text.h"
#include "session/session_config.h"

namespace {

using lookup::gConsultas;
namespace fs = std::filesystem;

// Binary mode keeps each \r\n as two bytes, which the size and byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
// Replaces the whole content, also in binary, so the bytes on disk are exactly those given.
void Escribir(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}
// Pads with blanks up to n, and cuts a longer text to n, so a field is n bytes in either case.
std::string Relleno(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}
// One record as it lies on disk: 100 + 100 + 500 + 500 bytes and \r\n, 1202 in all. The tests find
// a record by multiples of this size.
std::string Registro(const std::string& nombre, const std::string& tabla, const std::string& campos,
                     const std::string& condicion = {}) {
    return Relleno(nombre, 100) + Relleno(tabla, 100) + Relleno(campos, 500) + Relleno(condicion, 500) + "\r\n";
}

// Points the global definition path at the test folder and puts the former one back afterwards,
// since the engine's settings outlive each test.
class ArchivoConsultas : public lookuptest::ConConsultas {
protected:
    void SetUp() override {
        ConConsultas::SetUp();
        ruta_ = carpeta_.file("consultas.bvo");
        anterior_ = gConsultas().gRutaMascaraConsultas;
        gConsultas().gRutaMascaraConsultas = ruta_;
    }
    void TearDown() override {
        gConsultas().gRutaMascaraConsultas = anterior_;
        ConConsultas::TearDown();
    }
    std::string ruta_, anterior_;
};

// Eleven records of 1202 bytes make 13222. The size is asserted first, so that a wrong length is
// reported before the long comparison.
TEST_F(ArchivoConsultas, LosOnceRegistrosPorDefectoByteAByte) {
    lookup::CreaMascaraConsultas();
    const std::string esperado =
        Registro("ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|") +
        Registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
        Registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
        Registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
        Registro("VENDEDORES", "Merquino", "|NOMBRE|IDVENDEDOR|") +
        Registro("TECNICOS", "Halvorest", "|NOMBRE|IDTECNICO|") +
        Registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|") +
        Registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|") +
        Registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|") +
        Registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|") +
        Registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");
    const std::string escrito = Leer(ruta_);
    ASSERT_EQ(escrito.size(), 13222u);
    EXPECT_EQ(escrito, esperado);
    // The second record starts at 1202 and its table follows the 100 bytes of the name.
    EXPECT_EQ(escrito.substr(1202 + 100, 11), "VT_CLIENTES");
}

TEST_F(ArchivoConsultas, AgregaSobreLaColaIncompletaYLeeTextoAnsi) {
    lookup::CreaMascaraConsultas();
    // Leaves 1252 bytes. The append has to drop the 50 loose ones, or every later record would
    // start at the wrong offset; the result is exactly two records.
    fs::resize_file(ruta_, 1202 + 50);  // one whole record and a tail another tool left
    lookup::AgregaMascaras(ruta_, {{"CAMIÓN Y AÑO", "v_ta_camiones", "|Patente|Año|", "Baja = 0"}});
    const std::string bytes = Leer(ruta_);
    ASSERT_EQ(bytes.size(), 2u * 1202);
    // Twelve characters in twelve bytes; in UTF-8 the two accented letters would take two bytes
    // each. Reading gives UTF-8 again.
    EXPECT_EQ(bytes.substr(1202, 12), "CAMI\xD3N Y A\xD1O");  // Windows-1252 on disk
    const auto registros = lookup::LeeMascaras(ruta_);
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(platform::text::Trim(registros[1].Nombre), "CAMIÓN Y AÑO");
    EXPECT_EQ(platform::text::Trim(registros[1].Campos), "|Patente|Año|");
    EXPECT_EQ(lookup::LimpiaCampoMascara(registros[1].Condicion), "Baja = 0");
}

// The table is padded with character 255 and the condition with character 0, and the search key
// has other letter case and blanks around it. Both records name the same table, so getting NOMBRE
// shows that the first one is used.
TEST_F(ArchivoConsultas, ClavesSinMayusculasNiRellenoYLaPrimeraGana) {
    std::string tabla(100, '\xFF');
    tabla.replace(0, 10, "ma_cuentas");
    std::string bytes = Relleno("CUENTAS", 100) + tabla + Relleno("|NOMBRE|", 500) + std::string(500, '\0') + "\r\n";
    bytes += Registro("OTRA", "MA_CUENTAS", "|DESCRIPCION|CODIGO|");
    Escribir(ruta_, bytes);
    auto r = lookup::BuscaMascara(ruta_, "  MA_CUENTAS ");
    ASSERT_TRUE(r);
    EXPECT_EQ(platform::text::Trim(r->Nombre), "CUENTAS");
    std::string lista, primero;
    lookup::ObtenerCamposConsulta("MA_CUENTAS", lista, primero);
    EXPECT_EQ(lista, "NOMBRE");
    EXPECT_EQ(primero, "NOMBRE");
}

// STK_MA_ARTICULOS has no record of its own but gets the columns of the Quendaril record under its
// own prefix, then Deposito, and with the stock setting also Stock and PuntoPedido. An empty
// record and a missing one both give "*" and no first column.
TEST_F(ArchivoConsultas, ColumnasDeUnaTabla) {
    lookup::CreaMascaraConsultas();
    lookup::AgregaMascaras(ruta_, {{"VACIA", "V_TA_VACIA", "", ""}});
    struct Caso {
        const char* tabla;
        bool stock;
        const char* lista;
        const char* primero;
    } casos[] = {
        {"Quendaril", false, "Quendaril.DESCRIPCION,Quendaril.IDARTICULO", "Quendaril.DESCRIPCION"},
        {"vt_clientes", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"STK_MA_ARTICULOS", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"stk_ma_articulos", true,
         "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"V_TA_VACIA", false, "*", ""},
        {"SIN_REGISTRO", false, "*", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        session::gMostrarStockEnConsultas = c.stock;
        // Starts as "x" so that an empty result proves the call cleared it.
        std::string lista, primero = "x";
        lookup::ObtenerCamposConsulta(c.tabla, lista, primero);
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(primero, c.primero);
    }
    // The setting is global and TearDown does not restore it, so it is switched off here for the
    // tests that follow.
    session::gMostrarStockEnConsultas = false;
    // Without the file the call does not fail; it answers as for a table without a record.
    fs::remove(ruta_);
    std::string lista, primero;
    lookup::ObtenerCamposConsulta("Quendaril", lista, primero);
    EXPECT_EQ(lista, "*");
    EXPECT_EQ(primero, "");
}

TEST_F(ArchivoConsultas, RegistrosDeTropaYSusAnchos) {
    // The engine's file under another letter case is the one appended to.
    Escribir(carpeta_.file("consultas.bvo"), Registro("ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|"));
    // The table already has a line with two widths, which must be replaced and not doubled.
    Escribir(carpeta_.file("CONSULTASLEN.BVO"), "\"V_MV_TROPA\",\"1|2|\"\r\n\"V_TA_RUBROS\",\"1500|3000|\"\r\n");
    lookup::AgregaConsultasTropa("V_MV_TROPA");
    lookup::AgregaConsultasTropa("V_TA_RUBROS");  // not a livestock table: nothing
    // On a file system that tells letter case apart, a second file would appear here if the name
    // were not matched without regard to case.
    EXPECT_FALSE(fs::exists(carpeta_.file("CONSULTAS.BVO")));
    const auto registros = lookup::LeeMascaras(ruta_);
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(lookup::LimpiaCampoMascara(registros[1].Tabla), "V_MV_TROPA");
    EXPECT_EQ(platform::text::Trim(registros[1].Campos), "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|");
    // Seven widths for the seven columns above. The old line is gone, the new one is at the end
    // and the other table's line is untouched.
    EXPECT_EQ(Leer(carpeta_.file("CONSULTASLEN.BVO")),
              "\"V_TA_RUBROS\",\"1500|3000|\"\r\n"
              "\"V_MV_TROPA\",\"1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|\"\r\n");
}

TEST_F(ArchivoConsultas, ReescrituraDeAnchosConservaLasOtrasLineas) {
    Escribir(carpeta_.file("consultaslen.bvo"),
             "\"V_TA_RUBROS\",\"1500|3000|\"\r\n\"vt_clientes\",\"900|900|\"\r\n\"MA_CUENTAS\",\"2000|1000|\"\r\n");
    // The line is found under "vt_clientes" in spite of the letter case, removed from the middle
    // and written at the end with the name as given.
    lookup::ReemplazaLineaAnchos("VT_CLIENTES", "1200|4500.5|600|");
    EXPECT_EQ(Leer(carpeta_.file("consultaslen.bvo")),
              "\"V_TA_RUBROS\",\"1500|3000|\"\r\n\"MA_CUENTAS\",\"2000|1000|\"\r\n\"VT_CLIENTES\",\"1200|4500.5|600|\"\r\n");
    // The rewrite must not leave its auxiliary file behind.
    EXPECT_FALSE(fs::exists(carpeta_.file("CONSULTASLEN.AUX")));
    const auto lineas = lookup::LeeLineasAnchos();
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lookup::AnchosDeLinea(lineas[2].anchos), (std::vector<double>{1200, 4500.5, 600}));
    // Reading stops at the first part that is not a number, so the 30 is lost too; later widths
    // never move to an earlier column.
    EXPECT_EQ(lookup::AnchosDeLinea("10|abc|30|"), (std::vector<double>{10}));
    EXPECT_EQ(lookup::TextoAncho(1500), "1500");
    EXPECT_EQ(lookup::TextoAncho(659.4944), "659.4944");
}

TEST_F(ArchivoConsultas, ElArranqueLlamaALaPreparacionDelMotor) {
    // As main installs it: the hook of the start-up sequence sets the engine up.
    lookup::InstalaPreparacionConsultas();
    // Checked before the call, as an empty hook could not be called.
    ASSERT_TRUE(session::PreparaConsultas());
    session::PreparaConsultas()("Provider=SQLite;Data Source=x;", carpeta_.path());
    // The hook is global; it is emptied so that the engine's set-up does not stay installed for
    // other tests.
    session::PreparaConsultas() = nullptr;
    EXPECT_EQ(gConsultas().gConnString, "Provider=SQLite;Data Source=x;");
    EXPECT_TRUE(gConsultas().gUsarMascarasConsultas);
    EXPECT_EQ(gConsultas().gRutaMascaraConsultas, carpeta_.file("consultas.bvo"));
    EXPECT_EQ(fs::file_size(ruta_), 13222u);

    // An existing file, under any letter case, is left as it is.
    fs::remove(ruta_);
    // Only the upper-case name exists now, with a single record. The set-up must take it as
    // present: no lower-case file, and still 1202 bytes instead of the 13222 of the defaults.
    Escribir(carpeta_.file("CONSULTAS.BVO"), Registro("X", "Y", "|Z|"));
    lookup::PreparaConsultas("", carpeta_.path());
    EXPECT_FALSE(fs::exists(ruta_));
    EXPECT_EQ(fs::file_size(carpeta_.file("CONSULTAS.BVO")), 1202u);
}

}  // namespace
