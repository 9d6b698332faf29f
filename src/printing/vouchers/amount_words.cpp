/*
 * Writes a decimal amount as Spanish words, with the cents as digits over 100. NumeroEnLetras
 * splits the text at the session's decimal separator and hands the integer part to EnteroEnLetras,
 * which pads it to twelve digits and spells it in groups of three through GrupoEnLetras. The
 * groups are joined with surplus blanks, which UnBlanco removes at the end. No state is kept
 * between calls.
 */
#include "printing/vouchers/amount_words.h"

#include <array>
#include <string_view>

#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/value_helpers.h"

namespace printing {
namespace {

// The tables are indexed by digit, and entry 0 is empty so that a zero adds no word.
constexpr std::array<std::string_view, 10> kPalabrasUnidades = {
    "", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
constexpr std::array<std::string_view, 10> kPalabrasDecenas = {
    "", "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
// Joined directly to the unit, so any blank needed is part of the entry: "veinti" + "dos", but
// "treinta y " + "dos".
constexpr std::array<std::string_view, 10> kDecenasAntesDeUnidad = {
    "",           "dieci",        "veinti",      "treinta y ", "cuarenta y ",
    "cincuenta y ", "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
// 11 to 15 by their unit digit.
constexpr std::array<std::string_view, 6> kOnceAQuince = {"", "once", "doce", "trece", "catorce", "quince"};
// "ciento" serves 101 to 199; exactly 100 is replaced by "cien" in GrupoEnLetras.
constexpr std::array<std::string_view, 10> kPalabrasCentenas = {
    "",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

// Twelve digits: the value written out reaches up to 999.999.999.999.
constexpr std::size_t kDigitosEnLetras = 12;

// Three digits "htu" in words followed by a blank; "000" gives blanks only.
std::string GrupoEnLetras(std::string_view g) {
    // Needs exactly three digit characters, as they index the tables unchecked. "115" gives
    // "ciento quince" and "016" gives "dieciseis". Testing u == 0 first matters: "010" would
    // otherwise pick the empty entry of kOnceAQuince and lose "diez".
    const int h = g[0] - '0', t = g[1] - '0', u = g[2] - '0';
    std::string r(g == "100" ? "cien" : kPalabrasCentenas[h]);
    r += ' ';
    if (u == 0)
        r += kPalabrasDecenas[t];
    else if (t == 1 && u <= 5)
        r += kOnceAQuince[u];
    else
        (r += kDecenasAntesDeUnidad[t]) += kPalabrasUnidades[u];
    return r + ' ';
}

// Single blanks, none at either end.
std::string UnBlanco(std::string_view s) {
    std::string r;
    for (char c : s) {
        if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
        r += c;
    }
    if (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

bool SonDigitos(std::string_view s) {
    // Makes an empty text or a lone sign read as "cero" in EnteroEnLetras.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string EnteroEnLetras(const std::string& Numero) {
    std::string_view t = Numero;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    if (!SonDigitos(t)) return "cero";
    while (t.size() > 1 && t.front() == '0') t.remove_prefix(1);
    // Returned before the sign is applied, so "-0" also gives plain "cero".
    if (t == "0") return "cero";
    const std::string menos = negativo ? "menos " : "";
    // A longer number does not fit the four groups and comes back as digits, still with "menos "
    // if negative.
    if (t.size() > kDigitosEnLetras) return menos + std::string(t);

    // 1234567 becomes "000001234567", split into 000, 001, 234 and 567.
    const std::string d = std::string(kDigitosEnLetras - t.size(), '0') + std::string(t);
    const std::string_view v(d);
    const std::string_view milesDeMillones = v.substr(0, 3), millones = v.substr(3, 3), miles = v.substr(6, 3),
                           unidades = v.substr(9, 3);
    std::string r = GrupoEnLetras(milesDeMillones);
    // Thousands of millions share the word "millones" that follows: "002000000000" gives "dos
    // mil", then an empty group and "millones".
    if (milesDeMillones != "000") r += " mil ";
    if (v.substr(0, 6) != "000000") {  // a million or more
        // Comparing as text is the same as comparing as numbers here, since both sides have twelve
        // digits. Exactly one million takes the singular.
        if (v > "000001999999")
            r += GrupoEnLetras(millones) + " millones ";
        else
            r += "un millon ";
    }
    r += GrupoEnLetras(miles);
    if (miles != "000") r += " mil ";
    r += GrupoEnLetras(unidades);
    return menos + UnBlanco(r);
}

std::string NumeroEnLetras(std::string Numero, int Ancho, const std::string& Moneda, const std::string& /*Centavos*/) {
    const std::string moneda = platform::text::Trim(Moneda);
    const std::string parteMoneda = moneda.empty() ? " " : " " + moneda + " ";
    const char separador = session::SeparadorDecimal()[0];

    std::erase(Numero, ' ');
    std::string letras;
    const std::size_t pos = Numero.find(separador);
    if (pos == std::string::npos) {
        // Without a separator the cents are always written as 00/100. With one, zero cents add
        // nothing.
        letras = platform::text::RTrim(EnteroEnLetras(Numero) + parteMoneda) + " con 00/100";
    } else {
        // Cents are cut to two digits, not rounded, and filled on the right: "12,5" with a comma
        // as separator gives "50", while "1,999" gives "99".
        std::string centavos = Numero.substr(pos + 1, 2);
        centavos.resize(2, '0');
        const bool conCentavos = SonDigitos(centavos) && centavos != "00";
        std::string entero = EnteroEnLetras(Numero.substr(0, pos));
        // A negative amount below one keeps its sign: its integer part reads
        // "cero", which carries none.
        if (conCentavos && entero == "cero" && Numero.starts_with('-')) entero = "menos cero";
        letras = platform::text::RTrim(entero + parteMoneda + (conCentavos ? "con " + centavos + "/100" : std::string()));
    }
    // Zero or a negative width leaves the text at its own length.
    if (Ancho > 0) letras = platform::suite::gUtilGeneral().LargoFijo(letras, Ancho);
    return letras;
}

}  // namespace printing
