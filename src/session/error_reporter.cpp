#include "session/error_reporter.h"

#include <cstdlib>
#include <fstream>

#include "platform/suite/error_log.h"
#include "platform/suite/system_info.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"

#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace session {
namespace {

using platform::text::Trim;

}  // namespace

std::string CarpetaLogErrores() {
    // Not the station's temporary folder: other users can read it.
    try {
        return platform::suite::CarpetaLogErrores();
    } catch (...) {
        vb::RethrowIfUnwind();
    }
    return "./";
}

int RegistraError(const vb::ErrObject& Err, int Botones, const std::optional<std::string>& Rutina) {
    // Every step goes on after a failure: only the log line can be lost.
    std::string archivo;
    try {
        archivo = CarpetaLogErrores() + "BVERR.LOG";
        // The log is opened (created when missing) before the operator is asked.
        platform::suite::CreaLogErrores(archivo);
    } catch (...) {
        vb::RethrowIfUnwind();
    }

    const std::string mensaje =
        "Ha ocurrido el Siguiente Error (" + std::to_string(Err.Number) + ") " + Trim(Err.Description);
    const std::string parteRutina = Rutina ? " - " + *Rutina : std::string();
    const std::string titulo = Err.Source + parteRutina + " Aviso al operador!!! - 2 ";

    if (Err.Number == 0) return 0;

    int respuesta = 0;
    try {
        respuesta = platform::ui::MsgBox(platform::suite::OcultaSecretos(mensaje), Botones, titulo);
    } catch (...) {
        vb::RethrowIfUnwind();  // the box of a test that did not script it reaches the test
    }
    try {
        platform::suite::AppendErrorLogLine(archivo, parteRutina, mensaje, respuesta);
    } catch (...) {
        vb::RethrowIfUnwind();
    }
    return respuesta;
}

bool TieneApostrofo(const std::string& Texto) { return Texto.find('\'') != std::string::npos; }

}  // namespace session
