// Paths and files: completing relative paths against the program's data folder,
// mapping paths stored in Windows form, and reading, testing and copying files.
#pragma once

#include <string>

#include "platform/util/windows_path.h"

namespace session {

// A path as stored by the suite, in Linux form, mapped through the setting
// "MapeoRutas" of the configuration (platform::MapeaRutaWindows tells how:
// prefixes replaced, folders and file name matched without regard to case, a
// path holding NUL refused with ""). A Linux path comes back as it is.
std::string MapeaRutaWindows(const std::string& Ruta);
// The same with the mapping text given (the setting's value).
std::string MapeaRutaWindows(const std::string& Ruta, const std::string& Mapeo);

// The path completed against the program folder (the data folder):
// - shorter than 3 characters, or holding NUL: "";
// - a folder (no ".", or "." only as its first character) ends with "/";
// - relative paths go under the program folder, absolute ones ("/…", a drive
//   or a share, mapped) stay where they are.
// The caller's text is not changed.
std::string RutaAbsoluta(const std::string& Ruta);

// True when the file can be opened for reading (a folder cannot).
bool PuedeAbrirArchivo(const std::string& Ruta);

// True when the file exists and can be read; double quotes in the path are
// ignored, so a quoted path is found. A folder gives false.
bool ExisteArchivo(const std::string& Ruta);

// Copies the file whole, of any size. The copy is written under a temporary
// name in the target's folder and renamed onto the target only when complete,
// so a failure leaves the target as it was and no partial file. False when the
// source does not exist or anything fails.
bool CopiaArchivoBinario(const std::string& Origen, const std::string& Destino);

// The file of the folder whose name equals `nombre`, exactly or else without
// regard to case; `carpeta` + `nombre` when there is none (or the folder cannot
// be read). An empty folder is the current one.
inline std::string BuscaArchivoSinMayusculas(const std::string& carpeta, const std::string& nombre) {
    return platform::BuscaSinMayusculas(carpeta, nombre);
}

}  // namespace session
