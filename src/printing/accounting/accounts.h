// Accounting accounts of receipts and payment orders: the set-up withholding
// and discount accounts, and the checks that an account exists and has a
// given payment means (MA_CUENTAS.MedioDePago).
#pragma once

#include <string>

namespace printing {

// The set-up accounts of one kind of voucher (Cobranza: receipts "CB", "CBFP",
// "CBCT"; else payment orders), from the first row of TA_CUENTASIVA: the
// CB_ (or PG_) column, else the CFI_ fallback for the withholdings and the
// configured discount account for the discount. With TA_CUENTASIVA empty the
// withholdings are empty and the discount account is the configured one of
// the kind: "CuentaDesCuentosOtorgados" for receipts, "CuentaDesCuentosObtenidos"
// for payments. Errors go to the data-access error dialog ("CuentaIVADF").
void CuentaIVADF(std::string& CuentaIVA, std::string& CuentaRETIB, std::string& CuentaRETGAN,
                 std::string& CuentaDescuento, bool Cobranza);

// True when the account is found and its payment means is EF, RI, RG, RB or
// RO. CodigoExacto not empty: the account whose Codigo is it; else a blank
// Codigo gives False; else ExisteCuenta (CodigoOpcional first). Descripcion is
// cleared first and set when the account is found.
bool ValidaCuentaEfectivoRetencion(const std::string& Codigo, std::string& Descripcion,
                                   const std::string& CodigoExacto);

// Cheques (CH) and cards (TJ): by Codigo = CodigoExacto when that is not
// empty, else by CodigoOpcional (a blank one gives False without a query).
bool ValidaCuentaCheques(const std::string& CodigoOpcional, std::string& Descripcion,
                         const std::string& CodigoExacto);
bool ValidaCuentaTarjeta(const std::string& CodigoOpcional, std::string& Descripcion,
                         const std::string& CodigoExacto);

// Bank cheques (TipoVista BC and CH), DB and DC: by CodigoOpcional when that is
// not empty, else by Codigo (a blank Codigo gives False, except for DC where it
// is looked up). Found: Descripcion and Codigo (the account's codigo) are set.
bool ValidaCuentaBancariaCheques(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion);
bool ValidaCuentaMedioDB(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion);
bool ValidaCuentaMedioDC(const std::string& CodigoOpcional, std::string& Codigo, std::string& Descripcion);

}  // namespace printing
