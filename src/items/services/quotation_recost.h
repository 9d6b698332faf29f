// Re-costing of a quotation of v_mv_cotizar: its ten component articles priced
// again through the list-price lookup, the component cost columns of the row
// refreshed (in the row buffer, not written), the new total cost and first
// class price worked out.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace items {

class PreciosDeLista;

struct CotizacionRecosteada {
    ado::Currency Costo;   // CostoCotizacion
    ado::Currency Precio;  // PrecioCotizacion
};

// Works on the current row of `fila` (an updatable recordset of v_mv_cotizar).
// MonedaOriginal, when blank, becomes "1". Each component is priced with class
// 0 (the cost). A Null where a number, a date or a text is needed, or a price
// lookup given up through its error dialog, raises an error to the caller;
// the columns set so far stay in the row buffer.
CotizacionRecosteada RecosteaCotizacion(ado::Recordset& fila, PreciosDeLista& Totales, std::string& MonedaOriginal);

}  // namespace items
