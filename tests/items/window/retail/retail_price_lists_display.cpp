// The retail price-lists tab on a real X display: both views filled, the new
// purchase-list frame open, its refusal box painted, every caption whole.
#include <QPushButton>
#include <QTreeWidget>

#include "items/forms/control_utility.h"
#include "items/window/display_fixture.h"
#include "items/window/window_fixture.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using platform::ui::vbOK;

class ListasEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {};

TEST_F(ListasEnPantalla, FrameAndBoxPaintAndCaptionsFit) {
    TecleaCodigo("470");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    // Set by hand along with the fill below, which stands in for the tab's first opening.
    InteriorRetail::ListasCargadas(*w_) = true;
    for (QTreeWidget* v : {InteriorBase::LvwCompras(*w_), InteriorBase::LvwVentas(*w_)}) {
        // Columns go first: setting them leaves the view without rows, so the reverse order would
        // wipe the lists just loaded.
        InteriorBase::ColumnasListas(*w_, v);
        InteriorBase::CargarListasPrecios(*w_, v);
    }
    e_->Pestana(w_->SSTab1, 3);
    e_->Clic(InteriorBase::cmdNuevaListaCompras(*w_));
    ASSERT_FALSE(InteriorBase::frmNLCFrame(*w_)->isHidden());
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    // The frame opens with the article's own supplier filled in, so the account must be blanked
    // for the entry to be refused.
    items::PonTextoControl(w_->Campo("NLCCuentaProveedor"), "");
    // Queued before the click, because the box is answered while the click is still running.
    op_.AnswerMsgBox(vbOK).Text("Debe informar la cuenta del proveedor!").Title("Aviso");
    e_->Clic(InteriorBase::cmdAltaNLC(*w_));
    FotosLegibles("super_listas_nueva_aviso.png");
    // A refused entry leaves the frame open, so this second picture still shows it over the tab.
    EXPECT_TRUE(w_->grab().save(testsupport::CarpetaDeFotos() + "super_listas_nueva.png", "PNG"));
}

}  // namespace
