// The discount and surcharge fields of both item windows: a typed value must
// be a number; an accepted one runs the window's price chain.
#include "items/forms/field_checks_logic.h"
#include "items/window/item_window_base.h"

namespace items::ventana {

void FrmArticulosBase::CampoValida_Descuentos(ValidacionCampo& v) {
    if (v.valor.empty()) return;
    if (!EsNumeroTexto(v.valor)) {
        Rechaza(v, "Debe ingresar un valor numérico.");
        return;
    }
    CadenaPreciosCampo(v);
}

}  // namespace items::ventana
