/*
 * Reads decimal text into a 96-bit integer with a scale and converts it to text, currency, 32-bit
 * integer or double. Lee splits the text into sign, digits and power of ten; DeDigitos then rounds
 * those digits, still as characters, until they fit, and Arma builds the value. Narrowing
 * conversions round halves to even and raise Overflow when the result does not fit.
 */
#include "items/quickcreate/json/decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/vb/error.h"

namespace items::quickcreate {
namespace {

using u128 = unsigned __int128;

constexpr int kEscalaMaxima = 28;
// Exclusive bound: 2^96 is 79228162514264337593543950336, a number of 29 digits, hence the limit
// of 29 in DeDigitos.
constexpr u128 kLimite = static_cast<u128>(1) << 96;

[[noreturn]] void TipoIncorrecto() { throw vb::Error(vb::err::kTypeMismatch, "Type mismatch"); }
[[noreturn]] void Desborde() { throw vb::Error(vb::err::kOverflow, "Overflow"); }

// n must not exceed 38: 10^38 still fits 128 bits and 10^39 does not.
u128 Potencia10(int n) {
    u128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Drops the last `n` digits of `d`, rounding half to even.
void RedondeaDigitos(std::string& d, std::size_t n) {
    if (n == 0) return;
    // Fewer digits than places to drop means less than a tenth of the last kept unit, so the
    // result is zero, written as an empty string.
    if (n > d.size()) {
        d.clear();
        return;
    }
    const std::string caidos = d.substr(d.size() - n);
    d.resize(d.size() - n);
    const char primero = caidos[0];
    const bool restoCero = caidos.find_first_not_of('0', 1) == std::string::npos;
    const bool impar = !d.empty() && ((d.back() - '0') % 2 == 1);
    // A 5 followed by zeros is an exact half and goes up only after an odd digit: dropping one
    // digit turns "125" into "12" and "135" into "14".
    const bool sube = primero > '5' || (primero == '5' && (!restoCero || impar));
    if (!sube) return;
    int i = static_cast<int>(d.size()) - 1;
    while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
    // The carry ran through every digit, which are zeros by now: "995" less one digit becomes
    // "99", then "00", then "100".
    if (i < 0)
        d.insert(d.begin(), '1');
    else
        ++d[static_cast<std::size_t>(i)];
}

// Integer division of v by 10^n rounded half to even.
u128 DivideRedondeando(u128 v, int n) {
    if (n <= 0) return v;
    if (n > 38) return 0;
    const u128 p = Potencia10(n);
    const u128 q = v / p, r = v % p;
    const u128 mitad = p / 2;
    // With n = 1, 25 gives q = 2 and r = 5, an exact half, and stays 2 because q is even; 35 gives
    // 4.
    if (r > mitad || (r == mitad && (q & 1))) return q + 1;
    return q;
}

// The digits stay text so that a number longer than 128 bits can be rounded before it becomes an
// integer.
struct Leido {
    bool negativo = false;
    std::string digitos;  // without leading zeros
    int potencia = 0;     // value = digitos x 10^potencia
};

template <typename Ch>
Leido Lee(std::basic_string_view<Ch> t) {
    Leido r;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) r.negativo = t[i++] == '-';
    int decimales = 0;
    bool punto = false, alguno = false;
    for (; i < t.size(); ++i) {
        const Ch c = t[i];
        if (c >= '0' && c <= '9') {
            alguno = true;
            // Leading zeros are dropped here but still counted as decimals: "0.05" gives digitos
            // "5", decimales 2 and potencia -2.
            if (!r.digitos.empty() || c != '0') r.digitos += static_cast<char>(c);
            if (punto) ++decimales;
        } else if (c == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    // Tests alguno and not digitos, because "0" is valid and leaves digitos empty.
    if (!alguno) TipoIncorrecto();
    long long exponente = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegativo = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegativo = t[i++] == '-';
        bool expDigitos = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            expDigitos = true;
            // Stops growing at nine digits, so a very long exponent still fits an int and is left
            // for DeDigitos to judge.
            if (exponente < 100000000) exponente = exponente * 10 + (t[i] - '0');
        }
        if (!expDigitos) TipoIncorrecto();
        if (expNegativo) exponente = -exponente;
    }
    // The whole text must be used up; "1.2.3" stops at the second point and raises.
    if (i != t.size()) TipoIncorrecto();
    r.potencia = static_cast<int>(exponente - decimales);
    return r;
}

}  // namespace

Decimal Decimal::Parse(std::u16string_view texto) {
    Leido l = Lee(texto);
    return DeDigitos(l.negativo, std::move(l.digitos), l.potencia);
}

Decimal Decimal::Parse(std::string_view texto) {
    Leido l = Lee(texto);
    return DeDigitos(l.negativo, std::move(l.digitos), l.potencia);
}

Decimal Decimal::Arma(bool negativo, unsigned __int128 mantisa, int escala) {
    Decimal d;
    d.mantisa_ = mantisa;
    d.escala_ = static_cast<uint8_t>(escala);
    // Zero never carries a sign, so "-0" reads as plain zero.
    d.negativo_ = negativo && mantisa != 0;
    return d;
}

Decimal Decimal::DeDigitos(bool negativo, std::string d, int potencia) {
    if (d.empty()) return {};
    int escala;
    if (potencia >= 0) {
        // Checked before the zeros are appended, so a huge exponent raises instead of building a
        // huge string. "1e28" has 29 digits and passes; "1e29" raises.
        if (d.size() + static_cast<std::size_t>(potencia) > 29) Desborde();
        d.append(static_cast<std::size_t>(potencia), '0');
        escala = 0;
    } else {
        escala = -potencia;
        if (escala > kEscalaMaxima) {
            RedondeaDigitos(d, static_cast<std::size_t>(escala - kEscalaMaxima));
            escala = kEscalaMaxima;
        }
    }
    // More significant digits than 96 bits hold: fewer decimal places.
    for (;;) {
        const std::size_t sin0 = d.find_first_not_of('0');
        // No digits left, or just zeros: rounding took everything away and the value is zero.
        if (sin0 == std::string::npos) return {};
        d.erase(0, sin0);
        if (d.size() <= 29) {
            u128 v = 0;
            for (char c : d) v = v * 10 + static_cast<unsigned>(c - '0');
            if (v < kLimite) return Arma(negativo, v, escala);
        }
        // Each turn gives up one decimal place for one digit fewer. With no places left the whole
        // part itself is too large, as for "8e28", which has 29 digits but exceeds 2^96.
        if (escala == 0) Desborde();
        RedondeaDigitos(d, 1);
        --escala;
    }
}

std::string Decimal::ToString() const {
    if (mantisa_ == 0) return "0";
    std::string d;
    for (u128 v = mantisa_; v != 0; v /= 10) d.insert(d.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    if (escala_ > 0) {
        // Pads so that a zero stands before the point: mantissa 5 with scale 3 becomes "0005" and
        // then "0.005".
        if (d.size() <= escala_) d.insert(0, escala_ - d.size() + 1, '0');
        d.insert(d.size() - escala_, 1, '.');
        while (d.back() == '0') d.pop_back();
        // Mantissa 100 with scale 2 goes from "1.00" to "1." and then to "1". Whole numbers skip
        // this block, so 100 keeps its zeros.
        if (d.back() == '.') d.pop_back();
    }
    return negativo_ ? "-" + d : d;
}

// The raw currency value counts ten-thousandths: 1.25 is mantissa 125 with scale 2, multiplied by
// 100 to give 12500. Beyond four places it divides instead, so 0.00015 becomes raw 2.
ado::Currency Decimal::ToCurrency() const {
    u128 raw;
    if (escala_ <= 4) {
        const u128 p = Potencia10(4 - escala_);
        if (mantisa_ > std::numeric_limits<u128>::max() / p) Desborde();
        raw = mantisa_ * p;
    } else {
        raw = DivideRedondeando(mantisa_, escala_ - 4);
    }
    const u128 maximo = static_cast<u128>(std::numeric_limits<int64_t>::max());
    if (negativo_) {
        // The negative side reaches one further than the positive. That magnitude, 2^63, does not
        // fit int64_t before negation, so the minimum is returned directly.
        if (raw > maximo + 1) Desborde();
        return ado::Currency::FromRaw(raw == maximo + 1 ? std::numeric_limits<int64_t>::min()
                                                        : -static_cast<int64_t>(raw));
    }
    if (raw > maximo) Desborde();
    return ado::Currency::FromRaw(static_cast<int64_t>(raw));
}

int32_t Decimal::ToLong() const {
    const u128 v = DivideRedondeando(mantisa_, escala_);
    if (negativo_) {
        if (v > static_cast<u128>(2147483648LL)) Desborde();
        // Negated as 64 bits because 2147483648 has no positive int32_t form.
        return static_cast<int32_t>(-static_cast<int64_t>(v));
    }
    if (v > static_cast<u128>(std::numeric_limits<int32_t>::max())) Desborde();
    return static_cast<int32_t>(v);
}

double Decimal::ToDouble() const {
    const double v = static_cast<double>(mantisa_) / std::pow(10.0, escala_);
    return negativo_ ? -v : v;
}

bool Decimal::operator==(const Decimal& o) const {
    if (mantisa_ == 0 || o.mantisa_ == 0) return mantisa_ == o.mantisa_;
    if (negativo_ != o.negativo_) return false;
    // Bring both to the larger scale; 2^96 x 10^28 fits 128 bits only partly, so
    // compare by reducing trailing zeros instead.
    u128 a = mantisa_, b = o.mantisa_;
    int ea = escala_, eb = o.escala_;
    while (ea > 0 && a % 10 == 0) a /= 10, --ea;
    while (eb > 0 && b % 10 == 0) b /= 10, --eb;
    // Once reduced, equal values have the same mantissa and scale: 1.50 goes from 150 with scale 2
    // to 15 with scale 1.
    return a == b && ea == eb;
}

}  // namespace items::quickcreate
