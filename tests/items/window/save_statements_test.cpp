// The statements of an article's save as plain functions of the window's
// values: their order, spacing and literals, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/window/save_statements.h"
#include "items/window/window_logic.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"

namespace {

using namespace items::ventana;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Expected keys are built with the suite's fixed-width helper, 25 characters unless told
// otherwise, so the padding becomes part of the text compared. "TORN-8X1" gets 17 blanks after it,
// and "42" gets 23 before it.
std::string K(const std::string& c, int n = 25) { return platform::suite::gUtilGeneral().AnchoFijo(c, n); }
// Doubles the single quotes, as a SQL literal needs. It is applied after K, never before, because
// the width counts the raw text: D'ARC is filled to 25 characters and its escaped literal then
// holds 26.
std::string Dbl(const std::string& t) {
    std::string r;
    for (char c : t) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r;
}
// These two keys are namespace constants, built before a fixture installs its locale, so the same
// expected padding serves both locales.
const std::string kA = K("TORN-8X1");  // a code of letters: left-aligned
const std::string k42 = K("42");       // a code of digits: right-aligned

// Runs the statement builders that need no database. The same expected texts hold for both
// parameters, so a builder that let the locale choose the decimal sign would fail in one of them.
class Sentencias : public testing::TestWithParam<const char*> {
protected:
    // The regional guard is created here and not as a plain member because it depends on the
    // test's parameter. It stays alive until TearDown, so the whole test body runs under that
    // locale.
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    void TearDown() override { regional_.reset(); }
    std::vector<std::string> s_{""};

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// Two locales with different decimal signs: "C" writes 2.5 and es_AR writes 2,5. SQL needs the
// point in both.
INSTANTIATE_TEST_SUITE_P(Locales, Sentencias, testing::Values("C", "es_AR.UTF-8"));

// The code is trimmed before it is aligned, so "  42  " and "42" give one key. The zero-filled
// form applies to codes of digits: "4711" at width 6 gains two zeros, "1234567" is longer and is
// not cut, "A12" is trimmed and nothing more, and width 0 adds no zeros.
TEST_P(Sentencias, CodeOfTheSaveAndZeroFilledCode) {
    EXPECT_EQ(CodigoDeGrabacion("  42  "), k42);
    EXPECT_EQ(CodigoDeGrabacion("TORN-8X1 "), kA);
    const struct {
        const char* texto;
        long ancho;
        const char* esperado;
    } casos[] = {{"4711", 6, "004711"}, {" 4711 ", 6, "004711"}, {"123456", 6, "123456"}, {"1234567", 6, "1234567"},
                 {"A12", 6, "A12"},     {" A12 ", 6, "A12"},     {"4711", 0, "4711"},     {"", 6, ""}};
    for (const auto& c : casos) EXPECT_EQ(CodigoAlAncho(c.texto, true, c.ancho), c.esperado) << c.texto;
}

// A save replaces the whole set: the delete comes first and is written even when no category
// follows. Element 0 of the list is ignored whatever it holds, and blank elements are skipped.
TEST_P(Sentencias, CategoryRowsReplaceTheArticlesCategories) {
    const std::string del = "DELETE V_MA_ARTCATREL WHERE IDARTICULO = '" + kA + "'";
    // Category codes are stored four wide, digits to the right and letters to the left. Duplicates
    // are recognised in that padded form, which is why "1" and "   1" count as one category.
    auto ins = [](const char* cat) {
        return "INSERT INTO V_MA_ARTCATREL (IDARTICULO,IDCATEGORIA) VALUES ('" + kA + "', '" + cat + "')";
    };
    const struct {
        std::vector<std::string> lista;
        std::vector<std::string> esperado;
    } casos[] = {
        {{}, {del}},                                            // nothing chosen, nothing stored
        {{""}, {del}},                                          // element 0 only
        {{"", "1", "2", ""}, {del, ins("   1"), ins("   2")}},  // as loaded: the last element stays empty
        {{"", "3", " ", "A"}, {del, ins("   3"), ins("A   ")}},
        {{"", "1", "   1", "2"}, {del, ins("   1"), ins("   2")}},  // a code listed twice is written once
        {{"9", "4"}, {del, ins("   4")}},                          // element 0 is never used
    };
    // The builder appends to the vector it is given, so each case starts with a fresh one; a
    // shared vector would carry over the statements of the case before.
    for (const auto& c : casos) {
        std::vector<std::string> s;
        AgregaCategorias(s, kA, c.lista);
        EXPECT_THAT(s, ElementsAreArray(c.esperado));
    }
}

// An empty, zero or non-numeric coefficient becomes 1. Comma and point are both read as the
// decimal sign, whatever the locale, at most four decimals are kept (0,33333 gives 0.3333), and a
// negative value passes through unchanged.
TEST_P(Sentencias, CoefficientLiteral) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "1"},    {"0.00", "1"},  {"0", "1"},         {"abc", "1"},          {"12", "12"},
        {"2,5", "2.5"}, {"2.5", "2.5"}, {"0,5", "0.5"}, {"0,33333", "0.3333"}, {"-3", "-3"},
    };
    for (const auto& [texto, literal] : casos) EXPECT_EQ(LiteralCoeficiente(texto), literal) << texto;
}

