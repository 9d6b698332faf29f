/*
 * Tells which computer and user the program runs as, and turns a command line into a detached
 * process. EjecutaShell tries its readings of the line in a fixed order: an address, an existing
 * document, an executable file, then a program with arguments. Every reading that succeeds ends in
 * EjecutaPrograma, where the process is started. Failures leave as vb::Error, whose number tells a
 * program not found from one that did not start. The object keeps no fields; the opener's name is
 * the one setting, shared by the whole process.
 */
#include "platform/suite/system_info.h"

#include <pwd.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <memory>

#include "platform/util/paths.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"
#include "platform/util/shared_instance.h"

namespace platform::suite {
namespace {

bool EsDireccion(const std::string& s) {
    return text::IStartsWith(s, "http://") || text::IStartsWith(s, "https://") || text::IStartsWith(s, "ftp://");
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string InfoSistema::NombreEquipo() const {
    // The buffer is zeroed and gethostname is told of one byte less, so the name stays terminated
    // even when it fills the space.
    char nombre[256] = {};
    if (::gethostname(nombre, sizeof nombre - 1) == 0 && nombre[0]) return nombre;
    return "localhost";
}

std::string InfoSistema::UsuarioWindows() const {
    if (const char* u = std::getenv("USER"); u && *u) return u;
    // The entry belongs to the C library and may be overwritten by a later lookup; returning a
    // std::string copies the name out at once.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    return {};
}

std::string InfoSistema::DirectorioTemporal() const { return platform::TempFolder(); }

std::vector<std::string> InfoSistema::PartesLineaComando(const std::string& lineaComando) {
    std::vector<std::string> partes;
    std::string actual;
    // `hay` records that an argument has begun even when it has no characters, so a "" "b c" gives
    // three parts: a, an empty one, and b c. A quote left open runs to the end of the line.
    bool hay = false, entreComillas = false;
    for (char c : lineaComando) {
        if (c == '"') {
            entreComillas = !entreComillas;
            hay = true;
            continue;
        }
        if (!entreComillas && (c == ' ' || c == '\t')) {
            if (hay) partes.push_back(actual);
            actual.clear();
            hay = false;
            continue;
        }
        actual += c;
        hay = true;
    }
    if (hay) partes.push_back(actual);
    return partes;
}

std::string& InfoSistema::AbridorDocumentos() {
    // Returned by reference, so an assignment changes the opener for every later call in the
    // process.
    static std::string abridor = "xdg-open";
    return abridor;
}

void InfoSistema::EjecutaPrograma(const std::string& programa, const std::vector<std::string>& argumentos) const {
    QStringList args;
    for (const auto& a : argumentos) args << Q(a);
    if (!QProcess::startDetached(Q(programa), args))
        throw vb::Error(75, "No se pudo iniciar el programa: " + programa);
}

void InfoSistema::EjecutaShell(const std::string& lineaComando, int /*estiloVentana*/) const {
    std::string linea = text::TrimSpace(lineaComando);
    // Quotes are removed only when one pair encloses the whole line. In "/a b" "c" the second
    // quote is not the last character, so the quotes stay for the split below.
    if (linea.size() >= 2 && linea.front() == '"' && linea.back() == '"' &&
        linea.find('"', 1) == linea.size() - 1)
        linea = linea.substr(1, linea.size() - 2);
    if (linea.empty()) throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument");

    // An address, or a document named by the whole line.
    if (EsDireccion(linea)) return EjecutaPrograma(AbridorDocumentos(), {linea});
    // The whole line is tried as a path before it is split, so an unquoted document name with
    // blanks is opened in one piece.
    const QFileInfo entero(Q(linea));
    if (entero.exists() && !entero.isDir() && !entero.isExecutable())
        return EjecutaPrograma(AbridorDocumentos(), {entero.absoluteFilePath().toStdString()});
    if (entero.isFile() && entero.isExecutable()) return EjecutaPrograma(linea, {});

    // A program and its arguments.
    std::vector<std::string> partes = PartesLineaComando(linea);
    // A quoted run of blanks gets this far, because the quotes come off after the trimming, and it
    // splits into nothing.
    if (partes.empty()) throw vb::Error(vb::err::kInvalidProcedureCall, "Invalid procedure call or argument");
    std::string programa = partes.front();
    partes.erase(partes.begin());
    std::string ruta;
    // A name with a slash is taken as a path and PATH is not searched; findExecutable gives an
    // empty text when it finds none.
    if (programa.find('/') != std::string::npos) {
        const QFileInfo fi(Q(programa));
        if (fi.isFile() && fi.isExecutable()) ruta = programa;
    } else {
        ruta = QStandardPaths::findExecutable(Q(programa)).toStdString();
    }
    if (ruta.empty()) throw vb::Error(53, "File not found: " + programa);
    EjecutaPrograma(ruta, partes);
}

InfoSistema& gInfoSistema() { return platform::InstanciaCompartida<InfoSistema>::Obtiene(); }

void LiberaInfoSistema() { platform::InstanciaCompartida<InfoSistema>::Libera(); }

}  // namespace platform::suite
