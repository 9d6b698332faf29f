// Numbers and texts of the item window's fields against their columns.
#include "items/forms/field_values.h"

#include <algorithm>

#include "platform/ado/backend.h"
#include "platform/suite/numbers.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"

namespace items::ventana {

using ado::Currency;

namespace {

const Currency kMaximoImporte = Currency::FromRaw(INT64_MAX);

Currency PotenciaDeDiez(int n) {
    Currency p = Currency::FromInt(1);
    for (int i = 0; i < n; ++i) p = p * Currency::FromInt(10);
    return p;
}

// "[+-]digits[.digits]" after the currency conversion's normalisation.
bool EsNumeroNormalizado(const std::string& t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digitos = false, punto = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digitos = true;
        } else if (t[i] == '.' && !punto) {
            punto = true;
        } else {
            return false;
        }
    }
    return digitos;
}

// Thousands signs, where the text has them, stand between groups of three
// digits after a first group of one to three. The thousands sign is the one
// repeated, or the one before the other sign when both appear.
bool GruposDeMiles(const std::string& texto) {
    std::string t;
    for (char c : texto)
        if (c != ' ' && c != '\t') t += c;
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

// Decimals written, trailing zeros not counted.
int DecimalesEscritos(const std::string& normalizado) {
    const std::size_t p = normalizado.find('.');
    if (p == std::string::npos) return 0;
    std::size_t fin = normalizado.size();
    while (fin > p + 1 && normalizado[fin - 1] == '0') --fin;
    return static_cast<int>(fin - p - 1);
}

std::string TextoMaximo(const Currency& maximo) { return maximo.ToString(platform::RegionalEstacion().separadorDecimal); }

// A typed text as a message quotes it: its first 40 characters.
std::string Recortado(const std::string& t) {
    std::size_t i = 0;
    for (int n = 0; i < t.size() && n < 40; ++n) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    }
    return i < t.size() ? t.substr(0, i) + "…" : t;
}

// The number of characters of a UTF-8 text.
long Caracteres(const std::string& t) {
    return static_cast<long>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

bool ColumnaSinNegativos(const std::string& columna) {
    for (const char* c : {"Costo", "CantidadOf2", "CantidadOf3", "PuntoPedido", "PuntoMaximo"})
        if (platform::text::IEquals(columna, c)) return true;
    return columna.size() == 7 && platform::text::IStartsWith(columna, "precio") && columna[6] >= '1' &&
           columna[6] <= '8';
}

ColumnaNumerica ColumnaDeImporte(const std::string& columna) {
    ColumnaNumerica c;
    c.maximo = kMaximoImporte;
    c.negativos = !ColumnaSinNegativos(columna);
    return c;
}

std::optional<ColumnaNumerica> ColumnaNumericaDeTipo(long tipo, int precision, int escala) {
    ColumnaNumerica c;
    switch (tipo) {
        case ado::adCurrency:
        case ado::adSingle:
        case ado::adDouble:
            c.maximo = kMaximoImporte;
            return c;
        case ado::adDecimal:
        case ado::adNumeric: {
            if (escala < 0) escala = 0;
            if (precision <= 0) precision = 18;
            c.escala = std::min(escala, 4);
            const int enteros = precision - escala;
            // Digits before the point beyond what an amount holds leave the amount's range.
            if (enteros >= 15) {
                c.maximo = kMaximoImporte;
            } else {
                int64_t unidad = 1;  // the last decimal kept, in ten-thousandths
                for (int i = c.escala; i < 4; ++i) unidad *= 10;
                c.maximo = PotenciaDeDiez(enteros) - Currency::FromRaw(unidad);
            }
            return c;
        }
        case 2:  // smallint
            c.escala = 0;
            c.maximo = Currency::FromInt(32767);
            return c;
        case 16:
        case ado::adTinyInt:
            c.escala = 0;
            c.maximo = Currency::FromInt(255);
            return c;
        case ado::adInteger:
            c.escala = 0;
            c.maximo = Currency::FromInt(2147483647);
            return c;
        case ado::adBigInt:
            c.escala = 0;
            c.maximo = Currency::FromInt(922337203685477);
            return c;
        default:
            return std::nullopt;
    }
}

std::optional<Currency> LeeImporte(const std::string& texto) {
    const std::string n = platform::suite::NumeroNormalizado(texto);
    if (n.empty()) {
        // Blanks only: 0. Anything else that normalises to nothing is no number.
        const bool blanco = std::all_of(texto.begin(), texto.end(), [](char c) { return c == ' ' || c == '\t'; });
        if (blanco) return Currency();
        return std::nullopt;
    }
    if (!EsNumeroNormalizado(n) || !GruposDeMiles(texto)) return std::nullopt;
    return Currency::Parse(n, '.');
}

LecturaNumero LeeNumeroDeCampo(const std::string& texto, const std::string& campo, const ColumnaNumerica& columna) {
    LecturaNumero r;
    const std::string n = platform::suite::NumeroNormalizado(texto);
    if (n.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        r.valor = Currency();
        return r;
    }
    if (n.empty() || !EsNumeroNormalizado(n) || !GruposDeMiles(texto)) {
        r.noEsNumero = true;
        r.mensaje = campo + ": \"" + Recortado(texto) + "\" no es un número.";
        return r;
    }
    const std::string rango = campo + ": el valor está fuera de lo que admite el campo (hasta " +
                              TextoMaximo(columna.maximo) + " en más o en menos).";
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

std::string ChequeaTexto(const std::string& texto, const std::string& campo, long ancho) {
    if (texto.find('\0') != std::string::npos)
        return campo + ": el texto tiene un carácter nulo, que no se puede guardar.";
    const long largo = Caracteres(texto);
    if (ancho > 0 && largo > ancho)
        return campo + ": admite hasta " + std::to_string(ancho) + " caracteres (tiene " + std::to_string(largo) + ").";
    return {};
}

long LargoDeColumnaTexto(long tipo, long definido) {
    switch (tipo) {
        case ado::adChar:
        case ado::adWChar:
        case ado::adVarChar:
        case ado::adVarWChar:
            return definido > 0 && definido < 8001 ? definido : 0;
        default:
            return 0;
    }
}

}  // namespace items::ventana
