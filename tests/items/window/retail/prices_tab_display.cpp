// The retail window's prices sub-tab on a real X display in draft mode: the
// demo cola loaded with its draft marks, the summary opened by its icon,
// painted and photographed, every caption whole.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"
#include "session/startup_routine.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

namespace {

// Drives the retail window as a clerk would and checks it from what reaches the screen. SetUp
// stores the class settings and turns on session::gBorrador before the test opens the window, so
// the load of article 14 already runs in draft mode. The test then opens the summary, grabs the
// screen once and cuts both the summary and the window out of that one image. The flag is global,
// so SetUp keeps its old value and TearDown puts it back for later tests.
class PreciosBorradorEnPantalla : public itemstest::VentanaRetail {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        VentanaRetail::SetUp();
        for (const auto& [clave, valor] : std::vector<std::pair<std::string, std::string>>{
                 {"ClasePrecioVenta", "4"}, {"NOM_PCLASE4", "VENTA"}, {"ClasePrecioOferta", "7"}})
            Configura(clave, valor);
        borrador_ = session::gBorrador;
        session::gBorrador = true;
        // The answer is nullopt, a cancel, and it is registered before the window opens so that it
        // is ready for the prompt.
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    }
    void TearDown() override {
        session::gBorrador = borrador_;
        VentanaRetail::TearDown();
    }
    bool borrador_ = false;
};

TEST_F(PreciosBorradorEnPantalla, ResumenPintadoYCaptionsEnteros) {
    auto& w = Abre();
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.Entra(w.txtFields[0]);
    e.Escribe("14");
    e.Tecla(Qt::Key_Return);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    w.SSTab1->setCurrentIndex(0);
    w.SSTab2->setCurrentIndex(1);
    ASSERT_FALSE(InteriorRetail::ImgToolTips(w)->isHidden());
    e.Clic(InteriorRetail::ImgToolTips(w));
    ASSERT_FALSE(InteriorRetail::txtToolsTips(w)->isHidden());
    // isHidden only tells the widget's state; the wait gives the display time to paint the summary
    // before the grab.
    testsupport::Espera(150);
    const QImage pantalla = testsupport::PantallaDesdeAfuera();
    const QImage resumen = pantalla.copy(testsupport::EnPantalla(*InteriorRetail::txtToolsTips(w)));
    // At least three colours are needed, so a flat box fails even with a border in a second
    // colour.
    EXPECT_GT(testsupport::Colores(resumen), 2) << "the summary drawn in one colour";
    QDir().mkpath(QUENDARIL_BUILD_DIR "/window_pictures");
    pantalla.copy(testsupport::EnPantalla(w))
        .save(QString::fromStdString(QUENDARIL_BUILD_DIR "/window_pictures/super_precios_borrador.png"));
    EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty());
}

}  // namespace
