// Schema rowsets of the data layer and DB_Dll's schema helpers, on the
// embedded back end and on the same file through the SQLite ODBC driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/env_guard.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/db_dll_access.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/regional.h"
#include "support/test_db.h"

namespace database {
namespace {

using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using testing::IsEmpty;
namespace ui = platform::ui;

// Numbers that OpenSchema takes to choose the rowset, equal to ADO's adSchemaTables and
// adSchemaColumns.
constexpr long kTablas = 20;
constexpr long kColumnas = 4;

using Entorno = testsupport::EnvGuard;

// Reads from the recordset's current row to the end without moving to the first row, and keeps the
// cells in the order of columnas. Values are compared as text, so the expected tables write a
// boolean as "False" and a missing length as "".
std::vector<std::vector<std::string>> Filas(ado::Recordset rs, const std::vector<std::string>& columnas) {
    std::vector<std::vector<std::string>> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<std::string> fila;
        for (const auto& c : columnas) fila.push_back(rs(c).GetValue().AsText());
        out.push_back(std::move(fila));
    }
    return out;
}

// The same database reached by the embedded back end and by the ODBC driver.
class Esquema : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The tables are created through base's own connection in both variants, and that
        // connection is closed before db opens the file. The two back ends therefore describe a
        // schema that was built in the same way.
        ado::Connection cn = base.Open();
        cn.Execute("CREATE TABLE Clientes (Id int NOT NULL PRIMARY KEY, Nombre varchar(30) NULL, "
                   "Saldo money NOT NULL DEFAULT 0, Alta datetime NULL)");
        // T_X and TAX differ only in the middle character. A name search that treated "_" as a
        // wildcard would return both for "T_X".
        cn.Execute("CREATE TABLE T_X (Id int NOT NULL PRIMARY KEY)");
        cn.Execute("CREATE TABLE TAX (Id int NOT NULL PRIMARY KEY)");
        cn.Execute("CREATE VIEW V_Clientes AS SELECT Id, Nombre FROM Clientes");
        cn.Close();
        // Must agree with the catalog the rowsets report, "test", because ExisteCampoDB searches
        // only the catalog named here.
        db.gDBName = "test";
        db.gCnn.Open(Cadena());
    }
    void TearDown() override {
        // Both lists must be empty: a dialog the test did not script fails it, and so does a
        // scripted answer that was never used. A test that scripts no answers thereby also checks
        // that no dialog appeared.
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        LiberaInstancias();
    }

    // True selects the ODBC driver on base's file path, false the connection string of the
    // embedded back end. Tests that close db.gCnn call this again to reopen the same database.
    std::string Cadena() const {
        return GetParam() ? "Driver=SQLite3;Database=" + base.path() + ";" : base.connectionString();
    }

    // Declaration order matters here: homeEnv takes its path from home, and guard refers to op.
    // Members are destroyed in reverse, so db goes first, while the operator, the environment
    // variable and the database file still exist.
    testsupport::TestDatabase base;
    testsupport::TestFolder home;
    Entorno homeEnv{"QUENDARIL_HOME", home.path()};
    ScriptedOperator op;
    OperatorGuard guard{op};
    DB_Dll db;
};

