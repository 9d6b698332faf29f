// The retail window's field check: its table of branches by column for the
// base's frame (a column without a row passes unchecked) and the code's
// branch; the component and task rows' branches are in check_boxes.cpp.
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/util_controles.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::Trim;

const std::vector<FrmArticulosBase::FilaRamaCampoValida>& FrmMA_ArticulosSuper::RamasCampoValida() {
    using F = FrmMA_ArticulosSuper;
    static const std::vector<FilaRamaCampoValida> tabla = {
        {{"IDArticulo"}, Rama(&F::CampoValida_IDArticulo)},
        {{"INSUMO_Cantidad"}, Rama(&F::CampoValida_InsumoCantidad)},
        {{"TAREA_MINUTOS"}, Rama(&F::CampoValida_TareaMinutos)},
        // prices
        {{"Costo"}, Rama(&F::CampoValida_Costo)},
        {{"PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8", "IMPUESTOS"},
         Rama(&F::CampoValida_Precio)},
        {{"PorcSeguro"}, Rama(&F::CampoValida_PorcSeguro)},
        {{"UTILIDAD"}, Rama(&F::CampoValida_Utilidad)},
        {{"DTO1", "DTO2", "DTO3", "DTO4", "DTO5", "DTO6", "DTO7", "DTO8", "DTO9", "REC1", "REC2", "REC3"},
         Rama(&FrmArticulosBase::CampoValida_Descuentos)},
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

}  // namespace items::ventana
