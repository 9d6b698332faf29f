#include "printing/receipts/print_dispatch.h"

#include <cstdint>
#include <vector>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "printing/receipts/receipt_staging.h"
#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/voucher_print_call.h"
#include "session/config_store.h"

namespace printing {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The receipt lines a page holds; -1 (no filler lines) when the setting is
// blank or no number.
int LineasPorPagina() {
    const std::string valor = session::Cfg("CobranzasItems", "DATOS");
    const auto& util = platform::suite::gUtilGeneral();
    if (!platform::suite::UtilGeneral::EsNumero(valor, true)) return -1;
    return util.ConvierteEntero(valor);
}

// The key's part from character `desde` (0-based), at most `largo` long.
std::string Parte(const std::string& clave, std::size_t desde, std::size_t largo) {
    return desde < clave.size() ? clave.substr(desde, largo) : std::string();
}

}  // namespace

void ImprimirComprobanteGenerico(std::string& TC, const std::string& NroComprobante, const std::string& Cuenta,
                                 const std::string& FechaAsiento) {
    TC = Trim(TC);
    const std::string sucursal = Parte(NroComprobante, 0, 4), numero = Parte(NroComprobante, 4, 8),
                      letra = Parte(NroComprobante, 12, 1);
    std::vector<std::string> orden(1), parametros(1);
    std::string clave = TC, seleccion, fecha;
    bool preparado = true;
    const auto& util = platform::suite::gUtilGeneral();
    const bool pago = util.EstaEnListaSinCaso(TC, {"PG", "PGFP", "OPG"});
    if (pago || util.EstaEnListaSinCaso(TC, {"CB", "CBCT", "CBFP"})) {
        if (pago) clave = "LiqOPG";
        preparado = GeneraAuxiliarRecibo_PagoCobranza(TC, sucursal, numero, letra, Cuenta, parametros, 1,
                                                      LineasPorPagina());
    } else if (IEquals(TC, "FCC")) {
        seleccion = "{C_MV_CPTE.CUENTA}= " + database::gDBPrincipal().SQLTexto(Trim(Cuenta));
        fecha = FechaAsiento;
    } else {
        // The staging gives the type back in its stored width; the print takes it as trimmed here.
        std::string tipo = TC;
        preparado = GeneraAuxiliarComprobantes(tipo, sucursal, numero, letra, "0", 3, "", "", "", "", "", "", "", false);
    }
    if (!preparado) return;
    int16_t destino = 0, esContable = 0;
    ImprimirComprobante(TC, NroComprobante, "0", clave, orden, seleccion, parametros, destino, 0, fecha, "",
                        esContable, 0);
}

}  // namespace printing
