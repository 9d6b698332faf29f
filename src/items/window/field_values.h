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
};

// The numeric column of an ADO type, its precision and scale; nullopt for a
// type that is no number (texts, dates, bits).
std::optional<ColumnaNumerica> ColumnaNumericaDeTipo(long tipo, int precision, int escala);

// The amount a text stands for, read as the currency conversion reads it (a
// sign that appears once is the decimal point, repeated ones separate
// thousands, blanks ignored); a blank text is 0. nullopt when the text is no
// number.
std::optional<ado::Currency> LeeImporte(const std::string& texto);

// A number typed into a field bound to a numeric column.
struct LecturaNumero {
    std::optional<ado::Currency> valor;  // accepted: the amount the save stores
    std::string mensaje;                 // refused: the message, naming the field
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
