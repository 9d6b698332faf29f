// The KemaCore link: ticket request, Id of base and the browser launch.
#include "session/kema_core.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "session/launcher.h"
#include "platform/util/text.h"

namespace session {

namespace {

namespace ui = platform::ui;
using platform::text::Trim;
using platform::text::UCase;

const std::string kCrLf = "\r\n";
const std::string kTitulo = "KemaCore";

// Time limits of the ticket request (ms): resolve, connect, send, receive.
constexpr int kEsperaResolver = 5000;
constexpr int kEsperaConectar = 5000;
constexpr int kEsperaEnviar = 10000;
constexpr int kEsperaRecibir = 30000;

// The callers use the position found to cut the original text, so this relies on UCase keeping the
// length of the text.
size_t BuscaCI(const std::string& texto, const std::string& parte, size_t desde = 0) {
    return UCase(texto).find(UCase(parte), desde);
}

// Reads from the group DATOS, the same one PedirIdBase writes to. A value of blanks counts as not
// configured.
std::string Configuracion(const std::string& clave) { return Trim(Cfg(clave, "DATOS")); }

std::string Soporte() { return Configuracion("KEMACORE_SOPORTE"); }

std::string NombreEquipo() {
    // The environment variable wins when it is set and not empty; otherwise the system is asked.
    if (const char* n = std::getenv("COMPUTERNAME"); n && *n) return n;
    return platform::suite::gInfoSistema().NombreEquipo();
}

// Plain http is allowed only to this station itself.
bool DestinoSeguro(const QUrl& url) {
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) return true;
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress direccion;
    return direccion.setAddress(host) && direccion.isLoopback();
}

// Picks the hint for the operator from the HTTP status. 428 is the status that also makes
// SolicitarTicket report a missing Id of base; statuses without a case of their own get a general
// hint, with 500 to 599 told apart as server failures.
std::string PistaHttp(long status) {
    switch (status) {
        case 400:
            return "La solicitud llego a KemaCore, pero algun dato enviado no es valido. Revisar nombres de campos y "
                   "modulo.";
        case 401:
        case 403:
            return "KemaCore rechazo las credenciales o permisos. Revisar usuario/clave del sistema y credenciales SQL.";
        case 404:
            return "No existe el endpoint en esa URL. Revisar serverBaseUrl, puerto y que KemaCore tenga publicado POST "
                   "/api/qelt/auth-ticket.";
        case 405:
            return "El endpoint existe, pero no acepta POST. Revisar la ruta /api/qelt/auth-ticket en KemaCore.";
        case 428:
            return "Falta configurar Cfg(\"KEMACORE_IDBASE\") en este equipo (Id de la base en KEMA_CENTRAL).";
        default:
            if (status >= 500 && status <= 599)
                return "KemaCore recibio la solicitud pero fallo del lado servidor. Revisar logs de KemaCore.";
            return "Revisar respuesta HTTP y logs de KemaCore.";
    }
}

// The first `n` characters of a UTF-8 text.
std::string Primeros(const std::string& texto, int n) {
    // Counts QString units and not bytes, so an accented letter is not cut between its two UTF-8
    // bytes.
    const QString q = QString::fromStdString(texto);
    return q.size() <= n ? texto : q.left(n).toStdString();
}

// A whole number typed by the operator: digits with an optional sign and
// fraction ("." or ","), blanks around allowed.
bool LeeNumero(const std::string& texto, double& numero) {
    QString t = QString::fromStdString(Trim(texto));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    numero = t.toDouble(&ok);
    return ok && std::isfinite(numero);
}

}  // namespace

// Returns a reference to the one launcher of the process, so assigning to it replaces how browsers
// are started from then on. The default one treats an empty program as a request to open the first
// argument with the desktop's own browser. Otherwise it starts the program detached, with the
// arguments as a list and no shell between; true then means the process started, not that the page
// loaded.
LanzadorNavegador& GanchoLanzadorNavegador() {
    static LanzadorNavegador lanzador = [](const LanzamientoNavegador& l) {
        if (l.programa.empty())
            return !l.argumentos.empty() && QDesktopServices::openUrl(QUrl(QString::fromStdString(l.argumentos[0])));
        QStringList args;
        for (const auto& a : l.argumentos) args << QString::fromStdString(a);
        return QProcess::startDetached(QString::fromStdString(l.programa), args);
    };
    return lanzador;
}

