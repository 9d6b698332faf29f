// ParseJson: the one JSON reader of the program. Lenient: single-quoted
// strings, bare keys, "//" and "/* */" comments, parentheses around values and
// missing commas are accepted. It never raises: each problem becomes one line
// (ending in CR LF) of the error text that GetJsonParserErrors gives until the
// next parse, and what was read up to the problem is returned.
//
// - The root must be an object or an array (blanks and comments before it are
//   skipped); anything else gives no tree and the error text "Invalid JSON".
//   What follows the root value is not looked at.
// - A member or element whose value fails (a number that does not convert, a
//   repeated key, nesting past 512 levels) ends its object or array with one
//   line; the enclosing levels go on. A word starting with t, f or n that is not
//   true, false or null gives one line; in an array it ends the array.
// - Text that ends inside an object or array gives a "Missing '}'" or
//   "Missing ']'" line with the last 20 characters of the text.
// - Numbers are exact decimals read with "." in any locale; a number cut off by
//   the end of the text is no value.
// One thread: the error text belongs to the thread that parsed.
#pragma once

#include <string>
#include <string_view>

#include "items/quickcreate/json/json_value.h"

namespace items::quickcreate {

// The root dictionary or collection; no value (EsNada) when there is none.
JsonValue ParseJson(std::u16string_view texto);
// The text read as UTF-8.
JsonValue ParseJson(std::string_view textoUtf8);

// The error text of the last parse, as UTF-8 (UTF-16 in GetJsonParserErrors16).
std::string GetJsonParserErrors();
const std::u16string& GetJsonParserErrors16();

}  // namespace items::quickcreate
