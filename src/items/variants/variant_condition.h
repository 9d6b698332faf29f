// The condition that selects the variant articles of a parent article.
#pragma once

#include <string>

namespace items::variantes {

// The SQL condition, without WHERE, over the item view. By code: the articles
// whose code begins with the trimmed parent code and "|" ("IDARTICULO LIKE
// '<code>|%'"), the parent code's "%", "_" and "[" standing for themselves. By
// procedence (`Procedencia` True): the articles whose PROCEDENCIA is the parent
// code in the fixed width of article codes. The code is always a quoted literal.
std::string condicionVariantes(const std::string& CodigoPadre, bool Procedencia);

// The text as a LIKE pattern that matches it literally: "%", "_" and "[" put
// between brackets. Apostrophes are left to the literal's quoting.
std::string PatronLiteral(const std::string& Texto);

}  // namespace items::variantes
