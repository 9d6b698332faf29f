// ParseJson: the JSON reader of quick item creation. An object becomes a
// dictionary whose keys keep their letter case, an array a collection; only
// the first complete value of the text is read.
#pragma once

#include <QJsonValue>

#include <optional>
#include <string>

namespace items {

// White space skipped; a text starting with "{" or "[" is read up to the end
// of that value (what follows is ignored). Any other start, or a value that is
// not well formed, gives nothing; the start case records "Invalid JSON" as the
// last error (UltimoErrorJson).
std::optional<QJsonValue> ParseJson(std::string& texto);
const std::string& UltimoErrorJson();

// A member of an object as text: a missing member, or a value that is not an
// object, gives ""; numbers and booleans as their text.
std::string MiembroJson(const QJsonValue& objeto, const std::string& clave);

}  // namespace items
