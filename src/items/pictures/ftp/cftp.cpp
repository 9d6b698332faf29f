/*
 * An FTP client over one libcurl easy handle, covering uploads, downloads, listings and directory
 * commands. Exchanges pass through Intercambio, which resets the handle, applies the shared
 * options and then the caller's own, and returns curl's code with the server's reply lines. The
 * current folder is kept on the client side and joined into absolute paths, so no transfer relies
 * on the server's working directory. Transfers in both directions use a temporary name and are
 * renamed at the end. Progress callbacks may run window events in mid-transfer, so a busy flag
 * refuses nested calls. OpenConnection must succeed before anything else that talks to the server.
 */
#include "items/pictures/ftp/cftp.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "items/pictures/ftp/notification.h"
#include "platform/ui/pending_events.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace items::ftp {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Progress is announced in steps of this many bytes. A 1000-byte file gives events at 255, 510 and
// 765; the remaining 235 bytes are covered by the closing event.
constexpr int64_t kBloque = 255;

std::string Trim(const std::string& s) { return platform::text::TrimSpace(s); }

// A name that would end an FTP command line early.
bool NombreApto(const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

// Milliseconds of a steady clock.
int64_t AhoraMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// During a block transfer pending window events are let through at most every
// few milliseconds (a pass costs far more than moving a block), and always
// after the last event.
constexpr int64_t kIntervaloBombaMs = 10;

// The reply code of a server line ("550 ..."), 0 when it holds none.
int CodigoRespuesta(const std::string& linea) {
    // The space after the digits is required, so the continuation lines of a multi-line reply
    // ("220-...") give 0 and only its final line counts.
    if (linea.size() < 4 || linea[3] != ' ') return 0;
    for (int i = 0; i < 3; ++i)
        if (linea[i] < '0' || linea[i] > '9') return 0;
    return std::stoi(linea.substr(0, 3));
}

// A local file written under a temporary name beside its target and put in
// the target's place, whole, by Commit; an existing target keeps its
// permissions, a new one is readable by all and written by its owner.
class ArchivoNuevo {
public:
    // The temporary file sits in the target's own folder because a rename across file systems can
    // fail. For "foto.jpg" the template is ".foto.jpg.XXXXXX", and Qt replaces the X's with a
    // unique text.
    explicit ArchivoNuevo(const QString& destino) : destino_(destino) {
        const QFileInfo info(destino);
        temporal_.setFileTemplate(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
        temporal_.setAutoRemove(true);
    }
    // A folder as target is refused here; otherwise the rename would fail only after the whole
    // transfer.
    bool open() { return !QFileInfo(destino_).isDir() && temporal_.open(); }
    qint64 write(const char* datos, qint64 n) { return temporal_.write(datos, n); }
    QString errorString() const { return temporal_.errorString(); }
    // Closing does not delete: the partial file goes when the object is destroyed, since
    // auto-remove is still on.
    void cancelWriting() { temporal_.close(); }
    bool commit() {
        // Buffered data is written out first, so a full disk shows up before the existing target
        // is replaced.
        if (!temporal_.flush()) return false;
        const QFileInfo previo(destino_);
        const QFileDevice::Permissions permisos =
            previo.exists() ? QFile::permissions(destino_)
                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther;
        temporal_.setPermissions(permisos);
        std::error_code error;
        std::filesystem::rename(temporal_.fileName().toStdString(), destino_.toStdString(), error);
        if (error) return false;
        // Switched off only once the rename has worked; on the earlier returns the temporary file
        // is still deleted with the object.
        temporal_.setAutoRemove(false);
        temporal_.close();
        return true;
    }

private:
    QString destino_;
    QTemporaryFile temporal_;
};

struct InitGlobal {
    InitGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

struct cFTP::Curl {
    CURL* h = nullptr;
    Curl() {
        // The function-local static runs curl_global_init once, ahead of the first curl_easy_init.
        static InitGlobal init;
        h = curl_easy_init();
    }
    ~Curl() {
        if (h) curl_easy_cleanup(h);
    }
};

// The outcome of one exchange with the server: curl's code and the server's
// reply lines, in order.
struct cFTP::Resultado {
    CURLcode codigo = CURLE_OK;
    std::vector<std::string> lineas;
    // The last complete reply line ("550 ...") and its code.
    std::string UltimaRespuesta() const {
        for (auto it = lineas.rbegin(); it != lineas.rend(); ++it)
            if (CodigoRespuesta(*it) != 0) return *it;
        return lineas.empty() ? std::string() : lineas.back();
    }
    int Codigo() const { return CodigoRespuesta(UltimaRespuesta()); }
};

namespace {

size_t AlEncabezado(char* datos, size_t tam, size_t n, void* usuario) {
    auto* lineas = static_cast<std::vector<std::string>*>(usuario);
    // curl passes one complete header line per call. The line ending is removed so that reply
    // codes and MLST facts can be parsed directly. Returning anything but the received size would
    // make curl abort the exchange.
    std::string linea(datos, tam * n);
    while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r')) linea.pop_back();
    lineas->push_back(std::move(linea));
    return tam * n;
}

size_t AMemoria(char* datos, size_t tam, size_t n, void* usuario) {
    static_cast<QByteArray*>(usuario)->append(datos, static_cast<qsizetype>(tam * n));
    return tam * n;
}

// Percent-escapes one part of a path.
std::string Escapa(const std::string& parte) {
    // The slash is escaped as well, so a path has to be split before it comes here. "foto 1#.jpg"
    // becomes "foto%201%23.jpg".
    return QUrl::toPercentEncoding(Q(parte)).toStdString();
}

}  // namespace

// The block transfers' side of curl's data callbacks.
struct cFTP::Flujo {
    std::function<void(int64_t)> avance;  // bytes moved so far
    QFile* origen = nullptr;              // upload
    ArchivoNuevo* destino = nullptr;      // download
    int64_t movido = 0;
    // Set by the first data callback, even if that call then fails; it separates a transfer that
    // never opened from one that broke off.
    bool llamado = false;
    bool errorLocal = false;

    static size_t AlLeer(char* buffer, size_t tam, size_t n, void* usuario);
    static size_t AlEscribir(char* datos, size_t tam, size_t n, void* usuario);
    // The routine a failed transfer of `bloques` whole blocks is recorded
    // under: before any data moved, within the whole blocks, or in the rest.
    const char* Tramo(int64_t bloques, const char* apertura, const char* bloque, const char* resto) const {
        // Both movido and bloques count bytes. For a 1000-byte file bloques is 765: a failure
        // before any callback gives apertura, one at 500 bytes gives bloque and one at 800 gives
        // resto.
        return !llamado ? apertura : movido < bloques ? bloque : resto;
    }
};

size_t cFTP::Flujo::AlLeer(char* buffer, size_t tam, size_t n, void* usuario) {
    auto* f = static_cast<Flujo*>(usuario);
    f->llamado = true;
    const qint64 leido = f->origen->read(buffer, static_cast<qint64>(tam * n));
    // A read error must not be returned as 0, which curl takes as the normal end of the data; the
    // abort code makes the transfer fail instead.
    if (leido < 0) {
        f->errorLocal = true;
        return CURL_READFUNC_ABORT;
    }
    f->movido += leido;
    if (f->avance) f->avance(f->movido);
    return static_cast<size_t>(leido);
}

size_t cFTP::Flujo::AlEscribir(char* datos, size_t tam, size_t n, void* usuario) {
    auto* f = static_cast<Flujo*>(usuario);
    f->llamado = true;
    const qint64 total = static_cast<qint64>(tam * n);
    // Accepting fewer bytes than offered makes curl stop with a write error. errorLocal lets
    // FTPDownloadFile tell this disk failure from one of the network or the server.
    if (f->destino && f->destino->write(datos, total) != total) {
        f->errorLocal = true;
        return 0;
    }
    f->movido += total;
    if (f->avance) f->avance(f->movido);
    return tam * n;
}

cFTP::cFTP(QObject* parent) : QObject(parent), curl_(std::make_unique<Curl>()) {
    if (!curl_->h) ultimoError_ = "InternetOpen error code: 2 Message: " + std::string(curl_easy_strerror(CURLE_FAILED_INIT));
}

cFTP::~cFTP() = default;

// ocupado_ is set while curl_easy_perform runs. A progress callback can let window events through,
// and one of them may call this client again; the handle cannot start a second transfer from
// inside its own callback, so the nested call is refused with curl's recursive-call error.
bool cFTP::Libre(const char* rutina) {
    if (!ocupado_) return true;
    ultimoError_ = std::string(rutina) + " error code: " + std::to_string(CURLE_RECURSIVE_API_CALL) +
                   " Message: " + curl_easy_strerror(CURLE_RECURSIVE_API_CALL);
    return false;
}

bool cFTP::Conectado(const char* rutina) {
    if (!Libre(rutina)) return false;
    if (conectado_ && curl_->h) return true;
    ultimoError_ = std::string(rutina) + " error: no hay una conexion FTP abierta";
    return false;
}

// A 4xx or 5xx reply wins over curl's code: after "550 No such file" ultimoError_ holds that line,
// not the routine's name and curl's text. GetFTPFileSize depends on this when it reads the 550
// back out of ultimoError_.
void cFTP::RegistraFallo(const char* rutina, int codigo, const Resultado& r) {
    const int respuesta = r.Codigo();
    if (respuesta >= 400 && respuesta < 600) {
        // The server said no: its own words.
        ultimoError_ = r.UltimaRespuesta();
        AvisaRechazo();
        return;
    }
    ultimoError_ = std::string(rutina) + " error code: " + std::to_string(codigo) +
                   " Message: " + curl_easy_strerror(static_cast<CURLcode>(codigo));
}

// callado_ is raised around trial commands whose refusal is expected, so that those do not reach
// the message window.
void cFTP::AvisaRechazo() {
    if (OcultarMsg || callado_) return;
    FrmMsg& f = MensajeFtp();
    f.lblArchivo->setText(Q(ultimoError_));
    f.lblArchivo->repaint();
}

// Gives an absolute path without a trailing slash. With carpeta_ "/fotos/2020", the name
// "../x.jpg" gives "/fotos/x.jpg", while "/x.jpg" ignores the current folder. An empty name gives
// the current folder itself, and ".." at the root stays at the root.
std::string cFTP::RutaRemota(const std::string& nombre) const {
    QStringList partes;
    if (nombre.empty() || nombre.front() != '/')
        for (const QString& p : Q(carpeta_).split(QLatin1Char('/'), Qt::SkipEmptyParts)) partes << p;
    for (const QString& p : Q(nombre).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty()) partes.removeLast();
            continue;
        }
        partes << p;
    }
    return "/" + partes.join(QLatin1Char('/')).toStdString();
}

std::string cFTP::Url(const std::string& rutaAbsoluta, bool carpeta) const {
    std::string host = servidor_;
    // A colon means an IPv6 address, which needs brackets to keep it apart from the port.
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    // The escaped slash makes the path start at the server's root and not at the login folder.
    // "/fotos/a b.jpg" on port 21 ends in ":21/%2Ffotos/a%20b.jpg".
    std::string url = "ftp://" + host + ":" + std::to_string(puerto_) + "/%2F";
    bool primera = true;
    for (const QString& p : Q(rutaAbsoluta).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!primera) url += "/";
        url += Escapa(p.toStdString());
        primera = false;
    }
    // curl treats a URL ending in a slash as a folder and lists it; the root takes the second
    // branch and ends in "/%2F/".
    if (carpeta && !primera) url += "/";
    if (carpeta && primera) url += "/";
    return url;
}

