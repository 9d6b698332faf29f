// Price rounding on its worked table, in the C and es_AR locales, and the
// price-policy codes: matching, the code series, the description.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "items/items_fixture.h"
#include "items/services/rounding.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using ado::Currency;

// Expected results come in two stages: up to the next multiple of paso, then to decimales places
// with ties going to the even digit. With step 0.25 and one decimal, 3.60 becomes 3.75 and then
// 3.80; with step 0.005 and two decimals, 2.665 gives 2.66 but 2.675 gives 2.68. A zero or
// negative step leaves the amount as it is.
struct Fila {
    float paso;
    float decimales;
    double importe;
    double resultado;
};

// step, decimals, amount, result
const Fila kTabla[] = {
    {0.05f, 2, 10.12, 10.15},   {0.05f, 2, 10.15, 10.15},  {0.05f, 2, 10.151, 10.20}, {0.05f, 2, 0, 0},
    {0.05f, 0, 10.12, 10.15},   {0.05f, 1, 10.12, 10.20},  {10, 0, 123.45, 130},      {10, 0, 120.0001, 130},
    {0.25f, 1, 3.60, 3.80},     {0.005f, 2, 2.675, 2.68},  {0.005f, 2, 2.665, 2.66},  {1, 0, 0.30, 1},
    {1, 2, -7.30, -6},          {0.375f, 2, 5.375, 5.38},  {0, 2, 10.123, 10.123},    {-1, 2, 10.123, 10.123},
    {1, 2, -7, -7},             {0.05f, 2, 10.149, 10.15},
};

class Redondeo : public ::testing::TestWithParam<const char*> {
protected:
    // The step and decimals are globals that outlive the test, so they go back to 0; otherwise the
    // last row's values would carry over into later tests.
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
    }
};

TEST_P(Redondeo, TablaDeEjemplos) {
    platform::RegionalGuard regional(platform::Regional::DeLocale(GetParam()));
    for (const Fila& f : kTabla) {
        // RedondeaPrecio receives just the amount and takes the step and decimals from these
        // globals, so both are set before the call.
        items::gRedondeo = f.paso;
        items::gCantDecimalesArticulos = f.decimales;
        const Currency importe = Currency::FromDouble(f.importe);
        EXPECT_EQ(items::RedondeaPrecio(importe), Currency::FromDouble(f.resultado))
            << "paso " << f.paso << " decimales " << f.decimales << " importe " << f.importe;
    }
}

// NombreLocale supplies the test names, because the dot and hyphen in es_AR.UTF-8 are not allowed
// in a googletest name.
INSTANTIATE_TEST_SUITE_P(Locales, Redondeo, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

TEST(RedondeoAMultiplo, AtajoDeLaDistanciaAlEntero) {
    // 5.375 lies 0.375 from 5: kept although it is no multiple of 0.375.
    EXPECT_EQ(items::RedondeoAMultiplo(Currency::FromDouble(5.375), 0.375f), Currency::FromDouble(5.375));
    // 5.4 lies 0.4 from 5, so the shortcut does not apply: 14 steps make 5.25, and the next
    // multiple is 15 steps, 5.625.
    EXPECT_EQ(items::RedondeoAMultiplo(Currency::FromDouble(5.4), 0.375f), Currency::FromDouble(5.625));
    // Decimals 0 or less leave the step's decimals.
    EXPECT_EQ(items::RedondeoConDecimales(Currency::FromDouble(10.12), -1, 0.05f), Currency::FromDouble(10.15));
    EXPECT_EQ(items::RedondeoConDecimales(Currency::FromDouble(10.12), 4, 0.05f), Currency::FromDouble(10.15));
}

// The settings come from the configuration, in either decimal separator.
class RedondeoConfigurado : public itemstest::ConArticulos {
protected:
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
        ConArticulos::TearDown();
    }
};

