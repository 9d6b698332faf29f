// Lots, components, dispatches, counted items, unit conversions and stock
// balances, on both back ends and in the C and es_AR.UTF-8 locales (the
// quantities come back as numbers or texts, read either way).
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "items/items_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/session_config.h"
#include "vouchers/numbering/stock_helpers.h"

namespace {

namespace num = vouchers::numeracion;
namespace ui = platform::ui;
using Entorno = std::tuple<bool, const char*>;

// GoogleTest accepts just letters, digits and underscores in a parameter name, so the dot and
// hyphen of "es_AR.UTF-8" can't go in. The first letter picks the short form: (true,
// "es_AR.UTF-8") gives "Odbc_es_AR". Names must also be unique, so a further locale needs a branch
// of its own.
std::string NombreEntorno(const testing::TestParamInfo<Entorno>& i) {
    return std::string(std::get<0>(i.param) ? "Odbc" : "Sqlite") + "_" +
           (std::get<1>(i.param)[0] == 'C' ? "C" : "es_AR");
}

// SetUp fills the database first, then puts the locale in force and, for the Odbc half, reopens
// the same file through the driver. The session globals and the counted items outlive a test, so
// they are saved or emptied here and put back in TearDown.
class AyudasDeStock : public itemstest::ConArticulos, public testing::WithParamInterface<Entorno> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(std::get<1>(GetParam())));
        if (std::get<0>(GetParam())) {
            // The instances are released before the main database is opened again. The path is
            // that of the file the base SetUp prepared, so both back ends are held to the same
            // expected figures.
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
        // Saved before anything changes it. SetUp leaves this flag alone, but SaldoDeStock sets it
        // in each case and relies on TearDown to restore it.
        udkg_ = session::gUsaStockUDKG;
        kg_ = session::gUnidadMedidaKG;
        session::gUnidadMedidaKG = "KG";
        num::gItemsContados.clear();
    }
    void TearDown() override {
        session::gUsaStockUDKG = udkg_;
        session::gUnidadMedidaKG = kg_;
        num::gItemsContados.clear();
        // The guard goes before the base TearDown, the reverse of SetUp, so the base class starts
        // and ends outside the test's locale.
        regional_.reset();
        ConArticulos::TearDown();
    }

    // The lots of an article in deposit '   1': "lot=quantity", "NULL=5" a lot without number.
    void Lotes(const std::string& articulo, const std::vector<std::pair<const char*, const char*>>& lotes) {
        // Empties the table for all articles and deposits, so that a case sees its own lots and
        // none of the demo's. The quantities are pasted in as SQL text with a decimal point,
        // whatever the locale.
        Ejecuta("DELETE FROM STK_SERIES_Y_LOTES");
        for (const auto& [lote, cantidad] : lotes)
            Ejecuta("INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) VALUES (" +
                    Lit(K(articulo)) + ", '   1', " + (lote ? Lit(lote) : std::string("NULL")) + ", " + cantidad +
                    ")");
    }

    // A list as "code|unit|quantity" per element; "-" for an element never filled.
    static std::vector<std::string> Lista(const std::vector<num::ItemCantidad>& l) {
        std::vector<std::string> r;
        for (const auto& e : l) {
            // All three must hold for "-". A remainder without a lot has a quantity, so it still
            // prints, as "||2", and a lot with nothing drawn prints as "C||0".
            if (e.Codigo == std::string(25, '\0') && e.IdUnidad == std::string(4, '\0') && e.Cantidad == 0) {
                r.push_back("-");
                continue;
            }
            // The fields are fixed width, and the Trim below would hide a wrong length, so it is
            // checked first.
            EXPECT_EQ(e.Codigo.size(), 25u);
            EXPECT_EQ(e.IdUnidad.size(), 4u);
            char q[32];
            // %g drops trailing zeros and keeps six significant digits, so 5 prints as "5" and 2.5
            // as "2.5".
            std::snprintf(q, sizeof q, "%g", e.Cantidad);
            r.push_back(platform::text::Trim(e.Codigo) + "|" + platform::text::Trim(e.IdUnidad) + "|" + q);
        }
        return r;
    }

    bool udkg_ = false;
    std::string kg_;

