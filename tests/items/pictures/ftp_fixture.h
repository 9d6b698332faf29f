// The demo database as the main connection, a local FTP server with a
// read-write user "u" and a read-only user "ro", a local folder for the files
// sent and received, and a scripted operator that must see no unscripted
// prompt.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/pictures/ftp/cftp.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_fixture.h"
#include "support/local_ftp_server.h"
#include "support/test_db.h"

namespace ftptest {

inline std::string Bytes(size_t n, char base = 'a') {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(base + i % 26);
    return s;
}

inline void Escribe(const std::string& ruta, const std::string& datos) {
    QDir().mkpath(QFileInfo(QString::fromStdString(ruta)).absolutePath());
    QFile f(QString::fromStdString(ruta));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta;
    f.write(datos.data(), static_cast<qint64>(datos.size()));
}

inline std::string Lee(const std::string& ruta) {
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly)) return "<no existe>";
    return f.readAll().toStdString();
}

inline bool Existe(const std::string& ruta) { return QFileInfo::exists(QString::fromStdString(ruta)); }

class ConServidorFtp : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        servidor_ = std::make_unique<testsupport::ServidorFtpLocal>(Usuarios(), "127.0.0.1", 0, SinMlsd(),
                                                                 CortaDatosTras(), RenombraSinReemplazar());
    }
    void TearDown() override {
        servidor_.reset();
        ConBaseDeDatos::TearDown();
    }
    // A setting of group DATOS (blank: no row).
    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        if (!valor.empty())
            Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor + "')");
        session::ReiniciaConfiguracion();
    }
    virtual bool SinMlsd() const { return false; }
    // Uploads lose their data connection after this many bytes (0: never).
    virtual long CortaDatosTras() const { return 0; }
    // A rename onto an existing name is refused.
    virtual bool RenombraSinReemplazar() const { return false; }
    std::vector<testsupport::UsuarioFtp> Usuarios() const {
        return {{"u", "clave-u", raiz_.path()}, {"ro", "clave-ro", raiz_.path(), "elr"}};
    }

    std::string Puerto() const { return std::to_string(servidor_->Puerto()); }
    // A client logged in as the read-write user (or another), binary, passive.
    bool Conecta(items::ftp::cFTP& c, const std::string& usuario = "u", const std::string& clave = "clave-u") {
        c.SetModePassive();
        c.SetTransferBinary();
        return c.OpenConnection("127.0.0.1", usuario, clave, Puerto());
    }
    // A file of the server's folder.
    std::string Remoto(const std::string& nombre) const { return raiz_.file(nombre); }
    std::string Local(const std::string& nombre) const { return local_.file(nombre); }

    testsupport::TestFolder raiz_, local_;
    std::unique_ptr<testsupport::ServidorFtpLocal> servidor_;
};

// The progress events a client raises.
struct Eventos {
    explicit Eventos(items::ftp::cFTP& c) {
        QObject::connect(&c, &items::ftp::cFTP::FileTransferProgress, &contexto,
                         [this](qint64 a, qint64 b) { lista.emplace_back(a, b); });
    }
    QObject contexto;
    std::vector<std::pair<qint64, qint64>> lista;
};

}  // namespace ftptest
