// The offers and supplier discounts of ImporteLista: the item master's offer
// class, date offers, quantity offers as unit prices, discounts and packs, the
// purchase chain and its discount window, and the voucher-line cells.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "items/services/line_grid.h"
#include "items/services/list_price.h"
#include "platform/util/regional.h"

namespace {

using ado::Currency;
using Celdas = std::map<int, std::string>;

// A voucher-line grid: one current row of cells.
class TablaLineas : public items::GrillaLineas {
public:
    int Rows() const override { return 4; }
    int Cols() const override { return 200; }
    // The current row is fixed at 3, and both cell methods expect that number, so a read or write
    // on another row fails the test.
    int Row() const override { return 3; }
    std::string TextMatrix(int fila, int columna) const override {
        EXPECT_EQ(fila, 3);
        // Looks up with find so that reading an unset cell gives an empty text without creating
        // it.
        const auto it = celdas.find(columna);
        return it == celdas.end() ? std::string() : it->second;
    }
    void SetTextMatrix(int fila, int columna, const std::string& texto) override {
        EXPECT_EQ(fila, 3);
        celdas[columna] = texto;
    }
    Celdas celdas;
};

// Rows are filled by position. Inputs and expected values are mixed: clase and precioLista are
// what the call must leave in ClasePR and Precio_Lista, while dtoGlobal and proveedor go in.
struct Caso {
    std::string nombre;
    std::vector<std::pair<std::string, std::string>> config;
    std::string lista, codigo;
    double cantidad = 0;
    std::string fecha;
    double resultado = 0;
    int clase = 1;
    Celdas esperadas;           // cells that must hold these texts afterwards
    Celdas iniciales = {};      // cells before the call
    bool proveedor = false;
    double dtoGlobal = 0;
    double precioLista = 0;
    std::string programa = "Vendora";
};

// Today and other days as SQL dates, for the discount windows.
std::string Dia(int desdeHoy) {
    // DatePart drops the time, so adding whole days to the serial number lands on midnight of the
    // wanted day; a negative offset gives a past day.
    return ado::DateTime(ado::DateTime::Now().DatePart().Ole() + desdeHoy).ToSqlDate();
}

class Ofertas : public itemstest::ConArticulos, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        Articulo("OF", "CON OFERTA", "UN", {}, "COSTO = 50, PRECIO1 = 100, PRECIO5 = 80");
        // Class 5 has no price here, so the offer is not taken: the result stays at 100 with class
        // 1, and the text in cell 90 is cleared.
        Articulo("OF0", "SIN PRECIO DE OFERTA", "UN", {}, "COSTO = 50, PRECIO1 = 100, PRECIO5 = 0");
        // PRECIO9 and PRECIO10 hold the price of a whole pack: 540 / 6 = 90 and 1020 / 12 = 85 a
        // unit. With OfertaCantidadPrecioUnitario set, the same amounts are returned undivided.
        const std::string fila = "COSTO = 50, PRECIO1 = 100, PRECIO5 = 80, PRECIO9 = 540, PRECIO10 = 1020";
        // CantidadOf2 goes with PRECIO9 and CantidadOf3 with PRECIO10. A quantity of 24 fits both
        // packs and takes the larger one, at 85.
        Fila("LQ", "V", "OF", fila + ", CantidadOf2 = 6, CantidadOf3 = 12");
        // Only the pack of 6. A quantity of 12 makes two packs at 90 a unit, while 8 is not a
        // whole number of packs and stays at 100.
        Fila("LP6", "V", "OF", fila + ", CantidadOf2 = 6");
        // 0.4 rounds to 0, which cannot be a pack size or a divisor, so the normal price of 100
        // stands.
        Fila("LP0", "V", "OF", fila + ", CantidadOf2 = 0.4");
        // Here PRECIO9 is a percentage. Under OfertaPorDescuento the price stays 100 and the 5
        // goes to cell 14, unless the quantity is below 10 or there is a global discount.
        Fila("LD", "V", "OF", "PRECIO1 = 100, PRECIO9 = 5, CantidadOf2 = 10");
        Fila("LF", "V", "OF", fila + ", CantidadOf2 = 6, CantidadOf3 = 12, FhOfertaDesde = '20261201'");
        // An end date without a start date does not make an offer, so this row keeps its normal
        // price.
        Fila("LFH", "V", "OF", fila + ", FhOfertaHasta = '20261231'");
        // The end date covers its whole day: 10/12/2026 at 23:30 still gets 80, and 11/12/2026 is
        // back at 100.
        Fila("LFW", "V", "OF", fila + ", FhOfertaDesde = '20261201', FhOfertaHasta = '20261210'");
        // Purchase rows; the discounts are the article's.
        Articulo("PD", "CON DESCUENTOS", "UN", {}, "Dto4 = 5, Dto7 = 2, Rec1 = 10");
        Fila("P1", "C", "PD", "PRECIO1 = 100");
        // Start and end of each window, already written as SQL literals. The purchase cases give
        // no voucher date, so the windows are built around today; fixed dates would stop matching
        // their cases as time passes.
        const std::pair<const char*, std::string> ventanas[] = {
            {"PW0", "NULL, NULL"},
            {"PW1", "'" + Dia(-3) + "', NULL"},
            {"PW2", "'" + Dia(-30) + "', '" + Dia(-2) + "'"},
            {"PW3", "'" + Dia(-5) + "', '" + Dia(0) + "'"},
            {"PW4", "'" + Dia(2) + "', '" + Dia(9) + "'"},
            {"PW5", "'" + Dia(-1) + "', '" + Dia(1) + "'"},
        };
        for (const auto& [codigo, fechas] : ventanas) {
            // Splits the pair at the comma and blank; coma takes the start date. The separator
            // must be present: without it find returns npos, and npos + 2 wraps round to 1 in the
            // next line.
            const std::string coma = fechas.substr(0, fechas.find(", "));
            const std::string hasta = fechas.substr(fechas.find(", ") + 2);
            // Dto4 follows the window and Dto9 does not, so the result shows whether the window
            // was open: 100 - 10% - 50% = 45 inside it, 100 - 50% = 50 outside.
            Articulo(codigo, "VENTANA", "UN", {}, "Dto4 = 10, Dto9 = 50, FhDtoDesde = " + coma + ", FhDtoHasta = " + hasta);
            Fila("P1", "C", codigo, "PRECIO1 = 100");
        }
    }

    void Fila(const std::string& lista, const std::string& tipo, const std::string& codigo, const std::string& otras) {
        Ejecuta("INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA) VALUES (" + Lit(K(lista, 4)) +
                ", 'LISTA', " + Lit(K(codigo)) + ", " + Lit(tipo) + ")");
        Ejecuta("UPDATE Tormiral SET " + otras + " WHERE IDLISTA = " + Lit(K(lista, 4)) + " AND IDARTICULO = " +
                Lit(K(codigo)) + " AND TIPOLISTA = " + Lit(tipo));
    }
};

