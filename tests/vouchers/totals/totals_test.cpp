// clsTotales: the settings it caches when created, the company's VAT rates by
// IVA condition, business unit and program, and the three amount helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "database/db_dll.h"
#include "items/items_fixture.h"
#include "vouchers/totals/totals.h"

namespace {

using ado::Currency;
using vouchers::clsTotales;

// The three helpers are called on the class itself, so this table needs neither an instance nor
// the database fixture.
TEST(ImportesDeTotales, Tabla) {
    struct {
        char que;  // C con IVA, S sin IVA, D porcentaje
        // tasa is a percentage. C multiplies by 1 + tasa/100, so 50 at 10.5 gives 55.25. S divides
        // by the same factor, so 121 at 21 gives 100. D returns the percentage itself, not the
        // reduced price: 99.99 at 15 gives 14.9985.
        double importe, tasa, resultado;
    } const casos[] = {
        {'C', 100, 21, 121},      {'C', 50, 10.5, 55.25},    {'C', 0, 21, 0},         {'C', 0.0001, 21, 0.0001},
        {'S', 121, 21, 100},      {'S', 100, 21, 82.6446},   {'S', 100, 0, 100},      {'S', -121, 21, -100},
        {'D', 99.99, 15, 14.9985}, {'D', 100, 0, 0},         {'D', 0, 15, 0},         {'D', 100, -10, -10},
    };
    for (const auto& c : casos) {
        // Both sides are compared as Currency, which keeps four decimals: 100 / 1.21 = 82.64462...
        // must equal 82.6446, and 0.0001 plus 21% stays 0.0001.
        const Currency i = Currency::FromDouble(c.importe);
        const Currency r = c.que == 'C'   ? clsTotales::ImporteConIva(i, c.tasa)
                           : c.que == 'S' ? clsTotales::ImporteSinAlicIva(i, c.tasa)
                                          : clsTotales::ImportePorcentajeDto(i, c.tasa);
        EXPECT_EQ(r, Currency::FromDouble(c.resultado)) << c.que << " " << c.importe << " " << c.tasa;
    }
    // A rate of -100 makes the divisor 1 - 100/100 = 0, and the helper must raise an error instead
    // of returning an amount.
    EXPECT_THROW(clsTotales::ImporteSinAlicIva(Currency::FromInt(100), -100), vb::Error);
}

class Totales : public itemstest::ConArticulos {};

TEST_F(Totales, AlicuotasPorCondicionYPrograma) {
    // Conditions 5 and 7 bring both rates to zero, except when the program is Drumesta, in
    // whatever case, or mEsProveedores is set. The condition is matched whole: "5.5" and "57" keep
    // 21 and 10.5.
    struct Caso {
        std::string condicion;
        std::string programa;
        bool proveedores;
        double iva, ivaRec;
    };
    // The demo company: PIVA 21, PIVAREC 10.5.
    const Caso casos[] = {
        {"1", "quendaril", false, 21, 10.5},
        {"5", "quendaril", false, 0, 0},
        {"7", "quendaril", false, 0, 0},
        {"5", "Drumesta", false, 21, 10.5},
        {"7", "DRUMESTA", false, 21, 10.5},
        {"5", "quendaril", true, 21, 10.5},
        {"5.5", "quendaril", false, 21, 10.5},
        {"57", "quendaril", false, 21, 10.5},
    };
    for (const Caso& c : casos) {
        Configura("CONDIVAEMPRESA", c.condicion);
        database::NombreEjecutable() = c.programa;
        clsTotales t;
        // The constructor has already run with mEsProveedores false, so the rates must be worked
        // out again through VerAlicIVA after the flag changes.
        t.mEsProveedores = c.proveedores;
        t.VerAlicIVA();
        EXPECT_EQ(t.mCondicionIvaEmpresa, c.condicion);
        EXPECT_DOUBLE_EQ(t.gAlicIVA, c.iva) << c.condicion << " " << c.programa << " " << c.proveedores;
        EXPECT_DOUBLE_EQ(t.gAlicIvaRec, c.ivaRec) << c.condicion << " " << c.programa << " " << c.proveedores;
    }
}

TEST_F(Totales, AlCrearseLaCondicionEsLaDeLaEmpresa) {
    Configura("CONDIVAEMPRESA", "5");
    // Unit 2 has a condition of its own here, which must be ignored while mUnegocio is empty.
    Configura("CONDICIONIVA_UN_2", "1");
    clsTotales t;  // mUnegocio empty, mEsProveedores false
    EXPECT_EQ(t.mCondicionIvaEmpresa, "5");
    EXPECT_DOUBLE_EQ(t.gAlicIVA, 0);
    EXPECT_EQ(t.MpNombreEfectivo, "");
    EXPECT_EQ(t.MpNombreTarjeta, "");
}

TEST_F(Totales, UnidadDeNegocioConCuitTieneSuCondicion) {
    // The code is stored padded with blanks to four characters, yet mUnegocio "2" has to find it.
    // The CUIT is what entitles the unit to its own condition.
    Ejecuta("INSERT INTO V_TA_UnidadNegocio (CODIGO, DESCRIPCION, CUIT) VALUES ('   2', 'SUCURSAL', '30712345679')");
    Configura("CONDIVAEMPRESA", "1");
    // The blanks around the 5 must be trimmed, or the condition would not match and the rate would
    // stay at 21.
    Configura("CONDICIONIVA_UN_2", " 5 ");
    clsTotales t;
    t.mUnegocio = "2";
    t.VerAlicIVA();
    EXPECT_EQ(t.mCondicionIvaEmpresa, "5");
    EXPECT_DOUBLE_EQ(t.gAlicIVA, 0);
    // Unit 1 has no CUIT; unit 9 does not exist: the company's condition.
    for (const char* unidad : {"1", "9"}) {
        // The same instance is reused, so VerAlicIVA must replace the condition 5 and zero rate
        // left by unit 2.
        t.mUnegocio = unidad;
        t.VerAlicIVA();
        EXPECT_EQ(t.mCondicionIvaEmpresa, "1") << unidad;
        EXPECT_DOUBLE_EQ(t.gAlicIVA, 21) << unidad;
    }
    // No condition configured at all: one blank, untrimmed.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CONDIVAEMPRESA'");
    // The row was deleted directly by SQL, so the configuration is reset before it is read again.
    session::ReiniciaConfiguracion();
    t.mUnegocio.clear();
    t.VerAlicIVA();
    EXPECT_EQ(t.mCondicionIvaEmpresa, " ");
}

TEST_F(Totales, AjustesLeidosAlCrearse) {
    struct Caso {
        std::string valor;
        bool si;
    };
    // Case and surrounding blanks don't matter, but the whole word is needed: "S" counts as no.
    const Caso siNo[] = {{"SI", true}, {"si", true}, {"Si", true}, {"SI ", true}, {" si ", true}, {"S", false}, {"NO", false}};
    for (const Caso& c : siNo) {
        for (const char* clave : {"OfertaCantidadPrecioUnitario", "OfertaPorDescuento", "UsaMultiplesDescuentosCompras",
                                  "Clase2ConIVA", "MaestroArticuloConIVA", "CompraSoloLoDeLista", "PreciosFinales",
                                  "PreciosFinalesPerc", "PreciosFinalesNeto", "CompraImporteListaBruto"})
            Configura(clave, c.valor);
        clsTotales t;
        for (bool v : {t.OfertaCantidadPrecioUnitario(), t.OfertaPorDescuento(), t.UsaMultiplesDescuentosCompras(),
                       t.Clase2ConIVA(), t.MaestroArticuloConIVA(), t.CompraSoloLoDeLista(), t.PreciosFinales(),
                       t.PreciosFinalesPerc(), t.PreciosFinalesNeto(), t.CompraImporteListaBruto()})
            EXPECT_EQ(v, c.si) << "'" << c.valor << "'";
    }

    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. A decimal comma is read
    // like a point.
    const std::pair<const char*, int> clases[] = {{"2.5", 2}, {"3.5", 4}, {"3,5", 4}, {"5", 5}};
    for (const auto& [valor, clase] : clases) {
        Configura("ClasePrecioOferta", valor);
        EXPECT_EQ(clsTotales().ClasePrecioOferta(), clase) << valor;
    }
    // With the setting absent, the class falls back to 0.
    Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'ClasePrecioOferta'");
    session::ReiniciaConfiguracion();
    EXPECT_EQ(clsTotales().ClasePrecioOferta(), 0);

    // Unlike the yes/no settings, this text keeps its trailing blank.
    Configura("SolapaOConceptos", "Otros ");
    EXPECT_EQ(clsTotales().SolapaOConceptos(), "Otros ");

    // An instance keeps what it read; a later change reaches new instances only.
    Configura("Clase2ConIVA", "SI");
    clsTotales antes;
    Configura("Clase2ConIVA", "NO");
    EXPECT_TRUE(antes.Clase2ConIVA());
    EXPECT_FALSE(clsTotales().Clase2ConIVA());
}

TEST_F(Totales, PreciosFinalesSegunElPrograma) {
    struct Caso {
        const char* configurado;
        const char* programa;
        bool esperado;
    };
    // Drumesta turns final prices off even with SI, and the MorlescaPDV names turn them on even
    // with NO. With quendaril the setting decides.
    const Caso casos[] = {
        {"SI", "quendaril", true}, {"NO", "quendaril", false},    {"SI", "drumesta", false},
        {"NO", "MorlescaPDV", true}, {"NO", "MORLESCAPDVEP", true}, {"SI", "MorlescaPDVX", true},
    };
    for (const Caso& c : casos) {
        // The setting and program name must both be in place before the temporary is built,
        // because an instance keeps the settings it read.
        Configura("PreciosFinales", c.configurado);
        database::NombreEjecutable() = c.programa;
        EXPECT_EQ(clsTotales().PreciosFinales(), c.esperado) << c.configurado << " " << c.programa;
    }
}

}  // namespace
