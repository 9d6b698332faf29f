/*
 * Runs one FTP job described by a text of KEY=value; pairs: it downloads, uploads or deletes one
 * file, moves a whole folder, or uploads the files named in a list. EjecutarFTP opens the FTP form
 * for a blank command; otherwise a Motor reads the keys, prepares the client and the local folder,
 * connects, and picks the job from ARCHIVO and DOWNLOAD. Steps that can throw run through Paso,
 * which asks the operator to abort, retry or ignore. Transfers instead answer with a bool that
 * Cuenta adds up, and those counts decide the failure flag handed back.
 */
#include "items/pictures/ftp/ejecutar_ftp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QString>

#include <memory>

#include "items/pictures/ftp/cftp.h"
#include "items/pictures/ftp/frm_main_ftp.h"
#include "items/pictures/ftp/notification.h"
#include "platform/suite/ansi_text.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/file_helpers.h"

namespace items::ftp {
namespace {

using platform::text::TrimSpace;

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool Igual(const std::string& a, const char* b) { return Q(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The toast's size and look as the engine places it.
constexpr uint8_t kOpacidad = 220;
constexpr int kPaso = 5;
constexpr int kAncho = 6375;
constexpr int kAlto = 2190;

const char* const kSubiendo = "||FTP Subiendo||";
const char* const kDescargando = "||FTP Descargando||";

// An empty folder stays empty, because adding "/" would turn a relative place into the root.
std::string ConBarra(const std::string& carpeta) {
    return carpeta.empty() || carpeta.back() == '/' ? carpeta : carpeta + "/";
}

// The text lines of a list file (the program's own file, in ANSI): line breaks
// CR LF, CR or LF; a last line without a break counts.
std::vector<std::string> Lineas(const QByteArray& datos) {
    // Empty lines are kept so that positions agree with the file: "a", a blank line and "b" give
    // three entries. pendiente tells a last line without a break from the nothing that follows a
    // final break.
    std::vector<std::string> lineas;
    std::string actual;
    bool pendiente = false;
    for (qsizetype i = 0; i < datos.size(); ++i) {
        const char c = datos[i];
        if (c == '\r' || c == '\n') {
            lineas.push_back(platform::suite::AnsiAUtf8(actual));
            actual.clear();
            pendiente = false;
            // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty
            // line.
            if (c == '\r' && i + 1 < datos.size() && datos[i + 1] == '\n') ++i;
            continue;
        }
        actual += c;
        pendiente = true;
    }
    if (pendiente) lineas.push_back(platform::suite::AnsiAUtf8(actual));
    return lineas;
}

// The state of a single run. Conecta and the loops overwrite the values read from the command
// (server, remote folder, current file), so an object serves for one Ejecuta.
class Motor {
public:
    // The text is only stored; it is taken apart inside Ejecuta, where an error can reach the
    // operator's box.
    explicit Motor(const std::string& comando) : comando_(comando) {}

    bool Ejecuta();
    bool Abortado() const { return abortado_; }
    // The failure flag: off only when at least one file was moved or deleted
    // and every such operation succeeded.
    bool Resultado() const { return !(operaciones_ > 0 && fallidas_ == 0); }

private:
    // Shows what the run was busy with, leaving the password out. An answer other than Retry or
    // Ignore counts as an abort, and abortado_ is set before leaving so that EjecutarFTP can tell
    // this end from others.
    vb::Resume Caja(const vb::ErrObject& e) {
        const int r = platform::ui::MsgBox("Error " + e.Description + "\r\nArchivo:" + archivo_ + "\r\nDest: " +
                                               dirDestino_ + "\r\nimagen: " + linea_ + "\r\nDirWeb " + dirWeb_,
                                           platform::ui::vbAbortRetryIgnore, "Atencion");
        if (r == platform::ui::vbRetry) return vb::Resume::Retry();
        if (r == platform::ui::vbIgnore) return vb::Resume::Next();
        abortado_ = true;
        return vb::Resume::Leave();
    }
    // A step may be run again after Retry, so its body has to bear being repeated from the start.
    void Paso(const vb::Step& paso) {
        vb::RunStep(paso, [this](const vb::ErrObject& e) { return Caja(e); });
    }

    void LeeClaves();
    void Conecta();
    // repaint draws at once, while a normal update would wait for the event loop, which does not
    // turn while a transfer holds the thread. Without info the second label keeps its text.
    void Toast(const char* caption, const std::string& titulo, const std::optional<std::string>& info) {
        FrmNotificacionRecepcioon& t = Notificacion();
        t.setWindowTitle(QString::fromUtf8(caption));
        t.LblTitulo->setText(Q(titulo));
        t.LblTitulo->repaint();
        if (info) {
            t.LblInfo->setText(Q(*info));
            t.LblInfo->repaint();
        }
    }
    void Coloca() { UbicarNotificacion(Notificacion(), 0, kOpacidad, kPaso, kAncho, kAlto); }
    // Called once per file, after any second attempt, so a file that went through on the retry
    // counts as a success.
    void Cuenta(bool exito) {
        ++operaciones_;
        if (!exito) ++fallidas_;
    }
    // A local file of the local folder.
    std::string LocalDe(const std::string& nombre) const { return dirDestino_ + nombre; }
    // Works on copies because FTPUploadFile trims both texts in place. The remote name is
    // relative, so the file lands below the folder Conecta made current.
    bool Sube(const std::string& nombre) {
        std::string local = LocalDe(nombre), remoto = nombre;
        return cliente_->FTPUploadFile(local, remoto);
    }

    void UnArchivoBaja();
    void UnArchivoSube();
    void UnArchivoBorra();
    void BajaTodos();
    void SubeTodos();
    void SubeLista();

    std::string comando_;
    std::string download_, server_, usuario_, password_, puerto_, archivo_, dirWeb_, dirDestino_, proxy_, proxyPass_;
    // The list line being sent, kept as a member so that the error box can show it; empty in the
    // other jobs.
    std::string linea_;
    // Created in Ejecuta before Conecta; the jobs use it without testing for null.
    std::unique_ptr<cFTP> cliente_;
    bool conectado_ = false;
    bool abortado_ = false;
    int operaciones_ = 0;
    int fallidas_ = 0;

public:
    // Goes in with the caller's folder and is read back after the run, when SubeLista may have
    // added a final "/".
    std::string carpetaLista;
};

void Motor::LeeClaves() {
    // Starts from an empty command, so when the operator ignores a failure to read the text, each
    // key simply comes out empty.
    ComandoFtp c("");
    Paso([&] { c = ComandoFtp(comando_); });
    const std::pair<const char*, std::string*> claves[] = {
        {"DOWNLOAD", &download_}, {"SERVER", &server_},   {"USUARIO", &usuario_},       {"PASSWORD", &password_},
        {"PUERTO", &puerto_},     {"ARCHIVO", &archivo_}, {"DIRWEB", &dirWeb_},         {"DIRDESTINO", &dirDestino_},
        {"PROXY", &proxy_},       {"PROXYPASS", &proxyPass_},
    };
    // Each key is its own step: ignoring an unclosed value leaves that one empty and the remaining
    // keys are still read.
    for (const auto& par : claves) Paso([&] { *par.second = c.Valor(par.first); });
}

// Called at the start and again after each failed upload, so its steps must give the same result
// when repeated. Callers look at conectado_ to see how it ended.
void Motor::Conecta() {
    // Cleared first, because a bad port makes OpenConnection throw; if that is ignored, an old
    // true would let the jobs go on without a connection.
    conectado_ = false;
    Paso([&] {
        conectado_ = cliente_->OpenConnection(server_, usuario_, password_, puerto_);
        if (conectado_) return;
        const std::string alternativo = TrimSpace(session::Cfg("FTP_SERVIDORALTERNATIVO"));
        if (alternativo.empty()) return;
        // The alternative replaces the server for the rest of the run, so later reconnections go
        // straight to it. It is tried when the first server gives false, not when the port text
        // throws.
        server_ = alternativo;
        conectado_ = cliente_->OpenConnection(server_, usuario_, password_, puerto_);
    });
    if (!conectado_) return;
    Paso([&] {
        // "fotos" becomes "/fotos" and a blank folder the root. On a second call the path already
        // starts with "/" and stays as it is.
        if (TrimSpace(dirWeb_).empty()) dirWeb_ = "/";
        else if (dirWeb_.front() != '/') dirWeb_ = "/" + dirWeb_;
        cliente_->FtpCreaArbolDirectorios(dirWeb_);
        cliente_->SetFTPDirectory(dirWeb_);
    });
    Paso([&] {
        const QDir carpeta(Q(dirDestino_));
        if (carpeta.exists()) return;
        // mkpath makes missing parent folders as well; a failure becomes an error so that the
        // operator can correct it and retry.
        if (!QDir().mkpath(Q(dirDestino_))) throw vb::Error(75, "Path/File access error: " + dirDestino_);
    });
}

void Motor::UnArchivoBaja() {
    Toast(kDescargando, "Descargando Informacion", "Descargando " + archivo_);
    Coloca();
    // Copies again, since the download trims its arguments and archivo_ is still needed for
    // messages.
    std::string local = LocalDe(archivo_), remoto = archivo_;
    Cuenta(cliente_->FTPDownloadFile(local, remoto));
}

void Motor::UnArchivoSube() {
    Toast(kSubiendo, "Subiendo Informacion", "Subiendo " + archivo_);
    Coloca();
    Cuenta(Sube(archivo_));
}

void Motor::UnArchivoBorra() { Cuenta(cliente_->DeleteFTPFile(archivo_)); }

void Motor::BajaTodos() {
    // The result is not looked at: a failed or empty listing gives no names, nothing is counted,
    // and the run then reports failure.
    cliente_->GetDirectoryListing("*.*");
    // The names are copied out first, so the loop holds no iterator into the client's listing
    // while transfers let window events run.
    std::vector<std::string> nombres;
    for (const cDirItem& e : cliente_->Directory())
        if (!e.Directory) nombres.push_back(e.Filename);
    for (const std::string& nombre : nombres) {
        archivo_ = TrimSpace(nombre);
        // A name the server gives becomes a local file of the folder by its
        // last part only.
        const std::string base = QFileInfo(Q(archivo_)).fileName().toStdString();
        // Such a name would point at the folder itself or its parent. It counts as a failed
        // operation, so skipping it shows in the final flag.
        if (base.empty() || base == "." || base == "..") {
            Cuenta(false);
            continue;
        }
        std::string local = LocalDe(base), remoto = archivo_;
        Cuenta(cliente_->FTPDownloadFile(local, remoto));
    }
}

void Motor::SubeTodos() {
    QStringList archivos;
    Paso([&] {
        // The list is taken once, before the first upload: files that appear later are not sent,
        // and subfolders are left out.
        archivos = QDir(Q(dirDestino_)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    });
    for (const QString& a : archivos) {
        const std::string nombre = a.toStdString();
        archivo_ = nombre;
        Toast(kSubiendo, "Subiendo Informacion", "Subiendo " + nombre);
        Coloca();
        // Pending events run before and after each file so the windows stay alive between
        // transfers.
        platform::ui::DejaCorrerEventos();
        bool exito = Sube(nombre);
        if (!exito) {
            Toast(kSubiendo, "Subiendo ", "** FALLO  " + nombre);
            // One new connection and one more attempt per file. If the server stays away the loop
            // still goes on, and each following file that fails tries to connect again.
            Conecta();
            if (conectado_) exito = Sube(nombre);
            Coloca();
        }
        Cuenta(exito);
        platform::ui::DejaCorrerEventos();
    }
}

void Motor::SubeLista() {
    // This folder holds the list file; the files named in it are taken from dirDestino_.
    carpetaLista = ConBarra(carpetaLista);
    // The list file as named, else a file of the folder whose name matches it
    // without regard to case (as the suite's stations find it).
    std::string archivoLista = carpetaLista + archivo_;
    if (!QFileInfo::exists(Q(archivoLista)))
        for (const QString& f : QDir(Q(carpetaLista)).entryList(QDir::Files | QDir::Hidden))
            if (f.compare(Q(archivo_), Qt::CaseInsensitive) == 0) {
                archivoLista = carpetaLista + f.toStdString();
                break;
            }
    std::vector<std::string> lineas;
    Paso([&] {
        QFile f(Q(archivoLista));
        // An error ignored here leaves lineas empty, so no file is counted and the run ends as
        // failed.
        if (QFileInfo(f).isDir() || !f.open(QIODevice::ReadOnly)) throw vb::Error(53, "File not found: " + archivoLista);
        lineas = Lineas(f.readAll());
    });
    // Blank lines are included in the total and in n: with the second of three lines blank, the
    // toast goes from "1 de 3" to "3 de 3".
    const std::string total = std::to_string(lineas.size());
    for (size_t i = 0; i < lineas.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        linea_ = lineas[i];
        if (linea_.empty()) continue;
        const std::string titulo = "Subiendo " + n + " de " + total;
        Toast(kSubiendo, titulo, "Subiendo " + linea_);
        Coloca();
        platform::ui::DejaCorrerEventos();
        // The line serves as the name on both sides, below dirDestino_ here and below the current
        // folder on the server.
        bool exito = Sube(linea_);
        if (!exito) {
            Toast(kSubiendo, titulo, "** FALLO  " + linea_);
            Conecta();
            if (conectado_) {
                Toast(kSubiendo, titulo, "** REINTENTANDO  " + linea_);
                exito = Sube(linea_);
                if (exito) Toast(kSubiendo, titulo, "** OK  " + linea_);
            }
            Coloca();
        }
        Cuenta(exito);
        platform::ui::DejaCorrerEventos();
    }
}

// The order matters: the keys feed the client's settings, mode and transfer type are set before
// connecting, and dirDestino_ gets its final form before Conecta creates that folder.
bool Motor::Ejecuta() {
    return vb::Routine([&] {
        LeeClaves();
        cliente_ = std::make_unique<cFTP>();
        // A blank port has to be filled in here, because OpenConnection throws for a text that is
        // no number.
        if (TrimSpace(puerto_).empty()) puerto_ = "21";
        cliente_->OcultarMsg = true;
        cliente_->pProxyName = proxy_;
        cliente_->pProxyPass = proxyPass_;
        cliente_->SetModePassive();
        cliente_->SetTransferBinary();
        // The local folder: a Windows path is mapped; a relative one is taken
        // below the program folder.
        Paso([&] {
            std::string carpeta = session::MapeaRutaWindows(dirDestino_);
            // DataFolder() is joined without a separator, so it has to end in "/".
            if (TrimSpace(carpeta).empty()) carpeta = platform::DataFolder();
            else if (carpeta.front() != '/') carpeta = platform::DataFolder() + carpeta;
            dirDestino_ = ConBarra(carpeta);
        });
        Conecta();
        if (conectado_) {
            if (Igual(archivo_, "TODOS")) {
                if (Igual(download_, "SI")) BajaTodos();
                else SubeTodos();
            } else if (Igual(archivo_, "ComandosI.txt")) {
                SubeLista();
            } else if (Igual(download_, "SI")) {
                UnArchivoBaja();
            } else if (Igual(download_, "NO")) {
                UnArchivoSube();
            } else if (Igual(download_, "BORRAR")) {
                UnArchivoBorra();
            }
        }
        // Reached without a connection too, so the toast is dismissed either way.
        UbicarNotificacion(Notificacion(), 1, kOpacidad, kPaso, kAncho, kAlto);
        DescargaFrmMainFTP();
    });
}

}  // namespace

// The key ends at the first "=" and the value at the next ";", so a value may hold "=" but not
// ";": "PASSWORD=a=b;" gives "a=b". Keys are trimmed, values kept as written. Text after the last
// pair that has no "=" is dropped.
ComandoFtp::ComandoFtp(const std::string& texto) {
    size_t pos = 0;
    while (pos < texto.size()) {
        const size_t igual = texto.find('=', pos);
        const size_t fin = texto.find(';', pos);
        if (igual == std::string::npos) break;
        if (fin != std::string::npos && fin < igual) {  // a piece without "=": no pair
            pos = fin + 1;
            continue;
        }
        Par p;
        p.clave = TrimSpace(texto.substr(pos, igual - pos));
        if (fin == std::string::npos) {
            p.valor = texto.substr(igual + 1);
            // Only the last pair can lack its ";". It is kept and marked instead of refused, so
            // the error arises in Valor, and just when that key is asked for.
            p.cerrado = false;
            pares_.push_back(std::move(p));
            break;
        }
        p.valor = texto.substr(igual + 1, fin - igual - 1);
        pares_.push_back(std::move(p));
        pos = fin + 1;
    }
}

// With a repeated key the first pair wins. A missing key gives "" without an error, so callers
// cannot tell it from an empty value.
std::string ComandoFtp::Valor(const std::string& clave) const {
    for (const Par& p : pares_) {
        if (!Igual(p.clave, clave.c_str())) continue;
        if (!p.cerrado) throw vb::Error(5, "Invalid procedure call or argument (falta \";\" tras " + clave + ")");
        return p.valor;
    }
    return {};
}

void EjecutarFTP(const std::string& Comando, bool& Fallo, std::string& CarpetaLista) {
    if (CarpetaLista.empty()) CarpetaLista = platform::DataFolder();
    // Set before any way out, so opening the form and aborting both leave the flag on.
    Fallo = true;
    if (TrimSpace(Comando).empty()) {
        MuestraFrmMainFTP();
        return;
    }
    Motor m(Comando);
    m.carpetaLista = CarpetaLista;
    const bool completo = m.Ejecuta();
    // Copied back before the abort check, so the caller gets the folder in that case as well.
    CarpetaLista = m.carpetaLista;
    if (!completo && m.Abortado()) {
        // Abort ends the run at once; the toast goes with it.
        if (NotificacionCargada()) UbicarNotificacion(Notificacion(), 1, kOpacidad, kPaso, kAncho, kAlto);
        return;
    }
    Fallo = m.Resultado();
}

}  // namespace items::ftp
