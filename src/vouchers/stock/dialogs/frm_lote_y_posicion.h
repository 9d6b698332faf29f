// FrmLoteyPosicion ("Posiciones"): the warehouse positions, and for an article
// handled by lot also its lots, that one voucher line takes its quantity from.
// For one article in one deposit it lists every position and lot holding a
// balance above zero, converted to the line's unit, then the deposit's stock
// that lies in no position; a new line gets a proposal in lot and entry order,
// a line that already has positions gets them back. Only the quantity column
// is typed. Aceptar checks the total against Cantidad1 and hands back two
// parallel lists: Posiciones ("|R1*2|*3|", position "*" quantity) and Lotes
// ("|L7||").
//
// An article handled by lot alone is chosen the same way: every balance lies
// in a position, so its lots are picked through their positions.
//
// The caller sets the input members, calls CargaDatos, shows the dialog
// (Mostrar) and reads the members back. Aceptar leaves the dialog accepted
// (result()); Cancelar writes nothing.
#pragma once

#include <string>
#include <vector>

#include "vouchers/stock/dialogs/lot_dialog.h"


namespace vouchers {

class FrmLoteyPosicion : public lotes::DialogoDeLotes {
public:
    explicit FrmLoteyPosicion(QWidget* parent = nullptr);

    // Grid columns.
    enum Columna { kPosicion = 0, kLote = 1, kUnidad = 2, kDisponible = 3, kCantidad = 4 };

    // ---- Public members, in and out (besides the shared ones) ----
    std::string IUNIDAD;
    bool EsConsultaDePosicionLote = false;
    bool EsPosicion = false;
    bool EsPosicionYLote = false;
    double Cantidad1 = 0;
    std::string PosicionesAnteriores;
    std::string Posiciones;

    // ---- Controls (besides the shared ones) ----
    QAction* BotonProponer = nullptr;

    // ---- Public operations ----
    void InicializaGrid() override;
    void VerificaAnteriores() override;
    void MsflexGridEdt(platform::ui::FlexGrid* MsFlexGrid, QLineEdit* Edt, int KeyAscii) override;
    double SumaFilas(int MenosCual) override;
    // Toolbar buttons by index (1 fill below, 2 zero below, 3 propose again).
    void Toolbar1_ButtonClick(int indice) override;

    // The balances of the article in the deposit that lie in a position, above
    // zero, in lot, entry and position order; with the lot column or without.
    // The article is brought to 25 characters and the deposit to 4.
    static std::string ConsultaPosiciones(const std::string& articulo, const std::string& deposito, bool conLote);

protected:
    void Titula(const std::string& deposito) override;
    std::vector<vb::Step> PasosFinalesDeCarga() override;
    std::string RevisaValor(QLineEdit& texto) override;
    bool EsColumnaDeCantidad(int col) const override { return col == kCantidad; }
    std::vector<vb::Step> PasosDeRetorno(platform::ui::FlexGrid& g, QLineEdit& Edt) override;
    bool ConCantidades() const override { return true; }
    double& CantidadPedida() override { return Cantidad1; }
    std::vector<vb::Step> PasosDeListas() override;

private:
    void AjustaAnchoColumnas();
    void ProponerAutomaticamente();
    // The previous lists split into positions, quantities and lots, each with
    // one empty element more; a position element without "*" is an error.
    void Cuenta_Series_Y_Lotes(std::string& posiciones, std::string& lotes, std::vector<std::string>& P,
                               std::vector<std::string>& C, std::vector<std::string>& L);
    // The position rows, then the row without position.
    void CargaFilas();
    void AgregaFilaSinPosicion();
    // The lot column is shown and handed back (lots, with or without positions).
    bool ConLotes() const { return EsLote; }
    // The mode lists balances at all.
    bool ConFilas() const { return EsPosicion || EsLote; }
    std::string Lista(int columna, bool conCantidad) const;
    double Celda(int fila, int col) const;
    void EscribeNumero(int fila, int col, double valor);

    // The grid's row that holds the deposit's stock without position; 0 when none.
    int filaSinPosicion_ = 0;
};

}  // namespace vouchers
