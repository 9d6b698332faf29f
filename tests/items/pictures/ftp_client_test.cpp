// The FTP client against a local server: block transfers and their progress
// events, missing and empty files, replacing a longer local file, the folder
// tree, server refusals and their text, reconnecting, listings (MLSD and LIST),
// unreadable local files and an operation started while a transfer runs.
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

#include "items/pictures/ftp/notification.h"
#include "items/pictures/ftp_fixture.h"

namespace {

using ftptest::Bytes;
using ftptest::Escribe;
using ftptest::Existe;
using ftptest::Lee;
using items::ftp::cFTP;
using Lista = std::vector<std::pair<qint64, qint64>>;

class ClienteFtp : public ftptest::ConServidorFtp {};

struct CasoBloques {
    size_t tamano;
    Lista eventos;
};

// 255-byte blocks: one event per full block and one at the end with two
// equal counts, whatever size the library moves at a time.
const CasoBloques kCasosBloques[] = {
    {0, {{0, 0}}},
    {300, {{255, 300}, {300, 300}}},
    {510, {{255, 510}, {510, 510}, {510, 510}}},
    {70000, {}},  // many blocks: checked by their count below
};

TEST_F(ClienteFtp, SubidaPorBloquesConSusEventos) {
    for (const CasoBloques& caso : kCasosBloques) {
        SCOPED_TRACE(caso.tamano);
        cFTP c;
        ASSERT_TRUE(Conecta(c)) << c.GetLastErrorMessage();
        ftptest::Eventos ev(c);
        const std::string nombre = "sube" + std::to_string(caso.tamano) + ".bin";
        Escribe(Local(nombre), Bytes(caso.tamano));
        std::string local = "  " + Local(nombre) + " ", remoto = " " + nombre + "  ";
        EXPECT_TRUE(c.FTPUploadFile(local, remoto)) << c.GetLastErrorMessage();
        EXPECT_EQ(local, Local(nombre));  // trimmed in place
        EXPECT_EQ(remoto, nombre);
        EXPECT_EQ(Lee(Remoto(nombre)), Bytes(caso.tamano));
        if (!caso.eventos.empty()) {
            EXPECT_EQ(ev.lista, caso.eventos);
        } else {
            ASSERT_EQ(ev.lista.size(), caso.tamano / 255 + 1);
            EXPECT_EQ(ev.lista[0], (std::pair<qint64, qint64>(255, 70000)));
            EXPECT_EQ(ev.lista.back(), (std::pair<qint64, qint64>(70000, 70000)));
        }
    }
}

TEST_F(ClienteFtp, BajadaPorBloquesConSusEventos) {
    for (const CasoBloques& caso : kCasosBloques) {
        if (caso.tamano == 0) continue;  // an empty remote file is refused (below)
        SCOPED_TRACE(caso.tamano);
        const std::string nombre = "baja" + std::to_string(caso.tamano) + ".bin";
        Escribe(Remoto(nombre), Bytes(caso.tamano, 'A'));
        cFTP c;
        ASSERT_TRUE(Conecta(c));
        ftptest::Eventos ev(c);
        std::string local = Local(nombre), remoto = nombre;
        EXPECT_TRUE(c.FTPDownloadFile(local, remoto)) << c.GetLastErrorMessage();
        EXPECT_EQ(Lee(Local(nombre)), Bytes(caso.tamano, 'A'));
        if (!caso.eventos.empty()) EXPECT_EQ(ev.lista, caso.eventos);
        else EXPECT_EQ(ev.lista.size(), caso.tamano / 255 + 1);
    }
}

TEST_F(ClienteFtp, BajadasQueNoSeHacen) {
    Escribe(Remoto("vacio.txt"), "");
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    c.DeleteFTPFile("no-hay.txt");  // leaves a known error text
    const std::string antes = c.GetLastErrorMessage();
    ASSERT_FALSE(antes.empty());
    ftptest::Eventos ev(c);
    for (const char* nombre : {"falta.txt", "vacio.txt"}) {
        SCOPED_TRACE(nombre);
        std::string local = Local(nombre), remoto = nombre;
        EXPECT_FALSE(c.FTPDownloadFile(local, remoto));
        EXPECT_EQ(c.GetLastErrorMessage(), antes);
        EXPECT_FALSE(Existe(Local(nombre)));
    }
    std::string blanco = "   ", remoto = "vacio.txt";
    EXPECT_FALSE(c.FTPDownloadFile(blanco, remoto));
    EXPECT_TRUE(ev.lista.empty());
}

TEST_F(ClienteFtp, UnArchivoLocalMasLargoSeReemplaza) {
    Escribe(Remoto("corto.txt"), "nuevo");
    Escribe(Local("corto.txt"), Bytes(1000));
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    std::string local = Local("corto.txt"), remoto = "corto.txt";
    ASSERT_TRUE(c.FTPDownloadFile(local, remoto));
    EXPECT_EQ(Lee(Local("corto.txt")), "nuevo");
    // A failed download (a folder cannot be retrieved) leaves the local file as it was.
    QDir().mkpath(QString::fromStdString(Remoto("carpeta")));
    Escribe(Remoto("carpeta/dentro.txt"), Bytes(700));
    std::string local2 = Local("corto.txt"), remoto2 = "carpeta";
    EXPECT_FALSE(c.FTPDownloadFile(local2, remoto2));
    EXPECT_EQ(Lee(Local("corto.txt")), "nuevo");
    EXPECT_EQ(QDir(QString::fromStdString(local_.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"corto.txt"});
}

TEST_F(ClienteFtp, ArbolDeCarpetasDesdeLaRaiz) {
    QDir().mkpath(QString::fromStdString(Remoto("uno")));
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    c.FtpCreaArbolDirectorios("uno//dos/");
    EXPECT_EQ(c.GetFTPDirectory(), "/uno/dos");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Remoto("uno/dos"))).isDir());
    // From another folder the path is still taken from the root.
    c.FtpCreaArbolDirectorios("/public_html/kv/public/assets/images/123");
    EXPECT_EQ(c.GetFTPDirectory(), "/public_html/kv/public/assets/images/123");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Remoto("public_html/kv/public/assets/images/123"))).isDir());
    // An existing tree only becomes the current folder.
    c.SetFTPDirectory("/");
    c.FtpCreaArbolDirectorios("uno/dos");
    EXPECT_EQ(c.GetFTPDirectory(), "/uno/dos");
    // Relative names go below the current folder.
    Escribe(Local("a.txt"), "abc");
    std::string local = Local("a.txt"), remoto = "a.txt";
    ASSERT_TRUE(c.FTPUploadFile(local, remoto));
    EXPECT_EQ(Lee(Remoto("uno/dos/a.txt")), "abc");
    EXPECT_TRUE(c.SetFTPDirectory(".."));
    EXPECT_EQ(c.GetFTPDirectory(), "/uno");
    EXPECT_FALSE(c.SetFTPDirectory("no-existe"));
    EXPECT_EQ(c.GetFTPDirectory(), "/uno");
}

