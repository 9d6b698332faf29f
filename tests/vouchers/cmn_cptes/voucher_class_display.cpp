// A voucher window built on the voucher class, on a real X display: its grids
// laid out for an invoice, a production order, a stock movement and a timber
// invoice, painted with every caption whole, a picture of each; and the
// voucher chooser as the operator sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/fonts.h"
#include "session/session_config.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"
#include "vouchers/cmn_cptes/voucher_host.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace {

namespace ui = platform::ui;

// Each test picks a voucher type and the session settings it needs, then calls Revisa, which does
// the layout, the painting and the checks. The chooser test goes its own way, through a scripted
// modal dialog.
class ComprobanteEnPantalla : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        ui::InstalaFuentePrograma();
        // Kept because the timber test changes this session-wide flag; TearDown puts it back even
        // when a test fails.
        maderera_ = session::gMaderera;
    }
    void TearDown() override {
        session::gMaderera = maderera_;
        ConClaseComprobantes::TearDown();
    }

    // Lays the grids out for `tc`, fills them, and checks what reaches the screen. `nombre` only
    // names the picture and labels failures, so two layouts of the same `tc` ("FC" and "maderera")
    // keep separate pictures.
    void Revisa(const std::string& tc, const std::string& nombre) {
        clasecptestest::AnfitrionComprobante w;
        w.Dispone(tc);
        auto& art = *w.MSFlexGrid2;
        // Row 0 is left alone, the two lines below go to rows 1 and 2, and row 3 stays blank.
        art.SetRows(4);
        const std::vector<std::map<int, std::string>> lineas = {
            {{0, "5"}, {1, "CLAVO PUNTA PARIS 2 PULGADAS"}, {5, "KG"}, {8, "12,5"}, {17, "3,50"}, {21, "48,13"},
             {36, "10,5"}, {3, "2"}, {4, "4"}, {10, "3,05"}, {15, "ML"}, {16, "1250,00"}, {90, "12,20"}},
            {{0, "3"}, {1, "DESTORNILLADOR PHILLIPS PH2 X 100MM"}, {5, "UN"}, {8, "4"}, {17, "26,00"},
             {21, "125,84"}, {36, "21"}}};
        for (size_t i = 0; i < lineas.size(); ++i)
            for (const auto& [c, t] : lineas[i]) art.SetTextMatrix(static_cast<int>(i) + 1, c, t);
        w.MSFlexGrid1->SetTextMatrix(1, 0, "  12");
        w.MSFlexGrid1->SetTextMatrix(1, 1, "COLOCACION DE CERAMICOS");
        w.MSFlexGrid1->SetTextMatrix(1, 2, "02:30");
        w.MSFlexGrid3->SetTextMatrix(1, 0, "FLETE A OBRA");
        w.MSFlexGridControl->SetTextMatrix(1, 0, "CLAVO PUNTA PARIS 2 PULGADAS");
        w.show();
        w.activateWindow();
        // The picture is cut from the screen, so the window must be up before it is taken.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        testsupport::Espera(150);
        const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(w));
        // An unpainted window would show only a few colours. As an EXPECT, a failure here still
        // lets the picture be saved.
        EXPECT_GT(testsupport::Colores(img), 8) << nombre;
        img.save(testsupport::CarpetaDeFotos() + QString::fromStdString("comprobante_" + nombre + ".png"));
        EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty()) << nombre;
    }

private:
    bool maderera_ = false;
};

TEST_F(ComprobanteEnPantalla, InvoicePaintsWhole) { Revisa("FC", "FC"); }

TEST_F(ComprobanteEnPantalla, ProductionOrderPaintsWhole) { Revisa("OP", "OP"); }

TEST_F(ComprobanteEnPantalla, StockMovementPaintsWhole) {
    // Set before Revisa, which lays out the grids.
    database::NombreEjecutable() = "Drelkamor";
    Revisa("AJP", "STOCK");
}

TEST_F(ComprobanteEnPantalla, TimberInvoicePaintsWhole) {
    session::gMaderera = true;
    Revisa("FC", "maderera");
}

TEST_F(ComprobanteEnPantalla, VoucherChooserAsTheOperatorSeesIt) {
    testsupport::DisplayOperator pantalla(op_);
    ui::OperatorGuard guardia(pantalla);
    std::vector<std::string> cortados;
    // Runs while the chooser is open inside ConsultaComprobante: the captions have to be measured
    // here, and cancelling lets that call return.
    op_.OnModal("FrmConsComprobantes", [&](QDialog& d) {
        cortados = testsupport::CaptionsCortados(d);
        static_cast<vouchers::FrmConsComprobantes&>(d).CmdCancelar_Click();
        return d.result();
    });
    vouchers::ClsCmnCptes cls;
    // The number starts as "x" so that the empty text expected after cancelling shows it was
    // cleared.
    std::string tc = "NC", nro = "x", complemento, proveedor;
    cls.ConsultaComprobante(tc, nro, std::nullopt, complemento, proveedor);
    EXPECT_EQ(nro, "");
    EXPECT_THAT(cortados, testing::IsEmpty());
    // Stops the test here, since back() needs at least one picture.
    ASSERT_FALSE(pantalla.Fotos().empty());
    const QImage foto = pantalla.Fotos().back().imagen;
    EXPECT_GT(testsupport::Colores(foto), 4);
    foto.save(testsupport::CarpetaDeFotos() + "FrmConsComprobantes.png");
}

}  // namespace
