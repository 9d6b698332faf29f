// A voucher number checked against its book, and a used number recorded in its
// book and in the control table, on both back ends.
#include <regex>
#include <string>
#include <vector>

#include "numbering_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "session/statement_runner.h"

namespace {

using numeraciontest::ConNumeracion;
using numeraciontest::Libro;
namespace num = vouchers::numeracion;
namespace ui = platform::ui;
namespace faults = ado::sqlite_faults;

constexpr const char* kVerifique = "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";
constexpr const char* kLetraInvalida = " La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M";

// Invoices of branch 2: book 1 numbers 1 to 500 (expiring 1 March 2024 for A),
// book 3 numbers 1001 to 2000; an external purchase invoice; a book that may
// change its numbering with an empty range.
const std::vector<Libro> kLibros = {
    {"FC", 1, "AX", nullptr,
     "A_SUC_DEFAULT = 2, A_NRO_DESDE = 1, A_NRO_HASTA = 500, VenceA = '20240301', X_SUC_DEFAULT = 2, "
     "X_NRO_DESDE = 1, X_NRO_HASTA = 500"},
    {"FC", 3, "A", nullptr, "A_SUC_DEFAULT = 2, A_NRO_DESDE = 1001, A_NRO_HASTA = 2000"},
    {"FCC", 1, "ARX", nullptr, "EXTERNO = 'SI', A_SUC_DEFAULT = 2, R_SUC_DEFAULT = 2, X_SUC_DEFAULT = 2"},
    {"OPG", 1, "X", nullptr, "Modificanumeracion = 'SI', X_SUC_DEFAULT = 2, X_NRO_DESDE = 0, X_NRO_HASTA = 0"},
};

struct CasoValidacion {
    const char* nombre;
    const char* tc;
    const char* numero;
    const char* letra;
    const char* fecha;
    int talonarioAntes;
    bool valido;
    const char* mensaje;  // after the call, Mensaje having held "previo"
    const char* letraSale;
    int talonarioSale;
};

const std::string kDesde950 =
    "previo\rEl Nomero de comprobante (950) no respeta el parametro NRO DESDE del comprobante (1001) , Nro de "
    "Control: 3" + std::string(kVerifique);
const std::string kHasta2500 =
    "previo\rEl Nomero de comprobante (2500) no respeta el parametro NRO HASTA del comprobante (2000) , Nro de "
    "Control: 3" + std::string(kVerifique);
const std::string kVencido =
    "El rango de numeracion del comprobante FC Control nro: 1 se encuenta vencida...! Debe dar de alta un nuevo "
    "talonario para el comprobante FC" + std::string(kVerifique);
const std::string kCero = std::string("previo") + kVerifique;

const CasoValidacion kValidaciones[] = {
    {"LetraZ", "FC", "00000010", "Z", "", 0, false, kLetraInvalida, "Z", 0},
    {"LetraComa", "FC", "00000010", ",", "", 0, false, kLetraInvalida, ",", 0},
    {"DosLetras", "FC", "00000010", "B,C", "", 0, false, kLetraInvalida, "B,C", 0},
    {"LetraVaciaEsX", "FC", "00000010", "", "", 0, true, "", "X", 1},
    {"LetraEnMinuscula", "FC", "00000010", "a", "", 0, true, "", "a", 1},
    {"ExternaFCCConR", "FCC", "00000010", "R", "", 0, false, "previo", "R", 0},
    {"ExternaFCCConX", "FCC", "00000010", "X", "", 0, false, "previo", "X", 0},
    {"ExternaFCCConA", "FCC", "00000010", "A", "", 0, true, "", "A", 0},
    {"NumeroCero", "FC", "00000000", "A", "", 1, false, kCero.c_str(), "A", 1},
    {"DebajoDelLibro3", "FC", "00000950", "A", "", 3, false, kDesde950.c_str(), "A", 3},
    {"EncimaDelLibro3", "FC", "00002500", "A", "", 3, false, kHasta2500.c_str(), "A", 3},
    {"EnElLibro3", "FC", "00001500", "A", "", 1, true, "", "A", 3},
    // Day first: 02/03/2024 is 2 March, past VenceA; 1 March is its last day.
    {"Vencido", "FC", "00000100", "A", "02/03/2024", 0, false, kVencido.c_str(), "A", 1},
    {"ElUltimoDia", "FC", "00000100", "A", "01/03/2024", 0, true, "", "A", 1},
    {"SinLibroDelTipo", "ZZ", "00000010", "A", "", 0, false, "Debe configurar la numeracioN de Comprobantes", "A", 0},
    {"SinLibroQueLoContenga", "FC", "00009999", "A", "", 7, false, "Debe configurar la numeracioN de Comprobantes",
     "A", 7},
    // The walk stops at it, so it is checked when it is the current book.
    {"LibroAbiertoConAmbosLimites0", "OPG", "00123456", "X", "", 1, true, "", "X", 1},
};

class ValidacionDeNumero : public ConNumeracion {};

TEST_P(ValidacionDeNumero, Casos) {
    Libros(kLibros);
    for (const auto& c : kValidaciones) {
        SCOPED_TRACE(c.nombre);
        num::gTalonarioActual = static_cast<int16_t>(c.talonarioAntes);
        std::string letra = c.letra, mensaje = "previo";
        EXPECT_EQ(num::ValidaNumeracionComprobante(c.tc, "0002", c.numero, letra, mensaje, c.fecha), c.valido);
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(letra, c.letraSale);
        EXPECT_EQ(num::gTalonarioActual, c.talonarioSale);
    }
}

// Of two books of the branch whose ranges hold the number the last one walked
// wins; a book of another branch is not walked.
TEST_P(ValidacionDeNumero, ElUltimoLibroQueLoContieneYSoloDeLaSucursal) {
    Libros({{"RM", 1, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_DESDE = 1, R_NRO_HASTA = 100"},
            {"RM", 2, "R", nullptr, "R_SUC_DEFAULT = 2, R_NRO_DESDE = 50, R_NRO_HASTA = 200"},
            {"RM", 4, "R", nullptr, "R_SUC_DEFAULT = 5, R_NRO_DESDE = 1, R_NRO_HASTA = 300"}});
    std::string letra = "R", mensaje;
    EXPECT_TRUE(num::ValidaNumeracionComprobante("RM", "0002", "60", letra, mensaje, ""));
    EXPECT_EQ(num::gTalonarioActual, 2);
    num::gTalonarioActual = 1;
    EXPECT_FALSE(num::ValidaNumeracionComprobante("RM", "0002", "250", letra, mensaje, ""));
    EXPECT_EQ(num::gTalonarioActual, 1);
}

// A voucher date that is not a date reaches the caller as a type mismatch.
TEST_P(ValidacionDeNumero, FechaQueNoEsFecha) {
    Libros(kLibros);
    std::string letra = "A", mensaje;
    try {
        num::ValidaNumeracionComprobante("FC", "0002", "10", letra, mensaje, "mañana");
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::kTypeMismatch);
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ValidacionDeNumero, testing::Bool(), numeraciontest::NombreBackEnd);

// ---- Recording a used number ----

constexpr const char* kControl123 =
    "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('FC  ','0002','00000123','A')\r\n";
constexpr const char* kMueve124 = " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 124 WHERE CODIGO = 'FC  ' AND TALONARIO='   2' "
                                  "AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 124)";

class RegistroDeNumero : public ConNumeracion {
protected:
    // The invoice book 2 of branch 2, its A series standing at `ultimo`.
    void LibroFC(const char* sistema, int ultimo) {
        Libros({{"FC", 2, "A", nullptr, ""}});
        Ejecuta(std::string("UPDATE V_TA_Cpte SET SISTEMA = ") + Lit(sistema) +
                ", A_SUC_DEFAULT = 2, A_NRO_DESDE = 1, A_NRO_HASTA = 99999999, A_ULTIMO_NRO = " +
                std::to_string(ultimo) + " WHERE Codigo = 'FC'");
    }
    // Records with SoloSQL; SQL held `previo` before.
    std::string Sentencias(std::string tc, const std::string& sucursal, const std::string& siguiente,
                           std::string letra = "A", const std::string& previo = "", bool contable = false,
                           bool sinActualizar = false, const std::string& sistema = "VENTAS") {
        std::string sql = previo;
        const std::string tcAntes = tc;
        num::ConsultaComprobante(tc, sistema, sucursal, siguiente, letra, true, sql, contable, sinActualizar);
        EXPECT_EQ(tc, tcAntes);
        return sql;
    }
    std::string Columna(const std::string& sentencia) {
        ado::Recordset rs;
        rs.Open(sentencia, directa_);
        if (rs.Eof()) return "<sin fila>";
        return rs(0L).GetValue().AsText();
    }
    std::string UltimoFC() { return Columna("SELECT A_ULTIMO_NRO FROM V_TA_Cpte WHERE Codigo = 'FC'"); }
};

TEST_P(RegistroDeNumero, SentenciasDelLibroDeVentas) {
    struct {
        const char* nombre;
        const char* sistema;
        int ultimo;
        const char* sucursal;
        const char* siguiente;
        const char* previo;
        bool contable, sinActualizar;
        std::string sql;
    } casos[] = {
        {"Mueve123A124", "Ventas", 123, "0002", " 124", "", false, false, kMueve124},
        {"YaEn124NoMueve", "Ventas", 124, "0002", " 124", "previo", false, false, "previo"},
        {"YaMasAllaNoMueve", "Ventas", 300, "0002", "124", "", false, false, ""},
        {"OtraSucursal", "Contable", 123, "0003", " 124", "previo", false, false, "previo"},
        {"LibroContable", "Contable", 123, "0002", " 124", "previo", false, false,
         std::string(kMueve124) + kControl123},
        {"ContableYaEn124", "CONTABLE", 124, "0002", " 124", "previo", false, false,
         std::string("previo") + kControl123},
        {"ContableSinActualizar", "Contable", 123, "0002", " 124", "", false, true, kControl123},
        {"VentasSinActualizar", "Ventas", 123, "0002", " 124", "previo", false, true, "previo"},
        {"ContablePorElLlamador", "Ventas", 123, "2", "+124", "", true, false, std::string(kMueve124) + kControl123},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM V_TA_Cpte");
        LibroFC(c.sistema, c.ultimo);
        num::gTalonarioActual = 2;
        EXPECT_EQ(Sentencias("FC", c.sucursal, c.siguiente, "A", c.previo, c.contable, c.sinActualizar), c.sql);
        EXPECT_EQ(UltimoFC(), std::to_string(c.ultimo));
    }
}

// A credit note numbered by the invoices' books (NUM_NC = FC) records in them;
// the caller's type comes back.
TEST_P(RegistroDeNumero, TipoDeNumeracion) {
    LibroFC("Ventas", 123);
    EXPECT_EQ(Sentencias("NC", "0002", "124"), kMueve124);
    EXPECT_EQ(num::gTalonarioActual, 2);
}

TEST_P(RegistroDeNumero, OrdenDeCompraLlevaControl) {
    Libros({{"OC", 1, "X", nullptr,
             "X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 99999999, X_ULTIMO_NRO = 9"}});
    EXPECT_EQ(Sentencias("OC", "0001", "10", ""),
              " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 10 WHERE CODIGO = 'OC  ' AND TALONARIO='   1' AND (X_ULTIMO_NRO "
              "IS NULL OR X_ULTIMO_NRO < 10)\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('OC  ','0001','00000009','X')\r\n");
}

// A book found only in TA_Comprobantes is moved there: its statement is given
// whatever the book holds, and its condition keeps the book from moving back.
TEST_P(RegistroDeNumero, LibroDelSistema) {
    num::gTalonarioActual = 1;
    const std::string mueve = " UPDATE TA_Comprobantes SET X_ULTIMO_NRO = 12 WHERE CODIGO = 'PE  ' AND SISTEMA = "
                              "'STOCK' AND TALONARIO =1 AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 12)";
    EXPECT_EQ(Sentencias("PE", "0001", "12", "X", "previo", false, false, " STOCK "), mueve);
    Ejecuta(mueve);
    EXPECT_EQ(Columna("SELECT X_ULTIMO_NRO FROM TA_Comprobantes WHERE CODIGO = 'PE'"), "57");
    EXPECT_EQ(Sentencias("PE", "0001", "12", "X", "", true, false, "STOCK"),
              mueve + "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES "
              "('PE  ','0001','00000011','X')\r\n");
    // Another system's book is no book of the type.
    op_.AnswerMsgBox(ui::vbOK).Title("ATENCION").Style(ui::vbOKOnly + ui::vbCritical);
    EXPECT_EQ(Sentencias("PE", "0001", "12", "X", "previo", false, false, "VENTAS"), "previo");
}

TEST_P(RegistroDeNumero, SinLibroAvisaYNoRegistra) {
    op_.AnswerMsgBox(ui::vbOK)
        .Text("Error en grabacion del Comprobante, no se ha encontrado el comprobante configurado")
        .Title("ATENCION")
        .Style(ui::vbOKOnly + ui::vbCritical);
    EXPECT_EQ(Sentencias("ZZ", "0001", "5", "X", "previo"), "previo");
    EXPECT_EQ(Contar("V_MV_CTROL_CPTE"), 0);
}

// An external type whose current book is missing drops the caller's statements.
TEST_P(RegistroDeNumero, ExternoSinElLibroActualVaciaLasSentencias) {
    Libros({{"FCC", 1, "A", nullptr, "EXTERNO = 'SI', A_SUC_DEFAULT = 2"}});
    num::gTalonarioActual = 5;
    EXPECT_EQ(Sentencias("FCC", "0002", "11", "A", "previo"), "");
}

TEST_P(RegistroDeNumero, LetraVaciaVuelveX) {
    Libros({{"RM", 1, "R", nullptr, "X_SUC_DEFAULT = 1, X_NRO_DESDE = 1, X_NRO_HASTA = 900, X_ULTIMO_NRO = 7"}});
    std::string tc = "RM", letra, sql;
    num::ConsultaComprobante(tc, "VENTAS", "0001", "8", letra, true, sql, false, false);
    EXPECT_EQ(letra, "X");
    EXPECT_EQ(sql, " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 8 WHERE CODIGO = 'RM  ' AND TALONARIO='   1' AND "
                   "(X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 8)");
}

// A letter that would name no column, or a number that is no whole number, is
// refused under the routine's name and nothing is recorded, whatever the answer.
TEST_P(RegistroDeNumero, LetraONumeroRechazados) {
    LibroFC("Contable", 123);
    struct {
        const char* letra;
        const char* siguiente;
        const char* error;
    } casos[] = {{"B,C", "124", "(5)"}, {",", "124", "(5)"}, {"A", "12a", "(13)"}, {"A", "124.0", "(13)"},
                 {"A", "", "(13)"}};
    for (const auto& c : casos) {
        for (int respuesta : {ui::vbAbort, ui::vbIgnore}) {
            SCOPED_TRACE(std::string(c.letra) + " " + c.siguiente);
            op_.AnswerMsgBox(respuesta).TextContains(c.error);
            op_.AnswerMsgBox(respuesta).TextContains(c.error);
            num::gTalonarioActual = 2;
            std::string tc = "FC", letra = c.letra, sql = "previo";
            num::ConsultaComprobante(tc, "VENTAS", "0002", c.siguiente, letra, true, sql, false, false);
            EXPECT_EQ(sql, "previo");
            num::ConsultaComprobante(tc, "VENTAS", "0002", c.siguiente, letra, false, sql, false, false);
            EXPECT_EQ(UltimoFC(), "123");
            ASSERT_FALSE(op_.Asked().empty());
            EXPECT_THAT(op_.Asked().back().title, testing::HasSubstr("ConsultaComprobante"));
        }
    }
    EXPECT_EQ(op_.Asked().size(), 20u);
    EXPECT_EQ(Contar("V_MV_CTROL_CPTE"), 0);
}

// Without SoloSQL the book row itself moves, stamped with the station's clock.
TEST_P(RegistroDeNumero, EnSitio) {
    LibroFC("Ventas", 123);
    num::gTalonarioActual = 2;
    std::string tc = "FC", letra = "A", sql = "previo";
    num::ConsultaComprobante(tc, "VENTAS", "0002", "124", letra, false, sql, false, false);
    EXPECT_EQ(sql, "previo");
    EXPECT_EQ(UltimoFC(), "124");
    const std::regex forma(R"(\d\d/\d\d/\d\d \d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(Columna("SELECT FechaHora_Modificacion FROM V_TA_Cpte WHERE Codigo = 'FC'"), forma));
    // Already past: left as it is.
    Ejecuta("UPDATE V_TA_Cpte SET FechaHora_Modificacion = 'antes'");
    num::ConsultaComprobante(tc, "VENTAS", "0002", "100", letra, false, sql, false, false);
    EXPECT_EQ(UltimoFC(), "124");
    EXPECT_EQ(Columna("SELECT FechaHora_Modificacion FROM V_TA_Cpte WHERE Codigo = 'FC'"), "antes");
    // The second book table: the demo's "PE" book stands at 57; a number
    // below it leaves the book where it stands, one past it moves it.
    num::gTalonarioActual = 1;
    tc = "PE";
    letra = "X";
    num::ConsultaComprobante(tc, "STOCK", "0001", "2", letra, false, sql, false, false);
    EXPECT_EQ(Columna("SELECT X_ULTIMO_NRO FROM TA_Comprobantes WHERE CODIGO = 'PE'"), "57");
    EXPECT_EQ(Columna("SELECT FechaHora_Modificacion FROM TA_Comprobantes WHERE CODIGO = 'PE'"), "11/03/24 17:05");
    num::ConsultaComprobante(tc, "STOCK", "0001", "58", letra, false, sql, false, false);
    EXPECT_EQ(Columna("SELECT X_ULTIMO_NRO FROM TA_Comprobantes WHERE CODIGO = 'PE'"), "58");
    EXPECT_TRUE(std::regex_match(Columna("SELECT FechaHora_Modificacion FROM TA_Comprobantes WHERE CODIGO = 'PE'"),
                                 forma));
}

// The book's statement is built from what the book held when it was read; run
// later, after another station moved the book further, it leaves the book
// where that station left it.
TEST_P(RegistroDeNumero, LaSentenciaNoMueveElLibroHaciaAtras) {
    LibroFC("Ventas", 105);
    num::gTalonarioActual = 2;
    const std::string sql = Sentencias("FC", "0002", "106");
    Ejecuta("UPDATE V_TA_Cpte SET A_ULTIMO_NRO = 111 WHERE Codigo = 'FC'");
    Ejecuta(sql);
    EXPECT_EQ(UltimoFC(), "111");
    // Still behind it, the statement moves it.
    Ejecuta("UPDATE V_TA_Cpte SET A_ULTIMO_NRO = NULL WHERE Codigo = 'FC'");
    Ejecuta(sql);
    EXPECT_EQ(UltimoFC(), "106");
}

// The statements run by the data layer as one batch in one transaction: the
// book moves and the control row is added, or neither.
TEST_P(RegistroDeNumero, LoteDelLlamador) {
    LibroFC("Contable", 123);
    num::gTalonarioActual = 2;
    const std::string sql = Sentencias("FC", "0002", " 124");
    ASSERT_EQ(sql, std::string(kMueve124) + kControl123);
    int fallidas = 0;
    for (int n = 0;; ++n) {
        SCOPED_TRACE(n);
        faults::FailStatement(db_.path(), n, 2627);
        bool fallo = false;
        long numero = 0;
        std::string lote, texto;
        session::GActualizarDatoScript({sql}, fallo, numero, false, false, lote, texto, false);
        if (faults::StatementFaultPending(db_.path())) {
            faults::Reset();
            EXPECT_FALSE(fallo);
            EXPECT_EQ(UltimoFC(), "124");
            EXPECT_EQ(Contar("V_MV_CTROL_CPTE", "TC = 'FC' AND SUCURSAL = '0002' AND NUMERO = '00000123' AND LETRA = 'A'"),
                      1);
            break;
        }
        ++fallidas;
        EXPECT_TRUE(fallo);
        EXPECT_EQ(numero, 2627);
        EXPECT_EQ(UltimoFC(), "123");
        EXPECT_EQ(Contar("V_MV_CTROL_CPTE"), 0);
        ASSERT_LT(n, 5);
    }
    // The second fault is the INSERT's, after the UPDATE ran.
    EXPECT_EQ(fallidas, 2);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, RegistroDeNumero, testing::Bool(), numeraciontest::NombreBackEnd);

// ---- Voucher letter ----

TEST(LetraDelComprobante, Condiciones) {
    const ado::DateTime antes = ado::DateTime::FromParts(2021, 6, 30, 23, 59);
    const ado::DateTime desde = ado::DateTime::FromParts(2021, 7, 1, 0, 0);
    struct {
        const char* empresa;
        const char* cliente;
        ado::DateTime fecha;
        const char* letra;
    } casos[] = {
        {"1", "1", antes, "A"},        {"01", "1", antes, "A"},     {" 1", "01", desde, "A"},
        {"1", "5", antes, "B"},        {"1", "5", desde, "A"},      {"1", "7", desde, "B"},
        {"1", "4", desde, "B"},        {"1", "", desde, "B"},       {"1", "Consumidor", desde, "B"},
        {"Inscripto", "1", desde, "C"}, {"", "1", desde, "C"},      {"6", "1", desde, "C"},
        {"4", "5", antes, "C"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "/" + c.cliente);
        EXPECT_EQ(num::ObtieneLetraComprobante(c.empresa, c.cliente, c.fecha), c.letra);
    }
}

// At the server's date (the demo's company is registered: CONDIVA "1").
class LetraAlDiaDelServidor : public ConNumeracion {};

TEST_P(LetraAlDiaDelServidor, MonotributoHoy) {
    const std::string empresa = session::Cfg("CONDIVA", "DATOS");
    EXPECT_EQ(num::ObtieneLetraComprobante(empresa, "5"), "A");
    EXPECT_EQ(num::ObtieneLetraComprobante(empresa, "1"), "A");
    EXPECT_EQ(num::ObtieneLetraComprobante(empresa, "4"), "B");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, LetraAlDiaDelServidor, testing::Bool(), numeraciontest::NombreBackEnd);

}  // namespace