TEST_F(ClienteFtp, UnRechazoDejaLaRespuestaDelServidor) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    EXPECT_FALSE(c.DeleteFTPFile("no-hay.txt"));
    const std::string texto = c.GetLastErrorMessage();
    EXPECT_THAT(texto, testing::StartsWith("550 "));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("error code")));
    // With messages shown, the refusal is also written on the message form.
    ASSERT_TRUE(items::ftp::MensajeFtpCargado());
    EXPECT_EQ(items::ftp::MensajeFtp().lblArchivo->text().toStdString(), texto);
    EXPECT_FALSE(items::ftp::MensajeFtp().isVisible());

    // The read-only user: refused uploads leave no file.
    cFTP ro;
    ASSERT_TRUE(Conecta(ro, "ro", "clave-ro"));
    ro.OcultarMsg = true;
    items::ftp::MensajeFtp().lblArchivo->setText("...");
    Escribe(Local("x.txt"), "x");
    std::string local = Local("x.txt"), remoto = "x.txt";
    EXPECT_FALSE(ro.FTPUploadFile(local, remoto));
    EXPECT_THAT(ro.GetLastErrorMessage(), testing::StartsWith("550 "));
    EXPECT_EQ(items::ftp::MensajeFtp().lblArchivo->text().toStdString(), "...");
    EXPECT_FALSE(Existe(Remoto("x.txt")));
    EXPECT_FALSE(ro.CreateFTPDirectory("nueva"));
    EXPECT_THAT(ro.GetLastErrorMessage(), testing::StartsWith("550 "));
}

