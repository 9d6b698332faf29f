// The retail price chain without the window, in the C and es_AR locales: the
// policy formula evaluator's edge list (each row kept from the evaluator's
// rules or changed by the shared grammar), the date window of discounts 4 to
// 6, the list-price recalculation with its worked example, coefficient and
// formula policies, a refused formula, the sale-class margin and the price
// from the margin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/window/formula.h"
#include "items/window/retail/price_chain_logic.h"
#include "platform/util/regional.h"
#include "session/formatting.h"
#include "support/locales.h"

namespace cadenatest {

using ado::Currency;
using items::ventana::AjustesPrecios;
using CamposEnMemoria = class items::ventana::MapaCampos;
using items::ventana::PoliticaPrecios;

// "." in a text becomes the station's decimal sign.
std::string Reg(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

class CadenaPrecios : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        a_.clasePrecioListaProv = "1";
        a_.clasePrecioVenta = "4";
        a_.cantidadDecimalesArticulos = 2;
        a_.piva = Currency::FromInt(21);
    }
    // The fields, "." as the decimal sign of every value.
    CamposEnMemoria Campos(std::initializer_list<std::pair<const std::string, std::string>> textos) {
        CamposEnMemoria c;
        for (const auto& [k, v] : textos) c.FijaTexto(k, Reg(v));
        return c;
    }
    static items::ventana::LectorPolitica Lector(std::optional<PoliticaPrecios> p) {
        return [p](const std::string&) { return p; };
    }
    ado::DateTime hoy_ = ado::DateTime::FromParts(2026, 3, 15);
    AjustesPrecios a_;
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// ---- The evaluator's edge list ----

struct CasoFormula {
    const char* formula;
    const char* costo;
    const char* otros;   // "COLUMNA=valor" pairs, ";" apart ("." the decimal sign)
    bool exento;
    const char* espera;  // nullptr: refused
    bool conservado;     // the evaluator's own rule (true) or the shared grammar's (false)
};

const CasoFormula kFormulas[] = {
    {"<COSTO>", "200", "", false, "200", true},
    {"100", "200", "", false, nullptr, false},                  // no variable first: refused, not 0
    {"1,21*<COSTO>", "200", "", false, nullptr, false},         // text before the variable: refused
    {"<COSTO>+100", "0", "", false, "100", false},              // a first value of 0 no longer zeroes
    {"<costo> %+ 30", "100", "", false, "130", true},
    {"<COSTO>%+30", "100", "", false, "130", true},
    {"<COSTO>+10*2", "200", "", false, "420", true},
    {"<COSTO>%-10%-10", "100", "", false, "81", true},
    {"<COSTO> + 10 * 2 %- 5", "200", "", false, "399", true},  // the worked example
    {"<COSTO>*<KILOS>", "100", "", false, "0", false},           // times 0 gives 0
    {"<COSTO>/<M3>", "100", "", false, nullptr, false},         // division by zero
    {"<COSTO>/0+1", "100", "", false, nullptr, true},
    {"<COSTO>/0", "100", "", false, nullptr, false},
    {"<COSTO>\\3", "10.6", "", false, "3", true},
    {"<COSTO>\\3", "2.5", "", false, "0", true},
    {"<COSTO>*", "100", "", false, nullptr, true},
    {"<COSTO>*<XYZ>", "100", "", false, nullptr, true},
    {"<COSTO>+<IMPUESTOS>", "100", "IMPUESTOS=-5", false, "95", true},
    {"<IMPUESTOS>*2", "100", "IMPUESTOS=7", false, "14", true},
    {"<PRECIO1>+5", "100", "PRECIO1=10", false, nullptr, false},  // unknown first name: refused, not 0
    {"<CLASE1>%+<IVA>", "100", "PRECIO1=130;TASAIVA=21", false, "157.3", true},
    {"<CLASE1>%+<IVA>", "100", "PRECIO1=130;TASAIVA=21", true, "130", true},
    {"<CLASE1>%+<IVA>", "100", "PRECIO1=130", false, "157.3", true},  // empty rate: the default
    {"<IVA>", "100", "TASAIVA=21", true, "0", false},        // exempt gives 0 even first
    {"<COSTO>%+<IVA>", "100", "TASAIVA=21", true, "100", true},
    {"", "100", "", false, "0", true},
    {">COSTO<", "100", "", false, nullptr, true},
    {"<COSTO>", "abc", "", false, nullptr, true},            // a field that is no number
};

TEST_P(CadenaPrecios, EvaluadorListaDeCasos) {
    for (const CasoFormula& c : kFormulas) {
        SCOPED_TRACE(std::string(c.formula) + " cost " + c.costo + (c.conservado ? " (kept)" : " (changed)"));
        CamposEnMemoria campos = Campos({{"COSTO", c.costo}});
        campos.exento = c.exento;
        std::string otros = c.otros;
        while (!otros.empty()) {
            const size_t fin = otros.find(';');
            const std::string par = otros.substr(0, fin);
            const size_t igual = par.find('=');
            campos.FijaTexto(par.substr(0, igual), Reg(par.substr(igual + 1)));
            otros = fin == std::string::npos ? std::string() : otros.substr(fin + 1);
        }
        if (c.espera) {
            EXPECT_EQ(items::ventana::EvaluaFormula(c.formula, campos, a_), Currency::Parse(c.espera).value());
        } else {
            EXPECT_THROW(items::ventana::EvaluaFormula(c.formula, campos, a_), items::ventana::ErrorFormula);
        }
    }
}

// ---- Date window of discounts 4 to 6 ----

TEST_P(CadenaPrecios, VentanaDeFechas) {
    using items::ventana::VigenciaDescuentos;
    const struct {
        const char* desde;
        const char* hasta;
        bool vigente;
    } casos[] = {
        {"", "", true},                          // both empty
        {"  ", " ", true},
        {"15/03/2026", "15/03/2026", true},      // today to today
        {"01/03/2026", "15/03/2026", true},      // ends today
        {"16/03/2026", "30/03/2026", false},     // starts tomorrow
        {"20/03/2026", "01/03/2026", false},     // reversed
        {"01/03/2026", "", false},               // one date
        {"", "30/03/2026", false},
        {"01/03/2026", "14/03/2026", false},     // ended yesterday
        {"31/02/2026", "30/03/2026", false},     // no such date
        {"abc", "30/03/2026", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        EXPECT_EQ(VigenciaDescuentos(c.desde, c.hasta, hoy_), c.vigente);
    }
}

// Discounts 4 to 6 join the chain only inside the window; 7 to 9 always.
TEST_P(CadenaPrecios, DescuentosCuatroASeisSegunLaVentana) {
    const struct {
        const char* desde;
        const char* hasta;
        const char* costo;
    } casos[] = {
        {"", "", "524.88"},                       // 1000 less 10, 10, 10, 10 and 20 in turn
        {"16/03/2026", "30/03/2026", "720.00"},   // starts tomorrow: only Dto1 and Dto7
        {"01/03/2026", "", "720.00"},             // one date
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        CamposEnMemoria campos = Campos({{"PRECIO1", "1000"}, {"Dto1", "10"}, {"Dto4", "10"}, {"Dto5", "10"},
                                    {"Dto6", "10"}, {"Dto7", "20"}, {"FhDtoDesde", c.desde}, {"FhDtoHasta", c.hasta}});
        const auto r = items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt));
        ASSERT_FALSE(r.hayError) << r.mensaje;
        EXPECT_EQ(campos.Texto("COSTO"), Reg(c.costo));
    }
}

