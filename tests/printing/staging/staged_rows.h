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
