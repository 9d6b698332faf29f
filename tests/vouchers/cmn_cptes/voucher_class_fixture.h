// The voucher class on the demo database, through the embedded back end or
// (parameter true) the SQLite ODBC driver, with every error box scripted and
// the error log in a folder of the test's own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "database/db_dll.h"
#include "platform/util/regional.h"
#include "session/config_store.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/dialogs/dialogs_fixture.h"

namespace clasecptestest {

inline std::string NombreBackEnd(const testing::TestParamInfo<bool>& i) { return i.param ? "Odbc" : "Sqlite"; }

class ConClaseComprobantes : public voucherstest::ConDialogo {
protected:
    void AbreOdbc() {
        database::LiberaInstancias();
        AbrirPrincipal("Driver=SQLite3;Database=" + db_.path() + ";");
    }
    static std::string Lit(const std::string& v) { return database::gDBPrincipal().SQLTexto(v); }

    // A column of the rows that match, "<sin fila>" without one, "<null>" for NULL.
    std::string Col(const std::string& tabla, const std::string& columna, const std::string& condicion = "1=1") {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM " + tabla + " WHERE " + condicion, directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.AsText();
    }
};

class ConClaseEnBackEnd : public ConClaseComprobantes, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        if (GetParam()) AbreOdbc();
    }
};

// The voucher class under a station locale ("C", "es_AR.UTF-8").
class ConClaseEnLocale : public ConClaseComprobantes, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    void TearDown() override {
        regional_.reset();
        ConClaseComprobantes::TearDown();
    }
    // The text with the station's decimal sign in place of every comma.
    static std::string Coma(std::string texto) {
        for (char& c : texto)
            if (c == ',') c = platform::RegionalEstacion().separadorDecimal;
        return texto;
    }

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

}  // namespace clasecptestest
