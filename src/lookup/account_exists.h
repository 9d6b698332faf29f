// Whether a typed code names an account: ExisteCuenta against the chart of
// accounts MA_CUENTAS, ExisteCliPro against a customer or supplier table or
// the accounts of a branch. Both leave the found row open in the caller's
// recordset and may replace the code with the account's main code. Codes go
// into the statements as quoted literals.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace lookup {

// By CodigoOpcional first when PorCodigoOpcional is set, else by Codigo; when
// that finds nothing, by the other column. The code is searched as given (not
// trimmed). Found by the first search, or by CodigoOpcional in the second:
// Codigo becomes the row's codigo (and PorCodigoOpcional True in the latter
// case). Rs receives the last result, forward-only read-only with SoloLectura,
// dynamic optimistic otherwise. Errors go to RegistraError ("ExisteCuenta").
bool ExisteCuenta(std::string& Codigo, ado::Recordset& Rs, bool SoloLectura, bool& PorCodigoOpcional);
bool ExisteCuenta(std::string& Codigo, bool SoloLectura, bool& PorCodigoOpcional);

// Sucursal above 0: ma_cuentassuc by CODIGO and SUCURSAL, nothing else. Else
// the table (MA_CUENTASSUC read as MA_CUENTAS) by CODIGO; a customer code of
// more than 3 characters beginning like gTituloClientes that only MA_CUENTAS
// holds is marked there TIPOVISTA 'CL' and searched again; then by
// CODIGOOPCIONAL, which replaces CodigoCuenta with the row's codigo. The code
// is trimmed in every statement. A table name that is no plain identifier
// finds nothing. Errors go to RegistraError ("ExisteCliPro").
bool ExisteCliPro(const std::string& TablaCuentas, std::string& CodigoCuenta, ado::Recordset* RegistroCuenta,
                  bool SoloLectura, long Sucursal);

}  // namespace lookup
