// The retail window's field check: its table of branches by column for the
// base's frame (a column without a row passes unchecked); the branches are
// the base's and those of field_checks_*.cpp.
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/util/text.h"

namespace items::ventana {


// Gives the base's dispatcher this window's branch for each column. The rows hold pointers to
// members, not a window, and the function reads no state of the object it is called on, so one
// table can serve whichever window is being checked. Naming the branches through F lets inherited
// ones and this class's own sit side by side in the same form.
const std::vector<FrmArticulosBase::FilaRamaCampoValida>& FrmMA_ArticulosSuper::RamasCampoValida() {
    using F = FrmMA_ArticulosSuper;
    // Built once, on the first call, and constant afterwards. A row pairs a list of column names
    // with one branch, so columns that share a rule share a row: DTO1 to DTO9 and REC1 to REC3 are
    // twelve names led to CampoValida_Descuentos. A new column is added to the row of its rule, or
    // gets a row of its own; keep each name in one row, or two branches would claim it.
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
         Rama(&F::CampoValida_Descuentos)},
        // record
        {{"CuentaProveedor"}, Rama(&F::CampoValida_CuentaProveedor)},
        {{"CuentaContable", "CuentaContableC"}, Rama(&F::CampoValida_CuentaContable)},
        {{"PuntoMaximo"}, Rama(&F::CampoValida_PuntoMaximo)},
        {{"IdTarifaFlete"}, Rama(&F::CampoValida_IdTarifaFlete)},
        {{"FhDtoDesde"}, Rama(&F::CampoValida_FhDtoDesde)},
        {{"FhDtoHasta"}, Rama(&F::CampoValida_FhDtoHasta)},
        {{"TasaIVA"}, Rama(&F::CampoValida_TasaIVA)},
        {{"descripcion"}, Rama(&F::CampoValida_Descripcion)},
        {{"INSUMO_IDArticulo"}, Rama(&F::CampoValida_InsumoIDArticulo)},
        {{"INSUMO_IDUnidad"}, Rama(&F::CampoValida_InsumoIDUnidad)},
        {{"IdUnidad"}, Rama(&F::CampoValida_IdUnidad)},
        {{"UD_CPRA", "UD_STOCK", "UD_TTE"}, Rama(&F::CampoValida_Unidades)},
        {{"PoliticaPrecios"}, Rama(&F::CampoValida_PoliticaPrecios)},
        {{"TAREA_IDArticulo"}, Rama(&F::CampoValida_TareaIDArticulo)},
        {{"TAREA_SEGUNDOS"}, Rama(&F::CampoValida_TareaSegundos)},
        {{"CoefCpra", "CoefStk", "CoefTTe"}, Rama(&F::CampoValida_Coeficientes)},
        {{"CoefEAN1", "CoefEAN2", "CoefEAN3", "CoefEAN4"}, Rama(&F::CampoValida_CoefEAN)},
        {{"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3", "CodigoBarra4"},
         Rama(&F::CampoValida_CodigosBarra)},
        {{"CodigoArtProveedor"}, Rama(&F::CampoValida_CodigoArtProveedor)},
        {{"IdRubro"}, Rama(&F::CampoValida_IdRubro)},
    };
    // Returned by reference, which stays valid because the table is static.
    return tabla;
}

}  // namespace items::ventana
