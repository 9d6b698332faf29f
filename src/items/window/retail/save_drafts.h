// The retail window's draft prices in its save (draft mode, a changed
// article): GrabaBorradores compares before the transaction (the article's
// price fields with its stored row, each sale-grid row with the stored price
// row of its list, a group row with each list of the group) and asks, per
// draft row, whether to send it to the group's companies when the supplier
// is shared; inside the transaction, before the item row, it writes the
// article's prices (GrabaPreciosArticulo) and the draft rows
// (GrabaBorradorLista); after the commit the rows answered Yes are
// replicated. The comparisons and values are in save_drafts_logic.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "items/window/row_writer.h"

namespace items::ventana {

class FrmMA_ArticulosSuper;

class BorradoresRetail {
public:
    // Before the transaction: only reads, and the questions. `Codigo` is the
    // save's code, 25 wide. Errors reach the caller with nothing written.
    void GrabaBorradores(FrmMA_ArticulosSuper& w, const std::string& Codigo);
    // Inside the transaction, before the item row.
    void Graba() const;
    // After the commit.
    void Replica() const;

private:
    struct Borrador {
        std::string idArticulo, tipoLista, idLista;  // as the stored price row holds them
        ValoresFila valores;
        bool replica = false;
    };
    std::string codigo_;
    std::optional<ValoresFila> articulo_;
    std::vector<Borrador> listas_;
};

}  // namespace items::ventana
