// The next number of a voucher type checked against what is stored, the entry
// of a voucher number and the whole number of a stock voucher.
#include <deque>
#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/ui/operator.h"

namespace {

using numeraciontest::ConNumeracion;
using numeraciontest::Libro;
namespace num = vouchers::numeracion;
namespace ui = platform::ui;

struct CasoNumero {
    const char* nombre;
    std::vector<Libro> libros;
    std::vector<std::string> guardados;  // statements that store vouchers and entries
    const char* tc;
    bool consultar;
    const char* numeroSale;
    std::vector<std::string> controlSale = {};  // the control rows left, "TC|SUC|NUMERO|LETRA"
};


std::string Viaje(const char* id) {
    return std::string("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '") + id + "')";
}
std::string EntradaAsiento(const char* tc, const char* numero, const char* letra = "X") {
    return std::string("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, "
                       "PERIODO, CUENTA) VALUES ('") +
           tc + "', '0001', '" + numero + "', '" + letra + "', 9, 3, 2024, '1.1.1.01')";
}
std::string Control(const char* tc, const char* numero) {
    return std::string("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('") + tc + "', '0001', '" +
           numero + "', 'X')";
}

Libro LibroX(const char* tc, int ultimo) {
    static std::deque<std::string> columnas;  // kept alive, in place, for the Libro's pointer
    columnas.push_back("X_SUC_DEFAULT = 1, X_NRO_HASTA = 99999999, X_ULTIMO_NRO = " + std::to_string(ultimo));
    return {tc, 1, "X", nullptr, columnas.back().c_str()};
}

const std::vector<CasoNumero>& Casos() {
    static const std::vector<CasoNumero> casos = {
        {"ViajeLibre", {LibroX("VJ", 7)}, {Viaje("000100000005X"), Viaje("000100000009X")}, "VJ", true, "00000007"},
        {"ViajeGuardadoPasaAlMayor", {LibroX("VJ", 5)}, {Viaje("000100000005X"), Viaje("000100000009X")}, "VJ", true,
         "00000010"},
        {"ViajeGuardadoQueEsElMayor", {LibroX("VJ", 12)}, {Viaje("000100000012X")}, "VJ", true, "00000013"},
        {"ViajeDeOtraSucursalNoCuenta", {LibroX("VJ", 5)}, {Viaje("000100000005X"), Viaje("000200000030X")}, "VJ",
         true, "00000006"},
        {"SinConsultarNoSeMueve", {LibroX("VJ", 5)}, {Viaje("000100000005X"), Viaje("000100000009X")}, "VJ", false,
         "00000005"},
        {"AjusteGuardadoEnStock",
         {LibroX("AJP", 3)},
         {"INSERT INTO Drelkamor (idarticulo, TC, IdComprobante) VALUES ('1', 'AJP', '000100000003X')",
          "INSERT INTO Drelkamor (idarticulo, TC, IdComprobante) VALUES ('1', 'AJP', '000100000004X')"},
         "AJP", true, "00000005"},
        {"CobranzaConAsientoYVentaMayor",
         {LibroX("CBFP", 4)},
         {EntradaAsiento("CBFP", "00000004"), EntradaAsiento("CBFP", "00000006"),
          "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA) VALUES ('000100000007X', 'CBFP', '1001')"},
         "CBFP", true, "00000008"},
        {"CobranzaConVentaMenor",
         {LibroX("CBFP", 4)},
         {EntradaAsiento("CBFP", "00000004"), EntradaAsiento("CBFP", "00000006"),
          "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA) VALUES ('000100000005X', 'CBFP', '1001')"},
         "CBFP", true, "00000007"},
        {"FacturaGuardadaSinAsientoNoSeMueve",
         {LibroX("FC", 20)},
         {"INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA) VALUES ('000100000020X', 'FC', '1001')"},
         "FC", true, "00000020"},
        {"FacturaConAsiento", {LibroX("FC", 20)}, {EntradaAsiento("FC", "00000020"), EntradaAsiento("FC", "00000025")},
         "FC", true, "00000026"},
        {"OrdenDeCompraGuardada",
         {LibroX("OC", 10)},
         {"INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA) VALUES ('OC', '000100000010X', "
          "'2001', '0001', '00000010', 'X')",
          "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA) VALUES ('OC', '000100000012X', "
          "'2001', '0001', '00000012', 'X')"},
         "OC", true, "00000013"},
        {"TipoFueraDeLasListasBorraSoloSuControl",
         {LibroX("CMV", 3)},
         {Control("CMV", "00000003"), Control("CMV", "00000004"), Control("OT", "00000003")},
         "CMV", true, "00000003", {"CMV|0001|00000004|X", "OT|0001|00000003|X"}},
        {"TipoFueraDeLasListasConAsientoNoBorra",
         {LibroX("CMV", 3)},
         {Control("CMV", "00000003"), EntradaAsiento("CMV", "00000003")},
         "CMV", true, "00000004", {"CMV|0001|00000003|X"}},
    };
    return casos;
}

class SiguienteNumero : public ConNumeracion {
protected:
    std::vector<std::string> Controles() {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT TC, SUCURSAL, NUMERO, LETRA FROM V_MV_CTROL_CPTE ORDER BY TC, NUMERO", directa_);
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back(rs("TC").GetValue().AsText() + "|" + rs("SUCURSAL").GetValue().AsText() + "|" +
                        rs("NUMERO").GetValue().AsText() + "|" + rs("LETRA").GetValue().AsText());
        return r;
    }
};

TEST_P(SiguienteNumero, Casos) {
    for (const auto& c : Casos()) {
        SCOPED_TRACE(c.nombre);
        for (const char* t : {"V_TA_Cpte", "MV_VIAJES", "V_MV_CTROL_CPTE", "MV_ASIENTOS", "C_MV_CPTE"})
            Ejecuta(std::string("DELETE FROM ") + t);
        Ejecuta("DELETE FROM Drelkamor WHERE IdComprobante IS NOT NULL");
        Ejecuta("DELETE FROM V_MV_CPTE WHERE TC = 'CBFP' OR IDCOMPROBANTE = '000100000020X'");
        Libros(c.libros);
        for (const auto& s : c.guardados) Ejecuta(s);

        std::string tc = c.tc, suc, numero, letra, unidad;
        bool modifica = true;
        num::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, c.consultar, "", unidad, false);
        EXPECT_EQ(tc, c.tc);
        EXPECT_EQ(suc, "0001");
        EXPECT_EQ(numero, c.numeroSale);
        EXPECT_EQ(letra, "X");
        EXPECT_FALSE(modifica);
        if (!c.controlSale.empty()) EXPECT_EQ(Controles(), c.controlSale);
    }
}

