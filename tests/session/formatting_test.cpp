// The amount formatter in the es-AR and C station settings, yes/no texts, date
// patterns and typed dates, exchange rates on the demo database, and texts of
// hours and minutes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config_fixture.h"
#include "platform/util/regional.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/session_config.h"
#include "platform/util/text.h"

using namespace session;
using sessiontest::ConBaseDeDatos;

namespace {

// Returns 0 when nothing is thrown, so an expected number also proves that the call failed.
// Exceptions that are not a vb::Error pass through and fail the test.
long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

struct CasoMoneda {
    const char* esAR;  // the amount as typed on each station
    const char* c;
    // A positive number is the count of decimals, 0 means the station's currency decimals, -1 the
    // configured count, -2 none and -3 the text unchanged. -4 is refused with error 5.
    int decimales;
    bool miles;
    const char* enEsAR;
    const char* enC;
};

// For a tie, 0,125 is 12.5 hundredths and goes down to 12, while 0,135 is 13.5 and goes up to 14.
// 999,995 is 99999.5 hundredths, which carries into 1.000,00. An amount that rounds to zero loses
// its minus sign, as -0,004 does, and an empty text counts as zero.
const CasoMoneda kMonedas[] = {
    {"1234,5", "1234.5", 2, true, "1.234,50", "1,234.50"},
    {"1234,5", "1234.5", 2, false, "1234,50", "1234.50"},
    {"1.234,5", "1,234.5", 1, true, "1.234,5", "1,234.5"},
    // Ties go to the even digit.
    {"1234,5", "1234.5", -2, true, "1.234", "1,234"},
    {"1235,5", "1235.5", -2, true, "1.236", "1,236"},
    {"2,5", "2.5", -2, false, "2", "2"},
    {"3,5", "3.5", -2, false, "4", "4"},
    {"0,125", "0.125", 2, false, "0,12", "0.12"},
    {"0,135", "0.135", 2, false, "0,14", "0.14"},
    {"999,995", "999.995", 2, true, "1.000,00", "1,000.00"},
    // Negatives.
    {"-0,125", "-0.125", 2, false, "-0,12", "-0.12"},
    {"-1234567,891", "-1234567.891", 2, true, "-1.234.567,89", "-1,234,567.89"},
    {"-2,5", "-2.5", -2, true, "-2", "-2"},
    {"-0,004", "-0.004", 2, true, "0,00", "0.00"},
    // Thousands.
    {"1234567890123", "1234567890123", -2, true, "1.234.567.890.123", "1,234,567,890,123"},
    {"999", "999", -2, true, "999", "999"},
    {"1000", "1000", -2, true, "1.000", "1,000"},
    {"0", "0", 2, true, "0,00", "0.00"},
    // 0 takes the station's currency decimals; more than four are filled.
    {"1234,5", "1234.5", 0, true, "1.234,50", "1,234.50"},
    {"1,5", "1.5", 6, false, "1,500000", "1.500000"},
    {"100", "100", 4, true, "100,0000", "100.0000"},
    {"", "", 2, true, "0,00", "0.00"},
    // -3 hands the text back as it came.
    {"12,3456 $", "12.3456 $", -3, true, "12,3456 $", "12.3456 $"},
};

}  // namespace

TEST(FmtMonedaTest, AmountsInTheEsArAndCStations) {
    for (const bool enC : {false, true}) {
        // The guard lives for one pass of the loop, so the first station's settings are put back
        // before the second is installed.
        platform::RegionalGuard regional(enC ? platform::Regional::C() : platform::Regional::EsAR());
        for (const auto& c : kMonedas) {
            const std::string valor = enC ? c.c : c.esAR;
            SCOPED_TRACE((enC ? "C: " : "es-AR: ") + valor + " / " + std::to_string(c.decimales));
            EXPECT_EQ(FmtMoneda(valor, c.decimales, c.miles), enC ? c.enC : c.enEsAR);
        }
    }
}