// Edge is preferred: first by its names in the PATH, then where RutaMsEdge finds it, and only then
// the Chromium family, which takes the same --app switch. An empty result makes AbrirEnEdgeApp
// fall back to the default browser.
std::string NavegadorModoApp() {
    auto enPath = [](std::initializer_list<const char*> nombres) {
        for (const char* nombre : nombres) {
            const QString ruta = QStandardPaths::findExecutable(QString::fromLatin1(nombre));
            if (!ruta.isEmpty()) return ruta.toStdString();
        }
        return std::string();
    };
    if (std::string edge = enPath({"msedge", "microsoft-edge", "microsoft-edge-stable"}); !edge.empty()) return edge;
    if (std::string edge = RutaMsEdge(); !edge.empty()) return edge;
    return enPath({"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"});
}

// Percent-encodes the UTF-8 bytes of the text and keeps only the unreserved characters, so a "&",
// "=" or "+" inside a password cannot split or change the form body. The UTF-16 units are turned
// into bytes by hand: "ñ" (U+00F1) gives %C3%B1 and "€" (U+20AC) gives %E2%82%AC.
std::string CodificarURL(const std::string& Texto) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    auto byte = [&](unsigned b) {
        r += '%';
        r += hex[(b >> 4) & 0xF];
        r += hex[b & 0xF];
    };
    const QString q = QString::fromStdString(Texto);
    for (qsizetype i = 0; i < q.size(); ++i) {
        const unsigned c = q.at(i).unicode();
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            r += static_cast<char>(c);
        } else if (c == ' ') {
            r += "%20";
        } else if (c < 128) {
            byte(c);
        } else if (c < 2048) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < q.size() && q.at(i + 1).isLowSurrogate()) {
            // A character beyond U+FFFF takes two QString units, joined here into one code point
            // of four bytes: U+1F600 gives %F0%9F%98%80. The extra step of i passes over the
            // second unit, which would otherwise be encoded again.
            const unsigned cp = QChar::surrogateToUcs4(static_cast<char16_t>(c), q.at(i + 1).unicode());
            ++i;
            byte(0xF0 | (cp >> 18));
            byte(0x80 | ((cp >> 12) & 0x3F));
            byte(0x80 | ((cp >> 6) & 0x3F));
            byte(0x80 | (cp & 0x3F));
        } else {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// Takes what follows --app= in a command line. A quoted value runs to the next quote of either
// kind, an unquoted one to the next space, and without such an end the rest of the text is used.
// Empty when the switch is not there.
std::string ExtraerUrlApp(const std::string& Comando) {
    const size_t p = BuscaCI(Comando, "--app=");
    if (p == std::string::npos) return {};
    std::string resto = Trim(Comando.substr(p + 6));
    if (!resto.empty() && (resto[0] == '"' || resto[0] == '\'')) {
        resto = resto.substr(1);
        const size_t fin = resto.find_first_of("\"'");
        if (fin != std::string::npos) resto = resto.substr(0, fin);
    } else {
        const size_t fin = resto.find(' ');
        if (fin != std::string::npos) resto = resto.substr(0, fin);
    }
    return Trim(resto);
}

std::string ObtenerUrlBase(const std::string& Url) {
    const size_t p = BuscaCI(Url, "://");
    if (p == std::string::npos) return {};
    // The search starts after the three characters of "://", or its own slashes would be taken for
    // the start of the path.
    const size_t barra = Url.find('/', p + 3);
    return barra == std::string::npos ? Url : Url.substr(0, barra);
}

// The base is a prefix of the address, so its length marks where the path starts. A path of
// /ventas/lista?directo=1 gives ventas/lista; an address with no path gives an empty module, which
// AbrirModuloKemaCore does not take.
std::string ObtenerModulo(const std::string& Url) {
    const std::string base = ObtenerUrlBase(Url);
    if (base.empty()) return {};
    std::string resto = Url.substr(base.size());
    if (!resto.empty() && resto[0] == '/') resto.erase(0, 1);
    if (const size_t q = resto.find('?'); q != std::string::npos) resto.erase(q);
    if (const size_t f = resto.find('#'); f != std::string::npos) resto.erase(f);
    return Trim(resto);
}

// The configured host may appear anywhere in the base address. The test for an empty setting is
// needed because an empty text is found in any other, which would make every server count as the
// central one.
bool EsServidorCentral(const std::string& UrlBase) {
    const std::string central = Configuracion("KEMACORE_HOST_CENTRAL");
    return !central.empty() && BuscaCI(UrlBase, central) != std::string::npos;
}

// Gathers what is needed to diagnose the failure. The SQL user and both passwords are not among
// its parameters, so they cannot show up in the fields written here.
std::string MensajeErrorTicket(long Status, const std::string& Endpoint, const std::string& UrlBase,
                               const std::string& Modulo, const std::string& ServidorSql,
                               const std::string& BaseDatos, const std::string& UsuarioSistema,
                               const std::string& Respuesta) {
    std::string m = "No se pudo obtener el ticket de KemaCore." + kCrLf + kCrLf + "HTTP: " + std::to_string(Status) +
                    kCrLf + "URL llamada: " + Endpoint + kCrLf + "URL base: " + UrlBase + kCrLf + "Modulo: " + Modulo +
                    kCrLf + "Servidor/Base SQL: " + ServidorSql + " / " + BaseDatos + kCrLf +
                    "Usuario sistema: " + UsuarioSistema + kCrLf + kCrLf + "Pista: " + PistaHttp(Status);
    if (!Trim(Respuesta).empty()) m += kCrLf + kCrLf + "Respuesta KemaCore:" + kCrLf + Respuesta;
    return m;
}

// Posts the credentials as a form and returns the trimmed body of a 2xx answer as the ticket. Any
// failure returns an empty text with Mensaje filled, but a 2xx with a blank body returns empty and
// leaves Mensaje alone, a case AbrirConTicket covers. FaltaIdBase is only ever set to true here,
// so the caller has to clear it first.
std::string SolicitarTicket(const std::string& UrlBase, const std::string& Modulo, const std::string& ServidorSql,
                            const std::string& BaseDatos, const std::string& UsuarioSql,
                            const std::string& PasswordSql, const std::string& UsuarioSistema,
                            const std::string& PasswordSistema, const std::string& NombreSesion,
                            const std::string& IdBase, bool& FaltaIdBase, std::string& Mensaje) {
    const std::string endpoint = UrlBase + "/api/qelt/auth-ticket";
    // Fills Mensaje and returns the empty ticket, so a failing step can end with a single return.
    auto fallo = [&](const std::string& detalle) {
        Mensaje = "No se pudo solicitar el ticket a KemaCore." + kCrLf + "URL: " + endpoint + kCrLf +
                  "Modulo: " + Modulo + kCrLf + "Base: " + ServidorSql + " / " + BaseDatos + kCrLf +
                  "Detalle: " + detalle;
        return std::string();
    };

    std::string cuerpo = "servidor=" + CodificarURL(ServidorSql);
    cuerpo += "&baseDatos=" + CodificarURL(BaseDatos);
    cuerpo += "&usuarioSql=" + CodificarURL(UsuarioSql);
    cuerpo += "&passwordSql=" + CodificarURL(PasswordSql);
    cuerpo += "&usuarioSistema=" + CodificarURL(UsuarioSistema);
    cuerpo += "&passwordSistema=" + CodificarURL(PasswordSistema);
    cuerpo += "&modulo=" + CodificarURL(Modulo);
    // The two optional fields are left out altogether when blank, not sent empty.
    if (!Trim(NombreSesion).empty()) cuerpo += "&nombreSesion=" + CodificarURL(NombreSesion);
    if (!Trim(IdBase).empty()) cuerpo += "&idBaseCentral=" + CodificarURL(IdBase);

    const QUrl url(QString::fromStdString(endpoint), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return fallo("La direccion no es valida.");
    // Has to come before the request is made, since the body carries the SQL and system passwords.
    if (!DestinoSeguro(url))
        return fallo("Las credenciales solo se envian por https; la direccion de KemaCore no lo es.");

    QNetworkAccessManager red;
    QNetworkRequest pedido(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader,
                     QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    pedido.setRawHeader("Accept", "text/plain");
    // Redirects are not followed, so the form is not sent on to another address. A 3xx answer ends
    // below as an error with its status.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Limits the time without any data moving; the timer below limits the request as a whole.
    pedido.setTransferTimeout(kEsperaRecibir);

    QNetworkReply* respuesta = red.post(pedido, QByteArray::fromStdString(cuerpo));
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    bool vencido = false;
    // Aborting makes the reply emit finished, and that is what ends the wait. The flag is kept so
    // that the message speaks of the time limit and not of a cancelled operation.
    QObject::connect(&limite, &QTimer::timeout, &espera, [&] {
        vencido = true;
        respuesta->abort();
    });
    QObject::connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // The four limits are added into one of 50 seconds: 5 + 5 + 10 + 30.
    limite.start(kEsperaResolver + kEsperaConectar + kEsperaEnviar + kEsperaRecibir);
    // If the reply had already finished, its signal would be gone and the loop would wait for
    // nothing. User input is held back meanwhile, so the operator cannot start another action in
    // the middle of this one, while network and timer events still run.
    if (!respuesta->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();

    // Status, body and error text are copied before the reply is handed over for deletion.
    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::string texto = respuesta->readAll().toStdString();
    const std::string error = vencido ? std::string("Se agoto el tiempo de espera.")
                                      : respuesta->errorString().toStdString();
    respuesta->deleteLater();

    // No status means no HTTP answer arrived, as with a refused connection or a timeout. A 404
    // does have one and goes on to the fuller message below.
    if (!estado.isValid()) return fallo(error);
    const long status = estado.toInt();
    if (status >= 200 && status <= 299) return Trim(texto);
    if (status == 428) FaltaIdBase = true;
    Mensaje = MensajeErrorTicket(status, endpoint, UrlBase, Modulo, ServidorSql, BaseDatos, UsuarioSistema,
                                 Primeros(Trim(texto), 500));
    return {};
}

// Returns codes in the manner of ShellExecute, where a value above 32 means success;
// AbrirConTicket tests exactly that, so both numbers must stay on their side of 32.
long AbrirEnEdgeApp(const std::string& Url) {
    LanzamientoNavegador l;
    l.programa = NavegadorModoApp();
    if (l.programa.empty()) l.argumentos = {Url};
    else l.argumentos = {"--app=" + Url};
    constexpr long kIniciado = 42;
    constexpr long kNoEncontrado = 2;  // the shell's "file not found"
    return GanchoLanzadorNavegador()(l) ? kIniciado : kNoEncontrado;
}

// Checks the data, asks for a ticket and opens the page that consumes it. The address and the
// module come by value because they are trimmed here. On false, Mensaje holds the text for the
// operator, and FaltaIdBase tells whether asking for the Id of base and trying again makes sense.
bool AbrirConTicket(std::string UrlBase, std::string Modulo, const std::string& ServidorSql,
                    const std::string& BaseDatos, const std::string& UsuarioSql, const std::string& PasswordSql,
                    const std::string& UsuarioSistema, const std::string& PasswordSistema,
                    const std::string& NombreSesion, const std::string& IdBase, bool& FaltaIdBase,
                    std::string& Mensaje) {
    Mensaje.clear();
    FaltaIdBase = false;
    try {
        UrlBase = Trim(UrlBase);
        Modulo = Trim(Modulo);
        // The paths added later begin with a slash, so a final one here would be doubled.
        if (!UrlBase.empty() && UrlBase.back() == '/') UrlBase.pop_back();

        // The order is the order of the messages: only the first missing value is reported. The
        // first two entries point at the trimmed copies.
        const std::pair<const std::string*, const char*> requeridos[] = {
            {&UrlBase, "Falta serverBaseUrl."},
            {&Modulo, "Falta modulo."},
            {&ServidorSql, "Falta servidor SQL."},
            {&BaseDatos, "Falta base de datos."},
            {&UsuarioSql, "Falta usuario SQL."},
            {&PasswordSql, "Falta clave SQL."},
            {&UsuarioSistema, "Falta usuario del sistema."},
            {&PasswordSistema, "Falta clave del sistema."},
        };
        for (const auto& [valor, falta] : requeridos) {
            if (Trim(*valor).empty()) {
                Mensaje = falta;
                return false;
            }
        }

        const std::string ticket = SolicitarTicket(UrlBase, Modulo, ServidorSql, BaseDatos, UsuarioSql, PasswordSql,
                                                   UsuarioSistema, PasswordSistema, NombreSesion, IdBase,
                                                   FaltaIdBase, Mensaje);
        if (ticket.empty()) {
            if (Mensaje.empty()) Mensaje = "KemaCore no devolvio ticket.";
            return false;
        }

        // The ticket is encoded because it travels inside the query of the address.
        const std::string pagina = UrlBase + "/qelt/consume?t=" + CodificarURL(ticket);
        const long resultado = AbrirEnEdgeApp(pagina);
        if (resultado > 32) return true;
        Mensaje = "No se pudo abrir KemaCore en modo app de Edge." + kCrLf + "URL: " + pagina + kCrLf +
                  "Comando: msedge --app=" + pagina + kCrLf + "Codigo ShellExecute: " + std::to_string(resultado);
        return false;
    } catch (...) {
        // Comes before the message is built, so that an exception it rethrows leaves the function
        // and is not turned into a text.
        vb::RethrowIfUnwind();
        Mensaje = "No se pudo abrir KemaCore." + kCrLf + vb::CurrentError(std::current_exception()).Description;
        return false;
    }
}

// Asks for the Id, checks it, stores it and only then hands it over: IdBase changes only when true
// is returned. Each way out with false has already shown its own message, so callers need not add
// another.
bool PedirIdBase(std::string& IdBase) {
    const std::string respuesta = Trim(ui::InputBox(
        "Este equipo todavia no tiene configurado el Id de base de KemaCore SaaS." + kCrLf + kCrLf +
            "Es el numero que identifica esta base en KEMA_CENTRAL (Admin > Bases dentro de KemaCore)." + kCrLf +
            kCrLf + "Si no lo sabes, consultale al administrador del sistema o escribinos por WhatsApp al " +
            Soporte() + ".",
        "KemaCore - Falta un dato de configuracion"));
    // A cancelled box and a blank answer are treated alike.
    if (respuesta.empty()) {
        ui::MsgBox("No se configuro el Id de base." + kCrLf +
                       "Consultale al administrador del sistema o escribinos por WhatsApp al " + Soporte() +
                       " para poder abrir este modulo.",
                   ui::vbInformation, kTitulo);
        return false;
    }
    double numero = 0;
    if (!LeeNumero(respuesta, numero)) {
        ui::MsgBox("El Id de base tiene que ser un numero." + kCrLf +
                       "Consultale al administrador del sistema o escribinos por WhatsApp al " + Soporte() + ".",
                   ui::vbExclamation, kTitulo);
        return false;
    }
    // Ties go to the even number in the default rounding mode, so 12.5 is stored as 12. The range
    // is tested after rounding: 0.4 becomes 0 and is refused. The upper limit is the largest
    // signed 32-bit integer.
    const double redondeado = std::nearbyint(numero);
    if (!(redondeado > 0) || redondeado > 2147483647.0) {
        ui::MsgBox("El Id de base no es valido.", ui::vbExclamation, kTitulo);
        return false;
    }
    const std::string id = std::to_string(static_cast<long>(redondeado));

    auto& db = database::gDBPrincipal();
    const std::string valor = db.SQLTexto(id);
    std::string detalle;
    // The first statement creates the row only when it is missing and the second sets the value in
    // either case, so a new and an existing setting end up the same. The order matters: an UPDATE
    // run first would find no row on a new base.
    for (const std::string& sql :
         {"IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'KEMACORE_IDBASE') "
          "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'KEMACORE_IDBASE', " +
              valor + ")",
          "UPDATE TA_CONFIGURACION SET VALOR = " + valor + " WHERE CLAVE = 'KEMACORE_IDBASE'"}) {
        db.EjecutaConsultaSQL(sql);
        // A failed statement is noticed through this flag, so it has to be read after each one,
        // before the next runs.
        if (db.UltimaSentenciaFallo()) {
            const ado::Errors& errores = db.gCnn.GetErrors();
            detalle = errores.Count() > 0 ? errores[0].description : "La sentencia no se pudo ejecutar.";
            ui::MsgBox("No se pudo guardar el Id de base." + kCrLf + detalle, ui::vbCritical, kTitulo);
            return false;
        }
    }
    // Drops the cached setting once the new value is stored; otherwise a later Configuracion could
    // still return the old one.
    CfgCacheQuitar("KEMACORE_IDBASE", "DATOS");
    IdBase = id;
    return true;
}

// False means the command is not for this function: no address after --app=, no directo=1 in it,
// or no base or module. Once it is, the result is true even when opening fails or the operator
// gives up, so true does not mean that the page opened.
bool AbrirModuloKemaCore(const std::string& Comando, bool MostrarMensajes) {
    const std::string url = ExtraerUrlApp(Comando);
    if (url.empty() || BuscaCI(url, "directo=1") == std::string::npos) return false;
    const std::string base = ObtenerUrlBase(url);
    const std::string modulo = ObtenerModulo(url);
    if (base.empty() || modulo.empty()) return false;

    try {
        // The session name joins program, user and station with "|".
        const std::string sesion = database::NombreEjecutable() + "|" + database::gUsuarioSistema() + "|" +
                                   NombreEquipo();
        const auto& db = database::gDBPrincipal();
        std::string id;
        bool reintentado = false;
        // Runs at most twice: the second round comes only after the server reported a missing Id
        // and the operator typed one.
        for (;;) {
            // An Id just typed is kept from the previous round; the configuration is read only
            // while there is none.
            if (id.empty()) id = Configuracion("KEMACORE_IDBASE");
            // The central server needs the Id, so it is asked for before a request is spent.
            // Giving up ends quietly, as PedirIdBase has already told the operator.
            if (id.empty() && EsServidorCentral(base) && !PedirIdBase(id)) return true;

            bool faltaId = false;
            std::string mensaje;
            if (AbrirConTicket(base, modulo, db.gServidor, db.gDBName, db.gUsuario, db.gUserPassWord,
                               database::gUsuarioSistema(), database::gClaveSistema(), sesion, id, faltaId, mensaje))
                return true;
            // Other servers may ask for the Id as well, by answering 428. The flag is raised
            // before asking, so a second 428 falls through to the error message and the operator
            // is not asked without end.
            if (faltaId && !reintentado) {
                reintentado = true;
                if (PedirIdBase(id)) continue;
                return true;
            }
            if (MostrarMensajes) ui::MsgBox(mensaje, ui::vbCritical, kTitulo);
            return true;
        }
    } catch (...) {
        vb::RethrowIfUnwind();
        if (MostrarMensajes)
            ui::MsgBox("No se pudo abrir KemaCore." + kCrLf + vb::CurrentError(std::current_exception()).Description,
                       ui::vbCritical, kTitulo);
        return true;
    }
}

}  // namespace session
