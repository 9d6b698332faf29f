// The voucher class's creation: the settings it reads once and its public
// values' defaults.
#include <string>

#include "voucher_class_fixture.h"

namespace {

using clasecptestest::ConClaseComprobantes;

// Creates the voucher class under different stored settings and checks what the new instance
// holds. Settings are written before each creation, because the constructor is where they are
// read.
class ClaseRecienCreada : public ConClaseComprobantes {
protected:
    // The settings are reloaded after the delete, so that a value read earlier does not outlive
    // its row.
    void Quita(const std::string& clave) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + Lit(clave));
        session::ReiniciaConfiguracion();
    }
};

TEST_F(ClaseRecienCreada, LargoDeLaDescripcion) {
    struct Caso {
        const char* valor;  // nullptr: the key is missing
        int esperado;
    };
    // Halves round to the even number, 12.5 to 12 and 13.5 to 14. Leading digits are enough ("80
    // car" gives 80), 40000 is held at 32767, and zero, negatives and plain text fall back to 100.
    const Caso casos[] = {
        {nullptr, 100}, {"", 100},  {"0", 100},     {"80", 80},       {"12.5", 12},   {"13.5", 14},
        {"x", 100},     {"-5", 100}, {"40000", 32767}, {" 60 ", 60},   {"80 car", 80}, {"32767", 32767},
    };
    for (const auto& c : casos) {
        if (c.valor)
            Configura("LenDescripcion", c.valor);
        else
            Quita("LenDescripcion");
        vouchers::ClsCmnCptes cls;
        EXPECT_EQ(cls.gLenDesc, c.esperado) << (c.valor ? c.valor : "<sin clave>");
    }
}

// Both switches share each value, so they must agree on blanks and letter case.
TEST_F(ClaseRecienCreada, InterruptoresSI) {
    struct Caso {
        const char* valor;
        bool esperado;
    };
    const Caso casos[] = {{"SI", true}, {"Si", true}, {"si", true}, {" SI", true}, {"SI ", true}, {"NO", false}, {"", false}};
    for (const auto& c : casos) {
        Configura("AsientosXStock", c.valor);
        Configura("entregado_mostrador", c.valor);
        vouchers::ClsCmnCptes cls;
        EXPECT_EQ(cls.AsientosXStock(), c.esperado) << "\"" << c.valor << "\"";
        EXPECT_EQ(cls.EntregadoMostrador(), c.esperado) << "\"" << c.valor << "\"";
    }
}

TEST_F(ClaseRecienCreada, TasasYValoresPublicosAlCrear) {
    Configura("PIVA", "21");
    Configura("PIVARec", "10.5");
    vouchers::ClsCmnCptes cls;
    EXPECT_DOUBLE_EQ(cls.PorcentajeIVA(), 21);
    EXPECT_DOUBLE_EQ(cls.PorcentajeIVARecargo(), 10.5);
    EXPECT_FALSE(cls.DebitoProveedor);
    EXPECT_FALSE(cls.esElectronica);
    EXPECT_FALSE(cls.esCreditoElectronica);
    EXPECT_EQ(cls.NPP_Cliente, "");
    EXPECT_EQ(cls.NPP_IDCpte, "");

    // Read once: a later change does not reach the instance.
    Configura("LenDescripcion", "30");
    // The key was not set when the instance was created, so it keeps 100 and ignores the 30.
    EXPECT_EQ(cls.gLenDesc, 100);
}

}  // namespace
