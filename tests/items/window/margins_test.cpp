// Class margins and prices with and without VAT, the general margin, the VAT
// pair of classes 1 and 2 and the price rounding, as one table with the
// configuration in its columns, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/services/rounding.h"
#include "items/window/margins.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using ado::Currency;
using items::ventana::AjustesPrecios;
using items::ventana::CalPorcUtilidad;
using items::ventana::MapaCampos;

Currency D(double v) { return Currency::FromDouble(v); }
std::string L(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

class Margenes : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
    }
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

struct CasoClase {
    // configuration
    bool conIva, clase2ConIva, costoConIva, exento;
    const char* listaProv;
    const char* politica;
    // fields
    const char* costo;
    const char* tasa;
    const char* impuestos;
    const char* columna;
    const char* valor;        // the text validated ("." is the station's sign)
    bool desdeMargen;
    // results ("." the station's sign); nullptr: the field is not written
    const char* precio;
    const char* margen;
    const char* etiqueta;     // nullptr: nothing computed
};

const CasoClase kClases[] = {
    // margin 30 into class 1, prices with VAT: 157.30, net 130
    {true, false, false, false, "", "", "100", "21", "", "Utl_P1", "30", true, "157.3", "KEEP", "130.00"},
    // the same without VAT in the prices: 130, net 107.44
    {false, false, false, false, "", "", "100", "21", "", "Utl_P1", "30", true, "130", "KEEP", "107.44"},
    // with internal taxes 10: 90 + 27 + 24.57 + 3 + 0.63 + 10
    {true, false, false, false, "", "", "100", "21", "10", "Utl_P1", "30", true, "155.2", "KEEP", "130.00"},
    // VAT field blank: PIVA 21
    {true, false, false, false, "", "", "100", "", "", "Utl_P1", "30", true, "157.3", "KEEP", "130.00"},
    // class 2 includes VAT with Clase2ConIva only
    {false, true, false, false, "", "", "100", "21", "", "Utl_P2", "30", true, "157.3", "KEEP", "130.00"},
    {false, true, false, false, "", "", "100", "21", "", "Utl_P3", "30", true, "130", "KEEP", "107.44"},
    // a cost with VAT: no class includes it
    {true, true, true, false, "", "", "100", "21", "", "Utl_P2", "30", true, "130", "KEEP", "107.44"},
    // exempt: no VAT anywhere
    {true, false, false, true, "", "", "100", "21", "", "Utl_P1", "30", true, "130", "KEEP", "130.00"},
    // a margin reading 0 does nothing; "0.5" reads the station's sign
    {false, false, false, false, "", "", "100", "21", "", "Utl_P1", "0", true, "KEEP", "KEEP", nullptr},
    // (VAT field 0: PIVA 21 gives the net)
    {false, false, false, false, "", "", "100", "0", "", "Utl_P1", "0.5", true, "100.5", "KEEP", "83.06"},
    {false, false, false, false, "", "", "100", "0", "", "Utl_P1", "abc", true, "KEEP", "KEEP", nullptr},
    // price 121 with cost 100 and VAT 21: margin 0 for a price with VAT; a
    // price without VAT is measured against the cost, as a margin gives it
    {true, false, false, false, "", "", "100", "21", "", "Precio1", "121", false, "121", "0.00", "100.00"},
    {false, false, false, false, "", "", "100", "21", "", "Precio1", "121", false, "121", "21.00", "121.00"},
    {true, false, false, true, "", "", "100", "21", "", "Precio1", "121", false, "121", "21.00", "121.00"},
    // with internal taxes: the margin that gives the price back (30 gave 155.20)
    {true, false, false, false, "", "", "100", "21", "10", "Precio1", "155.2", false, "155.2", "30.00", "124.71"},
    // price 0: margin 0, label 0, the rounding writes 0
    {true, false, false, false, "", "", "100", "21", "", "Precio1", "", false, "0", "0.00", "0.00"},
    // cost 0: the margin cannot be computed and 0 is written
    {false, false, false, false, "", "", "0", "21", "", "Precio1", "50", false, "50", "0.00", "0.00"},
    // with a policy the margin keeps its text
    {true, false, false, false, "", "P1", "100", "21", "", "Precio1", "121", false, "121", "KEEP", "100.00"},
    // the supplier-list class is never rewritten by the rounding
    {false, false, false, false, "1", "", "100", "0", "", "Utl_P1", "30", true, "130.00", "KEEP", "107.44"},
};

