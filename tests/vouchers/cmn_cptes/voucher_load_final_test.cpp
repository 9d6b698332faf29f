// Whole stored vouchers loaded into the articles grid, every cell the line's
// amounts, lots, totals, measures and closing write read back.
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "session/session_config.h"
#include "voucher_load_fixture.h"

namespace cargafinaltest {

using cargatest::Llamada;

// Columns of rows 1 to n of the grid, each row's cells joined by "|".
std::vector<std::string> Columnas(const platform::ui::GrillaCeldas& g, int n, const std::vector<int>& cols) {
    std::vector<std::string> r;
    for (int f = 1; f <= n; ++f) {
        std::string s;
        for (size_t i = 0; i < cols.size(); ++i) s += (i ? "|" : "") + g.TextMatrix(f, cols[i]);
        r.push_back(s);
    }
    return r;
}

// A load's settings kept and put back; the kilogram unit "KG".
template <class Base>
class ConCargaFinal : public cargatest::ConCarga<Base> {
protected:
    void SetUp() override {
        cargatest::ConCarga<Base>::SetUp();
        session::gUnidadMedidaKG = "KG";
    }
    void TearDown() override {
        session::gUnidadMedidaKG = kg_;
        session::gMaderera = maderera_;
        session::gMadTiras = tiras_;
        cargatest::ConCarga<Base>::TearDown();
    }
    // The stored voucher made into `destino` in the window's grids; a
    // supplier's account makes it a purchase.
    void CargaEn(const std::string& tc, const std::string& nro, const std::string& destino,
                 const std::string& proveedor = "", bool convertir = false) {
        this->host_->Vacia();
        Llamada l;
        l.tc = tc;
        l.nro = nro;
        l.destino = destino;
        l.compras = !proveedor.empty();
        l.proveedor = proveedor;
        l.convertir = convertir;
        this->Carga(l);
    }
    // Columns of rows 1 to n, each row's cells joined by "|".
    std::vector<std::string> Celdas(int n, const std::vector<int>& cols) {
        return Columnas(this->Articulos(), n, cols);
    }

private:
    std::string kg_ = session::gUnidadMedidaKG, tiras_ = session::gMadTiras;
    bool maderera_ = session::gMaderera;
};

class CargaCompleta : public ConCargaFinal<clasecptestest::ConClaseEnLocale> {};

// The demo's kilogram order made into an invoice: 10 coefficient, 77 base
// quantity, 44 base unit, 41 the article's cost (the order has none), 20, 43,
// 96, 18, 29 list flag, 17, 19 exempt, 36 rate, 21 final total, 26 to apply,
// 72 number, 66 packages, 67 kilograms, 65 cubic metres.
TEST_P(CargaCompleta, OrderMadeIntoAnInvoice) {
    CargaEn("NP", "000100000220X", "FC");
    const std::vector<std::string> esperadas = {
        "100|200|KG|1150|1000|0||110500|0|1000|0|10,5|110500|2|000100000220X|0|100|0",
        "1||UN|48,5|80000|0||96800|0|80000|0|21|96800|1|000100000220X|0|0|0",
        "1||KG|6900|5593|0||23685,55|0|5593|0|21|23685,55|3,5|000100000220X|0|3,5|0",
        "1||KG|9200|9350|0||16970,25|0|9350|0|21|16970,25|1,5|000100000220X|0|1,5|0",
    };
    const auto celdas = Celdas(4, {10, 77, 44, 41, 20, 43, 96, 18, 29, 17, 19, 36, 21, 26, 72, 66, 67, 65});
    for (size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(celdas[i], Coma(esperadas[i])) << i + 1;
    // The order's lots are not copied.
    for (int f = 1; f <= 4; ++f)
        for (int c : {24, 25, 39, 40}) EXPECT_EQ(Articulos().TextMatrix(f, c), "") << f << "," << c;
    EXPECT_EQ(Articulos().Row(), 4);  // the last line's row is current
}

// A timber sale of two lines of the same board and one of another: the equal
// boards end in one row.
TEST_P(CargaCompleta, TimberSaleMergesEqualBoards) {
    session::gMaderera = true;
    session::gMadTiras = "TIR";
    Ejecuta("UPDATE Quendaril SET PIDEMEDIDAS = 1 WHERE IDARTICULO = '                        1'");
    Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, CondicionIva, IdReparto, Cotizacion) "
            "VALUES ('000100007301A', 'FC', '1001', 'TITO ROMERO', '20241121', '1', 0, 1)");
    const char* lineas[] = {
        // seq, pieces, length, unit price, total, thickness
        "1, 10, 3, 50, 500, '2'",
        "2, 5, 6, 56, 280, '2'",
        "3, 4, 3, 50, 200, '3'",
    };
    for (const char* x : lineas)
        Ejecuta(std::string("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
                            "CANTIDAD, Equiv_UDBase, IMPORTE, TOTAL, Espesor, DESCRIPCION, IDUNIDAD, IdUnidadBase, "
                            "CantidadUd, IMPORTE_S_IVA, ALICIVA, Exento, ancho, Ud_Pr, Importe_Ud) SELECT 'FC', "
                            "'000100007301A', 0, '                        1', ") +
                x + ", 'TABLA PINO', 'TIR', 'TIR', 1, 0, 21, 0, '6', 'P2', 7");
    Ejecuta("UPDATE V_MV_CPTEINSUMOS SET IMPORTE_S_IVA = IMPORTE WHERE IDCOMPROBANTE = '000100007301A'");
    CargaEn("FC", "000100007301A", "NC");
    ASSERT_EQ(Articulos().Rows(), 4);
    // pieces, length, previous length, unit price, net price, total, thickness,
    // width, unit of price, price per unit of measure, measures asked
    const auto celdas = Celdas(2, {8, 10, 87, 17, 20, 18, 3, 4, 15, 16, 86});
    EXPECT_EQ(celdas[0], "15|4|4|52|52|780|2|6|P2|7|1");
    EXPECT_EQ(celdas[1], "4|3||50|50|200|3|6|P2|7|1");
    EXPECT_EQ(Articulos().Row(), 2);
}

