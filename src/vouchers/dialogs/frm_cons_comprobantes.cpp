// The voucher chooser's window and its two buttons.
#include <QLabel>
#include <QPushButton>

#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace vouchers {

namespace ui = platform::ui;

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : FormularioBase(parent) {
    setObjectName("FrmConsComprobantes");
    setWindowTitle("Consulta de Comprobantes");
    setFixedSize(ui::RectTwips(0, 0, 5400, 1560).size());
    LblTipo = new QLabel(this);
    LblTipo->setObjectName("LblTipo");
    LblTipo->setGeometry(ui::RectTwips(120, 120, 5160, 300));
    CmdAceptar = new QPushButton("&Aceptar", this);
    CmdAceptar->setObjectName("CmdAceptar");
    CmdAceptar->setGeometry(ui::RectTwips(2400, 720, 1335, 495));
    CmdCancelar = new QPushButton("&Cancelar", this);
    CmdCancelar->setObjectName("CmdCancelar");
    CmdCancelar->setGeometry(ui::RectTwips(3900, 720, 1335, 495));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
}

int FrmConsComprobantes::Mostrar() {
    LblTipo->setText(QString::fromStdString("Comprobantes de tipo " + TC));
    return ui::ShowModal(*this, "FrmConsComprobantes");
}

void FrmConsComprobantes::CmdAceptar_Click() { accept(); }

void FrmConsComprobantes::CmdCancelar_Click() {
    NroComprobante.clear();
    reject();
}

}  // namespace vouchers
