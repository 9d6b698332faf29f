#include "session/error_reporter.h"

#include <cstdlib>
#include <fstream>

#include "platform/suite/error_log.h"
#include "platform/suite/info_sistema.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"

#include "session/cfg_texto.h"

namespace session {
namespace {

using cfgtexto::Trim;

// The variable as written, else in capitals (Windows reads them either way).
std::string Entorno(const char* nombre, const char* mayusculas) {
    if (const char* v = std::getenv(nombre)) return v;
    if (const char* v = std::getenv(mayusculas)) return v;
    return {};
}

}  // namespace

std::string CarpetaLogErrores() {
    std::string carpeta;
    try {
        if (!Entorno("temp", "TEMP").empty()) carpeta = Entorno("tmp", "TMP");
        carpeta = Trim(carpeta);
        if (carpeta.empty()) carpeta = platform::suite::gInfoSistema().DirectorioTemporal();
        carpeta = platform::suite::gUtilGeneral().RutaConBarra(carpeta);
    } catch (...) {
    }
    if (carpeta.empty() || (carpeta.back() != '/' && carpeta.back() != '\\')) carpeta += '/';
    return carpeta;
}

int RegistraError(const vb::ErrObject& Err, int Botones, const std::optional<std::string>& Rutina) {
    // Every step goes on after a failure: only the log line can be lost.
    std::string archivo;
    try {
        archivo = CarpetaLogErrores() + "BVERR.LOG";
        // The log is opened (created when missing) before the operator is asked.
        std::ofstream(archivo, std::ios::app | std::ios::binary);
    } catch (...) {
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
    }
    try {
        platform::suite::AppendErrorLogLine(archivo, parteRutina, mensaje, respuesta);
    } catch (...) {
    }
    return respuesta;
}

bool TieneApostrofo(const std::string& Texto) { return Texto.find('\'') != std::string::npos; }

}  // namespace session