// The demo's timber sale with the yard's setting and the board's measures
// on: the two lots of the 1 x 6 board end in one row (15 boards of 12 feet on
// average at 9,000, the totals of both lines), the 2 x 6 boards keep a row of
// their own.
TEST_P(CargaCompleta, DemoTimberSaleMergesItsEqualBoards) {
    session::gMaderera = true;
    session::gMadTiras = "TIR";
    Ejecuta("UPDATE Quendaril SET PIDEMEDIDAS = 1 WHERE IDARTICULO = 'TABLA-PINO'");
    CargaEn("FC", "000100000241A", "NC");
    ASSERT_EQ(Articulos().Rows(), 4);  // two rows and the empty one
    // pieces, length, previous length, equivalent quantity, unit price, net
    // price, total, final total, thickness, width, unit of price, price per
    // unit of measure, measures asked, to apply
    const auto celdas = Celdas(2, {8, 10, 87, 12, 17, 20, 18, 21, 3, 4, 15, 16, 86, 26});
    EXPECT_EQ(celdas[0], "15|12|12|15|9000|9000|163350|163350|1|6|P2|1500|1|10");
    EXPECT_EQ(celdas[1], "4|10||4|15000|15000|72600|72600|2|6|P2|1500|1|4");
    EXPECT_EQ(Articulos().Row(), 2);
}

// A purchase invoice of a perishable article without lot, on both back ends:
// the lot comes from the stock movement of the same voucher; the list price,
// the supplier's code and the internal taxes' columns are written; the
// stored FCC keeps its total.
class CompraCompleta : public ConCargaFinal<clasecptestest::ConClaseEnBackEnd> {};

TEST_P(CompraCompleta, PurchaseTakesTheLotOfItsStockMovement) {
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, ID, NOMBRE, Cotizacion, CondicionIva) "
            "VALUES ('FCC', '000300000777A', '2001', '20241112', 1000, 777, 'FERRETERA DEL LITORAL S.A.', 1, '1')");
    Ejecuta("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, SECUENCIA, "
            "DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, "
            "Impuestos, Exento, TOTAL, Precio_Lista, CodigoArtProveedor) VALUES ('FCC', '000300000777A', '2001', "
            "'                       18', 1, 'JAMON COCIDO FETEADO', 'KG', 'KG', 4, 1, 25, 25, 21, 1.25, 0, 98, 10, "
            "'JC-1')");
    // A movement of another voucher and the one of this voucher.
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, NroLote, Secuencia, Cantidad) VALUES "
            "('                       18', 'FCC', '000300000778A', 'L9', 1, 4)");
    Ejecuta("INSERT INTO Drelkamor (idarticulo, TC, IdComprobante, NroLote, Secuencia, Cantidad) VALUES "
            "('                       18', 'FCC', '000300000777A', 'L7', 1, 4)");
    CargaEn("FCC", "000300000777A", "NCC", "2001");
    ASSERT_EQ(Articulos().Rows(), 3);
    // perishable, lot, exempt, total, list price, supplier's code, internal
    // taxes, total without them
    EXPECT_EQ(cargatest::Fila(Articulos(), 1, 1), "18");
    const std::vector<std::pair<int, std::string>> celdas = {{49, "-1"}, {24, "L7"},  {19, "0"},   {21, "98"},
                                                            {82, "10"}, {78, "JC-1"}, {117, "5"}, {118, "93"}};
    for (const auto& [col, texto] : celdas) EXPECT_EQ(Articulos().TextMatrix(1, col), texto) << col;
}

