// A real click that moves the focus out of a field while the field's check on
// leaving does work that lets the waiting events run: a lookup, a
// configuration read, a supplier list's new code, a paged grid's fill. An
// event posted as the check starts runs inside it: the check does let events
// run. Held (as the windows hold it) or not, the click's release waits for
// the check to end, since the press's button is still down, and the click
// ticks the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "controls/codesearch/code_search_fields.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "items/services/supplier_list.h"
#include "session/config_fixture.h"
#include "support/click_during_check.h"

namespace {

enum class Trabajo { Consulta, Configuracion, ListaDelProveedor, GrillaPaginada };

class ClicDuranteElCheck : public sessiontest::ConBaseDeDatos,
                           public testing::WithParamInterface<std::tuple<Trabajo, bool>> {
protected:
    // The check's work, and what it must have found.
    std::function<void()> Check(Trabajo t) {
        switch (t) {
            case Trabajo::Consulta:
                return [] {
                    EXPECT_EQ(database::gDBPrincipal().DatosTabla("Quendaril", "CEM-40", "DESCRIPCION", "IDARTICULO").AsText(),
                              "CEMENTO PORTLAND 40KG");
                };
            case Trabajo::Configuracion:
                Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                        "'DeshabilitaBusquedaCodigoArt', 'si')");
                return [] {
                    std::string aux;
                    EXPECT_EQ(controls::codesearch::sp_Cfg("DeshabilitaBusquedaCodigoArt", aux), "si");
                };
            case Trabajo::ListaDelProveedor:
                // The account's own code is taken: the code comes from the server's clock.
                Ejecuta("INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('2004', 'OTRA', 'C')");
                return [this] {
                    std::string articulo = "CEM-40", costo = "10", cuenta = "2004", artProv = "CP-40", moneda = "1",
                                mensaje;
                    EXPECT_TRUE(items::AgregaArticuloListaProveedor(articulo, costo, cuenta, artProv, moneda, mensaje,
                                                                    false))
                        << mensaje;
                    EXPECT_EQ(Contar("Tormiral", "CUENTAPROVEEDOR = '2004' AND IDARTICULO = 'CEM-40'"), 1);
                };
            case Trabajo::GrillaPaginada:
                return [this] {
                    controls::pagedgrid::BvDbGrid g;
                    g.SetPrimaryKey("Articulo");
                    g.SetPageSize(5L);
                    g.Setsql("SELECT * FROM vt_pl_articulos ");
                    g.LoadBvDBGrid();
                    EXPECT_EQ(g.TotalRegistros(), Contar("Quendaril"));
                    EXPECT_EQ(g.MsFlexGrid->Rows(), 6);
                };
        }
        return {};
    }
};

TEST_P(ClicDuranteElCheck, ElClicLlegaDespuesDelCheck) {
    const auto [trabajo, retener] = GetParam();
    const auto r = testsupport::ClicDuranteCheck(retener, Check(trabajo));
    EXPECT_EQ(r.checks, 1);
    EXPECT_TRUE(r.eventoDentro);
    EXPECT_TRUE(r.focoEnLista);
    EXPECT_FALSE(r.soltadoDentro);
    EXPECT_TRUE(r.marcada);
}

std::string Nombre(const testing::TestParamInfo<std::tuple<Trabajo, bool>>& i) {
    static const char* const kNombres[] = {"Consulta", "Configuracion", "ListaDelProveedor", "GrillaPaginada"};
    return std::string(kNombres[static_cast<int>(std::get<0>(i.param))]) +
           (std::get<1>(i.param) ? "Retenida" : "SinRetener");
}

INSTANTIATE_TEST_SUITE_P(Trabajos, ClicDuranteElCheck,
                         testing::Combine(testing::Values(Trabajo::Consulta, Trabajo::Configuracion,
                                                          Trabajo::ListaDelProveedor, Trabajo::GrillaPaginada),
                                          testing::Bool()),
                         Nombre);

}  // namespace
