// A local FTP server (pyftpdlib, tests/support/ftp_server.py) for the tests
// and benchmarks of the FTP client: started on a loopback address with a port
// the system chooses (or a given one), and stopped by its process id. It can
// cut the data connection of every upload after a number of bytes, and refuse
// renaming onto an existing name.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

#ifndef QUENDARIL_SOURCE_DIR
#error "QUENDARIL_SOURCE_DIR must name the source tree"
#endif

namespace testsupport {

struct UsuarioFtp {
    std::string nombre, clave, carpeta;
    std::string permisos = "elradfmw";  // "elr": read only
};

class ServidorFtpLocal {
public:
    explicit ServidorFtpLocal(std::vector<UsuarioFtp> usuarios, std::string host = "127.0.0.1", int puerto = 0,
                              bool sinMlsd = false, long cortaDatosTras = 0, bool renombraSinReemplazar = false)
        : usuarios_(std::move(usuarios)), host_(std::move(host)), puerto_(puerto), sinMlsd_(sinMlsd),
          cortaDatosTras_(cortaDatosTras), renombraSinReemplazar_(renombraSinReemplazar) {
        Inicia();
    }
    ~ServidorFtpLocal() { Detiene(); }
    ServidorFtpLocal(const ServidorFtpLocal&) = delete;
    ServidorFtpLocal& operator=(const ServidorFtpLocal&) = delete;

    const std::string& Host() const { return host_; }
    int Puerto() const { return puerto_; }
    bool Activo() const { return pid_ > 0; }

    // Starts the server (again on the same port once it had one); throws when
    // it does not come up.
    void Inicia() {
        if (pid_ > 0) return;
        QStringList args{QString::fromUtf8(QUENDARIL_SOURCE_DIR "/tests/support/ftp_server.py"),
                         "--host", QString::fromStdString(host_), "--port", QString::number(puerto_)};
        for (const UsuarioFtp& u : usuarios_)
            args << "--user"
                 << QString::fromStdString(u.nombre + ":" + u.clave + ":" + u.carpeta + ":" + u.permisos);
        if (sinMlsd_) args << "--no-mlsd";
        if (cortaDatosTras_ > 0) args << "--cut-data" << QString::number(cortaDatosTras_);
        if (renombraSinReemplazar_) args << "--rename-keeps-existing";
        proceso_.setProgram(Python());
        proceso_.setArguments(args);
        proceso_.setProcessChannelMode(QProcess::SeparateChannels);
        proceso_.start();
        if (!proceso_.waitForStarted(10000)) throw std::runtime_error("ftp_server.py no arranca");
        pid_ = proceso_.processId();
        QByteArray salida;
        for (int i = 0; i < 200 && !salida.contains('\n'); ++i) {
            if (!proceso_.waitForReadyRead(100) && proceso_.state() != QProcess::Running) break;
            salida += proceso_.readAllStandardOutput();
        }
        if (!salida.startsWith("PORT ")) {
            const std::string error = proceso_.readAllStandardError().toStdString();
            Detiene();
            throw std::runtime_error("ftp_server.py no escucha: " + salida.toStdString() + error);
        }
        puerto_ = salida.mid(5).trimmed().toInt();
    }

    // Stops the server by its process id and waits for its end.
    void Detiene() {
        if (pid_ <= 0) return;
        ::kill(static_cast<pid_t>(pid_), SIGKILL);
        proceso_.waitForFinished(10000);
        pid_ = 0;
    }

    static QString Python() {
        return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                      : QStringLiteral("python3");
    }

private:
    std::vector<UsuarioFtp> usuarios_;
    std::string host_;
    int puerto_ = 0;
    bool sinMlsd_ = false;
    long cortaDatosTras_ = 0;  // uploads lose their data connection after this many bytes
    bool renombraSinReemplazar_ = false;  // a rename onto an existing name is refused
    QProcess proceso_;
    qint64 pid_ = 0;
};

}  // namespace testsupport
