// The retail window kept open for several articles in a row, as a clerk uses
// it on the retail station's database: a save made from the "Datos" tab
// clears the window, and the next article loaded and saved unedited keeps
// every one of its sale-list rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/retail_clerk_rules.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "support/test_db.h"

namespace {

namespace clerk = itemstest::clerk;
using itemstest::InteriorBase;

struct Par {
    const char* primero;  // saved with F2 from the "Datos" tab
    const char* segundo;  // loaded next and saved unedited
};

void PrintTo(const Par& p, std::ostream* os) { *os << p.primero << " then " << p.segundo; }

class SesionRetail : public itemstest::VentanaRetail, public testing::WithParamInterface<Par> {
public:
    SesionRetail() {
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(testsupport::Estacion::Retail), db_.path(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

protected:
    const char* Locale() const override { return "es_AR.UTF-8"; }
    void Carga(const std::string& codigo) {
        e_->CargaCodigo(codigo);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }
    std::unique_ptr<clerk::Empleado> e_;
};

TEST_P(SesionRetail, SaleListRowsKeptAfterASaveFromTheDatosTab) {
    auto& w = Abre();
    e_ = std::make_unique<clerk::Empleado>(w);
    e_->Muestra();
    Carga(GetParam().primero);
    e_->Pestana(w.SSTab1, 2);
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);
    e_->Tecla(Qt::Key_F2);
    ASSERT_FALSE(InteriorBase::HayError(w));
    ASSERT_FALSE(InteriorBase::ArticuloCargado(w));
    Carga(GetParam().segundo);
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    e_->Tecla(Qt::Key_F2);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_THAT(clerk::FueraDeRegla(antes, db_.path(), clerk::ReglaGrabacionRetail), testing::IsEmpty());
}

// The pair a clerk tried on the display: all ten of 14's rows were lost once.
INSTANTIATE_TEST_SUITE_P(Demo, SesionRetail, testing::Values(Par{"19", "14"}),
                         [](const auto& info) {
                             return std::string("A") + info.param.primero + "_" + info.param.segundo;
                         });

}  // namespace
