// The database logins of the suite, as settings of the family INI file. The
// SQL login of a database and its password default to the database name, the
// statistics login and password to "QR_MOVIMIENTOSX" (section kSeccionLogins;
// passwords stored enciphered with the suite's cipher, a text that is not a
// cipher text taken as written).
#pragma once

#include <string>

namespace database {

inline constexpr const char* kArchivoIniFamilia = "ZT471ko.INI";
inline constexpr const char* kSeccionLogins = "BaseDeDatos";
inline constexpr const char* kBaseEstadisticas = "QR_MOVIMIENTOSX";

std::string LoginBaseDeDatos(const std::string& base);
std::string ClaveBaseDeDatos(const std::string& base);
std::string LoginEstadisticas();
std::string ClaveEstadisticas();

}  // namespace database
