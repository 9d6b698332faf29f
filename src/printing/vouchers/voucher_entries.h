// The accounting entries of an accounting voucher, printed one report per
// entry on the screen.
#pragma once

#include <string>

namespace printing {

// Reads the voucher's entries from the ledger (TC and the branch, number and
// letter of the 13-character key; the date dd/mm/yyyy, or every date when it
// is empty) and prints each entry through ImprimeAsiento on the screen, in
// period, operating-month and entry-number order; CentroCosto chooses the
// cost-centre layout. With no entry the operator is told so. A date that is
// no date, database and print errors reach the caller.
void ImprimeAsientosComprobante(const std::string& TipoComprobante, const std::string& Comprobante,
                                const std::string& FechaAsiento, bool CentroCosto);

}  // namespace printing
