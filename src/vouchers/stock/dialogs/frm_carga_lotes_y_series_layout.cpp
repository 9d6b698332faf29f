// FrmCargaLotesySeries: what sets its controls and keys apart from the
// position dialog's, and the settings read at load.
#include "session/config_store.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"

namespace vouchers {

namespace {

const lotes::DisenoDeLotes kDisenoSeries{
    .nombre = "FrmCargaLotesySeries",
    .titulo = "Numeros de Serie",
    .marco = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
    .aceptar = "F2 &Aceptar",
    .fondoEtiqueta = "rgb(160, 160, 160)",  // the button shadow colour
    .aceptaConF2 = true,
    .pasaColumnasInvalidas = true,  // columns 2 and 3 of an entry grid
    .rechazaTrasError = true,
    .columnaCantidad = 3,
    .cantidadesEnteras = true,
    .avisoMenor = "El Stock es Menor a la cantidad solicitada ",
    .columnaIgual = 1,
};

}  // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* parent) : DialogoDeLotes(parent, kDisenoSeries) {}

void FrmCargaLotesySeries::LeeConfiguracion() {
    formatoAsterisco_ = session::CfgSi("ART_FormatoSerieAsterisco", "DATOS");
}

}  // namespace vouchers
