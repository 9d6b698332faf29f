// Rules of the record load and the check-digit button that need no window.
#include <gtest/gtest.h>

#include "items/window/record_load_logic.h"
#include "items/window/window_logic.h"

namespace {

using namespace items::ventana;

TEST(CargaRegistroReglas, ProcedenciaMarcaExentoYProduccion) {
    EXPECT_TRUE(EsExentoLey("exento ley"));
    EXPECT_TRUE(EsExentoLey("EXENTO LEY"));
    EXPECT_FALSE(EsExentoLey("EXENTO LEY "));  // blanks count
    EXPECT_FALSE(EsExentoLey(""));
    EXPECT_TRUE(EsProduccion("Produccion"));
    EXPECT_FALSE(EsProduccion(" PRODUCCION"));
}

TEST(CargaRegistroReglas, CoeficienteDelParInverso) {
    EXPECT_EQ(CoeficienteInverso("12", '.'), "0.0833");
    EXPECT_EQ(CoeficienteInverso("12", ','), "0,0833");
    EXPECT_EQ(CoeficienteInverso("4", '.'), "0.25");
    EXPECT_EQ(CoeficienteInverso("0,5", '.'), "2");
    EXPECT_EQ(CoeficienteInverso("0", '.'), "");
    EXPECT_EQ(CoeficienteInverso("-3", '.'), "");
    EXPECT_EQ(CoeficienteInverso("", '.'), "");
}

TEST(BotonDigitoVerificador, Casos) {
    const std::pair<const char*, const char*> buenos[] = {
        {"123", "7000000001239"},
        {" 123 ", "7000000001239"},
        {"1", "7000000000010"},
        {"12345678901", "7123456789015"},
    };
    for (const auto& [entrada, salida] : buenos) {
        const auto r = CodigoBarraConDigito(entrada);
        ASSERT_TRUE(r.has_value()) << entrada;
        EXPECT_EQ(*r, salida) << entrada;
    }
    // An EAN-13 (or anything longer than 11 digits) and texts that are not a
    // number are refused: the field keeps what it holds.
    for (const char* malo : {"7791234567890", "123456789012", "", "12a", "-12", "1.5"})
        EXPECT_FALSE(CodigoBarraConDigito(malo).has_value()) << malo;
}

}  // namespace