// Each unit that qualifies gives a delete followed by an insert, in the order of the pairs. A pair
// is skipped when its unit is blank or equals the base unit without regard to case, even if it has
// a coefficient.
TEST_P(Sentencias, PurchaseStockAndTransportUnits) {
    // The delete is narrowed to article, base unit and unit, so equivalences of the article that
    // are not being rewritten stay in the table.
    auto del = [](const char* u) {
        return "DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '" + kA + "' AND IDUNIDAD_EQUIV = 'UN  ' AND IDUNIDAD = '" +
               u + "'";
    };
    // The coefficient goes in unquoted, as a number. That is why its decimal sign must be a point:
    // 2,5 inside the VALUES list would read as two values.
    auto ins = [](const char* u, const char* c) {
        return "INSERT INTO S_TA_EQUIV (IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) VALUES ('" + kA + "','UN  ','" +
               u + "'," + c + ")";
    };
    const struct {
        std::array<UnidadCoeficiente, 3> unidades;
        std::vector<std::string> esperado;
    } casos[] = {
        // Same unit as the base in another case, an empty one, one of blanks: nothing.
        {{{{"un", "12"}, {"", "5"}, {"  ", "5"}}}, {}},
        {{{{"CJ", "12"}, {"PK", ""}, {"BU", "0.00"}}},
         {del("CJ  "), ins("CJ  ", "12"), del("PK  "), ins("PK  ", "1"), del("BU  "), ins("BU  ", "1")}},
        // The same unit twice: the later pair's delete removes the earlier row.
        {{{{"CJ", "12"}, {"CJ", "24"}, {"", ""}}}, {del("CJ  "), ins("CJ  ", "12"), del("CJ  "), ins("CJ  ", "24")}},
        {{{{"CJ", "2,5"}, {"", ""}, {"PQ", "0,33333"}}},
         {del("CJ  "), ins("CJ  ", "2.5"), del("PQ  "), ins("PQ  ", "0.3333")}},
    };
    // The base unit is passed as "UN" and expected as 'UN  ', so the builder does the padding to
    // four characters itself.
    for (const auto& c : casos) {
        std::vector<std::string> s;
        AgregaEquivalenciasUnidades(s, kA, "UN", c.unidades);
        EXPECT_THAT(s, ElementsAreArray(c.esperado));
    }
}

// The bar code units follow the rules of the purchase units, with four pairs, and then add a row
// that relates the base unit to itself with coefficient 1. That row is written even when no pair
// qualifies, and its IF NOT EXISTS leaves a stored one as it is.
TEST_P(Sentencias, BarCodeUnitsEndWithTheIdentityRow) {
    const std::string identidad = "IF NOT EXISTS(SELECT * FROM S_TA_EQUIV WHERE IDARTICULO = '" + kA +
                                  "' AND IDUNIDAD = 'CJ  ' AND IDUNIDAD_EQUIV = 'CJ  ' ) INSERT INTO S_TA_EQUIV "
                                  "(IDARTICULO,IDUNIDAD_EQUIV,IDUNIDAD,COEFICIENTE) VALUES ('" +
                                  kA + "','CJ  ','CJ  ',1)";
    auto del = [](const char* u) {
        return "DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '" + kA + "' AND IDUNIDAD_EQUIV = 'CJ  ' AND IDUNIDAD = '" +
               u + "'";
    };
    // This column list has a blank after each comma, unlike the insert of the purchase units. The
    // texts are compared whole, so the two inserts cannot share one helper here.
    auto ins = [](const char* u, const char* c) {
        return "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD_EQUIV, IDUNIDAD, COEFICIENTE) VALUES ('" + kA +
               "','CJ  ','" + u + "'," + c + ")";
    };
    const struct {
        std::array<UnidadCoeficiente, 4> unidades;
        std::vector<std::string> esperado;
    } casos[] = {
        {{{{"", "3"}, {" ", ""}, {"cj", "6"}, {"", ""}}}, {identidad}},  // no qualifying pair: the identity alone
        {{{{"UN", "0"}, {"", ""}, {"", ""}, {"DOC", "abc"}}},
         {del("UN  "), ins("UN  ", "1"), del("DOC "), ins("DOC ", "1"), identidad}},
        {{{{"UN", "0,5"}, {"UN", "2,5"}, {"PQ", "0.00"}, {"BU", "10"}}},
         {del("UN  "), ins("UN  ", "0.5"), del("UN  "), ins("UN  ", "2.5"), del("PQ  "), ins("PQ  ", "1"),
          del("BU  "), ins("BU  ", "10"), identidad}},
    };
    // "cj" is skipped as the base unit itself, so no pair's delete can touch the identity row. UN
    // listed twice gives two delete and insert pairs, and the last coefficient, 2.5, is the one
    // left stored.
    for (const auto& c : casos) {
        std::vector<std::string> s;
        AgregaEquivalenciasCodigosBarra(s, kA, "CJ", c.unidades);
        EXPECT_THAT(s, ElementsAreArray(c.esperado));
    }
}

// The question about shared equivalences is asked for a new article, or for a changed one whose
// unit differs from the loaded one. Case and padding do not count as a difference: "un" against
// "UN" does not ask, "KG" against "UN  " does. With neither mode set it is not asked.
TEST_P(Sentencias, SharedEquivalences) {
    const struct {
        bool alta, modificacion;
        const char* unidad;
        const char* cargada;
        bool pide;
    } casos[] = {{true, false, "UN", "", true},       {false, true, "UN", "UN  ", false},
                 {false, true, "un", "UN", false},    {false, true, "KG", "UN  ", true},
                 {false, false, "KG", "UN", false}};
    for (const auto& c : casos)
        EXPECT_EQ(PideEquivalenciasCompartidas(c.alta, c.modificacion, c.unidad, c.cargada), c.pide) << c.unidad;

    // The query looks for the unit on either side of an equivalence, among articles other than
    // this one. The GROUP BY folds the same equivalence shared by several articles into one row.
    // The code is passed as "42" and padded by the function.
    EXPECT_EQ(ConsultaEquivalenciasCompartidas("42", "UN"),
              "SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE (IDARTICULO <> '" + k42 +
                  "' AND IDUNIDAD='UN  ' AND PARATODOS=1) OR (IDARTICULO <> '" + k42 +
                  "' AND IDUNIDAD_EQUIV='UN  ' AND PARATODOS=1) GROUP BY IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE");

    // Each row read gives two elements, the guarded insert and an empty text after it, so two rows
    // make four elements. The coefficient is written with up to four decimals: 12.0 becomes 12 and
    // 0.083333 becomes 0.0833.
    std::vector<std::string> s;
    AgregaEquivalenciasCompartidas(
        s, k42, {{ado::Value("CJ  "), ado::Value("UN  "), ado::Value(12.0)},
                 {ado::Value("UN  "), ado::Value("GR  "), ado::Value(0.083333)}});
    // The guard on article, unit and equivalent unit makes the insert harmless when the article
    // already has that equivalence: the stored row and its coefficient are kept.
    auto si = [&](const char* u, const char* e) {
        return "IF NOT EXISTS(SELECT * FROM S_TA_EQUIV WHERE IDARTICULO = '" + k42 + "' AND IDUNIDAD = '" + u +
               "' AND IDUNIDAD_EQUIV = '" + e + "') ";
    };
    EXPECT_THAT(s, ElementsAre(si("CJ  ", "UN  ") + "INSERT INTO S_TA_EQUIV (IdArticulo,IdUnidad,IDUNIDAD_EQUIV,Coeficiente,PARATODOS) VALUES ('" +
                                   k42 + "','CJ  ','UN  ',12,'1')",
                               "",
                               si("UN  ", "GR  ") + "INSERT INTO S_TA_EQUIV (IdArticulo,IdUnidad,IDUNIDAD_EQUIV,Coeficiente,PARATODOS) VALUES ('" +
                                   k42 + "','UN  ','GR  ',0.0833,'1')",
                               ""));
}

