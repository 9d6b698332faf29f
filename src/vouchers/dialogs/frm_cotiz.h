// FrmCotiz ("Ingrese Moneda y Cotización"): a currency from TA_MONEDAS, its
// exchange rate and a quantity in it, with the amount (quantity x rate)
// shown; every field can be filled on the numeric keypad beside them. The
// caller shows it (Mostrar) and reads Cancelar, then Moneda and Cotizacion.
// Nothing is written to the database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vouchers/dialogs/modal_dialog.h"
#include "platform/ado/value.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QString;

namespace vouchers {

class UCTecladoNum;

// The rate typed in the dialog, read as every typed amount is: the value
// Aceptar hands back, or the refusal's message. A rate is a number above zero
// of at most four decimals; blank is no number.
struct ChequeoCotizacion {
    std::optional<ado::Currency> valor;
    std::string mensaje;
};
ChequeoCotizacion ChequeaCotizacion(const std::string& texto);

// The amount shown for a quantity and a rate as typed: quantity x rate, or
// nothing when either is no number or the product leaves the amount's range.
std::optional<ado::Currency> ImporteCotizado(const std::string& cantidad, const std::string& cotizacion);

class FrmCotiz : public DialogoModal {
public:
    explicit FrmCotiz(QWidget* parent = nullptr);

    // ---- Public members ----
    // The 1-based position of the chosen currency in the list ("0" with none).
    std::string Moneda;
    ado::Currency Cotizacion;
    ado::Value id;
    bool Cancelar = false;
    ado::Value FechaAsiento;

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QComboBox* CmbMoneda = nullptr;
    QLineEdit* TxtCotiz = nullptr;
    QLineEdit* TxtCantidad = nullptr;
    QLineEdit* TxtImporte = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancelar = nullptr;
    UCTecladoNum* UCTecladoNum1 = nullptr;

    void Form_Load() override;

    void CargarMonedas();
    // The rate of the chosen currency is not looked up: TxtCotiz keeps its text.
    void CargarCotizacionMoneda(int Indice);
    // TxtImporte = quantity x rate in the configured amount decimals.
    void ObtieneTxtImporte();

    void CmdOK_Click();
    void CmdCancelar_Click();

    // 0 none yet, 1 the rate, 2 the quantity, 3 the amount: where keypad keys go.
    int CampoActivo() const { return campoActivo_; }

    void txtFields_GotFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_LostFocus(int Index) override;

protected:
    const std::vector<QWidget*>& CamposConEventos() const override { return campos_; }
    bool ValidaAlSalirHacia(const QWidget*) const override { return false; }
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void ImporteCambiado(QString& Importe);
    void ImporteAceptado();

    // TxtCotiz, TxtCantidad, TxtImporte: the field's CampoActivo less one.
    std::vector<QWidget*> campos_;
    int campoActivo_ = 0;
};

}  // namespace vouchers
