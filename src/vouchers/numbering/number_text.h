// Small readings and writings the numbering routines share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/ado.h"

namespace database {
class DB_Dll;
}

namespace vouchers::numeracion::texto {

// The whole number a field's value stands for: a Null or blank gives 0, a
// text its numeric value ("0003" gives 3), fractions rounded.
long long ValorNumerico(const ado::Field& campo);
long long ValorNumerico(const std::string& texto);
// The number zero-filled to `ancho` digits ("0000", "00000000").
std::string Ceros(long long numero, int ancho);
// The whole number a text starts with (leading blanks and one sign allowed);
// 0 when it starts with none.
long EnteroInicial(const std::string& texto);
// The day of a book's expiry column: a date, or a text holding one (day
// first); nothing for a Null, a blank or a text that is no date.
std::optional<ado::DateTime> FechaDeVencimiento(const ado::Field& campo);
// True when the trimmed type is one of the list, letter case ignored.
bool EsTipo(const std::string& tc, const std::vector<std::string>& tipos);
// Raises the failure of the connection's last statement (its first error)
// for the routine's own handler; the caller cleared the errors before it.
void FallaSiNoCorrio(database::DB_Dll& db);

}  // namespace vouchers::numeracion::texto
