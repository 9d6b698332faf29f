// Price-policy application over the price fields: the supplier-list cost, the
// coefficient policy with its VAT, the formula phase, a refused formula, and
// the lock table of the price fields; policies read from the demo database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "items/items_fixture.h"
#include "items/services/rounding.h"
#include "items/window/price_policy.h"
#include "platform/util/regional.h"
#include "support/locales.h"

namespace {

using ado::Currency;
using items::ventana::AjustesPrecios;
using items::ventana::AplicaPolitica;
using items::ventana::EstadoPolitica;
using items::ventana::MapaCampos;
using items::ventana::PoliticaEnabled;
using items::ventana::PoliticaPrecios;
using testing::HasSubstr;

Currency D(double v) { return Currency::FromDouble(v); }

// A text in the station's decimal sign: "872.10" becomes "872,10" under es_AR.
std::string L(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

PoliticaPrecios Coeficientes(std::initializer_list<std::pair<int, double>> clases) {
    PoliticaPrecios p;
    p.codigo = "C1";
    for (int n = 1; n <= 8; ++n) p.clase[n] = Currency();
    for (auto [n, v] : clases) p.clase[n] = D(v);
    p.fcosto = "";
    for (int n = 1; n <= 8; ++n) p.fclase[n] = "";
    return p;
}

PoliticaPrecios Formulas(const std::string& fcosto, std::map<int, std::string> fclases) {
    PoliticaPrecios p = Coeficientes({});
    p.codigo = "F1";
    p.fcosto = fcosto;
    for (int n = 1; n <= 8; ++n) p.fclase[n] = fclases.count(n) ? fclases[n] : "<CLASE" + std::to_string(n) + ">";
    return p;
}

items::ventana::LectorPolitica Lector(std::optional<PoliticaPrecios> p) {
    return [p](const std::string&) { return p; };
}

class Politica : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        items::gRedondeo = 0;
        ajustes_.cantidadDecimalesArticulos = 2;
        ajustes_.piva = Currency::FromInt(21);
    }
    std::unique_ptr<platform::RegionalGuard> regional_;
    AjustesPrecios ajustes_;
    EstadoPolitica estado_;
};

TEST_P(Politica, CostoDesdeLaListaDelProveedor) {
    ajustes_.clasePrecioListaProv = "3";
    MapaCampos campos{{"precio3", "1000"}, {"Dto1", "10"}, {"Dto2", "5"}, {"Rec1", "2"}, {"Impuestos", "0"},
                      {"Dto3", ""}, {"Dto4", "0"}, {"Dto5", "-3"}};
    EXPECT_EQ(items::ventana::FormulaDescuentos(campos, 3), "<CLASE3>%-10 %-5 %+2 ");
    const auto r = AplicaPolitica(campos, ajustes_, estado_, Lector(std::nullopt));
    EXPECT_FALSE(r.hayError);
    EXPECT_EQ(campos.Texto("Costo"), L("872.10"));
    // The supplier-list class is not rounded or rewritten; the others read plain.
    EXPECT_EQ(campos.Texto("precio3"), "1000");
    EXPECT_EQ(campos.Texto("precio1"), "0");

    // Internal taxes join the cost; a blank list price leaves the taxes alone.
    campos.FijaTexto("Impuestos", "12");
    AplicaPolitica(campos, ajustes_, estado_, Lector(std::nullopt));
    EXPECT_EQ(campos.Texto("Costo"), L("884.10"));
    campos.FijaTexto("precio3", "");
    AplicaPolitica(campos, ajustes_, estado_, Lector(std::nullopt));
    EXPECT_EQ(campos.Texto("Costo"), L("12.00"));
    // After three formula passes the cost is no longer derived.
    estado_.pasadasPolitica = 3;
    campos.FijaTexto("precio3", "500");
    AplicaPolitica(campos, ajustes_, estado_, Lector(std::nullopt));
    EXPECT_EQ(campos.Texto("Costo"), L("12.00"));
}

