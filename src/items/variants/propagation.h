// Keeping an article's size and colour variants in line with it: after a
// stored article is saved its master data is copied onto every variant;
// after an article is deleted its variants go too.
#pragma once

#include <string>

namespace ado {
class Value;
}

namespace items::variantes {

// For the article of the code (the item window's code field): when it was an
// existing article that was saved (`Existente`), every variant ("<code>|..."
// with a default size) receives every column of the article's stored row but
// its own ones (code, bar code, supplier code, suspension, picture flag, sex,
// size and colour defaults, web flag, row number) and the description "<parent
// description> <sex key> <size name> <colour name>" cut to 100 characters;
// when the article was deleted (`Borrado`), the variants are removed with
// BorraVariantesArticulo. Nothing for a new article. The statements run on the
// main connection, inside the caller's transaction when one is open; false at
// the first statement the database refuses (the caller rolls back).
bool ActualizaTalleColor(const std::string& Codigo, bool Existente, bool Borrado);

// The literal that carries a stored value of a column of the ADO type onto a
// variant: numbers and currency as amounts ("." and four decimals at most),
// Booleans 1 or 0, anything else as a quoted text (dates in the unambiguous
// form); a null gives "Null", but 0 for CostoInsumoIndependiente. Empty for a
// column that cannot be carried as text (binary).
std::string LiteralPropagado(const std::string& Columna, long Tipo, const ado::Value& Valor);

}  // namespace items::variantes
