// FrmCargaLotesySeries ("Numeros de Serie"): the serial numbers or lots of one
// voucher line. Entry mode: one row per unit, a value typed per unit; the typed
// values come back as one list in Series or Lotes. Stock consultation
// (EsConsultaDeSerieLote): the article's stock by lot and serial number in one
// deposit, lowered by what the voucher's other lines take, with the line's
// previous picks or a proposal in lot order; the quantities typed per row come
// back as two parallel lists, the elements in Lotes and the quantities in
// Series, and Cantidad as the entered total when the operator agrees.
//
// The caller sets the input members, calls CargaDatos, then either shows the
// dialog (Mostrar) or, with MostrarForm false, calls CmdAceptar_Click alone,
// and reads the members back. Aceptar leaves the dialog accepted (result());
// Cancelar writes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "items/forms/form_base.h"
#include "vouchers/stock/dialogs/lot_dialog_controls.h"


namespace vouchers {

class FrmCargaLotesySeries : public items::ventana::FormularioBase, public lotes::ControlesDeLotes {
public:
    explicit FrmCargaLotesySeries(QWidget* parent = nullptr);

    // ---- Public members, in and out ----
    std::string Deposito;
    bool MostrarForm = false;
    bool EsConsultaDeSerieLote = false;
    bool EsSerie = false;
    bool EsLote = false;
    bool EsSerieYLote = false;
    bool EsTalle = false;
    double Cantidad = 0;
    std::string IdDeposito;
    std::string Articulo;
    std::string ArticuloDescripcion;
    std::string SeriesAnteriores;
    std::string LotesAnteriores;
    std::string Series;
    std::string Lotes;
    std::string SeriesExistentes;
    std::string LotesExistentes;

    // Shows the prepared dialog modally through the operator seam.
    int Mostrar();

    // ---- Public operations ----
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void VerificaExistenciasEnGrilla();
    void CompletaTodoIgual();
    void Text_Propiedades(QLineEdit* texto, int col);
    void EditKeyCode(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyCode, int Shift);
    void MsflexGridEdt(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii);
    void CompletaCantidades();
    void CampoValida(QLineEdit* texto);
    double SumaFilas(int MenosCual);
    bool ValidaCantidadCantidadPedida();
    // Toolbar buttons by index (1 fill below, 2 blank below).
    void Toolbar1_ButtonClick(int indice);

    bool ErrorEnCampo() const { return errorEnCampo_; }
    bool FormatoAsterisco() const { return formatoAsterisco_; }

    // ---- Events ----
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void MSFlexGrid1_KeyPress(int KeyAscii);
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_GotFocus();
    void txtEdit_KeyDown(int KeyCode, int Shift);
    int txtEdit_KeyPress(int KeyAscii);

private:
    void Form_Load();
    void AjustaAnchoColumnas();
    void ProponerAutomaticamente();
    // The key of each row from 1 on: its lot, trimmed, and the 255 mark.
    std::vector<std::string> ClavesDeFilas() const;
    // The value each row hands back, in grid order.
    std::string ListaDeFilas(int columna) const;
    std::string ListaDeElementos() const;
    void EscribeNumero(int fila, int col, double valor);

    bool cargado_ = false;
    bool errorEnCampo_ = false;
    bool formatoAsterisco_ = false;
    // Per row, the stock of the record a serial row came from; the serial
    // rows show no stock but take no more than their record holds.
    std::vector<std::optional<double>> stockDeSerie_;
};

}  // namespace vouchers
