// Unit equivalences: direct and reversed rows, the kilogram route, the blank
// source unit, and the amount conversion.
#include <gtest/gtest.h>

#include "items/services/unit_equivalences.h"
#include "items_fixture.h"

namespace {

// The seeded rows read article, unit, equivalent unit, coefficient. Article 5 has UN as its base
// unit and article 6 has none, which separates a missing equivalence from a missing unit.
class EquivalenciasTest : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        // The kilogram route is tied to this setting, so it is given before any lookup.
        session::gUnidadMedidaKG = "KG";
        Articulo("5", "CLAVO PUNTA PARIS 2 PULGADAS", "UN");
        Articulo("6", "ALAMBRE SIN UNIDAD", "");
        Equivalencia("5", "CJ", "UN", 12);    // a box holds 12
        Equivalencia("5", "KG", "UN", 0.04);  // one KG equals 0.04 UN
        Equivalencia("5", "PQ", "UN", 10);
        // With both directions stored, looking for PQ from UN can answer "/" 0.1 or "*" 10. Both
        // turn 10 into 100, so just the operator and the coefficient tell which row was used.
        Equivalencia("5", "UN", "PQ", 0.1);   // both directions stored for PQ
    }

    struct Respuesta {
        bool encontrado;
        std::string operador, origen;
        double coeficiente;
        bool sinUnidad;
    };
    // The answer starts with marker values, so a result the lookup didn't write can be recognised.
    // A failed search leaves "sin tocar" in the operator but does write 0 over the coefficient -1.
    // The source unit goes in and out: a blank one comes back as the base unit when the search
    // succeeds.
    static Respuesta Busca(const std::string& articulo, const std::string& buscada, const std::string& origen) {
        Respuesta r{false, "sin tocar", origen, -1, true};
        r.encontrado = items::IdArticuloTieneEquivalencias(articulo, buscada, r.operador, r.origen, r.coeficiente,
                                                           r.sinUnidad);
        return r;
    }
};

TEST_F(EquivalenciasTest, UnidadBase) {
    EXPECT_EQ(items::UnidadBaseArticulo("5"), "UN");
    EXPECT_EQ(items::UnidadBaseArticulo("   5   "), "UN");
    EXPECT_EQ(items::UnidadBaseArticulo("6"), "");
    EXPECT_EQ(items::UnidadBaseArticulo("NOEXISTE"), "");
}

TEST_F(EquivalenciasTest, TablaDeBusquedas) {
    struct Caso {
        const char* que;
        const char* articulo;
        const char* buscada;
        const char* origen;
        bool encontrado;
        const char* operador;
        const char* origenFinal;
        double coeficiente;
        bool sinUnidad;
    };
    // The kilogram route joins two rows through the base unit: CJ to UN is 12 and KG to UN is
    // 0.04, so CJ to KG is 12 / 0.04 = 300. "KG" followed by blanks doesn't take that route, or PQ
    // would have given 10 / 0.04 = 250. An empty source stands for the base unit, while a source
    // of blanks is reported as no unit.
    const Caso casos[] = {
        {"direct row", "5", "UN", "CJ", true, "/", "CJ", 12, false},
        {"reversed row", "5", "CJ", "UN", true, "*", "UN", 12, false},
        {"blank source: the base unit", "5", "CJ", "", true, "*", "UN", 12, false},
        {"direct wins over reversed", "5", "PQ", "UN", true, "/", "UN", 0.1, false},
        {"units without regard to case", "5", "un", "cj", true, "/", "cj", 12, false},
        {"kilogram route: 12 / 0.04", "5", "KG", "CJ", true, "/", "CJ", 300, false},
        {"kilogram route from the base unit", "5", "KG", "UN", true, "*", "UN", 0.04, false},
        {"not the kilogram unit", "5", "BL", "CJ", false, "sin tocar", "CJ", 0, false},
        {"kilogram unit with blanks", "5", "KG  ", "PQ", false, "sin tocar", "PQ", 0, false},
        {"same unit, no row", "5", "CJ", "CJ", false, "sin tocar", "CJ", 0, false},
        {"blank base unit", "6", "KG", "", false, "sin tocar", "", 0, true},
        {"source of blanks", "5", "KG", "   ", false, "sin tocar", "   ", 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Respuesta r = Busca(c.articulo, c.buscada, c.origen);
        EXPECT_EQ(r.encontrado, c.encontrado);
        EXPECT_EQ(r.operador, c.operador);
        EXPECT_EQ(r.origen, c.origenFinal);
        // The route divides doubles, and 0.04 has no exact binary form, so 300 is compared with a
        // tolerance.
        EXPECT_NEAR(r.coeficiente, c.coeficiente, 1e-9);
        EXPECT_EQ(r.sinUnidad, c.sinUnidad);
    }
}

TEST_F(EquivalenciasTest, RutaDelKiloConElBaseComoOrigen) {
    // No KG row at all: the route reads (S, base) and (KG, base); S = base ends it.
    Ejecuta("DELETE FROM S_TA_EQUIV WHERE IDUNIDAD = 'KG'");
    Respuesta r = Busca("5", "KG", "UN");
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.coeficiente, 0);
    // The row from CJ to UN is still there, so the first half of the route is found and the
    // missing KG row alone makes it fail.
    Respuesta sinKilo = Busca("5", "KG", "CJ");
    EXPECT_FALSE(sinKilo.encontrado) << "no row (KG, base)";
}

