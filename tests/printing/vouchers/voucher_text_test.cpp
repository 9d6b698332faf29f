/*
 * Checks how numbers become fixed-width digits with no decimal sign, how escaped accents become
 * plain vowels, and that the AFIP code lookups give 0. The number tests run once in the "C" locale
 * and once in es_AR, because the text is split at the station's decimal sign, a point in one and a
 * comma in the other. The remaining tests do not depend on the locale and run once.
 */
#include <gtest/gtest.h>

#include <string>

#include "printing/vouchers/voucher_text.h"
#include "support/locales.h"

namespace {

using printing::FormatoNumeroFijo;

// Number texts are written with a comma here and with the station's own
// decimal sign before each call.
using NumeroFijo = testsupport::EnLocale;

// ancho is the least number of integer digits and decimales the exact number of decimals, so 13
// and 2 give 15 digits, after a minus sign if there is one. A longer integer part is not cut:
// "12345678901234,5" gives 14 + 2 = 16 digits.
struct CasoFijo {
    const char* texto;
    int ancho, decimales;
    const char* esperado;
};

TEST_P(NumeroFijo, DigitosSinSeparador) {
    const CasoFijo casos[] = {
        {"1234,5", 13, 2, "000000000123450"},
        {"1234,567", 13, 2, "000000000123456"},  // cut, not rounded
        {"1234,599", 13, 2, "000000000123459"},
        {"1234", 13, 2, "000000000123400"},
        {"17,25", 13, 6, "0000000000017250000"},
        {"-5,5", 13, 2, "-000000000000550"},
        {"-0,5", 13, 2, "-000000000000050"},  // the sign is kept with a zero integer part
        {"-0,00", 13, 2, "000000000000000"},
        {"", 13, 2, "000000000000000"},
        {"abc", 13, 2, "000000000000000"},
        {"12345678901234,5", 13, 2, "1234567890123450"},
        {"  12,5 ", 4, 2, "001250"},
        {"12, 5", 4, 2, "001250"},
        {"1234,56", 13, 0, "0000000001234"},
        {"1234,56", 0, 2, "123456"},
        {"0,5", 0, 2, "050"},
        {"7", 3, 0, "007"},
    };
    for (const CasoFijo& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FormatoNumeroFijo(ConSeparadorDeLaEstacion(c.texto), static_cast<int16_t>(c.ancho), static_cast<int16_t>(c.decimales)),
                  c.esperado);
    }
}

// Without the station's sign the whole text is the integer part, so its decimals come out as
// zeros. Halves round up: 1234.5 gives 1235, where rounding to even would give 1234.
TEST_P(NumeroFijo, ElSignoQueNoEsDeLaEstacionSeLeePorElPrefijoNumerico) {
    if (platform::RegionalEstacion().separadorDecimal == ',') {
        // A point is read as the decimal point of the numeric prefix, and its
        // fraction rounded away.
        EXPECT_EQ(FormatoNumeroFijo("1234.5", 13, 2), "000000000123500");
        EXPECT_EQ(FormatoNumeroFijo("1234.4", 13, 2), "000000000123400");
        // 999.5 rounds to 1000, one digit more than the width of 3, and two zeros follow.
        EXPECT_EQ(FormatoNumeroFijo("999.5", 3, 2), "100000");
    } else {
        // A comma ends the numeric prefix.
        EXPECT_EQ(FormatoNumeroFijo("1234,5", 13, 2), "000000000123400");
        EXPECT_EQ(FormatoNumeroFijo("-1234,5", 13, 2), "-000000000123400");
        // Here the point does split the text: "12ab" counts as 12 and is padded to 0012, and "5"
        // is filled up to 50.
        EXPECT_EQ(FormatoNumeroFijo("12ab.5", 4, 2), "001250");
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, NumeroFijo, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

// An escape is a backslash and two hex digits in either case. The codes e1, e9, ed, f3 and fa are
// replaced; the other codes, cut-off escapes and real accented letters in the table stay as they
// are.
TEST(QuitaAcentos, LasSecuenciasEscapadasSeVuelvenVocalesMinusculas) {
    const std::pair<std::string, std::string> casos[] = {
        {"Cami\\f3n el\\e9ctrico", "Camion electrico"},
        {"\\FA", "u"},
        {"\\E1\\e9\\ED\\F3\\fA", "aeiou"},
        {"Camión", "Camión"},
        {"CAÑO \\e1", "CAÑO a"},
        {"\\e2 \\f1 \\e \\", "\\e2 \\f1 \\e \\"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) {
        std::string argumento = texto;
        EXPECT_EQ(printing::QuitaAcentos(argumento), esperado) << texto;
        EXPECT_EQ(argumento, esperado) << "written back: " << texto;
    }
}

TEST(CodigosAfip, NoHayTablaYSonCero) {
    for (bool bandera : {false, true}) {
        // A copy, because the flag is passed as a variable that the call could change.
        bool b = bandera;
        EXPECT_EQ(printing::CodigoAfipComprobante("FC", "A", b), 0);
        EXPECT_EQ(printing::CodigoAfipComprobante("NC", "B", b), 0);
        EXPECT_EQ(b, bandera) << "the flag is left alone";
    }
    for (const char* documento : {"80", "96", "", "CUIT"}) EXPECT_EQ(printing::CodigoAfipDocumento(documento), 0);
}

}  // namespace
