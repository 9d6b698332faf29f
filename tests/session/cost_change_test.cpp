/*
 * Checks when a cost change asks for confirmation and when a business unit counts as a withholding
 * agent, driving both from rows in a test database. A test writes its settings through the
 * fixture, calls the session function, then checks the result and what the scripted operator was
 * asked, because a superfluous box is as much a failure as a wrong flag. The connection and the
 * business unit are globals, so the fixture opens the first before a test and clears up both
 * afterwards.
 */
#include "session/cost_change.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/regional.h"
#include "session/session_config.h"
#include "support/test_db.h"

namespace {

using namespace platform::ui;
using testing::IsEmpty;

class ConfigTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so db_ already exists when its connection
    // string is read.
    ConfigTest() {
        database::gDBPrincipal().gCnn.Open(db_.connectionString());
        database::gDBPrincipal().gOpenFlag = true;
        database::gDBPrincipal().gEsAdmin = true;
    }
    // Runs before db_ is destroyed, so the global instances are released while their database
    // still exists. The unit is cleared because it is a global that would otherwise carry over
    // into the next test.
    ~ConfigTest() override {
        session::gUnidadNegocio.clear();
        database::LiberaInstancias();
    }
    // Deletes before inserting, so a key set twice keeps one row with the latest value.
    void Clave(const std::string& clave, const std::string& valor) {
        database::gDBPrincipal().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        database::gDBPrincipal().gCnn.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" +
                                              clave + "', '" + valor + "')");
    }

    testsupport::TestDatabase db_;
    // guard_ refers to op_ and must be declared after it: destruction goes in reverse order, so
    // the guard ends first.
    ScriptedOperator op_;
    OperatorGuard guard_{op_};
};

using VerificaCambioCostoTest = ConfigTest;

std::string Mensaje(const std::string& actual, const std::string& informado, const std::string& porcentaje = "10") {
    return "El costo a actualizar difiere mas de " + porcentaje + "% del costo anterior.\r\n" +
           "Desea confirmar la modificacion?\r\n" + "Costo Actual : " + actual + "\r\n" + "Costo Informado : " + informado;
}

TEST_F(VerificaCambioCostoTest, AsksOnlyBeyondThePercentageAndNoCancels) {
    Clave("CFGVERIFICACAMBIOCOSTO", "10");
    struct Caso {
        std::string nuevo;
        std::optional<int> respuesta;  // nullopt: no question
        bool cancela;
    };
    // With a current cost of 100 and 10 percent, the band is 90 to 110 and both ends pass without
    // a question; 110.01 and 89.99 are the first values outside. A decimal comma is accepted too:
    // 109,99 stays inside, while reading it as 10999 would bring up a box.
    const std::vector<Caso> casos = {
        {"110", std::nullopt, false},   {"110.01", vbNo, true}, {"110.01", vbYes, false},
        {"90", std::nullopt, false},    {"89.99", vbNo, true},  {"89.99", vbYes, false},
        {"100", std::nullopt, false},   {"0", vbNo, true},      {"109,99", std::nullopt, false},
        {"150,5", vbNo, true},
    };
    for (const auto& c : casos) {
        // A fresh operator for each case hides the fixture's op_, so a leftover answer or
        // unexpected box is reported against the case that caused it.
        ScriptedOperator op;
        OperatorGuard guard(op);
        // Without a scripted answer, a box that does appear is recorded in Unexpected(), which is
        // how the silent cases are proved. The new cost is expected in the text exactly as typed.
        if (c.respuesta) op.AnswerMsgBox(*c.respuesta).Text(Mensaje("100", c.nuevo)).Title("Aviso").Style(vbYesNo + vbInformation);
        ado::Currency actual = ado::Currency::FromInt(100);
        std::string nuevo = c.nuevo, mensaje = "no se usa";
        bool cancela = false;
        session::VerificaCambioCosto(actual, nuevo, cancela, mensaje);
        EXPECT_EQ(cancela, c.cancela) << c.nuevo;
        EXPECT_EQ(nuevo, c.nuevo);
        EXPECT_THAT(op.Unexpected(), IsEmpty()) << c.nuevo;
        EXPECT_THAT(op.Leftover(), IsEmpty()) << c.nuevo;
    }
}

// A Yes leaves the flag untouched, which is why it is tried once starting from true and once from
// false. The current cost follows the regional decimal separator, 100.5 or 100,5, whereas the new
// cost is echoed as it was entered.
TEST_F(VerificaCambioCostoTest, CancelFlagIsOnlyEverSetAndTheCostShowsAsTheStationWritesIt) {
    Clave("CFGVERIFICACAMBIOCOSTO", "10");
    // Raw units are ten-thousandths, so 1005000 / 10000 = 100.5.
    ado::Currency actual = ado::Currency::FromRaw(1005000);  // 100.5
    std::string nuevo = "1.000,50", mensaje;
    bool cancela = true;  // stays as it came when the operator agrees
    {
        platform::RegionalGuard c(platform::Regional::DeLocale("C"));
        op_.AnswerMsgBox(vbYes).Text(Mensaje("100.5", "1.000,50"));
        session::VerificaCambioCosto(actual, nuevo, cancela, mensaje);
        EXPECT_TRUE(cancela);
    }
    {
        platform::RegionalGuard ar(platform::Regional::DeLocale("es_AR.UTF-8"));
        op_.AnswerMsgBox(vbYes).Text(Mensaje("100,5", "200"));
        cancela = false;
        nuevo = "200";
        session::VerificaCambioCosto(actual, nuevo, cancela, mensaje);
        EXPECT_FALSE(cancela);
    }
    EXPECT_THAT(op_.Unexpected(), IsEmpty());
    EXPECT_THAT(op_.Leftover(), IsEmpty());
}

