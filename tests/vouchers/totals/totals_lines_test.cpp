// The totals of one voucher line while it is entered, in the C and the
// Argentine locale: tasks by letter, exempt mark and time, articles by letter,
// exempt line or voucher, final prices, proforma IVA and TotalFinal, other
// concepts exempt or taxed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "vouchers/totals/totals.h"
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

INSTANTIATE_TEST_SUITE_P(Locales, TotalesDeLinea, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace totaleslinea
