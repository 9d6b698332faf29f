// The display currency: the currency list, the chosen number, the reload rule
// and the peso equivalent of the sale class price from the demo rates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/items_fixture.h"
#include "items/window/currency_rules.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using items::ventana::AjustesPrecios;
using items::ventana::MapaCampos;
using items::ventana::ValorEnPesos;

class Monedas : public itemstest::ConArticulos, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        ajustes_.cantidadDecimalesArticulos = 2;
        ajustes_.clasePrecioVenta = "1";
    }
    void TearDown() override {
        regional_.reset();
        ConArticulos::TearDown();
    }
    bool EsAR() const { return platform::RegionalEstacion().separadorDecimal == ','; }
    std::unique_ptr<platform::RegionalGuard> regional_;
    AjustesPrecios ajustes_;
};

TEST_P(Monedas, ListaYSeleccion) {
    EXPECT_THAT(items::ventana::ListaMonedas(), testing::ElementsAre("PESOS", "DOLARES", "EUROS"));
    Configura("UsaMultilesMonedas", "si");
    EXPECT_TRUE(items::ventana::UsaMultiplesMonedas());
    Configura("UsaMultilesMonedas", "NO");
    EXPECT_FALSE(items::ventana::UsaMultiplesMonedas());
    Ejecuta("DELETE FROM TA_MONEDAS");
    EXPECT_THAT(items::ventana::ListaMonedas(), testing::IsEmpty());
    EXPECT_EQ(items::ventana::MonedaSeleccionada(1), " 2");
    EXPECT_EQ(items::ventana::MonedaSeleccionada(-1), " 0");
    EXPECT_FALSE(items::ventana::RecargaPorMoneda(2, 2));
    EXPECT_TRUE(items::ventana::RecargaPorMoneda(0, 2));
}

TEST_P(Monedas, ValorEnPesos) {
    MapaCampos campos{{"PRECIO1", "10"}};
    // The first currency, or none: both labels hidden.
    EXPECT_FALSE(ValorEnPesos(0, campos, ajustes_, "11/12/2026").visibles);
    EXPECT_FALSE(ValorEnPesos(-1, campos, ajustes_, "11/12/2026").visibles);
    // Dollars (currency 2) on the 11th: 1463.
    auto e = ValorEnPesos(1, campos, ajustes_, "11/12/2026");
    EXPECT_TRUE(e.visibles);
    EXPECT_EQ(e.cotizacion, EsAR() ? "Cotiz: 1.463,00" : "Cotiz: 1,463.00");
    EXPECT_EQ(e.importe, EsAR() ? "14.630,00" : "14,630.00");
    // Euros (currency 3) on a day with no row take the latest earlier rate.
    e = ValorEnPesos(2, campos, ajustes_, "12/12/2026");
    EXPECT_EQ(e.cotizacion, EsAR() ? "Cotiz: 1.699,85" : "Cotiz: 1,699.85");
    // Without a sale class the amount label keeps its caption.
    ajustes_.clasePrecioVenta = "";
    e = ValorEnPesos(1, campos, ajustes_, "11/12/2026");
    EXPECT_TRUE(e.visibles);
    EXPECT_EQ(e.importe, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Locales, Monedas, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
