// The retail window's half of the field map: its indices, places, lookup
// tables, length limits, description labels and design states, read from the
// one table both windows share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "items/window/field_map.h"

namespace {

using namespace items::ventana;

// Each sampled row is read through the retail view, and the index is checked by two routes, the
// map row and the lookup by column name, so that the two cannot drift apart.
TEST(MapaCamposRetail, ElementosComoLosDiseno) {
    struct Caso {
        const char* columna;
        int indice;
        Lugar lugar;
        const char* tag;
        int maxLength;
        bool descripcion;
        Diseno diseno;
    };
    // Index order does not follow the number in a name: Dto5 sits at 31 and Dto4 at 32. A bar code
    // and its unit are neighbours, 34 with 35 and 40 with 41. A lookup table alone does not bring
    // a description label either: Procedencia has v_ta_rubros and still expects false.
    const Caso casos[] = {
        {"IdArticulo", 0, Lugar::GeneralRetail, "Quendaril", 25, false, Diseno::Normal},
        {"descripcion", 1, Lugar::GeneralRetail, "", 100, false, Diseno::Normal},
        {"precio3", 55, Lugar::Precios, "", 0, false, Diseno::Bloqueado},
        {"Costo", 8, Lugar::Precios, "", 0, false, Diseno::Bloqueado},
        {"precio4", 56, Lugar::Ocultos, "", 0, false, Diseno::OcultoDeshabilitado},
        {"precio8", 60, Lugar::Ocultos, "", 0, false, Diseno::OcultoDeshabilitado},
        {"PoliticaPrecios", 61, Lugar::Ocultos, "", 0, false, Diseno::OcultoDeshabilitado},
        {"UTILIDAD", 62, Lugar::Ocultos, "", 0, false, Diseno::OcultoDeshabilitado},
        {"CodigoBarra1", 34, Lugar::CodigosBarra, "", 25, false, Diseno::Normal},
        {"UMCB1", 35, Lugar::CodigosBarra, "V_ta_unidad", 4, true, Diseno::Normal},
        {"CodigoBarra4", 40, Lugar::CodigosBarra, "", 25, false, Diseno::Normal},
        {"UMCB4", 41, Lugar::CodigosBarra, "V_ta_unidad", 4, true, Diseno::Normal},
        {"Dto4", 32, Lugar::Precios, "", 0, false, Diseno::Normal},
        {"Dto5", 31, Lugar::Precios, "", 0, false, Diseno::Normal},
        {"CuentaProveedor", 6, Lugar::GeneralDatos, "vt_proveedores", 15, true, Diseno::Normal},
        {"CuentaContable", 21, Lugar::MasDatos, "MA_CUENTAS", 15, true, Diseno::Normal},
        {"IdCategoria", 33, Lugar::GeneralDatos, "V_TA_CATEGORIAarticulo", 0, false, Diseno::Normal},
        {"Observaciones", 20, Lugar::Precios, "Quendaril", 0, false, Diseno::Normal},
        {"Procedencia", 64, Lugar::Observaciones, "v_ta_rubros", 4, false, Diseno::Normal},
        {"IdTarifaFlete", 12, Lugar::Precios, "V_TA_TARIFAFLETE", 0, false, Diseno::Normal},
        {"FhDtoDesde", 44, Lugar::Precios, "fecha", 10, false, Diseno::Normal},
        {"FhUltimoCosto", 54, Lugar::Precios, "", 0, false, Diseno::Deshabilitado},
        {"CostoInsumos", 29, Lugar::Insumos, "", 4, false, Diseno::Deshabilitado},
        {"NLCCuentaProveedor", 67, Lugar::NuevaListaCompras, "vt_proveedores", 15, false, Diseno::Normal},
        {"NLCCosto", 69, Lugar::NuevaListaCompras, "", 0, false, Diseno::Normal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        const CampoMapa* m = CampoDeColumna(c.columna);
        // A fatal assertion, because the next line dereferences the pointer. An unknown column
        // therefore ends the whole test, and the rows after it are not checked.
        ASSERT_NE(m, nullptr);
        // The second argument picks the window: true gives the retail view of the row, false the
        // standard one.
        const CampoEnVentana e = EnVentana(*m, true);
        EXPECT_EQ(e.indice, c.indice);
        EXPECT_EQ(IndiceTxtFields(c.columna, true), c.indice);
        EXPECT_EQ(e.lugar, c.lugar);
        EXPECT_EQ(e.tag, c.tag);
        EXPECT_EQ(e.maxLength, c.maxLength);
        EXPECT_EQ(e.descripcion, c.descripcion);
        EXPECT_EQ(e.diseno, c.diseno);
    }
    // Only the standard window has these.
    for (const char* c : {"Ancho", "Espesor", "Largo", "Utl_P1", "ITC", "URL1", "FhAlta"})
        EXPECT_EQ(IndiceTxtFields(c, true), -1) << c;
    // Check boxes follow the same convention as text fields, -1 for a name without a control in
    // this window. The index test further down counts only retail indices from 0 up for that
    // reason.
    EXPECT_EQ(IndiceChkFields("PideMedidas", true), -1);
    EXPECT_EQ(IndiceChkFields("InsertaObserv", true), -1);
}

// The fields where the two windows differ in more than the index.
TEST(MapaCamposRetail, DiferenciasConLaVentanaEstandar) {
    const CampoMapa& obs = *CampoDeColumna("Observaciones");
    EXPECT_TRUE(EnVentana(obs, false).multilinea);
    EXPECT_FALSE(EnVentana(obs, true).multilinea);
    // Notas stays multi-line in retail, so the difference belongs to Observaciones and not to the
    // window as a whole.
    EXPECT_TRUE(EnVentana(*CampoDeColumna("Notas"), true).multilinea);
    const CampoMapa& proc = *CampoDeColumna("Procedencia");
    // The same column is a plain entry of 15 characters in the standard window, while the retail
    // row above gives it 4 characters and a lookup table.
    EXPECT_EQ(EnVentana(proc, false).maxLength, 15);
    EXPECT_EQ(EnVentana(proc, false).tag, "");
    const CampoMapa& pol = *CampoDeColumna("PoliticaPrecios");
    EXPECT_TRUE(EnVentana(pol, false).descripcion);
    EXPECT_FALSE(EnVentana(pol, true).descripcion);
    // Hidden here but Normal in the retail rows above; precio3 below goes the other way, Normal
    // here and Bloqueado in retail.
    EXPECT_EQ(EnVentana(*CampoDeColumna("CodigoBarra4"), false).diseno, Diseno::Oculto);
    // Beside the unit coefficients the standard window's sale unit; in the
    // retail bar-code frame the unit of bar code 4.
    EXPECT_STREQ(EnVentana(*CampoDeColumna("UMCB4"), false).leyenda, "Venta:");
    EXPECT_STREQ(EnVentana(*CampoDeColumna("UMCB4"), true).leyenda, "Unidad 4");
    EXPECT_EQ(EnVentana(*CampoDeColumna("precio3"), false).diseno, Diseno::Normal);
    for (const CheckMapa& c : MapaChecks()) {
        // The names are compared as text and exactly as the map spells them, url1 in lower case.
        const bool ocultaEstandar = std::string(c.dataField) == "UsaTalle" || std::string(c.dataField) == "url1";
        EXPECT_EQ(EnVentana(c, false).diseno, ocultaEstandar ? Diseno::Oculto : Diseno::Normal) << c.dataField;
        // No row is skipped, so a check box without a retail index must answer Normal too. Absence
        // from the window is told by the index, not by the design.
        EXPECT_EQ(EnVentana(c, true).diseno, Diseno::Normal) << c.dataField;
    }
}

TEST(MapaCamposRetail, IndicesSinHuecos) {
    EXPECT_EQ(CantidadTxtFields(false), 75);
    // NLCCosto, at 69 in the first test, fits as the last of 70 places counted from 0.
    EXPECT_EQ(CantidadTxtFields(true), 70);
    EXPECT_EQ(CantidadChkFields(false), 15);
    EXPECT_EQ(CantidadChkFields(true), 12);
    std::set<int> checks;
    // insert().second is false when the index is already in the set, so a failure names the second
    // check box that claims the same place.
    for (const auto& c : MapaChecks())
        if (c.indiceRetail >= 0) EXPECT_TRUE(checks.insert(c.indiceRetail).second) << c.dataField;
    EXPECT_EQ(checks.size(), 12u);
    // Twelve different values, none negative and the largest 11, can only be 0 to 11, so this line
    // and the size together rule out a gap.
    EXPECT_EQ(*checks.rbegin(), 11);
    // The position counts from 0 and the column name from 1, so 3 gives CoefEAN4.
    EXPECT_EQ(ColumnaCoefEAN(0, true), "CoefEAN1");
    EXPECT_EQ(ColumnaCoefEAN(3, true), "CoefEAN4");
}

// The description labels of the standard window are the code fields with a
// lookup table, bar the code itself and the multi-line ones; in the retail
// window the same less the price policy, the origin, the freight tariff, the
// observations, the dates and the new purchase list's supplier.
TEST(MapaCamposRetail, EtiquetasDeDescripcionDeCadaVentana) {
    std::set<std::string> estandar, retail;
    for (const CampoMapa& c : MapaCampos()) {
        if (EnVentana(c, false).descripcion) estandar.insert(c.dataField);
        if (EnVentana(c, true).descripcion) retail.insert(c.dataField);
        // The condition drops index 0, which is the code itself, and negative indices. It works in
        // one direction only: a label on a field without a lookup table passes here and can show
        // up only in the count below.
        if (c.indice > 0 && *c.tag && !c.multilinea) EXPECT_TRUE(EnVentana(c, false).descripcion) << c.dataField;
    }
    EXPECT_EQ(estandar.size(), 16u);
    // The match is exact in both directions, so giving a retail field a label, or taking one away,
    // means changing this list as well.
    EXPECT_THAT(retail, testing::UnorderedElementsAre("IdRubro", "IdTipo", "CuentaProveedor", "IdUnidad",
                                                      "CuentaContable", "CuentaContableC", "IdFamilia", "UD_CPRA",
                                                      "UD_STOCK", "UD_Tte", "UMCB1", "UMCB2", "UMCB3", "UMCB4"));
}

}  // namespace
