// The batch FTP engine (EjecutarFTP): one job described by a command text of
// "KEY=VALUE;" pairs, carried out through one cFTP client with its progress in
// the transfer toast.
//
// Keys: DOWNLOAD ("SI" download, "NO" upload, "BORRAR" delete), SERVER,
// USUARIO, PASSWORD, PUERTO (blank: 21), ARCHIVO (a file, "TODOS" or the list
// file "ComandosI.txt"), DIRWEB (remote folder, blank: "/"), DIRDESTINO (local
// folder), PROXY, PROXYPASS (accepted, not used).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace items::ftp {

// The pairs of a command. Keys are compared without regard to case and
// blanks around them; the first pair of a key counts; a key's name inside
// another key or inside a value is no key. Values are kept as written.
class ComandoFtp {
public:
    explicit ComandoFtp(const std::string& texto);
    // The value of the key; "" when there is no such pair. A pair that has no
    // ";" after it (the last one) throws vb::Error 5.
    std::string Valor(const std::string& clave) const;

private:
    struct Par {
        std::string clave, valor;
        bool cerrado = true;
    };
    std::vector<Par> pares_;
};

// Carries out the command. Fallo ends false only when the job moved (or
// deleted) at least one file and every such operation succeeded, a retry
// counting as success. An empty CarpetaLista (the folder of the list file)
// becomes the program folder, in the caller's variable too. A blank command
// opens the interactive FTP window instead.
//
// The fallback server is the setting "FTP_SERVIDORALTERNATIVO" (group DATOS),
// tried once when the given server does not take the login, and first on
// every later reconnection of the run; blank, no second host is tried.
//
// A run-time error (a pair without ";", a port that is no number, a list
// file that cannot be read, a local folder that cannot be made) shows the box
// "Atencion" (abort, retry, ignore): retry runs the step again, ignore goes on
// after it, abort ends the run and closes the toast.
void EjecutarFTP(const std::string& Comando, bool& Fallo, std::string& CarpetaLista);

}  // namespace items::ftp
