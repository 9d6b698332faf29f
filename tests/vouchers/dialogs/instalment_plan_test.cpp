// The instalments dialog's plan choice and surcharge without the dialog, under
// the C and the Argentine number settings, at two configured decimals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/util/regional.h"
#include "session/station_locale.h"
#include "support/locales.h"
#include "vouchers/dialogs/instalment_plan.h"

namespace {

using ado::Currency;
namespace cuotas = vouchers::cuotas;

Currency Imp(double v) { return Currency::FromDouble(v); }

// Runs each test once per locale, so the expectations have to hold under either decimal sign; only
// typed text differs between the runs, and N() converts it.
class PlanDeCuotas : public ::testing::TestWithParam<const char*> {
protected:
    // Built with the fixture, before the test body runs, and kept until the fixture goes; N()
    // reads the station's separator and needs these settings in force.
    sessiontest::EstacionEnLocale estacion_{GetParam()};
    // A number as the station writes it.
    static std::string N(std::string texto) {
        // Only the point is exchanged: "2.5" becomes "2,5" under a decimal comma, while "12ab"
        // passes through unchanged.
        for (char& c : texto)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return texto;
    }
};

TEST_P(PlanDeCuotas, InstalmentsTypedAndThePlanChosen) {
    const std::vector<std::string> demo{"1", "3", "6", "12", "", ""};
    struct Caso {
        const char* tipeado;
        std::optional<long> cuotas;
        std::optional<size_t> plan;
    };
    // The plan is the position in demo of the first entry with at least the typed instalments: 2
    // takes position 1 (3 instalments), 3.5 reads as 4 and takes position 2 (6). 13 is a valid
    // number but exceeds 12 and the blanks offer nothing, so it has no plan; 40000 is not read at
    // all.
    const Caso casos[] = {
        {"1", 1, 0},          {"2", 2, 1},           {"3", 3, 1},
        {"12", 12, 3},        {"13", 13, std::nullopt}, {"2.5", 2, 1},  // halves to the even number
        {"3.5", 4, 2},        {"0", 0, 0},           {"abc", std::nullopt, std::nullopt},
        {"12ab", std::nullopt, std::nullopt},       {"40000", std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipeado);
        const std::optional<long> n = cuotas::CuotasTipeadas(N(c.tipeado));
        EXPECT_EQ(n, c.cuotas);
        // The plan is looked up only when a number was read, so an empty n is never dereferenced.
        EXPECT_EQ(n ? cuotas::EligePlan(demo, *n) : std::nullopt, c.plan);
    }
    // A blank plan offers none; the first of enough instalments is taken, not the nearest.
    EXPECT_EQ(cuotas::EligePlan({"", "6", "3"}, 1), std::optional<size_t>(1));
    EXPECT_EQ(cuotas::EligePlan({}, 1), std::nullopt);
}

TEST_P(PlanDeCuotas, SurchargeOfThePlan) {
    struct Caso {
        const char* que;
        double total, percepciones;
        bool fuera;
        double porcentaje, recargo, importe;
    };
    // The surcharge is the percentage of the base, and the perceptions leave the base when fuera
    // is true: (1000 - 100) * 10 % = 90. It is then added to the full total, giving 1090. The ties
    // are 2.5 * 5 % = 0.125, which gives 0.12, and 2.7 * 5 % = 0.135, which gives 0.14.
    const Caso casos[] = {
        {"perceptions in the base", 1000, 100, false, 10, 100, 1100},
        {"perceptions out of the base", 1000, 100, true, 10, 90, 1090},
        {"no surcharge", 1000, 100, false, 0, 0, 1000},
        {"rounded to the configured decimals", 333.33, 0, false, 5, 16.67, 350},
        {"a half to the even digit", 2.5, 0, false, 5, 0.12, 2.62},
        {"a half up to the even digit", 2.7, 0, false, 5, 0.14, 2.84},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const cuotas::Recargo r =
            cuotas::RecargoDelPlan(Imp(c.total), Imp(c.percepciones), c.fuera, Imp(c.porcentaje));
        EXPECT_EQ(r.recargo, Imp(c.recargo));
        EXPECT_EQ(r.importe, Imp(c.importe));
    }
}

TEST_P(PlanDeCuotas, AmountPaidChecked) {
    // 1000 by card, 100 of them perceptions, 10 % surcharge: 100.
    struct Caso {
        double importe;
        const char* error;
        std::optional<double> recargo;
    };
    // The ceiling is 1000 + 100 = 1100, itself accepted, so 1100.01 is the first amount refused.
    // Below 1000 the surcharge is worked out again on the part: 999.99 * 10 % = 99.999, rounded to
    // 100.
    const Caso casos[] = {
        {0, "Debe ingresar un valor mayor a cero!!!", std::nullopt},
        {-5, "Debe ingresar un valor mayor a cero!!!", std::nullopt},
        {1100.01, "Importe Incorrecto, no puede superar el total mas recargos", std::nullopt},
        {1100, "", std::nullopt},
        {1000, "", std::nullopt},     // the whole without perceptions: the surcharge stays
        {999.99, "", 100},            // a part: the surcharge on it
        {500, "", 50},
        {0.05, "", 0},                // 0.005 to the even digit
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        const cuotas::ImportePagado p =
            cuotas::ChequeaImportePagado(Imp(c.importe), Imp(100), Imp(1000), Imp(100), Imp(10));
        EXPECT_EQ(p.error, c.error);
        // No surcharge and a surcharge of zero are different results: 1000 expects none handed
        // back, 0.05 expects a zero.
        EXPECT_EQ(p.recargo, c.recargo ? std::optional<Currency>(Imp(*c.recargo)) : std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PlanDeCuotas, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
