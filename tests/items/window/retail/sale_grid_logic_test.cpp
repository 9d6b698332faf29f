// The sale-price-lists grid without the window: the class check, titles and
// statements, the filling of passes with their groups, the lookups by title,
// the column lengths, the recalculation of mark-ups and sale prices as one
// table of configuration, flags and row, the cell texts and the freight
// charge, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/services/rounding.h"
#include "items/window/retail/sale_grid_checks_logic.h"
#include "items/window/retail/sale_grid_logic.h"
#include "platform/util/regional.h"

namespace {

using ado::Currency;
using ado::Value;
using namespace items::ventana;

// "." in an expected text is the station's decimal sign.
std::string L(std::string s) {
    // Replaces "." with the decimal sign in force at the moment of the call, so L must run while
    // the fixture's regional settings are installed. It serves typed inputs as well as expected
    // texts: under a comma locale "157.3" becomes "157,3".
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

// Runs a test under the locale named by its parameter. The rounding step and the article decimals
// are process-wide globals, so they are set before a test and cleared after it.
class EnLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        // Step 0 means no rounding. The recalculation test overwrites it for each case; the other
        // tests keep it.
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 2;
    }
    // Without this reset the last rounding step of the calculation table would stay in the globals
    // for whatever test runs next in the same process.
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
    }
    // Belongs to the fixture object, which gtest builds anew for each test, so one locale's guard
    // does not outlive its test.
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// Arguments go in the order sale, competitor, suggested, offer. The sale title is fixed at
// "VENTA", the same text that the calculation tests use as a column header.
ClasesGrilla Clases(const char* v, const char* c, const char* s, const char* o) {
    ClasesGrilla k;
    k.venta = v;
    k.compulsa = c;
    k.sugerido = s;
    k.oferta = o;
    k.tituloVenta = "VENTA";
    return k;
}

// A blank class and a bad class are separate outcomes. A blank one sets falta and leaves the error
// empty, even beside an out-of-range class, as in "", "9", "6", "7". Otherwise the error carries
// the configuration key with the value in parentheses. The whole text must be one digit from 1 to
// 8, so "4]" fails although it starts well; the digit becomes part of a column name such as
// a.PRECIO4.
TEST(GrillaVentasClases, UnaClaseEnBlancoCallaYUnaFueraDe1a8NombraClaveYValor) {
    struct Caso {
        ClasesGrilla clases;
        bool falta;
        std::string error;
    } casos[] = {
        {Clases("4", "5", "6", "7"), false, ""},
        {Clases("4", "", "6", "7"), true, ""},
        {Clases("", "9", "6", "7"), true, ""},
        {Clases("4", "9", "6", "7"), false, "ClasePrecioCompulsa (9)"},
        {Clases("4", "5", "6", "0"), false, "ClasePrecioOferta (0)"},
        {Clases("4]", "5", "6", "7"), false, "ClasePrecioVenta (4])"},
        {Clases("4", "5", "1 OR 1=1", "7"), false, "ClasePrecioSugerido (1 OR 1=1)"},
    };
    for (const auto& c : casos) {
        // falta, error and Valido() are compared together, so a case cannot pass as blank and also
        // carry a message.
        const ChequeoClases r = ChequeaClases(c.clases);
        SCOPED_TRACE(c.clases.venta + "|" + c.clases.compulsa + "|" + c.clases.sugerido + "|" + c.clases.oferta);
        EXPECT_EQ(r.falta, c.falta);
        if (c.error.empty())
            EXPECT_EQ(r.error, "");
        else
            EXPECT_THAT(r.error, testing::HasSubstr(c.error));
        EXPECT_EQ(r.Valido(), !c.falta && c.error.empty());
    }
}

