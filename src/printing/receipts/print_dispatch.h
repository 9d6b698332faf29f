// The one entry into voucher printing: the voucher is staged by its type and
// then printed by the voucher print call.
#pragma once

#include <string>

namespace printing {

// Prints the voucher TC NroComprobante (13 characters: branch 4, number 8,
// letter 1; a shorter key is cut into shorter parts). TC comes back trimmed.
// Receipts ("CB", "CBCT", "CBFP") and payment orders ("PG", "PGFP", "OPG",
// printed with the report key "LiqOPG") are staged by the receipt staging,
// one copy, filler lines up to "CobranzasItems" (blank or not a number: none),
// with Cuenta as given; purchase invoices ("FCC") are not staged and print
// the rows of C_MV_CPTE on the trimmed Cuenta, with FechaAsiento; every other
// type goes through the voucher staging. The print goes to the set-up's
// screen destination; nothing is printed when the staging did not run to its
// end (the operator ended it at an error). Texts compare without regard to
// case.
void ImprimirComprobanteGenerico(std::string& TC, const std::string& NroComprobante, const std::string& Cuenta,
                                 const std::string& FechaAsiento);

}  // namespace printing
