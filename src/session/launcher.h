// Menu commands of the suite: sibling programs started from the program (data)
// folder with the current session in their launch parameter string, programs
// given by a full path, the central web service or Microsoft Edge, and the
// local web application.
#pragma once

#include <optional>
#include <string>

namespace session {

// The launch parameter string of the current session for a sibling program:
// " ; @server=…; @dbname=…; @usuario=…; @Password=…; @ParametroAdicional=…; "
// platform::kMarcaLanzamiento " ; @UsuarioLogeado = …; @Caja=…;". It begins with a blank.
std::string ArmaParametrosLanzamiento(const std::string& ParametroAdicional);

// The name of the first value that would add keys to the launch parameter
// string (platform::AddsLaunchKeys: ";", "@name=", or "@" and a key the suite
// reads, as "@Caja 9"), or nullopt when every value is safe. The additional
// parameter may begin with one "@name=" of its own (the caller's key, as
// "@IDARTICULO=" + code) that is not one of the suite's keys; the rest of it is
// checked.
std::optional<std::string> ValorInseguroLanzamiento(const std::string& ParametroAdicional);

// Carries out a menu command (see the module comment). The additional
// parameter keeps only the text after its first blank (in the caller's variable
// too); for the local web application the command becomes the address opened.
// Resultado: the process id of the started program, 1 when handed to the
// browser, the URL opener or the central-service module, 0 when nothing was
// started ("Opcion no Implementada!" is shown then). Errors go to RegistraError
// with the routine name "MenuExes": retry, ignore (next step) or leave.
// Refused with a message, nothing started: an unsafe launch value (above); a
// program of the program folder named with a folder, a drive or ".."; a full
// path (a command holding "\\") that is not absolute or holds "..".
void MenuExes(std::string& Comando, std::string& Parametro, long& Resultado);

// The file of the program folder (the data folder) that a sibling program's
// name stands for: the name as written, else matched without regard to case,
// else without its ".exe" ending ("bvftp.exe" finds "bvftp"). Empty when there
// is none, and for a name with a folder, a drive or "..".
std::string RutaProgramaHermano(const std::string& Nombre);

// Opens Microsoft Edge: "msedge <arguments>" gives the arguments after the
// program name. True when the browser started.
bool AbrirMsEdge(const std::string& Comando);

// The Edge executable: ProgramFiles, ProgramFiles(x86) or LocalAppData +
// "/Microsoft/Edge/Application/msedge.exe", else the Linux installation
// (/opt/microsoft/msedge/msedge); empty when none exists.
std::string RutaMsEdge();

}  // namespace session
