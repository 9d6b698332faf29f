// Stock of an article by unit and equivalent unit, by lot, and by deposit,
// lot, series and position ("Ignorar" leaving a filter out), on a small set
// of stock rows, through the embedded back end and the SQLite ODBC driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/items_fixture.h"
#include "platform/ui/operator.h"
#include "session/config_fixture.h"
#include "session/session_config.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/numbering_fixture.h"

namespace {

namespace ui = platform::ui;

// A stock query by article, deposit, lot, series and position, and its answer.
struct Consulta {
    const char* nombre;
    const char* articulo;
    const char* deposito;
    const char* lote;
    const char* serie;
    const char* posicion;
    double stock;
};

class StockPorLote : public itemstest::ConArticulos, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        if (GetParam()) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
        udkg_ = session::gUsaStockUDKG;
        session::gUsaStockUDKG = false;
        for (const char* t : {"STK_SERIES_Y_LOTES", "STK_SALDOS_UNIDADES"}) Ejecuta(std::string("DELETE FROM ") + t);
        // Managed by series only, by lots only, by both, and with neither flag set.
        Articulo("SER", "Taladro percutor", "UN", {}, "USASERIE = 1, USALOTE = 0");
        Articulo("LOT", "Tornillo autoperforante", "UN", {}, "USASERIE = 0, USALOTE = 1");
        Articulo("AMB", "Bateria de litio", "UN", {}, "USASERIE = 1, USALOTE = 1");
        Articulo("NUL", "Cinta aisladora", "CJ", {}, "USASERIE = NULL, USALOTE = NULL");
        Articulo("8", "Guantes de nitrilo", "CJ");
        Equivalencia("8", "CJ", "UN", 10);
        // A serial number standing under a lot is stray stock for a series-only
        // article; a lot with a serial number is stray for a lot-only one.
        Fila("SER", "1", nullptr, "S1", "P-01", "1");
        Fila("SER", "1", nullptr, "S2", "P-02", "1");
        Fila("SER", "2", nullptr, "S3", nullptr, "1");
        Fila("SER", "1", "L9", "S1", nullptr, "7");
        Fila("LOT", "1", "A", nullptr, "P-01", "5");
        Fila("LOT", "1", "B", nullptr, nullptr, "3");
        Fila("LOT", "2", "A", nullptr, nullptr, "4");
        Fila("LOT", "1", nullptr, nullptr, nullptr, "2");
        Fila("LOT", "1", "", nullptr, nullptr, "1");
        Fila("LOT", "1", "A", "X1", nullptr, "100");
        Fila("LOT", "2", "O'HARA-1", nullptr, "P'7", "6");
        Fila("AMB", "1", "A", "S1", nullptr, "2");
        Fila("AMB", "1", nullptr, "S2", nullptr, "3");
        Fila("NUL", "1", "A", nullptr, nullptr, "2");
        Fila("NUL", "1", nullptr, "S1", nullptr, "3");
        Saldo("LOT", "UN", "1", "40");
        Saldo("LOT", "UN", "2", "12");
        Saldo("LOT", "CJ", "1", "4");
        Saldo("8", "CJ", "1", "3");
        Saldo("8", "CJ", "2", "1.5");
    }
    void TearDown() override {
        session::gUsaStockUDKG = udkg_;
        ConArticulos::TearDown();
    }

    void Fila(const std::string& articulo, const std::string& deposito, const char* lote, const char* serie,
              const char* posicion, const char* cantidad) {
        auto o = [](const char* v) { return v ? Lit(v) : std::string("NULL"); };
        Ejecuta("INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) "
                "VALUES (" + Lit(K(articulo)) + ", " + Lit(K(deposito, 4)) + ", " + o(lote) + ", " + o(serie) + ", " +
                o(posicion) + ", " + cantidad + ")");
    }
    void Saldo(const std::string& articulo, const std::string& unidad, const std::string& deposito,
               const char* stock) {
        Ejecuta("INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES (" +
                Lit(K(articulo)) + ", " + Lit(K(unidad, 4)) + ", " + Lit(K(deposito, 4)) + ", " + stock + ")");
    }

    vouchers::ClsCmnCptes cmn_;
    bool udkg_ = false;
};

