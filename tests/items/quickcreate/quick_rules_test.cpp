// The quick-creation window's rules without a window: price and margin in
// both locales, the scale-code width, the sale class, the service's picture
// names, the older service's answer and the offer cells.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "items/quickcreate/quick_rules.h"
#include "platform/util/regional.h"
#include "session/session_config.h"
#include "session/station_locale.h"

namespace {

using ado::Currency;
using namespace items::quickcreate;

Currency C(const char* t) { return *Currency::Parse(t); }

class ReglasEnLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        estacion_ = std::make_unique<sessiontest::EstacionEnLocale>(GetParam());
    }
    void TearDown() override {
        estacion_.reset();
    }
    std::string S() const { return std::string(1, platform::RegionalEstacion().separadorDecimal); }
    std::unique_ptr<sessiontest::EstacionEnLocale> estacion_;
};

TEST_P(ReglasEnLocale, PrecioYUtilidadIdaYVuelta) {
    // Cost 100, margin 30, VAT 21: 157.30; back: 30.
    EXPECT_EQ(PrecioDesdeUtilidad(C("100"), C("30"), C("21"), true), C("157.3"));
    EXPECT_EQ(TextoUtilidadDesdePrecio(C("157.30"), C("100"), C("21"), true, -1), "30");
    // Without VAT (exempt or prices without it) nothing is added or taken off.
    EXPECT_EQ(PrecioDesdeUtilidad(C("100"), C("30"), C("21"), false), C("130"));
    EXPECT_EQ(TextoUtilidadDesdePrecio(C("157.30"), C("100"), C("21"), false, -1), "57" + S() + "3");
}

TEST_P(ReglasEnLocale, CasosLimite) {
    // A margin of 0 or below changes nothing.
    EXPECT_EQ(PrecioDesdeUtilidad(C("100"), C("0"), C("21"), true), std::nullopt);
    EXPECT_EQ(PrecioDesdeUtilidad(C("100"), C("-5"), C("21"), true), std::nullopt);
    // An empty cost with a margin gives a price of 0.
    EXPECT_EQ(PrecioDesdeUtilidad(C("0"), C("30"), C("21"), true), C("0"));
    // Cost 0, or a price at or below the cost: the margin shows "0".
    EXPECT_EQ(TextoUtilidadDesdePrecio(C("50"), C("0"), C("21"), false, -1), "0");
    EXPECT_EQ(TextoUtilidadDesdePrecio(C("100"), C("100"), C("21"), false, -1), "0");
    EXPECT_EQ(TextoUtilidadDesdePrecio(C("121"), C("100"), C("21"), true, -1), "0");
    // Rounded to the amount decimals: 100 x 133.3333 / 100 - 100.
    EXPECT_EQ(TextoUtilidadDesdePrecio(C("133.3333"), C("100"), C("0"), false, -1), "33" + S() + "33");
}

INSTANTIATE_TEST_SUITE_P(Locales, ReglasEnLocale, testing::Values("C", "es_AR.UTF-8"));

TEST(ReglasAlta, DigitosDeBalanzaYClase) {
    EXPECT_EQ(DigitosCodigoBalanza(""), 5);
    EXPECT_EQ(DigitosCodigoBalanza("2PPPPPIIIIID"), 5);
    EXPECT_EQ(DigitosCodigoBalanza(" 2cCcC PPPPPD "), 4);
    for (auto [valor, clase] : std::vector<std::pair<const char*, const char*>>{
             {"", "1"}, {" 3 ", "3"}, {"8", "8"}, {"9", "1"}, {"0", "1"}, {"1; DROP", "1"}, {"12", "1"}})
        EXPECT_EQ(ClaseVentaDe(valor), clase) << valor;
}

TEST(ReglasAlta, NombresDeImagenDelServicio) {
    EXPECT_EQ(NombreImagenServicio("x.1.jpg"), "x.jpg");
    EXPECT_EQ(NombreImagenServicio("foto"), "foto.jpg");
    EXPECT_EQ(NombreImagenServicio("../../etc/passwd.png"), "passwd.jpg");
    EXPECT_EQ(NombreImagenServicio("C:\\x\\y.png"), "y.jpg");
    EXPECT_EQ(NombreImagenServicio(""), "");
    EXPECT_EQ(NombreImagenServicio(".oculto"), "");
    // As the service gave it, base name only.
    EXPECT_EQ(NombreImagenServicio("a/b/x.1.jpg", false), "x.1.jpg");
    EXPECT_EQ(NombreImagenServicio("a/..", false), "");
}

TEST(ReglasAlta, RespuestaDelServicioDeArticulos) {
    auto r = LeeRespuestaServicioArticulos(
        R"([{"descripcion":"YERBA [1KG]","descRubro":"ALMACEN","descMarca":"AMANDA","descUnidad":"KG"}])");
    EXPECT_FALSE(r.vacia);
    EXPECT_TRUE(r.legible);
    EXPECT_EQ(r.descripcion, "YERBA [1KG]");  // brackets inside texts stay
    EXPECT_EQ(r.descRubro, "ALMACEN");
    EXPECT_EQ(r.descMarca, "AMANDA");
    EXPECT_EQ(r.descUnidad, "KG");
    EXPECT_TRUE(LeeRespuestaServicioArticulos("[]").vacia);
    EXPECT_TRUE(LeeRespuestaServicioArticulos("  ").vacia);
    const auto sin = LeeRespuestaServicioArticulos(R"({"descripcion":null})");
    EXPECT_FALSE(sin.vacia);
    EXPECT_EQ(sin.descripcion, "");
    EXPECT_FALSE(LeeRespuestaServicioArticulos("<html>").legible);
}

TEST_P(ReglasEnLocale, CeldasDeUnaOferta) {
    ProductPrice p;
    p.commerce = "Super Uno";
    p.priceDate = ado::DateTime::FromParts(2026, 3, 5);
    p.currentPrice = C("1234.5");
    p.isAvailable = true;
    p.availableQuantity = 3;
    p.url = "https://uno/x";
    const auto c = CeldasOferta(p);
    EXPECT_THAT(c, testing::ElementsAre("Super Uno", "05/03/26", "$ 1234" + S() + "50", "3", "SI", "https://uno/x"));
    p.isAvailable = false;
    p.currentPrice = C("0.005");
    EXPECT_EQ(CeldasOferta(p)[2], "$ 0" + S() + "01");
    EXPECT_EQ(CeldasOferta(p)[4], "NO");
}

TEST(ReglasAlta, SoloDireccionesWeb) {
    EXPECT_TRUE(EsDireccionWeb("https://a/b"));
    EXPECT_TRUE(EsDireccionWeb(" HTTP://a "));
    EXPECT_FALSE(EsDireccionWeb("file:///etc/passwd"));
    EXPECT_FALSE(EsDireccionWeb("/usr/bin/xterm"));
    EXPECT_FALSE(EsDireccionWeb(""));
}

}  // namespace
