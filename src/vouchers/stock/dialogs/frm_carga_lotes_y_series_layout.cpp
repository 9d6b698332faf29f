// FrmCargaLotesySeries: the controls at their design places, the load set-up,
// the modal show, Cancelar and the routing of Qt's events to the handlers.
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
#include "platform/util/text.h"
#include "session/config_store.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/lot_dialog_controls.h"

namespace vouchers {

namespace ui = platform::ui;

namespace {

constexpr int kF2 = 113;

}  // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* parent) : FormularioBase(parent) {
    setObjectName("FrmCargaLotesySeries");
    setWindowTitle("Numeros de Serie");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The label on the button shadow colour.
    static_cast<lotes::ControlesDeLotes&>(*this) = lotes::ArmaControles(*this, "F2 &Aceptar", "rgb(160, 160, 160)");
    lotes::ConectaEventos(*this);
}

void FrmCargaLotesySeries::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    ConfiguraIcono();
    formatoAsterisco_ = session::CfgSi("ART_FormatoSerieAsterisco", "DATOS");
    AplicaTema(true);
}

int FrmCargaLotesySeries::Mostrar() {
    MSFlexGrid1->setFocus();
    return ui::ShowModal(*this, "FrmCargaLotesySeries");
}

void FrmCargaLotesySeries::CmdCancelar_Click() { reject(); }

void FrmCargaLotesySeries::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == kF2) {
        KeyCode = 0;
        CmdAceptar_Click();
    } else if (KeyCode == ui::vbKey::Escape && txtEdit->isHidden()) {
        // Cancelar is the dialog's cancel button; in the editor Esc only leaves the editor.
        KeyCode = 0;
        CmdCancelar_Click();
    }
}

void FrmCargaLotesySeries::MSFlexGrid1_KeyPress(int KeyAscii) { MsflexGridEdt(MSFlexGrid1, txtEdit, KeyAscii); }

void FrmCargaLotesySeries::MSFlexGrid1_LeaveCell() { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); }

void FrmCargaLotesySeries::MSFlexGrid1_GotFocus() { ui::GuardaEditorEnCelda(*MSFlexGrid1, *txtEdit); }

void FrmCargaLotesySeries::txtEdit_KeyDown(int KeyCode, int Shift) {
    CampoValida(txtEdit);
    if (errorEnCampo_) return;  // the editor keeps the refused text
    EditKeyCode(MSFlexGrid1, txtEdit, KeyCode, Shift);
}

int FrmCargaLotesySeries::txtEdit_KeyPress(int KeyAscii) {
    if (KeyAscii == ui::vbKey::Return) return 0;
    items::FiltroGeneralTeclas(*txtEdit, KeyAscii);
    return KeyAscii;
}

}  // namespace vouchers