namespace {

// The options every exchange of a client shares.
void Comunes(CURL* h, const std::string& usuario, const std::string& clave, bool pasivo, bool binario,
             std::vector<std::string>* lineas) {
    // The reset drops the options of the previous exchange, such as upload mode or a quote list
    // already freed, but keeps the live connection, so the login is reused.
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, clave.c_str());
    // curl sends whole paths in its commands and changes no folder itself, which fits the absolute
    // paths built by RutaRemota.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // A null port selects passive mode; "-" selects active mode with the machine's default
    // address.
    curl_easy_setopt(h, CURLOPT_FTPPORT, pasivo ? nullptr : "-");
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    // These limit the connection phase and the wait for a server reply, in seconds; the total
    // length of a transfer has no limit here.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, binario ? 0L : 1L);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &AlEncabezado);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, lineas);
}

// A curl list of texts, freed at the end of its scope.
class Lista {
public:
    explicit Lista(const std::vector<std::string>& textos) {
        // curl_slist_append copies each text, so the source strings need not outlive the list.
        for (const std::string& t : textos) l_ = curl_slist_append(l_, t.c_str());
    }
    ~Lista() { curl_slist_free_all(l_); }
    curl_slist* get() const { return l_; }

private:
    curl_slist* l_ = nullptr;
};

}  // namespace

