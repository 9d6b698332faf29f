// The retail item window on a real X display: every page shown, painted and
// photographed into the build folder, its captions measured.
#include "items/window/clerk_harness.h"
#include "items/window/display_pages.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"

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
    const std::vector<std::string> cortados = itemstest::FotografiaPaginas(
        *w_, *e_, "super_",
        {"general", "precios", "masdatos", "observaciones", "datos", "listas", "insumos", "otras", "planilla"});
    EXPECT_THAT(cortados, testing::IsEmpty());
}

}  // namespace
