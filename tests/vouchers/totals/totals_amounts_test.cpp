// The amount helpers of the voucher totals, in the C and the Argentine locale:
// VAT by letter, discounts, perceptions per line, the VAT surcharge by the
// customer's condition, the card-surcharge rows, what the window shows of the
// total, the exact total handed to a holder, and amounts in pesos at a rate.
// The same shown in a window: totals_amounts_window_test.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_fixture.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "session/station_locale.h"
#include "session/value_helpers.h"
#include "support/locales.h"

namespace {

using ado::Currency;
using vouchers::clsTotales;
using platform::ui::GrillaMemoria;

// Checks the amount arithmetic of clsTotales, mostly against tables of cases. A test writes
// settings or rates into the demo database, fills the object's totals or its holder, calls a
// method and compares the result, usually as a Currency with four decimals. Some methods also hand
// results back through their arguments, such as the letter, the rate, the row's id and the date,
// so those are checked too. The holder is made on first need, which GuionDeTotales lets the tests
// follow. ImportesDeTotales runs once per locale, the other two fixtures a single time.
Currency C(double v) { return Currency::FromDouble(v); }

// The demo database plus a station whose locale is the test's parameter. The station is built
// after the base fixture and released before it, so it does not outlive what the base has set up.
class ImportesDeTotales : public itemstest::ConArticulos, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        estacion_ = std::make_unique<sessiontest::EstacionEnLocale>(GetParam());
    }
    void TearDown() override {
        estacion_.reset();
        ConArticulos::TearDown();
    }
    // The parameter is "C" or "es_AR.UTF-8", so the first letter is enough to tell them apart.
    bool EsAR() const { return GetParam()[0] != 'C'; }
    // An amount as the station writes it in a grid cell.
    std::string Celda(const std::string& importe) const {
        // Swaps the point for a comma and adds no thousands separator: "1234.5" becomes "1234,5"
        // in the Argentine locale.
        std::string t = importe;
        if (EsAR())
            for (char& c : t)
                if (c == '.') c = ',';
        return t;
    }

    std::unique_ptr<sessiontest::EstacionEnLocale> estacion_;
};