// The caller's options must come after Comunes, whose reset would wipe them. A null rutina leaves
// a failure unrecorded, for callers that first have to decide what it means or which routine name
// it belongs under.
cFTP::Resultado cFTP::Intercambio(const char* rutina, const std::string& url, const std::function<void()>& opciones) {
    Resultado r;
    Comunes(curl_->h, usuario_, clave_, pasivo_, binario_, &r.lineas);
    curl_easy_setopt(curl_->h, CURLOPT_URL, url.c_str());
    if (opciones) opciones();
    ocupado_ = true;
    r.codigo = curl_easy_perform(curl_->h);
    ocupado_ = false;
    if (r.codigo != CURLE_OK && rutina) RegistraFallo(rutina, r.codigo, r);
    return r;
}

cFTP::Resultado cFTP::Ordenes(const char* rutina, const std::vector<std::string>& comandos) {
    // curl keeps only a pointer to the quote list, so the list has to live until Intercambio
    // returns.
    Lista lista(comandos);
    return Intercambio(rutina, Url("/", true), [&] {
        // Without a body nothing is listed or transferred: the exchange is the login, if needed,
        // and the commands in order. curl stops at the first refused command unless it starts with
        // an asterisk.
        curl_easy_setopt(curl_->h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl_->h, CURLOPT_QUOTE, lista.get());
    });
}

cFTP::Resultado cFTP::Sube(const char* rutina, const std::string& ruta, QFile& origen, Flujo& flujo) {
    flujo.origen = &origen;
    return Intercambio(rutina, Url(ruta, false), [&] {
        curl_easy_setopt(curl_->h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl_->h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(origen.size()));
        curl_easy_setopt(curl_->h, CURLOPT_READFUNCTION, &Flujo::AlLeer);
        curl_easy_setopt(curl_->h, CURLOPT_READDATA, &flujo);
    });
}

