// The account lookup of the lookup dialogs, as far as the account checks use it.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace items {

// Looks the account up in MA_CUENTAS by CodigoOpcional (PorCodigoOpcional set)
// or by Codigo, and when that finds nothing by the other column. Found: True,
// Rs open on the account's row (forward-only read-only with SoloLectura,
// dynamic optimistic otherwise), Codigo holding the account's codigo, and
// PorCodigoOpcional True when the second try by CodigoOpcional found it.
bool ExisteCuenta(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional);

}  // namespace items
