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

#include <map>
#include <string>
#include <utility>

namespace platform::report {

// The tables a selection may name: the name in upper case -> the qualifier its
// fields are written with ("" writes the bare "[CAMPO]", "T" writes "[T].[CAMPO]").
using TablasSeleccion = std::map<std::string, std::string>;

// The WHERE condition (without the word WHERE) for the table `tabla`. An empty
// formula gives "". A field of another table, a field name that is not plain,
// a formula that does not read, or one nesting NOT and parentheses deeper
// than the T-SQL lexer's kMaxNesting throws vb::Error 5 naming the problem.
std::string SeleccionASql(const std::string& formula, const std::string& tabla);
// The same for a formula that may name several tables (names in any case).
std::string SeleccionASql(const std::string& formula, const TablasSeleccion& tablas);

// One element of a sort list, "+{TABLA.CAMPO}", "-{TABLA.CAMPO}" or
// "{TABLA.CAMPO}" (ascending), as an ORDER BY term; an empty element gives "".
// Another table, a name that is not plain or another form throws vb::Error 5.
std::string OrdenASql(const std::string& elemento, const TablasSeleccion& tablas);

// A named formula "NOMBRE = valor": the name (upper case, trimmed) and the value;
// a value between quotes comes back without them and with doubled quotes made
// single, any other value trimmed as it is. A text without "=" gives {"", ""}.
std::pair<std::string, std::string> LeeFormulaNombrada(const std::string& formula);

}  // namespace platform::report
