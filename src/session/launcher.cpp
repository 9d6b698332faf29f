/*
 * Turns a menu command into a started program or an opened browser. MenuExes runs as a list of
 * steps sharing a few locals: it cuts the additional parameter, checks the session values, builds
 * the launch string and then takes one route: central web service or Edge, full path, local web
 * application, or sibling program. ValorInseguroLanzamiento has to run before
 * ArmaParametrosLanzamiento, which joins the values as they are. Names and paths pass
 * RutaNoPermitida before IniciaPrograma gets them, while Edge starts go through the replaceable
 * browser hook.
 */
#include "session/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/util/launch_keys.h"
#include "platform/util/paths.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"
#include "session/kema_core.h"
#include "session/startup_values.h"
#include "session/value_helpers.h"
#include "platform/util/text.h"

namespace session {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The prefix is read as Latin-1, one character per byte, so literals passed here and to Contiene
// must stay ASCII; an accented UTF-8 literal would not match.
bool EmpiezaCon(const std::string& texto, const char* prefijo) {
    return Q(texto).startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}
bool Contiene(const std::string& texto, const char* parte) {
    return Q(texto).contains(QLatin1String(parte), Qt::CaseInsensitive);
}

// "shell:" (any case) dropped when the text begins with it; nothing else.
std::string SinPrefijoShell(const std::string& texto) {
    // Only one prefix goes, and blanks after it stay: "shell: x.exe" gives " x.exe", which is why
    // callers trim before and after.
    return EmpiezaCon(texto, "shell:") ? texto.substr(6) : texto;
}

// A key of the launch parameter string: "@", a name, blanks, "=".
const QRegularExpression& PatronClave() {
    // Compiled once and shared. The Unicode option lets accented letters count as part of a name,
    // so a key such as "@AÑO=" is recognised whole.
    static const QRegularExpression patron(QStringLiteral("@[\\w\\x{80}-\\x{10FFFF}]+\\s*="),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return patron;
}

// The caller's own leading "@name=" of the additional parameter: its length, or
// 0 when there is none or it names a key the suite's programs read.
qsizetype LargoClavePropia(const std::string& ParametroAdicional) {
    // The match must start at 0; a key further on is not the caller's own, and the whole text is
    // then checked. The length counts UTF-16 units, so it fits a QString and not the bytes of the
    // std::string.
    const QRegularExpressionMatch propia = PatronClave().match(Q(ParametroAdicional));
    if (!propia.hasMatch() || propia.capturedStart() != 0) return 0;
    // "@IDARTICULO =" loses its "=" and then the blank, leaving "@IDARTICULO" to compare, "@"
    // included, with the suite's keys.
    const QString nombre = propia.captured(0).chopped(1).trimmed();
    for (const std::string& clave : platform::SuiteLaunchKeys())
        if (nombre.compare(Q(clave), Qt::CaseInsensitive) == 0) return 0;
    return propia.capturedEnd();
}

bool EmpiezaConUnidad(const std::string& ruta) {
    // The cast matters: std::isalpha is undefined for negative values, which bytes of accented
    // letters can be where char is signed.
    return ruta.size() >= 2 && std::isalpha(static_cast<unsigned char>(ruta[0])) && ruta[1] == ':';
}

// Why the program a command names may not be started; empty when it may. A
// program of the program folder is named by its file name alone; a full path
// (a command holding "\\", after mapping) is absolute and never steps up.
std::string RutaNoPermitida(const std::string& nombre, bool rutaCompleta) {
    if (!rutaCompleta) {
        // An empty name passes this test; RutaProgramaHermano then finds nothing for it.
        if (nombre.find_first_of("/\\") != std::string::npos || nombre == "." || nombre == ".." ||
            EmpiezaConUnidad(nombre))
            return "\"" + nombre + "\" no es un programa de la carpeta de programas (no puede llevar carpeta, "
                   "unidad ni \"..\").";
        return {};
    }
    if (nombre.empty() || !(nombre.front() == '/' || EmpiezaConUnidad(nombre)))
        return "\"" + nombre + "\" no es una ruta completa.";
    // Whole parts are compared, so "/opt/../x" is refused while a file called "a..b" is accepted.
    // Both separators split, since a mapped path may still hold either.
    for (const QString& parte : Q(nombre).split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (parte == QLatin1String("..")) return "\"" + nombre + "\" sube de carpeta con \"..\".";
    return {};
}

// Starts the program with the launch parameter string as its argument (the
// string's leading blank separates program and argument). The process id.
long IniciaPrograma(const std::string& programa, const std::string& parametros) {
    const QFileInfo archivo(Q(programa));
    // Checked before the start so that a missing file (53) and one that cannot be run (75) reach
    // the error handler as different errors; a folder counts as missing.
    if (!archivo.isFile()) throw vb::Error(53, "File not found: " + programa);
    if (!archivo.isExecutable()) throw vb::Error(75, "Path/File access error: " + programa);
    QStringList argumentos;
    // The whole string travels as a single argument, so blanks inside its values do not split it.
    // Only the first blank is dropped, and an empty string adds no argument at all.
    const std::string texto = !parametros.empty() && parametros.front() == ' ' ? parametros.substr(1) : parametros;
    if (!texto.empty()) argumentos << Q(texto);
    qint64 pid = 0;
    // The program starts in its own folder, not in the current one, and goes on running after this
    // program ends.
    if (!QProcess::startDetached(archivo.absoluteFilePath(), argumentos, archivo.absolutePath(), &pid))
        throw vb::Error(75, "Path/File access error: " + programa);
    return static_cast<long>(pid);
}

// Starts the browser through the launcher of the web link. True when started.
bool IniciaNavegador(const std::string& programa, const std::string& argumentos) {
    LanzamientoNavegador l;
    l.programa = programa;
    l.argumentos = platform::suite::InfoSistema::PartesLineaComando(argumentos);
    auto& lanzador = GanchoLanzadorNavegador();
    // An empty hook counts as a failed start; calling an empty std::function would throw instead.
    return lanzador ? lanzador(l) : false;
}

std::string EdgeEnPath() {
    for (const char* nombre : {"microsoft-edge", "microsoft-edge-stable", "msedge"}) {
        const QString ruta = QStandardPaths::findExecutable(QLatin1String(nombre));
        if (!ruta.isEmpty()) return S(ruta);
    }
    return {};
}

}  // namespace

std::string ArmaParametrosLanzamiento(const std::string& ParametroAdicional) {
    const auto& db = database::gDBPrincipal();
    // The user goes in twice, as @usuario and as @UsuarioLogeado, so the single check of
    // "@usuario" covers both.
    return " ; @server=" + db.gServidor + "; @dbname=" + db.gDBName + "; @usuario=" + database::gUsuarioSistema() +
           "; @Password=" + database::gClaveSistema() + "; @ParametroAdicional=" + ParametroAdicional + "; " +
           platform::kMarcaLanzamiento + " ; @UsuarioLogeado = " + database::gUsuarioSistema() + "; @Caja=" + gCaja + ";";
}

std::optional<std::string> ValorInseguroLanzamiento(const std::string& ParametroAdicional) {
    const auto& db = database::gDBPrincipal();
    // Pointers avoid copying the session values. The order decides which name is reported when
    // several would add keys. A value newly added to the launch string needs an entry here too.
    const std::pair<const char*, const std::string*> valores[] = {
        {"@server", &db.gServidor},           {"@dbname", &db.gDBName},
        {"@usuario", &database::gUsuarioSistema()}, {"@Password", &database::gClaveSistema()},
        {"@Caja", &gCaja},
    };
    for (const auto& [nombre, valor] : valores)
        if (platform::AddsLaunchKeys(*valor)) return std::string(nombre);

    // With "@IDARTICULO=15" only "15" is checked; with a key of the suite the length is 0 and the
    // text is checked from its "@" on.
    const std::string resto = S(Q(ParametroAdicional).mid(LargoClavePropia(ParametroAdicional)));
    if (platform::AddsLaunchKeys(resto)) return std::string("@ParametroAdicional");
    return std::nullopt;
}

void MenuExes(std::string& Comando, std::string& Parametro, long& Resultado) {
    using namespace platform::ui;
    std::string parametros, trabajo;
    // Set once the command is settled or refused; the later steps then do nothing, so no second
    // message follows.
    bool termina = false;
    Resultado = 0;

    const std::vector<vb::Step> pasos = {
        // 1. The additional parameter keeps what follows its first blank.
        [&] {
            const auto blanco = Parametro.find(' ');
            if (blanco != std::string::npos) Parametro = Parametro.substr(blanco + 1);
        },
        // 2. The launch parameter string; a value that would add keys stops here.
        [&] {
            // Checks the parameter as cut by step 1, the same text that goes into the launch
            // string.
            if (const auto inseguro = ValorInseguroLanzamiento(Parametro)) {
                MsgBox("No se inicia el programa: el valor de " + *inseguro +
                           " contiene \";\" o una clave \"@...\" y agregaria claves a la linea de parametros.",
                       vbCritical, "Atencion");
                termina = true;
                return;
            }
            parametros = ArmaParametrosLanzamiento(Parametro);
        },
        // 3. and 4. The working command; Edge and the central web service.
        [&] {
            if (termina) return;
            trabajo = platform::text::TrimSpace(Comando);
            if (EmpiezaCon(trabajo, "shell:")) trabajo = platform::text::TrimSpace(trabajo.substr(6));
            // The trimmed command must be "msedge" alone or followed by a blank, so a program
            // called "msedge2" still goes on to the sibling search.
            if (!(EmpiezaCon(trabajo, "msedge ") || Q(trabajo).compare(QLatin1String("msedge"), Qt::CaseInsensitive) == 0))
                return;
            termina = true;
            // True also covers a link that was refused or abandoned, so Resultado becomes 1 and
            // Edge is not tried with the same link.
            if (AbrirModuloKemaCore(trabajo, true)) {
                Resultado = 1;
                return;
            }
            if (AbrirMsEdge(trabajo)) {
                Resultado = 1;
                return;
            }
            MsgBox("No se pudo abrir Microsoft Edge.\r\n" + trabajo, vbCritical, "Atencion");
        },
        // 5. and 6. A program by its full path, the local web application, or a
        // sibling program of the program folder.
        [&] {
            if (termina) return;
            auto noPermitido = [&](const std::string& por) {
                MsgBox("No se inicia el programa: " + por, vbCritical, "Atencion");
                termina = true;
            };
            // Tested first, so a command with a backslash is taken as a path even if it also holds
            // the local web address.
            if (Comando.find('\\') != std::string::npos) {
                const std::string ruta = MapeaRutaWindows(platform::text::TrimSpace(SinPrefijoShell(platform::text::TrimSpace(Comando))));
                if (const std::string por = RutaNoPermitida(ruta, true); !por.empty()) return noPermitido(por);
                Resultado = IniciaPrograma(ruta, parametros);
                return;
            }
            const std::string carpeta = platform::DataFolder();
            if (Contiene(Comando, "http://localhost:5055/")) {
                QString url = Q(Comando);
                url.remove(QStringLiteral("shell:"), Qt::CaseInsensitive);
                QString servidor = Q(database::gDBPrincipal().gServidor);
                if (const auto barra = servidor.indexOf(QLatin1Char('/')); barra >= 0) servidor = servidor.left(barra);
                if (const auto barra = servidor.indexOf(QLatin1Char('\\')); barra >= 0) servidor = servidor.left(barra);
                url.replace(QStringLiteral("localhost"), servidor, Qt::CaseInsensitive);
                Comando = S(url);
                AbrirURL(Comando);
                Resultado = 1;
                return;
            }
            const std::string nombre =
                Contiene(Comando, "SHELL") ? platform::text::TrimSpace(SinPrefijoShell(platform::text::TrimSpace(Comando))) : platform::text::TrimSpace(Comando);
            if (const std::string por = RutaNoPermitida(nombre, false); !por.empty()) return noPermitido(por);
            const std::string programa = RutaProgramaHermano(nombre);
            // Without a match the plain folder and name are passed on, so IniciaPrograma raises
            // error 53 with the full path in its text.
            Resultado = IniciaPrograma(programa.empty() ? carpeta + nombre : programa, parametros);
        },
        // 7.
        [&] {
            if (termina) return;
            // Also reached when a start failed and the operator chose to ignore the error, since
            // Resultado is then still 0.
            if (Resultado == 0)
                MsgBox("Opcion no Implementada!\rComuniquese con su proveedor de sistemas", vbCritical, "Atencion");
        },
    };
    vb::RunSteps(pasos, [](const vb::ErrObject& e) { return RegistraError(e, 18, std::string("MenuExes")); });
}

std::string RutaProgramaHermano(const std::string& Nombre) {
    // Repeated here because callers may come directly, without the check in MenuExes.
    if (!RutaNoPermitida(Nombre, false).empty()) return {};
    const QDir dir(Q(platform::DataFolder()));
    QStringList candidatos{Q(Nombre)};
    if (Q(Nombre).endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) candidatos << Q(Nombre).chopped(4);
    // Each candidate is tried in exact and then in any case before the next: for "BVFTP.EXE" a
    // file "bvftp.exe" wins over "BVFTP".
    for (const QString& c : candidatos) {
        // The name ".exe" leaves an empty candidate, which stands for no file.
        if (c.isEmpty()) continue;
        const QFileInfo exacto(dir, c);
        if (exacto.isFile()) return S(exacto.absoluteFilePath());
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files))
            if (f.fileName().compare(c, Qt::CaseInsensitive) == 0) return S(f.absoluteFilePath());
    }
    return {};
}

