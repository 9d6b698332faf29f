// The gap scan of the free item-code search, without the window: numeric item
// codes (blank-led, in ascending text order) are fed one at a time, and the
// scan says which candidate it writes into the code field and when it stops.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace items::ventana {

class EscaneoHuecos {
public:
    // `escribeSiempre`: every numeric row writes its candidate before the
    // comparison (the variant that checks each candidate against the table).
    explicit EscaneoHuecos(bool escribeSiempre = false) : escribeSiempre_(escribeSiempre) {}

    // One row of the scan. True when the scan stops at this row: a gap after
    // the first numeric code. A code that does not read as a number is not
    // compared but becomes the previous code.
    bool Fila(const std::string& codigo);

    // The candidate written last (the previous amount + 1 as a plain number
    // text); nullopt while nothing was written.
    std::optional<std::string> Candidato() const;
    // Whether the last Fila wrote a candidate.
    bool Escribio() const { return escribio_; }
    const std::string& Anterior() const { return anterior_; }

private:
    bool escribeSiempre_;
    std::string anterior_;
    ado::Currency montoAnterior_;  // anterior_ as an amount
    std::optional<ado::Currency> candidato_;
    bool escribio_ = false;
};

// The scan over a whole list: the candidate the code field ends with.
std::optional<std::string> HuecoEnCodigos(const std::vector<std::string>& codigos);

// The statement of the scan: numeric codes above the bound (in its 25-character
// form, quoted), or all of them when the bound is empty.
std::string SentenciaHuecos(const std::string& cota);

// The condition that picks numeric (blank-led) item codes.
inline constexpr const char* kCodigosNumericos = "(left(idarticulo,1) = ' ')";

// A whole number as the code field shows it (no blanks, no leading zeros).
std::string TextoNumero(long long n);

}  // namespace items::ventana
