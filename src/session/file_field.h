// Copying a file from disk into a binary field of an open recordset row; the
// caller updates the row itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/ado.h"

namespace session {

// Assigns the whole file to the field (an empty file gives an empty value).
// A file that does not exist or cannot be read leaves the field as it was and
// gives False, so the caller knows the picture is missing; an error of the
// assignment gives False too. Nothing is shown to the operator.
bool GrabaArchivoEnCampo(ado::Field& Campo, const std::string& Ruta);

// Appends the file to the field in pieces (TamanosDePartes), in file order.
// False, with nothing appended, when the file cannot be read; an error of an
// append stops the copy and gives False.
bool GrabaArchivoEnCampoPorPartes(ado::Field& Campo, const std::string& Ruta);

// The pieces a file of `largo` bytes is appended in: first largo modulo 1,024
// bytes (none when 0), then largo / 1,024 pieces of 1,024 bytes.
std::vector<std::size_t> TamanosDePartes(std::uintmax_t largo);

}  // namespace session
