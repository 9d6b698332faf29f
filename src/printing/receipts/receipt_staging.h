// The staging of collection receipts (CB, CBCT, CBFP) and payment orders (PG,
// PGFP, OPG) for their print: each row of AUX_MV_CPTE shows an applied
// document on its left and a payment line of the voucher's entry on its right.
#pragma once

#include <string>
#include <vector>

namespace printing {

// Stages the voucher (type as given, in any letter case; branch, number and
// letter of its key) for this station (gSeccionIni). Cuenta, when not blank,
// narrows the document lookups to that account, and ledger lines booked on it
// are the customer's or supplier's own. The voucher is read and its rows
// built first: a read or computation that fails goes to RegistraError
// ("GeneraAuxiliarRecibo_PagoCobranza"), retry runs it again, ignore goes on
// without it, abort ends the call with nothing written. Then one transaction
// replaces the station's rows by the voucher's: a refused statement rolls it
// back (the earlier rows stay) and goes to the same box, where retry writes
// again and any other answer ends the call. True when staged (also a voucher
// with no document and no ledger line: the station's rows are just deleted).
// Once staged, the twelve report parameter lines take elements 1 to 12 of
// Parametros (element 0 as the caller left it); a voucher with neither
// documents nor ledger lines leaves the list as it was. Copias above 1 stage
// copy k of the rows with Tipo k; LineasPorPagina other than -1 fills the
// voucher's rows with blank lines up to that number.
bool GeneraAuxiliarRecibo_PagoCobranza(const std::string& TC, const std::string& Sucursal,
                                       const std::string& Numero, const std::string& Letra,
                                       const std::string& Cuenta, std::vector<std::string>& Parametros,
                                       int Copias, int LineasPorPagina);

}  // namespace printing
