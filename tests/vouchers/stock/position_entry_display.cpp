// The position and lot dialog on screen in its modes: positions and lots in
// kilos, positions only in bags, lots chosen through their positions, and a
// re-opened line; shown through the operator seam, photographed, no caption cut.
#include <QLabel>

#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/lot_display_fixture.h"

namespace {

using vouchers::FrmLoteyPosicion;

class PosicionesEnPantalla : public voucherstest::DialogoDeLotesEnPantalla {};

TEST_F(PosicionesEnPantalla, PositionsInEachMode) {
    const struct {
        bool posicion, lote;
        const char* unidad;
        double cantidad;
        const char* anteriores;
        const char* lotes;
        const char* nombre;
    } casos[] = {
        {true, true, "KG", 130, "", "", "FrmLoteyPosicion_posiciones_y_lotes"},
        {true, false, "BU", 5, "", "", "FrmLoteyPosicion_posiciones"},
        {false, true, "KG", 60, "", "", "FrmLoteyPosicion_lotes"},
        {true, true, "BU", 3, "|B-01-02*2|*1|", "|L2408||", "FrmLoteyPosicion_reabierta"},
    };
    for (const auto& c : casos) {
        FrmLoteyPosicion d;
        d.Articulo = "5";
        d.ArticuloDescripcion = "CLAVO PUNTA PARIS 2 PULGADAS";
        d.Deposito = "   1";
        d.IUNIDAD = c.unidad;
        d.Cantidad1 = c.cantidad;
        d.EsPosicion = c.posicion;
        d.EsLote = c.lote;
        d.PosicionesAnteriores = c.anteriores;
        d.LotesAnteriores = c.lotes;
        d.EsConsultaDePosicionLote = *c.anteriores || *c.lotes;
        d.CargaDatos();
        Revisa(d, "FrmLoteyPosicion", c.nombre, 5);
    }
}

}  // namespace
