// The quantity to apply and timber measures, the merge of equal boards, the
// line's closing and the measure columns, as tables under the station's
// locale; the merge on a small grid.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/cell_table.h"
#include "voucher_class_fixture.h"
#include "voucher_load_cells.h"
#include "vouchers/cmn_cptes/voucher_load_line_closing.h"

namespace cierrelineatest {

namespace carga = vouchers::carga;

using namespace celdascarga;

// Checks the last steps of loading a line: quantity and timber cells, the merge of equal boards,
// the closing cells and the measure columns. Except for the merge, which works on a small grid in
// memory, the steps take a struct of values and return cells that Final keys by column, so Nada
// means a column was not written. Lambdas answer the lookups and record whether they were used.
// Madera builds on this class to share its locale setup and adds the grid.
class CierreDeLinea : public clasecptestest::ConClaseEnLocale {};

// ---- Quantity to apply and timber measures ----

TEST_P(CierreDeLinea, QuantityToApplyAndNumber) {
    struct Caso {
        const char* que;
        std::string programa;
        ado::Value cantidad;
        double aplicada;
        std::string c26;
    };
    // Column 26 is the quantity less what was applied, 10 - 4 = 6; in return mode the applied
    // amount is negative, so 10 - (-4) = 14. The program name in the third case switches to the
    // pending quantity instead, and a Null quantity gives an empty cell.
    const Caso casos[] = {
        {"10 less 4", "quendaril", 10, 4, "6"},
        {"return mode", "quendaril", 10, -4, "14"},
        {"Arvendil: the pending quantity", "ARVENDIL", 10, 4, "2,5"},
        {"Null quantity", "quendaril", N, 4, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosMedidas d;
        d.Programa = c.programa;
        d.Cantidad = c.cantidad;
        d.Aplicada = c.aplicada;
        // Set in every case, so a 6 or 14 in column 26 also shows that the pending quantity was
        // ignored there.
        d.Pendiente = 2.5;
        d.SucNroLetra = " 000100000220X ";
        d.Maderera = false;
        bool preguntada = false;
        const auto r = carga::AplicarNumeroYMedidas(d, [&] {
            preguntada = true;
            return std::string("1");
        });
        const auto m = Final(r.celdas);
        EXPECT_EQ(m.at(26), Coma(c.c26));
        EXPECT_EQ(m.at(72), "000100000220X");
        // With timber off, columns 26 and 72 are the entire result, and the article's measures
        // flag is not even looked up.
        EXPECT_EQ(m.size(), 2u);
        EXPECT_TRUE(r.ocultas.empty());
        EXPECT_FALSE(r.Maderera);
        EXPECT_FALSE(preguntada);
    }
}

TEST_P(CierreDeLinea, TimberMeasuresAndHiddenCells) {
    struct Caso {
        const char* que;
        bool maderera, compras, convertir;
        std::string pide, unidad;
        Opt c86, c3, c4, c10, c15, c16;
        std::vector<int> ocultas;
    };
    // A flag of "1" or SI turns the measures on; an empty one or NO, in any case and with outer
    // spaces, writes 0 to column 86 and hides 3, 4 and 10. With measures on, thickness and width
    // are filled, and column 10 is either filled with 3,2, when the unit matches MadTiras without
    // regard to case, or hidden.
    const Caso casos[] = {
        {"timber off", false, false, false, "SI", "TIR", Nada, Nada, Nada, Nada, Nada, Nada, {}},
        {"purchase", true, true, false, "SI", "TIR", Nada, Nada, Nada, Nada, Nada, Nada, {}},
        {"Null measures flag", true, false, false, "", "TIR", "0", Nada, Nada, Nada, "P2", "2", {3, 4, 10}},
        {"measures flag NO", true, false, false, " no ", "TIR", "0", Nada, Nada, Nada, "P2", "2", {3, 4, 10}},
        {"strips", true, false, false, "1", "tir", "1", "2", "4", "3,2", "P2", "2", {}},
        {"other unit", true, false, false, "SI", "UN", "1", "2", "4", Nada, "P2", "2", {10}},
        {"rate 300", true, false, true, "SI", "UN", "1", "2", "4", Nada, "P2", "600", {10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosMedidas d;
        d.Cantidad = 1;
        d.Maderera = c.maderera;
        d.EsSistemaCompras = c.compras;
        d.ConvertirMoneda = c.convertir;
        d.MadTiras = "TIR";
        d.Col5 = c.unidad;
        d.Espesor = " 2 ";
        d.ancho = 4;
        d.Equiv_UDBase = 3.2;
        d.Ud_Pr = " P2";
        d.Importe_Ud = M(2);
        // The rate is present in every case but counts only when converting: 2 x 300 = 600 in
        // column 16, otherwise the plain 2.
        d.Cotizacion = M(300);
        const auto r = carga::AplicarNumeroYMedidas(d, [&] { return c.pide; });
        const auto m = Final(r.celdas);
        auto esperado = [&](const Opt& o) { return o ? Opt(Coma(*o)) : Nada; };
        EXPECT_EQ(Celda(m, 86), c.c86);
        EXPECT_EQ(Celda(m, 3), c.c3);
        EXPECT_EQ(Celda(m, 4), c.c4);
        EXPECT_EQ(Celda(m, 10), esperado(c.c10));
        EXPECT_EQ(Celda(m, 15), c.c15);
        EXPECT_EQ(Celda(m, 16), c.c16);
        EXPECT_EQ(r.ocultas, c.ocultas);
        // The returned flag is not a copy of the input: a purchase with timber on gets false, in
        // step with column 86 staying unwritten.
        EXPECT_EQ(r.Maderera, c.c86.has_value());
    }
}

// ---- Timber merge ----

class Madera : public CierreDeLinea {
protected:
    // A board row: code, unit, thickness, width, price per unit of measure,
    // pieces, length, unit price and the amounts that go with them.
    void Fila(int f, const std::string& codigo, const std::string& espesor, const std::string& pieces,
              const std::string& largo, const std::string& precio, const std::string& udm = "7") {
        g_.SetTextMatrix(f, 0, codigo);
        g_.SetTextMatrix(f, 5, "P2");
        g_.SetTextMatrix(f, 3, espesor);
        g_.SetTextMatrix(f, 4, "6");
        g_.SetTextMatrix(f, 16, udm);
        g_.SetTextMatrix(f, 8, pieces);
        g_.SetTextMatrix(f, 10, Coma(largo));
        g_.SetTextMatrix(f, 17, Coma(precio));
        // The numbers are parsed before Coma touches them, so the arguments must be plain numbers
        // whatever the locale under test.
        const double p = std::stod(pieces), u = std::stod(precio);
        g_.SetTextMatrix(f, 12, std::to_string(static_cast<int>(p * std::stod(largo))));
        g_.SetTextMatrix(f, 18, std::to_string(static_cast<int>(p * u)));
        // The cast drops the decimals: 5 x 56 x 1.21 = 338.8 is stored as 338, which the merged
        // sum of 943 relies on.
        g_.SetTextMatrix(f, 21, std::to_string(static_cast<int>(p * u * 1.21)));
        // The unit cost follows the price: 30 for a price of 50, 36 for any other. The weighted
        // cost of 32 in the merge test depends on this pair.
        g_.SetTextMatrix(f, 41, Coma(precio == "50" ? "30" : "36"));
        g_.SetTextMatrix(f, 43, "1");
        g_.SetTextMatrix(f, 96, "0");
    }
    void Filas(int n) { g_.SetRows(n); }
    // Starts with the header row alone, so a test must call Filas before it fills a line. Growing
    // the grid has to keep the rows already there, as the second merge below expects.
    platform::ui::GrillaMemoria g_{1, 120};
};

// Pieces and totals are added and the unit figures worked out again from the sums. Pieces are 10 +
// 5 = 15 and total length 10 x 3 + 5 x 6 = 60, so the length becomes 60 / 15 = 4. The amounts 500
// + 280 = 780 give a price of 780 / 15 = 52. The code matches without regard to case, and the new
// last row disappears.
TEST_P(Madera, EqualBoardsMergeIntoTheFirstRow) {
    Filas(3);
    Fila(1, "TAB-1", "2", "10", "3", "50");
    Fila(2, "tab-1", "2", "5", "6", "56");
    ASSERT_EQ(carga::AgrupaLineaMaderera(g_), 1);
    EXPECT_EQ(g_.Rows(), 2);
    const std::map<int, std::string> esperadas = {
        {8, "15"}, {10, "4"}, {87, "4"}, {17, "52"}, {20, "52"}, {12, "60"}, {18, "780"},
        {21, "943"},  // 605 + 338
        {41, "32"},   // (30 x 10 + 36 x 5) / 15
        {43, "1"},    {96, "0"},
    };
    for (const auto& [col, texto] : esperadas) EXPECT_EQ(g_.TextMatrix(1, col), texto) << col;

    // A third line of the same board goes into the same row.
    Filas(3);
    // This line already has the merged length and price, so only the pieces move: (60 + 20) / 20
    // is still 4 and (780 + 260) / 20 still 52.
    Fila(2, "TAB-1", "2", "5", "4", "52");
    ASSERT_EQ(carga::AgrupaLineaMaderera(g_), 1);
    EXPECT_EQ(g_.TextMatrix(1, 8), "20");
    EXPECT_EQ(g_.TextMatrix(1, 10), "4");
    EXPECT_EQ(g_.TextMatrix(1, 17), "52");
}

TEST_P(Madera, RowsThatDoNotMerge) {
    struct Caso {
        const char* que;
        std::string codigoArriba, espesorArriba, udmArriba, codigo, espesor, piezasArriba, piezas;
    };
    // A merge needs the same code, thickness and price per unit of measure, and the thickness is
    // compared as text, so 2 and 2.0 differ. Pieces of 5 and -5 add up to 0, which would leave the
    // averages without a divisor.
    const Caso casos[] = {
        {"other thickness", "TAB-1", "3", "7", "TAB-1", "2", "10", "5"},
        {"2 against 2.0", "TAB-1", "2", "7", "TAB-1", "2.0", "10", "5"},
        {"other price per unit of measure", "TAB-1", "2", "8", "TAB-1", "2", "10", "5"},
        {"\"*\" never merges", "*", "2", "7", "*", "2", "10", "5"},
        {"pieces adding up to 0", "TAB-1", "2", "7", "TAB-1", "2", "5", "-5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Filas(3);
        Fila(1, c.codigoArriba, c.espesorArriba, c.piezasArriba, "3", "50", c.udmArriba);
        Fila(2, c.codigo, c.espesor, c.piezas, "6", "56");
        // A result of 0 means no merge, and the row above must then be untouched: its pieces and
        // length are read back as they were filled in.
        EXPECT_EQ(carga::AgrupaLineaMaderera(g_), 0);
        EXPECT_EQ(g_.Rows(), 3);
        EXPECT_EQ(g_.TextMatrix(1, 8), c.piezasArriba);
        EXPECT_EQ(g_.TextMatrix(1, 10), "3");
    }
    // Only the header row and the new one: nothing to look at.
    Filas(2);
    Fila(1, "TAB-1", "2", "10", "3", "50");
    EXPECT_EQ(carga::AgrupaLineaMaderera(g_), 0);
    EXPECT_EQ(g_.Rows(), 2);
}

// Row 3 equals both rows above it. Row 1 takes its pieces, 10 + 10 = 20, and row 2 keeps its 10;
// adding the line to both would count it twice.
TEST_P(Madera, TwoMatchesOnlyTheUpperOneTakesTheLine) {
    Filas(4);
    Fila(1, "TAB-1", "2", "10", "3", "50");
    Fila(2, "TAB-1", "2", "10", "3", "50");
    Fila(3, "TAB-1", "2", "10", "3", "50");
    EXPECT_EQ(carga::AgrupaLineaMaderera(g_), 1);
    EXPECT_EQ(g_.TextMatrix(1, 8), "20");
    EXPECT_EQ(g_.TextMatrix(2, 8), "10");
    EXPECT_EQ(g_.Rows(), 3);
}

// ---- The line's closing ----

TEST_P(CierreDeLinea, PackagesProformaExemptionAndCost) {
    struct Caso {
        const char* que;
        std::string destino, tcLinea, base, unidad, descripcion, procedencia, condicion, col41;
        bool encontrado, modificacion, noConvertir, bultos;
        ado::Value cantBL;
        Opt c66, c19, c36, c41, c66despues;
    };
    // Column 66 normally takes Cant_BL, 2. An order line in BL with a kilogram base going into FC
    // takes the equivalence, 50, unless the voucher is being modified or the setting forbids it.
    // PROFORMA alone into FP marks column 19, while with a number behind it into NCFP the number
    // goes to column 36. EXENTO LEY exempts with IVA condition 3 but not with 1. Neither text
    // counts when the article was not found.
    const Caso casos[] = {
        {"kilogram packages", "FC", "NP", "KG", "BL", "", "", "1", "5", true, false, false, false, 2, "50", Nada, Nada,
         Nada, Nada},
        {"kilograms when modifying", "FC", "NP", "KG", "BL", "", "", "1", "5", true, true, false, false, 2, "2", Nada,
         Nada, Nada, Nada},
        {"kilograms kept by the setting", "FC", "NP", "KG", "BL", "", "", "1", "5", true, false, true, false, 2, "2",
         Nada, Nada, Nada, Nada},
        {"Null packages", "FC", "FC", "UN", "UN", "", "", "1", "5", true, false, false, false, N, "", Nada, Nada, Nada,
         Nada},
        {"proforma into FP", "fp", "FC", "UN", "UN", "proforma", "", "1", "5", true, false, false, false, 2, "2", "1",
         Nada, Nada, Nada},
        {"proforma rate into NCFP", "NCFP", "FC", "UN", "UN", "PROFORMA10.5", "", "1", "5", true, false, false, false,
         2, "2", Nada, "10.5", Nada, Nada},
        {"proforma into FC", "FC", "FC", "UN", "UN", "PROFORMA", "", "1", "5", true, false, false, false, 2, "2", Nada,
         Nada, Nada, Nada},
        {"eight other characters", "FP", "FC", "UN", "UN", "PROFORMX", "", "1", "5", true, false, false, false, 2, "2",
         Nada, Nada, Nada, Nada},
        {"not starting with it", "FP", "FC", "UN", "UN", "XPROFORMA1", "", "1", "5", true, false, false, false, 2, "2",
         Nada, Nada, Nada, Nada},
        {"exempt by law", "FC", "FC", "UN", "UN", "", " exento ley ", " 3 ", "5", true, false, false, false, 2, "2",
         "1", Nada, Nada, Nada},
        {"law, registered customer", "FC", "FC", "UN", "UN", "", "EXENTO LEY", "1", "5", true, false, false, false, 2,
         "2", Nada, Nada, Nada, Nada},
        {"article not found", "FP", "FC", "UN", "UN", "PROFORMA", "EXENTO LEY", "3", "5", false, false, false, false,
         2, "2", Nada, Nada, Nada, Nada},
        {"order without cost", "FC", "np", "UN", "UN", "", "", "1", "", true, false, false, false, 2, "2", Nada, Nada,
         "12,5", Nada},
        {"order with zero cost", "FC", "NP", "UN", "UN", "", "", "1", "0", true, false, false, false, 2, "2", Nada,
         Nada, "12,5", Nada},
        {"order with its cost", "FC", "NP", "UN", "UN", "", "", "1", "12,5", true, false, false, false, 2, "2", Nada,
         Nada, Nada, Nada},
        {"padded order type", "FC", "NP  ", "UN", "UN", "", "", "1", "", true, false, false, false, 2, "2", Nada, Nada,
         Nada, Nada},
        {"packages asked", "FC", "NP", "KG", "BL", "", "", "1", "5", true, false, false, true, 2, "50", Nada, Nada,
         Nada, "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosCierre d;
        d.CpteDestino = c.destino;
        d.TCLinea = c.tcLinea;
        d.IdUnidadBase = c.base;
        d.IdUnidad = c.unidad;
        d.UnidadKG = "KG";
        d.Equiv_UDBase = 50;
        d.Cant_BL = c.cantBL;
        d.CANT_KG = N;
        d.CANT_M3 = " 0.5";
        d.DescripAbrev = c.descripcion;
        d.Procedencia = c.procedencia;
        d.CondicionIva = c.condicion;
        d.Col41 = Coma(c.col41);
        d.ArticuloEncontrado = c.encontrado;
        d.esModificacion = c.modificacion;
        d.NoConvertirBLaKG = c.noConvertir;
        d.PideBultosAPP = c.bultos;
        int preguntas = 0;
        // The qualifier is required: inside these tests the bare name CierreDeLinea means the
        // fixture class.
        const carga::Cierre r = carga::CierreDeLinea(d, [&] {
            ++preguntas;
            return Coma("12,5");
        });
        // Column 66 can be in both groups with different values. When packages are asked for, the
        // first holds 50 and the second 2, so the second must be written later for the 2 to stand.
        const auto antes = Final(r.antes), despues = Final(r.despues);
        EXPECT_EQ(Celda(antes, 66), c.c66);
        EXPECT_EQ(Celda(antes, 67), Opt(""));
        EXPECT_EQ(Celda(antes, 65), Opt(" 0.5"));
        EXPECT_EQ(Celda(antes, 19), c.c19);
        // Compared without Coma: the rate is cut out of the description and keeps its point under
        // every locale.
        EXPECT_EQ(Celda(antes, 36), c.c36);
        EXPECT_EQ(Celda(antes, 41), c.c41 ? Opt(Coma(*c.c41)) : Nada);
        // The cost is looked up only for an order whose column 41 is empty or 0. The type must
        // match without padding, so "NP  " does not ask.
        EXPECT_EQ(preguntas, c.c41 ? 1 : 0);
        EXPECT_EQ(Celda(despues, 66), c.c66despues);
    }
}

// When the line was merged, its quantities are added to those of the kept row: 3 + 2 = 5 and 12,5
// + 30 = 42,5, with a Null quantity adding nothing. The later group must also carry 5, since a
// bare 2 would overwrite the sum.
TEST_P(CierreDeLinea, MergedLineAddsItsQuantitiesToTheKeptRow) {
    carga::DatosCierre d;
    d.TCLinea = "FC";
    d.Cant_BL = 2;
    d.CANT_KG = 30;
    d.CANT_M3 = N;
    d.PideBultosAPP = true;
    d.Agrupada = true;
    d.Previo66 = "3";
    d.Previo67 = Coma("12,5");
    d.Previo65 = "1";
    const carga::Cierre r = carga::CierreDeLinea(d, [] { return std::string(); });
    const auto antes = Final(r.antes);
    EXPECT_EQ(antes.at(66), "5");
    EXPECT_EQ(antes.at(67), Coma("42,5"));
    EXPECT_EQ(antes.at(65), "1");
    EXPECT_EQ(Final(r.despues).at(66), "5");
}

// ---- Measure columns ----

TEST_P(CierreDeLinea, MeasureColumnsFromTheEquivalenceOrTheConversion) {
    struct Caso {
        const char* que;
        std::string unidad, cantidad, equivUnidad, equiv, pideEquiv;
        Opt c66, c65, c67;
    };
    // The conversion answers 100 times the quantity into packages, 0 (no
    // equivalence) into cubic metres and 2 times into kilograms.
    const Caso casos[] = {
        {"asks for an equivalent: no packages", "UN", "3", "UN", "3", "-1", Nada, "0", "6"},
        {"kilograms in kilograms", "KG", "2,5", "KG", "9", "0", "250", "0", "2,5"},
        {"equivalence in cubic metres", "P2", "4", "M3", "0,25", "0", "400", "0,25", "8"},
        {"cubic metres in cubic metres", "m3", "4", "M3", "7", "0", "400", "4", "8"},
        {"equivalence in packages", "UN", "4", "BL", "2", "0", "2", "0", "8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::FilaMedidas f{"TAB-1", c.unidad, Coma(c.cantidad), c.equivUnidad, Coma(c.equiv), c.pideEquiv};
        std::vector<std::string> pedidas;
        const auto m = Final(carga::CantidadesDeMedida(
            f, "BL", "M3", "KG", [&](const std::string& art, const std::string& u, double q, const std::string& a) {
                pedidas.push_back(art + "/" + u + ">" + a);
                return a == "BL" ? q * 100 : a == "KG" ? q * 2 : 0.0;
            }));
        auto esperado = [&](const Opt& o) { return o ? Opt(Coma(*o)) : Nada; };
        EXPECT_EQ(Celda(m, 66), esperado(c.c66));
        EXPECT_EQ(Celda(m, 65), esperado(c.c65));
        EXPECT_EQ(Celda(m, 67), esperado(c.c67));
        // The prefix is the six characters of "TAB-1/", the unit and the ">", so each conversion
        // must start from the row's own article and unit, with the unit's case unchanged.
        for (const auto& p : pedidas) EXPECT_EQ(p.substr(0, 6 + c.unidad.size() + 1), "TAB-1/" + c.unidad + ">");
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CierreDeLinea, voucherstest::kLocales, voucherstest::NombreLocale);
// Deriving from CierreDeLinea does not carry over its instantiation; without this line the merge
// tests would not run.
INSTANTIATE_TEST_SUITE_P(Locales, Madera, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace cierrelineatest
