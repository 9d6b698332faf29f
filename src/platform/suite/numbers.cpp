/*
 * Turns operator and database text into numbers and numbers into text. LecturaNumerica and Val
 * share one scanner for decimal numbers; the first raises an overflow, while Val passes the
 * infinite value on and also reads hexadecimal and octal. NumeroNormalizado prepares text with "."
 * or "," marks, and the last two functions write values for the operator and for SQL.
 */
#include "platform/suite/numbers.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/vb/error.h"

namespace platform::suite {

namespace {

// The leading number of the text, as LecturaNumerica reads it; one beyond a
// double's range gives an infinite value of its sign.
double NumeroInicial(std::string_view texto) {
    // Gather the characters of the leading number, blanks left out.
    std::string numero;
    bool signo = false, digitos = false, punto = false;
    size_t inicioExponente = std::string::npos;
    bool digitosExponente = false;
    for (char c : texto) {
        // Blanks are skipped even between digits: "1 234" reads as 1234.
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (inicioExponente == std::string::npos) {
            // One sign, before anything else. A "+" is not stored because from_chars does not
            // accept it at the start.
            if ((c == '+' || c == '-') && numero.empty() && !signo) {
                signo = true;
                if (c == '-') numero += c;
                continue;
            }
            if (c >= '0' && c <= '9') { numero += c; digitos = true; continue; }
            if (c == '.' && !punto) { numero += c; punto = true; continue; }
            // Without a digit before it, an "e" ends the number.
            if ((c == 'e' || c == 'E') && digitos) {
                inicioExponente = numero.size();
                numero += 'e';
                continue;
            }
            break;
        }
        // Inside the exponent.
        if ((c == '+' || c == '-') && numero.size() == inicioExponente + 1) { numero += c; continue; }
        if (c >= '0' && c <= '9') { numero += c; digitosExponente = true; continue; }
        break;
    }
    // Covers empty text as well as a lone sign or point.
    if (!digitos) return 0;
    // An exponent without digits is dropped whole: "5e+" reads as 5.
    if (inicioExponente != std::string::npos && !digitosExponente) numero.resize(inicioExponente);
    double d = 0;
    const char* b = numero.data();
    const char* e = b + numero.size();
    auto r = std::from_chars(b, e, d);
    // from_chars leaves `d` untouched here, so the result is chosen by hand: "1e-400" gives 0,
    // "-1e400" minus infinity.
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0.
        const size_t pe = numero.find('e');
        if (pe != std::string::npos && numero.find('-', pe) != std::string::npos) return 0;
        d = HUGE_VAL;
        return numero[0] == '-' ? -d : d;
    }
    return d;
}

}  // namespace

double LecturaNumerica(std::string_view texto) {
    // Overflow is an error, as the suite's reading raises it.
    const double d = NumeroInicial(texto);
    if (std::isinf(d)) throw vb::Error(vb::err::kOverflow, "Overflow");
    return d;
}

double Val(std::string_view texto) {
    std::string s;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    // Anything not led by "&" is an ordinary decimal number.
    if (s.size() < 2 || s[0] != '&') return NumeroInicial(s);
    const char tipo = s[1] == 'h' || s[1] == 'H' ? 'H' : s[1] == 'o' || s[1] == 'O' ? 'O' : '\0';
    if (!tipo) return 0;
    const uint32_t base = tipo == 'H' ? 16 : 8;
    uint32_t v = 0;
    size_t n = 0;
    // At most eight digits are read, which is what 32 bits hold in hexadecimal.
    for (size_t i = 2; i < s.size() && n < 8; ++i, ++n) {
        const char c = s[i];
        const uint32_t d = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : 99;
        // 99 exceeds both bases, so a foreign character ends the number; so does an 8 in octal:
        // "&O18" gives 1.
        if (d >= base) break;
        v = v * base + d;
    }
    // Up to four hexadecimal digits are a signed 16-bit number: "&HFFFF" is -1, while "&H10000" is
    // 65536.
    if (tipo == 'H' && n <= 4) return static_cast<int16_t>(v);
    return static_cast<int32_t>(v);
}

std::string NumeroNormalizado(const std::string& texto) {
    std::string t;
    for (char c : texto)
        if (c != ' ' && c != '\t') t += c;
    if (t.empty()) return {};
    const auto comas = std::count(t.begin(), t.end(), ',');
    const auto puntos = std::count(t.begin(), t.end(), '.');
    char decimal = 0;
    // With both marks present the last one is the decimal: "1.234,56" gives "1234.56". A single
    // mark of one kind is also the decimal, so "1,234" gives "1.234"; repeated marks of one kind
    // are thousands: "1.234.567" gives "1234567".
    if (comas && puntos) decimal = t.find_last_of(",.") == t.rfind(',') ? ',' : '.';
    else if (comas == 1) decimal = ',';
    else if (puntos == 1) decimal = '.';
    // A thousands sign after the decimal point ("1,5.3") is not a number.
    if (decimal && t.find(decimal) != t.rfind(decimal)) return {};
    std::string limpio;
    for (char c : t) {
        if (c == ',' || c == '.') {
            if (c == decimal) limpio += '.';
            continue;
        }
        // Other characters pass through, so the result is not certain to be a number.
        limpio += c;
    }
    return limpio;
}

std::string TextoRegional(const ado::Value& valor, char separadorDecimal) {
    using T = ado::Value::Type;
    switch (valor.type()) {
        case T::Empty:
        case T::Null:
        case T::Bytes:
            return {};
        // ToString writes the point as "."; it is exchanged here, whereas Currency takes the
        // separator itself.
        case T::Double: {
            std::string s = valor.ToString();
            for (auto& c : s)
                if (c == '.') c = separadorDecimal;
            return s;
        }
        case T::Currency:
            return valor.ToCurrency().ToString(separadorDecimal);
        default:
            return valor.ToString();
    }
}

// No regional separator is applied, since a decimal comma would divide an SQL list.
std::string NumeroSQL(double numero) { return ado::Value(numero).ToString(); }

}  // namespace platform::suite
