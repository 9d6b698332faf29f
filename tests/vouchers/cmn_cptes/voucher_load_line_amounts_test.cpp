// The unit coefficient, amounts and final prices of one stored article line,
// as tables of stored values and the cells they end in, under the station's
// locale.
#include <map>
#include <optional>
#include <string>

#include "platform/vb/error.h"
#include "voucher_class_fixture.h"
#include "voucher_load_cells.h"
#include "vouchers/cmn_cptes/voucher_load_line_amounts.h"

namespace montoslineatest {

namespace carga = vouchers::carga;

using namespace celdascarga;

// Checks the arithmetic of one stored article line from plain values, without a grid. Each test
// copies a table row into a data struct and hands it to a carga function, with a lambda in place
// of the lookup that function may need. Final turns the answer into cells keyed by column and
// Celda reads one as an optional. Nada therefore means the column was not written, while an empty
// text means it was written empty. Amounts with decimals are spelled with a comma and pass through
// Coma to suit the running locale.
class MontosDeLinea : public clasecptestest::ConClaseEnLocale {};

// ---- Unit coefficient ----

TEST_P(MontosDeLinea, UnitCoefficientBaseUnitAndPresentation) {
    struct Caso {
        const char* que;
        bool compras;
        ado::Value porcDto, equiv, base, unidad, cantidadUd, cantidad, presentacion;
        Opt c14, c10, c77, c44, c63;
    };
    // On a sale column 10 takes CantidadUd and column 77 that coefficient times the quantity, 12 x
    // 3 = 36. A Null coefficient counts as 1 and leaves 77 unwritten, while a Null quantity writes
    // 77 empty. Units are compared without regard to case, so UN against un writes neither column.
    const Caso casos[] = {
        {"sale, 12 x 3 in other units", false, M(5), N, "UN", "CJ", 12, 3, N, Nada, "12", "36", "UN", Nada},
        {"sale, equal units keep the row", false, M(5), N, "UN", "un", 12, 3, N, Nada, Nada, Nada, "UN", Nada},
        {"sale, no coefficient", false, M(5), N, "UN", "CJ", N, 3, N, Nada, "1", Nada, "UN", Nada},
        {"sale, Null quantity", false, M(5), N, "UN", "CJ", 12, N, N, Nada, "12", "", "UN", Nada},
        {"sale, Null base unit", false, M(5), N, N, "CJ", 12, 3, " caja x12 ", Nada, Nada, Nada, "KG", "caja x12"},
        {"purchase, equal units keep the row", true, M(5), 6, "UN", "UN", N, 3, N, "5", Nada, Nada, "UN", Nada},
        {"purchase, other units", true, N, 6, "UN", "CJ", 12, 3, N, Nada, "6", Nada, "UN", Nada},
        {"purchase, no coefficient", true, M(2.5), N, " UN ", "CJ", 12, 3, N, "2,5", "1", Nada, "UN", Nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosUnidadYMontos d;
        // A purchase takes its coefficient from Equiv_UDBase: with 6 there and 12 in CantidadUd,
        // column 10 ends as 6, and a Null equivalence gives 1 in spite of the 12. It also writes a
        // discount that is not Null to column 14 and leaves 77 alone.
        d.EsSistemaCompras = c.compras;
        d.PorcDto = c.porcDto;
        d.Equiv_UDBase = c.equiv;
        d.IdUnidadBase = c.base;
        d.IdUnidad = c.unidad;
        d.CantidadUd = c.cantidadUd;
        d.Cantidad = c.cantidad;
        d.Presentacion = c.presentacion;
        // No case has KG as its base unit, so KG in column 44 can only be the fallback to the
        // row's column 5 for a Null base unit.
        d.Col5 = "KG";
        // The lookup answers a cost, which belongs in column 41; this test does not check that
        // column, so the 9 has no bearing on it.
        const auto m = Final(carga::UnidadYMontos(d, [] { return std::string("9"); }));
        EXPECT_EQ(Celda(m, 14), c.c14 ? Opt(Coma(*c.c14)) : Nada);
        EXPECT_EQ(Celda(m, 10), c.c10);
        EXPECT_EQ(Celda(m, 77), c.c77);
        EXPECT_EQ(Celda(m, 44), c.c44);
        EXPECT_EQ(Celda(m, 63), c.c63);
    }
}

// ---- Amounts ----

TEST_P(MontosDeLinea, AmountsStoredConvertedOrFromTheRow) {
    struct Caso {
        const char* que;
        bool compras, convertir;
        ado::Value cotizacion;
        std::string col30, col8;
        std::string c41, c20, c43, c96, c18;
        int preguntas;  // times the item view's cost was asked
        std::string hoy = "9,75";  // the item view's cost ("" when the article is not there)
    };
    // At a rate of 1000 the cost 2.5 becomes 2500, the amount 100 becomes 100000 and the total 303
    // becomes 303000. A price in column 30 replaces the stored total with price times quantity and
    // is not converted: 121 x 3 = 363 even at that rate. A blank quantity leaves that product
    // empty, and a Null rate empties all five cells.
    const Caso casos[] = {
        {"sale as stored", false, false, M(1000), "", "3", "2,5", "100", "1,25", "0,5", "303", 0},
        {"purchase: the cost of today", true, false, M(1000), "", "3", "9,75", "100", "1,25", "0,5", "303", 1},
        {"rate 1000", false, true, M(1000), "", "3", "2500", "100000", "1250", "500", "303000", 0},
        {"rate 1000, price with IVA", true, true, M(1000), "121", "3", "2500", "100000", "1250", "500", "363", 0},
        {"price with IVA, no rate", false, false, M(1), " 60,5 ", "2", "2,5", "100", "1,25", "0,5", "121", 0},
        {"Null rate: empty cells", false, true, N, "", "3", "", "", "", "", "", 0},
        {"price with IVA, blank quantity", false, false, M(1), "60,5", "", "2,5", "100", "1,25", "0,5", "", 0},
        {"purchase, article not in the item view", true, false, M(1), "", "3", "", "100", "1,25", "0,5", "303", 1, ""},
        {"sale, article not in the item view", false, false, M(1), "", "3", "2,5", "100", "1,25", "0,5", "303", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosUnidadYMontos d;
        d.EsSistemaCompras = c.compras;
        d.ConvertirMoneda = c.convertir;
        d.Cotizacion = c.cotizacion;
        d.Costo = M(2.5);
        d.Importe_S_IVA = M(100);
        d.Impuestos = M(1.25);
        d.iTc = M(0.5);
        d.Total = M(303);
        d.Col30 = Coma(c.col30);
        d.Col8 = c.col8;
        int preguntas = 0;
        // Only a purchase that is not converted asks for today's cost, and the answer replaces the
        // stored 2.5 even when it is empty. Counting the calls also catches a second lookup for
        // the same line.
        const auto m = Final(carga::UnidadYMontos(d, [&] {
            ++preguntas;
            return Coma(c.hoy);
        }));
        // at throws for a missing column, so every case requires these five cells to be written,
        // the empty ones included.
        EXPECT_EQ(m.at(41), Coma(c.c41));
        EXPECT_EQ(m.at(20), Coma(c.c20));
        EXPECT_EQ(m.at(43), Coma(c.c43));
        EXPECT_EQ(m.at(96), Coma(c.c96));
        EXPECT_EQ(m.at(18), Coma(c.c18));
        EXPECT_EQ(preguntas, c.preguntas);
    }
}

// Total and the quantity are valid, which leaves the price "abc" as the only cause of the type
// mismatch. FAIL is reached only if the call returns normally.
TEST_P(MontosDeLinea, RowPriceThatIsNoNumberIsAnError) {
    carga::DatosUnidadYMontos d;
    d.Total = M(10);
    d.Col30 = "abc";
    d.Col8 = "2";
    try {
        carga::UnidadYMontos(d, [] { return std::string(); });
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::kTypeMismatch);
    }
}

// ---- Sale-list flag and final prices ----

TEST_P(MontosDeLinea, ListFlagAndFinalPrices) {
    struct Caso {
        const char* que;
        std::string tc, destino;
        bool finales;
        ado::Value lista, importe, sinIva, total, totalFinal, cantidad, porcDto;
        // No value stands for an article missing from the list. It ends in column 29 as 0, just
        // like a list price without IVA; only true gives -1.
        std::optional<bool> conIva;  // the list's answer
        Opt c29, c18, c17;
    };
    // With a list price that includes IVA, column 18 takes TotalFinal and column 17 that total per
    // unit, 121 / 2 = 60,50; at quantity 0 only 18 is written. Both stay unwritten when final
    // prices are off, when an invoice goes into a credit note, when Importe and Importe_S_IVA
    // differ (100 against 82.64) or when the final total is not above the total. The pair -121 and
    // 121 counts as not above, although 121 is the greater number.
    const Caso casos[] = {
        {"list with IVA, final prices off", "FC", "FC", false, "1", M(100), M(100), M(100), M(121), 2, 0, true, "-1",
         Nada, Nada},
        {"list without the article", "FC", "FC", false, "1", M(100), M(100), M(100), M(121), 2, 0, Nada, "0", Nada,
         Nada},
        {"list, CONIVA false", "FC", "FC", true, "1", M(100), M(100), M(100), M(100), 2, 0, false, "0", Nada, Nada},
        {"list, final prices 121 / 2", "FC", "FC", true, "1", M(100), M(100), M(100), M(121), 2, 0, true, "-1", "121",
         "60,50"},
        {"credit note from an invoice", " fc ", "NC ", true, "1", M(100), M(100), M(100), M(121), 2, 0, true, "-1",
         Nada, Nada},
        {"IVA difference on the line", "FC", "FC", true, "1", M(100), M(82.64), M(100), M(121), 2, 0, true, "-1", Nada,
         Nada},
        {"final not above total", "FC", "FC", true, "1", M(100), M(100), M(-121), M(121), 2, 0, true, "-1", Nada,
         Nada},
        {"list, zero quantity", "FC", "FC", true, "1", M(100), M(100), M(100), M(121), 0, 0, true, "-1", "121", Nada},
        {"no list, final prices off", "FC", "FC", false, N, M(100), M(100), M(100), M(121), 2, 0, Nada, Nada, Nada,
         Nada},
        {"no list, total over quantity", "FC", "FC", true, N, M(100), M(100), M(100), M(121), 2, 0, Nada, Nada, "121",
         "50,00"},
        {"no list, Null discount counts 0", "FC", "FC", true, N, M(100), M(100), M(100), M(121), 2, N, Nada, Nada,
         "121", "50,00"},
        {"no list, discounted", "FC", "FC", true, N, M(100), M(100), M(100), M(121), 2, M(10), Nada, Nada, "121", Nada},
        {"no list, no total, no quantity", "FC", "FC", true, N, M(100), M(100), M(0), M(121), 0, 0, Nada, Nada, "121",
         "121,00"},
        {"no list, no total, quantity", "FC", "FC", true, N, M(100), M(100), M(0), M(121), 4, 0, Nada, Nada, "121",
         "30,25"},
        {"order without amounts 10 x 3", "np", "FC", true, N, M(10), M(10), N, N, 3, 0, Nada, Nada, "30,00", Nada},
        {"padded order type", "NP ", "FC", true, N, M(10), M(10), N, N, 3, 0, Nada, Nada, Nada, Nada},
        {"invoice without amounts", "FC", "NC", true, N, M(10), M(10), N, N, 3, 0, Nada, Nada, Nada, Nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosPreciosFinales d;
        // An order with Null amounts gets 10 x 3 = 30,00 in column 18 whatever the case of its
        // type, but "NP " with its trailing space is not taken as an order. The credit note case
        // does match through outer spaces.
        d.TC = c.tc;
        d.CpteDestino = c.destino;
        d.PreciosFinales = c.finales;
        // Without a list, column 17 comes from Total, 100 / 2 = 50,00. A zero Total gives way to
        // TotalFinal: 121 / 4 = 30,25, or 121,00 undivided at quantity 0. A discount of 10 leaves
        // 17 unwritten, while a Null discount counts as 0.
        d.idLista = c.lista;
        d.Importe = c.importe;
        d.Importe_S_IVA = c.sinIva;
        d.Total = c.total;
        d.TotalFinal = c.totalFinal;
        d.Cantidad = c.cantidad;
        d.PorcDto = c.porcDto;
        int preguntas = 0;
        const auto m = Final(carga::PreciosFinalesDeLinea(d, [&] {
            ++preguntas;
            return c.conIva;
        }));
        EXPECT_EQ(Celda(m, 29), c.c29);
        EXPECT_EQ(Celda(m, 18), c.c18 ? Opt(Coma(*c.c18)) : Nada);
        EXPECT_EQ(Celda(m, 17), c.c17 ? Opt(Coma(*c.c17)) : Nada);
        // A line with a list asks exactly once, even with final prices off, because column 29
        // needs the answer either way.
        EXPECT_EQ(preguntas, c.lista.IsNull() ? 0 : 1);
    }
}

// The quote in the article code is doubled, and the list number is padded on the left to four
// characters. The whole text is compared, spaces included.
TEST_P(MontosDeLinea, ListStatementFitsTheListAndQuotes) {
    EXPECT_EQ(carga::SentenciaListaConIva("O'B", "1"),
              "SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = 'O''B' AND IDLISTA = '   1' AND "
              "TIPOLISTA = 'V'");
}

// ---- Lot, series, control and origin ----

TEST_P(MontosDeLinea, LotFromTheLineOrTheStockMovement) {
    struct Caso {
        const char* que;
        std::string tc;
        bool compras;
        ado::Value lote;
        std::string perecedero;
        Opt c24;
        bool pregunta;
    };
    // The movement is asked only for a purchase whose lot is Null or blank and whose column 49
    // holds -1. Otherwise the trimmed lot of the line is written, empty if there is none. An order
    // writes nothing, and here " np" with its outer space does count as one, unlike "NP " in the
    // final prices.
    const Caso casos[] = {
        {"order", " np", true, "L1", "-1", Nada, false},
        {"sale without lot, perishable", "FC", false, N, "-1", "", false},
        {"sale without lot, not perishable", "FC", false, N, "0", "", false},
        {"purchase without lot: the movement's", "FCC", true, N, "-1", "L7", true},
        {"purchase, blank lot: the movement's", "FCC", true, "  ", "-1", "L7", true},
        {"purchase, the line's lot stays", "FCC", true, " L3 ", "-1", "L3", false},
        {"purchase, not perishable", "FCC", true, N, "0", "", false},
        {"purchase, article not found", "FCC", true, N, "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosLote d;
        d.TC = c.tc;
        d.EsSistemaCompras = c.compras;
        d.Nro_Lote = c.lote;
        d.Nro_Serie = " S-9 ";
        d.ControladoPor = N;
        d.IdOrigen = " AR ";
        d.Col49 = c.perecedero;
        bool pregunta = false;
        const auto m = Final(carga::LoteSerieYOrigen(d, [&] {
            pregunta = true;
            return std::string("L7");
        }));
        EXPECT_EQ(Celda(m, 24), c.c24);
        EXPECT_EQ(pregunta, c.pregunta);
        // An order is recognised by its unwritten lot cell; series, control and origin must then
        // be unwritten too. For other types they are trimmed, and a Null control becomes an empty
        // text.
        const bool pedido = !c.c24;
        EXPECT_EQ(Celda(m, 25), pedido ? Nada : Opt("S-9"));
        EXPECT_EQ(Celda(m, 40), pedido ? Nada : Opt(""));
        EXPECT_EQ(Celda(m, 39), pedido ? Nada : Opt("AR"));
    }
}

TEST_P(MontosDeLinea, MovementConditionQuotesTypeAndNumber) {
    EXPECT_EQ(carga::CondicionLoteDeMovimiento("FCC", "0001'00000012A"),
              " TC = 'FCC' AND IDCOMPROBANTE = '0001''00000012A'");
}

// ---- Exemption, rate and totals ----

TEST_P(MontosDeLinea, ExemptionRateAndFinalTotal) {
    struct Caso {
        const char* que;
        std::string tc;
        bool compras, convertir, finales, mostrador;
        ado::Value exento, alicuota, precioLista, cotizacion;
        std::string col8, col18, col43, col96;
        // columns 19, 9, 36, 21, 82, 78, 117, 118
        Opt c19, c9, c36, c21, c82, c78, c117, c118;
    };
    // Column 21 adds the taxes per unit times the quantity to column 18: 100 + 2 x 3 + 0,5 x 3 =
    // 107,5. With final prices it stays at 100, and a blank quantity empties it. A purchase also
    // writes the taxes, 1,25 x 4 = 5, to column 117 and the total less those taxes, 105 - 5 = 100,
    // to column 118.
    const Caso casos[] = {
        {"sale, taxes added", "FC", false, false, false, false, false, M(10.5), N, N, "3", "100", "2", "0,5", "0",
         Nada, "10,5", "107,5", Nada, Nada, Nada, Nada},
        {"sale, final prices", "FC", false, false, true, false, true, M(0), N, N, "3", "100", "2", "0,5", "-1", Nada,
         Nada, "100", Nada, Nada, Nada, Nada},
        {"sale, blank quantity", "FC", false, false, false, false, N, N, N, N, "", "10", "0", "0", "0", Nada, Nada,
         "", Nada, Nada, Nada, Nada},
        {"sale, counter delivery", "FC", false, false, false, true, N, N, N, N, "1", "10", "0", "0", "0", " 2 ", Nada,
         "10", Nada, Nada, Nada, Nada},
        {"sale, counter delivery off", "FC", false, false, false, false, N, N, N, N, "1", "10", "0", "0", "0", Nada,
         Nada, "10", Nada, Nada, Nada, Nada},
        {"purchase converted at 350", "FC", true, true, false, true, false, 0, 10, M(350), "4", "100", "1,25", "0",
         "0", Nada, Nada, "105", "3500", " P-1", "5", "100"},
        {"purchase, no list price", "FC", true, false, false, false, false, 0, N, M(350), "4", "100", "1,25", "0", "0",
         Nada, Nada, "105", Nada, " P-1", "5", "100"},
        {"stored FCC keeps its total", "fcc", true, false, false, false, false, 0, M(10), M(1), "4", "100", "1,25",
         "0", "0", Nada, Nada, " 98 ", "10", " P-1", "5", "93"},
        {"stored FCC converted at 350", "FCC", true, true, false, false, false, 0, M(10), M(350), "4", "100", "1,25",
         "0", "0", Nada, Nada, "34300", "3500", " P-1", "5", "34295"},
        {"stored FCC, no rate", "FCC", true, true, false, false, false, 0, N, N, "4", "100", "1,25", "0", "0", Nada,
         Nada, "", Nada, " P-1", "5", "-5"},
        {"padded FCC adds the taxes", "FCC ", true, false, false, false, false, 0, N, M(1), "4", "100", "1,25", "0",
         "0", Nada, Nada, "105", Nada, " P-1", "5", "100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        carga::DatosTotales d;
        d.TC = c.tc;
        d.EsSistemaCompras = c.compras;
        d.ConvertirMoneda = c.convertir;
        d.PreciosFinales = c.finales;
        d.EntregadoMostrador = c.mostrador;
        d.Exento = c.exento;
        // This member differs from the flag EntregadoMostrador by one capital letter. It holds the
        // value that reaches column 9, spaces kept, and only for a sale with the flag on.
        d.EntregadoMOstrador = " 2 ";
        d.AlicIVA = c.alicuota;
        d.Precio_Lista = c.precioLista;
        d.Cotizacion = c.cotizacion;
        // Only type FCC, in either case but without padding, uses this stored total. It keeps its
        // spaces when not converted and becomes 98 x 350 = 34300 when converted; column 118 then
        // takes off the unconverted taxes, 34300 - 5 = 34295. Without a rate column 21 is empty
        // and counts as 0, so 118 shows -5.
        d.Total = " 98 ";
        d.CodigoArtProveedor = " P-1";
        d.Col8 = c.col8;
        d.Col18 = c.col18;
        d.Col43 = Coma(c.col43);
        d.Col96 = Coma(c.col96);
        const auto m = Final(carga::ExencionYTotales(d));
        auto esperado = [&](const Opt& o) { return o ? Opt(Coma(*o)) : Nada; };
        EXPECT_EQ(Celda(m, 19), c.c19);
        EXPECT_EQ(Celda(m, 9), c.c9);
        EXPECT_EQ(Celda(m, 36), esperado(c.c36));
        EXPECT_EQ(Celda(m, 21), esperado(c.c21));
        EXPECT_EQ(Celda(m, 82), esperado(c.c82));
        EXPECT_EQ(Celda(m, 78), c.c78);
        EXPECT_EQ(Celda(m, 117), esperado(c.c117));
        EXPECT_EQ(Celda(m, 118), esperado(c.c118));
    }
}

// Each test above runs once per locale, which is why no expected decimal may skip Coma unless the
// code keeps the stored text as it is.
INSTANTIATE_TEST_SUITE_P(Locales, MontosDeLinea, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace montoslineatest
