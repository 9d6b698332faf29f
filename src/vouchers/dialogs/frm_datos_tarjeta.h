// FrmDatosTarjeta ("Datos Tarjeta de Credito"): the data of one card payment
// of a voucher: card number (typed, or read from a magnetic stripe, which also
// gives the cardholder's name), coupon, instalments, authorisation, remarks.
// The caller sets the account and any values known and shows it (Mostrar);
// Aceptar takes the boxes into the members, trimmed; Cancelar blanks them; the
// close box leaves them as they were. Nothing is written to the database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vouchers/dialogs/modal_dialog.h"

class QLabel;
class QGroupBox;
class QPushButton;

namespace vouchers {

class FrmDatosTarjeta : public DialogoModal {
public:
    explicit FrmDatosTarjeta(QWidget* parent = nullptr);

    // ---- Public members ----
    std::string pCodigoCta;
    std::string pDescripcionCta;
    std::string SocioNro;
    std::string CuponNro;
    std::string Cuotas;
    std::string Autorizacion;
    std::string Observaciones;

    // ---- Controls ----
    // 0 CUPONNRO, 1 SOCIO, 2 AUTORIZACION, 3 OBSERVACIONES (several lines), 4 CUOTAS.
    std::vector<QWidget*> TxtFields;
    QLabel* lblTarjeta = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    void Form_Load() override;

    // Accepts every value.
    void CampoValida(QWidget& campo);
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();

    void CmdAceptar_Click();
    void CmdCancelar_Click();

    QWidget* Campo(const std::string& columna) const;

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;
    void txtFields_KeyPress(int Index, int& KeyAscii) override;
    void txtFields_LostFocus(int Index) override;

protected:
    const std::vector<QWidget*>& CamposConEventos() const override { return TxtFields; }
    // Leaving a box runs no check.
    bool ValidaAlSalirHacia(const QWidget*) const override { return false; }

private:
    // Enter in the card number box: a stripe read split, or a typed number
    // reduced; false when the read could not be split (the focus stays).
    bool LecturaTarjeta();

};

// A magnetic stripe read ("%B<number>&<name>&..."), letter case of the B
// ignored: the card number and the cardholder's name (without a second "&",
// the whole rest of the read). Nothing when the text is no stripe read or its
// number has fewer than two characters.
struct LecturaBanda {
    std::string numero;
    std::string titular;
};
std::optional<LecturaBanda> LeeBanda(const std::string& lectura);
// A typed card number of more than 10 characters reduced (blanks, "-", ".",
// "/" removed) and cut to 10; a shorter one as typed.
std::string NumeroTecleado(const std::string& texto);

}  // namespace vouchers
