// The prices sub-tab's rules without the window, in the C and es_AR locales:
// the cost panel's header, the class keys of the draft comparison, the
// statement of a list's draft row, the summary's labels, a draft value
// against a grid cell, one list's summary line, and the draft mark of the
// price policy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/window/retail/prices_tab_logic.h"
#include "platform/ado/value.h"
#include "platform/util/regional.h"
#include "session/session_config.h"
#include "session/startup_routine.h"
#include "session/station_locale.h"
#include "support/locales.h"

namespace {

using items::ventana::ClasesBorrador;
using items::ventana::ComparaListaBorrador;
using items::ventana::DiferenciaBorrador;

// Calls the functions behind the prices sub-tab directly with literal values, once for each locale
// listed at the end. SetUp creates the station locale and TearDown drops it, so the calls and the
// expected texts built by D() belong between the two. Expected numbers are written with a point
// and passed through D(), which lets one table serve both locales. In the comparisons the draft
// side is an ado::Value and the other side is the text of a cell or field.
class PestanaPreciosReglas : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        estacion_ = std::make_unique<sessiontest::EstacionEnLocale>(GetParam());
    }
    void TearDown() override {
        estacion_.reset();
    }
    // A number as the station writes it.
    static std::string D(std::string s) {
        // Every point is replaced, so pass no thousands separators: with a decimal comma "10.01"
        // becomes "10,01".
        for (char& c : s)
            if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
        return s;
    }
    // The text takes a point in both locales and must be a valid amount, because the parse result
    // is dereferenced at once.
    static ado::Value Importe(const char* texto) { return ado::Value(*ado::Currency::Parse(texto)); }
    std::unique_ptr<sessiontest::EstacionEnLocale> estacion_;
};

TEST_P(PestanaPreciosReglas, CabeceraDelPanelDeCosto) {
    // The EAN is the third argument but the second line of the header. Outer blanks are trimmed
    // from the code, description, presentation and last text.
    EXPECT_THAT(items::ventana::CabeceraCosto(" 14 ", "GASEOSA COLA 2,25L ", "7790895000218", "UN", " PET ", " Bebidas "),
                testing::ElementsAre("Cod: 14", "EAN: 7790895000218", "GASEOSA COLA 2,25L", "(UN) PET", "Bebidas"));
    // An empty presentation keeps the blank after the unit.
    EXPECT_THAT(items::ventana::CabeceraCosto("", "", "", "", "", ""),
                testing::ElementsAre("Cod: ", "EAN: ", "", "() ", ""));
}

TEST_P(PestanaPreciosReglas, ClavesDeClase) {
    struct Caso {
        std::array<std::string, 4> claves;
        bool valido;
    };
    // A key is one digit from 1 to 8 once outer blanks are trimmed, and repeated keys are
    // accepted. "07" fails although its number is in range, and "7 OR 1=1" fails as a whole
    // instead of being read as 7. One bad key voids all four.
    for (const Caso& c : std::vector<Caso>{{{"4", "5", "6", "7"}, true},
                                           {{" 1", "8 ", "1", "1"}, true},
                                           {{"9", "5", "6", "7"}, false},
                                           {{"4", "", "6", "7"}, false},
                                           {{"4", "5", "0", "7"}, false},
                                           {{"4", "5", "6", "7 OR 1=1"}, false},
                                           {{"4", "5", "6", "07"}, false},
                                           {{"4", "5", "6", "x"}, false}}) {
        SCOPED_TRACE(c.claves[0] + "|" + c.claves[1] + "|" + c.claves[2] + "|" + c.claves[3]);
        EXPECT_EQ(ClasesBorrador(c.claves).has_value(), c.valido);
    }
    // The numbers keep the order of the keys, which decides the column each class gets in the
    // statement.
    EXPECT_EQ(*ClasesBorrador({" 4", "5", "6", "7"}), (std::array<int, 4>{4, 5, 6, 7}));
}

TEST_P(PestanaPreciosReglas, SentenciaYEtiquetas) {
    // Class n selects column PRECIOn. The article and list name arrive already quoted, with the
    // apostrophe doubled, and go in unchanged. The eight selected columns have the same order as
    // the row that ComparaListaBorrador receives below.
    EXPECT_EQ(items::ventana::SentenciaListaBorrador({4, 5, 6, 7}, "'   14'", "'D''ANGELO'"),
              "SELECT NOMBRE, UTILIDAD, PRECIO4 AS ClaseVenta, PRECIO5 AS ClaseCompulsa, PRECIO6 AS ClaseSugerido, "
              "PRECIO7 AS ClaseOferta, FhOfertaDesde AS Oferta_Desde, FhOfertaHasta AS Oferta_Hasta FROM "
              "Tormiral_BORRADOR WHERE IDARTICULO = '   14' AND TIPOLISTA <> 'B' AND NOMBRE = 'D''ANGELO'");
    // Names of any kind never reach the statement; the labels keep the
    // blank of the bracketed names, the sale class's none.
    EXPECT_THAT(items::ventana::EtiquetasBorrador({"VENTA", "Compulsa", "Sugerido]", "Oferta"}),
                testing::ElementsAre("MK REAL", "VENTA", "Compulsa ", "Sugerido] ", "Oferta ", "Oferta_Desde",
                                     "Oferta_Hasta"));
}

