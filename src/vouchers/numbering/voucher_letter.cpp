// The letter of a sale from the company's and the customer's IVA conditions.
#include "session/value_helpers.h"
#include "vouchers/numbering/number_text.h"
#include "vouchers/numbering/numbering.h"

namespace vouchers::numeracion {

std::string ObtieneLetraComprobante(const std::string& CondicionIvaEmpresa, const std::string& CondicionIvaCliente,
                                    const ado::DateTime& Fecha) {
    constexpr long kResponsableInscripto = 1;
    constexpr long kMonotributista = 5;
    if (texto::EnteroInicial(CondicionIvaEmpresa) != kResponsableInscripto) return "C";
    const long cliente = texto::EnteroInicial(CondicionIvaCliente);
    if (cliente == kResponsableInscripto) return "A";
    // Since 1 July 2021 a monotributista customer receives the registered's letter.
    if (cliente == kMonotributista) return Fecha < ado::DateTime::FromParts(2021, 7, 1) ? "B" : "A";
    return "B";
}

std::string ObtieneLetraComprobante(const std::string& CondicionIvaEmpresa, const std::string& CondicionIvaCliente) {
    // FechaServidor never fails: without the server it gives the operation date or the station's clock.
    return ObtieneLetraComprobante(CondicionIvaEmpresa, CondicionIvaCliente, session::FechaServidor());
}

}  // namespace vouchers::numeracion
