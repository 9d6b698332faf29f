// The price block's field checks driven without a window on the demo
// database: a price typed as a percentage, the VAT pair, the cigarette class,
// the VAT rates, the cost question through the operator and the formula
// policy run from the cost, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/items_fixture.h"
#include "items/services/rounding.h"
#include "items/window/price_block.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using ado::Currency;
using items::ventana::AjustesPrecios;
using items::ventana::BloquePrecios;
using items::ventana::EstadoBloquePrecios;
using items::ventana::MapaCampos;
using testing::HasSubstr;

std::string L(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

class Bloque : public itemstest::ConArticulos, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        items::gRedondeo = 0;
        ajustes_.cantidadDecimalesArticulos = 2;
        ajustes_.piva = Currency::FromInt(21);
    }
    void TearDown() override {
        regional_.reset();
        ConArticulos::TearDown();
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
    AjustesPrecios ajustes_;
    EstadoBloquePrecios estado_;
};

TEST_P(Bloque, PrecioPorPorcentaje) {
    MapaCampos campos{{"Costo", "80"}};
    BloquePrecios b(campos, ajustes_, estado_);
    campos.FijaTexto("precio3", "25%");
    auto r = b.Precio("precio3", "25%");
    EXPECT_FALSE(r.hayError);
    EXPECT_EQ(campos.Texto("precio3"), "100");  // then read plain by the rounding
    EXPECT_EQ(r.sinIva[3], L("100.00"));
    // Prices without VAT: the margin is over the cost (100 / 80), the one
    // that turns back into the price.
    EXPECT_EQ(campos.Texto("Utl_P3"), L("25.00"));
    // Malformed: refused with a message, the text kept, nothing recomputed.
    for (const char* malo : {"25%x", "%", "0%"}) {
        campos.FijaTexto("precio3", malo);
        r = b.Precio("precio3", malo);
        EXPECT_TRUE(r.hayError) << malo;
        EXPECT_NE(r.mensaje, "") << malo;
        EXPECT_EQ(campos.Texto("precio3"), malo);
    }
    campos.FijaTexto("Costo", "");
    campos.FijaTexto("precio3", "25%");
    r = b.Precio("precio3", "25%");
    EXPECT_TRUE(r.hayError);
    EXPECT_EQ(campos.Texto("precio3"), "25%");
}

TEST_P(Bloque, Clase2ConIvaYCigarrillo) {
    ajustes_.clase2ConIva = true;
    MapaCampos campos{{"Costo", "100"}, {"PRECIO2", "121"}};
    BloquePrecios b(campos, ajustes_, estado_);
    b.Precio("PRECIO2", "121");
    EXPECT_EQ(campos.Texto("PRECIO1"), "100");
    campos.FijaTexto("PRECIO1", "100");
    campos.FijaTexto("PRECIO2", "5");
    b.Precio("PRECIO1", "100");
    EXPECT_EQ(campos.Texto("PRECIO2"), "121");
    // Another class leaves 1 and 2 alone; so does a "%" entry.
    campos.FijaTexto("PRECIO2", "7");
    b.Precio("PRECIO3", "50");
    EXPECT_EQ(campos.Texto("PRECIO1"), "100");
    campos.FijaTexto("PRECIO1", "10%");
    b.Precio("PRECIO1", "10%");
    EXPECT_EQ(campos.Texto("PRECIO1"), "110");
    EXPECT_EQ(campos.Texto("PRECIO2"), "7");

    // Cigarette class 3 less the taxes into the supplier-list class 1.
    AjustesPrecios cig = ajustes_;
    cig.clase2ConIva = false;
    cig.clasePrecioCigarrillo = 3;
    cig.clasePrecioListaProv = "1";
    MapaCampos c{{"Costo", "100"}, {"precio3", "500"}, {"Impuestos", "120"}};
    BloquePrecios bc(c, cig, estado_);
    bc.Precio("precio5", "1");
    EXPECT_EQ(c.Texto("precio1"), "380");
    // Without a supplier-list class the rule is skipped.
    cig.clasePrecioListaProv = "";
    c.FijaTexto("precio1", "9");
    bc.Precio("precio5", "1");
    EXPECT_EQ(c.Texto("precio1"), "9");
}

