// The 13-character voucher key: branch (characters 1-4), number (5-12) and
// letter (13).
#pragma once

#include <string>

namespace printing {

struct ClaveComprobante {
    std::string sucursal;
    std::string numero;
    std::string letra;
};

// The three parts as written in the key; a short key gives short or empty
// parts.
ClaveComprobante CortaClaveComprobante(const std::string& Comprobante);

}  // namespace printing
