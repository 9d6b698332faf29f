// The line checks on grids in memory, under both station locales. The current
// line shown in a window's status bar: line_checks_window_test.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "line_checks_fixture.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "support/locales.h"

namespace {

using lineastest::ChequeosDeLineas;
using lineastest::Grilla;
using lineastest::Lineas;

// The check adds the lines in use in the three grids to agregar and compares the sum with the
// limit for the voucher's type and letter. The limit comes back in cant and the lines in use in
// usadas.
TEST_P(ChequeosDeLineas, LineasQueCabenEnElFormulario) {
    // The demo's invoice A holds 30 lines; a second row of its set-up, entered later, is not read.
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CantLineas) VALUES ('FC', 'A', '5')");
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CantLineas) VALUES ('RM', 'R', '20')");
    // A stored limit of 0 is kept apart from ND, which has no row at all; both must end as no
    // limit.
    Ejecuta("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CantLineas) VALUES ('NC', 'A', '0')");
    // Lineas(6, 2) gives six coded rows with a blank one after each of the first two, so 8 rows
    // count as 6. The blank rows hold spaces and a quantity of 9: a count that went by untrimmed
    // text or by quantity would pass 18.
    auto tareas = Grilla(Lineas(6, 2));
    auto articulos = Grilla(Lineas(10, 3));
    auto otros = Grilla(Lineas(2, 2));  // 18 lines in use, 7 blank ones between them
    struct Caso {
        const char* tc;
        const char* letra;
        int32_t agregar;
        int32_t cantLineasAntes;
        int16_t anteriores;
        bool cabe;
        int32_t cantLineas;
        int32_t usadas;  // -7: left as it was
    };
    // The limit is inclusive: 18 + 2 = 20 fits in 20 and 18 + 3 = 21 does not; for the invoice 18
    // + 12 = 30 fits and 31 does not. With anteriores at -1 the table's 20 is not used, so the 18
    // lines fail against a passed 10 and pass against a passed 18.
    const Caso casos[] = {
        {"RM", "R", 2, 0, 0, true, 20, 18},
        {"RM", "R", 3, 0, 0, false, 20, 18},
        {"RM", "R", 0, 0, 0, true, 20, 18},
        {"FC", "A", 12, 0, 0, true, 30, 18},
        {"FC", "A", 13, 0, 0, false, 30, 18},
        {"RM", "R", 0, 10, -1, false, 10, 18},  // the line count as passed
        {"RM", "R", 0, 18, -1, true, 18, 18},
        {"NC", "A", 500, 7, 0, true, 0, -7},    // 0: no limit
        {"ND", "A", 500, 7, 0, true, 0, -7},    // no row: no limit
        {"F'C", "A", 500, 7, 0, true, 0, -7},   // a quote finds no form
    };
    for (const auto& c : casos) {
        std::string tc = c.tc, letra = c.letra;
        int32_t cant = c.cantLineasAntes;
        // No count can give -7, so finding it afterwards proves that the call left usadas
        // unwritten.
        int32_t usadas = -7;
        EXPECT_EQ(cls_.ValidaCantidadLineasCpte(tc, letra, tareas.get(), articulos.get(), otros.get(), cant, usadas,
                                                c.agregar, c.anteriores),
                  c.cabe)
            << c.tc << " +" << c.agregar;
        EXPECT_EQ(cant, c.cantLineas) << c.tc << " +" << c.agregar;
        EXPECT_EQ(usadas, c.usadas) << c.tc << " +" << c.agregar;
    }

    // Without grids nothing is in use; an electronic voucher has no limit.
    std::string tc = "RM", letra = "R";
    // Zero lines in use plus 20 new ones reach the limit of RM R exactly.
    int32_t cant = 0, usadas = -7;
    EXPECT_TRUE(cls_.ValidaCantidadLineasCpte(tc, letra, nullptr, nullptr, nullptr, cant, usadas, 20, 0));
    EXPECT_EQ(usadas, 0);
    // The flag wins over the stored limit of 20: 1000 more lines fit, cant goes from 5 to 0 and
    // the lines are not counted, as with the forms that have no limit. It stays set on cls_, so
    // checks that need a limit belong above this line.
    cls_.esElectronica = true;
    cant = 5;
    usadas = -7;
    EXPECT_TRUE(cls_.ValidaCantidadLineasCpte(tc, letra, tareas.get(), articulos.get(), otros.get(), cant, usadas,
                                              1000, 0));
    EXPECT_EQ(cant, 0);
    EXPECT_EQ(usadas, -7);
}

