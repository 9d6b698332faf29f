#include "database/db_logins.h"

#include "platform/suite/lector_ini.h"
#include "platform/suite/util_general.h"

namespace database {
namespace {

std::string Ini(const std::string& clave, const std::string& porDefecto) {
    return platform::suite::gLectorIni().LeeValor(kArchivoIniFamilia, kSeccionLogins, clave, porDefecto);
}

std::string ClaveIni(const std::string& clave, const std::string& porDefecto) {
    const std::string guardada = Ini(clave, {});
    if (guardada.empty()) return porDefecto;
    try {
        return platform::suite::gUtilGeneral().Desencripta(guardada);
    } catch (const vb::Error&) {
        return guardada;
    }
}

}  // namespace

std::string LoginBaseDeDatos(const std::string& base) { return Ini("LoginBaseDeDatos", base); }
std::string ClaveBaseDeDatos(const std::string& base) { return ClaveIni("ClaveBaseDeDatos", base); }
std::string LoginEstadisticas() { return Ini("LoginEstadisticas", kBaseEstadisticas); }
std::string ClaveEstadisticas() { return ClaveIni("ClaveEstadisticas", kBaseEstadisticas); }

}  // namespace database
