// Round trips of the price block, without the window, in the C and es_AR
// locales: rounding a rounded price changes nothing (also for large amounts
// and steps a float cannot hold); a class price turned into its margin and the
// margin back into a price gives the price, over a table of price
// configurations; a margin typed turns into a price whose margin is the one
// typed; and amounts written as text read back as the same amounts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "items/forms/field_values.h"
#include "items/forms/price_fields.h"
#include "items/services/rounding.h"
#include "items/window/margins.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace {

using ado::Currency;
using items::ventana::AjustesPrecios;
using items::ventana::MapaCampos;

Currency D(double v) { return Currency::FromDouble(v); }
std::string L(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}
Currency Leido(const std::string& t) {
    const auto v = items::ventana::LeeImporte(t);
    EXPECT_TRUE(v.has_value()) << t;
    return v.value_or(Currency());
}

class IdaYVuelta : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// Rounding twice is rounding once: every step and decimals of the table over
// a sweep of amounts, small and large, positive and negative.
TEST_P(IdaYVuelta, RedondearDosVecesEsRedondearUna) {
    const float pasos[] = {0.05f, 0.01f, 0.1f, 0.25f, 0.375f, 0.5f, 1, 10, 0.005f, 0.0001f, 0.3f, 0};
    const int decimales[] = {0, 1, 2, 3, 4};
    std::vector<Currency> importes;
    for (int64_t raw = -20000; raw <= 60000; raw += 37) importes.push_back(Currency::FromRaw(raw));
    for (const double v : {31504500.07, 31504500.10, 4410.0, 5336.1, 1234.56, 123456789012.34, 922337203685.47,
                           99999999999999.99, -7.3, 2.675, 2.665, 5.375, 10.151})
        importes.push_back(D(v));
    for (const float paso : pasos)
        for (const int dec : decimales) {
            items::gRedondeo = paso;
            items::gCantDecimalesArticulos = static_cast<float>(dec);
            for (const Currency& x : importes) {
                const Currency una = items::RedondeaPrecio(x);
                EXPECT_EQ(items::RedondeaPrecio(una), una)
                    << "paso " << paso << " decimales " << dec << " importe " << x.ToString();
            }
        }
}

// A multiple of the step stays whatever its size (a float step times a large
// quotient used to move it), and the next multiple is found exactly.
TEST_P(IdaYVuelta, MultiplosGrandesSeQuedan) {
    items::gRedondeo = 0.05f;
    items::gCantDecimalesArticulos = 2;
    EXPECT_EQ(items::RedondeaPrecio(D(31504500.07)), D(31504500.10));
    EXPECT_EQ(items::RedondeaPrecio(D(31504500.10)), D(31504500.10));
    EXPECT_EQ(items::RedondeaPrecio(D(922337203685.45)), D(922337203685.45));
    items::gRedondeo = 0.1f;
    EXPECT_EQ(items::RedondeaPrecio(D(123456789012.31)), D(123456789012.40));
    // The worked example that is no fixed point keeps its first result.
    items::gRedondeo = 0.25f;
    items::gCantDecimalesArticulos = 1;
    EXPECT_EQ(items::RedondeaPrecio(D(3.60)), D(3.80));
    EXPECT_EQ(items::RedondeaPrecio(D(3.80)), D(3.80));
    // At the top of the range the step overflows: an error, never a wrap.
    items::gRedondeo = 1;
    items::gCantDecimalesArticulos = 0;
    EXPECT_THROW(items::RedondeaPrecio(Currency::FromRaw(INT64_MAX)), vb::Error);
}

// One configuration of the price block.
struct Configuracion {
    const char* nombre;
    bool conIva, clase2ConIva, costoConIva, exento;
    const char* tasa;
    const char* impuestos;
    const char* listaProv;
    float paso;
    int decimales;
};