TEST(FmtMonedaTest, ConfiguredDecimalsWidthCurrencyAndFailures) {
    platform::RegionalGuard regional(platform::Regional::EsAR());
    // The count is a global that other tests can read, so it is put back below. The checks in
    // between are EXPECT, not ASSERT, so a failed one does not skip that step.
    const std::string previo = gCantidadDecimales;

    gCantidadDecimales = "3";
    EXPECT_EQ(FmtMoneda("12", -1, true), "12,000");
    gCantidadDecimales = "";  // no configuration row: the station's currency decimals
    EXPECT_EQ(FmtMoneda("12", -1, true), "12,00");
    // A configured 0 does not mean no decimals: it falls back to the station's currency decimals,
    // as an empty setting does.
    gCantidadDecimales = "0";
    EXPECT_EQ(FmtMoneda("12", -1, true), "12,00");
    {
        // Here the station itself has no currency decimals, so 0 rounds to a whole number: 1234,56
        // is past the half and gives 1.235. The inner guard ends with the block and the es-AR
        // settings return.
        platform::Regional sinDecimales = platform::Regional::EsAR();
        sinDecimales.decimalesMoneda = 0;
        platform::RegionalGuard otra(sinDecimales);
        EXPECT_EQ(FmtMoneda("1234,56", 0, true), "1.235");
    }
    gCantidadDecimales = previo;

    // The width is read and written back: 30 is cut to 25. The amount takes 8 characters, so 17
    // blanks go before it; with a width of 12 there are 4 and the width stays.
    int ancho = 30;
    const std::string ancho25 = FmtMoneda("1234,5", 2, true, ancho);
    EXPECT_EQ(ancho, 25);
    EXPECT_EQ(ancho25, std::string(17, ' ') + "1.234,50");
    ancho = 12;
    EXPECT_EQ(FmtMoneda("1234,5", 2, true, ancho), "    1.234,50");
    EXPECT_EQ(ancho, 12);
    ancho = 30;
    EXPECT_EQ(FmtMoneda("x y", -3, true, ancho), "x y");  // -3: nothing else happens
    EXPECT_EQ(ancho, 30);

    // A raw currency value counts ten-thousandths: 12345000 is 1234.5 and -25000 is -2.5, a tie
    // that goes to the even -2.
    EXPECT_EQ(FmtMoneda(ado::Currency::FromRaw(12345000), 2, true), "1.234,50");
    EXPECT_EQ(FmtMoneda(ado::Currency::FromRaw(-25000), -2, true), "-2");

    EXPECT_EQ(NumeroDeError([] { FmtMoneda("12", -4, true); }), 5);
    // Text that is not wholly a number raises 13, even when it starts with digits or is a lone
    // decimal separator. Blanks alone are not an error and count as zero.
    EXPECT_EQ(NumeroDeError([] { FmtMoneda("doce", 2, true); }), 13);
    EXPECT_EQ(NumeroDeError([] { FmtMoneda("12 pesos", 2, true); }), 13);
    EXPECT_EQ(NumeroDeError([] { FmtMoneda(",", 2, true); }), 13);
    EXPECT_EQ(FmtMoneda("   ", 2, true), "0,00");
}

TEST(TextoABooleanoTest, YesNoTexts) {
    struct Caso {
        const char* texto;
        // Decides the result when the text is not a recognised yes or no; a Null default counts as
        // false. Case is ignored but blanks are not: " SI" and "NO " are unrecognised and take the
        // default.
        ado::Value defecto;
        bool resultado;
    } casos[] = {
        {"si", false, true},      {"SI", false, true},    {" SI", false, false}, {"S", false, true},
        {"verdadero", false, true}, {"-1", false, true},  {"1", false, true},    {"true", false, true},
        {"x", false, false},      {"no", true, false},    {"Falso", true, false}, {"N", true, false},
        {"0", true, false},       {"x", true, true},      {"NO ", true, true},   {"si", ado::Value::Null, true},
        {"x", ado::Value::Null, false},
    };
    for (const auto& c : casos) {
        std::string texto = c.texto;
        EXPECT_EQ(TextoABooleano(texto, c.defecto), c.resultado) << "'" << c.texto << "'";
        EXPECT_EQ(texto, c.texto);
    }
    // An empty text is false whatever the default, and it is the one input here that the function
    // rewrites, to "0".
    for (const bool defecto : {false, true}) {
        std::string vacio;
        EXPECT_FALSE(TextoABooleano(vacio, defecto));
        EXPECT_EQ(vacio, "0");
    }
}

