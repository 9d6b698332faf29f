// FormularioTotales: this system's totals holder, the plain window "Form1".
// The sales totals window behind the holder belongs to the suite's sales
// program; this one acts as a totals window in which nothing is paid or
// changed: its debits box shows pTotal and the other four total boxes "0"
// once shown,
// ObtieneTotales settles pTotal at the exact total handed over, its other
// methods do nothing, and nothing of it ever sets pAcepto. No code runs when
// it loads and its controls have no handlers of their own.
#pragma once

#include <QDialog>

#include <vector>

#include "vouchers/totals/totals_holder.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vouchers {

class FormularioTotales : public QDialog, public FrmMvVentasTotales {
public:
    explicit FormularioTotales(QWidget* parent = nullptr);

    void pTotalExacto(const ado::Currency& Importe) override { totalExacto_ = Importe; }
    const ado::Currency& pTotalExacto() const { return totalExacto_; }

    void CalcularTotales(bool&, bool&) override {}
    void InicializaGrids() override {}
    void MediosPagoDefault() override {}
    void ObtieneTotales(ado::Value& lerror) override;
    void ActualizarPagoEnDestino() override {}

    void Show(int Modal = 0) override;
    void Hide() override { hide(); }
    void Unload() override { close(); }
    bool Visible() const override { return isVisible(); }

    // The boxes' texts as amounts at the configured decimals; an empty
    // discounts box is written "0" first.
    Cajas LeeCajas() override;

    const std::vector<QLineEdit*>& TxtFields() const { return txtFields_; }
    QTabWidget* SSTab1() const { return sstab1_; }
    QCheckBox* ChkNoPasarACosto() const { return chkNoPasarACosto_; }
    // The debits box shows pTotal whenever it is read.
    QLineEdit* TxtTot_Debitos() const;
    QLineEdit* TxtTot_Cobrado() const { return txtTotCobrado_; }
    QLineEdit* TxtTot_Creditos() const { return txtTotCreditos_; }
    QLineEdit* TxtTot_Descuentos() const { return txtTotDescuentos_; }
    QLineEdit* TxtAnticipo() const { return txtAnticipo_; }

    // The other controls of the form, for those that look at it.
    QCheckBox* ChkImprimeCobranza = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QGroupBox* FrmTotales = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* TxtImporteRecargo = nullptr;
    std::vector<QLabel*> lblTitulo;

protected:
    // Enter and Esc do not end the display: only closing the window does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The five total boxes: the debits as pTotal, the others "0".
    void MuestraTotales();
    // What the class set to be shown, copied into the tab and the fields.
    void CopiaPresentacion();

    ado::Currency totalExacto_;
    std::vector<QLineEdit*> txtFields_;
    QTabWidget* sstab1_ = nullptr;
    QCheckBox* chkNoPasarACosto_ = nullptr;
    QLineEdit* txtTotDebitos_ = nullptr;
    QLineEdit* txtTotCobrado_ = nullptr;
    QLineEdit* txtTotCreditos_ = nullptr;
    QLineEdit* txtTotDescuentos_ = nullptr;
    QLineEdit* txtAnticipo_ = nullptr;
};

}  // namespace vouchers
