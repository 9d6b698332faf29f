// The plain totals holder "Form1" on a real X display: painted, with every
// caption and frame title whole and no control over another, alone and as a
// full totalling of a voucher shows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>

#include "items/forms/control_utility.h"
#include "items/items_fixture.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_holder_form.h"
#include "items/window/display_layout.h"
#include "platform/ui/fonts.h"
#include "session/session_config.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "platform/ui/flex_grid.h"
#include "session/station_locale.h"

namespace {

// Shows the plain holder on the real display twice and judges what is painted: once directly with
// only a total set, then modally in the middle of a totalling run by clsTotales. Both times the
// captions and the controls' places are checked and a picture is saved. In the modal case the
// holder is at hand only inside the OnModal handler, so the findings are copied out there and
// asserted once Totalizar has returned.
TEST(SostenedorEnPantalla, TheHolderPaintsWithItsCaptionsWhole) {
    platform::ui::InstalaFuentePrograma();
    session::gCantidadDecimales = "2";
    vouchers::FormularioTotales h;
    h.pTotal(ado::Currency::FromDouble(1234567.89));
    h.Show();
    h.activateWindow();
    // Fatal on purpose: the checks below read the screen, and a window not yet exposed has nothing
    // painted to judge.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
    testsupport::Espera(150);

    const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(h));
    EXPECT_GT(testsupport::Colores(img), 8);
    img.save(testsupport::CarpetaDeFotos() + "pantalla_FrmMvVentasTotales.png");
    // The amount carries no thousands sign, and its decimal sign is asked of the station, so the
    // check does not depend on the locale.
    EXPECT_EQ(h.TxtTot_Debitos()->text().toStdString(), "1234567" + items::SeparadorDecimal() + "89");

    EXPECT_THAT(testsupport::CaptionsCortados(h), testing::IsEmpty());
    std::vector<std::string> titulos;
    // A title needs 16 pixels beyond its text: one 90 wide is reported in a frame narrower than
    // 106. Hidden frames are passed over.
    for (QGroupBox* g : h.findChildren<QGroupBox*>())
        if (g->isVisible() && QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 > g->width())
            titulos.push_back(g->objectName().toStdString());
    EXPECT_THAT(titulos, testing::IsEmpty());
    // The amount fits its box.
    const QLineEdit* debitos = h.TxtTot_Debitos();
    EXPECT_LT(QFontMetrics(debitos->font()).horizontalAdvance(debitos->text()) + 8, debitos->width());
    EXPECT_THAT(itemstest::ControlesEncimados(h), testing::IsEmpty());
    h.Hide();
    session::gCantidadDecimales.clear();
}

// A voucher of 1020304.05 net at 21 %, totalled in full: the holder shown
// modally with what the voucher handed over, its debits box holding the
// amount to collect, never accepted.
class SostenedorEntregado : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        ConArticulos::SetUp();
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_);
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(*pantalla_);
    }
    void TearDown() override {
        // The guard refers to pantalla_ and was made after the base's SetUp, so it ends before the
        // base is taken down.
        guardia_.reset();
        ConArticulos::TearDown();
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
};

TEST_F(SostenedorEntregado, AfterAFullHandOverThePlainHolderPaintsWhole) {
    sessiontest::EstacionEnLocale estacion("es_AR.UTF-8");
    platform::ui::FlexGrid otros;
    // Seven columns, so that column 6, the concept's exempt mark, exists; left empty, it makes the
    // concept taxed.
    otros.SetCols(7);
    otros.SetRows(2);
    otros.SetTextMatrix(1, 0, "Flete");
    otros.SetTextMatrix(1, 1, "1020304,05");
    vouchers::clsTotales t;
    t.mTotalCobrarComanda = t.ObtieneImporte(nullptr, nullptr, &otros, "1", "A");

    std::vector<std::string> cortados, encimados, campos;
    std::string debitos;
    op_.OnModal("FrmMvVentasTotales", [&](QDialog& d) {
        auto& h = static_cast<vouchers::FormularioTotales&>(d);
        cortados = testsupport::CaptionsCortados(d);
        encimados = itemstest::ControlesEncimados(d);
        debitos = h.TxtTot_Debitos()->text().toStdString();
        for (QLineEdit* c : h.TxtFields()) campos.push_back(items::DataFieldDe(c) + (c->isEnabled() ? "" : " off"));
        // Closing without accepting ends the modal display and lets Totalizar go on, which is why
        // Aceptar stays false below.
        d.close();
        return d.result();
    });
    t.Totalizar(nullptr, nullptr, &otros, "1", "A");

    ASSERT_EQ(pantalla_->Fotos().size(), 1u);
    const auto& foto = pantalla_->Fotos()[0];
    EXPECT_TRUE(foto.visible);
    EXPECT_GT(testsupport::Colores(foto.imagen), 8);
    foto.imagen.save(testsupport::CarpetaDeFotos() + "pantalla_FrmMvVentasTotales_entregado.png");
    EXPECT_THAT(cortados, testing::IsEmpty());
    EXPECT_THAT(encimados, testing::IsEmpty());
    // 1020304.05 plus its 21 %, 214263.8505, is 1234567.9005, shown at two decimals with the comma
    // of es_AR.
    EXPECT_EQ(debitos, "1234567,90");
    // ADMIN may give discounts: the five fields stay open.
    EXPECT_THAT(campos, testing::Each(testing::Not(testing::EndsWith(" off"))));
    EXPECT_FALSE(t.Aceptar);
    EXPECT_FALSE(t.TieneFrmMvVTotales());
}

}  // namespace
