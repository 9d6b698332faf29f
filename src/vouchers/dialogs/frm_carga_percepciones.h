// FrmCargaPercepciones ("Carga de Percepciones"): the perception amounts of a
// voucher, one per province, added to or removed from a list. The caller
// shows it (Mostrar); Aceptar (or F2) hands back pAcepto True and the sum of
// the amounts in pTotalPercepciones, and the rows stay readable while the
// dialog lives. Cancelar and the close box hand back pAcepto False. Nothing is
// written to the database.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vouchers/dialogs/modal_dialog.h"
#include "platform/ado/value.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace vouchers {

class FrmCargaPercepciones : public DialogoModal {
public:
    explicit FrmCargaPercepciones(QWidget* parent = nullptr);

    // ---- Public members ----
    bool pAcepto = false;
    ado::Currency pTotalPercepciones;

    // ---- Controls ----
    QComboBox* CmbProvincias = nullptr;    // "<Descripcion><200 blanks><codigo>"
    QLineEdit* TxtImporte = nullptr;
    QTreeWidget* LstPercepciones = nullptr;  // Provincia, Descripcion, Percepcion (as read)
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QToolButton* imgAgregar = nullptr;
    QToolButton* imgEliminar = nullptr;

    void Form_Load() override;
    // (Re)fills the provinces, by name.
    void LlenarComboProvincias();

    void imgAgregar_Click();
    void imgEliminar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void txtFields_KeyDown(int Index, int& KeyCode, int Shift) override;

protected:
    const std::vector<QWidget*>& CamposConEventos() const override { return campos_; }
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<QWidget*> campos_;  // the province list and the amount
};

// An amount typed for a province, read as every typed amount is: its value
// and the text its row shows (the station's plain form of it), or the
// refusal's message, naming the field. A blank amount or 0 is no amount.
struct ImportePercepcion {
    std::optional<ado::Currency> valor;
    std::string texto;
    std::string mensaje;
};
ImportePercepcion LeeImportePercepcion(const std::string& texto);

// The province list's entry of a province, and its code and name taken back.
std::string EntradaProvincia(const std::string& descripcion, const std::string& codigo);
std::string CodigoDeEntrada(const std::string& entrada);
std::string DescripcionDeEntrada(const std::string& entrada);

}  // namespace vouchers
