// FrmConsComprobantes ("Consulta de Comprobantes"): the voucher chooser. The
// caller sets TC (a plain type or a compound one such as "RM/PENDIENTES"),
// Filtro and an empty NroComprobante, shows it (Mostrar) and reads
// NroComprobante (empty when nothing was chosen; for purchase orders the
// ticked numbers joined by ","), IdComplemento and Proveedor.
#pragma once

#include <string>

#include "items/forms/form_base.h"
#include "platform/ado/ado.h"
#include "vouchers/dialogs/frm_cons_comprobantes_queries.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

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

    QLineEdit* TxtNombre = nullptr;
    QLineEdit* TxtNumero = nullptr;
    QPushButton* CmdBuscar = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // Loads the list and shows the window modally through the operator seam
    // as "FrmConsComprobantes".
    int Mostrar();
    void Form_Load();

    // Fills the list for the call's kind of list, the filter and the boxes.
    void ConsultaCptes();
    // The columns of the current kind of list.
    void Encolumnar();
    // The picture of a state or type: none.
    short ObtieneIndiceImagen(const std::string& nombre) const;

    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdBuscar_Click() { ConsultaCptes(); }
    // A header click: column 0 keeps the order, any other sorts by it, the
    // other way round at each click.
    void ListView1_ColumnClick(int columna);

    bool EsTouch() const { return touch_; }
    bool Llenando() const { return llenando_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConfiguraTouch();
    void AnchoColumna(int columna, int pixeles);
    void Descarga();
    void LlenaFilas();

    // The caller's type as given (a compound one keeps the kind of list for
    // every search) and the kind derived from it.
    std::string tcLlamada_;
    conscptes::TipoLista tipo_;
    bool touch_ = false;
    bool llenando_ = false;
    // The list's sort order, flipped at each header click (ascending at first).
    Qt::SortOrder orden_ = Qt::AscendingOrder;
    ado::Recordset rs_;
};

}  // namespace vouchers