// With no stored rows passed in, both tables are rewritten whole: delete the components, insert
// them, delete the tasks, insert them. The stock cost update closes the list. The expected order
// is part of the test.
TEST_P(Sentencias, ComponentsTasksAndTheFirstCostOfTheStockMovements) {
    const std::string delI = "DELETE FROM V_MA_INSUMOS WHERE IDARTICULO = '" + kA + "'";
    const std::string delT = "DELETE FROM v_mA_insumostareas WHERE IDARTICULO = '" + kA + "'";
    const std::string cabI = "INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD,CLASEPR) VALUES ('" + kA + "',";
    const std::string cabT = "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO,IDTAREA,DESCRIPCION,MINUTOS,SEGUNDOS) VALUES ('" + kA + "',";
    // A component is written when it has a code and a quantity above zero. With "*" as its code,
    // the description takes the place of the key: the star and the text are joined, padded to 25
    // characters and then escaped. An empty class is written as 0.
    const std::vector<LineaInsumo> insumos = {
        {"3", "TORNILLO", "un", "2,5", "1"},          // stored
        {"7", "ARANDELA", "UN", "0", "1"},            // quantity 0: skipped
        {"8", "", "UN", "", "1"},                     // empty quantity: skipped
        {"9", "", "UN", "-2", "1"},                   // negative: skipped
        {"", "SIN CODIGO", "UN", "4", "1"},           // no code: skipped
        {"*", "PINTURA D'ORO", " LT ", "0.75", ""},   // free-text component
    };
    // For tasks the code alone decides: "CORT" has no times and is stored with 0 and 0, while the
    // line without a code is dropped although it has minutes and seconds. Descriptions are
    // trimmed.
    const std::vector<LineaTarea> tareas = {{"ETIQ", "ETIQUETADO", "12,5", "30"}, {"CORT", " CORTE ", "", ""},
                                            {"", "NADA", "5", "5"}};
    std::vector<std::string> s;
    // The raw currency value counts ten-thousandths, so 125000 is 12.5. The loaded cost is 0 and
    // the new one is not, on a changed article, which together give the stock update. Its "Costo =
    // 0" condition leaves movements that already have a cost alone.
    AgregaInsumosYTareas(s, kA, insumos, tareas, true, ado::Currency(), ado::Currency::FromRaw(125000));
    EXPECT_THAT(s, ElementsAre(delI, cabI + "'un  ','" + K("3") + "',2.5,1)",
                               cabI + "'LT  ','" + Dbl(K("*PINTURA D'ORO")) + "',0.75,0)", delT,
                               cabT + "'ETIQ','ETIQUETADO',12.5,30)", cabT + "'CORT','CORTE',0,0)",
                               "update Drelkamor set Costo = 12.5 where idarticulo = '" + kA + "' and Costo = 0"));

    // Empty grids still delete; a loaded cost, a new article or no new cost give no stock update.
    const struct {
        bool modificacion;
        long long cargado, nuevo;
    } sinCosto[] = {{true, 10000, 20000}, {false, 0, 20000}, {true, 0, 0}};
    // Each case breaks one of the three conditions of the stock update: the first has a loaded
    // cost of 1, the second is not a change, the third has no new cost. The two deletes remain in
    // all of them.
    for (const auto& c : sinCosto) {
        std::vector<std::string> v;
        AgregaInsumosYTareas(v, kA, {}, {}, c.modificacion, ado::Currency::FromRaw(c.cargado),
                             ado::Currency::FromRaw(c.nuevo));
        EXPECT_THAT(v, ElementsAre(delI, delT));
    }
}