TEST(FechasTest, PatternsAndTypedDates) {
    EXPECT_EQ(FormatoFechaHora(), "dd/mm/yy hh:mm");
    EXPECT_EQ(FormatoFecha(), "dd/mm/yy");
    EXPECT_EQ(FormatoHora(), "hh:mm");
    // Month, day, hour, minute and second all differ, so a mix-up shows: the first mm gives the
    // month 03, and the mm after hh gives the minutes 08. In the longer pattern nn stands for the
    // minutes.
    const auto momento = ado::DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(FormateaFechaHora(momento, FormatoFechaHora()), "05/03/24 07:08");
    EXPECT_EQ(FormateaFechaHora(momento, FormatoFecha() + " " + FormatoHora()), "05/03/24 07:08");
    EXPECT_EQ(FormateaFechaHora(momento, "yyyy-mm-dd hh:nn:ss"), "2024-03-05 07:08:09");

    // The day comes before the month. Two-digit years split between 29 and 30: 30 gives 1930 here
    // and 29 gives 2029 in the next test. A time alone falls on 1899-12-30, day zero of OLE dates.
    // A day the month lacks is refused, not carried into the next month.
    struct Caso {
        const char* texto;
        const char* iso;  // nullptr: not a date
    } casos[] = {
        {"15/03/2024", "2024-03-15T00:00:00"},
        {"5/3/2024", "2024-03-05T00:00:00"},
        {"15-03-24", "2024-03-15T00:00:00"},
        {"15.03.30", "1930-03-15T00:00:00"},
        {"29/02/2024", "2024-02-29T00:00:00"},
        {"15/03/2024 10:30", "2024-03-15T10:30:00"},
        {" 15/03/2024 23:59:58 ", "2024-03-15T23:59:58"},
        {"20240315", "2024-03-15T00:00:00"},
        {"2024-03-15T10:30:00", "2024-03-15T10:30:00"},
        {"10:30", "1899-12-30T10:30:00"},
        {"31/02/2024", nullptr},
        {"29/02/2023", nullptr},
        {"15/13/2024", nullptr},
        {"15/03/2024 24:00", nullptr},
        {"15/03-2024", nullptr},
        {"hoy", nullptr},
        {"", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto f = TextoAFecha(c.texto);
        if (!c.iso) {
            EXPECT_FALSE(f.has_value());
        } else {
            // ASSERT ends the test here, since the next line reads the optional and must not do so
            // when it is empty.
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(f->ToSqlDateTime(), c.iso);
        }
    }
}

TEST(FechasTest, TypedDatesAtTheirEdgesAndOverAMegabyte) {
    // Day, month and hour take one or two digits, minutes and seconds exactly two, and the year
    // two or four. A date and its time need blank space between them, a tab or a long run of
    // blanks included.
    struct Caso {
        std::string texto;
        const char* iso;  // nullptr: not a date
    } casos[] = {
        {"1/2/2024 5:06", "2024-02-01T05:06:00"},
        {"01-02-99\t23:00:01", "1999-02-01T23:00:01"},
        {"31.12.29", "2029-12-31T00:00:00"},
        {"5:06:07", "1899-12-30T05:06:07"},
        {"15/03/2024 10:3", nullptr},
        {"15/03/2024 10:30:5", nullptr},
        {"15/03/2024 10:305", nullptr},
        {"15/03/2024 10", nullptr},
        {"15/03/202", nullptr},
        {"15/03/20245", nullptr},
        {"115/03/2024", nullptr},
        {"15/003/2024", nullptr},
        {"15/03/2024x", nullptr},
        {"15/03/202410:30", nullptr},
        {"5:6", nullptr},
        {"105:06", nullptr},
        // A megabyte of digits or of a time's tail is read once.
        {std::string(1 << 20, '1'), nullptr},
        {"15/03/2024 10:30" + std::string(1 << 20, '0'), nullptr},
        {"15/03/2024" + std::string(1 << 20, ' ') + "10:30", "2024-03-15T10:30:00"},
    };
    for (const auto& c : casos) {
        // Cut to 40 characters because some of the texts are over a megabyte and would flood a
        // failure message.
        SCOPED_TRACE(c.texto.substr(0, 40));
        const auto f = TextoAFecha(c.texto);
        if (!c.iso) {
            EXPECT_FALSE(f.has_value());
        } else {
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(f->ToSqlDateTime(), c.iso);
        }
    }
}

namespace {

// Also serves the hours and minutes test, which stores its separator in the configuration table.
class CotizacionTest : public ConBaseDeDatos {};

}  // namespace

// The demo rates: 07/12/2026 to 11/12/2026, currencies 1 to 3 (1; 1452.50…; 1689.30…).
TEST_F(CotizacionTest, RatesAtADateComparedAsDatesOnBothBackEnds) {
    // Gives 09/12/2026 a second row at 15:00 whose Moneda1 is 2. A currency 1 rate read from that
    // row then differs from the fixed 1 that an exact match returns.
    Ejecuta("INSERT INTO ta_Cotizacion (FECHA_HORA, Moneda1, Moneda2, moneda3) "
            "VALUES ('2026-12-09T15:00:00', 2, 1470.00, 1700.00)");
    // The latest row not after the moment supplies the rate: 10/12/2026 08:00 takes the row of
    // that midnight. The fallbacks differ: a moment before the first row, an empty currency or a
    // text that is no date gives 1, while a currency without a rate gives 0.
    struct Caso {
        const char* moneda;
        const char* fecha;
        const char* tasa;
    } casos[] = {
        {"2", "09/12/2026", "1461.25"},            // a row at that moment
        {" 3 ", "2026-12-09", "1696.1"},
        {"1", "09/12/2026", "1"},                  // currency 1 at a row of its own: 1
        {"1", "09/12/2026 15:00", "1"},
        {"1", "09/12/2026 12:00", "1"},            // between rows: the earlier row's Moneda1
        {"1", "09/12/2026 16:00", "2"},
        {"2", "10/12/2026 08:00", "1458.75"},
        {"2", "01/01/2027", "1463"},               // after every row (as text it would come first)
        {"2", "01/01/2026", "1"},                  // before every row
        {"4", "09/12/2026", "0"},                  // no rate in that column
        {"4", "09/12/2026 12:00", "0"},
        {"7", "09/12/2026 12:00", "0"},            // no such currency
        {"", "09/12/2026", "1"},
        {"2", "31/02/2026", "1"},                  // not a date
    };
    const std::string cadenas[] = {db_.connectionString(), "Driver=SQLite3;Database=" + db_.path() + ";"};
    for (const auto& cadena : cadenas) {
        SCOPED_TRACE(cadena);
        // Drops the connection of the previous pass, so AbrirPrincipal starts afresh with the new
        // string on the same data.
        database::LiberaInstancias();
        AbrirPrincipal(cadena);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.moneda) + " @ " + c.fecha);
            // Fresh copies for each call, because both arguments go by reference: the currency
            // comes back trimmed, " 3 " as "3", and a date that is not blank comes back unchanged.
            std::string moneda = c.moneda, fecha = c.fecha;
            EXPECT_EQ(ObtieneCotizacion(moneda, fecha).ToString(), c.tasa);
            EXPECT_EQ(moneda, platform::text::Trim(c.moneda));
            EXPECT_EQ(fecha, c.fecha);
        }
    }
    // A blank date means today and is written back as the display text of the current day.
    std::string moneda = "2", fecha = "  ";
    ObtieneCotizacion(moneda, fecha);
    EXPECT_EQ(fecha, ado::DateTime::Now().DatePart().ToDisplay());
}

