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

namespace vouchers {

namespace ui = platform::ui;

namespace {

constexpr int kF2 = 113;

}  // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* parent) : FormularioBase(parent) {
    setObjectName("FrmCargaLotesySeries");
    setWindowTitle("Numeros de Serie");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::RectTwips(0, 0, 6675, 4005).size());

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setGeometry(ui::RectTwips(0, 0, 6675, 420));
    Toolbar1->setMovable(false);
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    BotonLlenar = Toolbar1->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QString());
    BotonLlenar->setToolTip("Llenar las demas celdas con el valor de las seleccionadas");
    BotonBlanquear = Toolbar1->addAction(style()->standardIcon(QStyle::SP_DialogResetButton), QString());
    BotonBlanquear->setToolTip("Blanquear las Celdas a partir de la celda seleccionada");

    lblArticulo = new QLabel(QString::fromUtf8("Artículo-Descripción"), this);
    lblArticulo->setObjectName("lblArticulo");
    lblArticulo->setGeometry(ui::RectTwips(0, 480, 6615, 255));
    lblArticulo->setAlignment(Qt::AlignCenter);
    lblArticulo->setStyleSheet("QLabel { background-color: rgb(160, 160, 160); color: black; }");  // button shadow
    QFont fuente("Times New Roman");
    fuente.setPointSizeF(9);
    fuente.setItalic(true);
    lblArticulo->setFont(fuente);

    MSFlexGrid1 = new ui::FlexGrid(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setGeometry(ui::RectTwips(0, 720, 6615, 2895));
    MSFlexGrid1->SetRows(2);
    MSFlexGrid1->SetCols(2);
    MSFlexGrid1->SetFixedRows(1);
    MSFlexGrid1->SetFixedCols(1);

    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName("txtEdit");
    txtEdit->setFrame(false);
    txtEdit->hide();

    CmdAceptar = new QPushButton("F2 &Aceptar", this);
    CmdAceptar->setObjectName("CmdAceptar");
    CmdAceptar->setGeometry(ui::RectTwips(1080, 3720, 1695, 255));
    CmdCancelar = new QPushButton("&Cancelar", this);
    CmdCancelar->setObjectName("CmdCancelar");
    CmdCancelar->setGeometry(ui::RectTwips(3720, 3720, 1695, 255));
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setTabOrder(MSFlexGrid1, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    ui::MarcaVistaPrevia(MSFlexGrid1);
    ui::MarcaVistaPrevia(txtEdit);
    connect(MSFlexGrid1, &ui::FlexGrid::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
    });
    connect(MSFlexGrid1, &ui::FlexGrid::KeyPress, this, [this](int& KeyAscii) { MSFlexGrid1_KeyPress(KeyAscii); });
    connect(MSFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    connect(MSFlexGrid1, &ui::FlexGrid::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
    ui::EventosEditor* editor = ui::EventosDe(txtEdit);
    connect(editor, &ui::EventosEditor::KeyDown, this, [this](int& KeyCode, int Shift) {
        Form_KeyDown(KeyCode, Shift);
        if (KeyCode == 0 || !items::EsTeclaNavegacion(KeyCode, true)) return;
        txtEdit_KeyDown(KeyCode, Shift);
        KeyCode = 0;
    });
    connect(editor, &ui::EventosEditor::KeyPress, this, [this](int& KeyAscii) { KeyAscii = txtEdit_KeyPress(KeyAscii); });
    connect(BotonLlenar, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(1); });
    connect(BotonBlanquear, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(2); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

void FrmCargaLotesySeries::Form_Load() {
    if (cargado_) return;
    cargado_ = true;
    platform::suite::gUtilGeneral().PreparaVentana(*this, 0);
    ConfiguraIcono();
    formatoAsterisco_ = platform::text::IEquals(session::Cfg("ART_FormatoSerieAsterisco", "DATOS"), "SI");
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
