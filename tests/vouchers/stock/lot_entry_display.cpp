// The series and lot entry dialog on screen in its modes: serial numbers typed
// per unit, a deposit's lots with the proposal, and serial numbers in stock;
// shown through the operator seam, photographed, no caption cut.
#include <QLabel>

#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/lot_display_fixture.h"

namespace {

using vouchers::FrmCargaLotesySeries;

class LotesEnPantalla : public voucherstest::DialogoDeLotesEnPantalla {
protected:
    void Revisa(FrmCargaLotesySeries& d, const std::string& nombre, int filas) {
        d.CargaDatos();
        d.lblArticulo->setText(QString::fromStdString(d.Articulo));
        d.MostrarForm = true;
        voucherstest::DialogoDeLotesEnPantalla::Revisa(d, "FrmCargaLotesySeries", nombre, filas);
    }
};

TEST_F(LotesEnPantalla, SerialNumbersTypedPerUnit) {
    FrmCargaLotesySeries d;
    d.Articulo = "TAL-IMP13";
    d.Cantidad = 4;
    d.EsSerie = true;
    d.SeriesAnteriores = "|PT750-2409-0001|PT750-2409-0002|";
    Revisa(d, "FrmCargaLotesySeries_entrada", 5);
}

TEST_F(LotesEnPantalla, StockInTheDeposit) {
    const struct {
        const char* articulo;
        double cantidad;
        bool serie;
        const char* nombre;
        int filas;
    } casos[] = {
        {"4", 7, false, "FrmCargaLotesySeries_lotes", 5},
        {"TAL-IMP13", 2, true, "FrmCargaLotesySeries_series", 42},
    };
    for (const auto& c : casos) {
        FrmCargaLotesySeries d;
        d.Articulo = c.articulo;
        d.Cantidad = c.cantidad;
        d.EsConsultaDeSerieLote = true;
        d.EsSerie = c.serie;
        d.EsLote = !c.serie;
        d.Deposito = "   1";
        Revisa(d, c.nombre, c.filas);
    }
}

}  // namespace