cFTP::Resultado cFTP::Baja(const char* rutina, const std::string& ruta, Flujo& flujo) {
    return Intercambio(rutina, Url(ruta, false), [&] {
        curl_easy_setopt(curl_->h, CURLOPT_WRITEFUNCTION, &Flujo::AlEscribir);
        curl_easy_setopt(curl_->h, CURLOPT_WRITEDATA, &flujo);
    });
}

// curl delivers pieces of varying size, and the returned callback turns them into even steps. For
// 1000 bytes, a first call at 600 announces 255 and 510, and a call at 1000 announces 765 and
// stops, since bloques is 765. The caller announces the rest through Progreso. avisado_ restarts
// at 0 here, so this must be called anew for each transfer.
std::function<void(int64_t)> cFTP::AvisoPorBloques(int64_t tamano, bool etiqueta) {
    avisado_ = 0;
    const int64_t bloques = tamano / kBloque * kBloque;
    return [this, tamano, bloques, etiqueta](int64_t movido) {
        bool avisado = false;
        while (avisado_ + kBloque <= movido && avisado_ + kBloque <= bloques) {
            avisado_ += kBloque;
            if (etiqueta && OcultarMsg) Notificacion().LblProgreso->setText(Q(MuestraMB(avisado_, tamano)));
            Avisa(avisado_, tamano);
            avisado = true;
        }
        if (avisado) DejaCorrerSiToca(avisado_ == tamano);
    };
}

void cFTP::CloseConnection() {
    // During a transfer the request is ignored, because replacing curl_ would destroy the handle
    // in use. Otherwise destroying the old handle is what closes the connection.
    if (ocupado_) return;
    if (conectado_) curl_ = std::make_unique<Curl>();
    conectado_ = false;
    carpeta_.clear();
}

bool cFTP::OpenConnection(const std::string& sServer, const std::string& sUser, const std::string& sPassword,
                          const std::string& sPort) {
    const std::string texto = Trim(sPort);
    static const QRegularExpression numero(QStringLiteral("^[+-]?\\d+$"));
    // Text that is not a whole number, such as "21a" or an empty port, raises a type mismatch; a
    // number outside 0 to 65535, such as "70000", raises an overflow.
    if (!numero.match(Q(texto)).hasMatch()) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
    bool ok = false;
    const qlonglong n = Q(texto).toLongLong(&ok);
    if (!ok || n < 0 || n > 65535) throw vb::Error(vb::err::kOverflow, "Overflow");
    return OpenConnection(sServer, sUser, sPassword, static_cast<long>(n));
}

bool cFTP::OpenConnection(const std::string& sServer, const std::string& sUser, const std::string& sPassword,
                          long lPort) {
    if (lPort < 0 || lPort > 65535) throw vb::Error(vb::err::kOverflow, "Overflow");
    if (!Libre("InternetConnect")) return false;
    if (conectado_) CloseConnection();
    curl_ = std::make_unique<Curl>();
    servidor_ = Trim(sServer);
    usuario_ = sUser;
    clave_ = sPassword;
    // Port 0 stands for the standard FTP port.
    puerto_ = lPort == 0 ? 21 : lPort;
    carpeta_ = "/";
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9._-]+$|^[0-9A-Fa-f:.]+$"));
    // The server name goes into the URL unescaped, where a "/" or "@" would change its meaning, so
    // only characters of host names and IP addresses pass. User and password travel on command
    // lines and may not contain line breaks.
    if (servidor_.empty() || !host.match(Q(servidor_)).hasMatch() || !NombreApto(usuario_) || !NombreApto(clave_)) {
        Resultado r;
        RegistraFallo("InternetConnect", CURLE_URL_MALFORMAT, r);
        carpeta_.clear();
        return false;
    }
    // The login, and what the server offers (MLSD listings).
    const Resultado r = Ordenes("InternetConnect", {"*FEAT"});
    // The asterisk before FEAT makes curl carry on when the server refuses that command, so a
    // server without it can still be opened.
    if (r.codigo != CURLE_OK) {
        carpeta_.clear();
        curl_ = std::make_unique<Curl>();
        return false;
    }
    // A server that offers MLST also offers MLSD. Feature lines start with a space, hence the
    // trimming before the comparison.
    conMlsd_ = false;
    for (const std::string& l : r.lineas)
        if (QString::fromStdString(l).trimmed().startsWith(QLatin1String("MLST"), Qt::CaseInsensitive)) conMlsd_ = true;
    // The folder the login starts in becomes the current one. The text belongs to curl, so it is
    // copied at once; if the server gives no absolute path, "/" stays.
    char* entrada = nullptr;
    if (curl_easy_getinfo(curl_->h, CURLINFO_FTP_ENTRY_PATH, &entrada) == CURLE_OK && entrada && *entrada == '/')
        carpeta_ = RutaRemota(entrada);
    conectado_ = true;
    return true;
}

