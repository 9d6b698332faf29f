// The link to the family's central web application, KemaCore: a menu command
// that opens a direct KemaCore link ("--app=<address>" holding "directo=1")
// gets a one-time login ticket from the KemaCore server and opens the ticket's
// page in a browser application window, without a second login.
//
// Security: the credentials are posted only over https (Qt's certificate
// checks on), or over plain http to a loopback address (127.0.0.1, ::1,
// localhost); redirects are not followed, so they go to the base address of the
// link and nowhere else.
//
// Settings (TA_CONFIGURACION, group "DATOS", empty by default):
//   KEMACORE_IDBASE          the Id of this database in KEMA_CENTRAL
//   KEMACORE_HOST_CENTRAL    host name of the central KemaCore service
//   KEMACORE_SOPORTE         support contact number shown in the Id prompts
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace session {

// A browser start: `programa` with its arguments, or, with `programa` empty,
// the address in argumentos[0] handed to the desktop's browser.
struct LanzamientoNavegador {
    std::string programa;
    std::vector<std::string> argumentos;
};

// Starts the browser; true when it started. The program installs nothing: the
// default starts the process detached (or asks the desktop); tests replace it.
using LanzadorNavegador = std::function<bool(const LanzamientoNavegador&)>;
LanzadorNavegador& GanchoLanzadorNavegador();

// The browser used for application windows: Microsoft Edge when installed,
// else Chromium (or Chrome); empty when neither is found on the PATH.
std::string NavegadorModoApp();

// True when the command was a direct KemaCore link and has been dealt with
// (opened, refused with a message or abandoned by the user); False when it is
// not such a link and the caller opens it itself.
bool AbrirModuloKemaCore(const std::string& Comando, bool MostrarMensajes);

// Asks the operator for the Id of base and stores it; True with IdBase set when
// a valid Id was entered and stored.
bool PedirIdBase(std::string& IdBase);

// True when the base address holds the configured central host name.
bool EsServidorCentral(const std::string& UrlBase);

bool AbrirConTicket(std::string UrlBase, std::string Modulo, const std::string& ServidorSql,
                    const std::string& BaseDatos, const std::string& UsuarioSql, const std::string& PasswordSql,
                    const std::string& UsuarioSistema, const std::string& PasswordSistema,
                    const std::string& NombreSesion, const std::string& IdBase, bool& FaltaIdBase,
                    std::string& Mensaje);

// Opens the address in an application window (Edge, else Chromium with
// "--app=", else the desktop's browser); above 32 when it started, as the
// shell's result code.
long AbrirEnEdgeApp(const std::string& Url);

std::string SolicitarTicket(const std::string& UrlBase, const std::string& Modulo, const std::string& ServidorSql,
                            const std::string& BaseDatos, const std::string& UsuarioSql,
                            const std::string& PasswordSql, const std::string& UsuarioSistema,
                            const std::string& PasswordSistema, const std::string& NombreSesion,
                            const std::string& IdBase, bool& FaltaIdBase, std::string& Mensaje);

std::string MensajeErrorTicket(long Status, const std::string& Endpoint, const std::string& UrlBase,
                               const std::string& Modulo, const std::string& ServidorSql,
                               const std::string& BaseDatos, const std::string& UsuarioSistema,
                               const std::string& Respuesta);

// Percent-encoding of a UTF-8 text by UTF-16 code units; a surrogate pair is
// written as the four UTF-8 bytes of its character.
std::string CodificarURL(const std::string& Texto);

std::string ExtraerUrlApp(const std::string& Comando);
std::string ObtenerUrlBase(const std::string& Url);
std::string ObtenerModulo(const std::string& Url);

}  // namespace session
