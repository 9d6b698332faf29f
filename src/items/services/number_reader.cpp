// Numbers typed by the operator, read in the station's form and checked
// against their column.
#include "items/services/number_reader.h"

#include <algorithm>

#include "platform/suite/numbers.h"
#include "platform/util/regional.h"

namespace items {

using ado::Currency;

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

bool Blanco(const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// "[+-]digits[.digits]" after the currency conversion's normalisation.
bool EsNumeroNormalizado(const std::string& t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digitos = false, punto = false;
    for (; i < t.size(); ++i) {
        if (Digito(t[i])) {
            digitos = true;
        } else if (t[i] == '.' && !punto) {
            punto = true;
        } else {
            return false;
        }
    }
    return digitos;
}

// The text without blanks and, when the station's thousands sign stands once
// in it between one to three digits (not led by a zero) and exactly three
// ("1.000", "-12.500" under a decimal comma) and no other sign appears,
// without that sign too.
std::string EnFormaDeLaEstacion(const std::string& texto) {
    std::string t;
    for (char c : texto)
        if (c != ' ' && c != '\t') t += c;
    const char miles = platform::RegionalEstacion().separadorMiles;
    if (miles != '.' && miles != ',') return t;
    const std::size_t p = t.find(miles);
    if (p == std::string::npos || t.find_first_of(".,", p + 1) != std::string::npos ||
        t.find_first_of(".,") != p)
        return t;
    const std::size_t inicio = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    const std::size_t antes = p - inicio, despues = t.size() - p - 1;
    if (antes < 1 || antes > 3 || despues != 3 || t[inicio] == '0') return t;
    for (std::size_t i = inicio; i < t.size(); ++i)
        if (i != p && !Digito(t[i])) return t;
    return t.erase(p, 1);
}

// Thousands signs, where the text has them, stand between groups of three
// digits after a first group of one to three. The thousands sign is the one
// repeated, or the one before the other sign when both appear.
bool GruposDeMiles(const std::string& t) {
    const auto comas = std::count(t.begin(), t.end(), ',');
    const auto puntos = std::count(t.begin(), t.end(), '.');
    char miles = 0;
    if (comas && puntos) miles = t.find_last_of(",.") == t.rfind(',') ? '.' : ',';
    else if (comas > 1) miles = ',';
    else if (puntos > 1) miles = '.';
    if (!miles) return true;
    std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    const std::size_t fin = std::min(t.find(miles == '.' ? ',' : '.'), t.size());
    std::size_t grupo = 0;
    bool primero = true;
    for (; i < fin; ++i) {
        if (t[i] != miles) {
            ++grupo;
            continue;
        }
        if (primero ? (grupo < 1 || grupo > 3) : grupo != 3) return false;
        primero = false;
        grupo = 0;
    }
    return grupo == 3;
}

// The text as "[+-]digits[.digits]"; empty when it is no number.
std::string Normalizado(const std::string& texto) {
    const std::string t = EnFormaDeLaEstacion(texto);
    const std::string n = platform::suite::NumeroNormalizado(t);
    if (n.empty() || !EsNumeroNormalizado(n) || !GruposDeMiles(t)) return {};
    return n;
}

// Decimals written, trailing zeros not counted.
int DecimalesEscritos(const std::string& normalizado) {
    const std::size_t p = normalizado.find('.');
    if (p == std::string::npos) return 0;
    std::size_t fin = normalizado.size();
    while (fin > p + 1 && normalizado[fin - 1] == '0') --fin;
    return static_cast<int>(fin - p - 1);
}

std::string TextoMaximo(const Currency& maximo) {
    return maximo.ToString(platform::RegionalEstacion().separadorDecimal);
}

// A typed text as a message quotes it: its first 40 characters.
std::string Recortado(const std::string& t) {
    std::size_t i = 0;
    for (int n = 0; i < t.size() && n < 40; ++n) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    }
    return i < t.size() ? t.substr(0, i) + "…" : t;
}

}  // namespace

std::optional<Currency> LeeImporte(const std::string& texto) {
    if (Blanco(texto)) return Currency();
    const std::string n = Normalizado(texto);
    if (n.empty()) return std::nullopt;
    return Currency::Parse(n, '.');
}

std::string MensajeFueraDeRango(const std::string& campo, const ColumnaNumerica& columna) {
    return campo + ": el valor está fuera de lo que admite el campo (hasta " + TextoMaximo(columna.maximo) +
           " en más o en menos).";
}

LecturaNumero LeeNumeroDeCampo(const std::string& texto, const std::string& campo, const ColumnaNumerica& columna) {
    LecturaNumero r;
    if (Blanco(texto)) {
        r.valor = Currency();
        return r;
    }
    const std::string n = Normalizado(texto);
    if (n.empty()) {
        r.noEsNumero = true;
        r.mensaje = campo + ": \"" + Recortado(texto) + "\" no es un número.";
        return r;
    }
    const std::string rango = MensajeFueraDeRango(campo, columna);
    if (DecimalesEscritos(n) > columna.escala) {
        // Many decimals on a number beyond the range: the range is the fault.
        const std::size_t p = n.find('.');
        const std::optional<Currency> entero = Currency::Parse(n.substr(0, p), '.');
        if (!entero || (*entero > columna.maximo || *entero < -columna.maximo)) {
            r.mensaje = rango;
            return r;
        }
        r.mensaje = columna.escala == 0 ? campo + ": admite solo números enteros."
                                        : campo + ": admite hasta " + std::to_string(columna.escala) + " decimales.";
        return r;
    }
    const std::optional<Currency> v = Currency::Parse(n, '.');
    if (!v || *v > columna.maximo || *v < -columna.maximo) {
        r.mensaje = rango;
        return r;
    }
    if (!columna.negativos && *v < Currency()) {
        r.mensaje = campo + ": no admite valores negativos.";
        return r;
    }
    r.valor = *v;
    return r;
}

std::string TextoDelNumero(const std::string& texto, const Currency& valor) {
    const char sep = platform::RegionalEstacion().separadorDecimal;
    std::size_t i = 0;
    if (i < texto.size() && texto[i] == '-') ++i;
    bool digitos = false, separador = false, plano = i < texto.size();
    for (; i < texto.size() && plano; ++i) {
        if (texto[i] >= '0' && texto[i] <= '9') digitos = true;
        else if (texto[i] == sep && !separador) separador = true;
        else plano = false;
    }
    if (plano && digitos) return texto;
    return valor.ToString(sep);
}

}  // namespace items
