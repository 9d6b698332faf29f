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

#include "vouchers/stock/dialogs/lot_dialog.h"


namespace vouchers {

class FrmCargaLotesySeries : public lotes::DialogoDeLotes {
public:
    explicit FrmCargaLotesySeries(QWidget* parent = nullptr);

    // ---- Public members, in and out (besides the shared ones) ----
    bool EsConsultaDeSerieLote = false;
    bool EsSerieYLote = false;
    bool EsTalle = false;
    double Cantidad = 0;
    std::string SeriesAnteriores;
    std::string Series;
    std::string SeriesExistentes;
    std::string LotesExistentes;

    // ---- Public operations ----
    void InicializaGrid() override;
    void VerificaAnteriores() override;
    void VerificaExistenciasEnGrilla();
    void MsflexGridEdt(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) override;
    void CompletaCantidades();
    double SumaFilas(int MenosCual) override;
    // Toolbar buttons by index (1 fill below, 2 blank below).
    void Toolbar1_ButtonClick(int indice) override;

    bool FormatoAsterisco() const { return formatoAsterisco_; }

protected:
    void LeeConfiguracion() override;
    void Titula(const std::string& deposito) override;
    std::vector<vb::Step> PasosFinalesDeCarga() override;
    std::string RevisaValor(QLineEdit& texto) override;
    bool EsColumnaDeCantidad(int col) const override;
    std::vector<vb::Step> PasosDeRetorno(platform::ui::FlexGrid& g, QLineEdit& Edt) override;
    bool ConCantidades() const override { return EsConsultaDeSerieLote; }
    double& CantidadPedida() override { return Cantidad; }
    std::vector<vb::Step> PasosDeListas() override;

private:
    void AjustaAnchoColumnas();
    void ProponerAutomaticamente();
    // The key of each row from 1 on: its lot, trimmed, and the 255 mark.
    std::vector<std::string> ClavesDeFilas() const;
    // The value each row hands back, in grid order.
    std::string ListaDeFilas(int columna) const;
    std::string ListaDeElementos() const;
    void EscribeNumero(int fila, int col, double valor);

    bool formatoAsterisco_ = false;
    // Per row, the stock of the record a serial row came from; the serial
    // rows show no stock but take no more than their record holds.
    std::vector<std::optional<double>> stockDeSerie_;
};

}  // namespace vouchers
