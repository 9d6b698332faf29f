// Report files: the stored name of a form turned into a file that exists, and
// the local cache copy the form is printed from.
#pragma once

#include <string>
#include <vector>

namespace printing {

// The name (not the path) of the cache subfolder of a source folder. `Carpeta`
// is the folder part of the source path up to and including its last "/" or
// "\" (either counts), or empty. The folder, trimmed and upper-cased and
// without one trailing separator, gives two hashes over its UTF-16 code units
// (h1 = (h1 * 31 + c) mod 2147483629, h2 = (h2 * 37 + c) mod 2147483587); the
// name is its last part without ":", blanks and "." made "_", cut to 20
// characters ("RPT" when empty), then "_" and both hashes in 8 upper-case
// hexadecimal digits each: "D:\FORMULARIOS\" gives FORMULARIOS_266EDBD338F62654.
std::string NombreCarpetaCache(const std::string& Carpeta);

// The path a form is printed from. `ArchivoReporte` is the name as stored
// (empty, a bare name, or a full path, mapped with MapeaRutaWindows), `Clave`
// the report key.
// - Exactly empty: the program folder's <Clave>.rpt; when it is missing, by
//   the key's shape the program folder's <first 2, 3 or 4 characters>.RPT of
//   a key of 4, 5 or 6 characters with "-" before its letter, or
//   CpteCompras.RPT when the voucher book of the whole key (of any other key)
//   or of its base type (the key before its first "-") has SISTEMA "Compras".
// - A name not ending in ".rpt" (any case) is a bare name: the program
//   folder's <name>.rpt. A name ending in ".rpt" without a folder stays
//   relative to the current folder.
// - A file that cannot be read is told to the operator ("Aviso al Operador")
//   and the program folder's <Clave>.rpt is used instead, untested. So is a
//   name holding NUL, and a bare name holding "/", "\" or "..": no form out of
//   the program folder is read for it.
// In the program folder and the form folders a name matches without regard to
// case and the file's real name is used.
// Then, unless "RPT_SinCache" is "SI", the form is copied into this user's
// private cache (JVK_RPT_CACHE in the private temporary folder, one subfolder
// per source folder, named by NombreCarpetaCache) as
// <base>_<yyyymmddhhnnss of its modification>_<size><extension>; a copy of
// the same name and size is reused, a new copy purges the subfolder's older
// copies of the same form (<base>_<14 digits>_<digits><extension>, base and
// extension in any case), never one of `Entregadas`. The copy is returned when
// it holds the source's size; otherwise, and for an empty source or when no private folder can be
// had, the resolved name. Anything at the cache's names that is not a folder
// of this user's with mode 0700 (a link, a wider folder) is removed and made
// afresh, so that no planted copy is printed.
// Never raises and never returns an empty text. `Entregadas`, when given,
// holds the paths already handed out for the same print (they are never
// purged) and receives the one returned.
std::string VerificaArchivoReporte(const std::string& ArchivoReporte, const std::string& Clave,
                                   std::vector<std::string>* Entregadas = nullptr);

}  // namespace printing