// The worked example: list 1000, discounts 10 and 5, surcharge 2, freight
// 50, insurance 1 %.
TEST_P(CadenaPrecios, EjemploDescuentosSeguroYCosto) {
    CamposEnMemoria campos = Campos({{"PRECIO1", "1000"}, {"Dto1", "10"}, {"Dto2", "5"}, {"Rec1", "2"},
                                {"PRECIO2", "50"}, {"PorcSeguro", "1"}, {"IMPUESTOS", "0"}, {"COSTO", "1"}});
    const auto r = items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt));
    ASSERT_FALSE(r.hayError) << r.mensaje;
    EXPECT_EQ(r.importeDescuento, Currency::Parse("127.9").value());
    ASSERT_TRUE(r.neto);
    EXPECT_EQ(*r.neto, Currency::Parse("872.1").value());
    EXPECT_EQ(r.textoNeto, Reg("872.10"));
    EXPECT_EQ(campos.Texto("Precio3"), Reg("10.000"));  // three decimals, whatever the article's
    EXPECT_EQ(campos.Texto("COSTO"), Reg("932.10"));
    EXPECT_EQ(campos.Texto("PorcSeguro"), "1");
}

TEST_P(CadenaPrecios, SinSeguroNiDescuentos) {
    // No insurance: class 3 and the percentage "0"; no discount: the list price.
    CamposEnMemoria campos = Campos({{"PRECIO1", "500"}, {"PRECIO2", "20"}, {"PRECIO3", "9"}, {"PorcSeguro", "-1"},
                                {"IMPUESTOS", "5"}, {"Dto1", "0"}, {"Rec1", "-3"}});
    const auto r = items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt));
    ASSERT_FALSE(r.hayError);
    EXPECT_EQ(r.importeDescuento, Currency());
    EXPECT_EQ(campos.Texto("PRECIO3"), "0");
    EXPECT_EQ(campos.Texto("PorcSeguro"), "0");
    EXPECT_EQ(r.textoNeto, Reg("505.00"));
    EXPECT_EQ(campos.Texto("COSTO"), Reg("525.00"));

    // A missing percentage gives no insurance amount, not 0: both stay empty.
    campos = Campos({{"PRECIO1", "500"}, {"PRECIO2", "20"}, {"IMPUESTOS", "5"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt)).hayError);
    EXPECT_EQ(campos.Texto("PRECIO3"), "");
    EXPECT_EQ(campos.Texto("PorcSeguro"), "");
    EXPECT_EQ(campos.Texto("COSTO"), Reg("525.00"));

    // List class 3: the insurance just written is the list price read after it.
    a_.clasePrecioListaProv = "3";
    campos = Campos({{"PRECIO3", "1000"}, {"PorcSeguro", "10"}, {"PRECIO2", "0"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt)).hayError);
    EXPECT_EQ(campos.Texto("PRECIO3"), Reg("100.000"));
    EXPECT_EQ(campos.Texto("COSTO"), Reg("200.00"));

    // No list class: cost, net price and discounts left alone.
    a_.clasePrecioListaProv = "";
    campos = Campos({{"PRECIO1", "1000"}, {"Dto1", "10"}, {"COSTO", "77"}});
    const auto s = items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt));
    EXPECT_FALSE(s.neto);
    EXPECT_EQ(s.importeDescuento, Currency());
    EXPECT_EQ(campos.Texto("COSTO"), "77");
}