// With the rows as stored, each grid line is written over the row it comes
// from, under its key: only what changed is written.
TEST_P(Sentencias, ComponentRowsKeepTheirKeys) {
    // Each stored line is paired with its Renglon, the key used in the WHERE of the updates and
    // deletes below. Passing these rows to the builder switches it from rewriting the tables to
    // writing the differences.
    InsumosGuardados guardados;
    guardados.insumos = {{{"9", "", "UN", "1", "0"}, "1"},
                         {{"10", "", "UN", "2", "0"}, "2"},
                         {{"11", "", "UN", "1", "0"}, "3"},
                         {{"*", "CINTA Y TARJETA", "UN", "1", "0"}, "4"}};
    guardados.tareas = {{"EMBO", "EMBOLSADO", "1", "30"}};
    // The grid shows a description for coded components while the stored lines have none. The "as
    // stored" case expects no statement, so that difference is not taken as a change; for a "*"
    // line the description is the key's text and does count.
    const std::vector<LineaInsumo> comoEstan = {{"9", "YERBA", "UN", "1", "0"},
                                                {"10", "FIDEOS", "UN", "2", "0"},
                                                {"11", "ARROZ", "UN", "1", "0"},
                                                {"*", "CINTA Y TARJETA", "UN", "1", "0"}};
    const std::string donde = " WHERE IDARTICULO = '" + kA + "' AND Renglon = ";
    const std::string cab =
        "INSERT INTO V_MA_INSUMOS (IDARTICULO,IDUNIDADinsumo,IDARTICULOINSUMO,CANTIDAD,CLASEPR) VALUES ('" + kA + "',";
    // Each case edits a copy of the grid as loaded and lists the statements the edit must give, so
    // a case can be added without touching the others.
    struct Caso {
        const char* nombre;
        std::function<void(std::vector<LineaInsumo>&)> edicion;
        std::vector<std::string> esperadas;
    };
    // Swapping two lines writes nothing, since lines are matched by content and not by position. A
    // quantity of 0 deletes the stored row, where the full rewrite would just skip the line. An
    // update sets the changed columns alone, several in one statement when needed.
    const Caso casos[] = {
        {"as stored", [](auto&) {}, {}},
        {"in another order", [](auto& g) { std::swap(g[0], g[2]); }, {}},
        {"a quantity", [](auto& g) { g[1].cantidad = "3"; }, {"UPDATE V_MA_INSUMOS SET CANTIDAD = 3" + donde + "2"}},
        {"a unit and a class", [](auto& g) { g[2].unidad = "kg"; g[2].clase = "2"; },
         {"UPDATE V_MA_INSUMOS SET IDUNIDADinsumo = 'kg  ',CLASEPR = 2" + donde + "3"}},
        {"another component on a row", [](auto& g) { g[1].codigo = "12"; },
         {"UPDATE V_MA_INSUMOS SET IDARTICULOINSUMO = '" + K("12") + "'" + donde + "2"}},
        {"a row taken out", [](auto& g) { g.erase(g.begin() + 2); }, {"DELETE FROM V_MA_INSUMOS" + donde + "3"}},
        {"a quantity of 0", [](auto& g) { g[1].cantidad = "0"; }, {"DELETE FROM V_MA_INSUMOS" + donde + "2"}},
        {"a row added", [](auto& g) { g.push_back({"12", "", "UN", "4", "1"}); },
         {cab + "'UN  ','" + K("12") + "',4,1)"}},
        {"the free-text line's text", [](auto& g) { g[3].descripcion = "MOÑO"; },
         {"UPDATE V_MA_INSUMOS SET IDARTICULOINSUMO = '" + K("*MOÑO") + "'" + donde + "4"}},
        {"every row taken out", [](auto& g) { g.clear(); },
         {"DELETE FROM V_MA_INSUMOS" + donde + "1", "DELETE FROM V_MA_INSUMOS" + donde + "2",
          "DELETE FROM V_MA_INSUMOS" + donde + "3", "DELETE FROM V_MA_INSUMOS" + donde + "4"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<LineaInsumo> grilla = comoEstan;
        c.edicion(grilla);
        std::vector<std::string> s;
        // The task is passed as stored and the loaded cost equals the new one, so neither tasks
        // nor stock add a statement and what is left comes from the components.
        AgregaInsumosYTareas(s, kA, grilla, {{"EMBO", "EMBOLSADO", "1", "30"}}, true, ado::Currency::FromRaw(10000),
                             ado::Currency::FromRaw(10000), {}, &guardados);
        EXPECT_THAT(s, ElementsAreArray(c.esperadas));
    }
    // The same component on two rows: the row a line left as it was keeps it,
    // the other line's change goes to the other row.
    InsumosGuardados dos;
    // Rows 7 and 8 hold component 9 with quantities 1 and 2; the grid has 5 and then 1. The second
    // line equals row 7 and keeps it, so the first takes row 8 and one update is enough. Pairing
    // them in order would give two updates, 1 to 5 and 2 to 1.
    dos.insumos = {{{"9", "", "UN", "1", "0"}, "7"}, {{"9", "", "UN", "2", "0"}, "8"}};
    std::vector<std::string> s;
    AgregaInsumosYTareas(s, kA, {{"9", "", "UN", "5", "0"}, {"9", "", "UN", "1", "0"}}, {}, true,
                         ado::Currency::FromRaw(10000), ado::Currency::FromRaw(10000), {}, &dos);
    EXPECT_THAT(s, ElementsAre("UPDATE V_MA_INSUMOS SET CANTIDAD = 5" + donde + "8"));
}

// A new article gets one row for each sale list passed in, with the same values in all of them;
// the list's id and name are what vary. A list without a name is written with '' and not with
// Null.
TEST_P(Sentencias, NewArticleInEverySaleList) {
    ArticuloEnListas a;
    a.codigo = " 42 ";
    a.costo = "1000,5";
    // An empty price and a price of 0 are kept apart: the third one is written as Null and the
    // fourth as 0.
    a.precios = {"1500", "1600,25", "", "0", "1", "2", "3", "4"};
    a.politica = "7";
    a.cuentaProveedor = "2001";
    a.descripcion = "YERBA D'ALESSIO 1KG";
    a.rubro = "3";
    a.tipo = "1";
    a.unidad = "UN";
    a.utilidad = "45,5";
    // Empty discounts and surcharges become 0, unlike empty prices. The eight values here end up
    // as 5,0,0,0,0 and 0,0,1.5.
    a.dto = {"5", "", "", "", ""};
    a.rec = {"", "", "1,5"};
    std::vector<std::string> s;
    // With no sale lists nothing is appended, not even an empty element, so the same vector can be
    // used for the next call.
    AgregaArticuloEnListasVenta(s, {}, a);
    EXPECT_TRUE(s.empty());
    AgregaArticuloEnListasVenta(s, {{ado::Value("   1"), ado::Value("LISTA MAYORISTA")}, {ado::Value("   2"), ado::Value()}},
                                a);
    const std::string cols =
        "INSERT INTO Tormiral (IDLISTA,NOMBRE,IDARTICULO,MODIFICAPRECIOS,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,"
        "PRECIO6,PRECIO7,PRECIO8,POLITICAPRECIOS,CUENTAPROVEEDOR,DESCRIPCIONARTICULO,RUBRO,TIPO,IDUNIDAD,DESDETRIGGER,"
        "UTILIDAD,DTO1,DTO2,DTO3,DTO4,DTO5,REC1,REC2,REC3,TIPOLISTA) VALUES (";
    const std::string resto = "'" + k42 +
                              "','0123',1000.5,1500,1600.25,Null,0,1,2,3,4,'   7','2001','YERBA D''ALESSIO 1KG','   3',"
                              "'   1','UN  ',0,45.5,5,0,0,0,0,0,0,1.5,'V')";
    EXPECT_THAT(s, ElementsAre(cols + "'   1','LISTA MAYORISTA'," + resto, "", cols + "'   2',''," + resto, ""));
}

// The update of a price list row sets the eight prices, the cost and the currency in one
// statement, and finds the row by article, list type and list id. Leaving out the type could reach
// a list of another type with the same id.
TEST_P(Sentencias, PriceListRowsOfTheListsTab) {
    std::array<ado::Value, 8> precios;
    // Each step adds 15000 ten-thousandths, or 1.5, so the prices run from 0 to 10.5. Each
    // position has its own value, and a price written to the wrong column would show.
    for (size_t n = 0; n < precios.size(); ++n)
        precios[n] = ado::Value(ado::Currency::FromRaw(static_cast<long long>(n) * 15000));
    EXPECT_EQ(SentenciaActualizaListaPrecios(kA, "C", "0002", ado::Value(ado::Currency::FromRaw(1234567)), precios, "   1"),
              "update @admin_Tormiral set Precio1 = 0, Precio2 = 1.5, Precio3 = 3, Precio4 = 4.5, Precio5 = 6, "
              "Precio6 = 7.5, Precio7 = 9, Precio8 = 10.5, Costo = 123.4567, IdMoneda = '   1' where idarticulo = '" +
                  kA + "' and TipoLista= 'C' and idlista= '0002'");
    // A cell the row shows empty is written as no amount, a 0 shown as 0.
    precios.fill(ado::Value(ado::Value::Null));
    // Index 1 is Precio2. It holds a real zero among Nulls, which shows that the two are written
    // differently.
    precios[1] = ado::Value(ado::Currency());
    EXPECT_EQ(SentenciaActualizaListaPrecios(kA, "V", "   1", ado::Value(ado::Value::Null), precios, ""),
              "update @admin_Tormiral set Precio1 = Null, Precio2 = 0, Precio3 = Null, Precio4 = Null, Precio5 = Null, "
              "Precio6 = Null, Precio7 = Null, Precio8 = Null, Costo = Null, IdMoneda = '' where idarticulo = '" +
                  kA + "' and TipoLista= 'V' and idlista= '   1'");
    // Every text of a row query is one escaped literal, whatever it holds.
    const struct {
        std::string sql, esperado;
    } casos[] = {
        {ConsultaFilaListaProveedor("PRV-7", "C", "0002", kA),
         "select TOP 1 * from Tormiral where idarticuloPROVEEDOR = '" + K("PRV-7") +
             "' and tipolista = 'C' and IdLista = '0002' and IDARTICULO = '" + kA + "'"},
        {ConsultaFilaListaProveedor("D'ARC", "C", "0002", kA),
         "select TOP 1 * from Tormiral where idarticuloPROVEEDOR = '" + Dbl(K("D'ARC")) +
             "' and tipolista = 'C' and IdLista = '0002' and IDARTICULO = '" + kA + "'"},
        {ConsultaFilaListaABorrar(k42, "V", "0001"),
         "select TOP 1 * from Tormiral where idarticulo = '" + k42 + "' and tipolista = 'V' and IdLista = '0001'"},
        {ConsultaFilaLista(k42, "0001", "V"),
         "Select TOP 1 * from Tormiral where idarticulo= '" + k42 + "' and IdLista= '0001' and tipolista= 'V'"},
        {ConsultaFilaLista("O'HARA", "0'1", "V"),
         "Select TOP 1 * from Tormiral where idarticulo= 'O''HARA' and IdLista= '0''1' and tipolista= 'V'"},
        {ConsultaOtraFilaLista("0001", "V"), "select top 1 *  from Tormiral where IdLista= '0001' and tipolista= 'V'"},
    };
    // The supplier's article code is padded to 25 characters by its query, then escaped. The other
    // queries take the article code as given: O'HARA comes out without padding, so a caller must
    // pass the key already in its stored width.
    for (const auto& c : casos) EXPECT_EQ(c.sql, c.esperado);
}

// The rules give columns that the window decides by itself, on top of what the fields hold. An
// empty result means that no rule applies and the row keeps its own values.
TEST_P(Sentencias, WindowRulesOnTheItemRow) {
    using Campos = std::vector<std::pair<std::string, std::string>>;
    // Turns the fields into plain pairs, which can be compared with the expected list in one step;
    // the order of the columns is compared too.
    auto reglas = [](const EntradaReglasFila& e) {
        Campos r;
        for (const CampoFila& c : ReglasDeLaFila(e)) r.emplace_back(c.columna, c.texto);
        return r;
    };
    // The two condition values carry blanks on purpose, to show that they are trimmed. The base
    // article uses neither sizes nor measures, so Ancho and Espesor apply unless a case turns one
    // of them on.
    EntradaReglasFila base;
    base.condicionMayor = " 12 ";
    base.condicionClase = "3 ";
    base.codigo = "4711";
    base.digitosBalanza = 6;
    const Campos condicionales = {{"Ancho", "12"}, {"Espesor", "3"}};

    // Most cases turn sizes on just to silence the Ancho and Espesor rule and look at another one
    // alone. A bar code of blanks counts as none, and the zero-filled code is given for codes of
    // digits only. Unticking production clears the origin when it reads "produccion" in any case,
    // not when it holds another text.
    const struct {
        const char* caso;
        bool usaTalle, pideMedidas, pesable, produccion;
        std::string codigo, codigoBarra, procedencia;
        Campos esperado;
    } casos[] = {
        {"plain article: the conditional prices", false, false, false, false, "4711", "", "", condicionales},
        {"sizes keep Ancho and Espesor", true, false, false, false, "4711", "", "", {}},
        {"measures keep them too", false, true, false, false, "4711", "", "", {}},
        {"weighed, no bar code: zero-filled code", true, false, true, false, "4711", "  ", "", {{"CodigoBarra", "004711"}}},
        {"weighed, code as wide as the scale's", true, false, true, false, "123456", "", "", {{"CodigoBarra", "123456"}}},
        {"weighed with a bar code", true, false, true, false, "4711", "779", "", {}},
        {"weighed, code not of digits", true, false, true, false, "A47", "", "", {}},
        {"production ticked", true, false, false, true, "4711", "", "IMPORTADO", {{"Procedencia", "PRODUCCION"}}},
        {"production unticked clears it", true, false, false, false, "4711", "", " produccion ", {{"Procedencia", ""}}},
        {"another origin stays", true, false, false, false, "4711", "", "IMPORTADO", {}},
    };
    for (const auto& c : casos) {
        EntradaReglasFila e = base;
        e.usaTalle = c.usaTalle;
        e.pideMedidas = c.pideMedidas;
        e.pesable = c.pesable;
        e.produccion = c.produccion;
        e.codigo = c.codigo;
        e.codigoBarra = c.codigoBarra;
        e.procedencia = c.procedencia;
        EXPECT_EQ(reglas(e), c.esperado) << c.caso;
    }
    // All three at once, in the save's order.
    EntradaReglasFila todo = base;
    // The code "4711" is filled to the scale's 6 digits and becomes the bar code "004711", since
    // the base has none of its own.
    todo.pesable = todo.produccion = true;
    EXPECT_EQ(reglas(todo), (Campos{{"Ancho", "12"}, {"Espesor", "3"}, {"CodigoBarra", "004711"}, {"Procedencia", "PRODUCCION"}}));
}

TEST_P(Sentencias, StatementsOfTheirOwn) {
    EXPECT_EQ(SentenciaMarcaTrigger(kA, "O'NEIL"),
              "UPDATE Quendaril SET DESDETRIGGER=0, usuario = 'O''NEIL' WHERE IDARTICULO = '" + kA + "'");
    // A new family is given its trimmed code as description as well, so the description is not
    // left empty.
    EXPECT_EQ(SentenciaFamiliaNueva(" ABC "), "INSERT INTO V_TA_FAMILIAS (IDFAMILIA,DESCRIPCION) VALUES ('ABC','ABC')");
    EXPECT_EQ(SentenciaCostoListasVenta(kA, "1234,56"),
              "UPDATE Tormiral SET DESDETRIGGER = 1, COSTO = 1234.56 WHERE IDARTICULO = '" + kA + "' AND TIPOLISTA = 'V'");
    // An empty cost is written as 0 here, while the price list update above writes a missing cost
    // as Null.
    EXPECT_EQ(SentenciaCostoListasVenta(kA, ""),
              "UPDATE Tormiral SET DESDETRIGGER = 1, COSTO = 0 WHERE IDARTICULO = '" + kA + "' AND TIPOLISTA = 'V'");
    EXPECT_EQ(SentenciaBorraDocumentos(kA), "DELETE Quendaril_REL WHERE IDARTICULO = '" + kA + "'");
    // The path and the remarks are trimmed at both ends, and the quote inside the path is doubled;
    // the blanks within the remarks stay.
    EXPECT_EQ(SentenciaDocumento(kA, " /srv/docs/ficha d'uso.pdf  ", " Ficha tecnica "),
              "INSERT INTO Quendaril_REL (IDARTICULO,RUTA_ARCHIVO,OBSERVACIONES) VALUES ('" + kA +
                  "','/srv/docs/ficha d''uso.pdf','Ficha tecnica')");
    EXPECT_EQ(SentenciaImagenModificada(kA, "ADMIN"),
              "UPDATE Quendaril SET ModificoImagen='1',desdetrigger=1, usuario = 'ADMIN' WHERE IDARTICULO='" + kA + "'");
}

// ---- The item row, its literals by the types of the item table ----

// The locale, and whether the column types come through the SQLite ODBC driver.
struct CasoFila {
    const char* locale;
    bool odbc;
};

// Builds the article's row against a real table, because the form of each literal depends on its
// column's type. Reading the types over a second route, ODBC, checks that both give the same
// statements.
class FilaArticulo : public sessiontest::ConBaseDeDatos, public testing::WithParamInterface<CasoFila> {
protected:
    // The base fixture goes first, since the database path and the direct connection come from it.
    // The condition 1=0 returns no rows; the recordset is opened for its column descriptions.
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam().locale));
        if (GetParam().odbc) odbc_.Open("Driver=SQLite3;Database=" + db_.path() + ";");
        tipos_.Open("SELECT * FROM Quendaril WHERE 1=0", GetParam().odbc ? odbc_ : directa_);
    }
    // Undone in the reverse order of SetUp: the recordset is closed before the connection it may
    // be using, and the ODBC connection is closed only if this case opened it.
    void TearDown() override {
        tipos_.Close();
        if (odbc_.State() == ado::adStateOpen) odbc_.Close();
        regional_.reset();
        ConBaseDeDatos::TearDown();
    }
    // A changed article with the usual fields.
    static EntradaFilaArticulo Entrada() {
        // The order of these fields matters: columns are written in this order, and other tests
        // change a field by its index (1 is descripcion, 9 is IdFamilia). Some are there to be
        // left out or replaced: IDCategoria gets no column, FhAlta's text is never used, and the
        // empty CuentaContable takes the default account.
        EntradaFilaArticulo e;
        e.codigo = kA;
        e.modificacion = true;
        e.campos = {{"IdArticulo", "TORN-8X1"},     {"descripcion", "  D'Angelo tornillo  "},
                    {"CodigoBarra", "779123"},      {"IdRubro", "2"},
                    {"CuentaProveedor", " "},       {"Costo", "12,5"},
                    {"TasaIVA", "10,5"},            {"CuentaContable", ""},
                    {"CuentaContableC", "5.1.1"},   {"IdFamilia", " 0102 "},
                    {"CodigoBarra1", ""},           {"UMCB1", "cj"},
                    {"IDCategoria", "FERRETERIA, "}, {"Utl_P1", "30"},
                    {"Largo", "2,40"},              {"Procedencia", ""},
                    {"URL1", "http://x"},           {"FhAlta", "01/02/2020"}};
        // After the name come whether the box is shown and whether it is ticked. UsaSerie is
        // ticked but hidden and is stored as '0'; UsaTalle is the exception, used further down,
        // and keeps its value when hidden. The url1 check adds no column.
        e.checks = {{"Suspendido", true, false}, {"UsaSerie", false, true}, {"Pesable", true, true}, {"url1", true, true}};
        e.personalizados = {{"Garantia", "12 MESES"}, {"PaisOrigen", ""}};
        e.cuentaVentasDefecto = "4.1.1";
        e.cuentaComprasDefecto = "5.1.9";
        e.usuario = " ADMIN ";
        e.actualizaCosto = true;
        e.color = "12";
        e.sexo = "3";
        // The new and the previous cost are both 12.5, so the statement has no date of the last
        // cost until a test changes one of them.
        e.costoNuevo = ado::Currency::FromRaw(125000);
        e.costoAnterior = ado::Currency::FromRaw(125000);
        e.fechaServidor = ado::DateTime::FromParts(2026, 3, 9, 14, 5, 7);
        return e;
    }
    // The vector starts with one empty element and a successful build adds the statement and
    // another empty one, so the statement is at index 1 of 3. A different count is returned as
    // text, which makes the caller's comparison fail with the count in view.
    std::string Arma(const EntradaFilaArticulo& e) {
        std::vector<std::string> s{""};
        std::string columna;
        AgregaFilaArticulo(s, tipos_, e, columna);
        EXPECT_TRUE(columna.empty());
        return s.size() == 3 ? s[1] : "<" + std::to_string(s.size()) + " elementos>";
    }
    // Members are destroyed in reverse order, so odbc_ would go before the recordset opened on it.
    // TearDown closes them explicitly for that reason.
    ado::Recordset tipos_;
    ado::Connection odbc_;

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

