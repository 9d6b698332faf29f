// InfoSistema: the shell-execute form of starting programs, documents and
// addresses, with its result code.
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

#include "platform/suite/system_info.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace platform::suite {
namespace {

// Removes the quotes only when a single pair encloses the text; "a" "b" comes back whole, since it
// is more than one name.
std::string SinComillas(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1)
        return s.substr(1, s.size() - 2);
    return s;
}

constexpr long kIniciado = 42;
constexpr long kNoEncontrado = 2;      // SE_ERR_FNF
constexpr long kAccesoDenegado = 5;    // SE_ERR_ACCESSDENIED
constexpr long kSinAsociacion = 31;    // SE_ERR_NOASSOC

}  // namespace

// Puts the file, folder and arguments together as one command line, hands it to the two-argument
// EjecutaShell and turns its exceptions into result codes.
long InfoSistema::EjecutaShell(long /*ventana*/, const std::string& verbo, const std::string& archivo,
                               const std::string& parametros, const std::string& carpeta,
                               int estiloVentana) const {
    const std::string v = text::LCase(text::TrimSpace(verbo));
    if (!v.empty() && v != "open") return kSinAsociacion;

    std::string linea = text::TrimSpace(archivo);
    if (linea.empty()) return kNoEncontrado;

    // A relative file found in the folder given.
    if (!text::TrimSpace(carpeta).empty()) {
        const std::string nombre = SinComillas(linea);
        const QFileInfo relativo(QString::fromStdString(nombre));
        if (relativo.isRelative()) {
            const QFileInfo enCarpeta(QDir(QString::fromStdString(text::TrimSpace(carpeta))), QString::fromStdString(nombre));
            // Quoted so that blanks in the folder or name do not split the path. When the folder
            // has no such file the line stays as given, and the usual search, PATH included, still
            // applies.
            if (enCarpeta.exists()) linea = "\"" + enCarpeta.absoluteFilePath().toStdString() + "\"";
        }
    }
    if (!text::TrimSpace(parametros).empty()) {
        // Needed only when arguments follow: /opt/my app with -x becomes "/opt/my app" -x. Without
        // arguments the other overload tests the whole line as a path by itself.
        if (linea.find('"') == std::string::npos && linea.find(' ') != std::string::npos) linea = "\"" + linea + "\"";
        linea += " " + text::TrimSpace(parametros);
    }

    try {
        EjecutaShell(linea, estiloVentana);
        return kIniciado;
    } catch (const vb::Error& e) {
        // Only 75 means that a start was attempted and failed; every other vb::Error, such as 53
        // or an invalid call, is reported as not found.
        return e.Number() == 75 ? kAccesoDenegado : kNoEncontrado;
    }
}

}  // namespace platform::suite