TEST_P(Bloque, AlicuotasDeIva) {
    Configura("PIVADIF1", "2.5");  // the demo holds 27 there
    ajustes_.clase2ConIva = true;
    struct {
        const char* tasa;
        const char* mensaje;  // "" accepted
    } casos[] = {
        {"21", ""},
        {"10.5", ""},
        {"", ""},
        {"0", ""},
        {"27", "Alicuota de IVA no habilitada en configuración"},
        {"100", "Alicuota de IVA no habilitada en configuración"},
        {"100.01", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
        {"-1", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
        {"150", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
    };
    for (const auto& c : casos) {
        MapaCampos campos{{"Costo", "100"}, {"PRECIO1", "100"}, {"PRECIO2", "50"}, {"TasaIVA", L(c.tasa)}};
        estado_.politica.costoDesdeFormula = true;
        BloquePrecios b(campos, ajustes_, estado_);
        const auto r = b.TasaIVA(L(c.tasa));
        EXPECT_EQ(r.mensaje, c.mensaje) << c.tasa;
        EXPECT_EQ(r.hayError, *c.mensaje != 0) << c.tasa;
        EXPECT_FALSE(estado_.politica.costoDesdeFormula);
        // An accepted rate moves class 2; a refused one changes no price.
        const char* esperado = *c.mensaje ? "50" : (std::string(c.tasa) == "10.5" ? "110.50" : "121.00");
        EXPECT_EQ(campos.Texto("PRECIO2"), L(esperado)) << c.tasa;
    }
}

TEST_P(Bloque, CambioDeCostoPreguntado) {
    Configura("cfgVerificaCambioCosto", "10");
    ajustes_.clasePrecioVenta = "1";
    MapaCampos campos{{"Costo", "150"}, {"UTILIDAD", "20"}, {"PRECIO1", "1"}};
    campos.exento = true;
    estado_.costoAnterior = Currency::FromInt(100);
    BloquePrecios b(campos, ajustes_, estado_);
    op_.AnswerMsgBox(7).TextContains("El costo a actualizar difiere mas de 10% del costo anterior.");  // No
    auto r = b.Costo("150");
    EXPECT_TRUE(r.hayError);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_EQ(estado_.costoAnterior, Currency::FromInt(100));
    EXPECT_EQ(campos.Texto("PRECIO1"), "1");

    op_.AnswerMsgBox(6);  // Yes
    r = b.Costo("150");
    EXPECT_FALSE(r.hayError);
    EXPECT_EQ(estado_.costoAnterior, Currency::FromInt(150));
    EXPECT_EQ(campos.Texto("PRECIO1"), "180");  // 150 at 20 %, then the margins round it
    EXPECT_EQ(campos.Texto("Utl_P1"), L("20.00"));
    EXPECT_TRUE(r.refrescaPesos);

    // While saving nothing is asked.
    estado_.grabando = true;
    estado_.costoAnterior = Currency::FromInt(100);
    r = b.Costo("150");
    EXPECT_FALSE(r.hayError);
}

TEST_P(Bloque, CostoConPoliticaDeFormulas) {
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "F001"}};
    BloquePrecios b(campos, ajustes_, estado_);
    auto r = b.Costo("100");
    EXPECT_FALSE(r.hayError);
    EXPECT_EQ(campos.Texto("precio1"), "150");
    EXPECT_EQ(campos.Texto("precio2"), "165");
    EXPECT_EQ(estado_.politica.pasadasPolitica, 3);
    EXPECT_TRUE(estado_.politica.costoDesdeFormula);
    EXPECT_EQ(r.sinIva[1], L("150.00"));
    // A second changed cost in a row: the formulas do not run again.
    campos.FijaTexto("Costo", "200");
    b.Costo("200");
    EXPECT_EQ(campos.Texto("precio1"), "150");
    // After a class price is validated the counter is reset and they run.
    b.Precio("precio5", "3");
    EXPECT_EQ(campos.Texto("precio1"), "300");
    EXPECT_EQ(campos.Texto("precio2"), "330");
}

TEST_P(Bloque, PoliticaRotaNoDejaPasar) {
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, FCOSTO, FCLASE1, FCLASE2) VALUES ('R1', 'rota', "
            "'<COSTO>', '<COSTO>%+50', '<CLASE1>%10')");
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "R1"}, {"precio1", "11"}, {"precio2", "22"}};
    estado_.grabando = true;
    BloquePrecios b(campos, ajustes_, estado_);
    const auto r = b.Costo("100");
    EXPECT_TRUE(r.hayError);
    EXPECT_EQ(r.mensaje,
              "La fórmula FCLASE2 de la Politica de Precios R1 no es válida (posición 9): un \"%\" debe ir seguido "
              "de \"+\" o \"-\"");
    EXPECT_EQ(campos.Texto("Costo"), "100");
    EXPECT_EQ(campos.Texto("precio1"), "11");
    EXPECT_EQ(campos.Texto("precio2"), "22");
    EXPECT_EQ(estado_.costoAnterior, Currency());  // the cost was not accepted
}

TEST_P(Bloque, MargenDeClaseYAjustesLeidos) {
    Configura("ClasePrecioListaProv", " 8 ");
    const AjustesPrecios leidos = AjustesPrecios::Lee();
    EXPECT_EQ(leidos.clasePrecioVenta, "1");
    EXPECT_EQ(leidos.clasePrecioListaProv, "8");
    EXPECT_EQ(leidos.piva, Currency::FromInt(21));
    EXPECT_EQ(leidos.cantidadDecimalesArticulos, 2.0f);
    MapaCampos campos{{"Costo", "100"}, {"TasaIVA", "21"}};
    BloquePrecios b(campos, ajustes_, estado_);
    // "0,5" under es_AR (and "0.5" under C) is half a percent.
    const auto r = b.UtilidadClase("Utl_P4", L("0.5"));
    EXPECT_EQ(campos.Texto("Precio4"), L("100.5"));
    EXPECT_EQ(r.sinIva[4], L("83.06"));
}

INSTANTIATE_TEST_SUITE_P(Locales, Bloque, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
