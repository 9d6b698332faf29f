// The retail window's page "Datos" on a real X display with the yerba's
// price history loaded: painted, photographed into the build folder, its
// captions and the grid's headers whole.
#include <QDir>
#include <QFontMetrics>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/twips.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorBase;

namespace {

class HistorialEnPantalla : public itemstest::VentanaRetail {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        VentanaRetail::SetUp();
    }
};

TEST_F(HistorialEnPantalla, DatosConHistorial) {
    auto& w = Abre();
    w.DetalleOn(true);  // a code typed opens the detail and its tabs
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.Pestana(w.SSTab1, 2);
    items::PonTextoControl(w.txtFields[0], "119");
    InteriorBase::CmdPreciosHis(w)->click();
    ASSERT_EQ(InteriorBase::MSFlexGrid1(w)->Rows(), 13);
    testsupport::Espera(150);
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    const QImage img = pantalla.copy(testsupport::EnPantalla(w));
    EXPECT_GT(testsupport::Colores(img), 8);
    img.save(testsupport::CarpetaDeFotos() + "super_datos_historial.png");
    EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty());
    // Each header fits its column in the window's font.
    const QFontMetrics medida(InteriorBase::MSFlexGrid1(w)->font());
    for (int c = 0; c < 15; ++c) {
        const QString titulo = QString::fromStdString(InteriorBase::MSFlexGrid1(w)->TextMatrix(0, c));
        EXPECT_LE(platform::ui::PixelsToTwips(medida.horizontalAdvance(titulo)), InteriorBase::MSFlexGrid1(w)->ColWidth(c))
            << titulo.toStdString();
    }
}

}  // namespace