INSTANTIATE_TEST_SUITE_P(Casos, FilaArticulo,
                         testing::Values(CasoFila{"C", false}, CasoFila{"es_AR.UTF-8", false},
                                         CasoFila{"es_AR.UTF-8", true}),
                         [](const testing::TestParamInfo<CasoFila>& i) {
                             // A test name may hold only letters, digits and underscores, so the
                             // locale's own text, with its dot and hyphen, cannot be used. The
                             // three cases become C, esAR and esAR_odbc.
                             return std::string(i.param.locale[0] == 'C' ? "C" : "esAR") + (i.param.odbc ? "_odbc" : "");
                         });

// The column's type decides the literal: Costo is a number and becomes 12.5, while Largo is text
// and keeps the comma in '2,40'. An empty bar code or supplier account is Null, but an empty
// Procedencia is ''. Utl_P1 is left out of a change.
TEST_P(FilaArticulo, ChangedArticleIsOneUpdateOfItsOwnCode) {
    EXPECT_EQ(Arma(Entrada()),
              "UPDATE Quendaril SET IdArticulo = '" + kA +
                  "',descripcion = '  D''Angelo tornillo  ',CodigoBarra = '" + K("779123") +
                  "',IdRubro = '   2',CuentaProveedor = Null,Costo = 12.5,TasaIVA = 10.5,CuentaContable = '4.1.1',"
                  "CuentaContableC = '5.1.1',IdFamilia = '0102',CodigoBarra1 = Null,"
                  "UMCB1 = 'cj  ',Largo = '2,40',Procedencia = '',URL1 = 'http://x',Suspendido = '0',"
                  "UsaSerie = '0',Pesable = '1',P_Garantia = '12 MESES',P_PaisOrigen = '',Usuario = 'ADMIN',"
                  "ActualizaCosto = '1',InsumosPorPorcentaje = '0',ColorDefault = '12',SexoDefault = '3',"
                  "DESDETRIGGER = '0'  Where IdArticulo = '" + kA + "'");
}