TEST_P(SiguienteNumero, TipoVacioNoCambiaNada) {
    std::string tc, suc = "0004", numero = "00000009", letra = "B", unidad = "1";
    bool modifica = true;
    num::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, true, "", unidad, false);
    EXPECT_EQ(suc, "0004");
    EXPECT_EQ(numero, "00000009");
    EXPECT_EQ(letra, "B");
    EXPECT_TRUE(modifica);
    EXPECT_EQ(num::gTalonarioActual, 0);
}

// Credit notes numbered from the invoices' books (the demo's NUM_NC), or from
// their own when asked to skip the shared numbering; the type comes back.
TEST_P(SiguienteNumero, NumeracionCompartida) {
    Libros({{"FC", 1, "A", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 1000, A_ULTIMO_NRO = 300"},
            {"NC", 1, "A", nullptr, "A_SUC_DEFAULT = 1, A_NRO_HASTA = 1000, A_ULTIMO_NRO = 40"}});
    for (bool sinTipo : {false, true}) {
        std::string tc = "NC", suc, numero, letra = "A", unidad;
        bool modifica = false;
        num::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, false, "", unidad, sinTipo);
        EXPECT_EQ(tc, "NC");
        EXPECT_EQ(numero, sinTipo ? "00000040" : "00000300");
    }
}

TEST_P(SiguienteNumero, AsientoDelComprobante) {
    Asiento("FC", "0001", "00000152", "A", 152, 7);
    std::string texto = "sin cambio";
    EXPECT_TRUE(num::ObtieneAsientoComprobante("FC", "0001", "00000152", "A", texto, "", true));
    EXPECT_EQ(texto, "07 - 000152");
    texto = "sin cambio";
    EXPECT_TRUE(num::ObtieneAsientoComprobante("fc", "0001", "00000152", "A", texto, "1.1.4.01", false));
    EXPECT_FALSE(num::ObtieneAsientoComprobante("FC", "0001", "00000152", "A", texto, "9.9.9.99", true));
    EXPECT_FALSE(num::ObtieneAsientoComprobante("FC", "0001", "00000153", "A", texto, "", true));
    EXPECT_FALSE(num::ObtieneAsientoComprobante("FC", "0001", "00000152", "'", texto, "O'Higgins", true));
    Asiento("OC", "0001", "00000152", "A", 152, 7);
    EXPECT_FALSE(num::ObtieneAsientoComprobante("OC", "0001", "00000152", "A", texto, "", true));
}

