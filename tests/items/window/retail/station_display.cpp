// The retail item window on the retail station's own database (demoretail) on
// a real X display, as its clerk meets it: the cola loaded, its prices page
// over the sale grid titled with the station's price classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "items/window/display_fixture.h"
#include "items/window/display_layout.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "support/test_db.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorRetail;

class RetailDeLaEstacion : public itemstest::VentanaRetail {
public:
    RetailDeLaEstacion() {
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(testsupport::Estacion::Retail), db_.path(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

class EstacionRetailEnPantalla : public itemstest::EnPantallaDe<RetailDeLaEstacion> {};

TEST_F(EstacionRetailEnPantalla, PreciosDeLaColaSobreLaGrillaDeVentas) {
    TecleaCodigo("14");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    e_->Pestana(w_->SSTab1, 0);
    e_->Pestana(w_->SSTab2, 1);
    testsupport::Espera(100);

    // The sale grid names the station's classes, and lists the cola's lists.
    platform::ui::FlexGrid& g = *InteriorRetail::MSFlexGrid6(*w_);
    std::vector<std::string> titulos, listas;
    for (int c = 0; c < g.Cols(); ++c) titulos.push_back(platform::text::Trim(g.TextMatrix(0, c)));
    for (int r = 1; r < g.Rows(); ++r) listas.push_back(platform::text::Trim(g.TextMatrix(r, 0)));
    EXPECT_THAT(titulos, testing::IsSupersetOf({"VENTA", "COMPULSA", "SUGERIDO", "OFERTA"}));
    EXPECT_THAT(listas, testing::Contains("LISTA DELIVERY"));

    // Nothing drawn over another control, no caption cut.
    EXPECT_THAT(itemstest::ControlesEncimados(*w_), testing::IsEmpty());
    EXPECT_THAT(itemstest::TextosCortados(*w_), testing::IsEmpty());

    const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(*w_));
    ASSERT_TRUE(img.save(testsupport::CarpetaDeFotos() + "super_estacion_precios.png"));
}

}  // namespace
