// The key columns that select one row of a master-data table when a change is
// replicated to the points of sale and the group server. The catalogue covers
// the suite's tables by exact name, by a name from which the key is derived,
// and by name prefix; a table it does not know has no key columns.
#pragma once

#include <array>
#include <string>

namespace database {

using ColumnasClave = std::array<std::string, 8>;

// Up to eight key columns of the table, in key order; the unused ones empty.
// Names compare without regard to case; every "@ADMIN_" (any case) in the
// name is removed first.
ColumnasClave ColumnasClaveTabla(const std::string& Tabla);

// The same into eight outputs, each set to empty text first.
void CamposClaveTabla(std::string Tabla, std::string& Campo1, std::string& Campo2, std::string& Campo3,
                      std::string& Campo4, std::string& Campo5, std::string& Campo6, std::string& Campo7,
                      std::string& Campo8);

}  // namespace database
