// The plain totals holder "Form1" on a real X display: painted, with every
// caption and frame title whole and no control over another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>

#include "items/forms/control_utility.h"
#include "items/services/totals_holder_form.h"
#include "items/window/display_layout.h"
#include "platform/ui/fonts.h"
#include "session/session_config.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"

namespace {

// The check works on the screen itself as well as on the widget tree: the picture shows whether
// the form got painted, and the font metrics show whether its texts would be cut.
TEST(SostenedorEnPantalla, TheHolderPaintsWithItsCaptionsWhole) {
    platform::ui::InstalaFuentePrograma();
    // The number of decimals is a process-wide setting, given before the form formats 1234567.89
    // and cleared at the end so that later tests don't inherit it.
    session::gCantidadDecimales = "2";
    items::FormularioTotales h;
    h.pTotal(ado::Currency::FromDouble(1234567.89));
    h.Show();
    h.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
    testsupport::Espera(150);

    // The form's corner is mapped to screen coordinates to cut its area out of the screen picture;
    // a window that was never painted would show few colours there.
    const QImage img = testsupport::PantallaDesdeAfuera().copy(QRect(h.mapToGlobal(QPoint(0, 0)), h.size()));
    EXPECT_GT(testsupport::Colores(img), 8);
    img.save(testsupport::CarpetaDeFotos() + "pantalla_FrmMvVentasTotales.png");
    EXPECT_EQ(h.TxtTot_Debitos()->text().toStdString(), "1234567" + items::SeparadorDecimal() + "89");

    EXPECT_THAT(testsupport::CaptionsCortados(h), testing::IsEmpty());
    std::vector<std::string> titulos;
    // A group box cuts a long title without any error, so each visible one needs its title's width
    // plus 16 pixels.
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

}  // namespace
