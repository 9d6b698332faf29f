// The retail window's check boxes: a change of a flag box, by the user or by
// code, runs ChkFields_Click.
#include "items/window/retail/frm_ma_articulos_super.h"

#include <QCheckBox>
#include "items/forms/control_utility.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;

void FrmMA_ArticulosSuper::ChkFields_Click(int Index) {
    QCheckBox* caja = ChkFields.at(static_cast<size_t>(Index));
    const std::string campo = ColumnaDe(caja);
    if (caja->isChecked()) {
        ExcluyeLotePerecederoTalle(campo);
        if (IEquals(campo, "Exento")) PonTextoControl(Campo("TasaIVA"), "0");
    }
    // A weighed article's unit can be changed, ticked or not.
    if (IEquals(campo, "Pesable"))
        if (QWidget* unidad = Campo("IdUnidad")) unidad->setEnabled(true);
    QCheckBox* talle = Check("UsaTalle");
    FrmTalleColorSexo->setVisible(talle && talle->isChecked());
}

}  // namespace items::ventana
