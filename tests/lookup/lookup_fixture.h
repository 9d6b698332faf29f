// The demo database as the main connection, the data folder in a folder of
// the test's own, and a lookup engine as start-up leaves it.
#pragma once

#include <memory>
#include <string>

#include "lookup/lookup_engine.h"
#include "session/config_fixture.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace lookuptest {

class ConConsultas : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", carpeta_.path());
    }
    void TearDown() override {
        hogar_.reset();
        ConBaseDeDatos::TearDown();
    }

    // A new engine, reading the configuration as it stands now, with the
    // definition file of the data folder in use.
    std::unique_ptr<lookup::Lib_ClsCons3> Motor(bool mascaras = true) {
        auto m = std::make_unique<lookup::Lib_ClsCons3>();
        m->gUsarMascarasConsultas = mascaras;
        m->gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
        return m;
    }

    void Configura(const std::string& clave, const std::string& valor) {
        Quita(clave);
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', " + Lit(clave) + ", " +
                Lit(valor) + ")");
        session::ReiniciaConfiguracion();
    }
    void Quita(const std::string& clave) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = " + Lit(clave));
        session::ReiniciaConfiguracion();
    }
    static std::string Lit(const std::string& v) {
        std::string r = "'";
        for (char c : v) {
            r += c;
            if (c == '\'') r += '\'';
        }
        return r + "'";
    }

    testsupport::TestFolder carpeta_;

private:
    std::unique_ptr<testsupport::EnvGuard> hogar_;
};

}  // namespace lookuptest
