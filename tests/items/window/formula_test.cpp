// The price-formula evaluator: values, left-to-right arithmetic and the
// refused formulas with their place and reason, in the C and es_AR locales.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "items/window/formula.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using ado::Currency;
using items::ventana::AjustesPrecios;
using items::ventana::ErrorFormula;
using items::ventana::EvaluaFormula;
using items::ventana::MapaCampos;
using items::ventana::TextoPlano;
using items::ventana::ValorVariable;
using testing::HasSubstr;

Currency D(double v) { return Currency::FromDouble(v); }
// A field's text as the station writes an amount.
std::string T(double v) { return TextoPlano(D(v)); }

class Formula : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam())); }
    std::unique_ptr<platform::RegionalGuard> regional_;
    AjustesPrecios ajustes_ = [] {
        AjustesPrecios a;
        a.piva = Currency::FromInt(21);
        return a;
    }();
};

struct Caso {
    const char* formula;
    double costo;      // Costo
    const char* clase1;  // precio1 as a number text ("" blank)
    const char* impuestos;
    double resultado;
};

// Cost, class 1 and taxes are written in the station's form before each case.
const Caso kCasos[] = {
    {"<COSTO>%+30", 100, "", "", 130},
    {"<COSTO>%-30", 100, "", "", 70},
    {"<COSTO>+10*2", 100, "", "", 220},  // left to right
    {"<CLASE1>%-10 %-5 ", 0, "200", "", 171},
    {"<COSTO>/8", 100, "", "", 12.5},
    {"<COSTO>\\8", 100, "", "", 12},
    {"<COSTO>\\3", 100, "", "", 33},
    {"<COSTO>\\1", 2.5, "", "", 2},   // halves to even
    {"<COSTO>\\1", 3.5, "", "", 4},
    {"<COSTO>*<CLASE1>", 100, "2", "", 200},
    {"<COSTO>+<COSTO>", 100, "", "", 200},
    {"< costo > * 2", 100, "", "", 200},
    {"<Clase1>%+10", 0, "50", "", 55},
    {"", 100, "", "", 0},
    {"   ", 100, "", "", 0},
    // A first value of 0 no longer zeroes the formula; x0 gives 0.
    {"<IMPUESTOS>+<COSTO>", 100, "", "", 100},
    {"<COSTO>*0", 100, "", "", 0},
    // A negative value is a negative operand.
    {"<CLASE1>+<COSTO>", -5, "10", "", 5},
    {"<COSTO>-<CLASE1>", 100, "-20", "", 120},
    // Either decimal sign in a number, whatever the station's.
    {"<COSTO>%+10.5", 100, "", "", 110.5},
    {"<COSTO>%+10,5", 100, "", "", 110.5},
    {"<COSTO>/3", 100, "", "", 33.3333},
    {"<COSTO>*1.00005", 1, "", "", 1},   // four decimals, half to even
    {"<COSTO>*1.00015", 1, "", "", 1.0002},
    {"<IMPUESTOS>%+21", 0, "", "10", 12.1},
    {"<COSTO>\\0.6", 7, "", "", 7},     // 0.6 rounds to 1
};

TEST_P(Formula, TablaDeValores) {
    for (const Caso& c : kCasos) {
        MapaCampos campos{{"Costo", T(c.costo)},
                          {"precio1", *c.clase1 ? T(std::stod(c.clase1)) : ""},
                          {"Impuestos", *c.impuestos ? T(std::stod(c.impuestos)) : ""}};
        EXPECT_EQ(EvaluaFormula(c.formula, campos, ajustes_), D(c.resultado)) << c.formula << " costo " << c.costo;
    }
}

TEST_P(Formula, VariablesDeLosCampos) {
    MapaCampos campos{{"Kilos", T(2.5)}, {"M3", T(0.125)}, {"TasaIVA", ""}, {"precio8", T(9)}};
    EXPECT_EQ(ValorVariable("kilos", campos, ajustes_), D(2.5));
    EXPECT_EQ(ValorVariable("M3", campos, ajustes_), D(0.125));
    EXPECT_EQ(ValorVariable("CLASE8", campos, ajustes_), D(9));
    EXPECT_EQ(ValorVariable("FOO", campos, ajustes_), Currency());
    // IVA: the article's rate, else PIVA; 0 when exempt.
    EXPECT_EQ(EvaluaFormula("<IVA>", campos, ajustes_), D(21));
    campos.FijaTexto("TasaIVA", T(10.5));
    EXPECT_EQ(EvaluaFormula("<IVA>", campos, ajustes_), D(10.5));
    campos.exento = true;
    EXPECT_EQ(EvaluaFormula("<IVA>", campos, ajustes_), Currency());
    campos.FijaTexto("TasaIVA", "");
    EXPECT_EQ(EvaluaFormula("<IVA>", campos, ajustes_), Currency());
    // A cost given from outside stands for the cost field.
    campos.FijaTexto("Costo", T(500));
    EXPECT_EQ(EvaluaFormula("<COSTO>%+10", campos, ajustes_, D(100)), D(110));
    EXPECT_EQ(EvaluaFormula("<COSTO>*<KILOS>", campos, ajustes_), D(1250));
}

struct Rechazo {
    const char* formula;
    std::size_t posicion;
    const char* motivo;
};

