// A row as a window loaded it, kept to tell at save time whether another
// station changed the stored row since.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ado/ado.h"

namespace database {

using FilaLeida = std::vector<std::pair<std::string, ado::Value>>;

// The columns of the recordset's current row, a name repeated in it once (the
// first); empty when the recordset is closed or holds no current row.
FilaLeida LeeFila(const ado::Recordset& rs);

// Whether the stored row still holds every value read (Null and Empty the
// same); a column the stored row no longer has is not compared.
bool MismaFila(const FilaLeida& leida, const ado::Fields& guardada);

}  // namespace database