TEST_F(RedondeoConfigurado, LeeLosDosValores) {
    Configura("RedondeoDecimalesArticulos", "0,25");
    Configura("CantidadDecimalesArticulos", "1");
    // Configura changes the stored setting; the globals follow when LeeRedondeoArticulos runs, so
    // it is called again after the step is emptied. With no step, 3.61 keeps both decimals
    // although one decimal is still configured.
    items::LeeRedondeoArticulos();
    EXPECT_FLOAT_EQ(items::gRedondeo, 0.25f);
    EXPECT_FLOAT_EQ(items::gCantDecimalesArticulos, 1);
    EXPECT_EQ(items::RedondeaPrecio(Currency::FromDouble(3.6)), Currency::FromDouble(3.8));
    Configura("RedondeoDecimalesArticulos", "");
    items::LeeRedondeoArticulos();
    EXPECT_EQ(items::RedondeaPrecio(Currency::FromDouble(3.61)), Currency::FromDouble(3.61));
}

class Politicas : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        Ejecuta("DELETE FROM v_ta_politicaprecios");
    }
    // The default 99 is a value that no search here asks for, so such a row occupies its code
    // without ever being the match.
    void Codigo(const std::string& codigo, double clase1 = 99) {
        Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, CLASE1) VALUES (" + Lit(codigo) + ", " +
                std::to_string(clase1) + ")");
    }
    std::string Busca(double v1, double v2 = 0, double v3 = 0, double v4 = 0, double v5 = 0, double v6 = 0,
                      double v7 = 0, double v8 = 0) {
        auto c = [](double v) { return Currency::FromDouble(v); };
        return items::BuscaPoliticaPrecios(c(v1), c(v2), c(v3), c(v4), c(v5), c(v6), c(v7), c(v8));
    }
    std::string Columna(const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM v_ta_politicaprecios WHERE CODIGO = " + Lit(codigo), directa_);
        return rs.Eof() ? "<sin fila>" : rs("V").GetValue().AsText();
    }
};

TEST_F(Politicas, LaQueCoincideNoEscribeNada) {
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, CLASE1, CLASE2, CLASE5) VALUES ('1004', 30, 57.3, 12.5)");
    // CLASE3, CLASE4 and CLASE6 to CLASE8 were left out of the insert, yet the zeros passed for
    // them match.
    EXPECT_EQ(Busca(30, 57.3, 0, 0, 12.5), "1004");
    EXPECT_EQ(Contar("v_ta_politicaprecios"), 1);
}

TEST_F(Politicas, TablaVaciaEmpiezaEnMil) {
    EXPECT_EQ(Busca(30, 25, 20, 15, 12.5), "1000");
    EXPECT_EQ(Columna("1000", "DESCRIPCION"), "30/25/20/15/12.5/0/0/0");
    EXPECT_EQ(Columna("1000", "CLASE5"), "12.5");
    // The same values again find it.
    EXPECT_EQ(Busca(30, 25, 20, 15, 12.5), "1000");
    // 31 with seven zeros matches no row, so the search itself adds one under the next code. A
    // search that finds nothing therefore writes to the table.
    EXPECT_EQ(Busca(31), "1001");
}

TEST_F(Politicas, SeriesDeCodigos) {
    struct Caso {
        std::vector<std::string> existentes;
        std::string esperado;
        bool digitosLlenos = false;  // 1999, 2999 … 9999: every digit series full
    };
    // A series with a leading blank is continued first if it has codes, then come the digits 1 to
    // 9, then the letters from A. Within a series the next code is the highest plus one, and 999
    // ends it: 1999 leads to 2000, and A999 to B001. Letter series start at 001, digit series at
    // 000.
    const Caso casos[] = {
        {{}, "1000"},
        {{"1005"}, "1006"},
        {{"1999"}, "2000"},
        {{"1999", "2004"}, "2005"},
        {{"9999"}, "1000"},  // series 1 is empty
        {{}, "A001", true},
        {{"A007"}, "A008", true},
        {{"A999"}, "B001", true},
        {{"A999", "B001"}, "B002", true},
        {{"A007"}, "1000"},
        {{" 012"}, " 013"},
        {{" 999"}, "1000"},
        {{" 999", "1000"}, "1001"},
    };
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM v_ta_politicaprecios");
        for (const std::string& e : c.existentes) Codigo(e);
        if (c.digitosLlenos)
            for (int d = 1; d <= 9; ++d) Codigo(std::to_string(d) + "999");
        EXPECT_EQ(items::NuevoCodigoPolitica(), c.esperado) << testing::PrintToString(c.existentes);
    }
}

