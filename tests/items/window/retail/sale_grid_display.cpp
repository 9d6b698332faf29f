// The retail window's sale-price-lists grid on a real X display: the cola's
// prices sub-tab filled in the retail classes, every page painted with its
// captions whole (the freight label among them), and the ungroup button
// painted over the group's name.
#include "items/window/display_pages.h"
#include "items/window/retail/sale_grid_display_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/captions.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;

namespace {

class GrillaEnPantalla : public itemstest::GrillaVentasEnPantalla {};

TEST_F(GrillaEnPantalla, PaginasConLaGrillaLlenaYElBotonDesagrupar) {
    auto& w = MuestraCola(/*detalle=*/false, {{"Kilos", "2" + S() + "4"}, {"IdTarifaFlete", "KG"}});
    const std::vector<std::string> cortados = itemstest::FotografiaPaginas(
        w, *e_, "super_grilla_",
        {"general", "precios", "masdatos", "observaciones", "datos", "listas", "insumos", "otras", "planilla"});
    EXPECT_THAT(cortados, testing::IsEmpty());
    EXPECT_FALSE(InteriorRetail::LblDescFlete(w)->text().isEmpty());

    auto& g = *InteriorRetail::MSFlexGrid6(w);
    g.SetTopRow(5);
    g.SetCol(1);
    g.SetRow(7);
    g.SetCol(0);
    ASSERT_FALSE(InteriorRetail::cmdDesagrupar(w)->isHidden());
    ASSERT_TRUE(InteriorRetail::cmdDesagrupar(w)->isVisible()) << InteriorRetail::FrmPrecios(w)->isVisible() << g.isVisible();
    testsupport::Espera(150);
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    const QImage boton = pantalla.copy(QRect(InteriorRetail::cmdDesagrupar(w)->mapToGlobal(QPoint(0, 0)), InteriorRetail::cmdDesagrupar(w)->size()));
    EXPECT_GT(testsupport::Colores(boton), 1);
    pantalla.copy(QRect(w.mapToGlobal(QPoint(0, 0)), w.size()))
        .save(testsupport::CarpetaDeFotos() + "super_grilla_desagrupar.png");
}

}  // namespace
