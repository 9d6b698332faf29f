/*
 * Fills the shared engine's connection and consultas.bvo settings, and registers that function in
 * the session hook through which start-up calls it.
 */
#include "lookup/lookup_startup.h"

#include "lookup/definition_file.h"
#include "lookup/lookup_engine.h"
#include "session/file_helpers.h"
#include "session/lookup_hook.h"

namespace lookup {

void PreparaConsultas(const std::string& connString, const std::string& carpetaPrograma) {
    auto& c = gConsultas();
    c.gConnString = connString;
    c.gUsarMascarasConsultas = true;
    // Joined without a separator, so carpetaPrograma has to end in one.
    c.gRutaMascaraConsultas = carpetaPrograma + "consultas.bvo";
    if (!session::ExisteArchivo(RutaSinCaso(c.gRutaMascaraConsultas))) CreaMascaraConsultas();
}

void InstalaPreparacionConsultas() { session::PreparaConsultas() = &PreparaConsultas; }

}  // namespace lookup