TEST_P(ImportesDeTotales, AmountsByLetterAndDiscounts) {
    // In que, "sin" picks the method that takes VAT out and "con" the one that adds it. An alic of
    // 0 means the configured 21 %, so 121 gives 121 / 1.21 = 100, while 10.5 is used as given.
    // letraDespues is what the letter argument must hold after the call.
    struct Caso {
        const char* que;
        const char* letra;
        bool preciosFinales, neto, exento, clienteExento;
        double importe, alic, resultado;
        const char* letraDespues;
    };
    // The demo company: 21 %.
    const Caso casos[] = {
        {"sin", "B", false, false, false, false, 121, 0, 100, "B"},
        {"sin", "b", false, false, false, false, 121, 21, 100, "b"},
        {"sin", "C", false, false, false, false, 121, 0, 100, "C"},
        {"sin", "A", false, false, false, false, 121, 0, 121, "A"},
        {"sin", "A", true, false, false, false, 121, 0, 100, "B"},     // final prices: the letter becomes "B"
        {"sin", "", true, false, false, false, 121, 0, 100, "B"},
        {"sin", "B", false, false, false, false, 110.5, 10.5, 100, "B"},
        {"sin", "B", false, false, true, false, 121, 0, 121, "B"},     // exempt line
        {"sin", "B", false, true, false, false, 121, 0, 121, "B"},     // final prices are nets
        {"sin", "B", false, false, false, true, 121, 0, 121, "B"},     // exempt customer
        {"sin", "B", true, false, false, true, 121, 0, 100, "B"},      // ... unless prices are final
        {"sin", "B", false, false, false, false, 100, 0, 82.6446, "B"},
        {"con", "B", false, false, false, false, 100, 0, 121, "B"},
        {"con", "b", false, false, false, false, 100, 10.5, 110.5, "b"},
        {"con", "C", false, false, false, false, 100, 0, 100, "C"},
        {"con", "A", true, false, false, false, 100, 0, 100, "A"},
        {"con", "B", false, false, true, false, 100, 0, 121, "B"},     // the exempt flag plays no part
        {"con", "B", false, false, false, true, 100, 0, 100, "B"},
        {"con", "B", false, false, false, false, 0.0001, 0, 0.0001, "B"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.que) + " " + c.letra + " " + std::to_string(c.importe));
        // Both settings are written before the object is made, and each case makes a new one, so
        // nothing an object read for one case reaches the next.
        Configura("PreciosFinales", c.preciosFinales ? "SI" : "NO");
        Configura("PreciosFinalesNeto", c.neto ? "SI" : "NO");
        clsTotales t;
        std::string letra = c.letra;
        const Currency r = std::string(c.que) == "sin"
                               ? t.ImporteSinIvaSegunLetra(C(c.importe), letra, c.exento, c.clienteExento, c.alic)
                               : t.ImporteConIvaSegunLetra(C(c.importe), letra, c.exento, c.clienteExento, c.alic);
        // Compared at four decimals: 100 / 1.21 gives 82.6446, and 0.0001 times 1.21 is 0.000121,
        // which comes back as 0.0001.
        EXPECT_EQ(r, C(c.resultado));
        EXPECT_EQ(letra, c.letraDespues);
    }

    // This object has to exist before the rate changes: the first check below looks for the 21 %
    // it already holds.
    clsTotales t;
    // The rates changed: the amount without VAT reads them again, the one with VAT does not.
    Configura("PIVA", "10,5");
    std::string letra = "B";
    EXPECT_EQ(t.ImporteConIvaSegunLetra(C(100), letra), C(121));
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(C(110.5), letra), C(100));
    // The call before this one left the new 10.5 in the object, so the same request that gave 121
    // now gives 110.5. These three checks depend on their order.
    EXPECT_EQ(t.ImporteConIvaSegunLetra(C(100), letra), C(110.5));
    Configura("PIVA", "21");
    // Brings the restored 21 % into the object before ImporteIVA is asked for the VAT of 100.
    t.VerAlicIVA();
    EXPECT_DOUBLE_EQ(t.ImporteIVA(C(100)), 21);
    EXPECT_DOUBLE_EQ(t.ImporteIVA(C(100), 10.5), 10.5);
    EXPECT_DOUBLE_EQ(t.ImporteIVA(C(0.01)), 0.0021);  // not rounded
    // Each entry is amount, discount and result. A negative discount adds: 100 at -10 gives 110.
    // 99.99 at 15 is 99.99 times 0.85 = 84.9915, which fits four decimals without rounding.
    const std::tuple<double, double, double> dtos[] = {
        {200, 10, 180}, {200, 0, 200}, {0, 10, 0}, {99.99, 15, 84.9915}, {100, -10, 110}, {100, 100, 0}};
    for (const auto& [importe, dto, resultado] : dtos)
        EXPECT_EQ(clsTotales::ImporteMenosPorcDto(C(importe), dto), C(resultado)) << importe << " " << dto;
    EXPECT_EQ(clsTotales::ImportePercep5329(), Currency());
}

TEST_P(ImportesDeTotales, SurchargeOnlyForConditionsTwoAndSix) {
    // Stands ready before t asks for a holder, and counts in Hechos those that are made.
    itemstest::GuionDeTotales guion;
    clsTotales t;  // surcharge rate of the demo company: 10.5 %
    // Before any totalization the holder is made, with no condition: 0.
    EXPECT_EQ(t.ImporteIVAREC(C(100)), Currency());
    // ImporteIVAREC made the holder by itself. The count is still 1 at the end of the test, so the
    // later calls work on this same holder.
    ASSERT_EQ(guion.Hechos(), 1);
    // Each entry is the condition, the rate given and the surcharge on 100. A rate of 0 or -1
    // falls back to 10.5, a positive one replaces it. "26" would catch a search for the digit 2 or
    // 6 inside the text, and "2 " shows that a trailing blank does not matter.
    const std::tuple<const char*, double, double> casos[] = {
        {"1", 0, 0},   {"1", 5, 0},   {"2", 0, 10.5}, {"2", 5, 5}, {"6", 0, 10.5}, {"6", 2.5, 2.5},
        {"3", 0, 0},   {"26", 0, 0},  {"2 ", 0, 10.5}, {"", 5, 0},  {"2", -1, 10.5},
    };
    for (const auto& [condicion, alicuota, resultado] : casos) {
        // The condition reaches the calculation through the holder, not as an argument, so it must
        // be set before the amount is asked for.
        t.FrmMvVTotales().pCondicionIVA(condicion);
        EXPECT_EQ(t.ImporteIVAREC(C(100), C(alicuota)), C(resultado)) << condicion << " " << alicuota;
    }
    t.FrmMvVTotales().pCondicionIVA("2");
    // 33.33 times 0.05 is 1.6665, kept with its four decimals and not rounded to cents.
    EXPECT_EQ(t.ImporteIVAREC(C(33.33), C(5)), C(1.6665));
    EXPECT_EQ(t.ImporteIVAREC(C(0.0001)), Currency());  // 0.0000105 to four decimals
    EXPECT_EQ(guion.Hechos(), 1);
}

