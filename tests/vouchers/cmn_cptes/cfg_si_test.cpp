// A yes/no setting reads the same everywhere: "SI" with blanks around it (a
// padded char column) or in any letter case switches each feature on.
#include <string>

#include "items/window/currency_rules.h"
#include "session/config_store.h"
#include "session/startup.h"
#include "voucher_class_fixture.h"

namespace {

using clasecptestest::ConClaseComprobantes;

class SettingSi : public ConClaseComprobantes {};

struct CasoSi {
    const char* valor;  // nullptr: no row
    bool esperado;
};

const CasoSi kValoresSi[] = {{"SI", true},  {"si", true},  {"Si", true},  {"SI ", true},   {" si ", true},
                         {"NO", false}, {"", false},   {"S", false},  {"SIN", false},  {"S I", false},
                         {nullptr, false}};

std::string NombreDelValor(const CasoSi& c) { return c.valor ? "\"" + std::string(c.valor) + "\"" : "<sin fila>"; }

TEST_F(SettingSi, EveryFeatureReadsSiTrimmedAndInAnyLetterCase) {
    const char* claves[] = {"AsientosXStock", "entregado_mostrador", "UsaMultilesMonedas", "LanzamientoConfiable",
                            "PruebaSi"};
    for (const auto& c : kValoresSi) {
        SCOPED_TRACE(NombreDelValor(c));
        for (const char* clave : claves) {
            Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + std::string(clave) + "'");
            if (c.valor) Configura(clave, c.valor);
        }
        session::ReiniciaConfiguracion();
        EXPECT_EQ(session::CfgSi("PruebaSi"), c.esperado);
        EXPECT_EQ(session::CfgSi("pruebasi", "datos"), c.esperado);
        EXPECT_EQ(session::ValorSi(c.valor ? c.valor : ""), c.esperado);
        vouchers::ClsCmnCptes cls;
        EXPECT_EQ(cls.AsientosXStock(), c.esperado);
        EXPECT_EQ(cls.EntregadoMostrador(), c.esperado);
        EXPECT_EQ(items::ventana::UsaMultiplesMonedas(), c.esperado);
        EXPECT_EQ(session::LanzamientoConfiable(), c.esperado);
    }
}

// The other half: "NO" by the same rule. A blank, a missing key or a value
// that is neither is not "NO".
TEST_F(SettingSi, NoReadsTrimmedAndInAnyLetterCase) {
    const CasoSi casos[] = {{"NO", true},  {"no", true},  {"No ", true}, {" NO ", true},
                            {"SI", false}, {"", false},   {"N", false},  {"NOO", false}, {"N O", false},
                            {nullptr, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(NombreDelValor(c));
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PruebaNo'");
        if (c.valor) Configura("PruebaNo", c.valor);
        session::ReiniciaConfiguracion();
        EXPECT_EQ(session::CfgNo("PruebaNo"), c.esperado);
        EXPECT_EQ(session::CfgNo("pruebano", "datos"), c.esperado);
        EXPECT_EQ(session::ValorNo(c.valor ? c.valor : ""), c.esperado);
        if (c.esperado) EXPECT_FALSE(session::CfgSi("PruebaNo"));
    }
}

// A group other than DATOS restricts the search to that group.
TEST_F(SettingSi, AnotherGroupReadsOnlyItsOwnRow) {
    Configura("PruebaSi", "SI ");
    EXPECT_TRUE(session::CfgSi("PruebaSi"));
    EXPECT_FALSE(session::CfgSi("PruebaSi", "VENTAS"));
}

}  // namespace