// The demo's purchase of sliced ham, every cell of the row: no discount on
// the line, the coefficient of the article, the base unit, today's cost of
// the article against the 8,600 the invoice paid, the amounts as stored, the
// lot of the stock movement, the FCC's own total, the list price, the
// supplier's code and the internal taxes' columns; nothing of the sales
// columns (counter delivery, list flag); its six kilograms in the
// kilograms column.
TEST_P(CompraCompleta, DemoHamPurchaseEveryCell) {
    CargaEn("FCC", "000300000460A", "NCC", "2005");
    ASSERT_EQ(Articulos().Rows(), 3);
    EXPECT_EQ(Articulos().TextMatrix(1, 0), "18");
    // 14, 10, 77, 44, 63, 41, 20, 43, 96, 18, 29, 24, 25, 40, 39, 19, 9, 36,
    // 21, 82, 78, 117, 118, 26, 72, 66, 67, 65
    EXPECT_EQ(Celdas(1, {14, 10, 77, 44, 63, 41, 20, 43, 96, 18, 29, 24, 25, 40,
                                        39, 19, 9,  36, 21, 82, 78, 117, 118, 26, 72, 66, 67, 65})[0],
              "|1||KG||9200|8600|0||62436||L2411-25||||0||21|62436|8600|JCF-6|0|62436|6|000300000460A|0|6|0");
}

// A purchase line of an article no longer in the item view: everything from
// the stored line, the coefficient as the row held it (equal units), no cost
// of today, no lot asked for.
TEST_P(CompraCompleta, ArticleNotInTheItemViewTakesTheStoredLine) {
    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, ID, NOMBRE, Cotizacion, CondicionIva) "
            "VALUES ('FCC', '000300000779A', '2001', '20241112', 303, 779, 'FERRETERA DEL LITORAL S.A.', 1, '1')");
    Ejecuta("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, "
            "IdUnidadBase, CANTIDAD, Equiv_UDBase, PorcDto, Costo, IMPORTE, IMPORTE_S_IVA, ALICIVA, Impuestos, iTc, "
            "Exento, TOTAL) VALUES ('FCC', '000300000779A', '2001', 'DISCONTINUADO', 1, 'SERRUCHO DE COSTILLA', "
            "'UN', 'UN', 3, 6, 5, 80, 121, 100, 21, 1, 0.5, 0, 303)");
    host_->Vacia();
    Articulos().SetTextMatrix(1, 10, "x");
    Llamada l;
    l.tc = "FCC";
    l.nro = "000300000779A";
    l.compras = true;
    l.proveedor = "2001";
    l.destino = "NCC";
    Carga(l);
    ASSERT_EQ(Articulos().Rows(), 3);
    EXPECT_EQ(Articulos().TextMatrix(1, 0), "DISCONTINUADO");
    // 14, 10, 44, 41, 20, 43, 96, 18, 24, 21
    EXPECT_EQ(Celdas(1, {14, 10, 44, 41, 20, 43, 96, 18, 24, 21})[0], "5|x|UN||100|1|0,5|303||303");
}

// Sales loads on both back ends, every cell the line's stages write.
class VentaCompleta : public ConCargaFinal<clasecptestest::ConClaseEnBackEnd> {};