PoliticaPrecios Coeficientes(std::vector<std::pair<int, int>> clases) {
    PoliticaPrecios p;
    p.codigo = "CF";
    for (int k = 1; k <= 8; ++k) p.clase[k] = Currency();
    for (auto [k, v] : clases) p.clase[k] = Currency::FromInt(v);
    return p;
}

TEST_P(CadenaPrecios, PoliticaPorCoeficientes) {
    a_.clasePrecioListaProv = "";
    CamposEnMemoria campos = Campos({{"COSTO", "932.1"}, {"PoliticaPrecios", "CF"}, {"PRECIO3", "7"}, {"PorcSeguro", "0"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(Coeficientes({{1, 30}, {2, 45}}))).hayError);
    EXPECT_EQ(campos.Texto("PRECIO1"), Reg("1211.73"));
    EXPECT_EQ(campos.Texto("PRECIO2"), session::FmtMoneda(Currency::Parse("1351.545").value(), 2, false));
    EXPECT_EQ(campos.Texto("PRECIO4"), "");  // a class at 0 keeps its price

    // A coefficient of 100 doubles the cost; negative ones adding up to other
    // than 0 change nothing.
    campos = Campos({{"COSTO", "50"}, {"PoliticaPrecios", "CF"}, {"PRECIO1", "1"}, {"PRECIO2", "2"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(Coeficientes({{5, 100}, {1, -10}}))).hayError);
    EXPECT_EQ(campos.Texto("PRECIO5"), Reg("100.00"));
    EXPECT_EQ(campos.Texto("PRECIO1"), "1");
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(Coeficientes({{1, -10}, {2, -5}}))).hayError);
    EXPECT_EQ(campos.Texto("PRECIO1"), "1");
    EXPECT_EQ(campos.Texto("PRECIO2"), "2");

    // Adding up to 0 takes the formulas (none: every price 0).
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(Coeficientes({{1, 10}, {2, -10}}))).hayError);
    EXPECT_EQ(campos.Texto("PRECIO1"), Reg("0.00"));
    EXPECT_EQ(campos.Texto("COSTO"), Reg("0.00"));
}

