// The article's supplier in the retail window's save, without a window: the
// statement that writes the supplier's code for the article into its
// purchase rows, and whether a supplier is shared by the group's companies.
#pragma once

#include <string>

namespace items::ventana {

// UPDATE of the supplier's item code (both codes 25 characters wide, numeric
// ones right-aligned) in the article's purchase rows of that supplier: the
// trimmed `cuentaProveedor`, or for an empty account the rows whose account
// is empty or NULL. Builds text only.
std::string UpdatearListasP(const std::string& articulo, const std::string& codigoProveedor,
                            const std::string& cuentaProveedor);

// The account, as typed, has a row in MA_CUENTASADIC whose
// ProveedorCompartido is true; no row, NULL or false is not shared.
bool EsProveedorCompartido(const std::string& cuenta);

}  // namespace items::ventana
