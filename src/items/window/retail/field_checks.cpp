// The retail window's field check: its table of branches by column for the
// base's frame (a column without a row passes unchecked), the code's branch,
// and the record fill of a found code.
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/util_controles.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::Trim;

const std::vector<FrmArticulosBase::FilaRamaCampoValida>& FrmMA_ArticulosSuper::RamasCampoValida() {
    using F = FrmMA_ArticulosSuper;
    static const std::vector<FilaRamaCampoValida> tabla = {
        {{"IDArticulo"}, Rama(&F::CampoValida_IDArticulo)},
    };
    return tabla;
}

// Found: the article loaded (not while saving). New: the code at its width,
// the detail cleared. Either way the detail opens.
void FrmMA_ArticulosSuper::CampoValida_IDArticulo(ValidacionCampo& v) {
    if (CodigoVacio(v)) return;
    if (BuscaArticuloPorCodigo(v.valor)) {
        v.valor = Trim(v.valor);
        ArticuloCargado = true;
        EsNuevo = false;
        if (!Grabando) CargarRegistro();
    } else {
        ArticuloNuevo(v);
    }
    DetalleOn(true);
}

// The fields from the current row of rcsArticulo.
void FrmMA_ArticulosSuper::CargarRegistro() {
    ArticuloCargado = true;
    LlenarCampos(txtFields, rcsArticulo);
}

}  // namespace items::ventana
