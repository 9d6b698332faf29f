/*
 * Builds the lines of the error log and appends them to a file the caller names.
 * AppendErrorLogLine stamps the current time, has LineaLogErrores compose the text in UTF-8, and
 * only then converts it to the code page. Failures come back as false rather than as exceptions.
 */
#include "platform/suite/error_log.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/suite/ansi_text.h"
#include "platform/util/paths.h"
#include "platform/util/private_file.h"
#include "platform/util/text.h"

namespace platform::suite {
namespace {

}  // namespace

std::string NombreRespuesta(int respuesta) {
    switch (respuesta) {
        case 4: return "Reintentar";
        case 5: return "Ignorar";
        case 3: return "Abortar";
        case 2: return "Cancelar";
        case 6: return "Si";
        case 7: return "No";
        default: return {};
    }
}

std::string LineaLogErrores(const ado::DateTime& momento, const std::string& rutina, const std::string& mensaje,
                            int respuesta) {
    const auto p = momento.ToParts();
    char fecha[32];
    // Month first: 5 March 2024, 14:07:09 gives "03-05-2024 14:07:09".
    std::snprintf(fecha, sizeof fecha, "%02d-%02d-%04d %02d:%02d:%02d", p.month, p.day, p.year, p.hour, p.minute,
                  p.second);
    // Routine and message each pass through OcultaSecretos here, so a caller that uses the line
    // elsewhere gets it hidden too.
    return std::string(fecha) + " Rutina: " + OcultaSecretos(text::Trim(rutina)) + " Mensaje " +
           OcultaSecretos(text::Trim(mensaje)) + " Respondio : " + NombreRespuesta(respuesta);
}

bool AppendErrorLogLine(const std::string& ruta, const std::string& rutina, const std::string& mensaje,
                        int respuesta) {
    if (ruta.empty()) return false;
    // The whole line is converted at once; a character outside Windows-1252 is logged as "?".
    const std::string linea = Utf8AAnsi(LineaLogErrores(ado::DateTime::Now(), rutina, mensaje, respuesta)) + "\r\n";
    return platform::WritePrivateFile(ruta, linea, platform::PrivateWrite::Append, false);
}

bool CreaLogErrores(const std::string& ruta) { return platform::TouchPrivateFile(ruta, false); }

std::string CarpetaLogErrores() {
    const char* valor = std::getenv("QUENDARIL_LOGS");
    std::string carpeta = valor ? text::Trim(valor) : std::string();
    if (carpeta.empty()) return platform::DataFolder();
    // back() needs a non-empty string, which the return above ensures.
    if (carpeta.back() != '/') carpeta += '/';
    std::error_code ec;
    // A folder that cannot be made raises nothing; its path is returned all the same.
    std::filesystem::create_directories(carpeta, ec);
    return carpeta;
}

}  // namespace platform::suite
