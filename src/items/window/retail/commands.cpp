// The retail window's share of the side bar's commands: the open editors a
// save stores first (the dispatcher is the base's, items/window/commands.cpp).
#include "items/window/retail/frm_ma_articulos_super.h"

#include <QLineEdit>
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"

namespace items::ventana {

bool FrmMA_ArticulosSuper::GuardaEditoresAbiertos() {
    FrmArticulosBase::GuardaEditoresAbiertos();
    if (!txtEditV || !MSFlexGrid6 || txtEditV->isHidden()) return true;
    // A sale-grid value goes into its cell only once its check passed; a
    // refusal keeps the editor open on it and stops the save.
    if (ValidaAlSalir(txtEditV)) return false;
    platform::ui::GuardaEditorEnCelda(*MSFlexGrid6, *txtEditV);
    return true;
}

}  // namespace items::ventana