TEST(GrillaVentasTitulos, PrincipalYDetalleComoLosNombraSqlServer) {
    ClasesGrilla k = Clases("4", "5", "6", "7");
    k.tituloVenta = " VENTA ";  // the sale title as configured
    const TitulosClases t{"Compulsa", "Sugerido", "Oferta"};
    // The third argument picks the detail layout, the fourth the wording of the quantity columns.
    // The sale title keeps its configured blanks, while the other three class names gain one
    // trailing space; lookups by title have to allow for both.
    EXPECT_THAT(TitulosGrilla(k, t, false, true),
                testing::ElementsAre("LISTA O GRUPO", "MKTEORICO", "MK REAL", " VENTA ", "Compulsa ", "Sugerido ",
                                     "Oferta ", "Oferta_Desde", "Oferta_Hasta", "Cant. 1", "% Desc. 1", "Cant. 2",
                                     "% Desc. 2", "ConIVA", "", "ID"));
    // With the last flag off only the four quantity titles change. Their number and places stay
    // the same, so ConIVA remains at index 13 in both main layouts.
    EXPECT_THAT(TitulosGrilla(k, t, false, false),
                testing::ElementsAre("LISTA O GRUPO", "MKTEORICO", "MK REAL", " VENTA ", "Compulsa ", "Sugerido ",
                                     "Oferta ", "Oferta_Desde", "Oferta_Hasta", "CantidadOf2", "Precio9",
                                     "CantidadOf3", "Precio10", "ConIVA", "", "ID"));
    // The detail layout drops the four quantity columns: 16 titles become 12 and ConIVA moves from
    // index 13 to 9. Code that needs a column must therefore find it by title and not by a fixed
    // number.
    const auto detalle = TitulosGrilla(k, t, true, true);
    EXPECT_EQ(detalle.size(), 12u);
    EXPECT_EQ(detalle[9], "ConIVA");
    // A name holding "]" or "'" is only a title: the statements name no class.
    const TitulosClases raros{"Compulsa]", "D'Ambrosio", "x' --"};
    // The article and the group arrive as finished SQL literals, quotes and padding included. The
    // class title is given only to TitulosGrilla, so no odd character in it can reach a statement.
    for (const auto& p : SentenciasGrilla(k, "'                       14'", "", false)) {
        EXPECT_THAT(p.sql, testing::Not(testing::HasSubstr("Compulsa")));
        EXPECT_THAT(p.sql, testing::HasSubstr("a.PRECIO4, "));
    }
    EXPECT_EQ(TitulosGrilla(k, raros, true, false)[5], "D'Ambrosio ");
}

TEST(GrillaVentasSentencias, PasadasDelPrincipalYDelDetalle) {
    const ClasesGrilla k = Clases("4", "5", "6", "7");
    // The first pass reads the lists without a group and the second the grouped ones. CargaGrilla
    // has to be fed in this order.
    const auto principal = SentenciasGrilla(k, "'C'", "", false);
    // Fatal on purpose: the lines below index both passes.
    ASSERT_EQ(principal.size(), 2u);
    EXPECT_FALSE(principal[0].grupos);
    EXPECT_TRUE(principal[1].grupos);
    // Together with the filter of the second pass this splits the rows in two: a NULL or empty
    // group goes here, any other group goes there, so a list is not loaded twice.
    EXPECT_THAT(principal[0].sql, testing::HasSubstr("(a.GRUPO IS NULL OR a.GRUPO = '')"));
    EXPECT_THAT(principal[0].sql, testing::EndsWith("order by a.idlista, a.nombre"));
    EXPECT_THAT(principal[1].sql, testing::HasSubstr("(NOT a.GRUPO IS NULL AND a.GRUPO <> '')"));
    // Ordering by group first puts the rows of one group next to each other. The loading depends
    // on it, because it only merges neighbouring rows of a group.
    EXPECT_THAT(principal[1].sql, testing::EndsWith("order by a.GRUPO, a.nombre"));
    for (const auto& p : principal) {
        EXPECT_THAT(p.sql, testing::HasSubstr("a.IDARTICULO = 'C' AND"));
        EXPECT_THAT(p.sql, testing::HasSubstr("a.TIPOLISTA = 'V' AND a.ACTUALIZABASE <> 1"));
        // The class digits choose the price columns: class 4 reads a.PRECIO4, and so on in the
        // order sale, competitor, suggested, offer, which is also the order of the titles.
        EXPECT_THAT(p.sql, testing::HasSubstr(" a.UTILIDAD,  a.PRECIO4,  a.PRECIO5,  a.PRECIO6,  a.PRECIO7, "));
    }
    // In the detail the article's own group moves to the first pass and is excluded from the
    // second, so its lists appear one by one instead of merged under the group. The apostrophe in
    // the name is already doubled by the caller.
    const auto detalle = SentenciasGrilla(k, "'C'", "'D''Ambrosio'", true);
    EXPECT_THAT(detalle[0].sql, testing::HasSubstr("OR GRUPO ='D''Ambrosio')"));
    EXPECT_THAT(detalle[1].sql, testing::HasSubstr("AND GRUPO<>'D''Ambrosio')"));
    // The detail statements leave out the quantity columns, in step with the shorter title list.
    EXPECT_THAT(detalle[0].sql, testing::Not(testing::HasSubstr("Precio9")));
}

