// The error log BVERR.LOG: one line per error shown to the operator, written by
// the data-access class's error treatment, the general error reporter and the
// utility library's error dialog, all in the same form:
//
//   mm-dd-yyyy hh:mm:ss Rutina: <routine> Mensaje <message> Respondio : <answer>
//
// The file is Windows-1252 text with CRLF line ends.
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace platform::suite {

// Name of a message-box answer in the log: 4 "Reintentar", 5 "Ignorar",
// 3 "Abortar", 2 "Cancelar", 6 "Si", 7 "No"; any other answer "".
std::string NombreRespuesta(int respuesta);

// The text with the values of password keys hidden ("Pwd=", "Password=",
// "@Password=" of a connection or launch string, up to the next ";"), so that
// no secret reaches the log.
std::string OcultaSecretos(const std::string& texto);

// One log line without its line end, stamped with `momento`. `rutina` and
// `mensaje` are trimmed (a routine text " - X" shows as "- X"); secrets hidden.
std::string LineaLogErrores(const ado::DateTime& momento, const std::string& rutina, const std::string& mensaje,
                            int respuesta);

// Appends the line stamped with the station's clock to the file `ruta`
// (created when missing). False when the file cannot be written; callers go on.
bool AppendErrorLogLine(const std::string& ruta, const std::string& rutina, const std::string& mensaje,
                        int respuesta);

}  // namespace platform::suite
