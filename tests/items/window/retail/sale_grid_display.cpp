// The retail window's sale-price-lists grid on a real X display: the cola's
// prices sub-tab filled in the retail classes, every page painted with its
// captions whole (the freight label among them), and the ungroup button
// painted over the group's name. F2 typed while a refused price is in the
// grid's editor raises its box once.
#include "items/window/display_pages.h"
#include "items/window/retail/sale_grid_display_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/display_operator.h"
#include "support/captions.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorBase;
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
    const QImage boton = pantalla.copy(testsupport::EnPantalla(*InteriorRetail::cmdDesagrupar(w)));
    EXPECT_GT(testsupport::Colores(boton), 1);
    pantalla.copy(testsupport::EnPantalla(w))
        .save(testsupport::CarpetaDeFotos() + "super_grilla_desagrupar.png");
}

// The editor's key preview already handed F2 to the window: the key, which
// the editor leaves, must not reach the window's own handler a second time
// (a second save, a second refusal box).
TEST_F(GrillaEnPantalla, F2ConUnPrecioRechazadoUnaSolaCaja) {
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    platform::ui::InstalaFuentePrograma();
    auto& w = Abre();
    e_ = std::make_unique<itemstest::clerk::Empleado>(w);
    e_->Muestra();
    e_->Reemplaza("IdArticulo", "14");
    e_->Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    auto& g = *InteriorRetail::MSFlexGrid6(w);
    e_->Entra(&g);
    g.SetRow(1);
    g.SetCol(w.ColGrid("VENTA"));
    e_->Escribe("3x");
    ASSERT_EQ(e_->Foco(), InteriorRetail::txtEditV(w));
    op_.AnswerMsgBox(platform::ui::vbOK).Text("El valor del campo VENTA es Incorrecto");
    e_->Tecla(Qt::Key_F2);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

}  // namespace