TEST_F(ClienteFtp, ConexionesQueFallan) {
    cFTP c;
    EXPECT_FALSE(c.OpenConnection("127.0.0.1", "u", "mala-clave-secreta", Puerto()));
    EXPECT_THAT(c.GetLastErrorMessage(), testing::StartsWith("530 "));
    EXPECT_THAT(c.GetLastErrorMessage(), testing::Not(testing::HasSubstr("mala-clave-secreta")));

    servidor_->Detiene();
    EXPECT_FALSE(c.OpenConnection("127.0.0.1", "u", "clave-u", Puerto()));
    EXPECT_EQ(c.GetLastErrorMessage(), "InternetConnect error code: 7 Message: Couldn't connect to server");

    EXPECT_FALSE(c.OpenConnection("no es/un host", "u", "clave-u", "21"));
    EXPECT_THAT(c.GetLastErrorMessage(), testing::StartsWith("InternetConnect error code: 3 Message: "));

    // The port: a whole number from 0 to 65535.
    for (const char* puerto : {"abc", "2.5", ""}) {
        SCOPED_TRACE(puerto);
        try {
            c.OpenConnection("127.0.0.1", "u", "clave-u", puerto);
            ADD_FAILURE() << "sin error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 13);
        }
    }
    for (const char* puerto : {"70000", "-1"}) {
        SCOPED_TRACE(puerto);
        try {
            c.OpenConnection("127.0.0.1", "u", "clave-u", puerto);
            ADD_FAILURE() << "sin error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 6);
        }
    }
}

TEST_F(ClienteFtp, ReconectarCierraLaConexionAnterior) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    ASSERT_TRUE(c.SetFTPDirectory("/"));
    EXPECT_FALSE(c.OpenConnection("127.0.0.1", "u", "otra", Puerto()));
    EXPECT_FALSE(c.IsConnected());
    EXPECT_FALSE(c.CreateFTPDirectory("d"));
    EXPECT_EQ(c.GetLastErrorMessage(), "CreateFTPDirectory error: no hay una conexion FTP abierta");
    EXPECT_EQ(c.GetFTPDirectory(), "");
    ASSERT_TRUE(Conecta(c));
    EXPECT_TRUE(c.CreateFTPDirectory("d"));
    c.CloseConnection();
    c.CloseConnection();  // nothing to close
    EXPECT_FALSE(c.IsConnected());

    // A server that went away and came back: the same client logs in again.
    ASSERT_TRUE(Conecta(c));
    servidor_->Detiene();
    servidor_->Inicia();
    Escribe(Local("r.txt"), "r");
    std::string local = Local("r.txt"), remoto = "r.txt";
    EXPECT_TRUE(c.FTPUploadFile(local, remoto)) << c.GetLastErrorMessage();
    EXPECT_EQ(Lee(Remoto("r.txt")), "r");
}

TEST_F(ClienteFtp, UnArchivoLocalIlegibleNoCreaNadaRemoto) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    for (const std::string& ruta : {Local("no-existe.txt"), local_.path()}) {
        SCOPED_TRACE(ruta);
        std::string local = ruta, remoto = "secreto.txt";
        EXPECT_FALSE(c.FTPUploadFile(local, remoto));
        EXPECT_EQ(c.GetLastErrorMessage(),
                  "FTPUploadFile error code: 26 Message: Failed to open/read local data from file/application");
        EXPECT_FALSE(Existe(Remoto("secreto.txt")));
    }
}