// All commands are checked before the first is sent, so a bad name in the second cannot leave the
// first one carried out alone. The reply lines are handed over on failure too.
bool cFTP::Comandos(const char* rutina, const std::vector<std::string>& comandos, std::vector<std::string>* respuesta) {
    if (!Conectado(rutina)) return false;
    for (const std::string& c : comandos)
        if (!NombreApto(c)) {
            Resultado r;
            RegistraFallo(rutina, CURLE_BAD_FUNCTION_ARGUMENT, r);
            return false;
        }
    const Resultado r = Ordenes(rutina, comandos);
    if (respuesta) *respuesta = r.lineas;
    return r.codigo == CURLE_OK;
}

bool cFTP::RenameFTPFile(const std::string& sExisting, const std::string& sNewName) {
    // Both commands go in one exchange because RNTO has to follow RNFR directly; if RNFR is
    // refused, RNTO is not sent.
    return Comandos("RenameFTPFile", {"RNFR " + RutaRemota(sExisting), "RNTO " + RutaRemota(sNewName)});
}

bool cFTP::CreateFTPDirectory(const std::string& sDirectory) {
    return Comandos("CreateFTPDirectory", {"MKD " + RutaRemota(sDirectory)});
}

bool cFTP::RemoveFTPDirectory(const std::string& sDirectory) {
    return Comandos("RemoveFTPDirectory", {"RMD " + RutaRemota(sDirectory)});
}

bool cFTP::DeleteFTPFile(const std::string& sRemote) {
    return Comandos("DeleteFTPFile", {"DELE " + RutaRemota(sRemote)});
}

std::string cFTP::GetFTPDirectory() {
    if (!Conectado("FtpGetCurrentDirectory")) return {};
    return carpeta_;
}

bool cFTP::SetFTPDirectory(const std::string& sDir) {
    if (!Conectado("FtpSetCurrentDirectory")) return false;
    const std::string destino = RutaRemota(sDir);
    // CWD serves to test that the folder can be entered. carpeta_ changes only afterwards, so a
    // refusal leaves the current folder as it was.
    if (!Comandos("FtpSetCurrentDirectory", {"CWD " + destino})) return false;
    carpeta_ = destino;
    return true;
}

// Builds the path from the root, whatever the current folder is: "fotos/2020" is handled as
// "/fotos" and then "/fotos/2020". If the whole path is missing, each level is entered, created
// and entered again; a refused MKD for a level that exists does not stop the loop. The current
// folder ends as the last level that could be entered.
void cFTP::FtpCreaArbolDirectorios(const std::string& sDir) {
    // Whether the whole path is there already; a failure here is not recorded.
    const std::string antes = ultimoError_;
    callado_ = true;
    const bool existe = Comandos("FtpSetCurrentDirectory", {"CWD " + RutaRemota("/" + sDir)});
    callado_ = false;
    ultimoError_ = antes;
    std::string ruta;
    for (const QString& parte : Q(sDir).split(QLatin1Char('/'))) {
        const std::string p = parte.trimmed().toStdString();
        if (p.empty()) continue;
        ruta += "/" + p;
        SetFTPDirectory(ruta);
        if (!existe) {
            CreateFTPDirectory(ruta);
            SetFTPDirectory(ruta);
        }
    }
}

// Keeps the folder, so the later rename stays inside it: "/fotos/a.jpg" gives a name such as
// "/fotos/.a.jpg.nuevo-k3Xz9Q". The random suffix makes a clash between two uploads of the same
// file unlikely; 62 is the number of characters in kLetras.
std::string cFTP::TemporalRemoto(const std::string& ruta) {
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string sufijo;
    for (int i = 0; i < 6; ++i) sufijo += kLetras[QRandomGenerator::global()->bounded(62)];
    const auto barra = ruta.find_last_of('/');
    return ruta.substr(0, barra + 1) + "." + ruta.substr(barra + 1) + ".nuevo-" + sufijo;
}

// Clean-up after a failure: ultimoError_ is restored so that the caller still reads the original
// error, whether or not the deletion worked. The path must already be absolute.
void cFTP::BorraCallado(const std::string& ruta) {
    const std::string antes = ultimoError_;
    callado_ = true;
    Comandos("DeleteFTPFile", {"DELE " + ruta});
    callado_ = false;
    ultimoError_ = antes;
}

