// Paths the suite stores in Windows form ("C:\Formularios\FC-A.rpt",
// "\\server\share\x"), and names looked up the way Windows finds them: without
// regard to letter case.
#pragma once

#include <string>

namespace platform {

// A stored path in this system's form: backslashes become "/", and a drive or
// share prefix ("C:\", "\\server\share") is replaced through `mapeo`, entries
// "prefix=folder" separated by ";" ("C:\=/srv/c;\\server\share=/mnt/share"),
// matched without regard to case, the longest prefix first (a prefix ends at a
// separator: "\\srv\share" does not take "\\srv\share2"). A prefix without an
// entry stays ("C:/x"). Each folder and the file name after the prefix that
// does not exist as written is matched without regard to case, part by part,
// and the name on disk is taken; from the first part found in neither form
// the rest stays as written. A path in this system's form comes back as it is.
// A path holding NUL names no file: "" comes back.
std::string MapeaRutaWindows(const std::string& ruta, const std::string& mapeo);

// The entry of the folder whose name equals `nombre`, exactly or else without
// regard to case (accented letters too), as `carpeta` + its name on disk (the
// first in name order when several differ only in case); `carpeta` + `nombre`
// when there is none or the folder cannot be read. An empty folder is the
// current one; a folder without a trailing "/" gets one. `soloArchivos` looks
// at regular files only.
std::string BuscaSinMayusculas(const std::string& carpeta, const std::string& nombre, bool soloArchivos = true);

// Whether two names are equal without regard to case (accented letters too).
bool MismoNombreSinMayusculas(const std::string& a, const std::string& b);

// Whether the path is in Windows form: it holds "\" or begins with a drive
// ("C:").
bool EsRutaWindows(const std::string& ruta);

// A name that stays in its folder: it holds no NUL, "/", "\" and no "..".
bool EsNombreSimple(const std::string& nombre);

}  // namespace platform
