/*
 * Formats numbers and plain text for vouchers. FormatoNumeroFijo splits a number at the station's
 * decimal sign, rounds and pads the whole part through the two helpers, and joins the digits
 * without a separator; QuitaAcentos turns escaped accented vowels into plain ones.
 */
#include "printing/vouchers/voucher_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/util/text.h"
#include "session/value_helpers.h"

namespace printing {
namespace {

// The leading number of a text: blanks skipped, an optional sign, digits and
// a fraction after "."; reading stops at the first other character.
struct PrefijoNumerico {
    bool negativo = false;
    std::string entero;    // digits as written, possibly empty
    std::string fraccion;  // digits after "."
};

PrefijoNumerico LeePrefijoNumerico(std::string_view t) {
    PrefijoNumerico p;
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) p.negativo = t[i++] == '-';
    auto digito = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    while (digito(i)) p.entero += t[i++];
    if (i < t.size() && t[i] == '.')
        for (++i; digito(i);) p.fraccion += t[i++];
    return p;
}

// The whole number of the prefix, rounded half away from zero, without
// leading zeros ("0" for zero).
std::string EnteroRedondeado(const PrefijoNumerico& p) {
    std::string d = p.entero;
    // The first decimal alone decides the rounding. The carry runs left over nines: "99" with "5"
    // gives "100", and an empty whole part with "7" gives "1".
    if (!p.fraccion.empty() && p.fraccion[0] >= '5') {
        int k = static_cast<int>(d.size()) - 1;
        for (; k >= 0 && d[k] == '9'; --k) d[k] = '0';
        if (k < 0)
            d.insert(d.begin(), '1');
        else
            ++d[k];
    }
    // A text of zeros only is erased completely and comes back as "0".
    d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
    return d.empty() ? "0" : d;
}

}  // namespace

// With "," as decimal sign, "-12,345" at width 5 and 2 decimals gives "-0001234": decimals are
// cut, not rounded, and the sign is not counted in the width. A longer whole part is never
// shortened.
std::string FormatoNumeroFijo(std::string Numero, int16_t AnchoEntero, int16_t Decimales) {
    const std::size_t decimales = Decimales > 0 ? static_cast<std::size_t>(Decimales) : 0;
    const std::size_t pos = Numero.find(session::SeparadorDecimal()[0]);
    std::string parteDecimal(decimales, '0');
    if (pos != std::string::npos) {
        parteDecimal = platform::text::Trim(std::string_view(Numero).substr(pos + 1));
        if (parteDecimal.size() < decimales)
            parteDecimal.resize(decimales, '0');
        else
            parteDecimal.resize(decimales);
        parteDecimal = platform::text::Trim(parteDecimal);
        // Leaves only the whole part, so rounding applies just to a fraction written with "."
        // where the station uses another sign.
        Numero.resize(pos);
    }
    const PrefijoNumerico p = LeePrefijoNumerico(Numero);
    std::string entero = EnteroRedondeado(p);
    // "-0,5" keeps its sign: the decimals carry the value.
    const bool negativo =
        p.negativo && (entero != "0" || (pos != std::string::npos &&
                                         parteDecimal.find_first_not_of('0') != std::string::npos));
    if (entero.size() < static_cast<std::size_t>(std::max<int16_t>(AnchoEntero, 0)))
        entero.insert(0, static_cast<std::size_t>(AnchoEntero) - entero.size(), '0');
    return (negativo ? "-" : "") + entero + parteDecimal;
}

int16_t CodigoAfipComprobante(const std::string&, const std::string&, bool&) { return 0; }

int16_t CodigoAfipDocumento(const std::string&) { return 0; }

std::string QuitaAcentos(std::string& Texto) {
    static constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
        {"\\e1", "a"}, {"\\e9", "e"}, {"\\ed", "i"}, {"\\f3", "o"}, {"\\fa", "u"}};
    // Case is ignored, so an escape in capitals also gives the small vowel. The argument itself is
    // changed as well as returned.
    for (const auto& [escape, vocal] : kEscapes) Texto = platform::text::IReplace(Texto, escape, vocal);
    return Texto;
}

}  // namespace printing