TEST_P(Politica, CoeficientesYSuIva) {
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "C1"}, {"precio2", L("55.5")}, {"Impuestos", "10"}};
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{1, 30}})));
    EXPECT_EQ(campos.Texto("precio1"), "130");
    EXPECT_EQ(campos.Texto("precio2"), L("55.5"));
    EXPECT_EQ(campos.Texto("Utl_P1"), L("30.00"));
    EXPECT_EQ(campos.Texto("Utl_P2"), L("0.00"));
    EXPECT_EQ(campos.Texto("Utl_P8"), L("0.00"));

    ajustes_.maestroArticuloConIva = true;
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{1, 30}})));
    EXPECT_EQ(campos.Texto("precio1"), L("155.2"));  // 130 + (130 - 10) x 21%
    // Exempt, or a cost that already holds VAT: no VAT.
    campos.exento = true;
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{1, 30}})));
    EXPECT_EQ(campos.Texto("precio1"), "130");
    campos.exento = false;
    ajustes_.maestroArticuloCostoConIva = true;
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{1, 30}})));
    EXPECT_EQ(campos.Texto("precio1"), "130");
    ajustes_.maestroArticuloCostoConIva = false;
    // A rate of its own wins over PIVA.
    campos.FijaTexto("TasaIVA", L("10.5"));
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{1, 30}})));
    EXPECT_EQ(campos.Texto("precio1"), L("142.6"));
    // A blank cost is missing: no price is computed from it (none becomes 0),
    // by coefficients or by formulas.
    campos.FijaTexto("Costo", "");
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{1, 30}})));
    EXPECT_EQ(campos.Texto("precio1"), L("142.6"));
    const auto r = AplicaPolitica(campos, ajustes_, estado_, Lector(Formulas("<COSTO>", {{1, "<COSTO>%+50"}})));
    EXPECT_FALSE(r.hayError);
    EXPECT_EQ(campos.Texto("precio1"), L("142.6"));
    EXPECT_EQ(campos.Texto("Costo"), "");
}

TEST_P(Politica, CoeficientesNegativosYQueSumanCero) {
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "C1"}, {"precio2", "80"}};
    AplicaPolitica(campos, ajustes_, estado_, Lector(Coeficientes({{2, -5}})));
    EXPECT_EQ(campos.Texto("precio2"), "80");
    EXPECT_EQ(campos.Texto("Utl_P2"), L("-5.00"));
    EXPECT_EQ(campos.Texto("Utl_P1"), L("0.00"));
    EXPECT_EQ(estado_.pasadasPolitica, 0);
    // 10 and -10 sum to 0: the formulas decide.
    PoliticaPrecios p = Formulas("<COSTO>", {{1, "<COSTO>*2"}});
    p.clase[1] = D(10);
    p.clase[2] = D(-10);
    const auto r = AplicaPolitica(campos, ajustes_, estado_, Lector(p));
    EXPECT_TRUE(r.formulas);
    EXPECT_EQ(campos.Texto("precio1"), "200");
    EXPECT_EQ(estado_.pasadasPolitica, 3);
}

