// The demo database of a station (sparse or not) as the main connection, with
// the station's settings as the program's start reads them, the INI and
// temporary folders private to the test, and the quick-creation window shown
// on it as the item window shows it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace itemstest {

class AltaEnEstacion : public testing::Test {
protected:
    AltaEnEstacion(testsupport::Estacion estacion, bool dispersa) : db_(estacion, dispersa) {}

    void SetUp() override {
        database::LiberaInstancias();
        session::ReiniciaConfiguracion();
        session::ReiniciaValoresSesion();
        programa_ = database::NombreEjecutable();
        database::NombreEjecutable() = "quendaril";
        database::gUsuarioSistema() = "ADMIN";
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(op_);
        auto& db = database::gDBPrincipal();
        db.gCnn.Open(db_.connectionString());
        db.gOpenFlag = true;
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        temp_ = std::make_unique<testsupport::EnvGuard>("Temp", carpeta_.path());
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "PC|CAJERO";
        validaCodigoBarra_ = session::gValidaCodigoBarra;
        session::gValidaCodigoBarra = session::CfgSi("VALIDACODIGOBARRA");
        items::altarapida::EstadoAlta() = items::altarapida::EstadoAltaRapida{};
    }
    void TearDown() override {
        w_.reset();
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        session::gValidaCodigoBarra = validaCodigoBarra_;
        session::gSeccionIni = seccion_;
        directa_.Close();
        database::LiberaInstancias();
        session::ReiniciaConfiguracion();
        session::ReiniciaValoresSesion();
        database::gUsuarioSistema().clear();
        database::NombreEjecutable() = programa_;
        guardia_.reset();
    }

    static void Procesa() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Shown as the item window shows it: in quick-load mode ("Carga Rapida"),
    // or for a new code typed in the item window, preset in the bar code.
    items::altarapida::FrmArtAlta& Muestra(const std::string& codigoPuesto = {}) {
        w_.reset();
        w_ = std::make_unique<items::altarapida::FrmArtAlta>();
        w_->DesdeConsulta = codigoPuesto.empty();
        if (!codigoPuesto.empty()) w_->txtCodigo->setText(QString::fromStdString(codigoPuesto));
        w_->show();
        w_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        Procesa();
        return *w_;
    }
    // A setting of the station changed, as its table holds it.
    void Configura(const std::string& clave, const std::string& valor) {
        directa_.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        directa_.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" +
                         valor + "')");
        session::ReiniciaConfiguracion();
    }

    testsupport::TestDatabase db_;
    testsupport::TestFolder carpeta_;
    // Opened by the first statement a test runs on it.
    testsupport::ConexionAlUsar directa_{db_};
    platform::ui::ScriptedOperator op_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::unique_ptr<testsupport::EnvGuard> ini_, temp_;
    std::unique_ptr<items::altarapida::FrmArtAlta> w_;
    std::string programa_, seccion_;
    bool validaCodigoBarra_ = false;
};

}  // namespace itemstest
