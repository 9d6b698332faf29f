// What the item window's fields can hand to the save: a number typed into a
// numeric column, read by the station's rules and checked against what the
// column stores; a text against its column's width and the characters a
// statement cannot carry. Each refusal names the field; the field keeps what
// was typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ado/value.h"

namespace items::ventana {

// What a numeric column holds. Every number reaches the save as an amount of
// four decimals, so the amount's range bounds every kind; a decimal column
// narrows it to its precision and scale, a whole-number column to its type.
struct ColumnaNumerica {
    int escala = 4;                // decimals the column keeps
    ado::Currency maximo;          // the largest magnitude it stores
    bool negativos = true;         // false: the field has no meaning below zero
};

// The numeric column of an ADO type, its precision and scale; nullopt for a
// type that is no number (texts, dates, bits).
std::optional<ColumnaNumerica> ColumnaNumericaDeTipo(long tipo, int precision, int escala);

// Columns that have no meaning below zero: the class prices PRECIO1 to
// PRECIO8, the cost, the offer quantities and the stock limits (letter case
// ignored). Margins,
// discounts, surcharges and taxes take a sign; the VAT rate's own check
// refuses a rate below zero, naming the field.
bool ColumnaSinNegativos(const std::string& columna);

// An amount column (money: four decimals, the amount's range) of that name,
// negatives as ColumnaSinNegativos says: for a field or cell with no
// recordset at hand.
ColumnaNumerica ColumnaDeImporte(const std::string& columna);

// The amount a text stands for, read as the currency conversion reads it (a
// sign that appears once is the decimal point, repeated ones separate
// thousands, blanks ignored), except that thousands signs must stand between
// groups of three digits ("1.234.567", "1.234,5"; "1.2.3" is no number); a
// blank text is 0. nullopt when the text is no number.
std::optional<ado::Currency> LeeImporte(const std::string& texto);

// The one reader of a number typed into a numeric field or grid cell: read as
// LeeImporte reads it, then checked against the column (its decimals, its
// range, its sign). A blank text is 0.
struct LecturaNumero {
    std::optional<ado::Currency> valor;  // accepted: the amount the save stores
    std::string mensaje;                 // refused: the message, naming the field
    bool noEsNumero = false;             // refused because the text is no number at all
};
LecturaNumero LeeNumeroDeCampo(const std::string& texto, const std::string& campo, const ColumnaNumerica& columna);

// The text of an accepted number as the field should show it: the text itself
// when it is already plain (an optional "-", digits, the station's decimal
// sign), else the plain text of the amount ("1.234,5" becomes "1234,5" under a
// decimal comma, "1,5" becomes "1.5" under a decimal point).
std::string TextoDelNumero(const std::string& texto, const ado::Currency& valor);

// A text for a column of `ancho` characters (0: no limit): the refusal's
// message naming the field, empty when the text can be stored. Characters are
// counted as characters, not bytes; a NUL character is never accepted.
std::string ChequeaTexto(const std::string& texto, const std::string& campo, long ancho);

// The width a text control bound to a column of that ADO type and defined
// size takes as its length limit; 0 when the column sets none (long texts,
// numbers, dates).
long LargoDeColumnaTexto(long tipo, long definido);

}  // namespace items::ventana
