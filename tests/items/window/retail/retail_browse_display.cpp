// The retail window's browse tab, a failing load's box and a lookup dialog
// on a real X display: painted, photographed, captions whole.
#include <QTreeWidget>

#include "controls/pagedgrid/bv_db_grid.h"
#include "items/window/display_fixture.h"
#include "items/window/window_fixture.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "platform/ui/flex_grid.h"
#include "support/captions.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorRetail;
using itemstest::InteriorBase;

namespace {

class PlanillaRetailEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {};

TEST_F(PlanillaRetailEnPantalla, GrillaSobrePestanasYPanel) {
    w_->DetalleOn(true);
    // Index 6 is the browse tab; going to it is what loads and shows the grid checked below.
    e_->Pestana(w_->SSTab1, 6);
    ASSERT_TRUE(InteriorBase::BvDbGrid1(*w_)->isVisible());
    // Row 0 holds the column titles, so one item gives 2 rows and passing takes at least two
    // items.
    EXPECT_GT(InteriorBase::BvDbGrid1(*w_)->MsFlexGrid->Rows(), 2);
    // Down over the bottom panel.
    EXPECT_GE(InteriorBase::BvDbGrid1(*w_)->geometry().bottom(), InteriorRetail::FrmPrecios(*w_)->mapTo(w_.get(), QPoint(0, 0)).y());
    const QImage foto = w_->grab().toImage();
    // A blank or one-colour picture has too few colours to pass, so this catches a window that was
    // not painted.
    EXPECT_GT(testsupport::Colores(foto), 2);
    foto.save(testsupport::CarpetaDeFotos() + "super_planilla_pantalla.png");
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
}

TEST_F(PlanillaRetailEnPantalla, CajaDeCargaFallidaSeVe) {
    // Dropped before the tab's first visit, since a grid already holding several items is not read
    // again.
    Ejecuta("DROP VIEW vt_pl_articulos");
    w_->DetalleOn(true);
    // The grid's four reads, each refused by the data layer's box.
    for (int i = 0; i < 4; ++i)
        op_.AnswerMsgBox(platform::ui::vbIgnore).TextContains("Invalid object name 'vt_pl_articulos'");
    // The load runs inside this tab change, so its four answers must already be queued.
    e_->Pestana(w_->SSTab1, 6);
    FotosLegibles("super_planilla_error.png");
}

TEST_F(PlanillaRetailEnPantalla, ListaDeTarifasSeVe) {
    TecleaCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    // Queued before the lookup starts, because the dialog is modal and is checked and closed from
    // in here.
    op_.OnModal("Lib_FrmCons3", [](QDialog& dlg) {
        auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
        EXPECT_THAT(testsupport::CaptionsCortados(d), testing::IsEmpty());
        d.CmdCancelar_Click();
        return d.result();
    });
    // The lookup works on the current field, so it is set first.
    InteriorBase::CampoActual(*w_) = w_->Campo("IdTarifaFlete");
    InteriorBase::ConsultaCampo(*w_);
    FotosLegibles("super_tarifas.png");
}

}  // namespace
