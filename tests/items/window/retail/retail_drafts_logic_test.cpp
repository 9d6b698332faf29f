// The retail window's price-change detection and draft values without a
// window, in the C and es_AR locales: each compared field and cell changed on
// its own, the ones that take no part, letter case, stored NULLs, offer dates
// as dates, the group-detail layout; the draft row's columns (configured
// classes from the grid, the others from the stored row; empty dates NULL;
// a cell that is no amount refused).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "items/window/retail/price_changes.h"
#include "items/window/retail/save_drafts_logic.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "support/locales.h"

namespace {

using namespace items::ventana;
using ado::Currency;

// Every test on this fixture runs twice, under "C" and under "es_AR.UTF-8". Amounts in the test
// data are mostly built with S(), so one row of data reads as 1920.5 in the first run and 1920,5
// in the second, and an expected result must hold in both.
class BorradoresLogica : public testing::TestWithParam<const char*> {
protected:
    // The settings have to be in place before a test body builds its data, since the structs below
    // receive the separator as an argument and write it into their texts.
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    // Reads the separator from the settings in force at the moment of the call, so it is of use
    // only once SetUp has run.
    std::string S() const { return std::string(1, platform::RegionalEstacion().separadorDecimal); }
    std::string D(std::string s) const {
        for (char& c : s)
            if (c == '.') c = S()[0];
        return s;
    }
    // A member rather than a local of SetUp, so that the guard lives through the whole test body.
    std::unique_ptr<platform::RegionalGuard> regional_;
};

INSTANTIATE_TEST_SUITE_P(Locales, BorradoresLogica, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// ---- Article mode ----

// The window's fields and the stored row of an article whose prices match.
struct BorradoresArticulo {
    // Typed texts by window field, and below them the stored values by column. The two spell their
    // names differently ("costo" and "Costo", "TasaIva" and "TasaIVA") and std::map minds letter
    // case, so a test must use the spelling of the side it changes.
    std::map<std::string, std::string> ventana;
    std::map<std::string, ado::Value> guardado;
    // Each call of par writes a text and a stored value that mean the same, 21 pairs in all. A
    // fresh object therefore shows no change, and a test that alters one side knows that its own
    // alteration made the difference.
    BorradoresArticulo(const std::string& sep) {
        auto par = [&](const std::string& campo, const std::string& columna, const std::string& texto, ado::Value v) {
            ventana[campo] = texto;
            guardado[columna] = std::move(v);
        };
        par("costo", "Costo", "1920" + sep + "5", Currency::FromDouble(1920.5));
        for (int n = 1; n <= 8; ++n)
            par("precio" + std::to_string(n), "precio" + std::to_string(n), std::to_string(n * 100),
                Currency::FromDouble(n * 100));
        // The two sides differ on purpose in letter case and in the trailing blank of the stored
        // text. The unchanged article counts as equal only while the comparison passes over both.
        par("politicaprecios", "PoliticaPrecios", "ab1", ado::Value("AB1 "));
        par("utilidad", "Utilidad", "45", ado::Value(45.0));
        for (int n = 1; n <= 5; ++n)
            par("dto" + std::to_string(n), "Dto" + std::to_string(n), std::to_string(n), ado::Value(n));
        for (int n = 1; n <= 3; ++n)
            par("rec" + std::to_string(n), "Rec" + std::to_string(n), "0", ado::Value(0));
        par("Impuestos", "Impuestos", "12" + sep + "25", Currency::FromDouble(12.25));
        par("TasaIva", "TasaIVA", "10" + sep + "5", ado::Value(10.5));
        // Typed text with no stored partner: if the comparison ever asked for a Dto7 column,
        // guardado.at would throw and the test would fail.
        ventana["dto7"] = "3";
    }
    // A window field that was not set reads as empty, but an unknown stored column throws
    // std::out_of_range. A column added to the comparison thus shows up here as a failure instead
    // of passing unnoticed.
    bool Hubo() const {
        return HuboCambiosPrecios([&](const std::string& c) { return ventana.count(c) ? ventana.at(c) : ""; },
                                  [&](const std::string& c) { return guardado.at(c); });
    }
};

TEST_P(BorradoresLogica, ArticleModeFindsEachComparedFieldAlone) {
    BorradoresArticulo base(S());
    EXPECT_FALSE(base.Hubo());
    // Every compared field, changed alone.
    const std::vector<std::pair<std::string, std::string>> cambios = {
        {"costo", "1921"},    {"precio1", "101"},   {"precio2", "0"},  {"precio3", "301"}, {"precio4", "401"},
        {"precio5", "501"},   {"precio6", "601"},   {"precio7", "1"},  {"precio8", "801"}, {"politicaprecios", "AB2"},
        {"utilidad", "46"},   {"dto1", "1" + S() + "5"},   {"dto2", "0"}, {"dto3", "4"}, {"dto4", "5"},
        {"dto5", ""},         {"rec1", "1"},        {"rec2", "2"},     {"rec3", "3"},     {"Impuestos", "12"},
        {"TasaIva", "21"},
    };
    // Ties the table above to the production list: a field added to the comparison without a case
    // here, or dropped from it, breaks the count before the loop runs.
    ASSERT_EQ(cambios.size(), ComparacionPreciosRetail().size());
    for (const auto& c : cambios) {
        SCOPED_TRACE(c.first);
        // A new article for each case, otherwise the first change would remain and make all the
        // later cases true by itself.
        BorradoresArticulo a(S());
        a.ventana[c.first] = c.second;
        EXPECT_TRUE(a.Hubo());
    }
}

TEST_P(BorradoresLogica, ArticleModeLeavesOutWhatTakesNoPart) {
    const struct {
        const char* que;
        const char* campo;
        const char* texto;
    } casos[] = {
        {"Dto7 alone", "dto7", "50"},
        {"Dto6 alone", "dto6", "10"},
        {"policy in other letter case", "politicaprecios", "Ab1"},
        {"the same amount written otherwise", "precio2", "200.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        BorradoresArticulo a(S());
        // The case of "200.00" is written with a point in both locales, so under es_AR too it must
        // read as 200, the stored precio2, and not as 20000.
        a.ventana[c.campo] = c.texto;
        EXPECT_FALSE(a.Hubo());
    }
    // A stored NULL is no difference: cost typed 10, policy typed.
    BorradoresArticulo a(S());
    // In article mode a NULL hides even a real amount: 10 typed against NULL is no change. Row
    // mode differs, as there 12 typed over a NULL quantity is a change (see
    // RowModeStoredNullsAndDates).
    a.guardado["Costo"] = ado::Value(ado::Value::Null);
    a.ventana["costo"] = "10";
    a.guardado["PoliticaPrecios"] = ado::Value(ado::Value::Null);
    a.ventana["politicaprecios"] = "X";
    EXPECT_FALSE(a.Hubo());
}

// ---- Row mode ----

ClasesGrilla BorradoresClases() {
    ClasesGrilla c;
    // A class is the number that ends the name of its price column: venta "1" is compared with
    // PRECIO1, oferta "7" with PRECIO7.
    c.venta = "1";
    c.compulsa = "5";
    c.sugerido = "6";
    c.oferta = "7";
    c.tituloVenta = "VENTA";
    return c;
}
TitulosClases BorradoresTitulos() { return {"Compulsa", "Sugerido", "Oferta"}; }

// A grid row of the main layout and the stored price row it was loaded from.
struct BorradoresFila {
    std::vector<CeldaComparada> celdas;
    // Parallel lists: titulos[i] heads the cell fila[i]. The comparison finds a cell by its title,
    // so the two must follow the same layout.
    std::vector<std::string> titulos, fila;
    std::map<std::string, ado::Value> guardado;
    // porDescuento goes into both the compared cells and the titles. Given to only one of them,
    // the quantity offers would carry titles that the other list lacks.
    BorradoresFila(bool porDescuento, const std::string& sep) {
        celdas = CeldasComparadas(BorradoresClases(), BorradoresTitulos(), porDescuento);
        titulos = TitulosGrilla(BorradoresClases(), BorradoresTitulos(), false, porDescuento);
        // By position: 0 the name, 1 and 2 the mark-ups, 3 to 6 the sale, Compulsa, Sugerido and
        // Oferta prices, 7 and 8 the offer dates, 9 to 12 the quantity offers, 13 ConIVA, 14 the
        // kind, 15 the ID. The tests below change cells by these numbers.
        fila = {"LISTA WEB", "50", "50" + sep + "00", "2985", "2990", "3100", "2790" + sep + "5",
                "15/12/2026", "15/01/2027", "6", "5", "", "", "NO", "L", "17"};
        // The stored values mix doubles, Currency, integers, a date and a date held as text, so
        // equality has to come from the value and not from its type. The two NULLs answer the
        // empty cells 11 and 12.
        guardado = {{"PRECIO1", ado::Value(2985.0)},
                    {"PRECIO5", Currency::FromDouble(2990)},
                    {"PRECIO6", ado::Value(3100)},
                    {"PRECIO7", Currency::FromDouble(2790.5)},
                    {"FhOfertaDesde", ado::Value(ado::DateTime::FromParts(2026, 12, 15))},
                    {"FhOfertaHasta", ado::Value("2027-01-15 00:00:00.000")},
                    {"CantidadOf2", ado::Value(6)},
                    {"PRECIO9", ado::Value(5)},
                    {"CantidadOf3", ado::Value(ado::Value::Null)},
                    {"PRECIO10", ado::Value(ado::Value::Null)}};
    }
    bool Hubo() const {
        return HuboCambiosPrecios(celdas, titulos, fila, [&](const std::string& c) { return guardado.at(c); });
    }
};

TEST_P(BorradoresLogica, RowModeComparesTheTenCellsByTitle) {
    const BorradoresFila base(false, S());
    // Ten cells: four prices, two dates and four cells of quantity offers. They start at grid
    // column 3, so celdas[0] is column 3 and celdas[9] is column 12.
    ASSERT_EQ(base.celdas.size(), 10u);
    EXPECT_EQ(base.celdas[0].titulo, "VENTA");
    EXPECT_EQ(base.celdas[0].columna, "PRECIO1");
    EXPECT_EQ(base.celdas[3].columna, "PRECIO7");
    EXPECT_TRUE(base.celdas[4].fecha);
    EXPECT_EQ(base.celdas[9].titulo, "Precio10");
    EXPECT_FALSE(base.Hubo());
    // Each cell changed alone (columns 3 to 12).
    const std::vector<std::pair<int, std::string>> cambios = {
        {3, "2986"}, {4, "0"}, {5, "3100" + S() + "01"}, {6, "2790"}, {7, "16/12/2026"},
        {8, ""},     {9, "7"}, {10, "4"},                {11, "1"},   {12, "2"}};
    for (const auto& [col, texto] : cambios) {
        SCOPED_TRACE(col);
        BorradoresFila f(false, S());
        // One cell at a time on a fresh row. The smallest step tried is a hundredth, 3100 to
        // 3100.01 in column 5, and clearing the end date in column 8 counts as a change as well.
        f.fila[static_cast<size_t>(col)] = texto;
        EXPECT_TRUE(f.Hubo());
    }
    // What takes no part: the name, both mark-ups, ConIVA, kind and ID.
    for (int col : {0, 1, 2, 13, 14, 15}) {
        SCOPED_TRACE(col);
        BorradoresFila f(false, S());
        f.fila[static_cast<size_t>(col)] = "99";
        EXPECT_FALSE(f.Hubo());
    }
}

TEST_P(BorradoresLogica, RowModeStoredNullsAndDates) {
    const struct {
        const char* que;
        const char* columna;  // stored column set
        ado::Value guardado;
        // Index into fila of the cell that shows the stored column named above; the pair must
        // agree, as 11 with CantidadOf3 or 8 with FhOfertaHasta.
        int col;
        std::string texto;
        bool cambio;
    } casos[] = {
        {"NULL amount, empty cell", "CantidadOf3", ado::Value(ado::Value::Null), 11, "", false},
        {"NULL amount, zero cell", "PRECIO10", ado::Value(ado::Value::Null), 12, "0", false},
        {"NULL amount, typed amount", "CantidadOf3", ado::Value(ado::Value::Null), 11, "12", true},
        {"NULL date, empty cell", "FhOfertaDesde", ado::Value(ado::Value::Null), 7, "", false},
        {"NULL date, typed date", "FhOfertaDesde", ado::Value(ado::Value::Null), 7, "01/12/2026", true},
        {"date, cleared", "FhOfertaDesde", ado::Value(ado::DateTime::FromParts(2026, 12, 15)), 7, "", true},
        {"date with a time, same day", "FhOfertaDesde", ado::Value(ado::DateTime::FromParts(2026, 12, 15, 10, 30)), 7,
         "15/12/2026", false},
        {"date a day later", "FhOfertaHasta", ado::Value("2027-01-15 00:00:00.000"), 8, "16/01/2027", true},
        {"date typed short", "FhOfertaHasta", ado::Value("2027-01-15 00:00:00.000"), 8, "15/1/27", false},
        {"not a date, same text", "FhOfertaHasta", ado::Value("pronto"), 8, "PRONTO", false},
        {"not a date, other text", "FhOfertaHasta", ado::Value("pronto"), 8, "15/01/2027", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        BorradoresFila f(false, S());
        // Together the cases fix these rules: a NULL amount equals an empty or zero cell; dates
        // compare by day, so 10:30 on the 15th equals "15/12/2026" and "15/1/27" equals
        // 2027-01-15; a stored text that is no date compares as text without regard to case.
        f.guardado[c.columna] = c.guardado;
        f.fila[static_cast<size_t>(c.col)] = c.texto;
        EXPECT_EQ(f.Hubo(), c.cambio);
    }
}

TEST_P(BorradoresLogica, RowModeTitlesOfDiscountsAndTheGroupDetailLayout) {
    // Quantity offers titled as discounts.
    BorradoresFila d(true, S());
    // Column 10 is the PRECIO9 cell, stored as 5. Only its title changes with discounts, so the
    // same row still matches and typing 6 is still a change.
    EXPECT_EQ(d.titulos[10], "% Desc. 1");
    EXPECT_FALSE(d.Hubo());
    d.fila[10] = "6";
    EXPECT_TRUE(d.Hubo());
    // The group-detail layout has no quantity offers: a stored one that the
    // grid cannot show is no difference; the others still count.
    BorradoresFila g(false, S());
    // Only the titles and the row are replaced; celdas still lists all ten cells. The four
    // quantity offers then find no title and have to be skipped.
    g.titulos = TitulosGrilla(BorradoresClases(), BorradoresTitulos(), true, false);
    g.fila = {"SUPER NORTE", "35", "35", "2985", "2990", "3100", "2790" + S() + "5", "15/12/2026", "15/01/2027",
              "NO", "L", "23"};
    // Were the missing cell read as empty, 24 against nothing would count as a change and every
    // such row would ask for a draft.
    g.guardado["CantidadOf3"] = ado::Value(24);
    EXPECT_FALSE(g.Hubo());
    // Column 6 is the Oferta price in this layout too; 2800 against the stored 2790.5 shows that
    // skipping the offers does not switch off the rest.
    g.fila[6] = "2800";
    EXPECT_TRUE(g.Hubo());
}

// ---- The draft row ----

TEST_P(BorradoresLogica, DraftRowTakesConfiguredClassesFromTheGridAndTheRestFromTheStoredRow) {
    // Classes 1 to 4 are given to the grid here, which leaves PRECIO5 to PRECIO8 to be taken from
    // the stored row.
    ClasesGrilla c = BorradoresClases();
    c.venta = "1";
    c.compulsa = "2";
    c.sugerido = "3";
    c.oferta = "4";
    const TitulosClases t{"Compulsa", "Sugerido", "Oferta"};
    // Holds no quantity-offer columns: in the main layout those come from the grid, and a request
    // for one here would throw from real.at.
    const std::map<std::string, ado::Value> real = {
        {"IDLISTA", ado::Value("  21")}, {"IDARTICULO", ado::Value("                      121")},
        {"PRECIO1", ado::Value(1)},      {"PRECIO2", ado::Value(2)},
        {"PRECIO3", ado::Value(3)},      {"PRECIO4", ado::Value(4)},
        {"PRECIO5", ado::Value(5)},      {"PRECIO6", ado::Value(ado::Value::Null)},
        {"PRECIO7", ado::Value(7)},      {"PRECIO8", ado::Value(8)},
        {"descripcionarticulo", ado::Value("YERBA D'ORO")}};
    const std::map<std::string, std::string> ventana = {
        {"costo", "1920" + S() + "5"}, {"Impuestos", ""}, {"TasaIva", "10" + S() + "5"}};
    EntradaBorradorLista e;
    e.celdas = CeldasComparadas(c, t, false);
    e.titulos = TitulosGrilla(c, t, false, false);
    e.fila = {"LISTA WEB", "40", "41" + S() + "5", "2688", "2590", "2700", "2500" + S() + "25",
              "01/12/2026", "", "6", "5", "12", "8", "NO", "L", "17"};
    e.nombre = "LISTA WEB";
    // Both functions refer to the local maps, so the maps must outlive e and its copies.
    e.real = [&](const std::string& col) { return real.at(col); };
    e.textoVentana = [&](const std::string& campo) { return ventana.at(campo); };
    e.usuario = "MGOMEZ";
    const ValoresFila v = ValoresBorradorLista(e);
    std::vector<std::string> columnas;
    std::map<std::string, ado::Value> valor;
    for (const auto& [col, val] : v) {
        columnas.push_back(col);
        valor[col] = val;
    }
    // Order and letter case both count. The classes taken from the stored row come first, spelled
    // "Precio5" to "Precio8", and those taken from the grid follow as "PRECIO1" to "PRECIO4".
    EXPECT_THAT(columnas,
                testing::ElementsAre("idLista", "Nombre", "IdArticulo", "Costo", "Precio5", "Precio6", "Precio7",
                                     "Precio8", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "FhOfertaDesde",
                                     "FhOfertaHasta", "descripcionArticulo", "Impuestos", "TasaIVA", "PRECIO9",
                                     "PRECIO10", "CantidadOf2", "CantidadOf3", "desdetrigger", "Utilidad", "TipoLista",
                                     "Usuario"));
    EXPECT_EQ(valor["idLista"].AsText(), "  21");
    EXPECT_EQ(valor["Costo"].ToCurrency(), Currency::FromDouble(1920.5));
    EXPECT_EQ(valor["Precio5"].ToCurrency(), Currency::FromDouble(5));
    // A stored NULL price stays NULL, while the empty Impuestos of the window, checked below,
    // becomes an amount of zero.
    EXPECT_TRUE(valor["Precio6"].IsNull());
    EXPECT_EQ(valor["PRECIO1"].ToCurrency(), Currency::FromDouble(2688));
    EXPECT_EQ(valor["PRECIO4"].ToCurrency(), Currency::FromDouble(2500.25));
    EXPECT_EQ(valor["FhOfertaDesde"].ToDate(), ado::DateTime::FromParts(2026, 12, 1));
    EXPECT_TRUE(valor["FhOfertaHasta"].IsNull());
    EXPECT_EQ(valor["descripcionArticulo"].AsText(), "YERBA D'ORO");
    EXPECT_EQ(valor["Impuestos"].ToCurrency(), Currency());
    EXPECT_EQ(valor["PRECIO9"].ToCurrency(), Currency::FromDouble(5));
    EXPECT_EQ(valor["CantidadOf3"].ToCurrency(), Currency::FromDouble(12));
    // From the second mark-up, column 2 with 41.5, and not from the 40 in column 1.
    EXPECT_EQ(valor["Utilidad"].ToCurrency(), Currency::FromDouble(41.5));
    // The kind cell of the row holds "L", so this value is not copied from the grid.
    EXPECT_EQ(valor["TipoLista"].AsText(), "V");
    EXPECT_EQ(valor["Usuario"].AsText(), "MGOMEZ");

    // Two variables naming one class: the later grid column wins.
    c.oferta = "1";
    // Sale and Oferta now both name class 1. The titles need no rebuilding, as only a class number
    // changed.
    e.celdas = CeldasComparadas(c, t, false);
    std::map<std::string, ado::Value> ultimo;
    for (const auto& [col, val] : ValoresBorradorLista(e)) ultimo[col] = val;
    // 2688 from the sale column gives way to 2500.25 from Oferta. Class 4 no longer has a grid
    // column, so its value is the stored 4, under the spelling "Precio4".
    EXPECT_EQ(ultimo["PRECIO1"].ToCurrency(), Currency::FromDouble(2500.25));
    EXPECT_EQ(ultimo["Precio4"].ToCurrency(), Currency::FromDouble(4));

    // A cell that is no amount, a date that is none: error 13 naming it.
    for (const auto& [col, texto] : std::vector<std::pair<int, std::string>>{{4, "dos mil"}, {8, "32/01/2027"}}) {
        // A copy for each bad cell, so that the error can come from that cell alone.
        auto mala = e;
        mala.fila[static_cast<size_t>(col)] = texto;
        try {
            ValoresBorradorLista(mala);
            ADD_FAILURE() << "accepted " << texto;
        } catch (const vb::Error& err) {
            EXPECT_EQ(err.Number(), vb::err::kTypeMismatch);
            // The message must lead the clerk to the cell, so the start of its column title is
            // looked for, not only the error number.
            EXPECT_THAT(err.Description(), testing::HasSubstr(mala.titulos[static_cast<size_t>(col)].substr(0, 5)));
        }
    }

    // The group-detail layout keeps the stored quantity offers.
    auto detalle = e;
    std::map<std::string, ado::Value> real2 = real;
    real2["CantidadOf2"] = ado::Value(24);
    real2["PRECIO9"] = ado::Value(10);
    real2["CantidadOf3"] = ado::Value(ado::Value::Null);
    real2["PRECIO10"] = ado::Value(ado::Value::Null);
    // The stored row now has the four offer columns, because this layout has no cells to take them
    // from. They must pass through as stored, NULL included; otherwise saving a draft from this
    // grid would lose the offers.
    detalle.real = [&](const std::string& col) { return real2.at(col); };
    detalle.titulos = TitulosGrilla(c, t, true, false);
    detalle.fila = {"SUPER NORTE", "35", "35", "2985", "2990", "3100", "2790", "", "", "NO", "L", "23"};
    std::map<std::string, ado::Value> d;
    for (const auto& [col, val] : ValoresBorradorLista(detalle)) d[col] = val;
    EXPECT_EQ(d["CantidadOf2"].ToInt(), 24);
    EXPECT_EQ(d["PRECIO9"].ToInt(), 10);
    EXPECT_TRUE(d["PRECIO10"].IsNull());
}

TEST_P(BorradoresLogica, ArticleRowValuesAndStatements) {
    std::map<std::string, std::string> ventana;
    for (const char* c : {"costo", "precio1", "precio2", "precio3", "precio4", "precio5", "precio6", "precio7",
                          "precio8", "dto1", "dto2", "dto3", "dto4", "dto5", "dto6", "dto7", "dto8", "dto9", "rec1",
                          "rec2", "rec3", "Impuestos", "TasaIva", "utilidad"})
        ventana[c] = "";
    ventana["costo"] = "1" + S() + "5";
    ventana["dto9"] = "9";
    ventana["politicaprecios"] = "";
    // Every field but the few set above is empty and is accepted; "abc" further down is refused. A
    // field name not put in the map would throw std::out_of_range, which is no vb::Error.
    const ValoresFila v = ValoresPreciosArticulo("                      121", [&](const std::string& c) { return ventana.at(c); });
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(v.front().first, "IdArticulo");
    EXPECT_EQ(v[1].second.ToCurrency(), Currency::FromDouble(1.5));
    // Position 18 fits the key at 0, the cost at 1, eight prices and nine discounts.
    EXPECT_EQ(v[18].first, "Dto9");
    EXPECT_EQ(v[18].second.ToCurrency(), Currency::FromDouble(9));
    EXPECT_EQ(v.back().first, "Utilidad");
    ventana["precio3"] = "abc";
    EXPECT_THROW(ValoresPreciosArticulo("1", [&](const std::string& c) { return ventana.at(c); }), vb::Error);

    // The ID goes into the statement as a bare number, blanks trimmed. Anything but a whole number
    // is refused, since a text such as "17 OR 1=1" would make the query match every row.
    EXPECT_EQ(ConsultaFilaVentas(" 17 "), "SELECT * FROM Tormiral WHERE ID = 17");
    for (const char* malo : {"", "17 OR 1=1", "1.5"}) EXPECT_THROW(ConsultaFilaVentas(malo), vb::Error) << malo;
    // The list code keeps its padding, so three blanks stand before 20: one from the sentence and
    // two from the code.
    EXPECT_EQ(PreguntaEmpresaCompartida("  20"), "¿Desea actualizar la Empresa Compartida sobre la lista de precios   20?");
}

}  // namespace
