// The database logins of the suite, as settings of the family INI file (a key
// missing or blank takes its default). The
// SQL login of a database and its password default to the database name, the
// statistics login and password to "QR_MOVIMIENTOSX" (section kSeccionLogins;
// passwords stored enciphered with the suite's cipher, a text that is not a
// cipher text taken as written).
#pragma once

#include <string>

namespace database {

inline constexpr const char* kSeccionLogins = "BaseDeDatos";
inline constexpr const char* kBaseEstadisticas = "QR_MOVIMIENTOSX";

std::string LoginBaseDeDatos(const std::string& base);
std::string ClaveBaseDeDatos(const std::string& base);
std::string LoginEstadisticas();
std::string ClaveEstadisticas();

// The company-group server's defaults: database, login and password
// "PLOMIRVANDEK"; the server a private address of the family's network; the
// fallback server has no default (nothing goes to a host nobody configured).
std::string BaseGrupoPorDefecto();
std::string LoginGrupoPorDefecto();
std::string ClaveGrupoPorDefecto();
std::string ServidorGrupoPorDefecto();
std::string ServidorGrupoRespaldoPorDefecto();
// Dynamic-DNS names that stand for the default group server ("a;b"), none by default.
std::string ServidoresDinamicosGrupo();

}  // namespace database
