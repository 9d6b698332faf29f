/*
 * Reads the database names, servers, logins and passwords from one section of the family INI file,
 * anew on each call, so no value is kept here. Plain values go through Ini, which takes the
 * default when the text read is empty or only spaces; passwords go through ClaveIni, which also
 * deciphers what it finds.
 */
#include "database/db_logins.h"

#include "platform/suite/ini_reader.h"
#include "platform/suite/util_general.h"

namespace database {
namespace {

constexpr const char* kValorGrupoPorDefecto = "PLOMIRVANDEK";
constexpr const char* kServidorGrupoPorDefecto = "192.168.0.250";

std::string Ini(const std::string& clave, const std::string& porDefecto) {
    const std::string v = platform::suite::gLectorIni().LeeValor(platform::suite::kIniFamilia, kSeccionLogins, clave, porDefecto);
    return v.find_first_not_of(' ') == std::string::npos ? porDefecto : v;
}

// Reads with an empty default, so that "nothing stored" can be told from a stored text: only the
// latter is deciphered, and porDefecto comes back as it is.
std::string ClaveIni(const std::string& clave, const std::string& porDefecto) {
    const std::string guardada = Ini(clave, {});
    return guardada.empty() ? porDefecto : platform::suite::gUtilGeneral().DesencriptaOTal(guardada);
}

}  // namespace

std::string LoginBaseDeDatos(const std::string& base) { return Ini("LoginBaseDeDatos", base); }
std::string ClaveBaseDeDatos(const std::string& base) { return ClaveIni("ClaveBaseDeDatos", base); }
std::string LoginEstadisticas() { return Ini("LoginEstadisticas", kBaseEstadisticas); }
std::string ClaveEstadisticas() { return ClaveIni("ClaveEstadisticas", kBaseEstadisticas); }
std::string BaseGrupoPorDefecto() { return Ini("BaseGrupo", kValorGrupoPorDefecto); }
std::string LoginGrupoPorDefecto() { return Ini("LoginGrupo", kValorGrupoPorDefecto); }
std::string ClaveGrupoPorDefecto() { return ClaveIni("ClaveGrupo", kValorGrupoPorDefecto); }
std::string ServidorGrupoPorDefecto() { return Ini("ServidorGrupo", kServidorGrupoPorDefecto); }
std::string ServidoresDinamicosGrupo() { return Ini("ServidoresDinamicosGrupo", {}); }
std::string ServidorGrupoRespaldoPorDefecto() {
    // Ini returns a stored text with its outer spaces, so they are cut here: "  srv  " gives b =
    // 2, last position 4, length 3.
    const std::string v = Ini("ServidorGrupoRespaldo", {});
    const auto b = v.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : v.substr(b, v.find_last_not_of(' ') - b + 1);
}

}  // namespace database
