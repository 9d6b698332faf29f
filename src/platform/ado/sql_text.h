// SQL text literals: the one place where apostrophes are doubled. The
// data-access class's SQLValue and every statement built below it use these.
#pragma once

#include <string>
#include <string_view>

namespace ado {

// The text as it stands between the apostrophes of a literal: every
// apostrophe doubled.
std::string DoubleApostrophes(std::string_view text);

// The text as a literal: 'text' (N'text' when national), apostrophes doubled.
std::string TextLiteral(std::string_view text, bool national = false);

}  // namespace ado
