// A user who is not an administrator (the demo's VENDEDOR) reaches the
// accounts, the ledger, the registers and the families through their SS_
// names: what such a user writes must land in the tables themselves.
#include <gtest/gtest.h>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "session/config_fixture.h"

namespace {

// Runs each test as VENDEDOR without administrator rights and with confidentiality on, the state
// in which AbrirRecordset replaces table names with their SS_ synonyms. The tests write through
// the rewritten SQL and then count rows in the tables themselves.
class EscrituraPorSinonimo : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        database::gUsuarioSistema() = "VENDEDOR";
        database::gDBPrincipal().gEsAdmin = false;
        // The previous value is kept so that TearDown can restore it, since the setting is shared
        // beyond this fixture.
        confidencialidadAnterior_ = database::gConfidencialidad();
        database::gConfidencialidad() = true;
    }
    void TearDown() override {
        database::gConfidencialidad() = confidencialidadAnterior_;
        ConBaseDeDatos::TearDown();
    }

    // Runs a statement the way the program opens its statements; returns the
    // text that reached the database.
    static std::string Corre(std::string sentencia) {
        // AbrirRecordset rewrites the statement in place, so the by-value copy holds the final
        // text when it is returned.
        ado::Recordset rs;
        database::gDBPrincipal().AbrirRecordset(sentencia, rs, std::nullopt, 2, 3);
        return sentencia;
    }

private:
    bool confidencialidadAnterior_ = false;
};

// Takes each table through insert, update and delete. The steps depend on each other: the update
// finds the inserted row, and the delete uses the key the update left, such as family '98' after
// '99'.
TEST_F(EscrituraPorSinonimo, InsertUpdateAndDeleteLandInTheTable) {
    struct Caso {
        const char* sinonimo;
        const char* tabla;
        const char* alta;
        const char* cambio;
        const char* despuesDelCambio;
        const char* baja;
    };
    // Some rows check more than the name change: the doubled quote in 'CAJA D''AUX' must survive
    // the rewriting, and Imputable = 1 is a value the INSERT never gave, so it has to be filled in
    // on the way to the table.
    const Caso casos[] = {
        {"SS_V_TA_FAMILIAS", "V_TA_FAMILIAS", "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('99', 'VARIOS')",
         "UPDATE V_TA_FAMILIAS SET IDFAMILIA = '98', DESCRIPCION = 'OTROS' WHERE IDFAMILIA = '99'",
         "IDFAMILIA = '98' AND DESCRIPCION = 'OTROS'", "DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = '98'"},
        {"SS_V_TA_CAJAS", "V_TA_Cajas", "INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION) VALUES ('9', 'AUXILIAR')",
         "UPDATE V_TA_CAJAS SET DESCRIPCION = 'CAJA D''AUX' WHERE IDCAJAS = '9'",
         "IDCAJAS = '9' AND DESCRIPCION = 'CAJA D''AUX'", "DELETE FROM V_TA_CAJAS WHERE IDCAJAS = '9'"},
        {"SS_MA_CUENTAS", "MA_CUENTAS", "INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('9.9.9', 'PUENTE')",
         "UPDATE MA_CUENTAS SET Codigo = '9.9.8' WHERE Codigo = '9.9.9'", "Codigo = '9.9.8' AND Imputable = 1",
         "DELETE FROM MA_CUENTAS WHERE Codigo = '9.9.8'"},
        {"SS_MV_ASIENTOS", "MV_ASIENTOS",
         "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE) VALUES ('RC', '1', '77', 'X', '1.1', 10)",
         "UPDATE MV_ASIENTOS SET IMPORTE = 25 WHERE NUMERO = '77'", "NUMERO = '77' AND IMPORTE = 25",
         "DELETE FROM MV_ASIENTOS WHERE NUMERO = '77'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sinonimo);
        const long antes = Contar(c.tabla);
        // The row counts alone would also pass if the statement had gone straight to the table;
        // finding the SS_ name in the text proves the route.
        EXPECT_NE(Corre(c.alta).find(c.sinonimo), std::string::npos) << "written through the synonym";
        EXPECT_EQ(Contar(c.tabla), antes + 1);
        EXPECT_NE(Corre(c.cambio).find(c.sinonimo), std::string::npos);
        EXPECT_EQ(Contar(c.tabla, c.despuesDelCambio), 1);
        EXPECT_NE(Corre(c.baja).find(c.sinonimo), std::string::npos);
        // Back to the starting count, so the delete removed exactly the row this case added.
        EXPECT_EQ(Contar(c.tabla), antes);
    }
}

// A recordset opened on the synonym for writing changes and adds table rows.
TEST_F(EscrituraPorSinonimo, RecordsetOnTheSynonymWritesTheTable) {
    // A plain variable rather than a literal, because the call replaces its text and the assertion
    // below looks for the synonym in it.
    std::string sql = "SELECT * FROM V_TA_FAMILIAS WHERE IDFAMILIA = '01'";
    ado::Recordset rs;
    database::gDBPrincipal().AbrirRecordset(sql, rs, std::nullopt, 2, 3);
    ASSERT_NE(sql.find("SS_V_TA_FAMILIAS"), std::string::npos);
    ASSERT_FALSE(rs.Eof());
    rs("DESCRIPCION").SetValue(ado::Value(std::string("FERRETERIA GENERAL")));
    // Saves the edit to family '01' before AddNew moves the recordset to a new record; later
    // SetValue calls fill that one.
    rs.Update();
    rs.AddNew();
    rs("IDFAMILIA").SetValue(ado::Value(std::string("07")));
    rs("DESCRIPCION").SetValue(ado::Value(std::string("BAZAR")));
    rs.Update();
    EXPECT_EQ(Contar("V_TA_FAMILIAS", "IDFAMILIA = '01' AND DESCRIPCION = 'FERRETERIA GENERAL'"), 1);
    // MKBase is never set above, so the 0 shows that a column left out of AddNew still gets its
    // default through the synonym.
    EXPECT_EQ(Contar("V_TA_FAMILIAS", "IDFAMILIA = '07' AND DESCRIPCION = 'BAZAR' AND MKBase = 0"), 1);
}

}  // namespace