private:
    // Held by pointer so that the guard can start after the base SetUp and end before the base
    // TearDown, not live as long as the fixture object.
    std::unique_ptr<platform::RegionalGuard> regional_;
};

using testing::ElementsAre;

// Lots are used up in turn, A before B even when B was inserted first: 10 takes 5 from A and 5 of
// B's 8. With lots of 5 and 3, the missing 2 follow an unfilled element as a line without a lot. A
// negative quantity goes whole to the first lot. Lots with no number, or with zero or negative
// stock, are passed over.
TEST_P(AyudasDeStock, LotesDeUnaLinea) {
    struct {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> lotes;
        double cantidad;
        bool tiene;
        std::vector<std::string> lista;
    } casos[] = {
        {"5Mas8", {{"B", "8"}, {"A", "5"}}, 10, true, {"A||5", "B||5"}},
        {"5Mas5", {{"A", "5"}, {"B", "5"}}, 10, true, {"A||5", "B||5", "-"}},
        // Covered exactly with a lot left: that lot ends the list with nothing drawn.
        {"5Mas5Mas2", {{"A", "5"}, {"B", "5"}, {"C", "2"}}, 10, true, {"A||5", "B||5", "C||0"}},
        {"5Mas3", {{"A", "5"}, {"B", "3"}}, 10, true, {"A||5", "B||3", "-", "||2"}},
        {"Negativa", {{"A", "5"}, {"B", "3"}}, -3, true, {"A||-3"}},
        {"Cero", {{"A", "5"}}, 0, true, {"A||0"}},
        {"Fracciones", {{"A", "2.5"}, {"B", "0.75"}}, 3, true, {"A||2.5", "B||0.5"}},
        {"NulosYSinStock", {{nullptr, "50"}, {"A0", "0"}, {"A1", "-2"}, {"C", "4"}}, 3, true, {"C||3"}},
        {"LoteDeTodoElAncho", {{"L-01234567890123456789012", "1"}}, 1, true, {"L-01234567890123456789012||1", "-"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Lotes("144", c.lotes);
        // Starts with three elements although the expected lists have from one to four, so the
        // call has to set the length itself.
        std::vector<num::ItemCantidad> lista(3);
        EXPECT_EQ(num::ArticuloTieneLotes("144", "1", lista, c.cantidad), c.tiene);
        EXPECT_EQ(Lista(lista), c.lista);
    }
}

// The demo's saws: lots in two deposits, one without stock; "eldelgrid"
// leaves the caller's list alone; no lot with stock gives false.
TEST_P(AyudasDeStock, LotesDelDemo) {
    std::vector<num::ItemCantidad> lista;
    EXPECT_TRUE(num::ArticuloTieneLotes("144", "   1", lista, 8));
    // 8 is drawn as 6 from the first lot and 2 from the second.
    EXPECT_THAT(Lista(lista), ElementsAre("L2403-017||6", "L2405-002||2"));
    // The article comes padded to 25 and the deposit bare, the other way round from the first
    // call. The two lots give 10 + 4, so 6 of the 20 remain without a lot.
    EXPECT_TRUE(num::ArticuloTieneLotes("                      144", "2", lista, 20));
    EXPECT_THAT(Lista(lista), ElementsAre("IMP-2409||10", "L2405-002||4", "-", "||6"));
    EXPECT_FALSE(num::ArticuloTieneLotes("144", "3", lista, 1));
    EXPECT_FALSE(num::ArticuloTieneLotes("101", "1", lista, 1));
    lista.assign(1, {});
    lista[0].Asigna("DEL LLAMADOR", "UN", 7);
    // Same article and quantity as the first call, which found lots, so the false comes from the
    // deposit argument alone.
    EXPECT_FALSE(num::ArticuloTieneLotes("144", "eldelgrid", lista, 8));
    EXPECT_THAT(Lista(lista), ElementsAre("DEL LLAMADOR|UN|7"));
}

// A failing read goes to the error box under the routine's name.
TEST_P(AyudasDeStock, LotesConError) {
    Ejecuta("DROP TABLE STK_SERIES_Y_LOTES");
    // The data layer's own box first, then the routine's.
    op_.AnswerMsgBox(ui::vbAbort);
    op_.AnswerMsgBox(ui::vbAbort);
    std::vector<num::ItemCantidad> lista;
    EXPECT_FALSE(num::ArticuloTieneLotes("144", "1", lista, 8));
    // ASSERT, not EXPECT, because the next line reads the second box and would go out of range if
    // there were fewer.
    ASSERT_EQ(op_.Asked().size(), 2u);
    EXPECT_THAT(op_.Asked()[1].title, testing::HasSubstr("ArticuloTieneLotes"));
}

// The filled list ends with one unfilled element, so its size is the number of components plus
// one. With true as the last argument only the answer matters: the list is cut to that single
// element, as it is when there are no components.
TEST_P(AyudasDeStock, Componentes) {
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('PAR-GUANTES', 1, '                        9', 'UN', 2, 0)");
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('PAR-GUANTES', 2, 'HILO ENCERADO', 'M', 0.35, 0)");
    std::vector<num::ItemCantidad> lista;
    EXPECT_TRUE(num::IdArticuloTieneInsumos(" PAR-GUANTES ", lista, false));
    EXPECT_THAT(Lista(lista), ElementsAre("9|UN|2", "HILO ENCERADO|M|0.35", "-"));
    EXPECT_TRUE(num::IdArticuloTieneInsumos("PAR-GUANTES", lista, true));
    EXPECT_THAT(Lista(lista), ElementsAre("-"));
    // The demo's gift basket: three groceries and a free-text component.
    EXPECT_TRUE(num::IdArticuloTieneInsumos("KIT-CANASTA", lista, false));
    EXPECT_THAT(Lista(lista), ElementsAre("9|UN|1", "10|UN|2", "11|UN|1", "*CINTA Y TARJETA REGALO|UN|1", "-"));
    EXPECT_FALSE(num::IdArticuloTieneInsumos("9", lista, false));
    EXPECT_THAT(Lista(lista), ElementsAre("-"));
}

// The two outputs are written independently. A blank ControladoPor leaves the first as it was, and
// an empty Descripcion leaves the origin as it was even though the row has one.
TEST_P(AyudasDeStock, DespachoDeUnLote) {
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion, IdOrigen) "
            "VALUES ('D-SINCONTROL', '  ', 'URUGUAY', ' UY ')");
    Ejecuta("INSERT INTO stk_despachos (NroLote, ControladoPor, Descripcion, IdOrigen) "
            "VALUES ('D-SINDESCRIPCION', 'X-123', '', 'CL')");
    struct {
        const char* lote;
        const char* controlado;
        const char* origen;
    } casos[] = {
        {"IMP-2409", "24001IC04018822M", "BR"},
        {"  imp-2409 ", "24001IC04018822M", "BR"},
        {"IMP-2408", "24001IC04012345K", ""},  // a described dispatch without origin
        {"D-SINCONTROL", "previo", "UY"},
        {"D-SINDESCRIPCION", "X-123", "previo"},
        {"L2403-017", "previo", "previo"},
        {"O'BRIEN", "previo", "previo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lote);
        // A text that no row holds tells an output left alone from one overwritten with an empty
        // string, as the origin of IMP-2408 is.
        std::string controlado = "previo", origen = "previo";
        num::DatosDespachoLote(c.lote, controlado, origen);
        EXPECT_EQ(controlado, c.controlado);
        EXPECT_EQ(origen, c.origen);
    }
}

// NULs, line feeds and the kCaracter255 text are dropped wherever they stand, closing the gap:
// "A", NUL, "B" gives "AB". Outer spaces go too, while a "|" stays. The inputs are ado::Value so
// that Null and a number can be tried as well.
TEST(NormalizaSerieLote, Textos) {
    const std::string ff = platform::suite::kCaracter255;
    struct {
        ado::Value texto;
        const char* limpio;
    } casos[] = {
        {ado::Value(std::string(25, '\0')), ""},
        {ado::Value(num::ItemCantidad().IdUnidad), ""},
        {ado::Value("L2403-017" + std::string(16, '\0')), "L2403-017"},
        {ado::Value(" |" + ff + "L1\n"), "|L1"},
        {ado::Value(std::string("A\0B", 3)), "AB"},
        {ado::Value("  UN  "), "UN"},
        {ado::Value(ado::Value::Null), ""},
        {ado::Value(12), "12"},
    };
    for (const auto& c : casos) EXPECT_EQ(num::NormalizaSerieLote(c.texto), c.limpio);
}

TEST(IndiceItemContado, Claves) {
    const std::string ff = platform::suite::kCaracter255;
    // A plain TEST has no fixture to tidy up after it, so the global list is cleared here and
    // again at the end.
    num::gItemsContados.clear();
    EXPECT_EQ(num::IndiceItemContado("FERRETERIA"), -1);
    num::gItemsContados = {{"", ""},
                           {"FERRETERIA", "3"},
                           {" Bazar " + ff, "2"},
                           {"BAZAR", "9"},
                           {std::string("PINTURERIA\0\0", 12), "1"}};
    // Case, outer spaces and trailing NULs don't count in a match, and the first match wins:
    // "bazar" gives 2 although element 3 matches too. An empty key finds the blank element 0,
    // which is why "not found" has to be -1.
    struct {
        const char* clave;
        int indice;
    } casos[] = {{"ferreteria", 1}, {"  FERRETERIA ", 1}, {"bazar", 2}, {"Pintureria", 4}, {"PLOMERIA", -1}, {"", 0}};
    for (const auto& c : casos) EXPECT_EQ(num::IndiceItemContado(c.clave), c.indice) << c.clave;
    num::gItemsContados.clear();
}

// One CJ is 12 UN, so 30 UN forward is 30 / 12 = 2.5 CJ, while the inverse takes the 30 as CJ and
// gives 360 UN. Without an equivalence the two differ: forward gives 0 and the inverse returns the
// quantity unchanged.
TEST_P(AyudasDeStock, ConversionesDeUnidad) {
    Articulo("101", "DESTORNILLADOR PHILLIPS 6X100 AISLADO", "UN");
    Equivalencia("101", "CJ", "UN", 12);
    Articulo("9", "YERBA MATE SUAVE 1KG", "UN");
    Equivalencia("9", "PQ", "UN", 3);
    struct {
        const char* articulo;
        const char* unidad;
        double cantidad;
        const char* equivalente;
        double adelante, atras;
    } casos[] = {
        {"101", "UN", 30, "CJ", 2.5, 360},       // "*" 12
        {"101", "UN", 2.5, "CJ", 0.2083, 30},     // forward rounded to four decimals
        {"101", "CJ", 2.5, "UN", 30, 0.2083333333333333},  // "/" 12
        {"9", "UN", 10, "PQ", 3.3333, 30},       // "*" 3
        {"9", "UN", 3.3333, "PQ", 1.1111, 9.9999},  // back without rounding
        {"101", "UN", 0, "CJ", 0, 0},
        {"101", "un", 7, "UN  ", 7, 7},          // one unit in another case
        {"101", "UN", 7, "M", 0, 7},             // no equivalence
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.unidad + " " + c.equivalente);
        // A fresh variable for each case, since the unit is an in-out argument that the call may
        // fill in.
        std::string unidad = c.unidad;
        // The tolerance is tight enough to tell 0.2083 from the unrounded 0.208333..., so it also
        // proves the rounding.
        EXPECT_NEAR(num::ConvierteCantidadUnidad(c.articulo, unidad, c.cantidad, c.equivalente), c.adelante, 1e-12);
        EXPECT_NEAR(num::ConvierteCantidadUnidadInversa(c.articulo, unidad, c.cantidad, c.equivalente), c.atras,
                    1e-9);
    }
    // A blank unit is the article's own, written back.
    std::string unidad;
    EXPECT_EQ(num::ConvierteCantidadUnidad("101", unidad, 30, "CJ"), 2.5);
    EXPECT_EQ(unidad, "UN");
}