// Passes of result rows into the grid: the rows a pass leaves, the group runs
// and the empty rows after each.
TEST(GrillaVentasCarga, FilasDePasadasYGrupos) {
    // Five titles for five values per row; the kind, "L" or "G", sits under the blank title, just
    // before the ID.
    const std::vector<std::string> titulos{"LISTA O GRUPO", "MKTEORICO", "MK REAL", "", "ID"};
    auto fila = [](const char* nombre, const char* tipo) {
        return std::vector<std::string>{nombre, "1", "2", tipo, "9"};
    };
    using Pasada = std::vector<std::vector<std::string>>;
    // One load of both passes. In the group pass only the first row of a run is written, and each
    // repeat leaves an empty row. G1, g1, G1, G2 gives G1, two empty rows, G2, and then the two
    // empty rows that close the pass. Case is ignored when names are compared.
    struct Caso {
        const char* nombre;
        Pasada listas, grupos;
        std::vector<std::string> columna0;  // column 0 of every row
        // Ten when neither pass brings a row, since the titles are then never written; otherwise
        // the number of titles.
        size_t columnas;
        // Repeats within a run do not count: two lists plus the runs G1 and G2 make 4. A group
        // that comes back after another one starts a new run and counts again, so G1, G2, G1 makes
        // 3.
        int escritas;                       // rows written, each recalculated
    } casos[] = {
        {"listas y grupos",
         {fila("A", "L"), fila("B", "L")},
         {fila("G1", "G"), fila("g1", "G"), fila("G1", "G"), fila("G2", "G")},
         {"LISTA O GRUPO", "A", "B", "G1", "", "", "G2", "", ""},
         5, 4},
        {"sin listas de venta", {}, {}, {"", ""}, 10, 0},
        {"todas agrupadas", {}, {fila("G1", "G"), fila("G1", "G")}, {"LISTA O GRUPO", "G1", "", "", ""}, 5, 1},
        {"solo listas: la segunda pasada quita una fila vacia", {fila("A", "L")}, {}, {"LISTA O GRUPO", "A", ""}, 5, 1},
        {"grupos que vuelven", {}, {fila("G1", "G"), fila("G2", "G"), fila("G1", "G")},
         {"LISTA O GRUPO", "G1", "G2", "G1", "", ""}, 5, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CargaGrilla carga;
        int recalculos = 0;
        // Stands in for the recalculation and only counts its calls, which must equal the rows
        // really written.
        auto cuenta = [&](TablaCeldas&) { ++recalculos; };
        // One CargaGrilla goes through both passes, because the second continues on the table the
        // first left and takes up its trailing empty rows.
        for (const auto* p : {&c.listas, &c.grupos}) {
            carga.IniciaPasada();
            // Comparing addresses tells whether the group pass is running, and only there are runs
            // merged.
            for (const auto& f : *p) carga.Fila(f, p == &c.grupos, titulos, cuenta);
            carga.FinPasada();
        }
        std::vector<std::string> columna0;
        for (const auto& f : carga.tabla) {
            // Checks the header and the empty rows too, so the table stays rectangular and can be
            // indexed by column in any row.
            EXPECT_EQ(f.size(), c.columnas);
            columna0.push_back(f[0]);
        }
        EXPECT_EQ(columna0, c.columna0);
        EXPECT_EQ(recalculos, c.escritas);
    }
}

TEST(GrillaVentasColumnas, BusquedaPorTituloYLargos) {
    const std::vector<std::string> t{"LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "Compulsa ", "ConIVA", "", "ID"};
    // Both lookups ignore case and surrounding blanks, which is how "compulsa" finds the title
    // "Compulsa ".
    EXPECT_EQ(IndiceGrid6(t, " mk real "), 2);
    EXPECT_EQ(ColGrid(t, "compulsa"), 4);
    EXPECT_EQ(ColGrid(t, "Oferta_Hasta"), -1);
    // The two lookups report a missing title differently: ColGrid gives -1 and IndiceGrid6 gives
    // 9, which lies past the end of this eight-column table. A caller has to test for the right
    // one.
    EXPECT_EQ(IndiceGrid6(t, "Oferta_Hasta"), 9);
    EXPECT_EQ(ColGrid(t, "ID"), 7);

    TablaCeldas tabla{t, {"LISTA MAYORISTA", "40", "45,5", "2885,5", "2950", "SI", "L", "12"},
                      {"SUPER", "35", "35", "venta", "un texto bastante largo de veinte", "NO", "G", "7"}};
    const std::vector<int> largos = LargosColumnas(tabla);
    EXPECT_EQ(largos[1], 9);   // the title
    EXPECT_EQ(largos[3], 10);  // a text "VENTA" sets 10
    // The longest cell decides, here the 33 characters of the second row's text, and not the
    // title.
    EXPECT_EQ(largos[4], 33);
    EXPECT_EQ(largos[5], 6);
    // A made-up text measure of 120 units per character, so the widths below can be worked out by
    // hand.
    const auto x = [](int n) { return static_cast<long>(n) * 120; };
    // The measured 1200 plus a margin of 100; for 19 characters it is 2280 plus 100.
    EXPECT_EQ(AnchoColumna(10, x), 1300);
    EXPECT_EQ(AnchoColumna(19, x), 2380);
    // From 19 to 20 characters the rule changes: the result is 2300, under the 2400 measured and
    // narrower than the column for 19.
    EXPECT_EQ(AnchoColumna(20, x), 2300);
}

// Some of the recalculation's cases: configuration, flags and row in, cells out.
struct CasoCalculo {
    const char* nombre;
    bool respetar, desdePrecio, editandoMk, enMkReal, grabando, exento;
    // Counts only when respetar is on and the mark-up comes from the price: 3 gives "50.000". With
    // 0, or with respetar off, the two article decimals apply and give "50.00".
    int decMarkup;
    // The step for gRedondeo; 0 turns rounding off.
    double paso;
    const char* costo;
    const char* tasa;
    // An empty text in mk or venta is a blank cell, which the calculation treats differently from
    // "0".
    const char* mk;
    const char* venta;
    const char* conIva;
    // Compared as text, so the number of decimals matters: "30" is a mark-up left untouched,
    // "50.00" a computed one.
    const char* mkFinal;
    const char* ventaFinal;
};

// From mark-up to price: 100 with 30 % is 130, with IVA 21 it is 157.3, and a step of 0.5 makes
// 157.5. From price to mark-up: 145.20 / 1.21 is 120 net, so 20.00. Respetar off or desde on
// selects the second direction, unless a mark-up is being confirmed in its own column. A negative
// cost skips the formula and gives 100.00, or 0.00 for price 0.
const CasoCalculo kCalculo[] = {
    // name                                   respetar desde  edit   mkreal grab   exento dMk paso  costo  tasa  mk     venta     iva   -> mk       venta
    {"costo 0: nada cambia ni se redondea",   true,  false, false, false, false, false, 0, 0.05, "0",   "21", "30",  "101.01", "NO", "30",     "101.01"},
    {"margen 30 sin IVA",                     true,  false, false, false, false, false, 0, 0,    "100", "21", "30",  "999",    "NO", "30",     "130"},
    {"margen 30 con IVA 21",                  true,  false, false, false, false, false, 0, 0,    "100", "21", "30",  "999",    "SI", "30",     "157.3"},
    {"con IVA y paso 0.5",                    true,  false, false, false, false, false, 0, 0.5,  "100", "21", "30",  "999",    "SI", "30",     "157.5"},
    {"exento: sin IVA",                       true,  false, false, false, false, true,  0, 0,    "100", "21", "30",  "999",    "SI", "30",     "130"},
    {"tasa 0 toma piva 10.5",                 true,  false, false, false, false, false, 0, 0,    "100", "0",  "30",  "999",    "SI", "30",     "143.65"},
    {"margen 0: la venta es el costo",        true,  false, false, false, false, false, 0, 0,    "100", "21", "0",   "999",    "SI", "0",      "100"},
    {"desde precio: margen 50, 3 decimales",  true,  true,  false, false, false, false, 3, 0,    "100", "21", "10",  "150",    "NO", "50.000", "150"},
    {"desde precio, margen 0",                true,  true,  false, false, false, false, 0, 0,    "100", "21", "0",   "150",    "NO", "50.00",  "150"},
    {"sin RespetarMKUP: decimales artículo",  false, false, false, false, false, false, 3, 0,    "100", "21", "10",  "150",    "NO", "50.00",  "150"},
    {"neto 120 con IVA: margen 20",           false, false, false, false, false, false, 0, 0,    "100", "21", "10",  "145.20", "SI", "20.00",  "145.20"},
    {"neto 100 con IVA: margen 0",            false, false, false, false, false, false, 0, 0,    "100", "21", "10",  "121",    "SI", "0.00",   "121"},
    {"costo negativo, precio positivo",       false, false, false, false, false, false, 0, 0,    "-10", "21", "10",  "50",     "NO", "100.00", "50"},
    {"costo negativo, precio 0",              false, false, false, false, false, false, 0, 0,    "-10", "21", "10",  "0",      "NO", "0.00",   "0"},
    {"MK REAL sin confirmar: nada cambia",    true,  false, false, true,  false, false, 0, 0.05, "100", "21", "30",  "101.01", "NO", "30",     "101.01"},
    {"MK REAL confirmado: el precio se redondea", true, false, true, true, false, false, 0, 0.05, "100", "21", "30",  "999",    "NO", "30",     "130"},
    {"precio en blanco: el MK REAL queda",    false, false, false, false, false, false, 0, 0,    "100", "21", "0",   "",       "NO", "0",      ""},
    {"precio en blanco: MK REAL 30 queda",    false, false, false, false, false, false, 0, 0,    "100", "21", "30",  "",       "NO", "30",     ""},
    {"desde precio en blanco: 30 queda",      true,  true,  false, false, false, false, 3, 0,    "100", "21", "30",  "",       "NO", "30",     ""},
    {"precio y MK REAL en blanco",            false, false, false, false, false, false, 0, 0,    "100", "21", "",    "",       "NO", "",       ""},
    {"MK REAL confirmado",                    true,  false, true,  true,  false, false, 0, 0,    "100", "21", "30",  "999",    "NO", "30",     "130"},
    {"MK REAL confirmado con IVA, llano",     false, false, true,  true,  false, false, 0, 0,    "100", "21", "30",  "999",    "SI", "30",     "157.3"},
    {"MK REAL en blanco: venta sin redondeo", true,  false, false, true,  false, false, 0, 0.05, "100", "21", "",    "101.01", "NO", "",       "101.01"},
    {"grabando: nada cambia",                 true,  false, true,  false, true,  false, 0, 0.05, "100", "21", "30",  "999",    "NO", "30",     "999"},
};

TEST_P(EnLocale, RecalculoDeLaGrilla) {
    for (const auto& c : kCalculo) {
        SCOPED_TRACE(c.nombre);
        // Set per case before the calculation, which takes the step from this global and not from
        // CalculoGrilla.
        items::gRedondeo = static_cast<float>(c.paso);
        // The empty row stands between two equal priced rows to show that the calculation passes
        // over it and still reaches the row below.
        TablaCeldas t{{"LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "Compulsa ", "ConIVA", "", "ID"},
                      {"LISTA", "40", L(c.mk), L(c.venta), "7", c.conIva, "L", "1"},
                      {"", "", "", "", "", "", "", ""},
                      {"OTRA", "40", L(c.mk), L(c.venta), "7", c.conIva, "L", "2"}};
        CalculoGrilla k;
        k.costo = *Currency::Parse(c.costo);
        // The rate is given as screen text in the station's format, unlike the cost, which is
        // parsed with a plain "." in both locales.
        k.campos.FijaTexto("TasaIVA", L(c.tasa));
        k.campos.exento = c.exento;
        k.ajustes.cantidadDecimalesArticulos = 2;
        // Used when the article's rate is 0: 130 * 1.105 = 143.65.
        k.ajustes.piva = *Currency::Parse("10.5");
        k.decimalesMarkup = c.decMarkup;
        k.respetarMKUP = c.respetar;
        k.mkDesdePrecio = c.desdePrecio;
        k.editandoMkReal = c.editandoMk;
        k.grabando = c.grabando;
        // Column 2 is MK REAL. With the cursor there, nothing is recalculated or rounded until
        // editandoMkReal confirms the entry.
        k.colActual = c.enMkReal ? 2 : 1;
        k.tituloVenta = "VENTA";
        CalculaUtilidadGrid(t, k);
        for (size_t r : {1u, 3u}) {
            EXPECT_EQ(t[r][2], L(c.mkFinal)) << "fila " << r;
            EXPECT_EQ(t[r][3], L(c.ventaFinal)) << "fila " << r;
            // The competitor's price is outside the calculation and must come out as it went in.
            EXPECT_EQ(t[r][4], "7");
        }
        EXPECT_EQ(t[2], std::vector<std::string>(8)) << "an empty row stays empty";
    }
}

// After a cost change only the rows priced above 0 take their price again;
// a row at 0, blank or unreadable keeps its mark-up, and so does every row
// when the grid lacks the sale column.
TEST_P(EnLocale, TrasCambioDeCostoSoloFilasConPrecio) {
    // Kept unchanged as the reference, since UtilidadDeFilasConPrecio works on the table in place.
    const TablaCeldas antes{{"LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "ConIVA", "", "ID"},
                            {"CON PRECIO", "40", L("10"), L("150"), "NO", "L", "1"},
                            {"EN CERO", "40", L("10"), "0", "NO", "L", "2"},
                            {"EN BLANCO", "40", L("10"), "", "NO", "L", "3"},
                            {"OTRO PRECIO", "40", L("10"), L("120"), "NO", "L", "4"}};
    CalculoGrilla k;
    k.costo = *Currency::Parse("100");
    k.campos.FijaTexto("TasaIVA", "21");
    k.ajustes.cantidadDecimalesArticulos = 2;
    k.respetarMKUP = true;
    k.mkDesdePrecio = true;
    k.colActual = 1;  // wherever the cursor stands, the sale column is the one recalculated
    k.tituloVenta = "VENTA";

    TablaCeldas t = antes;
    EXPECT_TRUE(UtilidadDeFilasConPrecio(t, k));
    // (150 - 100) / 100 is 50 %, and 120 in the last row gives 20 %; the old mark-up of 10 is
    // replaced in both.
    EXPECT_EQ(t[1][2], L("50.00"));
    EXPECT_EQ(t[4][2], L("20.00"));
    for (size_t r : {1u, 4u}) EXPECT_EQ(t[r][3], antes[r][3]) << "the price stays";
    EXPECT_EQ(t[2], antes[2]);
    EXPECT_EQ(t[3], antes[3]);

    // No row priced, or no sale column: nothing runs.
    TablaCeldas sinPrecio{antes[0], antes[2], antes[3]};
    // False tells the caller that no row was recalculated, and the table must then be identical to
    // the one passed in.
    EXPECT_FALSE(UtilidadDeFilasConPrecio(sinPrecio, k));
    EXPECT_EQ(sinPrecio, (TablaCeldas{antes[0], antes[2], antes[3]}));
    // The sale column is found by this title, and the header has no "OFERTA".
    k.tituloVenta = "OFERTA";
    t = antes;
    EXPECT_FALSE(UtilidadDeFilasConPrecio(t, k));
    EXPECT_EQ(t, antes);
    // A table without even a header row must be accepted, so the title search cannot assume that
    // row 0 exists.
    TablaCeldas vacia;
    EXPECT_FALSE(UtilidadDeFilasConPrecio(vacia, k));
}

TEST_P(EnLocale, TextosDeCeldas) {
    // Day, month and year come out in this order with slashes under both locales; only the decimal
    // sign of numbers follows the station.
    EXPECT_EQ(TextoCelda(Value(ado::DateTime::ParseIso("2026-12-01 00:00:00").value()), false), "01/12/2026");
    // Trailing zeros are dropped: four stored decimals show as one.
    EXPECT_EQ(TextoCelda(Value(*Currency::Parse("2885.5000")), false), L("2885.5"));
    EXPECT_EQ(TextoCelda(Value(40.0), false), "40");
    EXPECT_EQ(TextoCelda(Value(12.25), false), L("12.25"));
    EXPECT_EQ(TextoCelda(Value(7), false), "7");
    EXPECT_EQ(TextoCelda(Value("  LISTA WEB  "), false), "LISTA WEB");
    EXPECT_EQ(TextoCelda(Value(Value::Null), false), "");
    // The second argument asks for SI or NO, but NULL stays blank and is not shown as NO.
    EXPECT_EQ(TextoCelda(Value(Value::Null), true), "");
    EXPECT_EQ(TextoCelda(Value(true), true), "SI");
    // A yes/no column may arrive as a number as well as a boolean: 0 is NO and 1 is SI.
    EXPECT_EQ(TextoCelda(Value(0), true), "NO");
    EXPECT_EQ(TextoCelda(Value(1), true), "SI");
}

TEST_P(EnLocale, CargoDeFlete) {
    struct Caso {
        const char* tipo;
        const char* kilos;
        const char* m3;
        const char* precio2;
        const char* leyenda;
    } casos[] = {
        {"M", "2.4", "0.5", "6.25", "Zona Norte (M 12.5 X 0.5)"},
        {"m", "2.4", "0.5", "6.25", "Zona Norte (m 12.5 X 0.5)"},
        {"", "2.4", "0.5", "30", "Zona Norte ( 12.5 X 2.4)"},
        {"K", "2.4", "0.5", "30", "Zona Norte (K 12.5 X 2.4)"},
        {"K", "", "0.5", "0", "Zona Norte (K 12.5 X )"},
        {"M", "1", "0.0035", "0.0438", "Zona Norte (M 12.5 X 0.0035)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.kilos + " " + c.m3);
        // Weight and volume go in as screen text with the station's decimal sign, and the legend
        // repeats the one that was used.
        const Flete f = CalculaFlete(Value("Zona Norte"), Value(c.tipo), Value(*Currency::Parse("12.5")), L(c.kilos),
                                     L(c.m3));
        EXPECT_EQ(f.precio2, L(c.precio2));
        EXPECT_EQ(f.leyenda, L(c.leyenda));
    }
    // A tariff whose type or amount is NULL: the weight, and no amount.
    const Flete nulo = CalculaFlete(Value("Capital"), Value(Value::Null), Value(Value::Null), "3", "1");
    // Without a type the weight of 3 is taken and not the volume of 1; the NULL amount counts as 0
    // in both the charge and the legend.
    EXPECT_EQ(nulo.precio2, "0");
    EXPECT_EQ(nulo.leyenda, "Capital ( 0 X 3)");
}

// Runs every EnLocale test once with the plain C format and once with the Argentine one, whose
// decimal sign is a comma.
INSTANTIATE_TEST_SUITE_P(Locales, EnLocale, ::testing::Values("C", "es_AR.UTF-8"));

// The grid read again while typed cells are unsaved: the typed cells come
// back into their own rows, found by name, kind and ID, wherever the new
// read puts them; rows ticked or unticked meanwhile stay as read.
TEST(GrillaReleida, ConservaLoTecleadoEnSuFila) {
    const std::vector<std::string> titulos = {"LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "", "ID"};
    // The grid exactly as it was read. A cell counts as typed when it differs between this copy
    // and antes, so both must be kept until the next read.
    const TablaCeldas leidas = {titulos,
                                {"MINORISTA", "30", "40", "1400", "L", "7"},
                                {"MAYORISTA", "20", "25", "1250", "L", "8"},
                                {"WEB", "30", "40", "1400", "L", "9"}};
    TablaCeldas antes = leidas;
    antes[2][2] = "35";  // the mark-up typed on MAYORISTA and the price it gave
    antes[2][3] = "1350";
    // Read again: WEB unticked, a new list ticked before MAYORISTA, and a
    // stored price of MINORISTA changed by another station.
    TablaCeldas nueva = {titulos,
                         {"MINORISTA", "30", "45", "1450", "L", "7"},
                         {"DISTRIBUIDOR", "10", "15", "1150", "L", "11"},
                         {"MAYORISTA", "20", "25", "1250", "L", "8"}};
    // MAYORISTA moves from row 2 to row 3 and still gets its 35 and 1350 back. MINORISTA had
    // nothing typed, so the newly read 45 and 1450 win over the old values, and WEB is not brought
    // back.
    ASSERT_TRUE(ConservaCeldasTecleadas(antes, leidas, nueva));
    EXPECT_EQ(nueva, (TablaCeldas{titulos,
                                  {"MINORISTA", "30", "45", "1450", "L", "7"},
                                  {"DISTRIBUIDOR", "10", "15", "1150", "L", "11"},
                                  {"MAYORISTA", "20", "35", "1350", "L", "8"}}));
    // Nothing typed, another layout, or nothing read before: the new read as it is.
    TablaCeldas igual = nueva;
    // The same table on both sides means no typed cell, hence false and no change.
    EXPECT_FALSE(ConservaCeldasTecleadas(leidas, leidas, igual));
    // With fewer columns the old cell positions no longer fit, so nothing is carried over.
    TablaCeldas otra = {{"LISTA O GRUPO", "MK REAL", "", "ID"}, {"MAYORISTA", "25", "L", "8"}};
    EXPECT_FALSE(ConservaCeldasTecleadas(antes, leidas, otra));
    EXPECT_FALSE(ConservaCeldasTecleadas({}, {}, igual));
    // After a false result the newly read table must be untouched, which matters because the grid
    // goes on to use it.
    EXPECT_EQ(igual, nueva);
}

}  // namespace