TEST_F(CotizacionTest, HoursAndMinutesTexts) {
    struct CasoMinutos {
        const char* hora;
        // Hours and minutes count when hora is empty: "2" and "15" give 2 * 60 + 15 = 135. With
        // text in hora they are ignored, so the placeholders HHHH and MM do no harm.
        const char* horas;
        const char* minutos;
        // When false, hora is first tried as a date and time, so "15/03/2024 08:15" gives 8 * 60 +
        // 15 = 495. When true it is read as plain text: digits up to the first other character
        // count, "1:5x" gives 65, and a number without a colon is whole hours.
        bool soloTexto;
        double resultado;
    } casos[] = {
        {"2:05", "HHHH", "MM", true, 125},
        {"100:00", "HHHH", "MM", true, 6000},
        {"3", "HHHH", "MM", true, 180},
        {"1:5x", "", "", true, 65},
        {"ab", "", "", true, 0},
        {"10:30", "", "", false, 630},
        {"15/03/2024 08:15", "", "", false, 495},
        {"30:10", "", "", false, 1810},  // not a time of day: read as text
        {"", "2", "15", false, 135},
        {"", "0", "0", false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hora);
        EXPECT_DOUBLE_EQ(TextoHoraAMinutos(c.hora, c.horas, c.minutos, c.soloTexto), c.resultado);
    }

    struct CasoTexto {
        double minutos;
        bool forzar;
        const char* texto;
        long horas, resto;
    } textos[] = {
        {125, false, "02:05", 2, 5}, {6000, false, "100:00", 100, 0}, {5, false, "00:05", 0, 5},
        {0, false, "00:00", 0, 0},
    };
    for (const auto& c : textos) {
        // Starting at -1 shows that both outputs are written, even when the result is 0. Hours do
        // not wrap at 24: 6000 minutes are 100:00.
        long h = -1, r = -1;
        EXPECT_EQ(MinutosATextoHora(c.minutos, h, r, c.forzar), c.texto);
        EXPECT_EQ(h, c.horas);
        EXPECT_EQ(r, c.resto);
    }

    gTablaConfiguracion = "TA_CONFIGURACION";  // as the start-up leaves it
    // A dot as separator turns the result into decimal hours with two places: 90 / 60 is 1.50, and
    // 5 / 60 = 0.083 is .08 without a leading zero. Passing true keeps hours and minutes and fills
    // the outputs again.
    GrabaDfg("SeparadorHora", ado::Value("."));
    long h = -1, r = -1;
    EXPECT_EQ(MinutosATextoHora(90, h, r, false), "1.50");
    EXPECT_EQ(MinutosATextoHora(30, h, r, false), ".50");
    EXPECT_EQ(MinutosATextoHora(5, h, r, false), ".08");
    EXPECT_EQ(h, -1);  // not set with "."
    EXPECT_EQ(MinutosATextoHora(90, h, r, true), "01:30");
    EXPECT_EQ(h, 1);
    // A separator other than the dot is placed between hours and minutes as it is.
    GrabaDfg("SeparadorHora", ado::Value("h"));
    EXPECT_EQ(MinutosATextoHora(125, h, r, false), "02h05");
}