// Gives an uploaded file its final name. Refusals on the way stay silent, because a first refused
// rename may still be followed by success. If the file cannot be placed, the temporary one is
// deleted and only the remaining error is shown.
bool cFTP::Coloca(const char* rutina, const std::string& temporal, const std::string& ruta) {
    const auto renombra = [&](const std::string& de, const std::string& a) {
        return Comandos(rutina, {"RNFR " + de, "RNTO " + a});
    };
    callado_ = true;
    bool hecho = renombra(temporal, ruta);
    if (!hecho) {
        // Some servers rename only onto a free name: the old file steps aside
        // first and comes back if the new one cannot take its place.
        const std::string aparte = TemporalRemoto(ruta);
        if (renombra(ruta, aparte)) {
            hecho = renombra(temporal, ruta);
            if (hecho) {
                // The new file is already in place, so a failed deletion of the old one does not
                // change the result.
                Comandos(rutina, {"DELE " + aparte});
            } else {
                // Putting the old file back may fail too and overwrite the error, so the one from
                // the failed placement is kept.
                const std::string error = ultimoError_;
                renombra(aparte, ruta);
                ultimoError_ = error;
            }
        }
    }
    callado_ = false;
    if (hecho) return true;
    const std::string error = ultimoError_;
    BorraCallado(temporal);
    ultimoError_ = error;
    // callado_ has to be false by now, or this message would be suppressed as well.
    AvisaRechazo();
    return false;
}

// These four only set flags; Comunes reads them at the start of each exchange, so a change applies
// from the next one.
void cFTP::SetTransferASCII() { binario_ = false; }
void cFTP::SetTransferBinary() { binario_ = true; }
void cFTP::SetModeActive() { pasivo_ = false; }
void cFTP::SetModePassive() { pasivo_ = true; }