TEST_P(Margenes, TablaDeClases) {
    for (const CasoClase& c : kClases) {
        AjustesPrecios a;
        a.maestroArticuloConIva = c.conIva;
        a.clase2ConIva = c.clase2ConIva;
        a.maestroArticuloCostoConIva = c.costoConIva;
        a.clasePrecioListaProv = c.listaProv;
        a.cantidadDecimalesArticulos = 2;
        a.piva = Currency::FromInt(21);
        MapaCampos campos{{"Costo", L(c.costo)}, {"TasaIVA", L(c.tasa)}, {"Impuestos", L(c.impuestos)},
                          {"PoliticaPrecios", c.politica}};
        campos.exento = c.exento;
        const std::string n(1, c.columna[std::string(c.columna).size() - 1]);
        campos.FijaTexto("Precio" + n, "KEEP");
        campos.FijaTexto("Utl_P" + n, "KEEP");
        if (!c.desdeMargen) campos.FijaTexto("Precio" + n, L(c.valor));
        const std::string d = std::string(c.columna) + " " + c.valor + (c.conIva ? " conIva" : "") +
                              (c.exento ? " exento" : "");
        const auto etiqueta = items::ventana::CalculaUtilidadClase(campos, a, c.columna, L(c.valor), c.desdeMargen);
        if (c.etiqueta)
            EXPECT_EQ(etiqueta, L(c.etiqueta)) << d;
        else
            EXPECT_EQ(etiqueta, std::nullopt) << d;
        EXPECT_EQ(campos.Texto("Precio" + n), L(c.precio)) << d;
        EXPECT_EQ(campos.Texto("Utl_P" + n), L(c.margen)) << d;
    }
}

TEST_P(Margenes, RecalculaYRedondea) {
    AjustesPrecios a;
    a.cantidadDecimalesArticulos = 2;
    a.clasePrecioListaProv = "3";
    MapaCampos campos{{"Costo", "100"}, {"TasaIVA", "0"}, {"Precio1", L("10.12")}, {"Precio2", "150"},
                      {"Precio3", L("10.12")}};
    items::gRedondeo = 0.05f;
    items::gCantDecimalesArticulos = 2;
    const auto etiquetas = items::ventana::RecalculaUtilidades(campos, a);
    EXPECT_EQ(campos.Texto("Precio1"), L("10.15"));
    EXPECT_EQ(campos.Texto("Precio3"), L("10.12"));  // the supplier-list class
    EXPECT_EQ(campos.Texto("Precio4"), "0");
    EXPECT_EQ(campos.Texto("Utl_P2"), L("50.00"));
    // The margin shown is the one computed before the rounding.
    EXPECT_EQ(campos.Texto("Utl_P1"), L("-89.88"));
    EXPECT_EQ(etiquetas[2], L("150.00"));
    EXPECT_EQ(etiquetas[0], std::nullopt);
}

TEST_P(Margenes, CalPorcUtilidad) {
    AjustesPrecios a;
    a.cantidadDecimalesArticulos = 2;
    a.piva = Currency::FromInt(21);
    MapaCampos campos{{"TasaIVA", ""}};
    // Margin mode.
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(0), D(0), D(50), true, true), D(100));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(-1), D(0), D(0), true, true), D(0));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(157.3), true, true), D(30));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(157.3), true, false), D(57.3));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(3), D(0), D(4), true, false), D(33.3333));
    // Price mode.
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(0), D(30), D(77), false, true), D(77));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(77), false, true), D(100));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(0), false, true), D(157.3));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(0), false, false), D(130));
    campos.FijaTexto("TasaIVA", L("10.5"));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(0), false, true), D(143.65));
    campos.exento = true;
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(30), D(0), false, true), D(130));
    EXPECT_EQ(CalPorcUtilidad(campos, a, D(100), D(0), D(130), true, true), D(30));
}

TEST_P(Margenes, ClasesConIvaYUtilidadGeneral) {
    AjustesPrecios a;
    a.cantidadDecimalesArticulos = 2;
    a.piva = Currency::FromInt(21);
    MapaCampos campos{{"PRECIO2", "121"}, {"PRECIO3", "7"}};
    items::ventana::ClasesConIva(campos, a, "precio2");
    EXPECT_EQ(campos.Texto("PRECIO1"), L("100.00"));
    campos.FijaTexto("PRECIO1", "200");
    items::ventana::ClasesConIva(campos, a, "PRECIO1");
    EXPECT_EQ(campos.Texto("PRECIO2"), L("242.00"));
    items::ventana::ClasesConIva(campos, a, "PRECIO3");
    EXPECT_EQ(campos.Texto("PRECIO1"), "200");
    campos.FijaTexto("PRECIO1", "");
    items::ventana::ClasesConIva(campos, a, "PRECIO1");
    EXPECT_EQ(campos.Texto("PRECIO2"), L("242.00"));

    // The general margin moves the sale class price, only when nothing stops it.
    a.clasePrecioVenta = "1";
    MapaCampos g{{"COSTO", "100"}, {"UTILIDAD", "40"}, {"PRECIO1", "1"}};
    items::ventana::UtilidadGeneral(g, a, true, false);
    EXPECT_EQ(g.Texto("PRECIO1"), "1");
    items::ventana::UtilidadGeneral(g, a, false, true);
    EXPECT_EQ(g.Texto("PRECIO1"), "1");
    g.FijaTexto("PoliticaPrecios", "1000");
    items::ventana::UtilidadGeneral(g, a, false, false);
    EXPECT_EQ(g.Texto("PRECIO1"), "1");
    g.FijaTexto("PoliticaPrecios", " ");
    items::ventana::UtilidadGeneral(g, a, false, false);
    EXPECT_EQ(g.Texto("PRECIO1"), L("140.00"));

    // CalculaUtilidades: the cost moves the sale price; a changed sale price the margin.
    g.FijaTexto("COSTO", "200");
    items::ventana::CalculaUtilidades(g, a, "costo", "");
    EXPECT_EQ(g.Texto("PRECIO1"), L("280.00"));
    g.FijaTexto("PRECIO1", "300");
    items::ventana::CalculaUtilidades(g, a, "PRECIO1", "300");
    EXPECT_EQ(g.Texto("UTILIDAD"), "40");
    items::ventana::CalculaUtilidades(g, a, "PRECIO1", L("280.00"));
    EXPECT_EQ(g.Texto("UTILIDAD"), L("50.00"));
    a.clasePrecioVenta = "";
    g.FijaTexto("COSTO", "1");
    items::ventana::CalculaUtilidades(g, a, "COSTO", "");
    EXPECT_EQ(g.Texto("PRECIO1"), "300");
}

