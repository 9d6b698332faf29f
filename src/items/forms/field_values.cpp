// Numbers and texts of the item window's fields against their columns.
#include "items/forms/field_values.h"

#include <algorithm>

#include "platform/ado/backend.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"

namespace items::ventana {

using ado::Currency;

namespace {

// Turns column metadata into limits for typed values. Numeric types become a ColumnaNumerica
// holding the largest magnitude, the decimals kept and whether a sign is allowed, while text types
// yield a character limit that ChequeaTexto can enforce. Zero stands for no limit on the text
// side, and nullopt marks a type that is not numeric. Shared helpers supply powers of ten and the
// ceiling used for plain amounts.
const Currency kMaximoImporte = ColumnaNumerica().maximo;

Currency PotenciaDeDiez(int n) {
    Currency p = Currency::FromInt(1);
    for (int i = 0; i < n; ++i) p = p * Currency::FromInt(10);
    return p;
}

// The number of characters of a UTF-8 text.
long Caracteres(const std::string& t) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "ñ" (two bytes) counts
    // as one character.
    return static_cast<long>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

bool ColumnaSinNegativos(const std::string& columna) {
    for (const char* c : {"Costo", "CantidadOf2", "CantidadOf3", "PuntoPedido", "PuntoMaximo"})
        if (platform::text::IEquals(columna, c)) return true;
    // The length test comes first so that index 6 exists; "PRECIO8" matches, "precio9" and
    // "precio10" do not.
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
            // An amount holds four decimals, so a wider scale is cut here, while the integer
            // digits below still come from the column's full scale.
            c.escala = std::min(escala, 4);
            const int enteros = precision - escala;
            // Digits before the point beyond what an amount holds leave the amount's range.
            if (enteros >= 15) {
                c.maximo = kMaximoImporte;
            } else {
                // Precision 10 and scale 2 give 8 integer digits and a unit of 100
                // ten-thousandths, so the maximum is 100000000 - 0.01 = 99999999.99.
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
            // A bigint column could hold more, but the value travels as an amount, whose whole
            // part ends here.
            c.maximo = Currency::FromInt(922337203685477);
            return c;
        default:
            return std::nullopt;
    }
}

std::string ChequeaTexto(const std::string& texto, const std::string& campo, long ancho) {
    // Tested before the width, so it applies even when the column has no limit.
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
            // Sizes above 8000, as long text columns report, give 0, which ChequeaTexto takes as
            // unlimited.
            return definido > 0 && definido < 8001 ? definido : 0;
        default:
            return 0;
    }
}

}  // namespace items::ventana
