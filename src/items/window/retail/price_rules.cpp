// The retail window's price-policy locks and its supplier services over the
// window-free rules.
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/supplier_rules.h"

namespace items::ventana {

void FrmMA_ArticulosSuper::PoliticaEnabled() {
    // The policy is read again from its field at each call, so a changed code replaces the earlier
    // RsPolitica and its locks.
    RsPolitica = LeePoliticaPrecios(TextoCampo("PoliticaPrecios"));
    const HabilitacionPrecios h = BloqueosPolitica(RsPolitica);
    BloqueaPorPolitica("Costo", h.costo, RsPolitica);
    // h.precio is indexed by the price number itself: n = 1 goes with Precio1, and slot 0 is not
    // used here.
    for (size_t n = 1; n <= 8; ++n) BloqueaPorPolitica("Precio" + std::to_string(n), h.precio[n], RsPolitica);
}

std::string FrmMA_ArticulosSuper::UpdatearListasP(const std::string& articulo,
                                                  const std::string& codigoProveedor) const {
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    return items::ventana::UpdatearListasP(articulo, codigoProveedor, TextoCampo("CuentaProveedor"));
}

bool FrmMA_ArticulosSuper::EsProveedorCompartido() const {
    return items::ventana::EsProveedorCompartido(TextoCampo("CuentaProveedor"));
}

}  // namespace items::ventana
