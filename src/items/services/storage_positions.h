// The storage positions proposed for an article in a deposit: those assigned
// to the article, to its family and each ancestor family from the nearest up,
// to its type and to its rubro; the deposit's free positions when none is.
#pragma once

#include <string>
#include <vector>

namespace items {

// Posiciones receives the positions found, in order, followed by one empty
// text (a single empty text when none). A blank Deposito takes the deposit of
// the first position row; it comes back padded to 4. PosicionExcluida is
// never proposed. Errors go to the utility library's error dialog ("Abrir
// Recordset"): retry, ignore, or leave with what was found.
void BuscaPosicionArticulo(const std::string& Articulo, std::string& Deposito, std::vector<std::string>& Posiciones,
                           const std::string& PosicionExcluida);

}  // namespace items
