// The parts of the tree lookup that need no widget: a node's code and
// description parts, the F5 narrowing of the statement, and the parent of a
// prefix-tree node.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lookup {

// Split at the first "-": the trimmed text before and after it; without a
// "-", an empty code and the whole text.
std::pair<std::string, std::string> PartesNodo(const std::string& texto);

// The statement split at its first "order by" (any case): the part before and
// the clause; with no "order" in it, the whole statement and an empty clause.
std::pair<std::string, std::string> SeparaOrden(const std::string& sql);

// The part before with the filter Descripcion like '%texto%' joined by " and "
// (a where already there) or " where ", then the clause. The text goes in as
// the inside of a literal.
std::string FiltraDescripcion(const std::string& antes, const std::string& orden, const std::string& texto);

// The longest key among `claves` that starts `clave` (any case); "A" when none.
std::string PadrePorPrefijo(const std::vector<std::string>& claves, const std::string& clave);

}  // namespace lookup
