// The voucher totals over a window's grids and with this system's holder
// window: the same lines total alike on the window's grids and on plain
// tables, and card mode computes its totals unseen in the holder.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "support/locales.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_scans_fixture.h"

namespace totalesgrillas {

using platform::ui::FlexGrid;

class TotalesEnVentana : public TotalesDeGrillas {};

TEST_P(TotalesEnVentana, TheWindowGridsTotalAsThePlainTables) {
    LineaArticulo art{"2", "100.01", "121"};
    art.redondeo = "0.01";
    art.impuestos = "3";
    const auto tareas = Tareas({{"1:30", "0", "200", "21"}});
    const auto arts = Articulos({art, {"1", "50", "60.5"}});
    const auto otros = Conceptos({{"Flete", "100.005"}});
    auto ventana = [](const GrillaMemoria& m) {
        auto g = std::make_unique<FlexGrid>();
        g->SetCols(m.Cols());
        g->SetRows(m.Rows());
        platform::ui::CopiaCeldas(m, *g);
        return g;
    };
    const auto tareasV = ventana(*tareas), artsV = ventana(*arts), otrosV = ventana(*otros);
    for (const char* letra : {"A", "B"}) {
        SCOPED_TRACE(letra);
        clsTotales enMemoria, enVentana;
        const Currency total = enMemoria.ObtieneImporte(tareas.get(), arts.get(), otros.get(), "1", letra);
        EXPECT_EQ(enVentana.ObtieneImporte(tareasV.get(), artsV.get(), otrosV.get(), "1", letra), total);
        EXPECT_GT(total, Currency());
        for (auto m : {&clsTotales::mNetoGravado, &clsTotales::mNetoNoGravado, &clsTotales::mImporteIVA,
                       &clsTotales::mImpuestoInterno, &clsTotales::mServiciosSinIVA, &clsTotales::mRepuestosSinIVA,
                       &clsTotales::mOtrosSinIVA})
            EXPECT_EQ(enVentana.*m, enMemoria.*m);
    }
}

TEST_P(TotalesEnVentana, CardModeResults) {
    guion_.reset();  // the plain holder, computing its totals unseen
    clsTotales t;
    t.mNetoGravado = C(9);
    auto otros = Conceptos({{"Flete", "100.005"}});
    t.Totalizar(nullptr, nullptr, otros.get(), "1", "A", false, false, false, false, "NOENVIADO", "", false, "", "",
                nullptr, "", "", true);
    // 100.005 + 21.0011 at the configured decimals.
    EXPECT_EQ(t.mTotal, C(121.01));
    EXPECT_EQ(t.mTotalDebitos, C(121.01));
    EXPECT_EQ(t.mTotalCobrarComanda, C(121.01));
    EXPECT_EQ(t.mOtrosSinIVA, C(100));  // a half goes to the even digit
    EXPECT_EQ(t.mAlicIVA, Texto("21.00"));
    // The driver leaves the nets alone in card mode; the read-back of the
    // holder's taxed net (at the configured decimals) writes them.
    EXPECT_EQ(t.mNetoGravado, C(100));
}

INSTANTIATE_TEST_SUITE_P(Locales, TotalesEnVentana, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace totalesgrillas
