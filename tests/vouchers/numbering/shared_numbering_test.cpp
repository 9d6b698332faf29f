// Shared numbering, sub-diaries and the next accounting-entry number.
#include <string>
#include <vector>

#include "database/session_values.h"
#include "numbering_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"

namespace {

using numeraciontest::ConNumeracion;
namespace num = vouchers::numeracion;
namespace ui = platform::ui;

const std::string kRS = std::string(platform::suite::kCaracter255) + "RS";

class NumerosDeAsiento : public ConNumeracion {
protected:
    void SetUp() override {
        ConNumeracion::SetUp();
        Ejecuta("DELETE FROM MV_ASIENTOS_NUMEROS");
    }
    void CentroDeCosto(int numero, int mes = 3, int periodo = 2024, const std::string& tipo = "VTAS") {
        Ejecuta("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, "
                "TIPO_REG) VALUES (" +
                std::to_string(periodo) + ", " + std::to_string(mes) + ", " + std::to_string(numero) +
                ", '1.1.4.01', 1, '01', " + Lit(tipo) + ")");
    }
    void Asientos(int desde, int hasta, const std::string& tipo = "VTAS") {
        for (int n = desde; n <= hasta; ++n) Asiento("FC", "0001", "00000001", "A", n, 3, "2024", tipo);
    }
    // Nothing stored nor taken.
    void Vacia() {
        for (const char* t : {"MV_ASIENTOS", "MV_ASIENTOSCCOSTO", "MV_ASIENTOS_NUMEROS"})
            Ejecuta(std::string("DELETE FROM ") + t);
    }
    // The numbers taken, "month/period/type/number" in order.
    std::vector<std::string> Tomados() {
        ado::Recordset rs;
        rs.Open("SELECT * FROM MV_ASIENTOS_NUMEROS ORDER BY PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO]",
                directa_);
        std::vector<std::string> r;
        for (; !rs.Eof(); rs.MoveNext())
            r.push_back(rs("MES_OPERATIVO").GetValue().AsText() + "/" + rs("PERIODO").GetValue().AsText() + "/" +
                        rs("TIPO_REG").GetValue().AsText() + "/" + rs("NUMERO ASIENTO").GetValue().AsText());
        return r;
    }
};

TEST_P(NumerosDeAsiento, PasaLosCentrosDeCosto) {
    struct {
        const char* nombre;
        int desde, hasta;
        std::vector<int> centros;
        int esperado;
    } casos[] = {
        {"the first of the month", 1, 0, {}, 1},
        {"past the entries", 1, 7, {}, 8},
        {"cost-centre lines up to 7", 1, 7, {5, 7}, 8},
        {"cost-centre lines holding 8", 1, 7, {5, 7, 8, 12}, 13},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vacia();
        Asientos(c.desde, c.hasta);
        for (int n : c.centros) CentroDeCosto(n);
        EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), c.esperado);
        EXPECT_EQ(Tomados(), std::vector<std::string>{"3/2024/VTAS/" + std::to_string(c.esperado)});
    }
    // Other months, periods and record types do not count.
    Vacia();
    Asientos(1, 7);
    EXPECT_EQ(num::ValidaTCRegistraciones(4, "2024", "VTAS"), 1);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2023", "VTAS"), 1);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "CAJA"), 1);
}

// A number handed out is taken: the next caller gets the next one although
// the first has written nothing yet, and the numbers taken count as entries.
TEST_P(NumerosDeAsiento, UnNumeroDadoQuedaTomado) {
    Asientos(1, 7);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 8);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 9);
    Ejecuta("DELETE FROM MV_ASIENTOS");
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 10);
    // Taken twice is refused by the key, whoever writes it.
    EXPECT_THROW(Ejecuta("INSERT INTO MV_ASIENTOS_NUMEROS (PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO]) "
                         "VALUES (2024, 3, 'VTAS', 9)"),
                 std::exception);
}

// Inside the caller's transaction the number goes with it: a rollback gives
// it back, a commit keeps it taken.
TEST_P(NumerosDeAsiento, DentroDeLaTransaccionDelLlamador) {
    Asientos(1, 7);
    auto& db = database::gDBPrincipal();
    db.gCnn.BeginTrans();
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 8);
    EXPECT_TRUE(db.gCnn.InTransaction());
    db.gCnn.RollbackTrans();
    EXPECT_TRUE(Tomados().empty());
    db.gCnn.BeginTrans();
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 8);
    db.gCnn.CommitTrans();
    EXPECT_EQ(Tomados(), std::vector<std::string>{"3/2024/VTAS/8"});
}