TEST_F(ClienteFtp, UnaOperacionDuranteUnaTransferenciaFallaEnSeguida) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    Escribe(Remoto("borrame.txt"), "b");
    Escribe(Local("grande.bin"), Bytes(3000));
    std::vector<bool> resultados;
    std::string textoDuranteLaTransferencia;
    QObject contexto;
    QObject::connect(&c, &cFTP::FileTransferProgress, &contexto, [&](qint64 hecho, qint64) {
        if (hecho != 255) return;
        resultados.push_back(c.DeleteFTPFile("borrame.txt"));
        textoDuranteLaTransferencia = c.GetLastErrorMessage();
        resultados.push_back(c.SetFTPDirectory("/"));
        c.CloseConnection();  // ignored while the transfer runs
    });
    std::string local = Local("grande.bin"), remoto = "grande.bin";
    EXPECT_TRUE(c.FTPUploadFile(local, remoto)) << c.GetLastErrorMessage();
    EXPECT_EQ(resultados, (std::vector<bool>{false, false}));
    EXPECT_EQ(textoDuranteLaTransferencia,
              "DeleteFTPFile error code: 93 Message: API function called from within callback");
    EXPECT_TRUE(Existe(Remoto("borrame.txt")));
    EXPECT_EQ(Lee(Remoto("grande.bin")), Bytes(3000));
    EXPECT_TRUE(c.IsConnected());
}

TEST_F(ClienteFtp, RenombrarBorrarYCarpetas) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    Escribe(Remoto("viejo nombre.txt"), "v");
    EXPECT_TRUE(c.RenameFTPFile("viejo nombre.txt", "año nuevo.txt")) << c.GetLastErrorMessage();
    EXPECT_EQ(Lee(Remoto("año nuevo.txt")), "v");
    EXPECT_EQ(c.GetFTPFileSize("año nuevo.txt"), 1);
    EXPECT_EQ(c.GetFTPFileSize("viejo nombre.txt"), -1);
    EXPECT_TRUE(c.DeleteFTPFile("/año nuevo.txt"));
    EXPECT_FALSE(Existe(Remoto("año nuevo.txt")));
    EXPECT_TRUE(c.CreateFTPDirectory("carpeta"));
    EXPECT_FALSE(c.CreateFTPDirectory("carpeta"));
    EXPECT_TRUE(c.RemoveFTPDirectory("carpeta"));
    EXPECT_FALSE(Existe(Remoto("carpeta")));
    // A name cannot carry a second command.
    EXPECT_FALSE(c.DeleteFTPFile("x\r\nRMD /"));
    EXPECT_THAT(c.GetLastErrorMessage(), testing::StartsWith("DeleteFTPFile error code: 43 "));
}

TEST_F(ClienteFtp, TransferenciasEnterasYModoActivo) {
    cFTP c;
    c.SetModeActive();
    c.SetTransferBinary();
    ASSERT_TRUE(c.OpenConnection("127.0.0.1", "u", "clave-u", Puerto()));
    Escribe(Local("entero.bin"), Bytes(5000));
    EXPECT_TRUE(c.SimpleFTPPutFile(Local("entero.bin"), "entero.bin")) << c.GetLastErrorMessage();
    EXPECT_EQ(Lee(Remoto("entero.bin")), Bytes(5000));
    Escribe(Local("vuelta.bin"), Bytes(9000));
    EXPECT_TRUE(c.SimpleFTPGetFile(Local("vuelta.bin"), "entero.bin"));
    EXPECT_EQ(Lee(Local("vuelta.bin")), Bytes(5000));
    EXPECT_FALSE(c.SimpleFTPGetFile(Local("nada.bin"), "no-hay.bin"));
    EXPECT_THAT(c.GetLastErrorMessage(), testing::StartsWith("550 "));
    EXPECT_FALSE(Existe(Local("nada.bin")));
}