TEST_P(ImportesDeTotales, PerceptionsSharedOverTheLinesWithAnAmount) {
    // Rows come first, then columns: each grid starts with its heading row alone. The amounts go
    // in column 4 of tareas, 18 of articulos and 2 of otros.
    GrillaMemoria tareas(1, 24), articulos(1, 120), otros(1, 7);
    // Rebuilds the grid with a heading and one row per amount, keeping its number of columns. A
    // second call therefore drops the earlier lines, and an empty list leaves just the heading.
    auto lineas = [](GrillaMemoria& g, int columna, std::vector<std::string> importes) {
        g = GrillaMemoria(static_cast<int>(importes.size()) + 1, g.Cols());
        for (size_t i = 0; i < importes.size(); ++i) g.SetTextMatrix(static_cast<int>(i) + 1, columna, importes[i]);
    };
    // Six lines are written but three count in the divisor: 100.50, 0.01 and 20. The zero, the
    // empty cell and the -20 stay out.
    lineas(tareas, 4, {Celda("100.50")});
    lineas(articulos, 18, {Celda("0.01"), "0", ""});
    lineas(otros, 2, {Celda("-20"), "20"});

    clsTotales t;
    EXPECT_EQ(t.ImporteProporcionalPercep(tareas, articulos, otros), Currency());  // nothing to share
    t.mPercepcionIVA = C(10);
    t.mPercepcionIBrutos = C(15);
    t.mRetencionGanancias = C(5);
    EXPECT_EQ(t.ImporteProporcionalPercep(tareas, articulos, otros), C(10));  // 30 over three lines
    t.mPercepcionOTRAS = C(0.5);
    t.mPercepcionGanancias = C(-0.5);
    // The sum keeps the signs: 10 + 15 + 0.5 - 0.5 - 20 = 5, and 5 / 3 rounds to 1.6667.
    t.mRetencionGanancias = C(-20);
    EXPECT_EQ(t.ImporteProporcionalPercep(tareas, articulos, otros), C(1.6667));  // 5 over three
    // The perceptions still add up to 5, but no line is left to carry them: the method must answer
    // 0 and not divide by zero lines.
    lineas(tareas, 4, {});
    lineas(articulos, 18, {});
    lineas(otros, 2, {"0"});
    EXPECT_EQ(t.ImporteProporcionalPercep(tareas, articulos, otros), Currency());  // no line with an amount
}

TEST_P(ImportesDeTotales, CardSurchargeRowsBlankedByTheirAccount) {
    // Column 3 holds the account and the other cells the row's name, so a row ends up blank just
    // when its full width was cleared. Row 2 has the account of row 1 with blanks around it.
    auto grilla = [] {
        auto g = std::make_unique<GrillaMemoria>(5, 7);
        const char* cuentas[] = {"Cuenta", "43101", " 43101 ", "41100", "45000"};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 7; ++c) g->SetTextMatrix(r, c, c == 3 ? cuentas[r] : "r" + std::to_string(r));
        return g;
    };
    // One letter per row: "-" when its cells are all empty, "x" otherwise. A row cleared in part
    // still shows as "x".
    auto vacias = [](const GrillaMemoria& g) {
        std::string r;
        for (int f = 0; f < g.Rows(); ++f) {
            bool vacia = true;
            for (int c = 0; c < g.Cols(); ++c) vacia = vacia && g.TextMatrix(f, c).empty();
            r += vacia ? "-" : "x";
        }
        return r;
    };
    // A blank setting and a missing one both fall back to account 43101, hence rows 1 and 2 in
    // those two cases. "41100 " finds row 3 in spite of its trailing blank.
    for (const auto& [cuenta, esperado] : {std::pair{" ", "x--xx"}, std::pair{"45000", "xxxx-"},
                                           std::pair{"", "x--xx"}, std::pair{"41100 ", "xxx-x"}}) {
        if (std::string(cuenta).empty()) {
            Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CtaRecargo'");
            // The setting was deleted straight from the table, so what the session has read must
            // be dropped too; it could still hold the 45000 of the case before.
            session::ReiniciaConfiguracion();
        } else {
            Configura("CtaRecargo", cuenta);
        }
        auto g = grilla();
        clsTotales::EliminaRecargoTjt(*g);
        EXPECT_EQ(vacias(*g), esperado) << "'" << cuenta << "'";
        // Matching rows are emptied in place, not removed, so the rows below them keep their
        // numbers.
        EXPECT_EQ(g->Rows(), 5);
        EXPECT_EQ(g->TextMatrix(0, 3), "Cuenta");
    }
}

