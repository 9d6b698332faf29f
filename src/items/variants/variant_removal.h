// The size and colour variants that go with an article that is deleted.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace items::variantes {

// The variants of the article, as stored: rows of the item table whose code is
// the trimmed article code followed by "|" and three more parts
// ("<code>|<sex>|<size>|<colour>") and that carry a default size. Read on the
// main connection, inside the caller's transaction when one is open; nullopt
// when the database refused the query.
std::optional<std::vector<std::string>> VariantesDeArticulo(const std::string& Codigo);

// Deletes, on the main connection, every variant of the article with all its
// own rows (items::SentenciasBorraArticulo), the variant's row last. Runs
// inside the caller's transaction when one is open. False at the first
// statement the database refuses (the caller rolls its transaction back).
bool BorraVariantesArticulo(const std::string& Codigo);

}  // namespace items::variantes
