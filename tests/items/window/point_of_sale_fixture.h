// A save fixture with one point of sale ("Sucursal Centro", server POS1): a
// copy of the template database the replication reaches, and a connection of
// the test's own to read what arrived there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ado/ado.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace itemstest {

template <class Base>
class ConPuntoDeVenta : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        std::filesystem::copy_file(testsupport::TemplateDatabasePath(), pos_.file("SUC1.db"));
        servidores_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_SQLITE_SERVERS", "POS1=" + pos_.path());
        this->Ejecuta("INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, INTERNET, BAJA) "
                      "VALUES ('   1', 'Sucursal Centro', 'POS1', 'SUC1', 0, 0)");
        remota_.Open("Provider=SQLite;Data Source=" + pos_.file("SUC1.db") + ";");
    }
    void TearDown() override {
        remota_.Close();
        Base::TearDown();
        servidores_.reset();
    }
    // A value read at the point of sale.
    std::string R(const std::string& sql) { return this->V(remota_, sql); }

    testsupport::TestFolder pos_;
    std::unique_ptr<testsupport::EnvGuard> servidores_;
    ado::Connection remota_;
};

}  // namespace itemstest
