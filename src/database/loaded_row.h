// A row as a window loaded it, kept to tell at save time whether another
// station changed the stored row since.
#pragma once

#include <optional>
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
// The same for the named columns only (letter case ignored); every column
// when `columnas` is empty.
bool MismaFila(const FilaLeida& leida, const ado::Fields& guardada, const std::vector<std::string>& columnas);

// Several rows of one table as a window loaded them.
using FilasLeidas = std::vector<FilaLeida>;

// Every row of the recordset from the current one on; it is left at its end.
FilasLeidas LeeFilas(ado::Recordset& rs);

// The row read whose column `clave` holds `valor` as text (blanks around
// ignored); null when none.
const FilaLeida* FilaConClave(const FilasLeidas& leidas, const std::string& clave, const std::string& valor);
// A column of a row read (letter case ignored); Empty when it has none.
ado::Value ValorDe(const FilaLeida& fila, const std::string& columna);

// Every stored row of the recordset (from the current one on) against the
// rows loaded, matched by the value of the column `clave`: the number of
// rows compared when each one was loaded and still holds what was loaded (in
// `columnas`; all when empty); nullopt when a stored row was not loaded or
// differs.
std::optional<size_t> MismasFilas(const FilasLeidas& leidas, ado::Recordset& guardadas, const std::string& clave,
                                  const std::vector<std::string>& columnas = {});

// The rows a window holds as loaded after its save: the stored row (from
// `grabadas`) where the save wrote it (its `clave` in `escritas`) or where it
// is new to the window; the row as loaded where the save left it alone, so
// that another station's change to it is still seen by the next save. Rows
// no longer stored are dropped.
FilasLeidas FilasTrasGrabar(const FilasLeidas& cargadas, const FilasLeidas& grabadas, const std::string& clave,
                            const std::vector<std::string>& escritas);

}  // namespace database