TEST_P(Politica, FaseDeFormulas) {
    // Class 2 follows class 1 already in the first pass.
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "F1"}};
    int revalidaciones = 0;
    auto revalida = [&] {
        ++revalidaciones;
        EXPECT_TRUE(estado_.costoDesdeFormula);
        return false;
    };
    auto r = AplicaPolitica(campos, ajustes_, estado_,
                            Lector(Formulas("<COSTO>", {{1, "<COSTO>%+50"}, {2, "<CLASE1>%+10"}})), revalida);
    EXPECT_FALSE(r.hayError);
    EXPECT_TRUE(r.formulas);
    EXPECT_EQ(campos.Texto("Costo"), L("100.00"));
    EXPECT_EQ(campos.Texto("precio1"), "150");
    EXPECT_EQ(campos.Texto("precio2"), "165");
    EXPECT_EQ(estado_.pasadasPolitica, 3);
    EXPECT_EQ(revalidaciones, 1);
    // A second run without a reset derives nothing.
    campos.FijaTexto("Costo", "200");
    r = AplicaPolitica(campos, ajustes_, estado_, Lector(Formulas("<COSTO>", {{1, "<COSTO>%+50"}})), revalida);
    EXPECT_FALSE(r.formulas);
    EXPECT_EQ(campos.Texto("precio1"), "150");

    // Class 1 from the old class 2 in the first pass, from the new one after.
    estado_ = {};
    MapaCampos otro{{"Costo", "100"}, {"PoliticaPrecios", "F1"}, {"precio2", "999"}};
    AplicaPolitica(otro, ajustes_, estado_, Lector(Formulas("<COSTO>", {{1, "<CLASE2>%-10"}, {2, "<COSTO>*2"}})));
    EXPECT_EQ(otro.Texto("precio1"), "180");
    EXPECT_EQ(otro.Texto("precio2"), "200");

    // Empty formulas write 0.
    estado_ = {};
    AplicaPolitica(otro, ajustes_, estado_, Lector(Formulas("", {{1, ""}, {2, ""}})));
    EXPECT_EQ(otro.Texto("Costo"), L("0.00"));
    EXPECT_EQ(otro.Texto("precio1"), "0");
    EXPECT_EQ(otro.Texto("precio3"), "0");
}

TEST_P(Politica, ListaDelProveedorConFcostoCosto) {
    // The list discount comes off once in the whole run: the supplier-list cost
    // (1000 less 10 % = 900) is kept by a cost formula "<COSTO>", not taken
    // down again by the formula phase nor once per pass.
    ajustes_.clasePrecioListaProv = "3";
    struct Caso {
        const char* fcosto;
        const char* costo;
        const char* precio1;
    };
    for (const Caso& c : {Caso{"<COSTO>", "900.00", "1350"}, Caso{"<CLASE3>", "900.00", "1350"},
                          Caso{"<COSTO>+50", "950.00", "1425"}}) {
        SCOPED_TRACE(c.fcosto);
        EstadoPolitica estado;
        MapaCampos campos{{"PoliticaPrecios", "F1"}, {"precio3", "1000"}, {"Dto1", "10"}, {"Impuestos", ""}};
        AplicaPolitica(campos, ajustes_, estado, Lector(Formulas(c.fcosto, {{1, "<COSTO>%+50"}})));
        EXPECT_EQ(campos.Texto("Costo"), L(c.costo));
        EXPECT_EQ(campos.Texto("precio1"), c.precio1);
        EXPECT_EQ(campos.Texto("precio3"), L("1000.00"));  // its own formula, not rounded
    }
    // With internal taxes the cost the first phase leaves carries them, and
    // "<COSTO>" keeps it: net list price plus taxes.
    EstadoPolitica estado;
    MapaCampos campos{{"PoliticaPrecios", "F1"}, {"precio3", "1000"}, {"Dto1", "10"}, {"Impuestos", "25"}};
    AplicaPolitica(campos, ajustes_, estado, Lector(Formulas("<COSTO>", {})));
    EXPECT_EQ(campos.Texto("Costo"), L("925.00"));
}