// The insert puts the dates of the last cost and of the creation at the end, both from the
// server's date. The FhAlta typed in the fields, 01/02/2020, must not appear.
TEST_P(FilaArticulo, NewArticleInsertEndsWithItsDates) {
    EntradaFilaArticulo e = Entrada();
    e.modificacion = false;
    e.alta = true;
    e.costoAnterior = ado::Currency();
    const std::string fila = Arma(e);
    // Finding the text at position 0 checks that the statement starts with it. Prefix and
    // fragments are compared in place of the whole row, which the test of the update already
    // covers.
    EXPECT_EQ(fila.rfind("INSERT INTO Quendaril (IdArticulo,descripcion,", 0), 0u) << fila;
    EXPECT_NE(fila.find(",FhUltimoCosto,FhAlta,DESDETRIGGER) VALUES ('" + kA + "',"), std::string::npos) << fila;
    EXPECT_NE(fila.find(",'2026-03-09T14:05:07','2026-03-09T14:05:07','0')"), std::string::npos) << fila;

    // No cost: no date of the last cost.
    e.costoNuevo = ado::Currency();
    // With the new cost back at 0, equal to the previous one, FhAlta follows SexoDefault directly.
    EXPECT_NE(Arma(e).find(",SexoDefault,FhAlta,DESDETRIGGER) VALUES"), std::string::npos);
}