TEST_P(ImportesDeTotales, WhatTheWindowShowsOfTheTotal) {
    clsTotales t;
    t.mTotalM3 = C(2.5);
    t.mTotalKG = C(1234.567);
    t.mTotalBL = C(3);
    const std::string importe = EsAR() ? "1234,50" : "1234.50";
    using Paneles = std::vector<std::optional<std::string>>;
    // claves has one key per panel, in order, and an empty neto means that no net is given. In
    // paneles an empty optional is a panel the method leaves alone, which is not the same as
    // writing an empty text.
    struct Caso {
        const char* que;
        std::vector<std::string> claves;
        const char* neto;
        Paneles paneles;
    };
    // Panels round to two decimals, 1234.567 to 1234.57, and carry no thousands separator; the
    // label checked further down does.
    const std::string kg = EsAR() ? "KG: 1234,57" : "KG: 1234.57";
    const std::string neto0 = EsAR() ? "NETO: 0,00" : "NETO: 0.00";
    const std::string neto = EsAR() ? "NETO: 1020,25" : "NETO: 1020.25";
    const std::string m3 = EsAR() ? "M3: 2,50" : "M3: 2.50";
    const std::string bl = EsAR() ? "BL: 3,00" : "BL: 3.00";
    const Caso casos[] = {
        {"keyed panels, the amount last", {"", "kg", "NETO", "M3", ""}, "", {{}, kg, neto0, m3, importe}},
        // With a net the amount goes to the panel before the last, over its key.
        {"with a net", {"NETO", "", "M3", "BL"}, "1020.25", {neto, {}, importe, bl}},
        {"the amount over a key", {"Kg", "M3"}, "", {kg, importe}},
        {"one panel and a net", {"X"}, "1020.25", {{}}},
        {"no panels", {}, "1020.25", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Keys match in any letter case, "kg" as well as "Kg". The amount takes the last panel, or
        // the one before it when a net is given: of NETO, "", M3 and BL the third gets it, and the
        // M3 total is not shown. With one panel and a net there is no such place, so the amount
        // appears in the label alone.
        const auto pantalla = t.ImporteAMostrar(Celda("1234.5"), c.claves, Celda(c.neto));
        EXPECT_EQ(pantalla.paneles, c.paneles);
        EXPECT_EQ(pantalla.etiqueta, EsAR() ? "1.234,50" : "1,234.50");
    }
    EXPECT_EQ(t.ImporteAMostrar("0", {}).etiqueta, EsAR() ? "0,00" : "0.00");
}

INSTANTIATE_TEST_SUITE_P(Locales, ImportesDeTotales, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

class TotalExacto : public itemstest::ConArticulos {};

TEST_F(TotalExacto, HandedToAHolderThatDeclaresIt) {
    {
        itemstest::GuionDeTotales guion;
        clsTotales t;
        // Nothing has asked for a holder yet, so this call has to make it. The ASSERT that follows
        // stops the test before a missing holder is read.
        t.AsignaTotalExacto(C(99.5));
        ASSERT_TRUE(guion.Ultimo());
        EXPECT_EQ(guion.Ultimo()->totalExacto, C(99.5));
    }
    {
        // A holder without that value: nothing kept, no error.
        itemstest::GuionDeTotales guion(false);
        clsTotales t;
        // The 7 goes in first to show that the call leaves the holder's total as it was, and does
        // not store the exact total in its place.
        t.FrmMvVTotales().pTotal(C(7));
        t.AsignaTotalExacto(C(99.5));
        EXPECT_EQ(guion.Ultimo()->totalExacto, std::nullopt);
        EXPECT_EQ(guion.Ultimo()->pTotal(), C(7));
        EXPECT_EQ(guion.Hechos(), 1);
    }
}

// Amounts of a voucher in another currency, on the demo rates (currencies 2
// and 3, 07/12/2026 to 11/12/2026 at midnight and twice on the 10th).
class ImporteEnPesos : public itemstest::ConArticulos {
protected:
    // The text goes into the condition as it stands, so it has to be in the form the table uses,
    // such as "2026-12-10 11:15:00".
    std::string Id(const std::string& fechaHora) {
        return Col("ta_Cotizacion", "ID", "FECHA_HORA = '" + fechaHora + "'");
    }
    // One conversion with every argument given; what it left in each.
    struct Conversion {
        Currency importe;
        bool error = false;
        Currency cotizacion;
        int32_t id = 0;
        std::string fecha;
    };
    // The default rate of -1 asks for a lookup by date; 0 or more is taken as the rate itself.
    Conversion Convierte(double importe, const std::string& moneda, const std::string& fecha, double cotizacion = -1,
                         int32_t id = 0) {
        Conversion c;
        c.cotizacion = C(cotizacion);
        c.id = id;
        c.fecha = fecha;
        // The method can write to the flag, the rate, the id and the date. They are loaded into c
        // beforehand, so afterwards c shows what the call changed and what it left.
        c.importe = t_.ImporteMoneda(C(importe), c.error, moneda, c.cotizacion, c.id, c.fecha);
        return c;
    }
    clsTotales t_;
};

TEST_F(ImporteEnPesos, GivenRatesAndCurrencyOneReadNothing) {
    struct Caso {
        const char* moneda;
        double cotizacion, resultado, cotizacionDespues;
    };
    // Currency 1 sets the rate to 1 even over a given 950. A given 0 is used as it is and yields
    // 0, unlike a 0 stored in the table, which counts as 1. "2 OR 1=1" gets through because the
    // given rate makes a lookup needless: 100 times 2.5 is 250.
    const Caso casos[] = {{"1", 950, 100, 1}, {" 1 ", -1, 100, 1}, {"2", 950, 95000, 950}, {"3", 0, 0, 0},
                          {"2 OR 1=1", 2.5, 250, 2.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.moneda);
        // The -7 and the old date are marks: they must come back untouched, which shows that no
        // rate row was looked up.
        const Conversion r = Convierte(100, c.moneda, "01/01/2000", c.cotizacion, -7);
        EXPECT_EQ(r.importe, C(c.resultado));
        EXPECT_EQ(r.cotizacion, C(c.cotizacionDespues));
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.id, -7);
        EXPECT_EQ(r.fecha, "01/01/2000");
    }
    bool error = false;
    EXPECT_EQ(t_.ImporteMoneda(C(12.34), error), C(12.34));  // the amount and the flag alone
    EXPECT_FALSE(error);
}

TEST_F(ImporteEnPesos, RateOfTheMomentGivenItsRowAndAZeroRateCountsAsOne) {
    // This row has currency 2 at 0 and currency 3 at NULL, for the two cases that must fall back
    // to a rate of 1.
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) VALUES ('2026-12-12T09:00:00', 1, 0, NULL)");
    struct Caso {
        const char* moneda;
        const char* fecha;
        const char* fila;
        double cotizacion;
    };
    // Dates are taken as day/month/year or in ISO form, with or without seconds. A date without a
    // time means the row of that midnight.
    const Caso casos[] = {
        {"2", "10/12/2026 11:15", "2026-12-10 11:15:00", 1460.10},
        {" 3", "2026-12-10T16:40:00", "2026-12-10 16:40:00", 1697.85},
        {"2", "09/12/2026", "2026-12-09 00:00:00", 1461.25},
        {"2", "12/12/2026 09:00", "2026-12-12 09:00:00", 1},     // stored 0
        {"3", "12/12/2026 09:00:00", "2026-12-12 09:00:00", 1},  // stored NULL
        {"4", "09/12/2026", "2026-12-09 00:00:00", 1},           // a currency without rates that day
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.moneda) + " @ " + c.fecha);
        const Conversion r = Convierte(10, c.moneda, c.fecha);
        EXPECT_EQ(r.importe, C(10 * c.cotizacion));
        EXPECT_EQ(r.cotizacion, C(c.cotizacion));
        EXPECT_EQ(std::to_string(r.id), Id(c.fila));
        // The id goes in as 0, so a different value proves that the method wrote it.
        EXPECT_NE(r.id, 0);
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.fecha, c.fecha);
    }
}