TEST_P(Politica, FormulaRotaDejaLosCamposComoEstaban) {
    MapaCampos campos{{"Costo", L("100.5")}, {"PoliticaPrecios", "F1"}, {"precio1", L("7.123")}, {"precio2", "x"}};
    bool revalidado = false;
    const auto r = AplicaPolitica(campos, ajustes_, estado_,
                                  Lector(Formulas("<COSTO>%+10", {{1, "<COSTO>*2"}, {2, "<CLASE1>/0"}})),
                                  [&] { return revalidado = true; });
    EXPECT_TRUE(r.hayError);
    EXPECT_EQ(r.mensaje, "La fórmula FCLASE2 de la Politica de Precios F1 no es válida (posición 9): división por cero");
    EXPECT_EQ(campos.Texto("Costo"), L("100.5"));
    EXPECT_EQ(campos.Texto("precio1"), L("7.123"));
    EXPECT_EQ(campos.Texto("precio2"), "x");
    EXPECT_FALSE(revalidado);
    EXPECT_FALSE(estado_.costoDesdeFormula);
    // A field that is not a number is named.
    estado_ = {};
    const auto r2 = AplicaPolitica(campos, ajustes_, estado_, Lector(Formulas("<COSTO>", {{1, "<CLASE2>+1"}})));
    EXPECT_TRUE(r2.hayError);
    EXPECT_THAT(r2.mensaje, HasSubstr("FCLASE1"));
    EXPECT_THAT(r2.mensaje, HasSubstr("el campo precio2 no tiene un número (\"x\")"));
}

TEST_P(Politica, RevalidacionFallidaTerminaEnSilencio) {
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "F1"}};
    const auto r = AplicaPolitica(campos, ajustes_, estado_, Lector(Formulas("<COSTO>", {{1, "<COSTO>*2"}})),
                                  [] { return true; });
    EXPECT_TRUE(r.hayError);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_EQ(campos.Texto("precio1"), L("200.00"));  // written, not yet rounded
}

TEST_P(Politica, CodigoSinFilaNoDerivaNada) {
    MapaCampos campos{{"Costo", L("100.5")}, {"PoliticaPrecios", "ZZZ"}, {"precio1", "40"}};
    const auto r = AplicaPolitica(campos, ajustes_, estado_, Lector(std::nullopt));
    EXPECT_FALSE(r.hayError);
    EXPECT_EQ(campos.Texto("Costo"), L("100.5"));
    EXPECT_EQ(campos.Texto("precio1"), "40");
    EXPECT_EQ(estado_.pasadasPolitica, 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, Politica, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

// PoliticaEnabled: which fields stay open.
TEST(PoliticaEnabled, TablaDeBloqueos) {
    AjustesPrecios sinLista;
    // No policy: every price and margin open, the cost open, every label shown.
    auto h = PoliticaEnabled(std::nullopt, sinLista);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(h.precio[n]);
        EXPECT_TRUE(h.utilidad[n]);
        EXPECT_EQ(h.sinIva[n], true);
    }
    EXPECT_TRUE(h.costo);
    EXPECT_FALSE(h.tipPrecioProv);

    // Every formula its own placeholder, coefficients 0: all open.
    PoliticaPrecios p = Formulas("<costo>", {});
    h = PoliticaEnabled(p, sinLista);
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(h.precio[n]) << n;

    // Class 2 by a formula, class 3 by a coefficient: those two locked.
    p.fclase[2] = "<COSTO>%+10";
    p.clase[3] = D(1.5);
    p.fcosto = "<COSTO>*2";
    h = PoliticaEnabled(p, sinLista);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(h.precio[n], n != 2 && n != 3) << n;
        EXPECT_EQ(h.utilidad[n], n != 2 && n != 3) << n;
    }
    EXPECT_TRUE(h.costo);  // no supplier-list class: the cost ends open

    // NULL formulas: open unless the coefficient is above 0; an empty formula locks.
    PoliticaPrecios nulos = Coeficientes({{4, 2}});
    for (int n = 1; n <= 8; ++n) nulos.fclase[n].reset();
    nulos.fcosto.reset();
    nulos.clase[5].reset();
    nulos.fclase[6] = "";
    h = PoliticaEnabled(nulos, sinLista);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(h.precio[n], n != 4 && n != 6) << n;

    // A supplier-list class locks the cost and hides its label, with or without a policy.
    AjustesPrecios lista;
    lista.clasePrecioListaProv = "2";
    for (const auto& pol : {std::optional<PoliticaPrecios>(), std::optional<PoliticaPrecios>(Formulas("<COSTO>", {}))}) {
        h = PoliticaEnabled(pol, lista);
        EXPECT_FALSE(h.costo);
        EXPECT_TRUE(h.tipPrecioProv);
        EXPECT_EQ(h.sinIva[2], false);
        EXPECT_EQ(h.sinIva[1], std::nullopt);
    }
    // The cigarette label is hidden, then shown again without a supplier-list class.
    AjustesPrecios cig;
    cig.clasePrecioCigarrillo = 4;
    EXPECT_EQ(PoliticaEnabled(std::nullopt, cig).sinIva[4], true);
    cig.clasePrecioListaProv = "1";
    h = PoliticaEnabled(std::nullopt, cig);
    EXPECT_EQ(h.sinIva[4], false);
    EXPECT_EQ(h.sinIva[1], false);
}