// A lot of a deposit; an empty lot counts only what is held without lot
// (null or empty), never the whole deposit. The article's series flags play
// no part here.
TEST_P(StockPorLote, StockDeUnLote) {
    struct {
        const char* articulo;
        const char* deposito;
        const char* lote;
        double stock;
    } casos[] = {
        {"LOT", "1", "A", 105},         // the lot with a serial number counts too
        {"LOT", "   1", "B", 3},
        {"LOT", "2", "A", 4},
        {"LOT", "1", "", 3},            // null and empty lots: 2 + 1
        {"LOT", "1", "  A  ", 105},     // the lot is trimmed
        {"LOT", "2", "O'HARA-1", 6},    // apostrophes kept
        {"LOT", "1", "Z", 0},           // no rows
        {"  LOT  ", "1", "B", 3},       // the article is trimmed
        {"SER", "1", "", 2},
        {"LOT", "3", "A", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + "/" + c.deposito + "/" + c.lote);
        std::string articulo = c.articulo, deposito = c.deposito, lote = c.lote;
        EXPECT_EQ(cmn_.ObtieneStockLOTE(articulo, deposito, lote), c.stock);
        EXPECT_EQ(articulo, c.articulo);
        EXPECT_EQ(deposito, c.deposito);
        EXPECT_EQ(lote, c.lote);
    }
}

// By deposit, lot, series and position: blank or "Ignorar" leaves a filter
// out; a series-only article counts rows without lot, a lot-only article rows
// without series; the unit and the deposit are neither used nor changed.
TEST_P(StockPorLote, StockPorLoteSerieYPosicion) {
    const Consulta casos[] = {
        {"SerieSinLote", "SER", "1", "", "S1", "", 1},
        {"SerieTodosLosDepositos", "SER", "Ignorar", "", "", "", 3},
        {"SerieDepositoEnBlanco", "SER", "", "", "", "", 3},
        {"SeriePorPosicion", "SER", "1", "Ignorar", "", "P-02", 1},
        {"SerieConLoteIgnorado", "SER", "1", "IGNORAR", "s1", "", 1},
        {"LoteSinSerie", "LOT", "1", "A", "", "", 5},
        {"LoteEnTodosLosDepositos", "LOT", "", "A", "Ignorar", "", 9},
        {"LotePorPosicion", "LOT", "1", "", "", "P-01", 5},
        {"LoteYPosicionConApostrofo", "LOT", "2", "O'HARA-1", "", "P'7", 6},
        {"LoteDeposito", "LOT", "1", "", "", "", 11},
        {"AmbasMarcas", "AMB", "1", "", "", "", 5},
        {"AmbasMarcasPorSerie", "AMB", "1", "", "S1", "", 2},
        {"MarcasNulas", "NUL", "1", "", "", "", 5},
        {"SinFilas", "SER", "1", "", "S9", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string articulo = c.articulo, deposito = c.deposito, lote = c.lote, serie = c.serie,
                    posicion = c.posicion, unidad = "Ignorar";
        EXPECT_EQ(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), c.stock);
        EXPECT_EQ(deposito, c.deposito);
        EXPECT_EQ(unidad, "Ignorar");
    }
}

// Lot and series both "Ignorar": the stock by unit, whatever the position; a
// deposit or unit "Ignorar" becomes the default deposit or the article's
// stock unit, written back to the caller.
TEST_P(StockPorLote, StockPorUnidad) {
    Configura("DepositoDefault", " 2 ");
    struct {
        const char* nombre;
        const char* deposito;
        const char* unidad;
        const char* posicion;
        double stock;
        const char* depositoDespues;
        const char* unidadDespues;
    } casos[] = {
        {"DepositoYUnidad", "1", "UN", "", 40, "1", "UN"},
        {"PosicionSinEfecto", "1", "UN", "P-01", 40, "1", "UN"},
        {"OtraUnidad", "1", "CJ", "", 4, "1", "CJ"},
        {"DepositoPorDefecto", "Ignorar", "UN", "", 12, "   2", "UN"},
        {"UnidadDelArticulo", "1", "ignorar", "", 40, "1", "UN  "},
        {"AmbosIgnorados", "IGNORAR", "Ignorar", "P-01", 12, "   2", "UN  "},
        {"TodosLosDepositos", "", "UN", "", 52, "", "UN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string articulo = "LOT", deposito = c.deposito, lote = "Ignorar", serie = "ignorar",
                    posicion = c.posicion, unidad = c.unidad;
        EXPECT_EQ(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), c.stock);
        EXPECT_EQ(deposito, c.depositoDespues);
        EXPECT_EQ(unidad, c.unidadDespues);
    }
}

// Without a default deposit the "Ignorar" deposit becomes blank: every deposit.
TEST_P(StockPorLote, SinDepositoPorDefecto) {
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DepositoDefault'");
    session::ReiniciaConfiguracion();
    std::string articulo = "LOT", deposito = "Ignorar", lote = "Ignorar", serie = "Ignorar", posicion,
                unidad = "UN";
    EXPECT_EQ(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), 52);
    EXPECT_EQ(deposito, "    ");
}

