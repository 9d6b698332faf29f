// What the start-up sets of the lookup engine: its connection string, the use
// of the lookup definition file consultas.bvo and that file's path, and the
// default definitions written when the file is missing.
#pragma once

#include <string>

namespace session {

class Lib_ClsCons3 {
public:
    std::string gConnString;              // connection of the lookups
    bool gUsarMascarasConsultas = false;  // expand bare table names through the definition file
    std::string gRutaMascaraConsultas;    // full path of consultas.bvo
};

// The shared lookup engine, created on first use.
Lib_ClsCons3& gConsultas();

// Length of one record of consultas.bvo: Nombre 100, Tabla 100, Campos 500,
// Condicion 500, CR LF.
inline constexpr long kLargoRegistroConsulta = 1202;

// Appends the eleven default lookup definitions to the file at
// gConsultas().gRutaMascaraConsultas, creating it; the first record starts
// after the last whole record already there. No error handling of its own.
void CreaMascaraConsultas();

}  // namespace session
