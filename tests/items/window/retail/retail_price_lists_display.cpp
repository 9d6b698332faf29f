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

namespace {

using platform::ui::vbOK;

class ListasEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {};

TEST_F(ListasEnPantalla, FrameAndBoxPaintAndCaptionsFit) {
    TecleaCodigo("470");
    ASSERT_TRUE(w_->ArticuloCargado);
    w_->ListasCargadas = true;
    for (QTreeWidget* v : {w_->LvwCompras, w_->LvwVentas}) {
        w_->ColumnasListas(v);
        w_->CargarListasPrecios(v);
    }
    e_->Pestana(w_->SSTab1, 3);
    e_->Clic(w_->cmdNuevaListaCompras);
    ASSERT_FALSE(w_->frmNLCFrame->isHidden());
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    items::PonTextoControl(w_->Campo("NLCCuentaProveedor"), "");
    op_.AnswerMsgBox(vbOK).Text("Debe informar la cuenta del proveedor!").Title("Aviso");
    e_->Clic(w_->cmdAltaNLC);
    FotosLegibles("super_listas_nueva_aviso.png");
    EXPECT_TRUE(w_->grab().save(testsupport::CarpetaDeFotos() + "super_listas_nueva.png", "PNG"));
}

}  // namespace
