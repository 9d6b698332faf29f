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
#include "platform/suite/secrets.h"  // OcultaSecretos: no secret reaches the log

namespace platform::suite {

// Name of a message-box answer in the log: 4 "Reintentar", 5 "Ignorar",
// 3 "Abortar", 2 "Cancelar", 6 "Si", 7 "No"; any other answer "".
std::string NombreRespuesta(int respuesta);

// One log line without its line end, stamped with `momento`. `rutina` and
// `mensaje` are trimmed (a routine text " - X" shows as "- X"); secrets hidden.
std::string LineaLogErrores(const ado::DateTime& momento, const std::string& rutina, const std::string& mensaje,
                            int respuesta);

// The folder of the error log: the setting QUENDARIL_LOGS (environment) when
// set, else the data folder; with a trailing '/'.
std::string CarpetaLogErrores();

// Appends the line stamped with the station's clock to the file `ruta`. The
// log may quote what the operator typed: it is created owner-only (0600), an
// existing one with wider permissions narrowed; a symbolic link, a file of
// another user or one that cannot be written gives false; callers go on.
bool AppendErrorLogLine(const std::string& ruta, const std::string& rutina, const std::string& mensaje,
                        int respuesta);

// The log file made to exist, owner-only, as AppendErrorLogLine leaves it. False
// when it cannot be.
bool CreaLogErrores(const std::string& ruta);

}  // namespace platform::suite