const Configuracion kConfiguraciones[] = {
    {"sin IVA en los precios", false, false, false, false, "21", "", "", 0.05f, 2},
    {"MaestroArticuloConIva", true, false, false, false, "21", "", "", 0.05f, 2},
    {"Clase2ConIva", false, true, false, false, "21", "", "", 0.05f, 2},
    {"IVA 10,5", true, false, false, false, "10.5", "", "", 0.01f, 2},
    {"IVA 0 (PIVA)", true, false, false, false, "0", "", "", 0.05f, 2},
    {"impuestos internos", true, false, false, false, "21", "120", "", 0.05f, 2},
    {"impuestos sin IVA en los precios", false, false, false, false, "21", "120", "", 0.05f, 2},
    {"exento", true, false, false, true, "21", "", "", 0.05f, 2},
    {"costo con IVA", true, true, true, false, "21", "", "", 0.05f, 2},
    {"clase de lista de proveedor", false, false, false, false, "21", "", "3", 0.05f, 2},
    {"cuatro decimales", true, false, false, false, "21", "", "", 0.0001f, 4},
    {"cuatro decimales con impuestos", true, true, false, false, "10.5", "37.5", "", 0, 4},
    {"sin redondeo", false, false, false, false, "21", "", "", 0, 2},
};

class IdaYVueltaMargenes : public IdaYVuelta {
protected:
    AjustesPrecios Ajustes(const Configuracion& c) {
        AjustesPrecios a;
        a.maestroArticuloConIva = c.conIva;
        a.clase2ConIva = c.clase2ConIva;
        a.maestroArticuloCostoConIva = c.costoConIva;
        a.clasePrecioListaProv = c.listaProv;
        a.cantidadDecimalesArticulos = static_cast<float>(c.decimales);
        a.piva = Currency::FromInt(21);
        items::gRedondeo = c.paso;
        items::gCantDecimalesArticulos = static_cast<float>(c.decimales);
        return a;
    }
    MapaCampos Campos(const Configuracion& c, const std::string& costo) {
        MapaCampos m{{"Costo", L(costo)}, {"TasaIVA", L(c.tasa)}, {"Impuestos", L(c.impuestos)}};
        m.exento = c.exento;
        return m;
    }
};

// Price -> margin -> price gives the price to its decimals, for every class:
// a stored article (its prices as stored) and a new one (its prices rounded
// first, as the window leaves them).
TEST_P(IdaYVueltaMargenes, PrecioMargenPrecio) {
    const char* const precios[] = {"4410", "5336.1", "4095", "3150", "1234.57", "3937.5", "99999.95", "0.05"};
    for (const Configuracion& c : kConfiguraciones)
        for (const bool guardado : {true, false})
            for (int n = 1; n <= 8; ++n)
                for (const char* p : precios) {
                    const AjustesPrecios a = Ajustes(c);
                    MapaCampos campos = Campos(c, "3150");
                    const std::string precio = "Precio" + std::to_string(n);
                    campos.FijaTexto(precio, L(p));
                    if (guardado) campos.FijaGuardado(precio, Leido(L(p)));
                    const std::string d = std::string(c.nombre) + (guardado ? " guardado " : " nuevo ") + precio +
                                          " " + p;
                    items::ventana::CalculaUtilidadClase(campos, a, precio, campos.Texto(precio), false);
                    const Currency antes = Leido(campos.Texto(precio));
                    if (guardado) {
                        EXPECT_EQ(antes, Leido(L(p))) << d << ": a stored price is not rounded again";
                    }
                    const std::string margen = campos.Texto("Utl_P" + std::to_string(n));
                    items::ventana::CalculaUtilidadClase(campos, a, "Utl_P" + std::to_string(n),
                                                         items::ventana::TextoPlano(Leido(margen)), true);
                    EXPECT_EQ(Leido(campos.Texto(precio)), antes) << d << " margin " << margen;
                }
}

