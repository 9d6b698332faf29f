// The sale grid's editor and the competitor survey and offer panel on a real
// X display: the cola's group MAYORISTAS (survey and offer) clicked, the
// panel painted over the prices sub-tab with every caption whole and no label
// past its frame, the editor painted over its cell.
#include <QTest>

#include "items/window/retail/sale_grid_display_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;

namespace {

class CompulsaEnPantalla : public itemstest::GrillaVentasEnPantalla {};

TEST_F(CompulsaEnPantalla, PanelYEditorPintados) {
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = MuestraCola(/*detalle=*/true);
    auto& e = *e_;
    e.Pestana(w.SSTab2, 1);
    auto& g = *InteriorRetail::MSFlexGrid6(w);
    auto clic = [&](int fila, int col) {
        const QModelIndex i = g.model()->index(fila, col);
        g.scrollTo(i);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.visualRect(i).center());
        itemstest::clerk::Empleado::Procesa();
    };
    clic(6, 1);
    clic(5, 1);
    ASSERT_TRUE(InteriorRetail::FrmCompulsa(w)->isVisible());
    e.Escribe("4");
    ASSERT_TRUE(InteriorRetail::txtEditV(w)->isVisible());
    testsupport::Espera(150);
    EXPECT_THAT(testsupport::CaptionsCortados(*InteriorRetail::FrmCompulsa(w)), testing::IsEmpty());
    for (QLabel* l : InteriorRetail::FrmCompulsa(w)->findChildren<QLabel*>())
        EXPECT_TRUE(InteriorRetail::FrmCompulsa(w)->rect().contains(l->geometry())) << l->objectName().toStdString();
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    const QImage panel = pantalla.copy(testsupport::EnPantalla(*InteriorRetail::FrmCompulsa(w)));
    EXPECT_GT(testsupport::Colores(panel), 3);
    const QImage editor = pantalla.copy(testsupport::EnPantalla(*InteriorRetail::txtEditV(w)));
    EXPECT_GT(testsupport::Colores(editor), 1);
    pantalla.copy(testsupport::EnPantalla(w))
        .save(testsupport::CarpetaDeFotos() + "super_compulsa_editor.png");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

}  // namespace
