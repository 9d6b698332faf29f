// The sale grid's editor and the competitor survey and offer panel on a real
// X display: the cola's group MAYORISTAS (survey and offer) clicked, the
// panel painted over the prices sub-tab with every caption whole and no label
// past its frame, the editor painted over its cell.
#include <QTest>

#include "items/services/redondeo.h"
#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace {

class CompulsaEnPantalla : public itemstest::VentanaRetail {
protected:
    void BaseAbierta() override {
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioOferta", "7"}})
            Configura(clave, valor);
        items::LeeRedondeoArticulos();
    }
    void TearDown() override {
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
        VentanaRetail::TearDown();
    }
};

TEST_F(CompulsaEnPantalla, PanelYEditorPintados) {
    platform::ui::InstalaFuentePrograma();
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = Abre();
    w.DetalleOn(true);
    Pon("IdArticulo", "14");
    Pon("Costo", "1990");
    Pon("TasaIVA", "21");
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    w.DatosTab1();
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
