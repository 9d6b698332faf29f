// The one reader of numbers typed by the operator (item fields and grid cells,
// the sale, lot and position dialogs, the voucher grids the totals read): a
// text in the station's form, checked against what its column stores. Each
// refusal names the field; nothing becomes 0 silently.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ado/value.h"

namespace items {

// What a numeric column holds. Every number reaches the save as an amount of
// four decimals, so the amount's range bounds every kind (the default); a
// decimal column narrows it to its precision and scale, a whole-number column
// to its type.
struct ColumnaNumerica {
    int escala = 4;                                      // decimals the column keeps
    ado::Currency maximo = ado::Currency::FromRaw(INT64_MAX);  // the largest magnitude it stores
    bool negativos = true;                               // false: the field has no meaning below zero
};

// The amount a text stands for: blanks ignored; a sign that appears once is
// the decimal point and repeated ones separate thousands, except that the
// station's thousands sign standing once between a first group of one to
// three digits and a group of three is a thousands sign ("1.000" is 1000 under
// a decimal comma, 1 under a decimal point); thousands signs must stand
// between groups of three digits ("1.234.567", "1.234,5"; "1.2.3" is no
// number); no exponent. A blank text is 0. nullopt when the text is no number.
std::optional<ado::Currency> LeeImporte(const std::string& texto);

// A number typed into a field or cell: read as LeeImporte reads it, then
// checked against the column (its decimals, its range, its sign). A blank text
// is 0.
struct LecturaNumero {
    std::optional<ado::Currency> valor;  // accepted: the amount the save stores
    std::string mensaje;                 // refused: the message, naming the field
    bool noEsNumero = false;             // refused because the text is no number at all
};
LecturaNumero LeeNumeroDeCampo(const std::string& texto, const std::string& campo,
                               const ColumnaNumerica& columna = {});

// The refusal of a value beyond what the column stores, naming the field.
std::string MensajeFueraDeRango(const std::string& campo, const ColumnaNumerica& columna = {});

// The text of an accepted number as the field should show it: the text itself
// when it is already plain (an optional "-", digits, the station's decimal
// sign), else the plain text of the amount ("1.234,5" becomes "1234,5" under a
// decimal comma, "1,5" becomes "1.5" under a decimal point).
std::string TextoDelNumero(const std::string& texto, const ado::Currency& valor);

}  // namespace items
