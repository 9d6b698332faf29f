/*
 * Sends a list of article pictures to the web shop by FTP. SubirImagenesWeb checks the client and
 * the settings, writes the file names through GrabarArchivoTexto into a list file in the data
 * folder, and passes the FTP engine one command string naming that list, the local folder and the
 * remote one. Settings are read on each call, so a changed value counts at the next upload.
 * Refused settings come back through Fallo and Mensaje, while a progress notice stays up during
 * the work and can cancel it before the transfer.
 */
#include "items/pictures/web_upload.h"

#include <QFile>

#include "items/pictures/ftp/ejecutar_ftp.h"
#include "platform/suite/ansi_text.h"
#include "platform/suite/util_general.h"
#include "platform/ui/pending_events.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/file_helpers.h"
#include "session/launcher.h"
#include "session/progress_notice.h"

namespace items::imagenes {
namespace {

using platform::text::TrimSpace;

constexpr const char* kUsuarioWebPorDefecto = "akemared";
constexpr const char* kClaveWebPorDefecto = "Vurn@6314";

// The FTP client program that must be in the program folder; "" when it is not.
std::string ClienteBvftp() {
    const std::string ruta = session::RutaProgramaHermano("bvftp.exe");
    return !ruta.empty() && session::PuedeAbrirArchivo(ruta) ? ruta : std::string();
}

// A blank setting falls back to the built-in user, so the user is never a reason to refuse the
// upload.
std::string UsuarioWeb() {
    const std::string v = TrimSpace(session::Cfg("FTP_USUARIOWEB"));
    return v.empty() ? kUsuarioWebPorDefecto : v;
}

std::string ClaveWeb() {
    const std::string v = TrimSpace(session::Cfg("FTP_CLAVEWEB"));
    // Only a configured password goes through DesencriptaOTal; the built-in one is used as it
    // stands.
    return v.empty() ? kClaveWebPorDefecto : platform::suite::gUtilGeneral().DesencriptaOTal(v);
}

}  // namespace

// Writes Texto as one ANSI line ending in CR LF, either replacing the file or adding to its end.
// The steps resume after an error, so the close still runs when the write throws. A file that
// cannot be opened is skipped silently, and the caller is not told.
void GrabarArchivoTexto(const std::string& Ruta, const std::string& Texto, bool Reemplazar) {
    QFile f(QString::fromStdString(Ruta));
    bool abierto = false;
    vb::RunStepsResumeNext({
        [&] { abierto = f.open(Reemplazar ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append); },
        [&] {
            if (!abierto) return;
            const std::string linea = platform::suite::Utf8AAnsi(Texto) + "\r\n";
            f.write(linea.data(), static_cast<qint64>(linea.size()));
        },
        [&] { platform::ui::DejaCorrerEventos(); },
        [&] { f.close(); },
    });
}

// Tests the client, account and server that SubirImagenesWeb also insists on. User and password
// are left out because they have defaults.
bool WebShopDisponible() {
    return !ClienteBvftp().empty() && !TrimSpace(session::Cfg("FTP_CODIGOCTA")).empty() &&
           !TrimSpace(session::Cfg("FTP_SERVIDORWEB")).empty();
}

void SubirImagenesWeb(const std::vector<std::string>& Lista, bool& Fallo, std::string& Mensaje,
                      const std::string& CarpetaLocal) {
    Fallo = false;
    if (ClienteBvftp().empty()) {
        Mensaje = "No se encuentra el cliente FRP BVFTP. Comuniquelo al encargado de sistemas.";
        Fallo = true;
        return;
    }
    std::string carpeta;
    vb::ResumeNext([&] {
        std::string ruta = TrimSpace(session::Cfg("RutaImagenes"));
        if (ruta.empty()) {
            // A blank picture folder gets the default stored in the configuration and is then read
            // back, so both cases continue with the configured value.
            session::GrabaDfg("RutaImagenes", ado::Value(std::string("Imagenes\\ImagenesWeb\\")), {}, false, "DATOS");
            ruta = TrimSpace(session::Cfg("RutaImagenes"));
        }
        carpeta = session::RutaAbsoluta(session::MapeaRutaWindows(ruta));
        // File names are appended directly to this folder, so it must end in a slash.
        if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    });
    // A folder given by the caller wins over the configured one; "/tmp/fotos" becomes
    // "/tmp/fotos/".
    if (!CarpetaLocal.empty()) {
        carpeta = CarpetaLocal;
        if (carpeta.back() != '/') carpeta += '/';
    }
    const std::string cuenta = session::Cfg("FTP_CODIGOCTA");
    if (TrimSpace(cuenta).empty()) {
        Mensaje = "No tiene informado el codigo de cuenta de kemared.";
        Fallo = true;
        return;
    }
    const std::string servidor = TrimSpace(session::Cfg("FTP_SERVIDORWEB"));
    if (servidor.empty()) {
        Mensaje = "No tiene configurado el servidor FTP de la tienda web.";
        Fallo = true;
        return;
    }
    const std::string usuario = UsuarioWeb(), clave = ClaveWeb();
    // The engine's command is made of "KEY=VALUE;" pairs: a value cannot hold ";".
    for (const std::string* v : {&servidor, &usuario, &clave, &cuenta})
        if (v->find(';') != std::string::npos) {
            Mensaje = "La configuracion FTP de la tienda web (servidor, usuario, clave o cuenta) contiene \";\".";
            Fallo = true;
            return;
        }
    const std::string remota = std::string(kCarpetaWebBase) + cuenta;

    auto& cartel = session::gCartel();
    bool cancelado = false;
    vb::ResumeNext([&] {
        cartel.CartelMostrar(cancelado, ado::Value(std::string("Subiendo imagenes")));
        cartel.CartelInicio("Subiendo imagenes a la web", true);
        platform::ui::DejaCorrerEventos();
    });
    const std::string archivoLista = platform::DataFolder() + kArchivoListaWeb;
    // Entries are appended below, so a list left from an earlier upload must go first or its names
    // would be sent again.
    vb::ResumeNext([&] {
        if (session::ExisteArchivo(archivoLista)) QFile::remove(QString::fromStdString(archivoLista));
    });
    for (const std::string& entrada : Lista) {
        if (!TrimSpace(entrada).empty()) {
            vb::ResumeNext([&] {
                // One line per non-blank entry; false means append, which keeps the entries
                // already written.
                GrabarArchivoTexto(archivoLista, entrada, false);
                platform::ui::DejaCorrerEventos();
                cartel.CartelMostrar(cancelado, ado::Value(std::string("Preparando para subir ")),
                                     ado::Value(TrimSpace(entrada)));
            });
        }
        // A cancel is noticed between entries and leaves before any transfer, with Fallo still
        // false.
        if (cancelado) {
            vb::ResumeNext([&] { cartel.CartelCerrar(); });
            return;
        }
    }
    vb::ResumeNext([&] {
        cartel.CartelMostrar(cancelado, ado::Value(std::string("Subiendo imagenes ")),
                             ado::Value("Total a subir " + std::to_string(Lista.size())));
    });
    // Only a list of one is checked on disk here. If that file cannot be opened, the upload ends
    // without a transfer, leaving Fallo false and Mensaje untouched.
    if (Lista.size() == 1 && !session::PuedeAbrirArchivo(carpeta + Lista.front())) {
        vb::ResumeNext([&] { cartel.CartelCerrar(); });
        platform::ui::DejaCorrerEventos();
        return;
    }
    // "host:port" names a port other than FTP's own.
    std::string host = servidor, puerto;
    // Exactly one colon splits the value: "tienda:2121" gives host "tienda" and port "2121". With
    // no colon, or with two or more, the whole text stays the host and no PUERTO pair is added.
    if (const auto dos = servidor.find(':'); dos != std::string::npos && servidor.find(':', dos + 1) == std::string::npos) {
        host = TrimSpace(servidor.substr(0, dos));
        puerto = TrimSpace(servidor.substr(dos + 1));
    }
    const std::string comando = "DOWNLOAD=NO;SERVER=" + host + ";USUARIO=" + usuario + ";PASSWORD=" + clave +
                                ";ARCHIVO=" + kArchivoListaWeb + ";DIRWEB=" + remota + ";DIRDESTINO=" + carpeta + ";" +
                                (puerto.empty() ? std::string() : "PUERTO=" + puerto + ";");
    std::string carpetaLista;
    // Fallo goes in by reference, so the engine can report a failed transfer to the caller. An
    // error thrown here is absorbed, so the notice is still closed afterwards.
    vb::ResumeNext([&] { ftp::EjecutarFTP(comando, Fallo, carpetaLista); });
    vb::ResumeNext([&] { cartel.CartelCerrar(); });
    platform::ui::DejaCorrerEventos();
}

}  // namespace items::imagenes
