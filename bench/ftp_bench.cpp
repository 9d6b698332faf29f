/*
 * Times the project's FTP client and a bare libcurl handle doing the same work against one local
 * server, and gives a ratio for uploads, downloads and listings. The input files and the client's
 * login are made before any timing starts. The three groups run in a fixed order, because both
 * downloads fetch the remote file that the client's upload leaves behind. A single success flag
 * spans all the runs, so one failed transfer marks the three lines as failed while the remaining
 * runs still take place.
 */
#include "ftp_bench.h"

#include "bench_common.h"

#include <curl/curl.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "items/pictures/ftp/cftp.h"
#include "support/local_ftp_server.h"

namespace {

// Keep this a whole number of MiB: the file is written in blocks of 1 MiB, 20 of them here, and a
// remainder would be dropped.
constexpr qint64 kTamano = 20 * 1024 * 1024;
constexpr int kArchivos = 5000;
constexpr int kVueltas = 7;

// A failure clears the flag and still yields a time, so the pairs stay complete. The flag is not
// set back to true here, which lets one variable gather the result of many runs.
double Una(const std::function<bool()>& f, bool& ok) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!f()) ok = false;
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    return d.count();
}

// The client's runs and the bare ones in pairs.
bench::Pareadas Turnos(const std::function<bool()>& cliente, const std::function<bool()>& bare, bool& ok) {
    return bench::EnPares([&] { return Una(cliente, ok); }, [&] { return Una(bare, ok); }, kVueltas);
}

// libcurl aborts a transfer when the callback returns a count other than the one it was handed, so
// the full t * n is reported.
size_t AMemoria(char* d, size_t t, size_t n, void* u) {
    static_cast<QByteArray*>(u)->append(d, static_cast<qsizetype>(t * n));
    return t * n;
}
// A failed write gives -1, which the cast turns into a huge count. It differs from t * n, as a
// short write does, and libcurl stops with an error.
size_t AArchivo(char* d, size_t t, size_t n, void* u) {
    return static_cast<size_t>(static_cast<QFile*>(u)->write(d, static_cast<qint64>(t * n)));
}
// Zero at the end of the file tells libcurl that the upload is complete.
size_t DeArchivo(char* d, size_t t, size_t n, void* u) {
    return static_cast<size_t>(static_cast<QFile*>(u)->read(d, static_cast<qint64>(t * n)));
}

// Bare libcurl on one handle: passive, binary, the same login.
class Desnudo {
public:
    // The encoded slash makes the path absolute, so remote names are passed without a leading
    // slash: "grande.bin" is fetched as /grande.bin.
    explicit Desnudo(int puerto) : base_("ftp://127.0.0.1:" + std::to_string(puerto) + "/%2F"), h_(curl_easy_init()) {}
    ~Desnudo() { curl_easy_cleanup(h_); }
    // The file is a local that outlives the perform call, since libcurl keeps just its pointer.
    // Opening it belongs to the measured time.
    bool Sube(const std::string& local, const std::string& remoto) {
        QFile f(QString::fromStdString(local));
        if (!f.open(QIODevice::ReadOnly)) return false;
        Prepara(base_ + remoto);
        curl_easy_setopt(h_, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(f.size()));
        curl_easy_setopt(h_, CURLOPT_READFUNCTION, &DeArchivo);
        curl_easy_setopt(h_, CURLOPT_READDATA, &f);
        return curl_easy_perform(h_) == CURLE_OK;
    }
    bool Baja(const std::string& local, const std::string& remoto) {
        QFile f(QString::fromStdString(local));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        Prepara(base_ + remoto);
        curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, &AArchivo);
        curl_easy_setopt(h_, CURLOPT_WRITEDATA, &f);
        return curl_easy_perform(h_) == CURLE_OK;
    }
    // The final slash makes libcurl send a LIST instead of fetching a file. The text is appended
    // to datos, so the caller passes an empty array.
    bool Lista(const std::string& carpeta, QByteArray& datos) {
        Prepara(base_ + carpeta + "/");
        curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, &AMemoria);
        curl_easy_setopt(h_, CURLOPT_WRITEDATA, &datos);
        return curl_easy_perform(h_) == CURLE_OK;
    }

private:
    // Has to come before the other options, because the reset wipes them. It also drops the upload
    // flag of an earlier Sube, while the open connection is kept and reused by later transfers.
    void Prepara(const std::string& url) {
        curl_easy_reset(h_);
        curl_easy_setopt(h_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h_, CURLOPT_USERNAME, "u");
        curl_easy_setopt(h_, CURLOPT_PASSWORD, "clave-u");
        // The full path goes in the transfer command, with no change of folder beforehand.
        curl_easy_setopt(h_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    }
    std::string base_;
    CURL* h_;
};

}  // namespace

