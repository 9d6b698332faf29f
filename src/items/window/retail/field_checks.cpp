// The retail window's field check. Its table of checks by column is not
// built yet: every column passes unchecked, as a column without a row of the
// table does.
#include "items/window/retail/frm_ma_articulos_super.h"

namespace items::ventana {

void FrmMA_ArticulosSuper::CampoValida(QWidget* control) {
    if (!control) return;
    HayError = false;
}

}  // namespace items::ventana
