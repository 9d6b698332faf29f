// The code proposed for a new article.
#pragma once

#include <string>

namespace items {

// The first free number after the smallest run of numeric article codes
// (right-aligned codes of up to 18 digits), zero-filled to ART_AnchoCodigo when
// ART_RellenarCodigo is "SI", and free as every kind of code ExisteArticulo
// resolves. A candidate in use raises the lower bound to it and the search
// goes on from there, at most 50 times. Trimmed; "" when no code can be
// proposed or anything fails (nothing is shown or logged).
std::string ProximoCodigoLibre();

}  // namespace items