bool RunFtpBench() {
    // Qt picks its platform plugin when the application is constructed, so this comes first. A
    // value already set is respected.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char nombre[] = "benchmarks";
    char* argv[] = {nombre, nullptr};
    // QApplication keeps referring to argc and argv, so they are declared before it and destroyed
    // after it.
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);

    // Both sides' files in memory where the machine has a tmpfs: on a disk,
    // replacing a 20 MB file costs freeing the old one's blocks (and, for a
    // rename onto it, writing the new one out first), which varies with the
    // disk's load far more than either client's own work.
    const QString memoria = QStringLiteral("/dev/shm");
    const QFileInfo enMemoria(memoria);
    const QString plantilla = (enMemoria.isDir() && enMemoria.isWritable() ? memoria : QDir::tempPath()) +
                              QStringLiteral("/ftp-bench-XXXXXX");
    // Declared before the server and the client, so both are gone by the time the folders are
    // deleted.
    QTemporaryDir carpetaRaiz(plantilla), carpetaLocal(plantilla);
    struct Carpeta {
        std::string base;
        std::string path() const { return base; }
        std::string file(const std::string& n) const { return base + n; }
    };
    const Carpeta raiz{carpetaRaiz.path().toStdString() + "/"}, local{carpetaLocal.path().toStdString() + "/"};
    std::unique_ptr<testsupport::ServidorFtpLocal> servidor;
    try {
        servidor = std::make_unique<testsupport::ServidorFtpLocal>(
            std::vector<testsupport::UsuarioFtp>{{"u", "clave-u", raiz.path()}});
    } catch (const std::exception& e) {
        return bench::LineaFallida("ftp bench", e.what());
    }
    {
        // The inner scope closes the file, and so flushes it, before the first upload reads it.
        QFile f(QString::fromStdString(local.file("grande.bin")));
        f.open(QIODevice::WriteOnly);
        QByteArray bloque(1024 * 1024, 'q');
        for (qint64 i = 0; i < kTamano / bloque.size(); ++i) f.write(bloque);
    }
    // Opening a file does not create its folder, so the folder is made first. One byte per file is
    // enough, as the listing does not read contents.
    QDir().mkpath(QString::fromStdString(raiz.file("muchos")));
    for (int i = 0; i < kArchivos; ++i) {
        QFile f(QString::fromStdString(raiz.file("muchos/archivo" + std::to_string(i) + ".jpg")));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }

    items::ftp::cFTP cliente;
    cliente.SetModePassive();
    cliente.SetTransferBinary();
    if (!cliente.OpenConnection("127.0.0.1", "u", "clave-u", std::to_string(servidor->Puerto())))
        return bench::LineaFallida("ftp bench", "no connection: " + cliente.GetLastErrorMessage());
    // Counts progress signals over all the client's transfers; the final check needs them.
    qint64 eventos = 0;
    QObject::connect(&cliente, &items::ftp::cFTP::FileTransferProgress, [&](qint64, qint64) { ++eventos; });
    Desnudo bare(servidor->Puerto());

    bool ok = true;
    // Each side writes its own remote name, so each repeated run replaces that side's earlier
    // copy.
    const bench::Pareadas sube = Turnos(
        [&] {
            std::string l = local.file("grande.bin"), r = "/grande.bin";
            return cliente.FTPUploadFile(l, r);
        },
        [&] { return bare.Sube(local.file("grande.bin"), "grande2.bin"); }, ok);
    const bench::Pareadas baja = Turnos(
        [&] {
            std::string l = local.file("bajado.bin"), r = "/grande.bin";
            return cliente.FTPDownloadFile(l, r);
        },
        [&] { return bare.Baja(local.file("bajado2.bin"), "grande.bin"); }, ok);
    // The client lists its current folder, set once outside the timing; the bare side names the
    // folder in its URL.
    cliente.SetFTPDirectory("/muchos");
    const bench::Pareadas lista = Turnos(
        [&] {
            const items::ftp::cDirList* l = cliente.GetDirectoryListing("*.*");
            return l && l->Count() == kArchivos;
        },
        [&] {
            // A new array for each run, or the lines of earlier listings would add up and hide a
            // short one. The count is a minimum, since a raw listing may hold lines besides the
            // files.
            QByteArray datos;
            return bare.Lista("muchos", datos) && datos.count('\n') >= kArchivos;
        }, ok);
    // 20,971,520 / 255 gives at least 82,241 events, so a client that raised no progress signals
    // would not pass on speed alone.
    const bool limpio = ok && eventos >= kTamano / 255;
    if (!limpio)
        std::printf("ftp bench: a transfer failed (%s), %lld events\n", cliente.GetLastErrorMessage().c_str(),
                    static_cast<long long>(eventos));
    bool dentro = bench::LineaRatio("ftp upload 20 MB cFTP/bare-libcurl", sube, 2.0, limpio);
    // The call stands before && so that its line is printed even when an earlier ratio failed.
    dentro = bench::LineaRatio("ftp download 20 MB cFTP/bare-libcurl", baja, 2.0, limpio) && dentro;
    dentro = bench::LineaRatio("ftp listing 5000 files cFTP/bare-LIST", lista, 3.0, limpio) && dentro;
    return dentro;
}