// A percentage that is not a positive number turns the check off, even for a jump from 100 to
// 1000.
TEST_F(VerificaCambioCostoTest, NoPercentageNoQuestion) {
    for (const std::string valor : {"", "0", "-5", "abc"}) {
        Clave("CFGVERIFICACAMBIOCOSTO", valor);
        ado::Currency actual = ado::Currency::FromInt(100);
        std::string nuevo = "1000", mensaje;
        bool cancela = false;
        session::VerificaCambioCosto(actual, nuevo, cancela, mensaje);
        EXPECT_FALSE(cancela) << valor;
    }
    // The loop leaves its last row behind, so the key is deleted to reach the case where it does
    // not exist at all. The cost now drops from 100 to 1, covering the other direction.
    database::gDBPrincipal().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CFGVERIFICACAMBIOCOSTO'");
    ado::Currency actual = ado::Currency::FromInt(100);
    std::string nuevo = "1", mensaje;
    bool cancela = false;
    session::VerificaCambioCosto(actual, nuevo, cancela, mensaje);
    EXPECT_FALSE(cancela);
    EXPECT_THAT(op_.Asked(), IsEmpty());
}

using AgenteRetencionTest = ConfigTest;

TEST_F(AgenteRetencionTest, PerceptionsGlobalKeyThenPerUnitRows) {
    struct Caso {
        std::string global;
        std::vector<std::string> unidadesSi;  // units with their own "SI" row
        std::string unidad;
        bool esperado;
    };
    // The global key must be on, in either letter case, or the unit rows do not matter. When it is
    // on and no unit has its own SI row, every unit qualifies; once one has, only the listed units
    // do, so with a row for 2, unit 1 gets false. Leading blanks in the unit are ignored when its
    // key is looked up: "   2" finds the row ending in 2.
    const std::vector<Caso> casos = {
        {"SI", {}, "   1", true},     {"si", {}, "   7", true},   {"SI", {"2"}, "   2", true},
        {"SI", {"2"}, "   1", false}, {"NO", {"1"}, "   1", false}, {"NO", {}, "   1", false},
        {"", {"1"}, "   1", false},   {"SI", {"1", "2"}, "1", true},
    };
    for (const auto& c : casos) {
        // Clears the unit rows of the previous case, which Clave would not replace because their
        // keys differ.
        database::gDBPrincipal().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE%'");
        Clave("AGENTEDERETENCION", c.global);
        for (const auto& u : c.unidadesSi) Clave("AGENTE_RETPERC_UN_" + u, "SI");
        Clave("AGENTE_RETPERC_UN_9", "NO");  // a unit switched off counts as no row
        session::gUnidadNegocio = c.unidad;
        EXPECT_EQ(session::EsAgenteRetencion(), c.esperado)
            << c.global << " unit '" << c.unidad << "' rows " << c.unidadesSi.size();
    }
    EXPECT_THAT(op_.Asked(), IsEmpty());
}

TEST_F(AgenteRetencionTest, IncomeTaxUnitRowCountsEvenWithTheGlobalKeyOff) {
    struct Caso {
        std::string global;
        std::vector<std::string> unidadesSi;
        std::string unidad;
        bool esperado;
    };
    // Here the unit rows, if there are any, decide alone, and the global key matters only when
    // there are none. With the global key at NO and a row for unit 1, unit 1 gets true and unit 2
    // false; for perceptions the same setup gives false for unit 1.
    const std::vector<Caso> casos = {
        {"SI", {}, "   1", true},   {"SI", {"2"}, "   2", true}, {"SI", {"2"}, "   1", false},
        {"NO", {"1"}, "   1", true}, {"NO", {"1"}, "   2", false}, {"NO", {}, "   1", false},
    };
    for (const auto& c : casos) {
        database::gDBPrincipal().gCnn.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE%'");
        Clave("AGENTEDERETENCIONGAN", c.global);
        for (const auto& u : c.unidadesSi) Clave("AGENTE_RETGAN_UN_" + u, "SI");
        session::gUnidadNegocio = c.unidad;
        EXPECT_EQ(session::EsAgenteRetencionGanancias(), c.esperado)
            << c.global << " unit '" << c.unidad << "' rows " << c.unidadesSi.size();
    }
    EXPECT_THAT(op_.Asked(), IsEmpty());
}

}  // namespace