// A new article is written whole: its class margins as they show (an empty
// one NULL, not 0); a changed article's margins are left to its price policy.
TEST_P(FilaArticulo, NewArticleStoresItsClassMarginsAsShown) {
    EntradaFilaArticulo e = Entrada();
    e.campos.push_back({"Utl_P2", "-5"});
    e.campos.push_back({"Utl_P3", " "});
    // One search covers the three margins, since the prefix Utl_P is common to them.
    EXPECT_EQ(Arma(e).find("Utl_P"), std::string::npos);
    e.modificacion = false;
    e.alta = true;
    const std::string fila = Arma(e);
    EXPECT_NE(fila.find(",UMCB1,Utl_P1,Largo,"), std::string::npos) << fila;
    // The margins added last come right after URL1, because FhAlta, which stands between them in
    // the list of fields, is not written in its place.
    EXPECT_NE(fila.find(",URL1,Utl_P2,Utl_P3,Suspendido,"), std::string::npos) << fila;
    EXPECT_NE(fila.find(",'cj  ',30,'2,40',"), std::string::npos) << fila;
    // A blank margin becomes Null and a negative one is kept; the '0' that follows is Suspendido,
    // which fixes the position of both values.
    EXPECT_NE(fila.find(",'http://x',-5,Null,'0',"), std::string::npos) << fila;
}

