// The variant rows' save without a window: a new row copies the parent, a
// stored one writes what changed and takes its new code as key, progress is
// told for every row, and a stale or parentless save writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/db_dll.h"
#include "items/variants/variant_grid_save.h"
#include "items/variants/variants_fixture.h"

namespace {

using items::variantes::FilaVariante;
using items::variantes::GrabaVariantes;
using items::variantes::VarianteAGrabar;
using items::variantes::VarianteLeida;
using items::variantes::VariantesLeidas;
using Estado = items::variantes::ResultadoGrabaVariantes::Estado;

// Each test starts with parent CAMISA, one stored variant, and leidas_, the copy of that variant
// taken before the save. GrabaVariantes gets the edited rows together with this copy, so a test
// can make the copy stale by changing the table afterwards.
class GrabaVariantesSinVentana : public variantstest::ConCatalogos {
protected:
    void SetUp() override {
        ConCatalogos::SetUp();
        Articulo("CAMISA", "CAMISA OXFORD", "UN");
        Variante({"CAMISA|M|1|2", "M", "CHICO", "ROJO", false, "", "", "CAMISA M CHICO ROJO"});
        // What the window read of the stored variant.
        VarianteLeida v;
        v.guardada = true;
        ado::Recordset rs;
        rs.Open("SELECT " + items::variantes::ColumnasEscritas() + " FROM Quendaril WHERE IDARTICULO = 'CAMISA|M|1|2'",
                directa_);
        // Slot i must hold the column kColumnasEscritas[i]. The field is looked up by name, its
        // null replaced and its text trimmed.
        for (std::size_t i = 0; i < v.valores.size(); ++i)
            v.valores[i] = platform::text::Trim(
                platform::suite::gUtilGeneral().ValorNoNulo(rs(items::variantes::kColumnasEscritas[i])).AsText());
        v.fila = Celdas("CAMISA|M|1|2", "CAMISA M CHICO ROJO");
        leidas_["CAMISA|M|1|2"] = v;
    }
    // The code fills both the first and third cells; sex, size and colour are fixed, so rows
    // differ only in code and description.
    static FilaVariante Celdas(const std::string& codigo, const std::string& descripcion) {
        return {codigo, "NO", codigo, descripcion, "M", "CHICO", "ROJO", "", "", "", "0"};
    }
    // One row of each kind: a stored variant with a new description, a blank row without a code,
    // and a new variant whose code is absent from leidas_.
    std::vector<VarianteAGrabar> Filas() {
        return {{1, Celdas("CAMISA|M|1|2", "CAMISA M CHICO ROJO NUEVA"), "CAMISA|M|1|2", "CAMISA|M|1|2"},
                {2, Celdas("", ""), "", ""},
                {3, Celdas("", "CAMISA M CHICO AZUL"), "CAMISA|M|1|4", "CAMISA|M|1|4"}};
    }
    VariantesLeidas leidas_;
};

TEST_F(GrabaVariantesSinVentana, EscribeLasFilasYDiceElAvance) {
    std::vector<VarianteAGrabar> filas = Filas();
    std::vector<std::string> avance;
    const auto r = GrabaVariantes(filas, leidas_, "CAMISA", false, {},
                                  [&](const std::string& c) { avance.push_back(c); });
    EXPECT_EQ(r.estado, Estado::Grabada) << r.texto;
    EXPECT_TRUE(r.escribio);
    // The blank second row is reported too, as an empty string, so three rows give three calls.
    EXPECT_THAT(avance, testing::ElementsAre("CAMISA|M|1|2", "", "CAMISA|M|1|4"));
    EXPECT_EQ(DeArticulo("CAMISA|M|1|2", "DESCRIPCION"), "CAMISA M CHICO ROJO NUEVA");
    // The new row copies the parent's unit and takes its own description.
    EXPECT_EQ(DeArticulo("CAMISA|M|1|4", "DESCRIPCION"), "CAMISA M CHICO AZUL");
    EXPECT_EQ(DeArticulo("CAMISA|M|1|4", "IDUNIDAD"), "UN");
    EXPECT_EQ(filas[2].clave, "CAMISA|M|1|4");
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
}

TEST_F(GrabaVariantesSinVentana, NadaSeEscribeSinPadreNiConLoLeidoCambiado) {
    const auto antes = Tabla("Quendaril");
    {
        std::vector<VarianteAGrabar> filas = Filas();
        const auto r = GrabaVariantes(filas, leidas_, "OTRA", false, {});
        EXPECT_EQ(r.estado, Estado::SinPadre);
    }
    // The barcode changes after leidas_ was filled. The rows being saved only edit the
    // description, yet a difference in another written column is enough to refuse them.
    Ejecuta("UPDATE Quendaril SET CODIGOBARRA = '779' WHERE IDARTICULO = 'CAMISA|M|1|2'");
    const auto cambiada = Tabla("Quendaril");
    {
        std::vector<VarianteAGrabar> filas = Filas();
        const auto r = GrabaVariantes(filas, leidas_, "CAMISA", false, {});
        EXPECT_EQ(r.estado, Estado::Cambiada);
        EXPECT_THAT(r.texto, testing::HasSubstr("Otra estación modificó la variante CAMISA|M|1|2"));
        EXPECT_FALSE(r.escribio);
    }
    // The equal tables also show that the new row CAMISA|M|1|4 was not inserted: one stale variant
    // stops the whole save, not just its own row.
    EXPECT_EQ(Tabla("Quendaril"), cambiada);
    // Proves that Tabla sees the barcode change, so the comparison above is able to notice a
    // write.
    EXPECT_NE(antes, cambiada);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    // Rows without a code write nothing and ask nothing.
    std::vector<VarianteAGrabar> vacias = {{1, Celdas("", ""), "", ""}};
    EXPECT_EQ(GrabaVariantes(vacias, leidas_, "CAMISA", false, {}).estado, Estado::SinFilas);
}

}  // namespace
