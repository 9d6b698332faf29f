// What the item window's fields can hand to the save: a number typed into a
// numeric column, read by the station's rules and checked against what the
// column stores; a text against its column's width and the characters a
// statement cannot carry. Each refusal names the field; the field keeps what
// was typed.
#pragma once

#include <optional>
#include <string>

#include "items/services/number_reader.h"
#include "platform/ado/value.h"

namespace items::ventana {

// The one reader of typed numbers lives with the services that need it too
// (the voucher totals); the item windows use it under these names.
using items::ColumnaNumerica;
using items::LecturaNumero;
using items::LeeImporte;
using items::LeeNumeroDeCampo;
using items::TextoDelNumero;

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

// A text for a column of `ancho` characters (0: no limit): the refusal's
// message naming the field, empty when the text can be stored. Characters are
// counted as characters, not bytes; a NUL character is never accepted.
std::string ChequeaTexto(const std::string& texto, const std::string& campo, long ancho);

// The width a text control bound to a column of that ADO type and defined
// size takes as its length limit; 0 when the column sets none (long texts,
// numbers, dates).
long LargoDeColumnaTexto(long tipo, long definido);

}  // namespace items::ventana