// A division by a zero coefficient reaches the caller as error 11.
TEST_P(AyudasDeStock, CoeficienteCero) {
    Articulo("101", "DESTORNILLADOR PHILLIPS 6X100 AISLADO", "UN");
    Equivalencia("101", "ZZ", "UN", 0);
    // Returns the number of the vb::Error thrown, or 0 if nothing was. Any other exception passes
    // through and fails the test. The 0L matches the type of Number(), as the returns of one
    // lambda must agree.
    const auto error = [](auto llamada) {
        try {
            llamada();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    std::string un = "UN", zz = "ZZ";
    // UN to ZZ divides by the coefficient going forward, and ZZ to UN divides in the inverse, so
    // these two calls meet the zero.
    EXPECT_EQ(error([&] { num::ConvierteCantidadUnidad("101", un, 5, "ZZ"); }), vb::err::kDivisionByZero);
    EXPECT_EQ(error([&] { num::ConvierteCantidadUnidadInversa("101", zz, 5, "UN"); }), vb::err::kDivisionByZero);
    // The other directions multiply by 0.
    EXPECT_EQ(num::ConvierteCantidadUnidad("101", zz, 5, "UN"), 0);
    EXPECT_EQ(num::ConvierteCantidadUnidadInversa("101", un, 5, "ZZ"), 0);
}

// The demo's screwdrivers: 150 UN and 12.5 CJ in deposit 1, 42 UN and 3.5 CJ in deposit 2.
TEST_P(AyudasDeStock, SaldoDeStock) {
    // A blank deposit adds up the deposits: 150 + 42 = 192 UN, 12.5 + 3.5 = 16 CJ and, with the
    // UDKG flag, 42 + 6 = 48. An unknown deposit or article, or a unit without a balance, gives 0.
    struct {
        bool udkg;
        const char* deposito;
        const char* articulo;
        const char* unidad;
        double stock;
    } casos[] = {
        {false, "1", "101", "UN", 150},
        {false, "   2", "101", "CJ", 3.5},
        {false, "1", "101", "un", 150},
        {false, "", "101", "UN", 192},
        {false, " ", "101", "CJ", 16},
        {false, "3", "101", "UN", 0},
        {false, "", "999", "UN", 0},
        {false, "", "101", "KG", 0},
        {true, "1", "1", "UN", 42},
        {true, "2", "1", "KG", 6},
        {true, "", "1", "", 48},
        {true, "3", "1", "UN", 0},
        {true, "", "999", "UN", 0},
        {false, "1", " ", "UN", -7},  // a blank article leaves what the caller held
        {true, "", "", "UN", -7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.deposito) + "/" + c.articulo + "/" + c.unidad + (c.udkg ? " UDKG" : ""));
        session::gUsaStockUDKG = c.udkg;
        // No balance here is negative, so -7 shows whether the call wrote a 0 or nothing at all.
        double stock = -7;
        num::ControlStock(c.deposito, c.articulo, c.unidad, stock);
        EXPECT_EQ(stock, c.stock);
    }
}

TEST_P(AyudasDeStock, SaldoConError) {
    Ejecuta("DROP TABLE STK_SALDOS_UNIDADES");
    op_.AnswerMsgBox(ui::vbAbort);
    op_.AnswerMsgBox(ui::vbAbort);
    double stock = 4;
    num::ControlStock("1", "101", "UN", stock);
    // A failed read must leave the caller's figure, not turn it into a 0 that would look like no
    // stock.
    EXPECT_EQ(stock, 4);
    ASSERT_EQ(op_.Asked().size(), 2u);
    EXPECT_THAT(op_.Asked()[1].title, testing::HasSubstr("ControlStock"));
}

// Two back ends by two locales, so each TEST_P runs four times. The two plain TESTs above run
// once.
INSTANTIATE_TEST_SUITE_P(Entornos, AyudasDeStock,
                         testing::Combine(testing::Bool(), testing::Values("C", "es_AR.UTF-8")), NombreEntorno);

}  // namespace
