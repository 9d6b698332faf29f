// Installs the lookup engine's set-up into the start-up sequence: once the main
// connection is open, gConsultas() takes the connection string, the use of
// consultas.bvo and its path in the program folder, and the file is created
// with its default records when it is missing.
#pragma once

#include <string>

namespace lookup {

void InstalaPreparacionConsultas();

// The set-up itself, as start-up calls it.
void PreparaConsultas(const std::string& connString, const std::string& carpetaPrograma);

}  // namespace lookup
