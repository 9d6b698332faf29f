// The elements of a grid line as a posting pass reads them, on a table in
// memory: an entry's rules by line kind, an exit's, and when a line has
// another element.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ui/cell_table.h"
#include "vouchers/stock/stock_posting.h"

namespace elementosposteotest {

namespace ps = vouchers::posteo_stock;

const std::string kMarca = "\xC3\xBF";  // the list mark of code 255

// The text at the width of the lot and series columns.
std::string A25(const std::string& t) { return t + std::string(25 - t.size(), ' '); }

// Row 0 is the header, so the line sits at row 1, the row that Lectura() and the OtroElemento
// calls name. Cells not given stay empty, which is how a case leaves a line kind switched off.
platform::ui::GrillaMemoria Linea(const std::map<int, std::string>& celdas) {
    platform::ui::GrillaMemoria g(2, 100);
    for (const auto& [col, texto] : celdas) g.SetTextMatrix(1, col, texto);
    return g;
}

// The case tables fill this by position, inputs first and expected results last, so a field added
// or moved here shifts the values of both tables.
struct Caso {
    const char* nombre;
    std::map<int, std::string> celdas;
    // One element already cut from the lists of columns 24 and 25. By line kind e25 is a quantity
    // or a series: "6" beside lot L2, "A1" on a series line.
    std::string e24, e25;
    int32_t elementos = 1;
    bool transferencia = false;
    std::string loteFijo;
    std::string lote, serie;  // as written (blank: 25 spaces, "" none)
    double cantidad;
    bool salta;
};

// EXPECT rather than ASSERT, so one run reports every field that differs; the caller's
// SCOPED_TRACE names the case. The quantities are whole numbers, so comparing doubles exactly
// holds.
void Verifica(const Caso& c, const ps::Leido& r) {
    EXPECT_EQ(r.lote, c.lote);
    EXPECT_EQ(r.serie, c.serie);
    EXPECT_EQ(r.cantidad, c.cantidad);
    EXPECT_EQ(r.salta, c.salta);
}

ps::Lectura Lectura(const Caso& c) {
    ps::Lectura l;
    l.fila = 1;
    l.e24 = c.e24;
    l.e25 = c.e25;
    l.elementos = c.elementos;
    l.transferencia = c.transferencia;
    l.loteFijo = c.loteFijo;
    return l;
}

TEST(ElementosDelPosteo, EntradaPorClaseDeLinea) {
    const std::string blanco(25, ' ');
    // A "1" in column 49, 64, 22 or 23 picks the rule. Sizes take the quantity from e25 (3, not
    // the line's 5); plain series count 1 each. Lots take e25 only when there are several
    // elements: 6 of a line of 10, but the line's 4 when the lot is alone. A zero skips the
    // element if column 23 asks for a lot; otherwise the line's 7 stands. A fixed lot also keeps
    // the line's quantity.
    const Caso casos[] = {
        {"perecedero: el lote de la linea, su serie leida", {{8, "12"}, {49, "1"}, {24, "LP"}}, "LP", "S9", 1, false,
         "", A25("LP"), A25("S9"), 12, false},
        {"perecedero sin lote: el lote fijo", {{8, "12"}, {49, "1"}}, "", "", 1, false, "LF", A25("LF"), blanco, 12,
         false},
        {"talle: el lote del par y la cantidad del talle", {{8, "5"}, {64, "1"}}, "ROJO" + kMarca + "38", "3", 2, false,
         "", A25("ROJO"), "", 3, false},
        {"talle de cantidad 0: nada", {{8, "5"}, {64, "1"}}, "AZUL" + kMarca + "40", "0", 2, false, "", A25("AZUL"),
         "", 0, true},
        {"serie: una de cada una", {{8, "3"}, {22, "1"}}, "L1", "A1", 3, false, "", A25("L1"), A25("A1"), 1, false},
        {"serie de un traspaso: lote y serie del par, su cantidad", {{8, "3"}, {22, "1"}}, "L1" + kMarca + "S1", "2", 1,
         true, "", A25("L1"), A25("S1"), 2, false},
        {"lotes con sus cantidades", {{8, "10"}, {23, "1"}}, "L2", "6", 2, false, "", A25("L2"), "", 6, false},
        {"lote de cantidad 0 que el articulo pide: nada", {{8, "10"}, {23, "1"}}, "L2", "0", 2, false, "", A25("L2"),
         "", 0, true},
        {"un solo lote: la cantidad de la linea", {{8, "4"}, {23, "1"}}, "L1", "9", 1, false, "", A25("L1"), "", 4,
         false},
        {"sin lote pedido y cantidad 0: la de la linea", {{8, "7"}}, "L1", "0", 2, false, "", A25("L1"), "", 7, false},
        {"lote fijo: la cantidad de la linea", {{8, "7"}, {23, "1"}}, "", "3", 2, false, "LF", A25("LF"), "", 7,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto g = Linea(c.celdas);
        Verifica(c, ps::ElementoDeEntrada(g, Lectura(c)));
    }
}

TEST(ElementosDelPosteo, SalidaPorClaseDeLinea) {
    // The text after the mark is the series, blank when nothing follows. The element's own
    // quantity wins over the line's (4 of 10), and a lot with zero is skipped even without column
    // 23, unlike an entry.
    const Caso casos[] = {
        {"sin lotes: la cantidad de la linea", {{8, "5"}}, "", "", 1, false, "", "", "", 5, false},
        {"lote marcado con su cantidad", {{8, "10"}}, "L1" + kMarca, "4", 2, false, "", A25("L1"), A25(""), 4, false},
        {"lote y serie del par", {{8, "1"}}, "L1" + kMarca + "S1", "1", 1, false, "", A25("L1"), A25("S1"), 1, false},
        {"lote sin marca", {{8, "2"}}, "L3", "2", 1, false, "", A25("L3"), A25(""), 2, false},
        {"lote de cantidad 0: nada", {{8, "4"}}, "L2" + kMarca, "0", 2, false, "", A25("L2"), A25(""), 0, true},
        {"talle: el lote sin la marca final", {{8, "2"}, {64, "1"}}, "ROJO" + kMarca, "2", 1, false, "", A25("ROJO"),
         "", 2, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Not const, unlike the entry test: reading an exit writes to column 64 of the grid.
        auto g = Linea(c.celdas);
        Verifica(c, ps::ElementoDeSalida(g, Lectura(c)));
        // A blank size cell is left as "0".
        EXPECT_EQ(g.TextMatrix(1, 64), c.celdas.count(64) ? c.celdas.at(64) : "0");
    }
}

TEST(ElementosDelPosteo, OtroElemento) {
    struct Otro {
        const char* nombre;
        std::map<int, std::string> celdas;
        int signo, j;
        int32_t elementos;
        bool sigue;
    };
    // j counts from 1, and signo is 1 for an entry, -1 for an exit. Reading stops at the last
    // element; an entry of lots also stops once j reaches the line's quantity, so j = 2 of 3 ends
    // at quantity 2 and goes on at 3. Column 22 or 64 lifts that second limit.
    const Otro casos[] = {
        {"un solo elemento", {{8, "5"}}, 1, 1, 1, false},
        {"ultimo de varios", {{8, "5"}}, -1, 3, 3, false},
        {"salida: hasta el ultimo", {{8, "1"}}, -1, 1, 3, true},
        {"entrada de lotes: hasta la cantidad de la linea", {{8, "2"}}, 1, 2, 3, false},
        {"entrada de lotes: bajo la cantidad sigue", {{8, "3"}}, 1, 2, 3, true},
        {"entrada de series: la cantidad no corta", {{8, "1"}, {22, "1"}}, 1, 2, 3, true},
        {"entrada por talle: la cantidad no corta", {{8, "1"}, {64, "1"}}, 1, 2, 3, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ps::OtroElemento(Linea(c.celdas), 1, c.signo, c.j, c.elementos), c.sigue);
    }
}

}  // namespace elementosposteotest
