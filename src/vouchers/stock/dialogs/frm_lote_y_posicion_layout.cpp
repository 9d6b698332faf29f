// FrmLoteyPosicion: what sets its controls and keys apart from the lot and
// serial dialog's, with the toolbar's proposal button.
#include <QAction>
#include <QStyle>
#include <QToolBar>

#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace vouchers {

namespace {

const lotes::DisenoDeLotes kDisenoPosiciones{
    .nombre = "FrmLoteyPosicion",
    .titulo = "Posiciones",
    .marco = Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
    .aceptar = "&Aceptar",
    .fondoEtiqueta = "rgb(192, 255, 192)",
    .aceptaConF2 = false,
    .pasaColumnasInvalidas = false,
    .rechazaTrasError = false,  // an error ends the check with the value taken
    .columnaCantidad = FrmLoteyPosicion::kCantidad,
    .cantidadesEnteras = false,
    .avisoMenor = "La suma de cantidades informadas es Menor a la cantidad solicitada ",
    .columnaIgual = FrmLoteyPosicion::kUnidad,
};

}  // namespace

FrmLoteyPosicion::FrmLoteyPosicion(QWidget* parent) : DialogoDeLotes(parent, kDisenoPosiciones) {
    BotonProponer = Toolbar1->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString());
    BotonProponer->setToolTip("Proponer Automaticamente");
    connect(BotonProponer, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(3); });
}

}  // namespace vouchers
