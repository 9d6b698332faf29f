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

namespace {

class CompulsaEnPantalla : public itemstest::GrillaVentasEnPantalla {};

TEST_F(CompulsaEnPantalla, PanelYEditorPintados) {
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = MuestraCola(/*detalle=*/true);
    auto& e = *e_;
    e.Pestana(w.SSTab2, 1);
    auto& g = *w.MSFlexGrid6;
    auto clic = [&](int fila, int col) {
        const QModelIndex i = g.model()->index(fila, col);
        g.scrollTo(i);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.visualRect(i).center());
        itemstest::clerk::Empleado::Procesa();
    };
    clic(6, 1);
    clic(5, 1);
    ASSERT_TRUE(w.FrmCompulsa->isVisible());
    e.Escribe("4");
    ASSERT_TRUE(w.txtEditV->isVisible());
    testsupport::Espera(150);
    EXPECT_THAT(testsupport::CaptionsCortados(*w.FrmCompulsa), testing::IsEmpty());
    for (QLabel* l : w.FrmCompulsa->findChildren<QLabel*>())
        EXPECT_TRUE(w.FrmCompulsa->rect().contains(l->geometry())) << l->objectName().toStdString();
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    const QImage panel = pantalla.copy(QRect(w.FrmCompulsa->mapToGlobal(QPoint(0, 0)), w.FrmCompulsa->size()));
    EXPECT_GT(testsupport::Colores(panel), 3);
    const QImage editor = pantalla.copy(QRect(w.txtEditV->mapToGlobal(QPoint(0, 0)), w.txtEditV->size()));
    EXPECT_GT(testsupport::Colores(editor), 1);
    pantalla.copy(QRect(w.mapToGlobal(QPoint(0, 0)), w.size()))
        .save(testsupport::CarpetaDeFotos() + "super_compulsa_editor.png");
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
}

}  // namespace