// Policies as stored in the demo database.
class PoliticaGuardada : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        items::gRedondeo = 0;
        ajustes_.cantidadDecimalesArticulos = 2;
    }
    AjustesPrecios ajustes_;
};

TEST_F(PoliticaGuardada, LeeLaFilaConSusNulos) {
    auto f = items::ventana::LeePoliticaPrecios(" F001 ");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo, "F001");
    EXPECT_EQ(f->fcosto, "<COSTO>");
    EXPECT_EQ(f->fclase[2], "<CLASE1>%+10");
    EXPECT_EQ(f->clase[1], Currency());
    auto c = items::ventana::LeePoliticaPrecios("1000");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->clase[2], D(63.35));
    EXPECT_FALSE(items::ventana::LeePoliticaPrecios("NOPE"));
    EXPECT_FALSE(items::ventana::LeePoliticaPrecios("   "));
    EXPECT_FALSE(items::ventana::LeePoliticaPrecios("A'1"));

    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, CLASE1, FCOSTO, FCLASE1) VALUES ('N1', NULL, NULL, NULL)");
    auto n = items::ventana::LeePoliticaPrecios("N1");
    ASSERT_TRUE(n);
    EXPECT_FALSE(n->fcosto);
    EXPECT_FALSE(n->clase[1]);
    EXPECT_FALSE(n->fclase[1]);
    EXPECT_EQ(n->fclase[2], "");  // the column's default
}

TEST_F(PoliticaGuardada, LaPoliticaDeFormulasDeLaDemo) {
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "F001"}, {"precio3", "77"}};
    EstadoPolitica estado;
    const auto r = AplicaPolitica(campos, ajustes_, estado);
    EXPECT_TRUE(r.formulas);
    EXPECT_EQ(campos.Texto("precio1"), "150");
    EXPECT_EQ(campos.Texto("precio2"), "165");
    EXPECT_EQ(campos.Texto("precio3"), "77");
}

TEST_F(PoliticaGuardada, UnaFormulaConTextoSQLSeRechazaYNoSeEjecuta) {
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, FCOSTO, FCLASE1) VALUES ('X1', 'rota', '<COSTO>', "
            "'<COSTO>; DELETE FROM v_ta_politicaprecios --')");
    const long antes = Contar("v_ta_politicaprecios");
    MapaCampos campos{{"Costo", "100"}, {"PoliticaPrecios", "X1"}, {"precio1", "12"}};
    EstadoPolitica estado;
    const auto r = AplicaPolitica(campos, ajustes_, estado);
    EXPECT_TRUE(r.hayError);
    EXPECT_THAT(r.mensaje, HasSubstr("La fórmula FCLASE1 de la Politica de Precios X1 no es válida (posición 8)"));
    EXPECT_THAT(r.mensaje, HasSubstr("carácter no permitido \";\""));
    EXPECT_EQ(campos.Texto("precio1"), "12");
    EXPECT_EQ(campos.Texto("Costo"), "100");
    EXPECT_EQ(Contar("v_ta_politicaprecios"), antes);
}

}  // namespace
