// The totals of one voucher line while it is entered, in the C and the
// Argentine locale: tasks by letter, exempt mark and time, articles by letter,
// exempt line or voucher, final prices, proforma IVA and TotalFinal, other
// concepts exempt or taxed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_lines.h"
#include "vouchers/totals/totals_lines_fixture.h"
#include "session/session_config.h"
#include "support/locales.h"

namespace totaleslinea {

using vouchers::clsTotales;

// Demo tasks: EMBO taxed, CORT exempt; the company rate is 21 %.
TEST_P(TotalesDeLinea, TasksByLetterExemptionAndTime) {
    Ejecuta("INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto, Exento) VALUES ('PULI', 'PULIDO', 900, NULL)");
    struct Caso {
        const char* que;
        const char* letra;
        const char* tarea;
        Celdas entrada;  // 2 time, 3 shown price, 5 mark, 6 net price, 23 rate
        bool totalFinal, exentoServicios;
        Celdas esperadas;
    };
    const Caso casos[] = {
        {"B, 1:30", "B", "EMBO", {{2, "1:30"}, {6, "1000"}}, false, false,
         {{3, "1210.00"}, {4, "1815.00"}, {5, "0"}, {6, "1000"}}},
        {"b is B, code as typed", "b", " embo", {{2, "1:30"}, {6, "1000"}}, false, false,
         {{3, "1210.00"}, {4, "1815.00"}, {5, "0"}}},
        {"A: no IVA", "A", "EMBO", {{2, "2"}, {6, "1000"}}, false, false, {{3, "1000.00"}, {4, "2000.00"}, {5, "0"}}},
        {"C: no IVA on tasks", "C", "EMBO", {{2, "1:30"}, {6, "1000"}}, false, false,
         {{3, "1000.00"}, {4, "1500.00"}}},
        {"B, exempt task", "B", "CORT", {{2, "2"}, {6, "1000"}}, false, false,
         {{3, "1000.00"}, {4, "2000.00"}, {5, "1"}}},
        {"B, voucher exempt", "B", "EMBO", {{2, "2"}, {6, "1000"}}, false, true,
         {{3, "1000.00"}, {4, "2000.00"}, {5, "0"}}},
        {"B, own rate 10.5", "B", "EMBO", {{2, "2"}, {6, "1000"}, {23, "10.5"}}, false, false,
         {{3, "1105.00"}, {4, "2210.00"}}},
        // A task whose mark is Null is priced and marked as exempt.
        {"B, Exento Null", "B", "PULI", {{2, "1:30"}, {6, "1000"}}, false, false,
         {{3, "1000.00"}, {4, "1500.00"}, {5, "1"}}},
        // Only the total, from the shown price; a task that does not exist is not read.
        {"TotalFinal", "B", "NOEX", {{2, "1:30"}, {3, "500"}, {5, "x"}, {6, "1000"}}, true, false,
         {{3, "500"}, {4, "750.00"}, {5, "x"}, {6, "1000"}}},
        {"minutes in the time", "A", "EMBO", {{2, "0:45"}, {6, "100.01"}}, false, false, {{3, "100.01"}, {4, "75.01"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        clsTotales t;
        auto g = Grilla(24, c.entrada);
        t.TotalizaLineaTareas(*g, 1, c.letra, c.tarea, c.totalFinal, c.exentoServicios);
        EXPECT_EQ(Leidas(*g, c.esperadas), Esperadas(c.esperadas));
    }
}

TEST_P(TotalesDeLinea, ATaskWithoutItsRowIsReported) {
    clsTotales t;
    auto g = Grilla(24, {{2, "1:00"}, {3, "7"}, {6, "1000"}});
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("(3021)");
    t.TotalizaLineaTareas(*g, 1, "B", "O'NO");
    // The net price was written before the failure; nothing after it.
    EXPECT_EQ(g->TextMatrix(1, 6), "1000");
    EXPECT_EQ(g->TextMatrix(1, 5), "");
    EXPECT_EQ(g->TextMatrix(1, 4), "");
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_THAT(op_.Asked()[0].title, testing::HasSubstr("TotalizaLineaTareas"));

    // Ignored, the steps after it run: the price stays as shown and is totalled.
    op_.AnswerMsgBox(platform::ui::vbIgnore);
    op_.AnswerMsgBox(platform::ui::vbIgnore);
    t.TotalizaLineaTareas(*g, 1, "B", "O'NO");
    EXPECT_EQ(g->TextMatrix(1, 4), N("7.00"));
}

// Two units at a net 100 with 10 % off, the company rate 21 %.
TEST_P(TotalesDeLinea, ArticlesByLetterExemptionAndFinalPrices) {
    struct Caso {
        const char* que;
        const char* letra;
        Celdas extra;  // over the base line
        bool totalFinal = false, exentoArticulos = false, redondear = true;
        const char* tc = "FC";
        bool robaIva = true;
        const char* letraFinal = nullptr;  // the caller's letter afterwards, when it changes
        bool preciosFinales = false, finalesNetos = false;
        Celdas esperadas;
    };
    const Celdas base{{8, "2"}, {14, "10"}, {20, "100"}};
    const Caso casos[] = {
        {"A: net prices", "A", {}, false, false, true, "FC", true, nullptr, false, false,
         {{17, "100.00"}, {18, "180"}, {20, "100.00"}, {21, "180"}, {30, "90"}, {32, "20"}, {117, "0"}, {118, "180"}}},
        {"B: prices with IVA", "B", {}, false, false, true, "FC", true, nullptr, false, false,
         {{17, "121.00"}, {18, "217.8"}, {20, "100"}, {21, "217.8"}, {32, "24.2"}, {118, "217.8"}}},
        {"b as B", "b", {}, false, false, true, "FC", true, nullptr, false, false,
         {{17, "121.00"}, {18, "217.8"}, {32, "24.2"}}},
        {"C becomes B", "C", {}, false, false, true, "FC", true, "B", false, false,
         {{17, "121.00"}, {18, "217.8"}, {32, "24.2"}}},
        {"A with final prices becomes B", "A", {}, false, false, true, "FC", true, "B", true, false,
         {{17, "121.00"}, {18, "217.8"}, {32, "24.2"}}},
        {"B, final prices kept net", "B", {}, false, false, true, "FC", true, nullptr, false, true,
         {{17, "100.00"}, {18, "180"}, {20, "100.00"}, {30, "90"}, {32, "20"}}},
        {"B, exempt line", "B", {{19, "1"}}, false, false, true, "FC", true, nullptr, false, false,
         {{17, "100.00"}, {18, "180"}, {32, "20"}}},
        {"B, voucher exempt", "B", {}, false, true, true, "FC", true, nullptr, false, false,
         {{17, "100.00"}, {18, "180"}, {30, "90"}, {32, "20"}}},
        {"B, final price of the line", "B", {{29, "-1"}, {30, "125"}}, false, false, true, "FC", true, nullptr, false,
         false, {{17, "125.00"}, {18, "225.8"}, {32, "24.2"}}},
        {"B, final-price mark without a price", "B", {{29, "-1"}, {30, "0"}}, false, false, true, "FC", true, nullptr,
         false, false, {{17, "121.00"}}},
        {"FP keeps IVA", "B", {}, false, false, true, "FP", true, nullptr, false, false, {{17, "121.00"}}},
        {"FP without IVA", "B", {}, false, false, true, "FP", false, nullptr, false, false,
         {{17, "100.00"}, {18, "180"}, {32, "20"}}},
        {"NCFP without IVA, own rate", "B", {{36, "10.5"}}, false, false, true, "ncfp", false, nullptr, false, false,
         {{17, "110.50"}}},
        // The shown prices stay; the line totals are taken again from them.
        {"TotalFinal", "B", {{17, "121"}, {20, "100"}}, true, false, true, "FC", true, nullptr, false, false,
         {{17, "121"}, {18, "217.8"}, {20, "100"}, {21, "217.8"}, {32, "24.2"}}},
        {"TotalFinal, A", "A", {{17, "100"}}, true, false, true, "FC", true, nullptr, false, false,
         {{17, "100"}, {18, "180"}, {21, "180"}, {30, "90"}, {32, "20"}}},
        {"not rounded, equivalent unit", "B", {{12, "2"}}, false, false, false, "FC", true, nullptr, false, false,
         {{17, "121.000"}}},
        {"not rounded", "B", {{12, "1"}, {20, "100.12345"}}, false, false, false, "FC", true, nullptr, false, false,
         {{17, "121.1493"}}},
        {"taxes, ITC and rounding", "A", {{43, "5"}, {96, "1.5"}, {99, "0.01"}}, false, false, true, "FC", true, nullptr,
         false, false, {{17, "100.00"}, {18, "180"}, {21, "193.01"}, {117, "10"}, {118, "183.01"}}},
        {"final prices add the taxes to the price", "A", {{43, "5"}, {96, "1.5"}}, false, false, true, "FC", true, "B",
         true, false, {{17, "127.50"}, {21, "230.8"}, {117, "10"}, {118, "220.8"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Configura("PreciosFinales", c.preciosFinales ? "SI" : "NO");
        Configura("PreciosFinalesNeto", c.finalesNetos ? "SI" : "NO");
        clsTotales t;
        Celdas entrada = base;
        for (const auto& [col, v] : c.extra) entrada[col] = v;
        auto g = Grilla(119, entrada);
        std::string letra = c.letra;
        t.TotalizaLineaArticulos(*g, 1, letra, "ART", c.totalFinal, false, c.exentoArticulos, c.redondear, c.tc,
                                 c.robaIva);
        EXPECT_EQ(letra, c.letraFinal ? c.letraFinal : c.letra);
        EXPECT_EQ(Leidas(*g, c.esperadas), Esperadas(c.esperadas));
    }
}

TEST_P(TotalesDeLinea, TimberModeLeavesTheShownPriceAsComputed) {
    session::gMaderera = true;
    clsTotales t;
    auto g = Grilla(119, {{8, "1"}, {12, "2"}, {20, "100.12345"}});
    std::string letra = "B";
    t.TotalizaLineaArticulos(*g, 1, letra, "ART", false, false, false, false);
    EXPECT_EQ(g->TextMatrix(1, 17), N("121.1493"));
}

TEST_P(TotalesDeLinea, OtherConceptsTaxedOrExempt) {
    struct Caso {
        const char* que;
        const char* letra;
        const char* marca;
        bool totalFinal, exento;
        const char* sinIva;
        const char* conIva;
    };
    const Caso casos[] = {
        {"taxed, letter A", "A", "", false, false, "100.01", "121.01"},
        {"taxed, letter B", "B", "0", false, false, "100.01", "121.01"},
        {"exempt row", "B", "-1", false, false, "100.01", "100.01"},
        {"voucher exempt", "A", "", false, true, "100.01", "100.01"},
        {"TotalFinal changes nothing", "A", "", true, false, "100.006", "x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        clsTotales t;
        auto g = Grilla(7, {{1, "100.006"}, {2, "x"}, {6, c.marca}});
        t.TotalizaLineaOtrosConceptos(*g, 1, c.letra, c.totalFinal, false, c.exento);
        EXPECT_EQ(g->TextMatrix(1, 1), N(c.sinIva));
        EXPECT_EQ(g->TextMatrix(1, 2), N(c.conIva));
    }
}

// A cell of the line that cannot be read is told naming the line and the
// column, and never taken as 0: before, "abc" became "0.00" in the concept's
// own cell and the article's totals were written from a quantity of 0.
// Whatever the answer short of a retry, the line keeps its cells.
TEST_P(TotalesDeLinea, ACellThatCannotBeReadIsToldAndNothingIsWrittenFromIt) {
    for (const auto answer : {platform::ui::vbIgnore, platform::ui::vbAbort}) {
        clsTotales t;
        auto otros = Grilla(7, {{1, "abc"}, {2, "x"}});
        op_.AnswerMsgBox(answer)
            .Text("Ha ocurrido el Siguiente Error (13) Otros conceptos, línea 1, columna 1: \"abc\" no es un número.")
            .Title(" - TotalizaLineaOtrosConceptos Aviso al operador!!! - 2 ");
        t.TotalizaLineaOtrosConceptos(*otros, 1, "A", false, false, false);
        EXPECT_EQ(otros->TextMatrix(1, 1), "abc");
        EXPECT_EQ(otros->TextMatrix(1, 2), "x");

        for (const auto& [col, texto] : std::vector<std::pair<int, std::string>>{
                 {8, "abc"}, {8, "1.2.3"}, {20, "1e309"}, {14, "1000000000"}, {36, "-21"}}) {
            SCOPED_TRACE(texto);
            Celdas linea{{8, "2"}, {14, "10"}, {17, "y"}, {18, "z"}, {20, "100"}};
            auto arts = Grilla(119, linea);
            arts->SetTextMatrix(1, col, texto);
            op_.AnswerMsgBox(answer).TextContains("Artículos, línea 1, columna " + std::to_string(col) + ": ");
            std::string letra = "A";
            t.TotalizaLineaArticulos(*arts, 1, letra, "ART", false, false, false, true, "FC", true);
            EXPECT_EQ(arts->TextMatrix(1, 17), "y");
            EXPECT_EQ(arts->TextMatrix(1, 18), "z");
            EXPECT_EQ(arts->TextMatrix(1, col), texto);
        }
        auto tareas = Grilla(24, {{2, "1:3O"}, {3, "7"}, {4, "w"}, {6, "1000"}});
        op_.AnswerMsgBox(answer).TextContains("Tareas, línea 1, columna 2: \"1:3O\" no es un número.");
        t.TotalizaLineaTareas(*tareas, 1, "A", "EMBO", true);
        EXPECT_EQ(tareas->TextMatrix(1, 4), "w");
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
}

// The line's own cells are written in a form its reader takes back: a total
// of a fraction of a cent is no exponent ("5E-05"), which the next step would
// refuse as no number, and a total beyond the amount's range is told as such.
TEST_P(TotalesDeLinea, TheLinesOwnCellsAreWrittenAsItReadsThem) {
    const struct {
        const char* cantidad;
        const char* precio;
        const char* total;
    } casos[] = {
        {"0.5", "0.0001", "0.00005"},
        {"0.001", "0.0123", "0.0000123"},
        {"0.0001", "0.0001", "0.00000001"},
        {"-0.5", "0.0001", "-0.00005"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cantidad + std::string(" x ") + c.precio);
        clsTotales t;
        auto g = Grilla(119, {{8, c.cantidad}, {20, c.precio}, {21, "z"}, {118, "w"}});
        std::string letra = "A";
        t.TotalizaLineaArticulos(*g, 1, letra, "ART", false, false, false, false, "FC", true);
        EXPECT_EQ(g->TextMatrix(1, 18), N(c.total));
        EXPECT_NE(g->TextMatrix(1, 21), "z");
        EXPECT_NE(g->TextMatrix(1, 118), "w");
    }
    clsTotales t;
    auto g = Grilla(119, {{8, "90000000"}, {20, "90000000"}, {21, "z"}});
    op_.AnswerMsgBox(platform::ui::vbAbort).TextContains("(6) Artículos, línea 1, columna 18: el valor está fuera");
    std::string letra = "A";
    t.TotalizaLineaArticulos(*g, 1, letra, "ART", false, false, false, false, "FC", true);
    EXPECT_EQ(g->TextMatrix(1, 18), "8100000000000000");
    EXPECT_EQ(g->TextMatrix(1, 21), "z");
}

// The order of rounding of an article line: the shown price at two decimals
// ties to even, the line's products kept whole in its total and discount and
// taken at four decimals ties to even by the next step, the sum at two.
TEST_P(TotalesDeLinea, ArticleRoundingsStepByStep) {
    struct Caso {
        const char* que;
        const char* letra;
        Celdas entrada;
        bool redondear;
        Celdas esperadas;
    };
    const Caso casos[] = {
        {"half a cent of the net price, up to even", "A", {{8, "3"}, {20, "10.015"}}, true,
         {{17, "10.02"}, {18, "30.06"}, {20, "10.02"}, {21, "30.06"}, {30, "10.015"}, {32, "0"}, {118, "30.06"}}},
        {"half a cent of the net price, down to even", "A", {{8, "1"}, {20, "10.005"}}, true,
         {{17, "10.00"}, {18, "10"}, {20, "10.00"}, {21, "10"}}},
        {"half of the fourth decimal of the total, up to even", "A", {{8, "0.5"}, {20, "0.0003"}}, false,
         {{17, "0.0003"}, {18, "0.00015"}, {20, "0.0003"}, {21, "0.0002"}, {118, "0.0002"}}},
        {"half of the fourth decimal of the total, down to even", "A", {{8, "0.5"}, {20, "0.0001"}}, false,
         {{18, "0.00005"}, {21, "0"}, {118, "0"}}},
        {"a quantity with decimals and a discount, VAT included", "B", {{8, "2.5"}, {14, "10"}, {20, "3.3333"}},
         true, {{17, "4.03"}, {18, "9.0668"}, {20, "3.3333"}, {21, "9.07"}, {32, "1.0082"}, {118, "9.07"}}},
        {"VAT included, the sum at half a cent", "B", {{8, "3"}, {14, "12.5"}, {20, "100"}}, true,
         {{17, "121.00"}, {18, "317.625"}, {21, "317.62"}, {32, "45.375"}}},
        {"VAT included, discount on a final price", "B", {{8, "3"}, {14, "7.5"}, {20, "100"}, {29, "-1"}, {30, "99.99"}},
         true, {{17, "99.99"}, {18, "272.745"}, {21, "272.74"}, {32, "27.225"}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        clsTotales t;
        auto g = Grilla(119, c.entrada);
        std::string letra = c.letra;
        t.TotalizaLineaArticulos(*g, 1, letra, "ART", false, false, false, c.redondear, "FC", true);
        EXPECT_EQ(Leidas(*g, c.esperadas), Esperadas(c.esperadas));
    }
}

// The line's total is the difference of its products, exact: before, each
// product was a floating value and the difference of 6.8816 x 1.25 and its
// 90 % discount x 1.25 read 0.860250000000001, taken up to 0.8603.
TEST_P(TotalesDeLinea, TheDifferenceOfTheLinesProductsIsExact) {
    clsTotales t;
    auto g = Grilla(119, {{8, "1.25"}, {14, "90"}, {20, "6.8816"}});
    std::string letra = "A";
    t.TotalizaLineaArticulos(*g, 1, letra, "ART", false, false, false, false, "FC", true);
    const Celdas esperadas{{18, "0.86025"}, {21, "0.8602"}, {30, "0.6882"}, {32, "7.74175"}, {118, "0.8602"}};
    EXPECT_EQ(Leidas(*g, esperadas), Esperadas(esperadas));
}

// An amount typed with a thousands sign is shown as it was read: before, the
// net price and the final price copied as typed were read again by a reader
// that takes a lone sign for the decimal one, so that 1.000 (a thousand)
// showed 1,00 beside a total of 2000.
TEST_P(TotalesDeLinea, AnAmountWithAThousandsSignIsShownAsRead) {
    const bool ar = std::string(GetParam()) != "C";
    const std::string mil = ar ? "1.000" : "1,000";
    const std::string milDoscientos = ar ? "1.250" : "1,250";
    {
        clsTotales t;
        auto g = Grilla(119, {{8, "2"}});
        g->SetTextMatrix(1, 20, mil);
        std::string letra = "A";
        t.TotalizaLineaArticulos(*g, 1, letra, "ART");
        const Celdas esperadas{{17, "1000.00"}, {18, "2000"}, {20, "1000.00"}};
        EXPECT_EQ(Leidas(*g, esperadas), Esperadas(esperadas));
    }
    {
        clsTotales t;
        auto g = Grilla(119, {{8, "1"}, {20, "100"}, {29, "-1"}});
        g->SetTextMatrix(1, 30, milDoscientos);
        std::string letra = "B";
        t.TotalizaLineaArticulos(*g, 1, letra, "ART");
        const Celdas esperadas{{17, "1250.00"}, {18, "1250"}};
        EXPECT_EQ(Leidas(*g, esperadas), Esperadas(esperadas));
    }
}

// A task's time in hours is taken as its cell reads it: before, "1,5" passed
// the check as an hour and a half and was totalled as one hour.
TEST_P(TotalesDeLinea, ATasksHoursAreTakenAsTheyRead) {
    const struct {
        const char* tiempo;
        const char* total;
    } casos[] = {{"1.5", "1500.00"}, {"0.25", "250.00"}, {"0:45", "750.00"}, {"2:", "2000.00"}, {":30", "500.00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tiempo);
        clsTotales t;
        auto g = Grilla(24, {{2, c.tiempo}, {6, "1000"}});
        t.TotalizaLineaTareas(*g, 1, "A", "EMBO");
        EXPECT_EQ(g->TextMatrix(1, 4), N(c.total));
    }
}

// ---- The line's amounts from its typed values, without a grid ----

using ado::Currency;
using vouchers::ImporteMostrado;
using vouchers::Leido;
using vouchers::ProductoDeLinea;

Currency Imp(const char* t) { return *Currency::Parse(t); }

// Every amount the line set, by name, with the decimals it is shown with.
class Resumen {
public:
    std::vector<std::string> r;
    void Pon(const char* n, const std::optional<ImporteMostrado>& m) {
        if (m) r.push_back(std::string(n) + " " + m->valor.ToString() + (m->decimales ? "/" + std::to_string(*m->decimales) : ""));
    }
    void Pon(const char* n, const std::optional<ProductoDeLinea>& p) {
        if (p) r.push_back(std::string(n) + " " + p->Texto('.'));
    }
    void Pon(const char* n, const std::optional<Currency>& v) {
        if (v) r.push_back(std::string(n) + " " + v->ToString());
    }
};
std::vector<std::string> DeArticulo(const vouchers::ImportesArticulo& o) {
    Resumen s;
    s.r.push_back("letra " + o.letra);
    s.Pon("importe", o.importe);
    s.Pon("sinIva", o.sinIva);
    s.Pon("total", o.total);
    s.Pon("dto", o.descuentoLinea);
    s.Pon("final", o.final);
    s.Pon("conImp", o.conImpuestos);
    s.Pon("impLinea", o.impuestosLinea);
    s.Pon("sinImp", o.sinImpuestos);
    return s.r;
}

// Answers each error of a line with `respuesta` and notes it.
struct Operador {
    int respuesta = platform::ui::vbAbort;
    std::vector<std::string> errores;
    vouchers::AvisoDeError Aviso() {
        return [this](const vb::ErrObject& e) {
            errores.push_back(std::to_string(e.Number) + " " + e.Description);
            return vb::Resume(respuesta);
        };
    }
};

vouchers::LineaArticulo LineaDeArticulo(const char* letra, const char* cantidad, const char* descuento, const char* neto) {
    vouchers::LineaArticulo l;
    l.letra = letra;
    l.cantidad = Imp(cantidad);
    l.descuento = Imp(descuento);
    l.sinIva = Imp(neto);
    l.lugarTotal = "Artículos, línea 1, columna 18";
    return l;
}

// Rounding where each step says: shown prices and sums at the configured two
// decimals (three for an equivalent unit not rounded), ties to even; products
// by the quantity at four, ties to even; the line's total and discount exact.
TEST_P(TotalesDeLinea, ArticleAmountsFromTypedValues) {
    using Ajuste = std::function<void(vouchers::LineaArticulo&, vouchers::AjustesDeLinea&)>;
    struct Caso {
        const char* que;
        vouchers::LineaArticulo linea;
        Ajuste ajuste;
        std::vector<std::string> esperado;
    };
    const auto sinRedondeo = [](vouchers::LineaArticulo& l, vouchers::AjustesDeLinea&) { l.redondear = false; };
    const auto equivalenteSinRedondeo = [](vouchers::LineaArticulo& l, vouchers::AjustesDeLinea&) {
        l.redondear = false;
        l.equivalencia = Imp("2");
    };
    const Caso casos[] = {
        {"VAT included, a quantity with decimals and a discount", LineaDeArticulo("B", "2.5", "10", "3.3333"), nullptr,
         {"letra B", "importe 4.03/2", "total 9.0668", "dto 1.0082", "conImp 9.07", "impLinea 0", "sinImp 9.07"}},
        {"VAT included, the sum at half a cent", LineaDeArticulo("C", "3", "12.5", "100"), nullptr,
         {"letra B", "importe 121/2", "total 317.625", "dto 45.375", "conImp 317.62", "impLinea 0",
          "sinImp 317.62"}},
        {"half of the fourth decimal of the total", LineaDeArticulo("A", "0.5", "0", "0.0003"), sinRedondeo,
         {"letra A", "importe 0.0003", "total 0.00015", "dto 0", "final 0.0003", "conImp 0.0002", "impLinea 0",
          "sinImp 0.0002"}},
        {"the difference of the products, exact", LineaDeArticulo("A", "1.25", "90", "6.8816"), sinRedondeo,
         {"letra A", "importe 6.8816", "total 0.86025", "dto 7.74175", "final 0.6882", "conImp 0.8602",
          "impLinea 0", "sinImp 0.8602"}},
        {"net price at half a cent", LineaDeArticulo("A", "3", "0", "10.015"), nullptr,
         {"letra A", "importe 10.02/2", "sinIva 10.02/2", "total 30.06", "dto 0", "final 10.015", "conImp 30.06",
          "impLinea 0", "sinImp 30.06"}},
        {"final prices: taxes and ITC in the price", LineaDeArticulo("A", "2", "10", "100"),
         [](vouchers::LineaArticulo& l, vouchers::AjustesDeLinea& a) {
             a.preciosFinales = true;
             l.impuestos = Imp("5");
             l.itc = Imp("1.5");
         },
         {"letra B", "importe 127.5/2", "total 217.8", "dto 24.2", "conImp 230.8", "impLinea 10", "sinImp 220.8"}},
        {"equivalent unit not rounded: three decimals", LineaDeArticulo("B", "1", "0", "100.1234"),
         equivalenteSinRedondeo,
         {"letra B", "importe 121.149/3", "total 121.149", "dto 0", "conImp 121.149", "impLinea 0",
          "sinImp 121.149"}},
        {"timber mode: the price as computed", LineaDeArticulo("B", "1", "0", "100.1234"),
         [&](vouchers::LineaArticulo& l, vouchers::AjustesDeLinea& a) {
             equivalenteSinRedondeo(l, a);
             a.maderera = true;
         },
         {"letra B", "importe 121.1493", "total 121.1493", "dto 0", "conImp 121.1493", "impLinea 0",
          "sinImp 121.1493"}},
        {"final price of the line, VAT included", LineaDeArticulo("B", "3", "7.5", "100"),
         [](vouchers::LineaArticulo& l, vouchers::AjustesDeLinea&) {
             l.marcaPrecioFinal = true;
             l.final = Imp("99.99");
         },
         {"letra B", "importe 99.99/2", "total 272.745", "dto 27.225", "conImp 272.74", "impLinea 0",
          "sinImp 272.74"}},
        {"TotalFinal: from the shown price", LineaDeArticulo("B", "2", "10", "100"),
         [](vouchers::LineaArticulo& l, vouchers::AjustesDeLinea&) {
             l.totalFinal = true;
             l.importe = Imp("121");
         },
         {"letra B", "total 217.8", "dto 24.2", "conImp 217.8", "impLinea 0", "sinImp 217.8"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        vouchers::LineaArticulo l = c.linea;
        vouchers::AjustesDeLinea a;
        a.alicIva = 21;
        if (c.ajuste) c.ajuste(l, a);
        Operador op;
        EXPECT_EQ(DeArticulo(vouchers::TotalesDeArticulo(l, a, op.Aviso())), c.esperado);
        EXPECT_THAT(op.errores, testing::IsEmpty());
    }
}

// A value whose reading failed is raised by the step that uses it: unused, it
// stops nothing; a refused cell ends the line with what was set, whatever
// the answer short of a retry; another failure, ignored, is passed over.
TEST_P(TotalesDeLinea, ArticleAmountsStopWhereAFailedValueIsUsed) {
    vouchers::AjustesDeLinea a;
    a.alicIva = 21;
    const auto rechazo = Leido<Currency>::Rechazo(vb::Error(13, "columna 43: \"x\" no es un número."));
    {
        Operador op;
        vouchers::LineaArticulo l = LineaDeArticulo("B", "2", "10", "100");
        l.final = rechazo;
        l.total = rechazo;
        EXPECT_EQ(DeArticulo(vouchers::TotalesDeArticulo(l, a, op.Aviso())),
                  (std::vector<std::string>{"letra B", "importe 121/2", "total 217.8", "dto 24.2", "conImp 217.8",
                                            "impLinea 0", "sinImp 217.8"}));
        EXPECT_THAT(op.errores, testing::IsEmpty());
    }
    for (const int respuesta : {platform::ui::vbIgnore, platform::ui::vbAbort}) {
        Operador op;
        op.respuesta = respuesta;
        vouchers::LineaArticulo l = LineaDeArticulo("A", "2", "10", "100");
        l.impuestos = rechazo;
        EXPECT_EQ(DeArticulo(vouchers::TotalesDeArticulo(l, a, op.Aviso())),
                  (std::vector<std::string>{"letra A", "importe 100/2", "sinIva 100/2", "total 180", "dto 20",
                                            "final 90"}));
        EXPECT_EQ(op.errores, (std::vector<std::string>{"13 columna 43: \"x\" no es un número."}));
    }
    {
        Operador op;
        op.respuesta = platform::ui::vbIgnore;
        vouchers::AjustesDeLinea sinDecimales = a;
        sinDecimales.decimales = Leido<int>::Fallo(vb::Error(5, "Invalid procedure call or argument"));
        vouchers::LineaArticulo l = LineaDeArticulo("A", "2", "0", "100");
        l.conImpuestos = Imp("7");
        EXPECT_EQ(DeArticulo(vouchers::TotalesDeArticulo(l, sinDecimales, op.Aviso())),
                  (std::vector<std::string>{"letra A", "importe 100", "total 200", "dto 0", "final 100",
                                            "impLinea 0", "sinImp 7"}));
        EXPECT_EQ(op.errores.size(), 2u);
    }
    {
        // A total beyond an amount is shown whole and refused where it is read.
        Operador op;
        op.respuesta = platform::ui::vbIgnore;
        vouchers::LineaArticulo l = LineaDeArticulo("A", "90000000", "0", "90000000");
        l.redondear = false;
        EXPECT_EQ(DeArticulo(vouchers::TotalesDeArticulo(l, a, op.Aviso())),
                  (std::vector<std::string>{"letra A", "importe 90000000", "total 8100000000000000", "dto 0",
                                            "final 90000000"}));
        ASSERT_EQ(op.errores.size(), 1u);
        EXPECT_THAT(op.errores[0], testing::StartsWith("6 Artículos, línea 1, columna 18: el valor está fuera"));
    }
}

TEST_P(TotalesDeLinea, TaskAndOtherConceptAmountsFromTypedValues) {
    vouchers::AjustesDeLinea a;
    a.alicIva = 21;
    auto tarea = [](const char* letra, const char* neto, const char* minutos) {
        vouchers::LineaTarea l;
        l.letra = letra;
        l.sinIva = Imp(neto);
        l.minutos = Imp(minutos);
        return l;
    };
    auto resumen = [](const vouchers::ImportesTarea& o) {
        Resumen s;
        if (o.exenta) s.r.push_back(*o.exenta ? "exenta" : "gravada");
        s.Pon("sinIva", o.sinIva);
        s.Pon("precio", o.precio);
        s.Pon("total", o.total);
        return s.r;
    };
    Operador op;
    op.respuesta = platform::ui::vbIgnore;
    EXPECT_EQ(resumen(vouchers::TotalesDeTarea(tarea("B", "1000", "90"), a, op.Aviso())),
              (std::vector<std::string>{"gravada", "sinIva 1000", "precio 1210/2", "total 1815/2"}));
    // 100.01 by 45 minutes is 4500.45, in hours 75.0075, shown 75.01.
    EXPECT_EQ(resumen(vouchers::TotalesDeTarea(tarea("A", "100.01", "45"), a, op.Aviso())),
              (std::vector<std::string>{"gravada", "sinIva 100.01", "precio 100.01/2", "total 75.01/2"}));
    vouchers::LineaTarea exenta = tarea("B", "1000", "90");
    exenta.exenta = true;
    exenta.tasa = Imp("10.5");
    EXPECT_EQ(resumen(vouchers::TotalesDeTarea(exenta, a, op.Aviso())),
              (std::vector<std::string>{"exenta", "sinIva 1000", "precio 1000/2", "total 1500/2"}));
    vouchers::LineaTarea final = tarea("B", "1000", "90");
    final.totalFinal = true;
    final.precio = Imp("500");
    EXPECT_EQ(resumen(vouchers::TotalesDeTarea(final, a, op.Aviso())), (std::vector<std::string>{"total 750/2"}));
    EXPECT_THAT(op.errores, testing::IsEmpty());
    // A task without its row: both steps that use its mark are told; ignored,
    // the total is taken from the price as it stands.
    vouchers::LineaTarea sinFila = tarea("B", "1000", "60");
    sinFila.exenta = Leido<bool>::Fallo(vb::Error(3021, "Either BOF or EOF is True"));
    sinFila.precio = Imp("7");
    EXPECT_EQ(resumen(vouchers::TotalesDeTarea(sinFila, a, op.Aviso())),
              (std::vector<std::string>{"sinIva 1000", "total 7/2"}));
    EXPECT_EQ(op.errores.size(), 2u);

    auto concepto = [&](const char* neto, bool exento, bool totalFinal) {
        vouchers::LineaConcepto l;
        l.sinIva = Imp(neto);
        l.exenta = exento;
        l.totalFinal = totalFinal;
        Resumen s;
        const vouchers::ImportesConcepto o = vouchers::TotalesDeConcepto(l, a, op.Aviso());
        s.Pon("sinIva", o.sinIva);
        s.Pon("conIva", o.conIva);
        return s.r;
    };
    // The IVA of 100.005 is 21.00105, at four decimals 21.0010: 121.006 shown 121.01.
    EXPECT_EQ(concepto("100.005", false, false), (std::vector<std::string>{"sinIva 100/2", "conIva 121.01/2"}));
    EXPECT_EQ(concepto("100.015", true, false), (std::vector<std::string>{"sinIva 100.02/2", "conIva 100.02/2"}));
    EXPECT_THAT(concepto("100.015", false, true), testing::IsEmpty());
}

// Exact products: whole, their text and their amount at four decimals.
TEST(ProductoDeLinea, ExactUntilTakenAsAnAmount) {
    const struct {
        const char* importe;
        const char* cantidad;
        const char* texto;
        const char* importeLeido;  // nullptr: beyond an amount
    } casos[] = {
        {"0.0001", "0.5", "0.00005", "0"},
        {"0.0003", "0.5", "0.00015", "0.0002"},
        {"-0.0003", "0.5", "-0.00015", "-0.0002"},
        {"0.0001", "0.0001", "0.00000001", "0"},
        {"12345.6789", "1234.5678", "15241577.63907942", "15241577.6391"},
        {"90000000", "90000000", "8100000000000000", nullptr},
        {"922337203685477.5807", "1", "922337203685477.5807", "922337203685477.5807"},
        {"-922337203685477.5807", "-1", "922337203685477.5807", "922337203685477.5807"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.importe) + " x " + c.cantidad);
        const ProductoDeLinea p = ProductoDeLinea::De(Imp(c.importe), Imp(c.cantidad));
        EXPECT_EQ(p.Texto('.'), c.texto);
        const std::optional<Currency> leido = p.AImporte();
        if (c.importeLeido) EXPECT_EQ(leido, Imp(c.importeLeido));
        else EXPECT_EQ(leido, std::nullopt);
    }
    EXPECT_EQ(ProductoDeLinea::De(Imp("6.8816"), Imp("1.25")) - ProductoDeLinea::De(Imp("6.1934"), Imp("1.25")),
              ProductoDeLinea::De(Imp("0.6882"), Imp("1.25")));
    EXPECT_EQ(ProductoDeLinea::De(Imp("-2.5")).Texto(','), "-2,5");
    EXPECT_EQ(ProductoDeLinea::De(Imp("-0.0001"), Imp("0.0001")).AImporte(), Currency());
}

INSTANTIATE_TEST_SUITE_P(Locales, TotalesDeLinea, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace totaleslinea
