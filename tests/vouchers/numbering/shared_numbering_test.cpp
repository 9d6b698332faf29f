// Shared numbering, sub-diaries and the next accounting-entry number.
#include <string>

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
    void CentroDeCosto(int numero, int mes = 3, int periodo = 2024, const std::string& tipo = "VTAS") {
        Ejecuta("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, "
                "TIPO_REG) VALUES (" +
                std::to_string(periodo) + ", " + std::to_string(mes) + ", " + std::to_string(numero) +
                ", '1.1.4.01', 1, '01', " + Lit(tipo) + ")");
    }
    void Asientos(int desde, int hasta, const std::string& tipo = "VTAS") {
        for (int n = desde; n <= hasta; ++n) Asiento("FC", "0001", "00000001", "A", n, 3, "2024", tipo);
    }
};

TEST_P(NumerosDeAsiento, PasaLosCentrosDeCosto) {
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 1);  // the first of the month
    Asientos(1, 7);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 8);
    CentroDeCosto(5);
    CentroDeCosto(7);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 8);  // cost-centre lines up to 7
    CentroDeCosto(8);
    CentroDeCosto(12);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), 13);
    // Other months, periods and record types do not count.
    EXPECT_EQ(num::ValidaTCRegistraciones(4, "2024", "VTAS"), 1);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2023", "VTAS"), 1);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "CAJA"), 1);
}

TEST_P(NumerosDeAsiento, TipoVacioCuentaSoloRSYVacio) {
    Asiento("FC", "0001", "00000001", "A", 4, 3, "2024", kRS);
    Asiento("FC", "0001", "00000001", "A", 6, 3, "2024", "");
    Asiento("FC", "0001", "00000001", "A", 9, 3, "2024", "VTAS");
    Asiento("FC", "0001", "00000001", "A", 11, 3, "2024", "RS");
    EXPECT_EQ(num::ValidaTCRegistraciones(3, 2024, ""), 7);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, 2024), 7);
    EXPECT_EQ(num::ValidaTCRegistraciones(3, 2024, "  "), 7);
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

TEST_P(NumerosDeAsiento, UnErrorDaCero) {
    Asientos(1, 7);
    Ejecuta("DROP TABLE MV_ASIENTOSCCOSTO");
    // The data layer's box, then the routine's own: leaving it gives 0, going
    // on keeps the number the entries gave.
    for (int respuesta : {ui::vbAbort, ui::vbIgnore}) {
        op_.AnswerMsgBox(ui::vbAbort);
        op_.AnswerMsgBox(respuesta);
        EXPECT_EQ(num::ValidaTCRegistraciones(3, "2024", "VTAS"), respuesta == ui::vbAbort ? 0 : 8);
        EXPECT_THAT(op_.Asked().back().title, testing::HasSubstr("ValidaTCRegistraciones"));
    }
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
