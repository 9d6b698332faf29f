// InfoSistema: the station's computer and user names, temporary folder, and the
// starting of programs and documents.
#pragma once

#include <string>
#include <vector>

namespace platform::suite {

class InfoSistema {
public:
    // The host name.
    std::string NombreEquipo() const;
    // The name of the user the program runs as ($USER, else the account's name).
    std::string UsuarioWindows() const;
    // The temporary folder, with a trailing "/".
    std::string DirectorioTemporal() const;
    // Starts what a command line names, never through a shell: an http, https
    // or ftp address, or an existing file that is not a program, is opened with
    // the desktop's opener (AbridorDocumentos); otherwise the line is split into
    // a program and its arguments (blanks separate, double quotes group) and the
    // program, a path or a name found in PATH, is started detached. Nothing that
    // can be started raises vb::Error 53; a program that fails to start, 75.
    // The window style of the suite has no meaning here and is ignored.
    void EjecutaShell(const std::string& lineaComando, int estiloVentana = 1) const;
    // Starts a program with an argument list, detached.
    void EjecutaPrograma(const std::string& programa, const std::vector<std::string>& argumentos) const;

    // Splits a command line as EjecutaShell does.
    static std::vector<std::string> PartesLineaComando(const std::string& lineaComando);
    // The program that opens documents and addresses ("xdg-open"); tests point
    // it at a program of their own.
    static std::string& AbridorDocumentos();

    // ---- The shell execution the session services call ----
    // As the station's shell-execute: `archivo` (a program, document or
    // address, or a command line) is started as EjecutaShell starts a line,
    // with `parametros` appended as further arguments; a relative `archivo`
    // is looked for in `carpeta` first. `verbo` "" or "open" (any case); the
    // owner window and the window style have no meaning here. Result: 42 when
    // started; 2 when nothing can be started (file not found, or an address
    // that is not http, https or ftp), 5 when the program refused to start,
    // 31 for another verb.
    long EjecutaShell(long ventana, const std::string& verbo, const std::string& archivo,
                      const std::string& parametros, const std::string& carpeta, int estiloVentana) const;
};

InfoSistema& gInfoSistema();
void LiberaInfoSistema();

}  // namespace platform::suite