TEST_P(NumerosDeAsiento, TipoVacioCuentaSoloRSYVacio) {
    Asiento("FC", "0001", "00000001", "A", 4, 3, "2024", kRS);
    Asiento("FC", "0001", "00000001", "A", 6, 3, "2024", "");
    Asiento("FC", "0001", "00000001", "A", 9, 3, "2024", "VTAS");
    Asiento("FC", "0001", "00000001", "A", 11, 3, "2024", "RS");
    // Each call takes the next number of the empty type.
    EXPECT_EQ(num::ValidaTCRegistraciones(3, 2024, ""), 7);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, 2024), 8);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, 2024, "  "), 9);
}

// Month and period as texts or numbers: the whole numbers they start with.
TEST_P(NumerosDeAsiento, MesYPeriodoComoTextoONumero) {
    Asiento("FC", "0001", "00000001", "A", 20, 3, "2024", "VTAS");
    Asiento("FC", "0001", "00000001", "A", 30, 3, "0", "VTAS");
    struct {
        ado::Value mes, periodo;
        int esperado;
    } casos[] = {
        {3, 2024, 21},        {"3", "2024", 21},  {" 3", "2024 ", 21}, {3, 2024.0, 21},
        {"3", "2024abc", 21}, {3, "", 31},        {3, "abc", 31},      {"3 OR 1=1", "2024; DELETE MV_ASIENTOS", 21},
        {"", 2024, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes.AsText() + " / " + c.periodo.AsText());
        Ejecuta("DELETE FROM MV_ASIENTOS_NUMEROS");
        EXPECT_EQ(num::ValidaTCRegistraciones(c.mes, c.periodo, "VTAS"), c.esperado);
    }
    EXPECT_EQ(Contar("MV_ASIENTOS"), 2);
}

// A user who is not an administrator reads the entries themselves, not the
// confidential view of them.
TEST_P(NumerosDeAsiento, UsuarioQueNoEsAdministrador) {
    Asientos(1, 7);
    CentroDeCosto(8);
    CentroDeCosto(12);
    Ejecuta("DROP VIEW SS_MV_ASIENTOS");
    Ejecuta("CREATE VIEW SS_MV_ASIENTOS AS SELECT * FROM MV_ASIENTOS WHERE 1 = 0");
    auto& db = database::gDBPrincipal();
    db.gEsAdmin = false;
    database::gConfidencialidad() = true;
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 13);
    database::gConfidencialidad() = false;
}

// A number that cannot be taken: the routine's box, after its own transaction
// is rolled back; any answer but retry gives 0 and nothing is taken.
TEST_P(NumerosDeAsiento, UnErrorDaCero) {
    Asientos(1, 7);
    Ejecuta("DROP TABLE MV_ASIENTOSCCOSTO");
    for (int respuesta : {ui::vbAbort, ui::vbIgnore}) {
        op_.AnswerMsgBox(respuesta);
        EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 0);
        EXPECT_THAT(op_.Asked().back().title, testing::HasSubstr("ValidaTCRegistraciones"));
        EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    }
    EXPECT_TRUE(Tomados().empty());
}

TEST_P(NumerosDeAsiento, NumeracionDeOtroTipo) {
    // The demo numbers credit notes with the invoices' books.
    EXPECT_EQ(num::ObtieneTCNumeracion("NC"), "FC");
    EXPECT_EQ(num::ObtieneTCNumeracion(" NC "), "FC");
    EXPECT_EQ(num::ObtieneTCNumeracion("RM "), "RM ");
    EXPECT_EQ(num::ObtieneTCNumeracion(""), "");
    Configura("NUM_TK", "  TKFC ");
    EXPECT_EQ(num::ObtieneTCNumeracion("TK"), "TKFC");
    Configura("NUM_NC", "  ");
    EXPECT_EQ(num::ObtieneTCNumeracion(" NC"), " NC");
}

TEST_P(NumerosDeAsiento, SubdiarioDelComprobante) {
    Ejecuta("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('AJP', 'STK')");
    Ejecuta("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('O''X', 'VTAS')");
    struct {
        std::string tc, esperado;
    } casos[] = {
        {"FC", "VTAS"}, {" fc ", "VTAS"}, {"OPG", "CAJA"}, {"ZZ", "    "}, {"AJP", "    "}, {"O'X", "VTAS"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.tc);
        EXPECT_EQ(num::ObtieneTipoRegCont(c.tc), c.esperado);
    }
}

// A type whose sub-diary is Null takes the error path: any answer but retry
// gives "".
TEST_P(NumerosDeAsiento, SubdiarioNulo) {
    Ejecuta("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('AJN', NULL)");
    std::string tc = "AJN";
    for (int respuesta : {ui::vbAbort, ui::vbIgnore}) {
        op_.AnswerMsgBox(respuesta).TextContains("(94)");
        EXPECT_EQ(num::ObtieneTipoRegCont(tc), "");
        EXPECT_THAT(op_.Asked().back().title, testing::HasSubstr("ObtieneTipoRegCont$"));
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, NumerosDeAsiento, testing::Bool(), numeraciontest::NombreBackEnd);

}  // namespace
