// A fresh demo database as the main connection, a scripted operator that must
// see no unscripted prompt, and the configuration module and session values at
// their program-start state before and after every test.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/ado/ado.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "support/test_db.h"

namespace sessiontest {

class ConBaseDeDatos : public ::testing::Test {
protected:
    void SetUp() override {
        database::LiberaInstancias();
        Reiniciar();
        programaAnterior_ = database::NombreEjecutable();
        database::NombreEjecutable() = "quendaril";
        database::gUsuarioSistema() = "ADMIN";
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(op_);
        AbrirPrincipal(db_.connectionString());
    }

    void TearDown() override {
        EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
        directa_.Close();
        database::LiberaInstancias();
        Reiniciar();
        database::gUsuarioSistema().clear();
        database::NombreEjecutable() = programaAnterior_;
        guardia_.reset();
    }

    static void Reiniciar() {
        session::ReiniciaConfiguracion();
        session::ReiniciaValoresSesion();
    }

    static void AbrirPrincipal(const std::string& cadena) {
        auto& db = database::gDBPrincipal();
        db.gCnn.Open(cadena);
        db.gOpenFlag = true;
    }

    // Runs a statement on a connection of its own, past the code under test.
    void Ejecuta(const std::string& sql) { directa_.Execute(sql); }

    // One column of the row of a key as stored, or "<sin fila>".
    std::string Guardado(const std::string& clave, const std::string& columna = "VALOR") {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'", directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }

    // One value of the database, a bit as "1" or "0"; "<sin fila>" without a
    // row, "<null>".
    std::string ValorEnBits(const std::string& sql) {
        ado::Recordset rs;
        rs.Open(sql, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs(0L).GetValue();
        if (v.IsNull()) return "<null>";
        if (v.type() == ado::Value::Type::Bool) return v.ToBool() ? "1" : "0";
        return v.AsText();
    }

    long Contar(const std::string& tabla, const std::string& condicion = "1=1") {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM " + tabla + " WHERE " + condicion, directa_);
        return static_cast<long>(rs("N").GetValue().ToInt());
    }

    testsupport::TestDatabase db_;
    // Opened by the first statement a test runs on it.
    testsupport::ConexionAlUsar directa_{db_};
    platform::ui::ScriptedOperator op_;

private:
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::string programaAnterior_;
};

}  // namespace sessiontest