// A listing as the client gives it: folders with the folder bit, files with
// the normal bit, sizes, times, and names that differ only in case.
void CompruebaListado(cFTP& c, const std::string& raiz) {
    QDir().mkpath(QString::fromStdString(raiz + "Fotos"));
    Escribe(raiz + "a.jpg", Bytes(1234));
    Escribe(raiz + "A.JPG", Bytes(5));
    Escribe(raiz + "con espacio.txt", "x");
    // Yesterday as the file's last change (a LIST line gives the time of day
    // only for the last months).
    const std::time_t cuando = std::time(nullptr) - 86400;
    const struct utimbuf t{cuando, cuando};
    ASSERT_EQ(::utime((raiz + "a.jpg").c_str(), &t), 0);

    const items::ftp::cDirList* lista = c.GetDirectoryListing("*.*");
    ASSERT_NE(lista, nullptr) << c.GetLastErrorMessage();
    EXPECT_EQ(lista, &c.Directory());
    EXPECT_EQ(lista->Count(), 4);
    const items::ftp::cDirItem& fotos = lista->Item("Fotos");
    EXPECT_TRUE(fotos.Directory);
    EXPECT_FALSE(fotos.Normal);
    const items::ftp::cDirItem& a = lista->Item("a.jpg");
    EXPECT_EQ(a.Filename, "a.jpg");
    EXPECT_EQ(a.FileSize, 1234);
    EXPECT_TRUE(a.Normal);
    EXPECT_FALSE(a.Directory || a.Archive || a.ReadOnly || a.Hidden || a.System || a.Temporary || a.Compressed ||
                 a.Offline);
    // LIST gives minutes only; MLSD gives seconds.
    const double esperado = items::ftp::FechaLocalArchivo(items::ftp::FileTimeDesdeUnix(cuando)).Ole();
    EXPECT_NEAR(a.LastWriteTime.Ole(), esperado, 60.0 / 86400);
    EXPECT_EQ(a.CreationTime, a.LastWriteTime);
    EXPECT_EQ(lista->Item("A.JPG").FileSize, 5);
    // No exact name: the first entry that matches without regard to case.
    for (const items::ftp::cDirItem& e : *lista)
        if (e.Filename == "a.jpg" || e.Filename == "A.JPG") {
            EXPECT_EQ(&lista->Item("a.JPG"), &e);
            break;
        }
    EXPECT_EQ(lista->Item("con espacio.txt").FileSize, 1);
    EXPECT_EQ(c.GetDirectoryListing("*.txt")->Count(), 1);
}

TEST_F(ClienteFtp, ListadoConMlsd) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    CompruebaListado(c, raiz_.path());
}

TEST_F(ClienteFtp, UnaCarpetaVaciaNoDaListado) {
    QDir().mkpath(QString::fromStdString(Remoto("vacia")));
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    c.DeleteFTPFile("no-hay.txt");
    const std::string antes = c.GetLastErrorMessage();
    ASSERT_TRUE(c.SetFTPDirectory("vacia"));
    EXPECT_EQ(c.GetDirectoryListing("*.*"), nullptr);
    EXPECT_EQ(c.Directory().Count(), 0);
    EXPECT_EQ(c.GetLastErrorMessage(), antes);
    // Not connected: nothing, and the failure is recorded.
    c.CloseConnection();
    EXPECT_EQ(c.GetDirectoryListing("*.*"), nullptr);
    EXPECT_EQ(c.GetLastErrorMessage(), "FtpFindFirstFile error: no hay una conexion FTP abierta");
}

class ClienteFtpSinMlsd : public ftptest::ConServidorFtp {
protected:
    bool SinMlsd() const override { return true; }
};

