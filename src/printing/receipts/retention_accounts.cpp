/*
 * Checks an account against MA_CUENTAS for one of four retention kinds; the public functions
 * differ only in the payment means they pass to one shared query.
 */
#include "printing/receipts/retention_accounts.h"

#include "database/db_dll.h"
#include "printing/receipts/receipt_reads.h"

namespace printing {
namespace {

std::string CuentaRetencion(const std::string& cuenta, const char* medio) {
    if (cuenta.empty()) return {};
    const auto& db = database::gDBPrincipal();
    // medio enters the statement as it is, so it must stay one of the fixed codes passed below;
    // cuenta goes through SQLTexto.
    const database::FilasLeidas filas = receipts::Consulta(
        "select * from ma_cuentas where codigo = " + db.SQLTexto(cuenta) + " and MedioDePago = '" + medio + "'");
    return filas.empty() ? std::string() : cuenta;
}

}  // namespace

std::string CuentaRetencionIVA(const std::string& Cuenta) { return CuentaRetencion(Cuenta, "RI"); }
std::string CuentaRetencionGanancias(const std::string& Cuenta) { return CuentaRetencion(Cuenta, "RG"); }
std::string CuentaRetencionIIBB(const std::string& Cuenta) { return CuentaRetencion(Cuenta, "RB"); }
std::string CuentaRetencionOtras(const std::string& Cuenta) { return CuentaRetencion(Cuenta, "RO"); }

}  // namespace printing