// Margin -> price -> margin gives the margin typed, to the decimals shown:
// the two directions are inverses (the margin of a price without VAT is over
// the cost, the internal taxes enter as the price from a margin adds them).
TEST_P(IdaYVueltaMargenes, MargenPrecioMargen) {
    const char* const margenes[] = {"40", "25", "12.5", "0.75", "-10", "150"};
    for (const Configuracion& c : kConfiguraciones) {
        if (c.paso > 0.01f) continue;  // a coarse step moves the price off the margin
        for (int n = 1; n <= 8; ++n)
            for (const char* m : margenes) {
                if (std::string(c.listaProv) == std::to_string(n)) continue;
                const AjustesPrecios a = Ajustes(c);
                MapaCampos campos = Campos(c, "3150");
                const std::string sufijo = std::to_string(n);
                items::ventana::CalculaUtilidadClase(campos, a, "Utl_P" + sufijo, L(m), true);
                items::ventana::CalculaUtilidadClase(campos, a, "Precio" + sufijo, campos.Texto("Precio" + sufijo),
                                                     false);
                const double vuelta = Leido(campos.Texto("Utl_P" + sufijo)).ToDouble();
                const double tolerancia = c.decimales >= 4 ? 0.0002 : 0.011;
                EXPECT_NEAR(vuelta, Leido(L(m)).ToDouble(), tolerancia)
                    << c.nombre << " clase " << n << " margen " << m << " precio " << campos.Texto("Precio" + sufijo);
            }
    }
}

// A margin that is the one the price gives, as shown, leaves the price: a
// focus-out of a margin field moves nothing.
TEST_P(IdaYVueltaMargenes, MargenMostradoNoMueveElPrecio) {
    const AjustesPrecios a = Ajustes(kConfiguraciones[1]);  // prices with VAT, 0.05, 2 decimals
    MapaCampos campos = Campos(kConfiguraciones[1], "3150");
    campos.FijaTexto("Precio3", L("4095"));
    campos.FijaGuardado("Precio3", D(4095));
    items::ventana::CalculaUtilidadClase(campos, a, "Precio3", campos.Texto("Precio3"), false);
    EXPECT_EQ(campos.Texto("Utl_P3"), L("7.44"));
    for (int vez = 0; vez < 5; ++vez)
        items::ventana::CalculaUtilidadClase(campos, a, "Utl_P3", L("7.44"), true);
    EXPECT_EQ(campos.Texto("Precio3"), "4095");
    // Another margin does move it.
    items::ventana::CalculaUtilidadClase(campos, a, "Utl_P3", L("7.45"), true);
    EXPECT_EQ(campos.Texto("Precio3"), L("4095.5"));
}

// Amounts written as the window writes them read back as the same amounts:
// the plain text, the exact text of a loaded amount, FmtMoneda at four
// decimals with thousands separators; and an amount at two decimals.
TEST_P(IdaYVuelta, TextosDeImportes) {
    const Currency importes[] = {Currency(), D(0.0001), D(-0.0001), D(1234.5), D(4409.9735), D(-31504500.07),
                                 Currency::FromRaw(INT64_MAX), Currency::FromRaw(INT64_MIN + 1)};
    for (const Currency& x : importes) {
        EXPECT_EQ(Leido(items::ventana::TextoPlano(x)), x) << x.ToString();
        EXPECT_EQ(Leido(items::ventana::TextoArticuloExacto(x, 2)), x) << x.ToString();
        EXPECT_EQ(Leido(session::FmtMoneda(x, 4, true)), x) << x.ToString();
        EXPECT_EQ(Leido(session::FmtMoneda(x, 2, false)), items::RedondeoPar(x, 2)) << x.ToString();
    }
    // A loaded amount with more decimals than the article's shows them all.
    EXPECT_EQ(items::ventana::TextoArticuloExacto(D(4409.9735), 2), L("4409.9735"));
    EXPECT_EQ(items::ventana::TextoArticuloExacto(D(4410), 2), L("4410.00"));
}

INSTANTIATE_TEST_SUITE_P(Locales, IdaYVuelta, ::testing::Values("C", "es_AR.UTF-8"));
INSTANTIATE_TEST_SUITE_P(Locales, IdaYVueltaMargenes, ::testing::Values("C", "es_AR.UTF-8"));

}  // namespace
