// Decimal: an exact decimal number as JSON numbers are read, a 96-bit integer
// with a scale of 0 to 28 decimal places and a sign.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ado/value.h"

namespace items::quickcreate {

class Decimal {
public:
    Decimal() = default;

    // Reads [sign] digits [. digits] [e|E [sign] digits] with "." as the
    // decimal point whatever the station's settings; at least one digit before
    // the exponent ("5." and ".5" are read). More than 28 decimal places, or
    // more digits than 96 bits hold, round half to even. Anything else raises
    // vb::Error 13 (Type mismatch); a value beyond the range raises 6 (Overflow).
    static Decimal Parse(std::u16string_view texto);
    static Decimal Parse(std::string_view texto);

    // "-123.45": "." always, no trailing zeros after the point, "0" for zero.
    std::string ToString() const;
    // Four decimals, halves to even; beyond the currency range raises 6.
    ado::Currency ToCurrency() const;
    // Whole number, halves to even (as CLng); beyond 32 bits raises 6.
    int32_t ToLong() const;
    double ToDouble() const;

    bool Negativo() const { return negativo_ && mantisa_ != 0; }
    int Escala() const { return escala_; }
    // Equal by value ("1.50" equals "1.5").
    bool operator==(const Decimal& o) const;

private:
    static Decimal Arma(bool negativo, unsigned __int128 mantisa, int escala);
    // digitos (no leading zeros) x 10^potencia, rounded into range.
    static Decimal DeDigitos(bool negativo, std::string digitos, int potencia);

    unsigned __int128 mantisa_ = 0;  // below 2^96
    uint8_t escala_ = 0;             // 0..28
    bool negativo_ = false;
};

}  // namespace items::quickcreate