// The stock in its unit and, converted, in an equivalent one; an empty
// wanted unit gives 0 there and still the stock.
TEST_P(StockPorLote, StockEnUnidadEquivalente) {
    struct {
        const char* deposito;
        const char* unidad;
        const char* buscada;
        double stock;
        double equivalente;
    } casos[] = {
        {"1", "CJ", "UN", 3, 30},
        {"2", "CJ", "UN", 1.5, 15},
        {"", "CJ", "UN", 4.5, 45},
        {"1", "CJ", "", 3, 0},
        {"1", "CJ", "CJ", 3, 3},
        {"1", "CJ", "KG", 3, 0},  // no equivalence
        {"3", "CJ", "UN", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.deposito) + "/" + c.unidad + "/" + c.buscada);
        std::string deposito = c.deposito, articulo = "8", unidad = c.unidad, buscada = c.buscada;
        double stock = -1, equivalente = -1;
        cmn_.ObtieneStockxEquiv(deposito, articulo, unidad, buscada, stock, equivalente);
        EXPECT_EQ(stock, c.stock);
        EXPECT_EQ(equivalente, c.equivalente);
        EXPECT_EQ(unidad, c.unidad);
    }
}

// An article missing from the item view fails on its flags: the box under
// the routine's name; leaving it answers 0, ignoring it sums without the
// flags' clauses.
TEST_P(StockPorLote, ArticuloInexistente) {
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = " + Lit(K("NUL")));
    std::string articulo = "NUL", deposito = "1", lote = "", serie = "", posicion = "", unidad = "UN";
    op_.AnswerMsgBox(ui::vbAbort);
    EXPECT_EQ(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), 0);
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_THAT(op_.Asked()[0].title, testing::HasSubstr("ObtieneStock"));
    op_.AnswerMsgBox(ui::vbIgnore);
    EXPECT_EQ(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), 5);
}

// A failing read goes to the error box under the routine's name and answers 0.
TEST_P(StockPorLote, LecturaFallida) {
    Ejecuta("DROP TABLE STK_SERIES_Y_LOTES");
    // The data layer's own box, then the routine's.
    op_.AnswerMsgBox(ui::vbAbort);
    op_.AnswerMsgBox(ui::vbAbort);
    std::string articulo = "LOT", deposito = "1", lote = "A", serie = "", posicion = "", unidad = "UN";
    EXPECT_EQ(cmn_.ObtieneStockLOTE(articulo, deposito, lote), 0);
    ASSERT_EQ(op_.Asked().size(), 2u);
    EXPECT_THAT(op_.Asked()[1].title, testing::HasSubstr("ObtieneStockLOTE"));
    op_.AnswerMsgBox(ui::vbAbort);
    op_.AnswerMsgBox(ui::vbAbort);
    EXPECT_EQ(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), 0);
    ASSERT_EQ(op_.Asked().size(), 4u);
    EXPECT_THAT(op_.Asked()[3].title, testing::HasSubstr("ObtieneStock"));
}

// The demo's stock by lot and serial number, as the voucher window asks it.
class StockDelDemo : public sessiontest::ConBaseDeDatos {
protected:
    vouchers::ClsCmnCptes cmn_;
};

TEST_F(StockDelDemo, LotesSeriesYPosiciones) {
    const Consulta casos[] = {
        {"Lote", "9", "1", "YM-2409-114", "", "", 18},
        {"Deposito", "9", "1", "", "", "", 58},
        {"LoteEnTodos", "16", "Ignorar", "QC-241102", "", "", 29.95},
        {"PorUnidad", "17", "2", "Ignorar", "Ignorar", "", 12.3},  // the balance in KG
        {"Posicion", "17", "2", "", "", "C-03-2", 12.3},
        {"Series", "TAL-IMP13", "2", "", "", "", 3},
        {"UnaSerie", "TAL-IMP13", "", "", "PT750-2411-0102", "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string articulo = c.articulo, deposito = c.deposito, lote = c.lote, serie = c.serie,
                    posicion = c.posicion, unidad = "Ignorar";
        EXPECT_NEAR(cmn_.ObtieneStock(articulo, deposito, lote, serie, posicion, unidad), c.stock, 1e-9);
    }
    std::string articulo = "16", deposito = "1", lote = "QC-241018";
    EXPECT_NEAR(cmn_.ObtieneStockLOTE(articulo, deposito, lote), 12.4, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StockPorLote, testing::Bool(), numeraciontest::NombreBackEnd);

}  // namespace
