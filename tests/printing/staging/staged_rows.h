// Reading staged rows past the code under test, and the frame of the staging
// tests: the demo database on the embedded back end or through the SQLite ODBC
// driver, in the C or es_AR locale.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "support/env_guard.h"
#include "printing/staging/voucher_staging.h"

namespace stagingtest {

struct Entorno {
    bool odbc;
    const char* locale;
};

inline std::string NombreEntorno(const testing::TestParamInfo<Entorno>& i) {
    return std::string(i.param.odbc ? "Odbc" : "Sqlite") + "_" + (i.param.locale[0] == 'C' ? "C" : "es_AR");
}

inline const auto kEntornos = testing::Values(Entorno{false, "C"}, Entorno{false, "es_AR.UTF-8"}, Entorno{true, "C"},
                                              Entorno{true, "es_AR.UTF-8"});

class EnEntorno : public sessiontest::ConBaseDeDatos, public testing::WithParamInterface<Entorno> {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam().locale));
        if (GetParam().odbc) {
            database::LiberaInstancias();
            AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
        }
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        regional_.reset();
        ConBaseDeDatos::TearDown();
    }
    bool EsAR() const { return GetParam().locale[0] != 'C'; }

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// The rows of a query, each as its values joined by "|" (Null as "<null>").
inline std::vector<std::string> FilasDe(ado::Connection& cnn, const std::string& sql);
inline std::string TablaAux(ado::Connection& cnn);

// A staging test over the demo vouchers and its own: configuration keys,
// voucher headers, one voucher staged, its rows read back.
class ConComprobantes : public EnEntorno {
protected:
    void SetUp() override {
        EnEntorno::SetUp();
        session::gCantidadDecimales = "2";
        session::gMaderera = false;
    }
    void TearDown() override {
        session::gMaderera = false;
        EnEntorno::TearDown();
    }

    void PonCfg(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, GRUPO) VALUES ('" + clave + "', '" + valor + "', 'DATOS')");
        session::ReiniciaConfiguracion();
    }

    void Cabecera(const std::string& tc, const std::string& cpte, const std::string& resto = "",
                  const std::string& valores = "") {
        Ejecuta("INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, FECHA, Moneda" + resto + ") VALUES ('" + cpte + "', '" +
                tc + "', '20240320', '1'" + valores + ")");
    }

    // The one voucher staged, with the task filter given.
    bool Uno(const std::string& tc, const std::string& cpte, const std::string& filtro = "") {
        std::string t = tc;
        return printing::GeneraAuxiliarComprobantes(t, cpte.substr(0, 4), cpte.substr(4, 8), cpte.substr(12, 1), "0",
                                                    1, "", "", "", "", "", "", filtro, false);
    }

    std::vector<std::string> Filas(const std::string& cpte, const std::string& columnas,
                                   const std::string& donde = "") {
        return FilasDe(directa_, "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE IdComprobante = '" + cpte + "'" +
                                     donde + " ORDER BY ID");
    }

    std::string Tabla() { return TablaAux(directa_); }

    // A number with the station's decimal sign.
    std::string Dec(std::string s) const {
        if (EsAR())
            for (char& c : s)
                if (c == '.') c = ',';
        return s;
    }

    testsupport::TestFolder logs_;
    testsupport::EnvGuard home_{"QUENDARIL_HOME", logs_.path()};
    testsupport::EnvGuard sinLogs_{"QUENDARIL_LOGS", nullptr};
};

// The rows of a query, each as its values joined by "|" (Null as "<null>").
inline std::vector<std::string> FilasDe(ado::Connection& cnn, const std::string& sql) {
    std::vector<std::string> r;
    ado::Recordset rs;
    rs.Open(sql, cnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string f;
        for (long i = 0; i < rs.GetFields().Count(); ++i) {
            const ado::Value& v = rs(i).GetValue();
            f += (i ? "|" : "") + (v.IsNull() ? std::string("<null>") : v.AsText());
        }
        r.push_back(f);
    }
    return r;
}

// Every row of AUX_MV_CPTE in ID order, every value followed by "|".
inline std::string TablaAux(ado::Connection& cnn) {
    std::string t;
    ado::Recordset rs;
    rs.Open("SELECT * FROM AUX_MV_CPTE ORDER BY ID", cnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        for (long i = 0; i < rs.GetFields().Count(); ++i) t += rs(i).GetValue().AsText() + "|";
        t += "\n";
    }
    return t;
}

}  // namespace stagingtest
