// The retail window's own field rules without a window: the maximum stock,
// the discount window's dates and their message precedence, the VAT rate and
// the base mark-up message.
#include <gtest/gtest.h>

#include <string>

#include "items/window/retail/field_rules.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using ado::Currency;
using namespace items::ventana;

class ReglasRetailEnLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Held in a member so that it lasts through the test body and goes away with the fixture.
        // It is created here, before the body runs, because N() reads the separator from the
        // regional settings.
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    // Replaces every dot, so a text passed in may contain dots only as decimal separators: "10.5"
    // becomes "10,5" where the separator is a comma.
    std::string N(std::string s) const {
        for (char& c : s)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return s;
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

TEST_P(ReglasRetailEnLocale, PuntoMaximo) {
    const std::string m = "El Stock Maximo no puede ser inferior al minimo!";
    struct Caso {
        std::string maximo, pedido;
        bool habilitado;
        std::string mensaje;
    };
    // The limit is strict, so 10 against 10 passes. An empty or zero maximum gives no message, nor
    // does 5 against 10 when the flag is false. The 9.5 row needs a numeric comparison, since as
    // text "9.5" sorts after "10".
    for (const Caso& c : {Caso{"5", "10", true, m}, Caso{"0", "10", true, ""}, Caso{"10", "10", true, ""},
                          Caso{"5", "10", false, ""}, Caso{"", "10", true, ""}, Caso{N("9.5"), "10", true, m},
                          Caso{"12", "10", true, ""}}) {
        SCOPED_TRACE(c.maximo + "/" + c.pedido);
        EXPECT_EQ(ReglaPuntoMaximo(c.maximo, c.pedido, c.habilitado), c.mensaje);
    }
}

TEST_P(ReglasRetailEnLocale, FechasDelDescuento) {
    const Currency diez = Currency::FromInt(10), cero;
    const std::string sin = "No ha informado bonificaciones!";
    EXPECT_EQ(ReglaFechaDtoDesde("01/12/2026", diez), "");
    EXPECT_EQ(ReglaFechaDtoDesde("1/2/2026", diez), "");
    EXPECT_EQ(ReglaFechaDtoDesde("01/12/2026", cero), sin);
    // Tested with a discount present, so that only the date can cause the message. 31 February
    // does not exist, 13/13 fails in either order of day and month, and year-first is not
    // accepted.
    for (const char* mala : {"31/02/2025", "abc", "2026-12-01", "13/13/2026"})
        EXPECT_EQ(ReglaFechaDtoDesde(mala, diez), "Fecha oferta desde, incorrecta!") << mala;
    // The end: its own date first, then the start, then the order; a missing
    // discount replaces what the dates said.
    struct Caso {
        const char *hasta, *desde;
        Currency descuentos;
        std::string mensaje;
    };
    // An invalid end date wins even without discounts, as the last row shows. With a valid end,
    // the missing discount hides both a bad start and a wrong order. Equal dates pass. The rows
    // around New Year need real date comparison: 01/01/2026 comes after 31/12/2025 although its
    // day and month are smaller.
    for (const Caso& c : {Caso{"31/12/2026", "01/12/2026", diez, ""}, Caso{"01/12/2026", "01/12/2026", diez, ""},
                          Caso{"30/11/2026", "01/12/2026", diez, "Error de Carga! Fecha Ofera Desde Mayor que Hasta"},
                          Caso{"30/11/2026", "01/12/2026", cero, sin},
                          Caso{"31/12/2026", "", diez, "Fecha desde no informada o incorrecta!"},
                          Caso{"31/12/2026", "31/02/2025", cero, sin},
                          Caso{"31/12/2026", "01/12/2026", cero, sin},
                          Caso{"01/01/2026", "31/12/2025", diez, ""},
                          Caso{"31/12/2025", "01/01/2026", diez, "Error de Carga! Fecha Ofera Desde Mayor que Hasta"},
                          Caso{"31/02/2025", "01/12/2026", cero, "Fecha oferta Hasta, incorrecta!"}}) {
        SCOPED_TRACE(std::string(c.hasta) + " / " + c.desde);
        EXPECT_EQ(ReglaFechaDtoHasta(c.hasta, c.desde, c.descuentos), c.mensaje);
    }
}

TEST_P(ReglasRetailEnLocale, TasaIVA) {
    // Stands in for the configured rates. The three values are exact in binary, so == on floats
    // holds.
    const auto habilitadas = [](float t) { return t == 21.0f || t == 10.5f || t == 100.0f; };
    const std::string rango = "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
    const std::string config = "Alicuota de IVA no habilitada en configuración";
    struct Caso {
        std::string texto, mensaje;
    };
    // Empty and 0 pass although the predicate does not accept 0, so neither depends on the
    // configuration. 100.01 and -1 are not configured either, yet they get the range message,
    // which shows that the range is tested first; 27 is in range and fails only on configuration.
    for (const Caso& c : {Caso{"", ""}, Caso{"0", ""}, Caso{"21", ""}, Caso{N("10.5"), ""}, Caso{"100", ""},
                          Caso{N("100.01"), rango}, Caso{"-1", rango}, Caso{"27", config}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ReglaTasaIVA(c.texto, habilitadas), c.mensaje);
    }
    // 100 passes the range and must still be configured.
    EXPECT_EQ(ReglaTasaIVA("100", [](float) { return false; }), config);
}

TEST_P(ReglasRetailEnLocale, MensajeDelMarkUpBase) {
    const char s = platform::RegionalEstacion().separadorDecimal;
    // The raw value counts ten-thousandths, so 295000 is 29.5. The amounts are written without
    // trailing zeros, hence 30 and not 30.0. N() can take the whole sentence because its only dot
    // is the one in 29.5.
    EXPECT_EQ(MensajeMarkUpBase(Currency::FromRaw(295000), Currency::FromInt(30), s),
              N("El Mark UP Real informado (29.5) esta por debajo del Mark Up base informado para la familia del "
                "producto! (30)"));
}

// Runs each of the four tests once per locale, one with a decimal point and one with a comma. The
// name function is needed because test names cannot contain the dot and hyphen of "es_AR.UTF-8".
INSTANTIATE_TEST_SUITE_P(Locales, ReglasRetailEnLocale, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