TEST_P(PestanaPreciosReglas, ValorDelBorradorContraLaCelda) {
    struct Caso {
        ado::Value borrador;
        std::string celda;
        std::optional<std::string> esperado;  // nullopt: equal
    };
    const ado::Value fecha(ado::DateTime::FromParts(2026, 12, 15));
    // A difference returns the draft's own text as the station writes it: 3135 against "2985"
    // gives 3135 with two decimals. A null draft equals an empty cell, but against "2790" it
    // returns an empty string, which is still a difference and must not be confused with nullopt.
    const std::vector<Caso> casos{
        {Importe("30"), D("30.00"), std::nullopt},              // the grid writes its margins with decimals
        {Importe("10.004"), D("10.00"), std::nullopt},          // equal at two decimals
        {Importe("10.01"), D("10.00"), D("10.01")},
        {Importe("2985"), "2985", std::nullopt},
        {Importe("3135"), "2985", D("3135.00")},
        {ado::Value(std::string("30")), D("30.00"), std::nullopt},  // a number stored as text
        {ado::Value(2885.5), D("2885.5"), std::nullopt},
        {fecha, "15/12/2026", std::nullopt},                    // dates as dates
        {fecha, "16/12/2026", "15/12/2026"},
        {fecha, "", "15/12/2026"},
        {ado::Value(ado::Value::Null), "", std::nullopt},
        {ado::Value(ado::Value::Null), "2790", ""},
        {ado::Value(std::string(" abc ")), "ABC", std::nullopt},  // text: trimmed, case ignored
        {ado::Value(std::string("abc")), "abd", "abc"},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DiferenciaBorrador(casos[i].borrador, casos[i].celda), casos[i].esperado);
    }
}

TEST_P(PestanaPreciosReglas, LineaDeUnaLista) {
    const std::array<std::string, 7> etiquetas =
        items::ventana::EtiquetasBorrador({"VENTA", "Compulsa", "Sugerido", "Oferta"});
    // Draft value i is compared with cell i + 1, for i from 1 to 7: value 2, the sale price 3135,
    // meets cell 3, "2985". Cell 1 has no counterpart in the draft row, and the last cell is not
    // compared either.
    const std::vector<std::string> celdas{"LISTA WEB",   "50", D("50.00"), "2985",      "2990",
                                          "3100",        "2790", "15/12/2026", "15/01/2027", ""};
    const ado::Value nulo(ado::Value::Null);
    std::vector<ado::Value> fila{ado::Value(std::string("LISTA WEB")), Importe("50"), Importe("3135"),
                                 Importe("2990"), Importe("3100"), Importe("2790"),
                                 ado::Value(ado::DateTime::FromParts(2026, 12, 15)), nulo};
    auto r = ComparaListaBorrador(fila, celdas, etiquetas, false);
    // The 50 equals "50.00" and is left out. The null end date differs from "15/01/2027", so its
    // label appears with nothing after the equals sign.
    EXPECT_EQ(r.linea, "LISTA WEB: \tVENTA = " + D("3135.00") + "\tOferta_Hasta = ");
    // These are grid columns, not positions in the draft row: values 2 and 7 give columns 3 and 8.
    EXPECT_THAT(r.columnas, testing::ElementsAre(3, 8));
    // No difference: the header alone.
    fila[2] = Importe("2985");
    fila[7] = ado::Value(ado::DateTime::FromParts(2027, 1, 15));
    r = ComparaListaBorrador(fila, celdas, etiquetas, false);
    EXPECT_EQ(r.linea, "LISTA WEB: ");
    EXPECT_TRUE(r.columnas.empty());
    // Respecting the mark-up every column counts.
    r = ComparaListaBorrador(fila, celdas, etiquetas, true);
    EXPECT_THAT(r.columnas, testing::ElementsAre(2, 3, 4, 5, 6, 7, 8));
    // The two blanks before some equals signs are intended: one ends the label from
    // EtiquetasBorrador, the other belongs to the separator. VENTA has only the second.
    EXPECT_EQ(r.linea, "LISTA WEB: \tMK REAL = " + D("50.00") + "\tVENTA = " + D("2985.00") + "\tCompulsa  = " +
                           D("2990.00") + "\tSugerido  = " + D("3100.00") + "\tOferta  = " + D("2790.00") +
                           "\tOferta_Desde = 15/12/2026\tOferta_Hasta = 15/01/2027");
}

TEST_P(PestanaPreciosReglas, PoliticaComoCodigo) {
    using session::MarcaBorrador;
    struct Caso {
        ado::Value borrador;
        std::string campo;
        std::optional<std::string> esperado;
    };
    const ado::Value nulo(ado::Value::Null);
    // Codes compare as text, trimmed and ignoring case, so "F001" equals "f001 " and "   2" equals
    // "2". The returned mark is trimmed too: " C030 " gives "C030". A null draft against a filled
    // field gives an empty mark, not nullopt.
    for (const Caso& c : std::vector<Caso>{{ado::Value(std::string("F001")), "f001 ", std::nullopt},
                                           {ado::Value(std::string("F001")), "", "F001"},
                                           {ado::Value(std::string(" C030 ")), "F001", "C030"},
                                           {nulo, "", std::nullopt},
                                           {nulo, "F001", ""},
                                           {ado::Value(std::string("   2")), "2", std::nullopt}}) {
        // The column name picks the rule: PoliticaPrecios compares as a code, while COSTO below
        // compares as an amount.
        EXPECT_EQ(MarcaBorrador(c.borrador, c.campo, "PoliticaPrecios"), c.esperado) << c.campo;
    }
    // Amounts still compare with the configured decimals.
    EXPECT_EQ(MarcaBorrador(Importe("10.004"), D("10.00"), "COSTO"), std::nullopt);
    EXPECT_EQ(MarcaBorrador(Importe("10.01"), D("10.00"), "COSTO"), D("10.01"));
}

// GoogleTest names allow only letters, digits and underscores, so "es_AR.UTF-8" cannot serve as a
// suffix as it stands; the name function must return an accepted form, different for each locale.
INSTANTIATE_TEST_SUITE_P(Locales, PestanaPreciosReglas, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