PoliticaPrecios Formulas(const char* costo, std::vector<std::pair<int, const char*>> clases) {
    PoliticaPrecios p = Coeficientes({});
    p.codigo = "FO";
    if (costo) p.fcosto = costo;
    for (auto [k, f] : clases) p.fclase[k] = std::string(f);
    return p;
}

TEST_P(CadenaPrecios, PoliticaPorFormulas) {
    // The worked example.
    a_.clasePrecioListaProv = "";
    CamposEnMemoria campos = Campos({{"COSTO", "100"}, {"TASAIVA", "21"}, {"PoliticaPrecios", "FO"}, {"PRECIO5", "9"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(
                     campos, a_, hoy_, Lector(Formulas("<COSTO>", {{1, "<COSTO>%+30"}, {2, "<CLASE1>%+<IVA>"}})))
                     .hayError);
    EXPECT_EQ(campos.Texto("COSTO"), Reg("100.00"));
    EXPECT_EQ(campos.Texto("PRECIO1"), Reg("130.00"));
    EXPECT_EQ(campos.Texto("PRECIO2"), Reg("157.30"));
    for (int k = 3; k <= 8; ++k) EXPECT_EQ(campos.Texto("PRECIO" + std::to_string(k)), Reg("0.00"));

    // Class 2 reads class 1 as written: 10.004 is 10.00, twice is 20.00.
    campos = Campos({{"COSTO", "100"}, {"KILOS", "10.004"}, {"PoliticaPrecios", "FO"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_,
                                                  Lector(Formulas("<COSTO>", {{1, "<KILOS>"}, {2, "<CLASE1>*2"}})))
                     .hayError);
    EXPECT_EQ(campos.Texto("PRECIO1"), Reg("10.00"));
    EXPECT_EQ(campos.Texto("PRECIO2"), Reg("20.00"));

    // A class whose formula is its own placeholder keeps its price, rounded.
    campos = Campos({{"COSTO", "100"}, {"PRECIO6", "12.345"}, {"PoliticaPrecios", "FO"}});
    ASSERT_FALSE(
        items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(Formulas("<COSTO>", {{6, "<CLASE6>"}}))).hayError);
    EXPECT_EQ(campos.Texto("PRECIO6"), session::FmtMoneda(Currency::Parse("12.345").value(), 2, false));
}

// A formula policy with Dto1 10 on a list price of 1000: the cost formula's
// <COSTO> is the cost before the discount, which comes off once.
TEST_P(CadenaPrecios, FormulasConDescuentoDeLista) {
    const struct {
        const char* fcosto;
        const char* costo;
    } casos[] = {{"<COSTO>", "900.00"}, {"<CLASE1>", "900.00"}, {"<COSTO>%+10", "1000.00"}, {"", "-100.00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fcosto);
        CamposEnMemoria campos = Campos({{"PRECIO1", "1000"}, {"Dto1", "10"}, {"PoliticaPrecios", "FO"}});
        const auto r = items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(Formulas(c.fcosto, {{4, "<COSTO>%+30"}})));
        ASSERT_FALSE(r.hayError) << r.mensaje;
        EXPECT_EQ(r.importeDescuento, Currency::FromInt(100));
        EXPECT_EQ(campos.Texto("COSTO"), Reg(c.costo));
        EXPECT_EQ(campos.Texto("PRECIO4"), session::FmtMoneda(items::ventana::Importe(Reg(c.costo)) * Currency::Parse("1.3").value(), 2, false));
    }
}

// A policy code without a row derives no price.
TEST_P(CadenaPrecios, CodigoSinPoliticaNoDeriva) {
    CamposEnMemoria campos = Campos({{"PRECIO1", "1000"}, {"PRECIO4", "1500"}, {"PoliticaPrecios", "ZZ"}});
    ASSERT_FALSE(items::ventana::RecalculaPrecios(campos, a_, hoy_, Lector(std::nullopt)).hayError);
    EXPECT_EQ(campos.Texto("COSTO"), Reg("1000.00"));
    EXPECT_EQ(campos.Texto("PRECIO4"), "1500");
}

// A refused formula puts back every field the run wrote.
TEST_P(CadenaPrecios, FormulaRechazadaRestaura) {
    const std::vector<std::pair<std::string, std::string>> antes = {
        {"PRECIO1", "1000"}, {"PRECIO2", "40"}, {"PRECIO3", "3"}, {"PRECIO4", "1200"}, {"PRECIO5", "5"},
        {"PorcSeguro", "0"}, {"Dto1", "10"}, {"COSTO", "950"}, {"PoliticaPrecios", "FO"}};
    CamposEnMemoria campos;
    for (const auto& [k, v] : antes) campos.FijaTexto(k, v);
    const auto r = items::ventana::RecalculaPrecios(
        campos, a_, hoy_, Lector(Formulas("<COSTO>", {{1, "<COSTO>"}, {4, "<COSTO>%+30"}, {5, "<COSTO>/0"}})));
    EXPECT_TRUE(r.hayError);
    EXPECT_THAT(r.mensaje, testing::HasSubstr("FCLASE5"));
    EXPECT_THAT(r.mensaje, testing::HasSubstr("división por cero"));
    for (const auto& [k, v] : antes) EXPECT_EQ(campos.Texto(k), v) << k;
}

// ---- Margin of the sale class and price from the margin ----

TEST_P(CadenaPrecios, MargenDeVenta) {
    const struct {
        const char* costo;
        const char* precio;
        const char* margen;
    } casos[] = {{"80", "100", "25"}, {"0", "100", "100"}, {"100", "121", "21"}, {"30000", "70001", "133.3367"}};
    for (const auto& c : casos) {
        CamposEnMemoria campos = Campos({{"COSTO", c.costo}, {"PRECIO4", c.precio}, {"UTILIDAD", "5"}});
        EXPECT_EQ(items::ventana::MargenVenta(campos, a_), Reg(c.margen)) << c.costo << " " << c.precio;
    }
    // No price (empty, or the 0 an empty one shows): no mark-up, the margin
    // stays as it is (never 0 from nothing, never -100 %).
    for (const char* costo : {"0", "80", ""})
        for (const char* precio : {"", "0", "0.00", "-5"})
            EXPECT_FALSE(items::ventana::MargenVenta(Campos({{"COSTO", costo}, {"PRECIO4", precio}, {"UTILIDAD", "5"}}), a_))
                << costo << " " << precio;
    a_.clasePrecioVenta = " ";
    EXPECT_FALSE(items::ventana::MargenVenta(Campos({{"COSTO", "80"}}), a_));
}

TEST_P(CadenaPrecios, PrecioDesdeMargen) {
    const struct {
        const char* costo;
        const char* margen;
        const char* precio;
        const char* queda;  // the sale-class price after the check
    } casos[] = {
        {"100", "0", "150", "100.00"},           // margin 0: the cost
        {"100", "0", "0", "100.00"},             // also over a price of 0
        {"100", "21", "50", "121.00"},           // the old price plays no part
        {"80", "25", "", "100.00"},
        {"100", "-10", "", "90.00"},             // below cost, not refused
        {"30000", "133.3367", "70001", "70001"},  // the margin the price gives: the price stays
        {"0", "100", "100", "100"},              // cost 0: the price stays
        // A price worked out past the article decimals is written to them,
        // halves to the even digit: 1205.47 and 1008.42 at 40 % give
        // 1687.658 and 1411.788; 100.125 at 0 % is itself.
        {"1205.47", "40", "1610", "1687.66"},
        {"1008.42", "40", "1351", "1411.79"},
        {"100.125", "0", "150", "100.12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.costo) + " " + c.margen);
        CamposEnMemoria campos = Campos({{"COSTO", c.costo}, {"UTILIDAD", c.margen}, {"PRECIO4", c.precio}});
        items::ventana::PrecioDesdeUtilidad(campos, a_);
        EXPECT_EQ(campos.Texto("PRECIO4"), Reg(c.queda));
    }
    a_.clasePrecioVenta = "";
    CamposEnMemoria campos = Campos({{"COSTO", "100"}, {"UTILIDAD", "21"}, {"PRECIO4", "50"}});
    EXPECT_FALSE(items::ventana::PrecioDesdeUtilidad(campos, a_));
    EXPECT_EQ(campos.Texto("PRECIO4"), "50");
}

INSTANTIATE_TEST_SUITE_P(Locales, CadenaPrecios, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace cadenatest