bool cFTP::Listado(const std::string& rutaAbsoluta, std::vector<EntradaListado>& entradas, const char* rutina) {
    if (!Conectado(rutina)) return false;
    QByteArray datos;
    const Resultado r = Intercambio(rutina, Url(rutaAbsoluta, true), [&] {
        // Replaces curl's default LIST command with MLSD, whose lines have a fixed format; the
        // parser below has to match the same flag.
        if (conMlsd_) curl_easy_setopt(curl_->h, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(curl_->h, CURLOPT_WRITEFUNCTION, &AMemoria);
        curl_easy_setopt(curl_->h, CURLOPT_WRITEDATA, &datos);
    });
    if (r.codigo != CURLE_OK) return false;
    const int64_t ahora = QDateTime::currentSecsSinceEpoch();
    for (const QByteArray& linea : datos.split('\n')) {
        const std::string l = linea.toStdString();
        auto e = conMlsd_ ? LeeLineaMlsd(l) : LeeLineaList(l, ahora);
        // Entries are appended without clearing the vector, and lines the parser does not accept
        // are skipped.
        if (e) entradas.push_back(std::move(*e));
    }
    return true;
}

// The returned pointer refers to directorio_, which the client owns and the next call clears. Null
// covers both a failed listing and one where nothing matched.
const cDirList* cFTP::GetDirectoryListing(const std::string& sFilter) {
    directorio_.Clear();
    std::vector<EntradaListado> entradas;
    if (!Listado(carpeta_.empty() ? "/" : carpeta_, entradas, "FtpFindFirstFile")) return nullptr;
    for (const EntradaListado& e : entradas) {
        if (!CoincidePatron(e.nombre, sFilter)) continue;
        // Only an identical name counts as a duplicate; an entry that Busca finds under a
        // different spelling does not hide this one.
        if (const cDirItem* ya = directorio_.Busca(e.nombre); ya && ya->Filename == e.nombre) continue;
        const ado::DateTime fecha = e.fileTime != 0 ? FechaLocalArchivo(e.fileTime) : ado::DateTime();
        directorio_.Add(e.carpeta ? kAtributoCarpeta : kAtributoNormal, fecha, fecha, fecha, e.tamano, e.nombre);
    }
    if (directorio_.Count() == 0) return nullptr;
    return &directorio_;
}

// Returns the size, -1 when the server says the file is not there, or -2 for other failures.
// FTPDownloadFile relies on both being negative.
int64_t cFTP::GetFTPFileSize(const std::string& sRemote) {
    const char* rutina = "FtpFindFirstFile";
    if (!Conectado(rutina)) return -2;
    const std::string ruta = RutaRemota(sRemote);
    if (conMlsd_) {
        if (!NombreApto(ruta)) {
            Resultado r;
            RegistraFallo(rutina, CURLE_BAD_FUNCTION_ARGUMENT, r);
            return -2;
        }
        // No routine name is passed, so that a 550, an ordinary "not there", is not recorded as an
        // error.
        const Resultado r = Ordenes(nullptr, {"MLST " + ruta});
        if (r.codigo != CURLE_OK) {
            if (r.Codigo() == 550) return -1;
            RegistraFallo(rutina, r.codigo, r);
            return -2;
        }
        for (const std::string& l : r.lineas) {
            if (l.empty() || l.front() != ' ') continue;
            // The facts name the whole path: the entry is its last part.
            std::string linea = l.substr(1);
            // The first space ends the facts. "type=file;size=1234; /fotos/a.jpg" becomes
            // "type=file;size=1234; a.jpg", the form of an MLSD line; a slash before that space is
            // left alone.
            const auto blanco = linea.find(' ');
            const auto barra = linea.find_last_of('/');
            if (blanco != std::string::npos && barra != std::string::npos && barra > blanco)
                linea = linea.substr(0, blanco + 1) + linea.substr(barra + 1);
            if (auto e = LeeLineaMlsd(linea)) return e->tamano;
        }
        return -1;
    }
    // Without MLST: the entry in its folder's listing.
    const auto barra = ruta.find_last_of('/');
    // For a file in the root, such as "/a.jpg", the part before the slash would be empty, so "/"
    // is used.
    const std::string carpeta = barra == 0 ? "/" : ruta.substr(0, barra);
    const std::string nombre = ruta.substr(barra + 1);
    std::vector<EntradaListado> entradas;
    if (!Listado(carpeta, entradas, rutina)) {
        if (CodigoRespuesta(ultimoError_) == 550) return -1;
        return -2;
    }
    for (const EntradaListado& e : entradas)
        if (e.nombre == nombre) return e.tamano;
    return -1;
}

void cFTP::Avisa(int64_t hecho, int64_t total) {
    if (OcultarMsg) Notificacion().AvanzaProgreso(hecho);
    emit FileTransferProgress(hecho, total);
}

void cFTP::DejaCorrerSiToca(bool ultimo) {
    // The clock is read again after the pass, so the interval runs from the end of one pass and a
    // slow pass is not followed at once by another.
    if (!ultimo && AhoraMs() - ultimaBomba_ < kIntervaloBombaMs) return;
    platform::ui::DejaCorrerEventos();
    ultimaBomba_ = AhoraMs();
}

void cFTP::Progreso(int64_t hecho, int64_t total) {
    Avisa(hecho, total);
    DejaCorrerSiToca(hecho == total);
}

std::string cFTP::MuestraMB(int64_t lBytes, int64_t lTotal) const {
    const auto mb = [](int64_t bytes) {
        const platform::Regional& r = platform::RegionalEstacion();
        // Rounds to two decimals before splitting, so 1572864 bytes give 1 and 50. Below one
        // megabyte the whole part is left empty: 524288 bytes show as the separator followed by
        // "50".
        const double v = std::round(static_cast<double>(bytes) / 1024.0 / 1024.0 * 100.0) / 100.0;
        const long long entero = static_cast<long long>(v);
        const int centesimos = static_cast<int>(std::llround((v - static_cast<double>(entero)) * 100.0));
        std::string digitos = entero == 0 ? std::string() : std::to_string(entero);
        std::string agrupado;
        for (size_t i = 0; i < digitos.size(); ++i) {
            // A separator goes in where a multiple of three digits remains: in "1234" it falls
            // before the 2.
            if (i > 0 && (digitos.size() - i) % 3 == 0) agrupado += r.separadorMiles;
            agrupado += digitos[i];
        }
        char dec[4];
        std::snprintf(dec, sizeof dec, "%02d", centesimos);
        return agrupado + r.separadorDecimal + dec;
    };
    return mb(lBytes) + " de " + mb(lTotal) + " MB";
}

bool cFTP::FTPUploadFile(std::string& sLocal, std::string& sRemote) {
    sLocal = Trim(sLocal);
    sRemote = Trim(sRemote);
    if (sLocal.empty() || sRemote.empty()) return false;
    if (!Conectado("FtpOpenFile:PutFile")) return false;
    const std::string ruta = RutaRemota(sRemote);
    QFile origen(Q(sLocal));
    if (QFileInfo(origen).isDir() || !origen.open(QIODevice::ReadOnly)) {
        Resultado r;
        RegistraFallo("FTPUploadFile", CURLE_READ_ERROR, r);
        return false;
    }
    const int64_t tamano = origen.size();
    if (OcultarMsg) Notificacion().IniciaProgreso(tamano);

    Flujo flujo;
    flujo.avance = AvisoPorBloques(tamano, true);
    const std::string temporal = TemporalRemoto(ruta);
    // The failure is recorded below and not by Sube, because the routine name depends on how far
    // the transfer got.
    const Resultado r = Sube(nullptr, temporal, origen, flujo);
    if (r.codigo != CURLE_OK) {
        RegistraFallo(flujo.Tramo(tamano / kBloque * kBloque, "FtpOpenFile:PutFile", "InternetWriteFile",
                                  "InternetWriteFile2"),
                      r.codigo, r);
        BorraCallado(temporal);
        return false;
    }
    if (!Coloca("InternetWriteFile2", temporal, ruta)) return false;
    // Closes the progress once the file has its final name: for 1000 bytes it goes from the last
    // block at 765 to 1000.
    avisado_ = flujo.movido;
    Progreso(flujo.movido, flujo.movido);
    if (OcultarMsg) Notificacion().LblProgreso->setText(Q(MuestraMB(flujo.movido, flujo.movido)));
    return true;
}

bool cFTP::FTPDownloadFile(std::string& sLocal, std::string& sRemote) {
    // This state lives outside the steps because each step runs under the error handler
    // separately: it may be repeated, or passed over after an error, and the later steps must see
    // what was achieved.
    bool resultado = false;
    int64_t tamano = 0;
    std::unique_ptr<ArchivoNuevo> destino;
    Flujo flujo;
    bool transferido = false;
    const auto manejador = [](const vb::ErrObject& e) -> vb::Resume {
        return session::RegistraError(e, 18, std::string("ftpdownloadfile"));
    };
    // A local file error: the partial file goes, the error is the step's.
    const auto fallaLocal = [&](int numero, const char* texto) {
        // The reason is read before the reset, which destroys the object holding it.
        const std::string motivo = destino->errorString().toStdString();
        destino->cancelWriting();
        destino.reset();
        throw vb::Error(numero, std::string(texto) + ": " + sLocal + " (" + motivo + ")");
    };
    vb::Routine([&] {
        // 1. The names; 2. the remote size.
        vb::RunStep([&] {
            sLocal = Trim(sLocal);
            sRemote = Trim(sRemote);
            if (sLocal.empty() || sRemote.empty()) throw vb::ExitRoutine();
            if (!Libre("FtpOpenFile:GetFile")) throw vb::ExitRoutine();
            tamano = GetFTPFileSize(sRemote);
            // Ends the download for the error values -1 and -2 and also for a remote file of 0
            // bytes; the result is false.
            if (tamano <= 0) throw vb::ExitRoutine();
            if (OcultarMsg) Notificacion().IniciaProgreso(tamano);
        }, manejador);
        // 3. The local file, received beside the target under another name.
        vb::RunStep([&] {
            destino = std::make_unique<ArchivoNuevo>(Q(sLocal));
            if (!destino->open()) fallaLocal(75, "Path/File access error");
        }, manejador);
        // 4. The transfer.
        vb::RunStep([&] {
            // Reached without a file when the previous step failed and was passed over, or when
            // this step is repeated after a local write error dropped it.
            if (!destino) throw vb::Error(52, "Bad file name or number");
            // A fresh Flujo, so a repeated step does not start with the byte count and flags of
            // the failed attempt.
            flujo = Flujo();
            flujo.destino = destino.get();
            flujo.avance = AvisoPorBloques(tamano, false);
            const Resultado r = Baja(nullptr, RutaRemota(sRemote), flujo);
            if (flujo.errorLocal) fallaLocal(61, "Disk full or write error");
            if (r.codigo != CURLE_OK) {
                RegistraFallo(flujo.Tramo(tamano / kBloque * kBloque, "FtpOpenFile:GetFile", "InternetReadFile",
                                          "InternetReadFile2"),
                              r.codigo, r);
                destino->cancelWriting();
                destino.reset();
                throw vb::ExitRoutine();
            }
            transferido = true;
        }, manejador);
        // 5. The last event, and the file in its place.
        vb::RunStep([&] {
            if (!transferido || !destino) throw vb::ExitRoutine();
            avisado_ = flujo.movido;
            // Sent before the commit, so a listener that gets the full count cannot yet expect the
            // new content under the target's name.
            Progreso(flujo.movido, flujo.movido);
            if (!destino->commit()) fallaLocal(75, "Path/File access error");
            destino.reset();
            resultado = true;
        }, manejador);
    });
    return resultado;
}

bool cFTP::SimpleFTPPutFile(const std::string& sLocal, const std::string& sRemote) {
    const char* rutina = "SimpleFtpPutFile";
    if (!Conectado(rutina)) return false;
    QFile origen(Q(sLocal));
    if (QFileInfo(origen).isDir() || !origen.open(QIODevice::ReadOnly)) {
        Resultado r;
        RegistraFallo(rutina, CURLE_READ_ERROR, r);
        return false;
    }
    // No avance is set, so this transfer announces no progress and lets no window events through.
    Flujo flujo;
    const std::string ruta = RutaRemota(sRemote);
    const std::string temporal = TemporalRemoto(ruta);
    if (Sube(rutina, temporal, origen, flujo).codigo != CURLE_OK) {
        BorraCallado(temporal);
        return false;
    }
    return Coloca(rutina, temporal, ruta);
}

bool cFTP::SimpleFTPGetFile(const std::string& sLocal, const std::string& sRemote) {
    const char* rutina = "SimpleFtpGetFile";
    if (!Conectado(rutina)) return false;
    ArchivoNuevo destino(Q(sLocal));
    if (!destino.open()) {
        Resultado r;
        RegistraFallo(rutina, CURLE_WRITE_ERROR, r);
        return false;
    }
    Flujo flujo;
    flujo.destino = &destino;
    const Resultado r = Baja(nullptr, RutaRemota(sRemote), flujo);
    // The commit is tried only after a complete transfer, so on a network failure an existing
    // local file stays untouched. If the commit itself fails, curl's own code is OK and a write
    // error is recorded in its place.
    if (r.codigo != CURLE_OK || !destino.commit()) {
        RegistraFallo(rutina, r.codigo != CURLE_OK ? r.codigo : CURLE_WRITE_ERROR, r);
        destino.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace items::ftp