TEST_P(Esquema, RowsetDeTablas) {
    ado::Recordset rs = db.gCnn.OpenSchema(kTablas);
    ASSERT_EQ(rs.GetFields().Count(), 4);
    const char* nombres[] = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"};
    for (long i = 0; i < 4; ++i) EXPECT_EQ(rs.GetFields()[i].Name(), nombres[i]);
    auto todas = Filas(rs, {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"});
    // SetUp does not create TA_USUARIOS; it comes with the test database, and is listed next to
    // the fixture's own objects.
    EXPECT_THAT(todas, testing::Contains(std::vector<std::string>{"test", "dbo", "TA_USUARIOS", "TABLE"}));
    EXPECT_THAT(todas, testing::Contains(std::vector<std::string>{"test", "dbo", "V_Clientes", "VIEW"}));

    // Restrictions go by position, in the order of the rowset's columns: catalog, schema, name,
    // type. An empty Value leaves its position open, and trailing ones may be left out. Case and
    // trailing blanks do not count, so "clientes  " finds Clientes and "TEST" matches the catalog
    // "test".
    struct {
        std::vector<ado::Value> restricciones;
        std::vector<std::string> nombres;
    } casos[] = {
        {{ado::Value(), ado::Value(), "clientes  "}, {"Clientes"}},
        {{"TEST", "dbo", "Clientes"}, {"Clientes"}},
        {{"otra", ado::Value(), "Clientes"}, {}},
        {{ado::Value(), "sys", "Clientes"}, {}},
        {{ado::Value(), ado::Value(), "T_X"}, {"T_X"}},  // "_" is no wildcard
        {{ado::Value(), ado::Value(), "V_Clientes", "VIEW"}, {"V_Clientes"}},
        {{ado::Value(), ado::Value(), "Clientes", "VIEW"}, {}},
        {{ado::Value(ado::Value::Null), ado::Value(), "v_clientes", "TABLE"}, {}},
    };
    for (const auto& c : casos) {
        std::vector<std::string> halladas;
        for (const auto& f : Filas(db.gCnn.OpenSchema(kTablas, c.restricciones), {"TABLE_NAME"}))
            halladas.push_back(f[0]);
        // Whole lists are compared, so an extra row fails as much as a missing one: "T_X" must not
        // bring TAX along. The message prints "-" for cases that expect no rows.
        EXPECT_EQ(halladas, c.nombres) << (c.nombres.empty() ? "-" : c.nombres[0]);
    }
}

TEST_P(Esquema, RowsetDeColumnas) {
    // For columns the four restrictions are catalog, schema, table and column.
    ado::Recordset rs = db.gCnn.OpenSchema(kColumnas, {"test", ado::Value(), "clientes", ado::Value()});
    auto filas = Filas(rs, {"TABLE_NAME", "COLUMN_NAME", "ORDINAL_POSITION", "IS_NULLABLE", "DATA_TYPE",
                            "CHARACTER_MAXIMUM_LENGTH", "COLUMN_HASDEFAULT"});
    // DATA_TYPE holds ADO type numbers: the int column gives 3, varchar 200, money 6 and datetime
    // 135. Only the varchar has a length, the 30 it was declared with. Rows are expected in
    // ordinal order, since the vectors are compared position by position.
    const std::vector<std::vector<std::string>> esperadas = {
        {"Clientes", "Id", "1", "False", "3", "", "False"},
        {"Clientes", "Nombre", "2", "True", "200", "30", "False"},
        {"Clientes", "Saldo", "3", "False", "6", "", "True"},
        {"Clientes", "Alta", "4", "True", "135", "", "False"},
    };
    EXPECT_EQ(filas, esperadas);

    auto nombres = [&](std::vector<ado::Value> r) {
        std::vector<std::string> out;
        for (const auto& f : Filas(db.gCnn.OpenSchema(kColumnas, r), {"COLUMN_NAME"})) out.push_back(f[0]);
        return out;
    };
    EXPECT_EQ(nombres({ado::Value(), ado::Value(), "Clientes", "NOMBRE "}), std::vector<std::string>{"Nombre"});
    // A view reports the columns it selects, so V_Clientes gives Id and Nombre but not Saldo or
    // Alta.
    EXPECT_EQ(nombres({ado::Value(), ado::Value(), "V_Clientes"}), (std::vector<std::string>{"Id", "Nombre"}));
    // A catalog or table that does not match gives an empty rowset, not an error.
    EXPECT_EQ(nombres({"otra", ado::Value(), "Clientes"}), std::vector<std::string>{});
    EXPECT_EQ(nombres({ado::Value(), ado::Value(), "NoExiste"}), std::vector<std::string>{});
}

TEST_P(Esquema, RowsetsQueNoHay) {
    // Turns a call into its ADO error number, or 0 when nothing is thrown, so a call that wrongly
    // succeeds fails the comparison. Exceptions of other types are not caught and fail the test.
    auto numero = [](auto&& llamada) {
        try {
            llamada();
        } catch (const ado::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    EXPECT_EQ(numero([&] { db.gCnn.OpenSchema(27); }), 3251);
    // Five restrictions are one more than the tables rowset has columns, which is reported as an
    // invalid argument. The number 27 above fails differently, as a rowset the provider does not
    // offer.
    EXPECT_EQ(numero([&] { db.gCnn.OpenSchema(kTablas, {1, 2, 3, 4, 5}); }), 3001);
    db.gCnn.Close();
    EXPECT_EQ(numero([&] { db.gCnn.OpenSchema(kTablas); }), ado::hr::kConnectionUnusable);
}

TEST_P(Esquema, ExisteTablaDB) {
    const struct {
        const char* tabla;
        bool existe;
    } casos[] = {
        {"Clientes", true}, {"clientes  ", true}, {"  CLIENTES", true}, {"TA_USUARIOS", true},
        {"V_Clientes", true}, {"Client", false},  {"NoExiste", false},  {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(db.ExisteTablaDB(c.tabla), c.existe) << "'" << c.tabla << "'";
}

TEST_P(Esquema, ExisteCampoDB) {
    const struct {
        const char* tabla;
        const char* campo;
        bool existe;
    } casos[] = {
        {"Clientes", "Nombre", true},  {"Clientes", "  nombre ", true}, {"CLIENTES", "SALDO", true},
        {"V_Clientes", "Nombre", true}, {"Clientes", "Codigo", false},  {"NoExiste", "Nombre", false},
        {"TA_USUARIOS", "Nombre", true},
    };
    for (const auto& c : casos) EXPECT_EQ(db.ExisteCampoDB(c.tabla, c.campo), c.existe) << c.tabla << "." << c.campo;

    // Only the catalog named by gDBName is searched; none named is the connection's own.
    db.gDBName = "otra";
    EXPECT_FALSE(db.ExisteCampoDB("Clientes", "Nombre"));
    // The catalog name is compared without regard to case, so "TEST" finds what "test" finds.
    db.gDBName = "TEST";
    EXPECT_TRUE(db.ExisteCampoDB("Clientes", "Nombre"));
    db.gDBName = "";
    EXPECT_TRUE(db.ExisteCampoDB("Clientes", "Nombre"));
}

TEST_P(Esquema, ExisteCampoDBEsSiempreCiertoConOracleEnLaPrincipal) {
    // The provider is read from the main instance, not from db, the instance being asked. With the
    // Oracle provider the answer is true before any lookup; on the closed connection a lookup
    // would raise an error dialog, which TearDown would report.
    gDBPrincipal().gProveedor = "OraOLEDB.Oracle.1";
    db.gCnn.Close();  // nothing is asked of the database
    EXPECT_TRUE(db.ExisteCampoDB("NoExiste", "Nada"));
    gDBPrincipal().gProveedor = "SQLOLEDB";
    db.gCnn.Open(Cadena());
    EXPECT_FALSE(db.ExisteCampoDB("NoExiste", "Nada"));
}

TEST_P(Esquema, AddFieldAgregaLaColumna) {
    // The row exists before the column does, so a Not Null column can only be added if its default
    // fills the row.
    db.gCnn.Execute("INSERT INTO Clientes (Id, Nombre) VALUES (1, 'uno')");
    db.AddField("Clientes", "Activo", "bit", false, 0);
    db.AddField("Clientes", "Nota", "varchar(40)", true);
    EXPECT_FALSE(db.UltimaSentenciaFallo());

    auto filas = Filas(db.gCnn.OpenSchema(kColumnas, {"test", ado::Value(), "Clientes"}),
                       {"COLUMN_NAME", "IS_NULLABLE", "DATA_TYPE", "COLUMN_HASDEFAULT"});
    // Four columns from SetUp plus the two added ones. New columns come last, at indexes 4 and 5.
    ASSERT_EQ(filas.size(), 6u);
    EXPECT_EQ(filas[4], (std::vector<std::string>{"Activo", "False", "11", "True"}));
    EXPECT_EQ(filas[5], (std::vector<std::string>{"Nota", "True", "200", "False"}));

    // The existing row takes the default; the new nullable column is empty.
    ado::Recordset rs;
    rs.Open("SELECT Activo, Nota FROM Clientes WHERE Id = 1", db.gCnn);
    EXPECT_EQ(rs("Activo").GetValue(), ado::Value(false));
    EXPECT_TRUE(rs("Nota").GetValue().IsNull());
    rs.Close();
    // Not Null holds.
    db.gCnn.GetErrors().Clear();
    // Naming the column with NULL bypasses its default, so only the Not Null rule can reject the
    // row. The errors were cleared first so that the count of 1 belongs to this statement alone.
    db.EjecutaConsultaSQL("INSERT INTO Clientes (Id, Activo) VALUES (2, NULL)");
    EXPECT_TRUE(db.UltimaSentenciaFallo());
    ASSERT_EQ(db.gCnn.GetErrors().Count(), 1);
    if (!GetParam()) {  // through the SQLite ODBC driver the number is SQLite's own (19)
        EXPECT_EQ(db.gCnn.GetErrors()[0].nativeError, 515);
    }
}

TEST_P(Esquema, AddFieldSinTipoNoEnviaNada) {
    // A type made only of blanks counts as no type. AddField reports it in a dialog and sends no
    // statement, so the column stays missing and the connection's error list stays empty.
    op.AnswerMsgBox(ui::vbAbort)
        .TextContains("No se indico el tipo del campo Activo de la tabla Clientes")
        .Style(ui::vbAbortRetryIgnore + ui::vbCritical);
    db.AddField("Clientes", "Activo", "  ", false, 0);
    EXPECT_FALSE(db.ExisteCampoDB("Clientes", "Activo"));
    EXPECT_EQ(db.gCnn.GetErrors().Count(), 0);
    ASSERT_EQ(op.Asked().size(), 1u);
    EXPECT_THAT(op.Asked()[0].title, testing::HasSubstr(" - errAddField"));
}

TEST_P(Esquema, AddFieldRechazadoPorLaBaseQuedaEnLosErrores) {
    // A rejection by the database takes another path than a missing type: no dialog appears, and
    // the caller learns of it from UltimaSentenciaFallo and the connection's errors.
    db.AddField("Clientes", "Nombre", "varchar(10)", true);  // the column is there already
    EXPECT_TRUE(db.UltimaSentenciaFallo());
    EXPECT_GE(db.gCnn.GetErrors().Count(), 1);
}

TEST_P(Esquema, VerCampoDBInformaLoQueEncontro) {
    // The third argument lets VerCampoDB add a missing column, and the result says whether the
    // column exists afterwards. It does not create a missing table.
    EXPECT_FALSE(db.VerCampoDB("NoExiste", "Activo", true, "bit"));
    EXPECT_FALSE(db.ExisteTablaDB("NoExiste"));

    // An existing column is accepted by name alone: Nombre is varchar(30), and asking for "int"
    // neither changes it nor fails.
    EXPECT_TRUE(db.VerCampoDB("Clientes", "Nombre", true, "int"));  // there already: nothing sent
    EXPECT_FALSE(db.UltimaSentenciaFallo());

    EXPECT_FALSE(db.VerCampoDB("Clientes", "Activo", false, "bit"));
    EXPECT_FALSE(db.ExisteCampoDB("Clientes", "Activo"));

    EXPECT_TRUE(db.VerCampoDB("Clientes", "Activo", true, "bit", false, 1));
    EXPECT_TRUE(db.ExisteCampoDB("Clientes", "Activo"));

    // Without the remaining arguments VerCampoDB still tries to add the column, but has no type to
    // give, so AddField's dialog appears. Ignoring it leaves the column missing and the result
    // false.
    op.AnswerMsgBox(ui::vbIgnore).TextContains("No se indico el tipo del campo Baja");
    EXPECT_FALSE(db.VerCampoDB("Clientes", "Baja"));
}

// A step that fails goes to the main instance's error treatment: 4 runs it
// again, 5 goes on with the next step, anything else leaves.
TEST_P(Esquema, LosErroresVanAlTratamientoDeLaPrincipal) {
    db.gCnn.Close();
    const std::string texto = "Ha ocurrido el Siguiente Error (" + std::to_string(ado::hr::kConnectionUnusable) + ")";
    // Retry runs the step again on the connection that is still closed, so the same error comes a
    // second time; Abort then ends the call with false.
    op.AnswerMsgBox(ui::vbRetry).TextContains(texto);
    op.AnswerMsgBox(ui::vbAbort).TextContains(texto);
    EXPECT_FALSE(db.ExisteTablaDB("Clientes"));
    EXPECT_THAT(op.Asked()[0].title, testing::HasSubstr(" - VerificaCampos"));

    op.AnswerMsgBox(ui::vbAbort).TextContains(texto);
    EXPECT_FALSE(db.VerCampoDB("Clientes", "Activo", true, "bit"));

    // Going on past every failing step reaches the step that records a match.
    for (int i = 0; i < 4; ++i) op.AnswerMsgBox(ui::vbIgnore);
    EXPECT_TRUE(db.ExisteCampoDB("Clientes", "Nada"));
}

// Runs each Esquema test twice, and the suffix in the test name tells which back end failed.
INSTANTIATE_TEST_SUITE_P(BackEnds, Esquema, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Odbc" : "Embebido"; });

// ---- the statement AddField sends ----

TEST(AddFieldSentencia, TextoExacto) {
    DB_Dll db;
    // The text is compared exactly, blanks included. Table and field go into ALTER TABLE as given,
    // while the constraint name uses them trimmed: " T " and " Obs " give "dbo. T  ADD  Obs " but
    // DF_T_Obs. An empty default adds no constraint. A default is placed in the parentheses as
    // written, so a string must bring its own quotes and getdate() stays a call.
    struct Caso {
        const char* tabla;
        const char* campo;
        const char* tipo;
        bool nulos;
        ado::Value valorDefault;
        char separador;
        const char* sentencia;
    } casos[] = {
        {"T", "Activo", "bit", false, ado::Value(0), '.',
         "ALTER TABLE dbo.T ADD Activo bit Not Null  CONSTRAINT DF_T_Activo DEFAULT (0)"},
        {"T", "Nota", "varchar(30)", true, ado::Value(), '.', "ALTER TABLE dbo.T ADD Nota varchar(30) Null "},
        {"T", "Nota", "varchar(30)", false, ado::Value(), '.', "ALTER TABLE dbo.T ADD Nota varchar(30) Not Null "},
        {" T ", " Obs ", "varchar(10)", true, ado::Value("'x'"), '.',
         "ALTER TABLE dbo. T  ADD  Obs  varchar(10) Null  CONSTRAINT DF_T_Obs DEFAULT ('x')"},
        {"T", "Tasa", "decimal(5,2)", false, ado::Value(0.5), '.',
         "ALTER TABLE dbo.T ADD Tasa decimal(5,2) Not Null  CONSTRAINT DF_T_Tasa DEFAULT (0.5)"},
        {"T", "Tasa", "decimal(5,2)", false, ado::Value(0.5), ',',
         "ALTER TABLE dbo.T ADD Tasa decimal(5,2) Not Null  CONSTRAINT DF_T_Tasa DEFAULT (0.5)"},
        {"T", "Alta", "datetime", true, ado::Value("getdate()"), '.',
         "ALTER TABLE dbo.T ADD Alta datetime Null  CONSTRAINT DF_T_Alta DEFAULT (getdate())"},
    };
    for (const auto& c : casos) {
        // With the comma as the decimal separator of the workstation, 0.5 must still be written
        // "0.5", because in SQL a comma would split the number in two. The guard lasts for one
        // case only.
        platform::RegionalGuard estacion(c.separador == ',' ? platform::Regional::EsAR() : platform::Regional::C());
        EXPECT_EQ(DB_DllAccess::SentenciaAddField(db, c.tabla, c.campo, c.tipo, c.nulos, c.valorDefault), c.sentencia);
    }
}

}  // namespace
}  // namespace database
