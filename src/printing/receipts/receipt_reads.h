// Reads of the receipt staging: a query's rows, and a value of a row in the
// forms the staged lines show.
#pragma once

#include <optional>
#include <string>

#include "database/loaded_row.h"
#include "platform/ado/value.h"

namespace printing::receipts {

// The rows of a read-only query on the main connection. The data layer shows
// no box of its own: a refused query raises its first provider error.
database::FilasLeidas Consulta(const std::string& sql);

// The null-safe text of a column ("" for Null or a missing column).
std::string Texto(const database::FilaLeida& fila, const std::string& columna);
// The column's value as read (Empty for a missing column).
ado::Value Valor(const database::FilaLeida& fila, const std::string& columna);

// An amount read, Null or empty as 0.
ado::Currency ImporteLeido(const ado::Value& v);

// A date as dd/mm/yyyy; "" for Null or empty.
std::string FechaTexto(const ado::Value& v);
// A number as its currency value's plain text with the station's decimal
// sign and no trailing zeros ("350", "20", "0,5"); "" for Null or empty.
std::string NumeroTexto(const ado::Value& v);
std::string NumeroTexto(const ado::Currency& c);
// An amount as "########0.00": two decimals (halves away from zero), the
// station's decimal sign (or the one given), no thousands sign, "-" first when
// negative.
std::string ImporteDosDecimales(const ado::Currency& c);
std::string ImporteDosDecimales(const ado::Currency& c, char separadorDecimal);

}  // namespace printing::receipts
