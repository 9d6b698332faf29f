// Whether an account is a retention account of a kind: the code itself when
// MA_CUENTAS holds it with that payment means (RI IVA, RG Ganancias, RB IIBB,
// RO other retentions), else "". An empty code gives "" without a query. The
// code goes into the statement quoted, as given (not trimmed); whether blanks
// or letter case match is the database's comparison. A refused query raises
// the database's error.
#pragma once

#include <string>

namespace printing {

std::string CuentaRetencionIVA(const std::string& Cuenta);
std::string CuentaRetencionGanancias(const std::string& Cuenta);
std::string CuentaRetencionIIBB(const std::string& Cuenta);
std::string CuentaRetencionOtras(const std::string& Cuenta);

}  // namespace printing
