// The standard item window on a real X display: shown, driven with keys, its
// boxes and dialogs photographed from the screen.
#include <QDir>
#include <QTest>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "support/display_operator.h"

namespace {

using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

class EnPantalla : public itemstest::VentanaArticulos {
protected:
    void SetUp() override {
        VentanaArticulos::SetUp();
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_);
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(*pantalla_);
        Abre();
        e_ = std::make_unique<itemstest::clerk::Empleado>(*w_);
        e_->Muestra();
    }
    void TearDown() override {
        guardia_.reset();
        VentanaArticulos::TearDown();
    }
    void Carga(const std::string& codigo) {
        e_->Entra(w_->txtFields[0]);
        e_->Escribe(QString::fromStdString(codigo));
        e_->Tecla(Qt::Key_Return);
        ASSERT_TRUE(w_->ArticuloCargado) << codigo;
    }
    // Every picture taken of a box or dialog is of more than one colour.
    void FotosLegibles() {
        ASSERT_FALSE(pantalla_->Fotos().empty());
        for (const auto& f : pantalla_->Fotos()) {
            SCOPED_TRACE(f.que);
            EXPECT_TRUE(f.visible);
            EXPECT_GT(testsupport::Colores(f.imagen), 2) << "drawn in one colour";
        }
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

TEST_F(EnPantalla, ConfirmacionDeCancelarSeVe) {
    Carga("101");
    op_.AnswerMsgBox(vbNo).Text("¿Realmente desea abandonar la carga de datos?");
    e_->Tecla(Qt::Key_Escape);
    FotosLegibles();
    QDir().mkpath(QUENDARIL_BUILD_DIR "/window_pictures");
    pantalla_->Fotos().front().imagen.save(QUENDARIL_BUILD_DIR "/window_pictures/cancelar.png");
}

}  // namespace

