// FrmCuotas ("Cobranzas con Tarjetas de Crédito. "): a voucher collected by
// card in instalments. The caller sets the card account and the amounts and
// shows it (Mostrar); the dialog offers the account's plans (at most 24),
// chooses the plan for the instalments typed, computes the surcharge and the
// amount to pay, takes the card, coupon and authorisation numbers, and hands
// back pAceptar and the surcharge amount. The boxes stay readable until the
// dialog is destroyed; nothing is written to the database.
#pragma once

#include <string>
#include <vector>

#include "vouchers/dialogs/modal_dialog.h"
#include "platform/ado/value.h"
#include "platform/vb/resume.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vouchers {

class FrmCuotas : public DialogoModal {
public:
    explicit FrmCuotas(QWidget* parent = nullptr);

    // ---- Public members ----
    std::string pCuenta;          // the card account: its plans, the banner
    bool pAceptar = false;        // True after Aceptar
    // Open: the chosen plan's percentage (the caller's value before any plan);
    // after Aceptar the surcharge amount; after Cancelar or closing 0.
    ado::Currency pRecargoTjt;
    ado::Currency pTotalTjt;      // amount collected by card, perceptions included
    ado::Currency pTotalPer;      // perceptions within pTotalTjt

    // ---- Controls ----
    // 0 CUOTAS, 1 IMPORTE, 2 RECARGO, 3 TOTAL, 4 SOCIO, 5 CUPONNRO,
    // 6 AUTORIZACION, 7 PERCEPCIONES.
    std::vector<QWidget*> TxtFields;
    QGroupBox* FrmBillete = nullptr;
    QLabel* LBLTARJETA = nullptr;
    std::vector<QLineEdit*> TxtBilletes;  // 24 plans: instalments
    std::vector<QLineEdit*> TxtCantidad;  // 24 plans: surcharge percentage
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void Form_Load() override;

    void CargarCuotas();
    // Chooses the first plan of at least the typed instalments (halves to the
    // even number), marks it and computes the surcharge; false when none.
    bool CuotaValida();
    // The surcharge from pRecargoTjt as a percentage, and the amount to pay.
    void CalculaRecargo();
    // The check of one field by its column; failures leave HayError set.
    void CampoValida(QWidget& campo);
    bool HayError() const { return hayError_; }
    bool PercepcionFueraDeBase() const { return percepFuera_; }

    void CmdAceptar_Click();
    void CmdCancelar_Click();

    // The field bound to `columna`.
    QLineEdit* Campo(const std::string& columna) const;

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void txtFields_GotFocus(int Index) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_Validate(int Index, bool& Cancel) override;
    void txtFields_LostFocus(int Index) override;

protected:
    const std::vector<QWidget*>& CamposConEventos() const override { return TxtFields; }
    void closeEvent(QCloseEvent* e) override;

private:
    void CampoValidaCuotas(QLineEdit& campo);
    void CampoValidaImporte(QLineEdit& campo);
    void Falla(const std::string& mensaje);
    void TerminaCheck(const vb::RoutineResult& r);

    bool hayError_ = false;
    bool percepFuera_ = false;
    // A plan chosen by the last instalments check; each box typed into since its check.
    bool planElegido_ = false;
    bool cuotasPendiente_ = false;
    bool cuotasAvisadas_ = false;  // refused as the focus left the count, not back in it since
    bool importePendiente_ = false;
};

}  // namespace vouchers
