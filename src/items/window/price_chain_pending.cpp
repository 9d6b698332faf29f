// The price chain a field's branch runs, until the windows' own chains join
// this branch: the standard window's as its discount branch runs it, the
// retail window's empty (replaced at merge).
#include "items/window/field_checks_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"

namespace items::ventana {

void FrmMA_Articulos::CadenaPreciosCampo(ValidacionCampo& v) {
    AplicaPolitica(v);
    if (HayError) return;
    CostoAnterior = ImporteTexto(TextoCampo("Costo"));
    CalculaUtilidades(v.columna);
}

void FrmMA_ArticulosSuper::CadenaPreciosCampo(ValidacionCampo&) {
    // replaced at merge
}

}  // namespace items::ventana
