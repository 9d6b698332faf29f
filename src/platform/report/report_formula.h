// Selection formulas and named formulas of the report engine.
//
// A selection formula is written in the report notation:
//   {MV_ASIENTOS.TC} = 'FC' AND ({MV_ASIENTOS.NUMERO ASIENTO} = 57 OR NOT {T.X} <> "a")
// Fields are {TABLE.FIELD} (a field name may hold blanks and "-"); texts are
// between apostrophes or double quotes, the quote doubled inside; numbers are
// plain decimals with "." . Comparisons: = <> < > <= >=, joined by AND, OR,
// NOT and parentheses (any case).
//
// The formula is parsed, never pasted: the WHERE clause is rebuilt token by
// token, every text literal written again with its apostrophes doubled and
// every field checked, so no text of the formula reaches the statement as it is.
#pragma once

#include <string>
#include <utility>

namespace platform::report {

// The WHERE condition (without the word WHERE) for the table `tabla`. An empty
// formula gives "". A field of another table, a field name that is not plain,
// or a formula that does not read throws vb::Error 5 naming the problem.
std::string SeleccionASql(const std::string& formula, const std::string& tabla);

// A named formula "NOMBRE = valor": the name (upper case, trimmed) and the value;
// a value between quotes comes back without them and with doubled quotes made
// single, any other value trimmed as it is. A text without "=" gives {"", ""}.
std::pair<std::string, std::string> LeeFormulaNombrada(const std::string& formula);

}  // namespace platform::report