TEST_P(Ofertas, Caso) {
    const Caso& c = GetParam();
    for (const auto& [clave, valor] : c.config) Configura(clave, valor);
    database::NombreEjecutable() = c.programa;
    // Cell texts depend on the decimal separator, so it is pinned for the whole test instead of
    // being taken from the machine.
    platform::RegionalGuard regional(platform::Regional::DeLocale("C"));

    items::PreciosDeLista t;
    TablaLineas grilla;
    grilla.celdas = c.iniciales;
    items::ArgsImporteLista a;
    a.idLista = c.lista;
    a.CodArticulo = c.codigo;
    // The class goes in as 1 in every case; any other value found afterwards was written by the
    // call when it applied an offer.
    a.ClasePR = 1;
    a.FechaCPte = c.fecha;
    a.CantidadOferta = c.cantidad;
    a.DtoGlobal = c.dtoGlobal;
    a.MsFlexGrid = &grilla;
    if (c.proveedor) {
        a.TipoLista = "C";
        a.esproveedores = true;
    }
    const Currency r = t.ImporteLista(a);

    EXPECT_EQ(r, Currency::FromDouble(c.resultado));
    EXPECT_EQ(a.ClasePR, c.clase);
    EXPECT_EQ(a.Precio_Lista, Currency::FromDouble(c.precioLista));
    // Reading through [] gives an empty text for a column that was never written, so an expected
    // "" accepts both a cleared cell and an untouched one.
    for (const auto& [col, texto] : c.esperadas) EXPECT_EQ(grilla.celdas[col], texto) << "columna " << col;
    EXPECT_TRUE(op_.Asked().empty());
}