TEST_F(ImporteEnPesos, WithoutADateTheLatestRateNotAfterTheServersClock) {
    const ado::DateTime ahora = session::FechaServidor();
    // Rows an hour before and a few minutes after the server's clock: dates
    // compare as dates, not as the texts they are stored as.
    const ado::DateTime antes(ahora.Ole() - 1.0 / 24), despues(ahora.Ole() + 5.0 / 24 / 60);
    // Ole counts in days, so 1.0 / 24 is an hour and 5.0 / 24 / 60 five minutes. Tying the rows to
    // the clock keeps 2000 the expected rate on whatever day the test runs; 3000 would mean that a
    // later row was taken. Both rounds below have to finish within those five minutes.
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2) VALUES ('" + antes.ToSqlDateTime() + "', 1, 2000)");
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2) VALUES ('" + despues.ToSqlDateTime() + "', 1, 3000)");
    const std::string cadenas[] = {db_.connectionString(), "Driver=SQLite3;Database=" + db_.path() + ";"};
    for (const auto& cadena : cadenas) {
        SCOPED_TRACE(cadena);
        // The open instances are released before the connection is opened with the next string, so
        // that the second round does not go on with the first one's. Both strings must reach the
        // rows inserted above.
        database::LiberaInstancias();
        AbrirPrincipal(cadena);
        // A date made of blanks counts as none, and 2 at the rate of 2000 gives 4000.
        const Conversion r = Convierte(2, "2", "  ");
        EXPECT_EQ(r.importe, C(4000));
        EXPECT_EQ(r.cotizacion, C(2000));
        EXPECT_EQ(std::to_string(r.id), Col("ta_Cotizacion", "ID", "Moneda2 = 2000"));
        EXPECT_FALSE(r.error);
        // The caller's date now holds the server's date and time.
        const auto leida = session::TextoAFecha(r.fecha);
        // The next check reads through leida, so a date that cannot be parsed must stop the test
        // here. The tolerance there is one minute.
        ASSERT_TRUE(leida) << r.fecha;
        EXPECT_NEAR(leida->Ole(), ahora.Ole(), 1.0 / 24 / 60);
        // Currency 2 alone looks its rate up the same way.
        bool error = false;
        EXPECT_EQ(t_.ImporteMoneda(C(1), error, "2"), C(2000));
    }
}

