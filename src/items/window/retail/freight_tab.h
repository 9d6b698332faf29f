// The retail window's freight and insurance tab ("Otras"): the articles of a
// purchase invoice, of a creation day or of a supplier listed; a freight
// percentage worked out over the invoice's net amount; one insurance
// percentage saved into every listed article through the window's own code
// field, PorcSeguro field and GRABAR; the invoice shown in the preview.
// Nothing on the tab is bound: loading, clearing or saving an article leaves
// it as it is. The statements and the percentage are in freight_tab_logic.h.
#pragma once

#include <QObject>

#include <array>
#include <string>

#include "platform/ado/ado.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace controls::codesearch {
class BusquedaCodigo;
}

namespace items::ventana {

class FrmMA_ArticulosSuper;

class PestanaFlete : public QObject {
public:
    // The tab's controls placed in `marco`; `busqueda` is the window's second
    // code-search box, serving this tab only.
    PestanaFlete(FrmMA_ArticulosSuper& ventana, QGroupBox& marco, controls::codesearch::BusquedaCodigo& busqueda);

    // Elements of TxtAux1: supplier, branch, number, letter, creation day,
    // insurance percentage, net freight.
    enum Elemento { Proveedor, Sucursal, Numero, Letra, FhAlta, Seguro, Neto };
    std::array<QLineEdit*, 7> TxtAux1{};
    QLabel* lblprovotro = nullptr;      // the supplier's name
    QLabel* lblnetofactura = nullptr;   // the invoice's net amount
    QLabel* lblcalculoflete = nullptr;  // the freight percentage
    QPushButton* cmdBuscarArts = nullptr;
    QPushButton* CmdAplicar = nullptr;
    QPushButton* cmdverfcc = nullptr;
    QTreeWidget* lvwDetalleCpra = nullptr;  // code, description, "% seg actual"
    int UltimoElemento = 0;                 // the element that last had the focus
    bool Aplicando = false;                 // "Aplicar porcentajes" is running

    // The element's events (the tab's filter raises them from the keys).
    void TxtAux1_GotFocus(int Index);
    void TxtAux1_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtAux1_KeyUp(int Index, int& KeyCode, int Shift);
    void TxtAux1_KeyPress(int Index, int& KeyAscii);
    // "Buscar": the creation day's listing, or the supplier's with no day.
    void cmdBuscarArts_Click();
    // "Aplicar porcentajes" (freight_tab_batch.cpp).
    void CmdAplicar_Click();
    void lvwDetalleCpra_DblClick();
    void cmdverfcc_Click();
    void BusquedaCodigo2_CodigoSeleccionado();
    void BusquedaCodigo2_LostFocus();
    // The list's "% seg actual" read again from what each article stores.
    void RefrescaPorcentajes();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void Construye(QGroupBox& marco);
    void EnterEnElemento(int Index);
    void BuscaProveedor();
    void BuscaFactura();
    void CalculaFlete();
    // The list refilled from the statement's rows; the columns always there.
    void Lista(const std::string& sentencia);
    void ListaPorDia();
    std::string ClaveFactura() const;
    std::string Texto(Elemento e) const;
    // The decimals of the window's "Seguro %", and a stored insurance
    // percentage as it shows it.
    int DecimalesPorcentaje() const;
    std::string PorcentajeMostrado(const ado::Value& porcentaje) const;
    // An amount (the invoice's net, the freight typed) in the window's form.
    std::string ImporteMostrado(const ado::Currency& importe) const;
    // Lets the window's pending events run (Escape reaches its key preview).
    void Eventos();

    FrmMA_ArticulosSuper& w_;
    controls::codesearch::BusquedaCodigo& busqueda_;
    ado::Recordset rs_;  // the supplier's and the invoice header's row, left open
};

}  // namespace items::ventana