const std::vector<std::pair<std::string, std::string>> kUnitario = {{"OfertaCantidadPrecioUnitario", "SI"}};
const std::vector<std::pair<std::string, std::string>> kDescuento = {{"OfertaPorDescuento", "SI"}};
// Names PRECIO5 as the offer price, the 80 expected wherever a class or date offer applies.
const std::vector<std::pair<std::string, std::string>> kOferta5 = {{"ClasePrecioOferta", "5"}};

// In CadenaDeCompra each percentage works on the previous result: 100 - 10% from cell 50 is 90, -
// 5% is 85.5, - 2% is 83.79, + 10% is 92.169. Cells 53 to 58 then show discounts 4 to 9 and cells
// 59 to 61 the surcharges, with "0" for those not set. CompraBruta skips the whole chain,
// returning 100 and writing no discount.
const std::vector<Caso> kCasos = {
    // The item master's offer class: any program but the item master itself.
    {"ClaseDeOfertaDelMaestro", kOferta5, "", "OF", 0, "", 80, 5, {{90, "Precio Oferta"}}},
    {"ClaseDeOfertaSinPrecio", kOferta5, "", "OF0", 0, "", 100, 1, {{90, ""}}, {{90, "viejo"}}},
    {"ClaseDeOfertaNuncaEnElMaestro", kOferta5, "", "OF", 0, "", 100, 1, {{90, ""}}, {}, false, 0, 0, "QUENDARIL"},
    // Date offers.
    {"OfertaPorFechaVigente", kOferta5, "LF", "OF", 0, "05/12/2026", 80, 5, {{104, "x"}, {105, "y"}},
     {{104, "x"}, {105, "y"}}},
    {"OfertaPorFechaAntesDeEmpezar", kOferta5, "LF", "OF", 0, "30/11/2026", 100, 1, {{104, "6"}, {105, "12"}}},
    {"OfertaSinDesdeNoEsOferta", kOferta5, "LFH", "OF", 0, "05/12/2026", 100, 1, {}},
    {"OfertaConClaseCeroEsElCosto", {{"ClasePrecioOferta", "0"}}, "LF", "OF", 0, "05/12/2026", 50, 0, {}},
    {"OfertaHastaCubreSuDia", kOferta5, "LFW", "OF", 0, "10/12/2026 23:30:00", 80, 5, {}},
    {"OfertaHastaTerminadaAlDiaSiguiente", kOferta5, "LFW", "OF", 0, "11/12/2026", 100, 1, {}},
    // Quantity offers as unit prices (thresholds 6 and 12).
    {"UnitarioCinco", kUnitario, "LQ", "OF", 5, "", 100, 1, {}},
    {"UnitarioOcho", kUnitario, "LQ", "OF", 8, "", 540, 9, {}},
    {"UnitarioDoce", kUnitario, "LQ", "OF", 12, "", 1020, 10, {}},
    // Packs: the pack's price divided into units.
    {"BultoDeSeisConDoce", {}, "LP6", "OF", 12, "", 90, 9, {}},
    {"BultoDeSeisConOcho", {}, "LP6", "OF", 8, "", 100, 1, {}},
    {"BultosDeSeisYDoceConVeinticuatro", {}, "LQ", "OF", 24, "", 85, 10, {}},
    {"BultoQueRedondeaACeroNoEsBulto", {}, "LP0", "OF", 5, "", 100, 1, {}},
    {"BultoConOfertaPorFecha", kOferta5, "LF", "OF", 12, "05/12/2026", 85, 10, {}},
    // Quantity offers as discounts (threshold 10, 5%).
    {"DescuentoAlcanzado", kDescuento, "LD", "OF", 10, "", 100, 1, {{14, "5"}}},
    {"DescuentoConDescuentoGlobal", kDescuento, "LD", "OF", 10, "", 100, 1, {{14, ""}}, {}, false, 3},
    {"DescuentoQueYaNoCorresponde", kDescuento, "LD", "OF", 4, "", 100, 1, {{14, ""}}, {{14, "5"}}},
    // The purchase chain.
    {"CadenaDeCompra", {}, "P1", "PD", 0, "", 92.169, 1,
     {{53, "5"}, {54, "0"}, {55, "0"}, {56, "2"}, {57, "0"}, {58, "0"}, {59, "10"}, {60, "0"}, {61, "0"}},
     {{50, "10"}, {51, "0"}, {52, "0"}}, true, 0, 100},
    {"CompraBruta", {{"CompraImporteListaBruto", "SI"}}, "P1", "PD", 0, "", 100, 1, {{53, ""}},
     {{50, "10"}}, true, 0, 100},
    // The window of discounts 4 to 6 (Dto4 10%, Dto9 50% always).
    {"VentanaVacia", {}, "P1", "PW0", 0, "", 45, 1, {{53, "10"}}, {}, true, 0, 100},
    {"VentanaSoloDesde", {}, "P1", "PW1", 0, "", 50, 1, {{53, "10"}}, {}, true, 0, 100},
    {"VentanaPasada", {}, "P1", "PW2", 0, "", 50, 1, {}, {}, true, 0, 100},
    {"VentanaHastaHoyCubreElDia", {}, "P1", "PW3", 0, "", 45, 1, {}, {}, true, 0, 100},
    {"VentanaFutura", {}, "P1", "PW4", 0, "", 50, 1, {}, {}, true, 0, 100},
    {"VentanaVigente", {}, "P1", "PW5", 0, "", 45, 1, {}, {}, true, 0, 100},
};

