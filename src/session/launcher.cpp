#include "session/launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/info_sistema.h"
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

namespace session {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
std::string Recorta(const std::string& s) { return S(Q(s).trimmed()); }

bool EmpiezaCon(const std::string& texto, const char* prefijo) {
    return Q(texto).startsWith(QLatin1String(prefijo), Qt::CaseInsensitive);
}
bool Contiene(const std::string& texto, const char* parte) {
    return Q(texto).contains(QLatin1String(parte), Qt::CaseInsensitive);
}

// "shell:" (any case) dropped when the text begins with it; nothing else.
std::string SinPrefijoShell(const std::string& texto) {
    return EmpiezaCon(texto, "shell:") ? texto.substr(6) : texto;
}

// A key of the launch parameter string: "@", a name, blanks, "=".
const QRegularExpression& PatronClave() {
    static const QRegularExpression patron(QStringLiteral("@[\\w\\x{80}-\\x{10FFFF}]+\\s*="),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return patron;
}

bool AgregaClaves(const std::string& valor) {
    return valor.find(';') != std::string::npos || PatronClave().match(Q(valor)).hasMatch();
}

// The file of the program folder a command names: the name as written, else
// matched without regard to case, else without a ".exe" ending.
std::string ArchivoDePrograma(const std::string& carpeta, const std::string& nombre) {
    const QDir dir(Q(carpeta));
    QStringList candidatos{Q(nombre)};
    if (Q(nombre).endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) candidatos << Q(nombre).chopped(4);
    for (const QString& c : candidatos) {
        if (c.isEmpty() || c.contains(QLatin1Char('/'))) continue;
        const QFileInfo exacto(dir, c);
        if (exacto.isFile()) return S(exacto.absoluteFilePath());
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files))
            if (f.fileName().compare(c, Qt::CaseInsensitive) == 0) return S(f.absoluteFilePath());
    }
    return carpeta + nombre;
}

// Starts the program with the launch parameter string as its argument (the
// string's leading blank separates program and argument). The process id.
long IniciaPrograma(const std::string& programa, const std::string& parametros) {
    const QFileInfo archivo(Q(programa));
    if (!archivo.isFile()) throw vb::Error(53, "File not found: " + programa);
    if (!archivo.isExecutable()) throw vb::Error(75, "Path/File access error: " + programa);
    QStringList argumentos;
    const std::string texto = !parametros.empty() && parametros.front() == ' ' ? parametros.substr(1) : parametros;
    if (!texto.empty()) argumentos << Q(texto);
    qint64 pid = 0;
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
    return " ; @server=" + db.gServidor + "; @dbname=" + db.gDBName + "; @usuario=" + database::gUsuarioSistema() +
           "; @Password=" + database::gClaveSistema() + "; @ParametroAdicional=" + ParametroAdicional + "; " +
           platform::kMarcaLanzamiento + " ; @UsuarioLogeado = " + database::gUsuarioSistema() + "; @Caja=" + gCaja + ";";
}

std::optional<std::string> ValorInseguroLanzamiento(const std::string& ParametroAdicional) {
    const auto& db = database::gDBPrincipal();
    const std::pair<const char*, const std::string*> valores[] = {
        {"@server", &db.gServidor},           {"@dbname", &db.gDBName},
        {"@usuario", &database::gUsuarioSistema()}, {"@Password", &database::gClaveSistema()},
        {"@Caja", &gCaja},
    };
    for (const auto& [nombre, valor] : valores)
        if (AgregaClaves(*valor)) return std::string(nombre);

    std::string resto = ParametroAdicional;
    const QRegularExpressionMatch propia = PatronClave().match(Q(resto));
    if (propia.hasMatch() && propia.capturedStart() == 0) resto = S(Q(resto).mid(propia.capturedEnd()));
    if (AgregaClaves(resto)) return std::string("@ParametroAdicional");
    return std::nullopt;
}

void MenuExes(std::string& Comando, std::string& Parametro, long& Resultado) {
    using namespace platform::ui;
    std::string parametros, trabajo;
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
            if (const auto inseguro = ValorInseguroLanzamiento(Parametro)) {
                MsgBox("No se inicia el programa: el valor de " + *inseguro +
                           " contiene \";\" o una clave \"@...=\" y agregaria claves a la linea de parametros.",
                       vbCritical, "Atencion");
                termina = true;
                return;
            }
            parametros = ArmaParametrosLanzamiento(Parametro);
        },
        // 3. and 4. The working command; Edge and the central web service.
        [&] {
            if (termina) return;
            trabajo = Recorta(Comando);
            if (EmpiezaCon(trabajo, "shell:")) trabajo = Recorta(trabajo.substr(6));
            if (!(EmpiezaCon(trabajo, "msedge ") || Q(trabajo).compare(QLatin1String("msedge"), Qt::CaseInsensitive) == 0))
                return;
            termina = true;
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
            if (Comando.find('\\') != std::string::npos) {
                const std::string ruta = MapeaRutaWindows(Recorta(SinPrefijoShell(Recorta(Comando))));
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
                Contiene(Comando, "SHELL") ? Recorta(SinPrefijoShell(Recorta(Comando))) : Recorta(Comando);
            Resultado = IniciaPrograma(ArchivoDePrograma(carpeta, nombre), parametros);
        },
        // 7.
        [&] {
            if (termina) return;
            if (Resultado == 0)
                MsgBox("Opcion no Implementada!\rComuniquese con su proveedor de sistemas", vbCritical, "Atencion");
        },
    };
    vb::RunSteps(pasos, [](const vb::ErrObject& e) { return RegistraError(e, 18, std::string("MenuExes")); });
}

bool AbrirMsEdge(const std::string& Comando) {
    const std::string comando = Recorta(Comando);
    const std::string argumentos = EmpiezaCon(comando, "msedge ") ? Recorta(comando.substr(7)) : std::string();
    if (const std::string enPath = EdgeEnPath(); !enPath.empty() && IniciaNavegador(enPath, argumentos)) return true;
    const std::string ruta = RutaMsEdge();
    if (ruta.empty()) return false;
    return IniciaNavegador(ruta, argumentos);
}

std::string RutaMsEdge() {
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "LocalAppData"}) {
        const char* carpeta = std::getenv(variable);
        if (!carpeta || !*carpeta) continue;
        const QFileInfo f(QDir(Q(MapeaRutaWindows(carpeta))), QStringLiteral("Microsoft/Edge/Application/msedge.exe"));
        if (f.isFile()) return S(f.absoluteFilePath());
    }
    const QFileInfo linux(QStringLiteral("/opt/microsoft/msedge/msedge"));
    if (linux.isFile()) return S(linux.absoluteFilePath());
    return {};
}

}  // namespace session
