// How an invoice paid at once was paid: the receipt that applied it, its
// ledger lines summed by payment medium (cash, card, other, cheque), for the
// invoice's "Su pago: " footer.
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace printing {

// Looks for the receipt that applied the invoice (type CBFP for an FP
// invoice, CBCT otherwise; letter case ignored) in MV_APLICACION, the applied
// voucher told by its type (TCO_ORIGEN) and its branch, number and letter,
// the first by
// Sucursal, Numero and Letra when several did, and sums its ledger lines on
// accounts with a payment medium by that medium as stored, letter case
// ignored: EF cash, TJ card, CH cheque, anything else other. A debit line
// (D) adds, any other subtracts; a null amount counts 0. A pair's label is
// its account description when all its lines carry the same one, else
// "EFECTIVO", "TARJETA", "OTROS" or "CHEQUE"; a null description reads as
// empty. Without a receipt: empty labels and zero amounts. Database errors
// reach the caller.
void ObtieneMediosDePagoFactura(const std::string& TipoComprobante, const std::string& Comprobante,
                                ado::Currency& ImporteEfectivo, ado::Currency& ImporteTarjeta,
                                std::string& LeyendaEfectivo, std::string& LeyendaTarjeta,
                                std::string& LeyendaOtros, ado::Currency& ImporteOtros,
                                std::string& LeyendaCheque, ado::Currency& ImporteCheque);

}  // namespace printing