INSTANTIATE_TEST_SUITE_P(Casos, Ofertas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

// Discounts 7 to 9 are skipped on request; 4 to 6 still follow their window.
TEST_F(Ofertas, SinDescuentosSieteANueve) {
    items::PreciosDeLista t;
    // A member of the object rather than an argument, so it holds for both calls below.
    t.NoCalculaDescuentos = true;
    items::ArgsImporteLista a;
    a.idLista = "P1";
    a.CodArticulo = "PW5";
    a.ClasePR = 1;
    a.TipoLista = "C";
    a.esproveedores = true;
    // Dto4 is inside its window and applies, 100 - 10% = 90; the 50% of Dto9 is left out.
    EXPECT_EQ(t.ImporteLista(a), Currency::FromInt(90));
    a.CodArticulo = "PW2";
    // The window of PW2 has ended, so Dto4 drops out as well and the list price remains.
    EXPECT_EQ(t.ImporteLista(a), Currency::FromInt(100));
}

// Without a grid the line discounts are 0 and nothing is written anywhere.
TEST_F(Ofertas, SinGrilla) {
    items::PreciosDeLista t;
    items::ArgsImporteLista a;
    a.idLista = "P1";
    a.CodArticulo = "PD";
    a.ClasePR = 1;
    a.TipoLista = "C";
    a.esproveedores = true;
    a.TasaIVA = 21;
    // 100 - 5% - 2% + 10%.
    EXPECT_EQ(t.ImporteLista(a), Currency::FromDouble(102.41));
    // VAT is added to the price after the chain, not to the list price: 102.41 times 1.21 is
    // 123.9161.
    EXPECT_EQ(a.PrecioConIVA, Currency::FromDouble(123.9161));
}

// The grid shows the percentages with the station's decimal separator.
TEST_F(Ofertas, CeldasConComaDecimal) {
    // Gives the article a percentage with decimals, since whole numbers would look the same under
    // either separator.
    Ejecuta("UPDATE Quendaril SET Rec2 = 2.5 WHERE IDARTICULO = " + Lit(K("PD")));
    platform::RegionalGuard regional(platform::Regional::DeLocale("es_AR.UTF-8"));
    items::PreciosDeLista t;
    TablaLineas grilla;
    // The separator matters on the way in as well: this text has to be read as 10.5 for the chain
    // to reach the expected amount.
    grilla.celdas[50] = "10,5";
    items::ArgsImporteLista a;
    a.idLista = "P1";
    a.CodArticulo = "PD";
    a.ClasePR = 1;
    a.TipoLista = "C";
    a.esproveedores = true;
    a.MsFlexGrid = &grilla;
    // 100 - 10.5% = 89.5; - 5% = 85.025; - 2% = 83.3245; + 10% = 91.65695 → 91.657; + 2.5% = 93.948425 → 93.9484.
    EXPECT_EQ(t.ImporteLista(a), Currency::FromDouble(93.9484));
    EXPECT_EQ(grilla.celdas[60], "2,5");
}

}  // namespace
