// The retail save's last steps, inside its one transaction after the
// statement list: the article's picture (files prepared now, put in place
// after the commit), the supplier's purchase list, the write-back of the
// sale-price-lists grid (the whole grid, or in draft mode its theoretical
// mark-up alone) and the picture flag for the web shop. What they wrote is
// replayed on the points of sale after the commit: the picture row as a copy
// of the article's row, the grid's statements under the price table.
#pragma once

#include <string>
#include <vector>

#include "database/loaded_row.h"

#include "items/pictures/pending_pictures.h"
#include "platform/ado/value.h"

namespace items::ventana {

class FrmMA_ArticulosSuper;

class PasosPosterioresRetail {
public:
    // Made before the transaction: the configuration is read here.
    explicit PasosPosterioresRetail(FrmMA_ArticulosSuper& w);

    // Inside the transaction, before anything is written: the grid's
    // statements built, and every price row they rewrite checked against the
    // rows the grid loaded, when `cargadas` is given (throws FilaCambiada).
    // `codigo` is the save's code (25 wide), `costoGrabado` the stored cost
    // the new one is compared with.
    void PreparaGrilla(const std::string& codigo, const ado::Currency& costoGrabado,
                       const database::FilasLeidas* cargadas);
    // The IDs of the price rows the grid's statements rewrite (known once
    // PreparaGrilla checked them).
    const std::vector<std::string>& IdsReescritos() const { return idsReescritos_; }
    // Inside the transaction, after the article's statements. A failure
    // throws (the frame rolls the whole save back).
    void EnTransaccion(const std::string& codigo);
    // After a rollback: the prepared picture files removed.
    void Descartado();
    // After the commit: the picture files in place, the replays.
    void Confirmado();

private:
    void Imagen();
    void ListaProveedor();
    void GrillaVentas();

    FrmMA_ArticulosSuper& w_;
    std::string codigo_;
    imagenes::ImagenesPendientes imagenes_;
    bool replicaImagen_ = false;
    bool ofertaPorDescuento_ = false;  // "OfertaPorDescuento"
    std::vector<std::string> sentenciasGrilla_;  // built by PreparaGrilla; empty: none
    std::vector<std::string> idsReescritos_;
    std::string loteGrilla_;  // the grid's statements as they ran; empty: none
};

}  // namespace items::ventana