TEST_F(Politicas, CodigoNoNumericoEsUnError) {
    Codigo("1X2");
    EXPECT_THROW(items::NuevoCodigoPolitica(), vb::Error);
    // No row has class 5, so the search goes on to ask for a new code and meets the same error
    // before inserting anything.
    EXPECT_THROW(Busca(5), vb::Error);
    EXPECT_EQ(Contar("v_ta_politicaprecios"), 1);
}

TEST_F(Politicas, DescripcionCortadaACincuenta) {
    const Currency v = Currency::FromDouble(-123456.7891);
    const Currency valores[8] = {v, v, v, v, v, v, v, v};
    const std::string d = items::DescripcionPolitica(valores);
    // Each value takes 12 characters, so eight of them with seven slashes make 103, cut to 50. The
    // first 25 hold two whole values and their slash.
    EXPECT_EQ(d.size(), 50u);
    EXPECT_EQ(d.substr(0, 25), "-123456.7891/-123456.7891");
    const std::string codigo = Busca(-123456.7891, -123456.7891, -123456.7891, -123456.7891, -123456.7891,
                                     -123456.7891, -123456.7891, -123456.7891);
    EXPECT_EQ(codigo, "1000");
    EXPECT_EQ(Columna("1000", "DESCRIPCION"), d);
}

TEST_F(Politicas, DescripcionConPuntoEnCualquierLocale) {
    platform::RegionalGuard regional(platform::Regional::DeLocale("es_AR.UTF-8"));
    // The es_AR locale writes a decimal comma, but the description and the stored number must keep
    // the point.
    EXPECT_EQ(Busca(30.5, 0.25), "1000");
    EXPECT_EQ(Columna("1000", "DESCRIPCION"), "30.5/0.25/0/0/0/0/0/0");
    EXPECT_EQ(Columna("1000", "CLASE1"), "30.5");
}

// Another station took the code first: the operator sees why, and the code
// given back is empty, never one that does not exist.
TEST_F(Politicas, InsercionRechazadaDevuelveVacio) {
    Codigo("1000");
    // Between the search of the next code and the insert, the row appears.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db_.path().c_str(), &h), SQLITE_OK);
    ado::sqlfuncs::Register(h);
    char* err = nullptr;
    // For class 77 the trigger first inserts the same code with class 1, so the outer insert
    // breaks the primary key. The inner row does not meet the WHEN condition, so the trigger does
    // not repeat. The failed statement also undoes the inner row, which is why the final count is
    // 1.
    const int rc = sqlite3_exec(h,
                                "CREATE TRIGGER otra_estacion BEFORE INSERT ON v_ta_politicaprecios "
                                "WHEN NEW.CLASE1 = 77 BEGIN "
                                "INSERT INTO v_ta_politicaprecios (CODIGO, CLASE1) VALUES (NEW.CODIGO, 1); END",
                                nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it, and the handle is closed before the
    // assertion can leave the test.
    const std::string texto = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << texto;
    // The answer is set up before the search, because the message box appears during that call.
    op_.AnswerMsgBox(platform::ui::vbOK).TextContains("PRIMARY KEY").Style(platform::ui::vbOKOnly);
    EXPECT_EQ(Busca(77), "");
    EXPECT_EQ(Contar("v_ta_politicaprecios"), 1);
}

}  // namespace