TEST_F(ClienteFtpSinMlsd, ListadoConList) {
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    CompruebaListado(c, raiz_.path());
    EXPECT_EQ(c.GetFTPFileSize("a.jpg"), 1234);
    EXPECT_EQ(c.GetFTPFileSize("falta.jpg"), -1);
    std::string local = Local("a.jpg"), remoto = "a.jpg";
    EXPECT_TRUE(c.FTPDownloadFile(local, remoto));
    EXPECT_EQ(Lee(Local("a.jpg")), Bytes(1234));
}

}  // namespace

// A server whose data connection drops after 64 KiB of every upload.
class ClienteFtpCorte : public ftptest::ConServidorFtp {
protected:
    long CortaDatosTras() const override { return 65536; }
    // The names of the server's folder, hidden ones included.
    QStringList NombresRemotos() const {
        return QDir(QString::fromStdString(raiz_.path())).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(ClienteFtpCorte, UnaSubidaCortadaDejaElArchivoAnteriorYNadaMas) {
    const std::string bueno = Bytes(5000, 'A');
    Escribe(Remoto("foto.jpg"), bueno);
    Escribe(Local("foto.jpg"), Bytes(1 << 20));
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    std::string local = Local("foto.jpg"), remoto = "foto.jpg";
    EXPECT_FALSE(c.FTPUploadFile(local, remoto));
    EXPECT_FALSE(c.GetLastErrorMessage().empty());
    EXPECT_TRUE(Lee(Remoto("foto.jpg")) == bueno);
    EXPECT_EQ(NombresRemotos(), QStringList{"foto.jpg"});
    // The whole-file upload, and a new name: nothing stays behind.
    EXPECT_FALSE(c.SimpleFTPPutFile(Local("foto.jpg"), "foto.jpg"));
    EXPECT_FALSE(c.SimpleFTPPutFile(Local("foto.jpg"), "nueva.jpg"));
    EXPECT_TRUE(Lee(Remoto("foto.jpg")) == bueno);
    EXPECT_EQ(NombresRemotos(), QStringList{"foto.jpg"});
    // A file shorter than the cut goes whole and replaces the old one.
    Escribe(Local("chica.jpg"), Bytes(1000, 'z'));
    std::string chica = Local("chica.jpg"), remotoChica = "foto.jpg";
    EXPECT_TRUE(c.FTPUploadFile(chica, remotoChica)) << c.GetLastErrorMessage();
    EXPECT_EQ(Lee(Remoto("foto.jpg")), Bytes(1000, 'z'));
    EXPECT_TRUE(c.SimpleFTPPutFile(Local("chica.jpg"), "otra.jpg")) << c.GetLastErrorMessage();
    EXPECT_EQ(NombresRemotos(), (QStringList{"foto.jpg", "otra.jpg"}));
}

// A server that renames only onto a free name: the upload still replaces the
// old file, and a failure on the way leaves the old one in its place.
class ClienteFtpRenombreSinReemplazo : public ClienteFtpCorte {
protected:
    bool RenombraSinReemplazar() const override { return true; }
};

TEST_F(ClienteFtpRenombreSinReemplazo, LaSubidaReemplazaYUnCorteNoPierdeNada) {
    const std::string bueno = Bytes(5000, 'A');
    Escribe(Remoto("foto.jpg"), bueno);
    Escribe(Local("chica.jpg"), Bytes(1000, 'z'));
    Escribe(Local("grande.jpg"), Bytes(1 << 20));
    cFTP c;
    ASSERT_TRUE(Conecta(c));
    std::string grande = Local("grande.jpg"), remoto = "foto.jpg";
    EXPECT_FALSE(c.FTPUploadFile(grande, remoto));
    EXPECT_TRUE(Lee(Remoto("foto.jpg")) == bueno);
    std::string chica = Local("chica.jpg");
    EXPECT_TRUE(c.FTPUploadFile(chica, remoto)) << c.GetLastErrorMessage();
    EXPECT_EQ(Lee(Remoto("foto.jpg")), Bytes(1000, 'z'));
    EXPECT_EQ(NombresRemotos(), QStringList{"foto.jpg"});
}