// Without books the first stock voucher is 000100000001X, and the next one,
// once the first is stored, 000100000002X.
TEST_P(SiguienteNumero, NumeroDeStockSinLibros) {
    std::string tc = "AJN", suc, letra;
    const std::string primero = num::AsignarNumeroComprobante(tc, suc, letra);
    EXPECT_EQ(primero, "000100000001X");
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante) VALUES ('1', 'AJN', '" + primero + "')");
    suc.clear();
    letra.clear();
    EXPECT_EQ(num::AsignarNumeroComprobante(tc, suc, letra), "000100000002X");
}

TEST_P(SiguienteNumero, NumeroDeStockPasaLosMovimientos) {
    Libros({{"TR", 1, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_HASTA = 1000, R_ULTIMO_NRO = 5"}});
    for (const char* id : {"000200000005R", "000200000008R", "000300000050R"})
        Ejecuta(std::string("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante) VALUES ('1', 'TR', '") + id +
                "')");
    std::string tc = "TR", suc, letra;
    EXPECT_EQ(num::AsignarNumeroComprobante(tc, suc, letra), "000200000009R");
    EXPECT_EQ(suc, "0002");
    EXPECT_EQ(letra, "R");
}

// Every series used up: the operator is told and no number is given.
TEST_P(SiguienteNumero, NumeroDeStockConTodoAgotado) {
    Libros({{"TR", 1, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_HASTA = 10, R_ULTIMO_NRO = 10"}});
    op_.AnswerMsgBox(ui::vbOK).TextContains("Todos los talonarios del comprobante TR");
    std::string tc = "TR", suc, letra;
    EXPECT_EQ(num::AsignarNumeroComprobante(tc, suc, letra), "");
    // A caller inside a transaction tells it itself.
    suc.clear();
    letra.clear();
    EXPECT_EQ(num::AsignarNumeroComprobante(tc, suc, letra, true), "");
}

// A stock type whose only book is in the second book table ("PE" of the
// demo, at 57): the number comes from that book, past the movements that
// hold it, and is recorded in that book alone, forward only, whatever book
// the numbering last settled on.
TEST_P(SiguienteNumero, NumeroDeStockDelLibroDelSistema) {
    num::gTalonarioActual = 0;
    std::string tc = "PE", suc = "0001", letra = "X";
    num::LibroDeNumero libro;
    const std::string n = num::AsignarNumeroComprobante(tc, suc, letra, true, &libro);
    EXPECT_EQ(n, "000100000057X");
    EXPECT_EQ(libro.tabla, num::LibroDeNumero::Tabla::DelSistema);
    EXPECT_EQ(libro.talonario, 1);
    const std::string registro = num::RegistraNumeroEnLibro(libro, n);
    EXPECT_EQ(registro, " UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 58 WHERE CODIGO = 'PE  ' AND SISTEMA = 'STOCK' "
                        "AND TALONARIO =1 AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 58)");
    Ejecuta(registro);
    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "58");
    EXPECT_EQ(num::AsignarNumeroComprobante(tc, suc, letra, true), "000100000058X");
    // A number the movements already hold is passed; recording an older
    // number leaves the book where it stands.
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia) VALUES ('1', 'PE', '000100000058X', 1)");
    EXPECT_EQ(num::AsignarNumeroComprobante(tc, suc, letra, true, &libro), "000100000059X");
    Ejecuta(num::RegistraNumeroEnLibro(libro, "000100000040X"));
    EXPECT_EQ(Col("TA_Comprobantes", "X_ULTIMO_NRO", "CODIGO = 'PE'"), "58");
    // A number of another branch, or taken without a book, records nothing.
    EXPECT_EQ(num::RegistraNumeroEnLibro(libro, "000200000060X"), "");
    EXPECT_EQ(num::RegistraNumeroEnLibro(num::LibroDeNumero{}, "000100000060X"), "");
    EXPECT_EQ(num::gTalonarioActual, 0);
}

// A stock type with books of V_TA_CPTE records in the book it was numbered
// from (the first one is used up), with the control row of an accounting book.
TEST_P(SiguienteNumero, NumeroDeStockRegistradoEnSuLibro) {
    Libros({{"TR", 1, "R", nullptr, "R_SUC_DEFAULT = 3, R_NRO_HASTA = 10, R_ULTIMO_NRO = 10"},
            {"TR", 4, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_HASTA = 1000, R_ULTIMO_NRO = 7, SISTEMA = 'Contable'"}});
    std::string tc = "TR", suc, letra;
    num::LibroDeNumero libro;
    const std::string n = num::AsignarNumeroComprobante(tc, suc, letra, false, &libro);
    EXPECT_EQ(n, "000200000007R");
    EXPECT_EQ(libro.tabla, num::LibroDeNumero::Tabla::Comprobantes);
    EXPECT_EQ(libro.talonario, 4);
    num::gTalonarioActual = 1;
    EXPECT_EQ(num::RegistraNumeroEnLibro(libro, n),
              " UPDATE V_TA_CPTE SET R_ULTIMO_NRO = 8 WHERE CODIGO = 'TR  ' AND TALONARIO='   4' AND (R_ULTIMO_NRO IS "
              "NULL OR R_ULTIMO_NRO < 8)\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES "
              "('TR  ','0002','00000007','R')\r\n");
}

// A stock number handed out is only proposed and remembered as the
// program's own; the posting takes it inside its transaction, moving its
// book there: the same number while nobody used it, else the next one past
// the book, the movements and a number another station used; nothing past
// the series' last number.
TEST_P(SiguienteNumero, NumeroEntregadoSeTomaDondeSeGraba) {
    Libros({{"TR", 1, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_HASTA = 20, R_ULTIMO_NRO = 7"}});
    auto& db = database::gDBPrincipal();
    const auto libro = [this] { return Col("V_TA_Cpte", "R_ULTIMO_NRO", "Codigo = 'TR'"); };
    const auto toma = [&](const std::string& propuesto, const std::string& pasarDe = {}) {
        const auto entregado = num::NumeroEntregado("tr", propuesto);
        EXPECT_TRUE(entregado.has_value()) << propuesto;
        if (!entregado) return std::string("<no entregado>");
        db.gCnn.BeginTrans();
        const std::string n = num::TomaNumeroComprobante("TR", propuesto, *entregado, pasarDe);
        db.gCnn.CommitTrans();
        return n;
    };
    std::string tc = "TR", suc, letra;
    const std::string n7 = num::AsignarNumeroComprobante(tc, suc, letra);
    ASSERT_EQ(n7, "000200000007R");
    EXPECT_EQ(libro(), "7") << "handing a number out writes nothing";
    EXPECT_EQ(toma(n7), "000200000007R");
    EXPECT_EQ(libro(), "8");

    // Another station took 8 after this one was handed it: its book moved.
    const std::string n8 = num::AsignarNumeroComprobante(tc, suc, letra);
    ASSERT_EQ(n8, "000200000008R");
    Ejecuta("UPDATE V_TA_Cpte SET R_ULTIMO_NRO = 9 WHERE Codigo = 'TR'");
    EXPECT_EQ(toma(n8), "000200000009R");
    EXPECT_EQ(libro(), "10");
    // A caller stored 10 without moving the book: the movements are passed.
    const std::string n10 = num::AsignarNumeroComprobante(tc, suc, letra);
    ASSERT_EQ(n10, "000200000010R");
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia) VALUES ('1', 'TR', '000200000010R', 1)");
    EXPECT_EQ(toma(n10), "000200000011R");
    // A number refused by a movement's key is passed too.
    const std::string n12 = num::AsignarNumeroComprobante(tc, suc, letra);
    EXPECT_EQ(toma(n12, n12), "000200000013R");
    EXPECT_EQ(libro(), "14");
    // Near the end of the series: never its last number.
    Ejecuta("UPDATE V_TA_Cpte SET R_ULTIMO_NRO = 19 WHERE Codigo = 'TR'");
    const std::string n19 = num::AsignarNumeroComprobante(tc, suc, letra);
    ASSERT_EQ(n19, "000200000019R");
    EXPECT_EQ(toma(n19), "000200000019R");
    Ejecuta("UPDATE V_TA_Cpte SET R_ULTIMO_NRO = 19 WHERE Codigo = 'TR'");
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, Secuencia) VALUES ('1', 'TR', '000200000019R', 1)");
    EXPECT_EQ(toma(n19), "");
    // Once written it is no longer the program's to take again.
    num::OlvidaNumeroEntregado("TR", n19);
    EXPECT_FALSE(num::NumeroEntregado("TR", n19).has_value());
    EXPECT_FALSE(num::NumeroEntregado("TR", "000200000099R").has_value());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SiguienteNumero, testing::Bool(), numeraciontest::NombreBackEnd);

}  // namespace
