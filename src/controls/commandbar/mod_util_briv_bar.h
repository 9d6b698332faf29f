// ModUtilBrivBar: names, paths and INI reading of the side command bar, and the
// choice of its colour style per user, computer and database from the family
// INI file.
//
// On this platform the family INI file lives in the configuration folder
// (platform::ConfigFolder(), found without regard to case) and the program
// folder is the data folder (platform::DataFolder()).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace controls::ModUtilBrivBar {

// The family INI file as the bar names it.

// Colour style 1 .. 5 for the user and database (an empty one is taken from the
// context: USERNAME, the command line's "@dbname", JVK_DBNAME/GDBNAME/DBNAME).
int EstiloDeContexto(const std::string& usuario, const std::string& base);

// The first styles section that holds a usable "Styles" number, tried per user,
// computer and database; else the first section of the file ending in
// "STYLES". Raises vb::Error 6 when a "Styles" value overflows an Integer.
std::string SeccionDeEstilos(const std::string& archivo, const std::string& usuario, const std::string& base);
// The section's "Styles" number 0 .. 99, or -1.
int NumeroDeEstilos(const std::string& archivo, const std::string& seccion);
// The first section of the file whose name ends in "STYLES" (any case), as
// written; empty when none or on any error.
std::string PrimeraSeccionDeEstilos(const std::string& archivo);
// INI style number to colour style: 0->1, 2->3, 3->4, 4->5, else 2.
int MapearEstilo(int n);

// USERNAME trimmed, or "DEFAULT".
std::string UsuarioDeContexto();
// "@dbname" of the command line, else JVK_DBNAME, GDBNAME, DBNAME, else "DEFAULT".
std::string BaseDeContexto();
// Value of `clave` on the program's command line ("@dbname=EMPRESA;" gives
// EMPRESA; one pair of double quotes is removed), or empty.
std::string ValorDeLineaDeComandos(const std::string& clave);

// Full path of an INI file: a bare file name is looked up in the configuration
// folder without regard to case (the folder + name when there is none); a text
// with a folder is returned as it is.
std::string RutaIni(const std::string& archivo);
// The path ending in a separator: one already there ("/" or "\") is kept;
// otherwise "\" for a path written with backslashes only, else "/". Empty
// stays empty.
std::string AgregarBarra(const std::string& ruta);
// The key's text (at most 1023 characters), or `porDefecto` when the file,
// section or key is missing or the value is empty.
std::string LeerIni(const std::string& archivo, const std::string& seccion, const std::string& clave,
                    const std::string& porDefecto);

// The program folder (the data folder), with a trailing "/".
std::string CarpetaDelPrograma();

// The program's command line as the suite sees it: the arguments after the
// program name joined by one blank. FijarLineaDeComandos replaces it (nullopt
// goes back to the real one); the program's start or a test sets it.
std::string LineaDeComandos();
void FijarLineaDeComandos(std::optional<std::string> linea);

// Turns a path stored in Windows form into a path of this system. By default
// platform::MapeaRutaWindows without prefixes (backslashes become "/", folders
// matched without regard to case); the session may set the full mapping
// ("MapeoRutas").
std::string MapeaRuta(const std::string& ruta);
void FijarMapeoDeRutas(std::function<std::string(const std::string&)> mapeo);

}  // namespace controls::ModUtilBrivBar
