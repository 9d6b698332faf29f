// The retail side bar's own boxes on a real X display: the delete question
// titled "ATENCION!" and the report's notice, each painted and photographed
// into the build folder, the window's captions still whole.
#include "items/window/display_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using platform::ui::vbNo;
using platform::ui::vbOK;

class ComandosSuperEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {
protected:
    void SetUp() override {
        EnPantallaDe::SetUp();
        w_->DetalleOn(true);
    }
    void FotosYCaptions(const std::string& archivo) {
        FotosLegibles(archivo);
        EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    }
};

TEST_F(ComandosSuperEnPantalla, BorrarPreguntaSeVe) {
    op_.AnswerMsgBox(vbNo).Text("Confirma la baja de este registro?").Title("ATENCION!");
    w_->UtilBriv1_click("BORRAR");
    EXPECT_FALSE(InteriorBase::EsBaja(*w_));
    FotosYCaptions("super_borrar_pregunta.png");
}

TEST_F(ComandosSuperEnPantalla, ReporteNoHabilitadoSeVe) {
    op_.AnswerMsgBox(vbOK).Text("Opcion no habilitada!!").Title("Atencion");
    w_->UtilBriv1_click("REPORTE");
    FotosYCaptions("super_reporte_no_habilitado.png");
}

}  // namespace