TEST_P(ChequeosDeLineas, ErrorDeLecturaAbandonadoNoCabe) {
    Ejecuta("DROP TABLE TA_CONFIG_IMP_CPTE");
    auto articulos = Grilla(Lineas(1, 0));
    // The data layer tells the failed read; reading the closed result is the
    // check's own error, abandoned.
    op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("TA_CONFIG_IMP_CPTE");
    // Ignoring the first message lets the routine go on to the closed recordset, which raises
    // 3704; Abort on this second one makes it leave.
    op_.AnswerMsgBox(platform::ui::vbAbort)
        .TextContains("(3704)")
        .Title("ADODB.Recordset - ValidaCantidadLineasCpte Aviso al operador!!! - 5 ");
    std::string tc = "RM", letra = "R";
    int32_t cant = 7, usadas = -7;
    // A failed read counts as not fitting, even with a single line in use. The routine leaves
    // before it writes usadas, hence the -7 below.
    EXPECT_FALSE(cls_.ValidaCantidadLineasCpte(tc, letra, nullptr, articulos.get(), nullptr, cant, usadas, 0, 0));
    EXPECT_EQ(usadas, -7);
}

// An item is a row whose code is not blank, and units are summed over the articles' quantity
// column for such rows only: 1.5 + 2 = 3.5, with the 4 beside the blank code left out.
TEST_P(ChequeosDeLineas, CuentaItemsYUnidades) {
    auto tareas = Grilla({{"T1", "", "", ""}, {"", "", "", ""}, {"T2", "", "", ""}});
    // The quantity has to be read as 1.5 under either locale, so its text goes through Coma.
    const std::string mitad = Coma("1,5");
    auto articulos = Grilla({{"A1", "", mitad, ""}, {" ", "", "4", ""}, {"A2", "", " 2 ", ""}});
    auto otros = Grilla({{"Flete", "", "", ""}});
    int32_t t = -1, a = -1, o = -1;
    double u = -1;
    EXPECT_EQ(cls_.CuentaItems(tareas.get(), articulos.get(), otros.get(), t, a, o, u), 5);
    EXPECT_EQ(t, 2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(o, 1);
    EXPECT_DOUBLE_EQ(u, 3.5);

    // The counters still hold 2 and 1 from the first call, so the zeros below show that a null
    // grid resets its counter.
    EXPECT_EQ(cls_.CuentaItems(nullptr, articulos.get(), nullptr, t, a, o, u), 2);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(o, 0);
    EXPECT_DOUBLE_EQ(u, 3.5);
}

// Both texts are built from the grid's current row, so SetRow has to come before each reading.
// Code and description are trimmed and joined with " - ", which stays even when both are empty.
TEST_P(ChequeosDeLineas, DetalleDeLaLineaActual) {
    auto articulos = Grilla({{" 12 ", " Tornillo 8mm ", "", Coma("7,25")}, {"", "", "", "-3"}});
    articulos->SetRow(1);
    EXPECT_EQ(cls_.DetalleDeLinea(*articulos), "12 - Tornillo 8mm");
    EXPECT_EQ(cls_.DetalleDeLinea(*articulos, false), "12");
    EXPECT_EQ(cls_.StockDeLinea(*articulos), Coma("Stock: 7,25"));
    articulos->SetRow(2);
    EXPECT_EQ(cls_.DetalleDeLinea(*articulos), " - ");
    EXPECT_EQ(cls_.StockDeLinea(*articulos), "Stock: -3");
    // A grid narrower than the stock column: the cell's own error.
    auto angosta = Grilla({{"T1", "Colocación", "", ""}}, 4);
    // The detail needs columns 0 and 1 only, so it still works with 4 columns, while the stock in
    // column 34 is out of reach.
    angosta->SetRow(1);
    EXPECT_EQ(cls_.DetalleDeLinea(*angosta), "T1 - Colocación");
    try {
        cls_.StockDeLinea(*angosta);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 381);
    }
}

