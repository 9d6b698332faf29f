// The start-up connection sequence: the launch parameter string, the main and
// statistics connections, the set-up of the shared engines, the session
// configuration, the user check with its login loop and the access-log row.
#pragma once

#include <string>

namespace session {

// Session values set here (gParametroAdicional, gCaja, gCadenaODBC and
// gEstiloBarras: startup_values.h; gColorLetra and gColorFondo:
// session_config.h; gUsuarioSistema, gClaveSistema: database/session_values.h).
extern std::string gMenu;        // "@Menu"
extern std::string gSeccionIni;  // COMPUTER|USER, at most 50 characters
extern int gTimeOut;             // command time-out of the main connection, seconds

// The command line after the program name; `main` sets it.
std::string& LineaComando();

// "LanzamientoConfiable" is "SI": a user named like the database passes
// without a password, and a launch password equal to the database name stands
// for the user's stored password. Off unless configured.
bool LanzamientoConfiable();

// The connection values of a launch parameter string.
struct ParametrosLanzamiento {
    std::string ParametroAdicional, Menu, Servidor, Base, Usuario, UsuarioLogeado, Password, Caja;
    bool HayCaja = false, HayUsuarioLogeado = false;
};
ParametrosLanzamiento LeeParametrosLanzamiento(const std::string& cadena);
// Sets gParametroAdicional, gMenu, gUsuarioSistema, gClaveSistema ("* *" when
// the password equals the database name) and gCaja from them.
void AsignaValoresLanzamiento(const ParametrosLanzamiento& p);
// The launch string of the station's last connection in the family INI file.
std::string CadenaDesdeIni();

// VerificaConexion(UltimoValor, Parametros, ConnString, lCursor): see above.
// Ends the program (platform::EndProgram) when the main connection does not
// open, the login dialog is cancelled or three logins fail.
void VerificaConexion(bool UltimoValor, const std::string& Parametros, std::string& ConnString, long lCursor = 3);

// BVERR.LOG of the error-log folder (QUENDARIL_LOGS, else the data folder;
// the temporary folder when that cannot be written), owner-only, as the utility
// library's error log.
void ConfiguraArchivoErrores();
// The host of a server text "login/host:port".
std::string ObtieneIP(const std::string& Servidor);
// The statistics connection on gDBAuxiliar and gTimeOut from its configuration.
void VerificaConexionBV();

}  // namespace session
