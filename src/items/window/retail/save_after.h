// The retail save's last steps, inside its one transaction after the
// statement list: the article's picture (files prepared now, put in place
// after the commit), the supplier's purchase list, the write-back of the
// sale-price-lists grid (the whole grid, or in draft mode its theoretical
// mark-up alone) and the picture flag for the web shop. What they wrote is
// replayed on the points of sale after the commit: the picture row as a copy
// of the article's row, the grid's statements under the price table.
#pragma once

#include <string>

#include "items/pictures/pending_pictures.h"
#include "platform/ado/value.h"

namespace items::ventana {

class FrmMA_ArticulosSuper;

class PasosPosterioresRetail {
public:
    // Made before the transaction: the configuration is read here.
    explicit PasosPosterioresRetail(FrmMA_ArticulosSuper& w);

    // Inside the transaction. `codigo` is the save's code (25 wide),
    // `costoGrabado` the stored cost the new one is compared with. A failure
    // throws (the frame rolls the whole save back).
    void EnTransaccion(const std::string& codigo, const ado::Currency& costoGrabado);
    // After a rollback: the prepared picture files removed.
    void Descartado();
    // After the commit: the picture files in place, the replays.
    void Confirmado();

private:
    void Imagen();
    void ListaProveedor();
    void GrillaVentas(const ado::Currency& costoGrabado);

    FrmMA_ArticulosSuper& w_;
    std::string codigo_;
    imagenes::ImagenesPendientes imagenes_;
    bool replicaImagen_ = false;
    bool ofertaPorDescuento_ = false;  // "OfertaPorDescuento"
    std::string loteGrilla_;  // the grid's statements as they ran; empty: none
};

}  // namespace items::ventana
