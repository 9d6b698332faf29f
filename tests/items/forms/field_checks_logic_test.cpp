// The field checks' rules that need no window: code forms, number tests,
// account kinds, component classes and costs, task costs, unit coefficients,
// repeated bar codes and the whole-record rules; numbers in the C and es_AR
// locales.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "items/forms/field_checks_logic.h"
#include "platform/util/regional.h"

namespace {

using namespace items::ventana;
using ado::Currency;

// Dereferences the parse result unchecked, so the literals given here must be well-formed amounts
// with a decimal point. It hides the function of the same name in items::ventana, which the tests
// therefore call by its qualified name.
Currency Importe(const char* t) { return *Currency::Parse(t); }

// The parameter is a locale name. Expected values do not depend on it, so a reading of typed
// numbers that followed the current locale would fail in one of the two runs.
class ReglasDeCampos : public testing::TestWithParam<const char*> {
protected:
    // The guard is kept in a member, not in a local, so that it outlives SetUp and the test body
    // runs under the chosen locale.
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// The two functions may disagree on one text. "5x" is no number yet its initial value is 5, and
// "1,5" is a number whose initial value stops at the comma and gives 1.
TEST_P(ReglasDeCampos, NumerosTecleados) {
    struct Caso {
        const char* texto;
        bool numero;
        double inicial;
    };
    // "1e3" shows that exponents are not read: the text is refused as a number and its initial
    // value is the 1 before the letter.
    for (const Caso& c : std::vector<Caso>{{"12", true, 12},
                                           {" -1 ", true, -1},
                                           {"8.5", true, 8.5},
                                           {"1,5", true, 1},
                                           {"+3", true, 3},
                                           {"", false, 0},
                                           {"abc", false, 0},
                                           {"5x", false, 5},
                                           {"-", false, 0},
                                           {"1e3", false, 1}}) {
        EXPECT_EQ(EsNumeroTexto(c.texto), c.numero) << c.texto;
        EXPECT_DOUBLE_EQ(ValorInicial(c.texto), c.inicial) << c.texto;
    }
    // Unlike the initial value above, this reading takes the comma as the decimal sign, and a
    // point standing before a comma as a thousands separator: "1.234,5" is 1234.5 in both locales.
    // Empty text is zero, not an error.
    EXPECT_EQ(items::ventana::Importe("1,5"), Importe("1.5"));
    EXPECT_EQ(items::ventana::Importe("1.234,5"), Importe("1234.5"));
    EXPECT_EQ(items::ventana::Importe(""), Currency());
}

// A variant code has exactly three bars. The parts may be empty, so "|||" qualifies with an empty
// first part, while two or five parts do not.
TEST_P(ReglasDeCampos, CodigoVarianteYAltaRapida) {
    struct Caso {
        const char* valor;
        bool variante;
        const char* primera;
    };
    // Blanks inside the first part go too, not just those around it: " A 1" comes back as "A1".
    for (const Caso& c : std::vector<Caso>{{"A|B|C|D", true, "A"},
                                           {" A 1|B|C|D", true, "A1"},
                                           {"A|B", false, ""},
                                           {"A|B|C|D|E", false, ""},
                                           {"ABC", false, ""},
                                           {"|||", true, ""}}) {
        // Declared anew for each case so that no earlier result can pass for this one. It is
        // compared only for variant codes; what it holds after a refusal is left open.
        std::string primera;
        EXPECT_EQ(EsCodigoVariante(c.valor, primera), c.variante) << c.valor;
        if (c.variante) EXPECT_EQ(primera, c.primera) << c.valor;
    }
    // The leading blank belongs to the message.
    EXPECT_EQ(MensajeCodigoVariante("A|B|C|D", "A"),
              " CODIGO A|B|C|D NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL A");
    // 12 characters never, 13 when the address (" " when missing) is set.
    EXPECT_FALSE(AbreAltaRapida(" ", "123456789012", true, false));
    // A single blank stands for a missing address and still lets the quick entry open; the empty
    // string further down does not.
    EXPECT_TRUE(AbreAltaRapida(" ", "1234567890123", true, false));
    // Characters, not bytes: "Ñ" is one.
    EXPECT_FALSE(AbreAltaRapida(" ", "CA\xC3\x91O-12-3456", true, false));
    // Thirteen characters in fourteen bytes. The line before it has twelve characters in thirteen
    // bytes, so a count of bytes would wrongly open there.
    EXPECT_TRUE(AbreAltaRapida(" ", "CA\xC3\x91O-12-34567", true, false));
    // These three codes are long enough, so something else must refuse them: an empty address, the
    // third argument being false, or the fourth being true.
    EXPECT_FALSE(AbreAltaRapida("", "1234567890123", true, false));
    EXPECT_FALSE(AbreAltaRapida("http://x/", "1234567890123", false, false));
    EXPECT_FALSE(AbreAltaRapida("http://x/", "1234567890123", true, true));
}

// Case and surrounding blanks are ignored, but the whole two-letter code must match: "P" alone is
// refused.
TEST_P(ReglasDeCampos, Cuentas) {
    for (const char* t : {"PR", "CL", "cl", " pr "}) EXPECT_TRUE(EsCuentaDeProveedor(t)) << t;
    for (const char* t : {"BC", "", "P"}) EXPECT_FALSE(EsCuentaDeProveedor(t)) << t;
    // The flag may arrive as a number, as text or as a boolean. Null and text that is no number
    // count as not set instead of raising an error.
    EXPECT_TRUE(EsCuentaTitulo(ado::Value(1)));
    EXPECT_TRUE(EsCuentaTitulo(ado::Value("1")));
    EXPECT_TRUE(EsCuentaTitulo(ado::Value(true)));
    EXPECT_FALSE(EsCuentaTitulo(ado::Value(0)));
    EXPECT_FALSE(EsCuentaTitulo(ado::Value(ado::Value::Null)));
    EXPECT_FALSE(EsCuentaTitulo(ado::Value("S")));
}

// The range runs from 0 to 8 and is tested before rounding: "8.5" is refused although half-to-even
// rounding would bring it to 8.
TEST_P(ReglasDeCampos, ClaseDeInsumo) {
    for (const char* t : {"0", "8", "3", "7.5"}) EXPECT_TRUE(ClaseInsumoValida(t)) << t;
    for (const char* t : {"9", "-1", "abc", "", "8.5"}) EXPECT_FALSE(ClaseInsumoValida(t)) << t;
    EXPECT_EQ(ClaseDeCelda(""), 0);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A comma is read as the
    // decimal sign, so "7,6" gives 8.
    EXPECT_EQ(ClaseDeCelda("2.5"), 2);
    EXPECT_EQ(ClaseDeCelda("3.5"), 4);
    EXPECT_EQ(ClaseDeCelda("7,6"), 8);
}

TEST_P(ReglasDeCampos, CostoDeLineaYFilaRepetida) {
    EXPECT_EQ(CostoLineaInsumo(Importe("10.5"), Importe("3")), Importe("31.5"));
    // Four decimals, halves to even.
    EXPECT_EQ(CostoLineaInsumo(Importe("0.0001"), Importe("0.5")), Importe("0"));
    // 0.0003 by 0.5 is 0.00015, halfway between 0.0001 and 0.0002; the even last digit wins. The
    // case above, 0.00005, goes down to 0 by the same rule.
    EXPECT_EQ(CostoLineaInsumo(Importe("0.0003"), Importe("0.5")), Importe("0.0002"));
    // Positions are grid rows, with the title in row 0.
    const std::vector<std::string> codigos{"Codigo", "201", " abc ", "*", "*"};
    // The second argument is the row being edited, which is skipped. The search ignores case and
    // blanks, so "ABC" finds " abc " in row 2; when row 2 itself is edited, nothing else matches
    // and the result is -1.
    EXPECT_EQ(FilaConValor(codigos, 1, "ABC"), 2);
    EXPECT_EQ(FilaConValor(codigos, 2, "abc"), -1);
    EXPECT_EQ(FilaConValor(codigos, 3, "*"), 4);
    EXPECT_EQ(FilaConValor(codigos, 1, "Codigo"), -1);  // the title row is no component
}

// A total over 100 is refused in both modes, one under 100 only while saving. The last case
// exceeds 100 by 0.0001, the smallest step of a Currency, so there is no tolerance.
TEST_P(ReglasDeCampos, Porcentajes) {
    // Other rows 60: 50 refused, 30 only while saving, 40 always passes.
    struct Caso {
        const char* total;
        bool grabando;
        SumaPorcentaje r;
    };
    for (const Caso& c : std::vector<Caso>{{"110", false, SumaPorcentaje::Mayor},
                                           {"110", true, SumaPorcentaje::Mayor},
                                           {"90", false, SumaPorcentaje::Correcta},
                                           {"90", true, SumaPorcentaje::Menor},
                                           {"100", false, SumaPorcentaje::Correcta},
                                           {"100", true, SumaPorcentaje::Correcta},
                                           {"100.0001", false, SumaPorcentaje::Mayor}})
        EXPECT_EQ(EvaluaPorcentajes(Importe(c.total), c.grabando), c.r) << c.total << " " << c.grabando;
}

TEST_P(ReglasDeCampos, Tareas) {
    struct Caso {
        const char* segundos;
        // An empty optional means the text is refused, which must stay distinct from the 0 that a
        // blank text gives.
        std::optional<int> valor;
    };
    // Both ends of 0 to 60 are accepted. Fractions are rounded with halves to even: 30.5 becomes
    // 30 and 31,5 becomes 32.
    for (const Caso& c : std::vector<Caso>{{"60", 60},
                                           {"0", 0},
                                           {"", 0},
                                           {"  ", 0},
                                           {"61", std::nullopt},
                                           {"-1", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"30.5", 30},
                                           {"31,5", 32}})
        EXPECT_EQ(SegundosTarea(c.segundos), c.valor) << c.segundos;
    EXPECT_EQ(MinutosTarea(""), Currency());
    // Minutes have no upper limit of 60, unlike seconds. Text that is no number gives no value
    // instead of zero.
    EXPECT_EQ(MinutosTarea("75"), Importe("75"));
    EXPECT_EQ(MinutosTarea("1,5"), Importe("1.5"));
    EXPECT_FALSE(MinutosTarea("x1").has_value());
    // 1'30" at 600 is 15; 0'20" at 600 is 3.36 (0.3333 min, 0.0056 h).
    EXPECT_EQ(CostoTareaImporte(Importe("1"), 30, Importe("600")), Importe("15"));
    // Rounding to four decimals at each step is part of the expected result: 20/60 is 0.3333,
    // divided by 60 it is 0.0056, and by 600 it gives 3.36. A single rounding at the end would
    // give 3.3333.
    EXPECT_EQ(CostoTareaImporte(Importe("0"), 20, Importe("600")), Importe("3.36"));
    // 75 minutes are exactly 1.25 hours, so the rounding steps change nothing and 1.25 by 100 is
    // 125.
    EXPECT_EQ(CostoTareaImporte(Importe("75"), 0, Importe("100")), Importe("125"));
    EXPECT_EQ(CostoTareaImporte(Importe("0"), 0, Importe("600")), Currency());
}

// The order of the steps matters. In the second case stock first takes the 12 of purchase, and
// transport then copies that new 12, not the 5 stock had before.
TEST_P(ReglasDeCampos, CoeficientesEnSeisPasos) {
    struct Caso {
        // The units are listed as base, purchase, stock and transport; the coefficients as
        // purchase, stock and transport, since the base unit has none.
        UnidadesArticulo u;
        Coeficientes antes, despues;
    };
    const std::vector<Caso> casos{
        // Stock unit equal to the purchase unit (other case): copies it.
        {{"UNI", "CAJ", "caj", ""}, {"12", "5", "7"}, {"12", "12", "7"}},
        // Transport equal to stock, stock equal to purchase: both follow purchase.
        {{"UNI", "CAJ", "CAJ", "CAJ"}, {"12", "5", "7"}, {"12", "12", "12"}},
        // All equal to the base unit: three "1".
        {{"UN", "un", " UN ", "UN"}, {"3", "x", ""}, {"1", "1", "1"}},
        // Empty purchase unit and empty base unit count as equal.
        {{"", "", "PQ", "BL"}, {"", "4", "9"}, {"1", "4", "9"}},
        // Nothing equal: the texts stay exactly as typed.
        {{"UN", "CJ", "PQ", "BL"}, {"12.50", "6", "0.00"}, {"12.50", "6", "0.00"}},
        // Transport equal to stock only.
        {{"UN", "CJ", "PQ", "pq"}, {"12", "6", "1"}, {"12", "6", "6"}},
    };
    // The index goes into the failure message because the cases carry no name.
    for (size_t i = 0; i < casos.size(); ++i) {
        const Coeficientes r = ActualizaCoeficientesTexto(casos[i].u, casos[i].antes);
        EXPECT_EQ(r.compra, casos[i].despues.compra) << i;
        EXPECT_EQ(r.stock, casos[i].despues.stock) << i;
        EXPECT_EQ(r.transporte, casos[i].despues.transporte) << i;
    }
}

TEST_P(ReglasDeCampos, CodigosDeBarraRepetidos) {
    // Case is ignored but the whole code must match, so "779" does not clash with "7790". Empty
    // codes do not count as repeated, even among other empty ones.
    EXPECT_TRUE(CodigoBarraRepetido("ABC7", {"", "abc7", ""}));
    EXPECT_FALSE(CodigoBarraRepetido("779", {"", "", "7790"}));
    EXPECT_FALSE(CodigoBarraRepetido("", {"", ""}));
    // The article code arrives padded with blanks on the left, and the message shows it without
    // them.
    EXPECT_EQ(MensajeCodigoBarraDeOtro("                      102", "PINZA"),
              "El código de barras se repite en el artículo 102 - PINZA");
}

TEST_P(ReglasDeCampos, DigitoDelCodigoDeBarras) {
    using D = DigitoCodigoBarra;
    struct Caso {
        const char* codigo;
        // The order of the decisions: a weighed article or an empty code passes; then a right
        // digit passes; for a wrong one, valida refuses it, else pregunta asks, else it passes.
        bool pesable, valida, pregunta;
        D esperado;
    } casos[] = {
        {"7795550002224", false, true, true, D::Valido},      // EAN-13, right digit
        {"96385074", false, true, true, D::Valido},           // EAN-8
        {"17790387000112", false, true, true, D::Valido},     // GTIN-14
        {"7795550002222", false, true, true, D::Rechazado},   // digit should be 4
        {"7795550002222", false, true, false, D::Rechazado},  // the setting refuses in every window
        {"779555000222", false, true, true, D::Rechazado},    // 12 digits: no length passes
        {"7795550002222", false, false, true, D::Preguntar},  // setting off: the standard window asks
        {"7795550002222", false, false, false, D::Valido},    // ... the retail one lets it pass
        {"2000042", true, true, true, D::Valido},             // a weighed article's code is not checked
        {"", false, true, true, D::Valido},
    };
    // Worked digit for 779555000222: weights 1 and 3 alternate from the left and the sum is 86; 4
    // more reaches 90, so the code must end in 4.
    for (const Caso& c : casos)
        EXPECT_EQ(ReglaDigitoCodigoBarra(c.codigo, c.pesable, c.valida, c.pregunta), c.esperado)
            << c.codigo << " pesable " << c.pesable << " valida " << c.valida << " pregunta " << c.pregunta;
    // The flag chooses between a spelling without accents and one with them, so both are compared
    // letter by letter.
    EXPECT_STREQ(MensajeCodigoBarraInvalido(true), "El Codigo de barra ingresado no es valido.");
    EXPECT_STREQ(MensajeCodigoBarraInvalido(false), "El Código de barra ingresado no es válido.");
}

TEST_P(ReglasDeCampos, PreciosCondicionalesYPorcentajes) {
    // The blanks at the start and the double blanks inside are part of the messages. The first
    // pair has no number of its own, so its message leaves the place empty where the second one
    // says 1.
    const std::string mayor = " La cantidad condicional 1  debe ser mayor a la anterior";
    const std::string clase1 = " La cantidad condicional 1  debe tener una clase de precios asociada";
    const std::string clase0 = " La cantidad condicional   debe tener una clase de precios asociada";
    struct Caso {
        // m and c are the quantity and class of the first pair, m1 and c1 those of the second.
        const char *m, *c, *m1, *c1;
        std::string mensaje;
    };
    // The second quantity must be strictly greater, so 10 after 10 is refused like 5 after 10. A
    // class of "0" counts as missing, like an empty one. In the last case both decimal signs are
    // understood: 2,5 is less than 2.75.
    for (const Caso& c : std::vector<Caso>{{"", "", "", "", ""},
                                           {"0", "0", "0", "0", ""},
                                           {"10", "2", "10", "3", mayor},
                                           {"10", "2", "5", "3", mayor},
                                           {"5", "2", "10", "0", clase1},
                                           {"5", "2", "10", "", clase1},
                                           {"5", "0", "", "", clase0},
                                           {"5", "0", "10", "3", clase0},
                                           {"5", "2", "10", "3", ""},
                                           {"2,5", "1", "2.75", "2", ""}})
        EXPECT_EQ(ReglaPreciosCondicionales(c.m, c.c, c.m1, c.c1), c.mensaje) << c.m << "/" << c.m1;
    const std::string sobre = " La Suma de los porcentajes de Insumos es Mayor a 100 %";
    const std::string bajo = " La Suma de los porcentajes de Insumos es Menor a 100 %";
    // The sum is exact in four decimals: these three make 100 with nothing left over, while 99.99
    // and 100.01 are refused.
    EXPECT_EQ(ReglaPorcentajesInsumos(true, {"33.3333", "33.3333", "33.3334"}), "");
    EXPECT_EQ(ReglaPorcentajesInsumos(true, {"50", "49.99"}), bajo);
    EXPECT_EQ(ReglaPorcentajesInsumos(true, {"50", "50,01"}), sobre);
    // No rows at all pass instead of counting as a sum of 0. A false first argument switches the
    // rule off, so a lone 50 passes.
    EXPECT_EQ(ReglaPorcentajesInsumos(true, {}), "");
    EXPECT_EQ(ReglaPorcentajesInsumos(false, {"50"}), "");
}

// Runs the whole set twice, once with the decimal point of "C" and once with the comma of es_AR.
INSTANTIATE_TEST_SUITE_P(Locales, ReglasDeCampos, testing::Values("C", "es_AR.UTF-8"));

}  // namespace