TEST_F(ImporteEnPesos, NoRateIsToldAndGivesZero) {
    struct Caso {
        const char* moneda;
        const char* fecha;
        const char* descripcion;
    };
    Ejecuta("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('9', 'REALES')");
    // The 10th has rates at 11:15 and 16:40, yet 12:00 finds none: a given date must match a row's
    // moment exactly, while the lookup without a date takes the latest earlier row.
    const Caso casos[] = {
        {"2", "10/12/2026 12:00", "DOLARES"},  // between two rows of the day
        {"2", "01/01/2026", "DOLARES"},        // before every row
        {"7", "09/12/2026", ""},               // no rate column for that currency
        {"9", "09/12/2026", "REALES"},         // the description of a currency coded by its number
        {"2 OR 1=1", "09/12/2026", ""},        // not a currency
        {"2", "31/02/2026", "DOLARES"},        // not a date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.moneda) + " @ " + c.fecha);
        // The expected text carries the date just as the caller wrote it and the currency's
        // description. For 7 that description is empty, so the message reads "de , para".
        op_.AnswerMsgBox(platform::ui::vbOK)
            .Text(std::string("No se ha informado la cotizacion de ") + c.descripcion + ", para el dia " + c.fecha +
                  " por favor carguelo y vuelvalo a intentar!!!")
            .Title("Aviso al operador!!!")
            .Style(platform::ui::vbCritical);
        // The id goes in as 5 to show that a failed lookup resets it to 0, while the rate keeps
        // the -1 it came with.
        const Conversion r = Convierte(10, c.moneda, c.fecha, -1, 5);
        EXPECT_EQ(r.importe, Currency());
        EXPECT_TRUE(r.error);
        EXPECT_EQ(r.id, 0);
        EXPECT_EQ(r.cotizacion, C(-1));
    }
    // Nothing was changed by the currency that was a statement.
    EXPECT_EQ(Col("TA_MONEDAS", "COUNT(*)", "1=1"), "4");
}

}  // namespace
