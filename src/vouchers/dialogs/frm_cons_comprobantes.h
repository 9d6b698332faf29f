// FrmConsComprobantes ("Consulta de Comprobantes"): the voucher chooser. The
// caller sets TC, Filtro and an empty NroComprobante, shows it (Mostrar) and
// reads NroComprobante (empty when nothing was chosen), IdComplemento and
// Proveedor. This form lists no voucher yet: Aceptar and Cancelar both close
// it with nothing chosen.
#pragma once

#include <string>

#include "items/forms/form_base.h"

class QLabel;
class QPushButton;

namespace vouchers {

class FrmConsComprobantes : public items::ventana::FormularioBase {
public:
    explicit FrmConsComprobantes(QWidget* parent = nullptr);

    // In.
    std::string TC;
    std::string Filtro;
    // Out.
    std::string NroComprobante;
    std::string IdComplemento;
    std::string Proveedor;

    QLabel* LblTipo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // Shown modally through the operator seam as "FrmConsComprobantes".
    int Mostrar();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
};

}  // namespace vouchers