const Rechazo kRechazos[] = {
    {"100", 1, "debe empezar con una variable"},
    {"2*<COSTO>", 1, "debe empezar con una variable"},
    {"COSTO>*2", 1, "debe empezar con una variable"},
    {"<COSTO>10+5", 8, "número pegado"},
    {"<COSTO>*<CLASE1>2", 17, "número pegado"},
    {"<COSTO>2<CLASE1>", 8, "número pegado"},
    {"<COSTO>+2<CLASE1>", 10, "variable pegada"},
    {"<COSTO><CLASE1>", 8, "variable pegada"},
    {"<COSTO>%10", 8, "\"%\" debe ir seguido"},
    {"<COSTO>%", 8, "\"%\" debe ir seguido"},
    {"<COSTO>*2+", 10, "termina en el operador \"+\""},
    {"<COSTO>%-", 8, "termina en el operador \"%-\""},
    {"<COSTO", 1, "falta el \">\""},
    {"<COSTO>+<CLASE1", 9, "falta el \">\""},
    {"<COS<TO>", 1, "falta el \">\""},
    {"<FOO>*2", 1, "variable desconocida <FOO>"},
    {"<COSTO>+<>", 9, "variable desconocida <>"},
    {"<COSTO>*-2", 9, "debe ir un número o una variable"},
    {"<COSTO>++1", 9, "debe ir un número o una variable"},
    {"<COSTO>+1.2.3", 12, "más de un signo decimal"},
    {"<COSTO>+1,2.3", 12, "más de un signo decimal"},
    {"<COSTO>+.", 9, "número sin dígitos"},
    {"<COSTO>/0+1", 8, "división por cero"},
    {"<COSTO>/0", 8, "división por cero"},
    {"<COSTO>\\0.4", 8, "división por cero"},
    {"<COSTO>*99999999999999", 8, "excede el rango"},
    {"<COSTO>+999999999999999999999", 9, "excede el rango"},
    {"<COSTO>\\3000000000", 8, "excede el rango"},
    {"<COSTO>(2)", 8, "carácter no permitido \"(\""},
    {"<COSTO> ; DROP TABLE Quendaril --", 9, "carácter no permitido \";\""},
    {"<COSTO>+$(rm -rf /tmp/x)", 9, "debe ir un número o una variable"},
    {"<COSTO>`touch /tmp/x`", 8, "carácter no permitido \"`\""},
    {"<COSTO>' OR 1=1 --", 8, "carácter no permitido \"'\""},
};

TEST_P(Formula, FormulasRechazadas) {
    MapaCampos campos{{"Costo", T(100)}, {"precio1", T(15)}};
    for (const Rechazo& r : kRechazos) {
        try {
            EvaluaFormula(r.formula, campos, ajustes_);
            ADD_FAILURE() << r.formula << " was accepted";
        } catch (const ErrorFormula& e) {
            EXPECT_EQ(e.Posicion(), r.posicion) << r.formula << ": " << e.Motivo();
            EXPECT_THAT(e.Motivo(), HasSubstr(r.motivo)) << r.formula;
        }
    }
}

TEST_P(Formula, CampoQueNoEsNumero) {
    MapaCampos campos{{"Costo", "abc"}, {"Kilos", " "}};
    try {
        EvaluaFormula("<CLASE1>+<COSTO>", campos, ajustes_);
        ADD_FAILURE() << "accepted";
    } catch (const ErrorFormula& e) {
        EXPECT_EQ(e.Posicion(), 10u);
        EXPECT_THAT(e.Motivo(), HasSubstr("el campo Costo no tiene un número (\"abc\")"));
    }
    // Only the empty text is 0: blanks are read like any other text.
    EXPECT_THROW(EvaluaFormula("<KILOS>", campos, ajustes_), ErrorFormula);
    // A field the formula does not use plays no part.
    EXPECT_EQ(EvaluaFormula("<CLASE1>+1", campos, ajustes_), D(1));
}

TEST_P(Formula, ElCampoSeLeeConElSeparadorDeLaEstacion) {
    const char sep = platform::RegionalEstacion().separadorDecimal;
    MapaCampos campos{{"Costo", std::string("12") + sep + "5"}};
    EXPECT_EQ(EvaluaFormula("<COSTO>*2", campos, ajustes_), D(25));
    // The other sign is no decimal sign in a field.
    campos.FijaTexto("Costo", std::string("12") + (sep == ',' ? '.' : ',') + "5");
    EXPECT_THROW(EvaluaFormula("<COSTO>*2", campos, ajustes_), ErrorFormula);
}

// The lowest amount as an operand of "-" and "%-": refused when the result
// leaves the range, exact when it fits (it was negated with a wrap first).
TEST_P(Formula, ElImporteMinimoNoSeNiega) {
    const std::string minimo = Currency::FromRaw(INT64_MIN).ToString(platform::RegionalEstacion().separadorDecimal);
    MapaCampos campos{{"Costo", T(1)}, {"precio2", minimo}};
    try {
        EvaluaFormula("<COSTO>-<CLASE2>", campos, ajustes_);
        ADD_FAILURE() << "accepted";
    } catch (const ErrorFormula& e) {
        EXPECT_THAT(e.Motivo(), HasSubstr("excede el rango"));
    }
    campos.FijaTexto("Costo", T(-0.0001));
    EXPECT_EQ(EvaluaFormula("<COSTO>-<CLASE2>", campos, ajustes_), Currency::FromRaw(INT64_MAX));
    campos.FijaTexto("precio1", minimo);
    EXPECT_THROW(EvaluaFormula("<CLASE1>%-100", campos, ajustes_), ErrorFormula);
}

TEST(FormulaMensaje, NombraPoliticaColumnaPosicionYMotivo) {
    const ErrorFormula e(8, "división por cero");
    EXPECT_EQ(items::ventana::MensajeErrorFormula("F001", "FCLASE2", e),
              "La fórmula FCLASE2 de la Politica de Precios F001 no es válida (posición 8): división por cero");
}

INSTANTIATE_TEST_SUITE_P(Locales, Formula, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
