// FrmLoteyPosicion: the controls at their design places, the load set-up, the
// modal show, Cancelar and the routing of Qt's events to the handlers.
#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include "items/forms/control_utility.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/dialogs/lot_dialog_controls.h"

namespace vouchers {

namespace ui = platform::ui;

FrmLoteyPosicion::FrmLoteyPosicion(QWidget* parent) : FormularioBase(parent) {
    setObjectName("FrmLoteyPosicion");
    setWindowTitle("Posiciones");
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    static_cast<lotes::ControlesDeLotes&>(*this) = lotes::ArmaControles(*this, "&Aceptar", "rgb(192, 255, 192)");
    BotonProponer = Toolbar1->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QString());
    BotonProponer->setToolTip("Proponer Automaticamente");
    connect(BotonProponer, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(3); });
    lotes::ConectaEventos(*this);
}

void FrmLoteyPosicion::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    ConfiguraIcono();
    AplicaTema(true);
}

int FrmLoteyPosicion::Mostrar() {
    MSFlexGrid1->setFocus();
    return ui::ShowModal(*this, "FrmLoteyPosicion");
}

void FrmLoteyPosicion::CmdCancelar_Click() { reject(); }

void FrmLoteyPosicion::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // Cancelar is the dialog's cancel button; in the editor Esc only leaves the editor.
    if (KeyCode == ui::vbKey::Escape && txtEdit->isHidden()) {
        KeyCode = 0;
        CmdCancelar_Click();
    }
}

void FrmLoteyPosicion::MSFlexGrid1_KeyPress(int KeyAscii) { MsflexGridEdt(MSFlexGrid1, txtEdit, KeyAscii); }

void FrmLoteyPosicion::MSFlexGrid1_LeaveCell() { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); }

void FrmLoteyPosicion::MSFlexGrid1_GotFocus() { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); }

void FrmLoteyPosicion::txtEdit_KeyDown(int KeyCode, int Shift) {
    CampoValida(txtEdit);
    if (errorEnCampo_) return;  // the editor keeps the refused text
    EditKeyCode(MSFlexGrid1, txtEdit, KeyCode, Shift);
}

int FrmLoteyPosicion::txtEdit_KeyPress(int KeyAscii) {
    if (KeyAscii == ui::vbKey::Return) return 0;
    items::FiltroGeneralTeclas(*txtEdit, KeyAscii);
    return KeyAscii;
}

}  // namespace vouchers
