// The control-totals grid filled for a voucher with a task, articles of three
// rubros and another concept, on a real X display: a picture of it.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"
#include "vouchers/cmn_cptes/voucher_host.h"

namespace {

// Fills the control-totals grid of a host window from its task, article and concept grids, checks
// a few cells and then photographs the grid on the screen. The cells are checked before the window
// is shown, so a wrong total stops or fails the test apart from any painting trouble.
class TotalesEnPantalla : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        // The picture depends on the program's font, so it is installed before the window is
        // built.
        platform::ui::InstalaFuentePrograma();
    }
};

TEST_F(TotalesEnPantalla, ControlTotalsByRubro) {
    clasecptestest::AnfitrionComprobante w;
    w.Dispone("FC");
    w.MSFlexGrid1->SetRows(3);
    w.MSFlexGrid1->SetTextMatrix(1, 0, "  12");
    w.MSFlexGrid1->SetTextMatrix(1, 2, "02:30");
    w.MSFlexGrid1->SetTextMatrix(2, 0, "  14");
    w.MSFlexGrid1->SetTextMatrix(2, 2, "0:45");
    auto& art = *w.MSFlexGrid2;
    art.SetRows(5);
    const char* lineas[][3] = {{"5", "12", "   1"}, {"3", "4", "   1"}, {"21", "6", "   5"}, {"9", "2", "   3"}};
    for (int i = 0; i < 4; ++i) {
        art.SetTextMatrix(i + 1, 0, lineas[i][0]);
        art.SetTextMatrix(i + 1, 8, lineas[i][1]);
        art.SetTextMatrix(i + 1, 28, lineas[i][2]);
    }
    w.MSFlexGrid3->SetRows(2);
    w.MSFlexGrid3->SetTextMatrix(1, 0, "FLETE A OBRA");
    QTabWidget tabs;
    for (const char* t : {"Tareas", "Articulos", "Otros Conceptos"}) tabs.addTab(new QWidget, t);
    vouchers::ClsCmnCptes cls;
    // The eight rows are the header, the three tab totals, one line for each of rubros 1, 5 and 3,
    // and the closing line. Tasks add up as 2:30 + 0:45 = 3:15.
    cls.TotalizadorControl(*w.MSFlexGrid1, art, *w.MSFlexGrid3, *w.MSFlexGridControl, vouchers::PestanasDe(tabs), true,
                           false);
    ASSERT_EQ(w.MSFlexGridControl->Rows(), 8);
    EXPECT_EQ(w.MSFlexGridControl->TextMatrix(1, 2), "3:15");
    EXPECT_EQ(w.MSFlexGridControl->TextMatrix(3, 0), "1-FERRETERIA");

    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    testsupport::Espera(150);
    auto* g = w.MSFlexGridControl;
    const QImage img =
        testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(*g));
    // A grid that had not been painted would show hardly any colours.
    EXPECT_GT(testsupport::Colores(img), 4);
    img.save(testsupport::CarpetaDeFotos() + "comprobante_totales_control.png");
}

}  // namespace
