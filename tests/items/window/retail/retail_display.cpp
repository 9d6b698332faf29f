// The retail item window on a real X display: every page shown, painted and
// photographed into the build folder, its captions measured.
#include <QDir>
#include <QTabWidget>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"

namespace {

class SuperEnPantalla : public itemstest::VentanaRetail {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        VentanaRetail::SetUp();
        Abre();
        e_ = std::make_unique<itemstest::clerk::Empleado>(*w_);
        e_->Muestra();
    }
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

TEST_F(SuperEnPantalla, PestanasPintadasYCaptionsEnteros) {
    QDir().mkpath(QUENDARIL_BUILD_DIR "/window_pictures");
    std::vector<std::string> cortados;
    auto pagina = [&](const std::string& nombre) {
        testsupport::Espera(150);
        const QImage pantalla = testsupport::PantallaDesdeAfuera();
        const QImage img = pantalla.copy(QRect(w_->mapToGlobal(QPoint(0, 0)), w_->size()));
        EXPECT_GT(testsupport::Colores(img), 8) << nombre;
        img.save(QString::fromStdString(QUENDARIL_BUILD_DIR "/window_pictures/super_" + nombre + ".png"));
        for (const std::string& c : testsupport::CaptionsCortados(*w_)) cortados.push_back(nombre + " " + c);
    };
    const char* const general[] = {"general", "precios", "masdatos"};
    for (int i = 0; i < 3; ++i) {
        e_->Pestana(w_->SSTab1, 0);
        e_->Pestana(w_->SSTab2, i);
        pagina(general[i]);
    }
    const char* const otras[] = {"", "observaciones", "datos", "listas", "insumos", "otras", "planilla"};
    for (int i = 1; i < w_->SSTab1->count(); ++i) {
        e_->Pestana(w_->SSTab1, i);
        pagina(otras[i]);
    }
    std::sort(cortados.begin(), cortados.end());
    cortados.erase(std::unique(cortados.begin(), cortados.end()), cortados.end());
    EXPECT_THAT(cortados, testing::IsEmpty());
}

}  // namespace