// The demo's delivery note to the counter made into a credit note, at final
// prices: return mode takes the quantities negative; the yerba and the
// noodles, on the wholesale list with IVA, take their stored final totals
// and the unit amounts from them; the pliers, without list or final total,
// keep the total of the row's price with IVA and are exempt by law for a
// customer of IVA condition 3; no cost, lot or package is carried.
TEST_P(VentaCompleta, DemoDeliveryNoteMadeIntoACreditNote) {
    Configura("PreciosFinales", "SI");
    CargaEn("RM", "000200001210R", "NC");
    ASSERT_EQ(Articulos().Rows(), 5);
    EXPECT_EQ(cargatest::Fila(Articulos(), 3, 1), "142");
    const std::vector<std::string> esperadas = {
        "-10|1||UN|||4459,5|0||53959,95|-1|5396,00|4459,5|0|1|||||0||21|53959,95|10|000200001210R|0|0|0",
        "-20|1||UN|||1100|0||26620|-1|1331,00|1100|0|1|||||0||21|26620|20|000200001210R|0|0|0",
        "-2|1||UN|UNIDAD||10290|0||-24900||12450|12450|0||||||1||21|-24900|2|000200001210R|0|0|0",
    };
    // 8, 10, 77, 44, 63, 41, 20, 43, 96, 18, 29, 17, 30, 14, 2, 24, 25, 40,
    // 39, 19, 9, 36, 21, 26, 72, 66, 67, 65
    const auto celdas = Celdas(3, {8,  10, 77, 44, 63, 41, 20, 43, 96, 18, 29, 17, 30, 14,
                                                  2,  24, 25, 40, 39, 19, 9,  36, 21, 26, 72, 66, 67, 65});
    for (size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(celdas[i], esperadas[i]) << i + 1;
    EXPECT_EQ(Articulos().Row(), 3);
}

// The demo's proforma with its advance: made into a proforma credit note,
// the advance (short description "PROFORMA") is marked exempt by the
// proforma rule ("1"); made into an invoice it keeps the exemption the line
// stored ("-1").
TEST_P(VentaCompleta, DemoProformaAdvanceOnlyForProformas) {
    const struct {
        const char* destino;
        std::string c19, c36;
    } casos[] = {{"NCFP", "1", "0"}, {"FC", "-1", "21"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        CargaEn("FP", "000200000034A", c.destino);
        ASSERT_EQ(Articulos().Rows(), 4);
        EXPECT_EQ(cargatest::Fila(Articulos(), 2, 1), "ANTICIPO-FP");
        EXPECT_EQ(Articulos().TextMatrix(1, 19), "0");  // the cheese
        EXPECT_EQ(Articulos().TextMatrix(2, 19), c.c19);
        // The stored rate 0 kept by a proforma credit note, else the general rate.
        EXPECT_EQ(Articulos().TextMatrix(2, 36), c.c36);
    }
}

// A sale and a purchase in dollars loaded in pesos at 1,000: every amount
// multiplied by the rate, the line's price with IVA times the quantity left
// alone, no sale-list flag or final price, and the FCC's own total in pesos
// like the rest of its row.
TEST_P(VentaCompleta, DollarVouchersLoadedAtTheirRate) {
    Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, Moneda, CondicionIva, IdReparto, "
            "Cotizacion) VALUES ('000100000901E', 'FC', '1001', 'TITO ROMERO', '20241128', '2', '1', 0, 1000)");
    Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, "
            "IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, "
            "TotalFinal, PorcDto, Impuestos, iTc, Costo, Exento, idLista) VALUES ('FC', '000100000901E', 0, "
            "'TAL-IMP13', 1, 'TALADRO PERCUTOR 13MM 750W IMPORTADO', 'UN', 'UN', 2, 1, 1, 88.03, 72.75, 21, 176.06, "
            "213.03, 0, 0.5, 0.25, 48.5, 0, '   2')");
    CargaEn("FC", "000100000901E", "NC", "", true);
    ASSERT_EQ(Articulos().Rows(), 3);
    // 17 the unit amount, 30 (not written for letter A), 41 the line's cost,
    // 20, 43, 96, 18, 29, 21 with taxes and ITC per unit added
    EXPECT_EQ(Celdas(1, {17, 30, 41, 20, 43, 96, 18, 29, 21})[0],
              "88030||48500|72750|500|250|176060||177560");

    Ejecuta("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, ID, NOMBRE, Cotizacion, CondicionIva) "
            "VALUES ('FCC', '000900000088A', '2006', '20241129', 97, 901, 'IMPORTADORA DEL PLATA S.A.', 1000, '1')");
    Ejecuta("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, "
            "IdUnidadBase, CANTIDAD, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, Impuestos, Exento, TOTAL, Costo, "
            "Precio_Lista, CodigoArtProveedor) VALUES ('FCC', '000900000088A', '2006', 'TAL-IMP13', 1, "
            "'TALADRO PERCUTOR 13MM 750W IMPORTADO', 'UN', 'UN', 2, 1, 48.5, 40.08, 21, 0.25, 0, 97, 40.08, 48.5, "
            "'DP-13')");
    CargaEn("FCC", "000900000088A", "NCC", "2006", true);
    ASSERT_EQ(Articulos().Rows(), 3);
    // 17, 41, 20, 43, 18, 21, 82 the list price, 78, 117, 118
    EXPECT_EQ(Celdas(1, {17, 41, 20, 43, 18, 21, 82, 78, 117, 118})[0],
              "48500|40080|40080|250|97000|97000|48500|DP-13|500|96500");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CompraCompleta, testing::Bool(), clasecptestest::NombreBackEnd);
INSTANTIATE_TEST_SUITE_P(BackEnds, VentaCompleta, testing::Bool(), clasecptestest::NombreBackEnd);
INSTANTIATE_TEST_SUITE_P(Locales, CargaCompleta, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace cargafinaltest