bool AbrirMsEdge(const std::string& Comando) {
    const std::string comando = platform::text::TrimSpace(Comando);
    const std::string argumentos = EmpiezaCon(comando, "msedge ") ? platform::text::TrimSpace(comando.substr(7)) : std::string();
    // A browser found on the PATH that fails to start is not final; the installation folders are
    // tried next.
    if (const std::string enPath = EdgeEnPath(); !enPath.empty() && IniciaNavegador(enPath, argumentos)) return true;
    const std::string ruta = RutaMsEdge();
    if (ruta.empty()) return false;
    return IniciaNavegador(ruta, argumentos);
}

std::string RutaMsEdge() {
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "LocalAppData"}) {
        const char* carpeta = std::getenv(variable);
        // An unset variable gives a null pointer, which must not be made into a std::string.
        if (!carpeta || !*carpeta) continue;
        const QFileInfo f(QDir(Q(MapeaRutaWindows(carpeta))), QStringLiteral("Microsoft/Edge/Application/msedge.exe"));
        if (f.isFile()) return S(f.absoluteFilePath());
    }
    const QFileInfo linux(QStringLiteral("/opt/microsoft/msedge/msedge"));
    if (linux.isFile()) return S(linux.absoluteFilePath());
    return {};
}

}  // namespace session
