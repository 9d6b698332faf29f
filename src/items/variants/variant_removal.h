// Removing the size and colour variants of an article that is deleted.
#pragma once

#include <string>

namespace items::variantes {

// Deletes, on the main connection, every variant of the article: rows of the
// item table whose code is the trimmed article code followed by "|" and three
// more parts ("<code>|<sex>|<size>|<colour>") and that carry a default size;
// for each, its unit equivalences, its draft price rows and then the row. Runs
// inside the caller's transaction when one is open. False at the first
// statement the database refuses (the caller rolls its transaction back).
bool BorraVariantesArticulo(const std::string& Codigo);

}  // namespace items::variantes
