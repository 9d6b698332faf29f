// The global price increase button's tests, for either item window: the
// program folder of the test's own, the main connection naming server SRV01
// and database EMPRESA, and a stand-in "Ostrelma" there that writes the
// command line it is started with.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <memory>
#include <string>

#include "database/db_dll.h"
#include "platform/util/launch_keys.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace itemstest {

template <class Base>
class ConAumentoGlobal : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        home_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", datos_.path());
        auto& db = database::gDBPrincipal();
        db.gServidor = "SRV01";
        db.gDBName = "EMPRESA";
    }
    void TearDown() override {
        Base::TearDown();
        home_.reset();
    }

    // The stand-in written; the file its command line goes to.
    std::string EscribeOstrelma() {
        const std::string salida = datos_.file("ostrelma.txt");
        QFile f(QString::fromStdString(datos_.file("Ostrelma")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s' \"$*\" > '" + salida + ".tmp'\n/bin/mv '" + salida + ".tmp' '" + salida + "'\n")
                    .c_str());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return salida;
    }
    // The stand-in started with the launch string: server, database, user,
    // the extra parameter and the launch mark (waited for 5 s at most).
    static void EsperaLanzamiento(const std::string& salida) {
        QFile f(QString::fromStdString(salida));
        QElapsedTimer reloj;
        reloj.start();
        while (!f.exists() && reloj.elapsed() < 5000) QThread::msleep(20);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::string recibido = f.readAll().toStdString();
        EXPECT_THAT(recibido, testing::HasSubstr("@server=SRV01; @dbname=EMPRESA; @usuario=ADMIN;"));
        EXPECT_THAT(recibido, testing::HasSubstr("@ParametroAdicional=;"));
        EXPECT_THAT(recibido, testing::HasSubstr(platform::kMarcaLanzamiento));
    }

    testsupport::TestFolder datos_;
    std::unique_ptr<testsupport::EnvGuard> home_;
};

}  // namespace itemstest
