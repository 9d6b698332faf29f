// BASES.TXT: the registered connections of the login dialog, one per line in
// the data folder: name, database, user, enciphered password, server.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace database {

struct ConexionRegistrada {
    std::string Nombre;    // "EMPRESA / SRV01": the entry's key
    std::string Base;      // the database as typed
    std::string Usuario;   // SQL login
    std::string Clave;     // SQL password, enciphered
    std::string Servidor;  // server text; may carry ":port", a trailing "#" marks Oracle
};

// The data folder followed by "BASES.TXT".
std::string RutaBasesTxt();

// True when the file can be opened for reading.
bool ExisteBasesTxt(const std::string& ruta);

// Every record of the file in file order, blank names included. A record is
// five comma-separated fields ended by CR LF, a lone CR or LF; a field may be
// enclosed in double quotes (then it may hold commas), fields are trimmed and
// missing ones are empty. A missing file gives no record.
std::vector<ConexionRegistrada> LeeBasesTxt(const std::string& ruta);

// The entry name of a database and server: both trimmed and upper-cased, the
// server cut before its first ":", joined by " / ".
std::string NombreConexion(const std::string& base, const std::string& servidor);

// The first record whose trimmed name equals `nombre` trimmed (letter case counts).
std::optional<ConexionRegistrada> BuscaConexion(const std::vector<ConexionRegistrada>& lista,
                                                const std::string& nombre);

// Appends one line: the five fields trimmed, the password enciphered with the
// suite's cipher, ended by CR LF; a field holding a comma, a double quote or a
// line break is enclosed in double quotes (a quote inside doubled), as the
// reader takes it. When the file's text does not end with a line break, a CR
// goes first so that the new line starts a record of its own. A missing file
// is created owner-only (0600); an existing one with wider permissions is
// narrowed. Throws vb::Error when the file cannot be written.
void AgregarConexionBases(const std::string& ruta, const std::string& nombre, const std::string& base,
                          const std::string& usuario, const std::string& clave, const std::string& servidor);

}  // namespace database