TEST_F(EquivalenciasTest, AplicaCoeficiente) {
    using ado::Currency;
    struct Caso { double importe; const char* operador; double coeficiente; Currency esperado; };
    // A raw value counts ten-thousandths, so 10 / 3 is 33333, that is 3.3333. A zero coefficient
    // leaves the amount as it was, while an empty or unknown operator gives zero.
    const Caso casos[] = {
        {10.00, "*", 12, Currency::FromInt(120)},
        {10.00, "/", 3, Currency::FromRaw(33333)},
        {0, "*", 12, Currency()},
        {10.00, "*", 0, Currency::FromInt(10)},
        {10.00, "", 12, Currency()},
        {10.00, "x", 12, Currency()},
        {0.0001, "/", 2, Currency()},           // 0.00005 rounds to even: 0
        {0.0003, "/", 2, Currency::FromRaw(2)},  // 0.00015 rounds to even: 0.0002
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.importe) + c.operador + std::to_string(c.coeficiente));
        EXPECT_EQ(items::AplicaCoeficienteUnidad(Currency::FromDouble(c.importe), c.operador, c.coeficiente),
                  c.esperado);
    }
    // The amount alone fits, at 9e18 ten-thousandths in a signed 64-bit number that ends near
    // 9.22e18. Times 1000 it doesn't, and the overflow has to raise an error rather than wrap
    // round.
    EXPECT_ANY_THROW(items::AplicaCoeficienteUnidad(Currency::FromInt(900000000000000LL), "*", 1000));
}

TEST_F(EquivalenciasTest, ErrorVaAlTratamientoDeErrores) {
    // A NULL coefficient cannot be read as a number: the error box comes up and
    // "abort" leaves the lookup with nothing found.
    Ejecuta("UPDATE S_TA_EQUIV SET COEFICIENTE = NULL WHERE IDUNIDAD = 'CJ'");
    op_.AnswerMsgBox(3).TextContains("(94)").Style(18);
    Respuesta r = Busca("5", "UN", "CJ");
    EXPECT_FALSE(r.encontrado);
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_NE(op_.Asked()[0].title.find("IdArticuloTieneEquivalencias"), std::string::npos);
    // "ignore" goes on with the next step: the reversed row does not exist either.
    op_.AnswerMsgBox(5);
    r = Busca("5", "UN", "CJ");
    EXPECT_FALSE(r.encontrado);
}

}  // namespace