// Short codes of a new article: a fixed-width (char) column holds the code
// filled to its width, a varchar one what the field shows, blanks included.
TEST_P(FilaArticulo, NewArticleFillsOnlyFixedWidthCodes) {
    const struct {
        const char* columna;
        const char* texto;
        const char* literal;
    } casos[] = {
        {"IdTarifaFlete", "CAP", "'CAP'"},    // varchar(4)
        {"IdTarifaFlete", "KG ", "'KG '"},
        {"IdTarifaFlete", " ", "Null"},
        {"PoliticaPrecios", "106", "'106'"},  // varchar(4)
        {"IdUnidad", "KG", "'KG  '"},         // char(4)
        {"UD_CPRA", "cj", "'cj  '"},
    };
    // The extra field is added at the end, so its column and its literal must both appear between
    // URL1 and Suspendido. Checking the two lists separately proves that name and value are still
    // in step.
    for (const auto& c : casos) {
        EntradaFilaArticulo e = Entrada();
        e.modificacion = false;
        e.alta = true;
        e.campos.push_back({c.columna, c.texto});
        const std::string fila = Arma(e);
        EXPECT_NE(fila.find(std::string(",URL1,") + c.columna + ",Suspendido,"), std::string::npos) << fila;
        EXPECT_NE(fila.find(std::string(",'http://x',") + c.literal + ",'0',"), std::string::npos)
            << c.columna << " <- '" << c.texto << "': " << fila;
    }
}

// Some columns change meaning with the article's settings: for a perishable one, Largo holds the
// days until it expires in place of the length, and a text that is no number is stored as 0. When
// the origin is used as an id, URL1 is not written.
TEST_P(FilaArticulo, ClosingColumnsAndSecondMeanings) {
    const struct {
        const char* nombre;
        // A plain function pointer is enough because the lambdas capture nothing; a change that
        // needs a capture would require std::function.
        void (*cambia)(EntradaFilaArticulo&);
        const char* contiene;
        const char* noContiene;
    } casos[] = {
        {"changed cost", [](EntradaFilaArticulo& e) { e.costoNuevo = ado::Currency::FromRaw(130000); },
         ",FhUltimoCosto = '2026-03-09T14:05:07',DESDETRIGGER", nullptr},
        {"perishable", [](EntradaFilaArticulo& e) { e.perecedero = true; e.diasCaducidad = "30"; }, ",Largo = '30',",
         nullptr},
        {"days placeholder", [](EntradaFilaArticulo& e) { e.perecedero = true; e.diasCaducidad = "Dias Vencim."; },
         ",Largo = '0',", nullptr},
        {"origin as id", [](EntradaFilaArticulo& e) { e.usaProcedenciaComoId = true; }, ",Procedencia = '',Suspendido",
         "URL1"},
        {"currency shown", [](EntradaFilaArticulo& e) { e.monedaVisible = true; e.moneda = 3; },
         ",SexoDefault = '3',Moneda = '   3',DESDETRIGGER", nullptr},
        {"sizes", [](EntradaFilaArticulo& e) { e.usaTalle = true; e.talle = " XL "; e.color = "ROJO"; e.sexo = "M"; },
         ",TalleDefault = 'XL',ColorDefault = 'ROJO',SexoDefault = 'M',", nullptr},
        {"sized, its box never shown", [](EntradaFilaArticulo& e) { e.checks.push_back({"UsaTalle", false, true}); },
         ",Pesable = '1',UsaTalle = '1',", nullptr},
        {"not sized, its box never shown", [](EntradaFilaArticulo& e) { e.checks.push_back({"UsaTalle", false, false}); },
         ",Pesable = '1',UsaTalle = '0',", nullptr},
        {"no family", [](EntradaFilaArticulo& e) { e.campos[9].texto = ""; }, ",IdFamilia = Null,", nullptr},
        {"blank description", [](EntradaFilaArticulo& e) { e.campos[1].texto = "  "; }, ",descripcion = Null,",
         nullptr},
    };
    // Each case starts from a fresh article, so the changes do not add up. A null noContiene means
    // that the case has nothing that must be absent.
    for (const auto& c : casos) {
        EntradaFilaArticulo e = Entrada();
        c.cambia(e);
        const std::string fila = Arma(e);
        EXPECT_NE(fila.find(c.contiene), std::string::npos) << c.nombre << ": " << fila;
        if (c.noContiene) EXPECT_EQ(fila.find(c.noContiene), std::string::npos) << c.nombre << ": " << fila;
    }
}

// Without either mode flag the builder returns with the vector as it was, its first empty element
// included. A caller cannot take a missing statement for an error, since none is raised.
TEST_P(FilaArticulo, NoModeFlagBuildsNoStatementAndABadDateNamesItsColumn) {
    EntradaFilaArticulo e = Entrada();
    e.modificacion = false;
    std::vector<std::string> s{""};
    std::string columna;
    AgregaFilaArticulo(s, tipos_, e, columna);
    EXPECT_THAT(s, ElementsAre(""));

    // The article is rebuilt to get the change flag back; without a mode the date would not be
    // looked at and nothing would be thrown.
    e = Entrada();
    e.campos.push_back({"FhDtoDesde", "31/02/2026x"});
    // A date that cannot be read must stop the build with an error and not be written as Null or
    // as text. The line after the call makes the test fail if no error comes.
    try {
        AgregaFilaArticulo(s, tipos_, e, columna);
        ADD_FAILURE() << "a date that is none was accepted";
    } catch (const vb::Error& err) {
        EXPECT_EQ(err.Number(), 3421);
        // The column's name is set before the error leaves the builder, so the caller can tell
        // which field to correct. After a successful build it stays empty, as Arma checks.
        EXPECT_EQ(columna, "FhDtoDesde");
    }
}

}  // namespace