TEST_P(ChequeosDeLineas, ColoresDeFilasYColumnas) {
    auto g = Grilla({{"A", "", "", ""}, {"B", "", "", ""}, {"C", "", "", ""}}, 4);
    g->SetRow(2);
    g->SetCol(3);
    // Painting a row moves the current row to it, from 2 to 1, but puts the current column back at
    // 3.
    cls_.PintarFila(1, *g, 0xC0FFFF);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 3);
    for (int c = 0; c < 4; ++c) {
        g->SetRow(1);
        g->SetCol(c);
        EXPECT_EQ(g->CellBackColor(), 0xC0FFFF) << c;
        g->SetRow(2);
        EXPECT_EQ(g->CellBackColor(), -1) << c;
    }

    g->SetRow(2);
    // Bounds of -1 mean the whole column. Here the current row is kept and the column moves to the
    // painted one, the reverse of PintarFila.
    cls_.PintarColuma(1, *g, -1, -1, 0xFF0000);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    for (int r = 0; r < 4; ++r) {
        g->SetRow(r);
        EXPECT_EQ(g->CellBackColor(), 0xFF0000) << r;  // header cell included
    }
    // Rows past the end are passed over.
    cls_.PintarColuma(2, *g, 2, 9, 0x00FF00);
    g->SetRow(3);
    g->SetCol(2);
    EXPECT_EQ(g->CellBackColor(), 0x00FF00);
    g->SetRow(1);
    EXPECT_EQ(g->CellBackColor(), 0xC0FFFF);
}

// The search starts at row 1, skips the row to ignore and gives the first match in fila, comparing
// without outer blanks or case. A1 stands in rows 1 and 4: ignoring 1 finds 4, ignoring 0 or 99
// skips no line and finds 1.
TEST_P(ChequeosDeLineas, CodigosRepetidos) {
    auto g = Grilla({{"A1", "", "", ""}, {"", "", "", ""}, {" b2 ", "", "", ""}, {"a1", "", "", ""}});
    struct Caso {
        const char* codigo;
        int32_t ignorar;
        bool repetido;
        int32_t fila;  // 99: left as it was
    };
    const Caso casos[] = {
        {"A1", 0, true, 1}, {"A1", 1, true, 4},   {"B2", 3, false, 99}, {"b2", 0, true, 3},
        {"Codigo", 0, false, 99},  // the header is not a line
        {"A1", 99, true, 1}, {"Z9", 0, false, 99},
    };
    for (const auto& c : casos) {
        // One table serves the three methods, so a change to the matching in one of them has to be
        // made in the others.
        for (int cual = 0; cual < 3; ++cual) {
            int32_t fila = 99;
            const bool r = cual == 0   ? cls_.TareaRepetida(*g, c.codigo, c.ignorar, fila)
                           : cual == 1 ? cls_.ArticuloRepetido(*g, c.codigo, c.ignorar, fila)
                                       : cls_.OtrosConceptosRepetidos(*g, c.codigo, c.ignorar, fila);
            EXPECT_EQ(r, c.repetido) << c.codigo << " ignorando " << c.ignorar << " (" << cual << ")";
            EXPECT_EQ(fila, c.fila) << c.codigo << " ignorando " << c.ignorar << " (" << cual << ")";
        }
    }
    EXPECT_TRUE(cls_.ExisteEnGrid(*g, "codigo"));  // ExisteEnGrid looks at the header too
}

// The value decides, not its type: the double -4.0 is whole, and text is converted under the
// station's locale before the test.
TEST_P(ChequeosDeLineas, NumeroEsFraccion) {
    EXPECT_FALSE(cls_.NumeroEsFraccion(ado::Value(3)));
    EXPECT_FALSE(cls_.NumeroEsFraccion(ado::Value(-4.0)));
    EXPECT_TRUE(cls_.NumeroEsFraccion(ado::Value(2.5)));
    EXPECT_TRUE(cls_.NumeroEsFraccion(ado::Value(0.001)));
    EXPECT_FALSE(cls_.NumeroEsFraccion(ado::Value(100000)));   // past a 16-bit integer
    EXPECT_TRUE(cls_.NumeroEsFraccion(ado::Value(40000.5)));
    EXPECT_TRUE(cls_.NumeroEsFraccion(ado::Value(std::string(Coma("7,25")))));
}

INSTANTIATE_TEST_SUITE_P(Locales, ChequeosDeLineas, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