// A missing general margin gives no sale price; a margin of 0 gives the cost.
TEST_P(Margenes, MargenAusenteNoDaPrecio) {
    AjustesPrecios a;
    a.cantidadDecimalesArticulos = 2;
    a.piva = Currency::FromInt(21);
    a.clasePrecioVenta = "1";
    struct Caso {
        const char* utilidad;
        const char* precio;  // after the cost moved to 3300 ("." the station's sign)
    };
    for (const Caso& c : {Caso{"", "4410"}, Caso{"  ", "4410"}, Caso{"0", "3300.00"}, Caso{"10", "3630.00"}}) {
        for (const char* columna : {"COSTO", "TasaIVA"}) {
            MapaCampos g{{"COSTO", "3300"}, {"UTILIDAD", c.utilidad}, {"PRECIO1", "4410"}, {"TasaIVA", "21"}};
            items::ventana::CalculaUtilidades(g, a, columna, "");
            EXPECT_EQ(g.Texto("PRECIO1"), L(c.precio)) << "[" << c.utilidad << "] " << columna;
            EXPECT_EQ(g.Texto("UTILIDAD"), c.utilidad) << columna;
        }
        MapaCampos g{{"COSTO", "3300"}, {"UTILIDAD", c.utilidad}, {"PRECIO1", "4410"}};
        items::ventana::UtilidadGeneral(g, a, false, false);
        EXPECT_EQ(g.Texto("PRECIO1"), L(c.precio)) << "[" << c.utilidad << "] typed";
    }
    // An empty sale price or cost gives no margin (no -100 %, no 100 %).
    for (const auto& [costo, precio] : {std::pair{"", "4410"}, std::pair{"3300", ""}}) {
        MapaCampos g{{"COSTO", costo}, {"UTILIDAD", "33.64"}, {"PRECIO1", precio}};
        items::ventana::CalculaUtilidades(g, a, "PRECIO1", "4410.5");
        EXPECT_EQ(g.Texto("UTILIDAD"), "33.64") << "[" << costo << "] [" << precio << "]";
    }
}

TEST(UtilidadVisible, SoloConClaseDeVentaYSinRespetarPorcentaje) {
    AjustesPrecios a;
    EXPECT_FALSE(items::ventana::UtilidadVisible(a, false));
    EXPECT_FALSE(items::ventana::UtilidadVisible(a, true));
    a.clasePrecioVenta = "1";
    EXPECT_TRUE(items::ventana::UtilidadVisible(a, false));
    EXPECT_FALSE(items::ventana::UtilidadVisible(a, true));
}

TEST_P(Margenes, PrecioPorPorcentaje) {
    using items::ventana::PrecioPorPorcentaje;
    EXPECT_FALSE(PrecioPorPorcentaje("100", D(80)).esPorcentaje);
    auto r = PrecioPorPorcentaje("25%", D(80));
    EXPECT_TRUE(r.esPorcentaje);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_EQ(r.texto, L("100.00"));
    EXPECT_EQ(PrecioPorPorcentaje(L("12.5%"), D(80)).texto, L("90.00"));
    for (const char* malo : {"25%x", "%", "0%", "abc%"}) {
        r = PrecioPorPorcentaje(malo, D(80));
        EXPECT_TRUE(r.esPorcentaje) << malo;
        EXPECT_NE(r.mensaje, "") << malo;
        EXPECT_EQ(r.texto, "") << malo;
    }
    EXPECT_THAT(PrecioPorPorcentaje("25%", D(0)).mensaje, testing::HasSubstr("Costo"));
}

INSTANTIATE_TEST_SUITE_P(Locales, Margenes, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
