/*
 * Cuts a voucher key by fixed positions, without trimming or checking it.
 */
#include "printing/vouchers/voucher_key.h"

namespace printing {
namespace {

// The size test is needed because substr throws when the start lies past the end.
std::string TramoDeClave(const std::string& clave, std::size_t desde, std::size_t largo) {
    return desde < clave.size() ? clave.substr(desde, largo) : std::string();
}

}  // namespace

ClaveComprobante CortaClaveComprobante(const std::string& Comprobante) {
    return {TramoDeClave(Comprobante, 0, 4), TramoDeClave(Comprobante, 4, 8), TramoDeClave(Comprobante, 12, 1)};
}

}  // namespace printing
