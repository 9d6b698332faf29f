// Statements and queries: the "@Admin_" prefix and the confidential-table
// synonyms, the truncation rule, recordsets opened and closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "database/db_dll.h"
#include "db_dll_access.h"
#include "database/session_values.h"
#include "platform/ui/scripted_operator.h"
#include "support/test_db.h"

namespace database {
namespace {

using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using testing::IsEmpty;
namespace ui = platform::ui;

TEST(DbDllSinonimos, TablaDeCasos) {
    struct Caso {
        // Copied to gEsAdmin. For an administrator SS_TSinonimos removes the "@admin_" prefix and
        // leaves the table names alone.
        bool admin;
        // When false, a text that names MV_ASIENTOS loses only its prefix, and even V_TA_CAJAS in
        // the same text stays. A text without MV_ASIENTOS is rewritten as usual.
        bool confidencialidad;
        // Name of the running program. In these cases it decides whether V_TA_DEPOSITO and
        // V_TA_FAMILIAS get their synonym: some names exempt the first table, others the second.
        const char* programa;
        const char* entrada;
        const char* salida;
    };
    // A table is recognised by the characters around it: blank or "(" before it with a blank or a
    // dot after it, or a comma before it with a dot after it. So ",MA_CUENTAS.Cod" is rewritten
    // and ",MA_CUENTAS b" is not, and neither is a name at the end of the text, before ")" or next
    // to a line break. The synonym is written in capitals whatever the case of the original, and
    // the rest of the text keeps its own.
    const Caso casos[] = {
        // Administrators: only the prefix goes.
        {true, true, "quendaril", "SELECT * FROM MA_CUENTAS WHERE 1=1", "SELECT * FROM MA_CUENTAS WHERE 1=1"},
        {true, true, "quendaril", "select * from @admin_TA_USUARIOS u", "select * from TA_USUARIOS u"},
        // The five standard patterns, any case, each occurrence.
        {false, true, "quendaril", "SELECT * FROM MA_CUENTAS WHERE 1=1", "SELECT * FROM SS_MA_CUENTAS WHERE 1=1"},
        {false, true, "quendaril", "select * from ma_cuentas where 1=1", "select * from SS_MA_CUENTAS where 1=1"},
        {false, true, "quendaril", "SELECT * FROM (MA_CUENTAS x)", "SELECT * FROM (SS_MA_CUENTAS x)"},
        {false, true, "quendaril", "SELECT MA_CUENTAS.Cod FROM X", "SELECT SS_MA_CUENTAS.Cod FROM X"},
        {false, true, "quendaril", "SELECT (MA_CUENTAS.Cod) FROM X", "SELECT (SS_MA_CUENTAS.Cod) FROM X"},
        {false, true, "quendaril", "SELECT a,MA_CUENTAS.Cod FROM X", "SELECT a,SS_MA_CUENTAS.Cod FROM X"},
        {false, true, "quendaril", "SELECT {MA_CUENTAS.Cod} FROM X", "SELECT {SS_MA_CUENTAS.Cod} FROM X"},
        {false, true, "quendaril", "SELECT * FROM X JOIN V_TA_CAJAS c ON 1=1 JOIN V_TA_CAJAS d ON 1=1",
         "SELECT * FROM X JOIN SS_V_TA_CAJAS c ON 1=1 JOIN SS_V_TA_CAJAS d ON 1=1"},
        // The brace pattern belongs to the accounts table alone.
        {false, true, "quendaril", "SELECT {V_TA_CAJAS.Cod} FROM X", "SELECT {V_TA_CAJAS.Cod} FROM X"},
        // Not between the listed characters: untouched.
        {false, true, "quendaril", "SELECT * FROM MA_CUENTAS", "SELECT * FROM MA_CUENTAS"},
        {false, true, "quendaril", "SELECT * FROM [MA_CUENTAS] m", "SELECT * FROM [MA_CUENTAS] m"},
        {false, true, "quendaril", "SELECT *\r\nFROM\r\nMA_CUENTAS m", "SELECT *\r\nFROM\r\nMA_CUENTAS m"},
        {false, true, "quendaril", "SELECT * FROM (SELECT 1 FROM MA_CUENTAS)", "SELECT * FROM (SELECT 1 FROM MA_CUENTAS)"},
        {false, true, "quendaril", "SELECT a, MA_CUENTAS_X.b FROM MA_CUENTAS_X ", "SELECT a, MA_CUENTAS_X.b FROM MA_CUENTAS_X "},
        {false, true, "quendaril", "SELECT a,MA_CUENTAS b", "SELECT a,MA_CUENTAS b"},
        // "@admin_" anywhere keeps the accounts table, the others are still rewritten.
        {false, true, "quendaril",
         "SELECT * FROM MA_CUENTAS m JOIN @admin_TA_USUARIOS u ON 1=1 JOIN V_TA_CAJAS c ON 1=1",
         "SELECT * FROM MA_CUENTAS m JOIN TA_USUARIOS u ON 1=1 JOIN SS_V_TA_CAJAS c ON 1=1"},
        {false, true, "quendaril", "SELECT * FROM @Admin_MA_CUENTAS WHERE x IN (SELECT c FROM MA_CUENTAS.dbo)",
         "SELECT * FROM MA_CUENTAS WHERE x IN (SELECT c FROM MA_CUENTAS.dbo)"},
        // SS_CONFIDENCIALIDAD off: a text naming MV_ASIENTOS is not rewritten at all.
        {false, false, "quendaril", "SELECT * FROM MV_ASIENTOS a JOIN V_TA_CAJAS c ON 1=1 JOIN @admin_X x",
         "SELECT * FROM MV_ASIENTOS a JOIN V_TA_CAJAS c ON 1=1 JOIN X x"},
        {false, false, "quendaril", "SELECT * FROM V_TA_CAJAS c", "SELECT * FROM SS_V_TA_CAJAS c"},
        {false, true, "quendaril", "SELECT * FROM MV_ASIENTOS a", "SELECT * FROM SS_MV_ASIENTOS a"},
        // Tables some programs read under their own name.
        {false, true, "quendaril", "SELECT * FROM V_TA_DEPOSITO d, V_TA_FAMILIAS f ",
         "SELECT * FROM SS_V_TA_DEPOSITO d, SS_V_TA_FAMILIAS f "},
        {false, true, "TARNEVO", "SELECT * FROM V_TA_DEPOSITO d, V_TA_FAMILIAS f ",
         "SELECT * FROM V_TA_DEPOSITO d, SS_V_TA_FAMILIAS f "},
        {false, true, "Ivarsol", "SELECT * FROM V_TA_DEPOSITO d ", "SELECT * FROM V_TA_DEPOSITO d "},
        {false, true, "gorlindo", "SELECT * FROM V_TA_DEPOSITO d, V_TA_FAMILIAS f ",
         "SELECT * FROM SS_V_TA_DEPOSITO d, V_TA_FAMILIAS f "},
        {false, true, "Wexilo", "SELECT * FROM V_TA_FAMILIAS f ", "SELECT * FROM V_TA_FAMILIAS f "},
        // The daily-accounts tables; the cost-centre synonym has an extra underscore.
        {false, true, "quendaril", "SELECT * FROM AC_CUENTASDIARIO a, AC_CUENTASDIARIO_CCOSTO b ",
         "SELECT * FROM SS_AC_CUENTASDIARIO a, SS_AC_CUENTAS_DIARIO_CCOSTO b "},
    };
    // A copy, not a reference, because the loop assigns to the shared name through
    // NombreEjecutable(). It is put back after the loop so that later tests in the same process
    // see the original value.
    const std::string programa = NombreEjecutable();
    for (const auto& c : casos) {
        // SS_TSinonimos works on the text alone, so a new instance without a connection is enough
        // for each case.
        DB_Dll d;
        d.gEsAdmin = c.admin;
        gConfidencialidad() = c.confidencialidad;
        NombreEjecutable() = c.programa;
        // EXPECT rather than ASSERT: a failing case must not leave the function before the shared
        // name and flag are reset. The program is printed because the same text appears with
        // several programs and different results.
        EXPECT_EQ(d.SS_TSinonimos(c.entrada), c.salida) << c.entrada << " (" << c.programa << ")";
    }
    NombreEjecutable() = programa;
    gConfidencialidad() = false;
}

TEST(DbDllSinonimos, SentenciasSoloPierdenElPrefijo) {
    struct Caso {
        const char* entrada;
        const char* salida;
    };
    // The names here stand where SS_TSinonimos would rewrite them, yet PreparaSentencia does so
    // only for scripts that both create and drop a table. Within those scripts, a DELETE or the
    // prefix is enough to keep the real names.
    const Caso casos[] = {
        // Plain statements: never synonyms.
        {"SELECT * FROM MA_CUENTAS WHERE 1=1", "SELECT * FROM MA_CUENTAS WHERE 1=1"},
        {"UPDATE @ADMIN_MA_CUENTAS SET x = 1 WHERE y = 2", "UPDATE MA_CUENTAS SET x = 1 WHERE y = 2"},
        {"INSERT INTO @admin_T SELECT * FROM V_TA_CAJAS c", "INSERT INTO T SELECT * FROM V_TA_CAJAS c"},
        // Create-and-drop scripts without DELETE and without the prefix: synonyms.
        {"CREATE TABLE #T (a int) INSERT INTO #T SELECT 1 FROM MA_CUENTAS m DROP TABLE #T",
         "CREATE TABLE #T (a int) INSERT INTO #T SELECT 1 FROM SS_MA_CUENTAS m DROP TABLE #T"},
        // With DELETE: never rewritten; the prefix goes.
        {"CREATE TABLE #T (a int) DELETE FROM MA_CUENTAS WHERE 1=0 DROP TABLE #T",
         "CREATE TABLE #T (a int) DELETE FROM MA_CUENTAS WHERE 1=0 DROP TABLE #T"},
        {"create table #T (a int) delete from @admin_X where 1=0 drop table #T",
         "create table #T (a int) delete from X where 1=0 drop table #T"},
        // With the prefix: it goes, no synonyms.
        {"CREATE TABLE #T (a int) INSERT INTO #T SELECT 1 FROM @Admin_X, V_TA_CAJAS c DROP TABLE #T",
         "CREATE TABLE #T (a int) INSERT INTO #T SELECT 1 FROM X, V_TA_CAJAS c DROP TABLE #T"},
    };
    DB_Dll d;
    for (const auto& c : casos) {
        EXPECT_EQ(DB_DllAccess::PreparaSentencia(d, c.entrada), c.salida) << c.entrada;
    }
}

// Opens the main instance on a fresh test database for each test, as a user who is not an
// administrator, and checks the scripted dialogs at the end.
class DbDllSentencias : public testing::Test {
protected:
    void SetUp() override {
        // Called before opening and again in TearDown, because tests change gEsAdmin and
        // SinMensajes on the main instance and do not set them back.
        LiberaInstancias();
        principal().OpenServerADODB(false, 3, db.connectionString(), false);
        // Set after opening, so that whatever the opening does to the flag, the tests start
        // without administrator rights and get synonyms.
        principal().gEsAdmin = false;
        ASSERT_TRUE(principal().gOpenFlag);
        // The narrow key serves two kinds of failure: 'ABCDEF' does not fit in three characters,
        // and inserting 'A' twice breaks the primary key.
        principal().EjecutaConsultaSQL(std::string("CREATE TABLE TCORTA (Cod varchar(3) NOT NULL PRIMARY KEY)"));
        ASSERT_FALSE(principal().UltimaSentenciaFallo());
    }
    void TearDown() override {
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
        LiberaInstancias();
    }
    static DB_Dll& principal() { return gDBPrincipal(); }

    // Counts through a connection of its own, so the result shows what reached the database and
    // does not touch the errors or state of the main connection.
    long Filas(const std::string& tabla) {
        ado::Connection c = db.Open();
        ado::Recordset rs = c.Execute("SELECT COUNT(*) AS n FROM " + tabla);
        return static_cast<long>(rs("n").GetValue().ToInt());
    }

    testsupport::TestDatabase db;
    // Declared before guard, which refers to it, and so destroyed after it.
    ScriptedOperator op;
    OperatorGuard guard{op};
};

TEST_F(DbDllSentencias, PrefijoAdminNoLlegaAlServidor) {
    std::string sql = "INSERT INTO @admin_TCORTA (Cod) VALUES ('A')";
    long afectados = 0;
    principal().EjecutaConsultaSQL(sql, &afectados);
    // The caller's string is changed in place: after the call it holds the text that was sent,
    // without the prefix.
    EXPECT_EQ(sql, "INSERT INTO TCORTA (Cod) VALUES ('A')");
    EXPECT_FALSE(principal().UltimaSentenciaFallo());
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(Filas("TCORTA"), 1);
}

TEST_F(DbDllSentencias, SentenciaConResultado) {
    // Starts as Nothing so that the checks below prove the call itself supplied the recordset. The
    // null argument in between is the affected-row count, which this caller does not want.
    ado::Recordset rs = ado::Recordset::Nothing();
    principal().EjecutaConsultaSQL(std::string("SELECT NOMBRE FROM TA_USUARIOS ORDER BY NOMBRE"), nullptr, &rs);
    ASSERT_FALSE(rs.IsNothing());
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs("NOMBRE").GetValue().ToString(), "ADMIN");
}

TEST_F(DbDllSentencias, TruncamientoLimpiaErroresPeroFalla) {
    principal().EjecutaConsultaSQL(std::string("INSERT INTO TCORTA (Cod) VALUES ('ABCDEF')"));
    // On the main instance a truncation leaves no entry in the connection's errors, but the
    // statement still counts as failed. A caller that looked only at the errors would take the
    // lost row for a success, so UltimaSentenciaFallo is the one to ask.
    EXPECT_EQ(principal().gCnn.GetErrors().Count(), 0);
    EXPECT_TRUE(principal().UltimaSentenciaFallo());
    EXPECT_EQ(Filas("TCORTA"), 0);

    // Inside a transaction text the entries stay for the transactional runner.
    principal().EjecutaConsultaSQL(
        std::string("BEGIN TRANSACTION INSERT INTO TCORTA (Cod) VALUES ('ABCDEF') COMMIT TRANSACTION"));
    ASSERT_GE(principal().gCnn.GetErrors().Count(), 1);
    // 8152 is SQL Server's number for text that would be truncated. The insert is the same as
    // above; only the transaction around it keeps the entry from being cleared.
    EXPECT_EQ(principal().gCnn.GetErrors()[0].nativeError, 8152);
    EXPECT_TRUE(principal().UltimaSentenciaFallo());
    // The failed text may or may not have reached its COMMIT, so the transaction is rolled back
    // only if one is still open.
    if (principal().gCnn.InTransaction()) principal().gCnn.RollbackTrans();
}

TEST_F(DbDllSentencias, OtrosErroresQuedanParaElLlamador) {
    principal().EjecutaConsultaSQL(std::string("INSERT INTO TCORTA (Cod) VALUES ('A')"));
    ASSERT_FALSE(principal().UltimaSentenciaFallo());
    principal().EjecutaConsultaSQL(std::string("INSERT INTO TCORTA (Cod) VALUES ('A')"));
    EXPECT_TRUE(principal().UltimaSentenciaFallo());
    // Exactly one entry: the first insert left none behind, and the duplicate key, 2627, is not
    // cleared the way a truncation is.
    ASSERT_EQ(principal().gCnn.GetErrors().Count(), 1);
    EXPECT_EQ(principal().gCnn.GetErrors()[0].nativeError, 2627);
}

TEST_F(DbDllSentencias, TruncamientoEnOtraInstanciaNoTocaSusErrores) {
    // Uses the same database and the same oversized value as the main instance, so the only
    // difference is the instance. Here the truncation entry stays in the auxiliary connection's
    // own list.
    DB_Dll& aux = gDBAuxiliar();
    aux.OpenServerADODB(false, 3, db.connectionString(), false, false);
    ASSERT_TRUE(aux.gOpenFlag);
    aux.EjecutaConsultaSQL(std::string("INSERT INTO TCORTA (Cod) VALUES ('ABCDEF')"));
    EXPECT_TRUE(aux.UltimaSentenciaFallo());
    ASSERT_EQ(aux.gCnn.GetErrors().Count(), 1);
    EXPECT_EQ(aux.gCnn.GetErrors()[0].nativeError, 8152);
}

TEST_F(DbDllSentencias, SentenciaRemotaLimpiaTruncamientoDeLaInstanciaRemota) {
    DB_Dll& remota = gDBRemota();
    remota.OpenServerADODB(false, 3, db.connectionString(), false, false);
    std::string larga = "INSERT INTO @Admin_TCORTA (Cod) VALUES ('ABCDEF')";
    // EjecutaConsultaRSQL removes the prefix as EjecutaConsultaSQL does, and clears a truncation
    // from the remote instance's connection. The failure flag stays set here too.
    remota.EjecutaConsultaRSQL(larga);
    EXPECT_TRUE(remota.UltimaSentenciaFallo());
    EXPECT_EQ(remota.gCnn.GetErrors().Count(), 0);

    std::string ok = "INSERT INTO @Admin_TCORTA (Cod) VALUES ('B')";
    long afectados = 0;
    remota.EjecutaConsultaRSQL(ok, &afectados);
    EXPECT_EQ(ok, "INSERT INTO TCORTA (Cod) VALUES ('B')");
    // The flag describes the last statement only: the successful insert of 'B' resets what the
    // truncated one had set.
    EXPECT_FALSE(remota.UltimaSentenciaFallo());
    EXPECT_EQ(afectados, 1);
}

TEST_F(DbDllSentencias, ConsultaLeeElSinonimoSoloSiNoEsAdministrador) {
    // Table and synonym have the same column but different contents, so the value read shows which
    // of the two the query reached.
    principal().EjecutaConsultaSQL(std::string(
        "CREATE TABLE AC_CUENTASDIARIO (Cuenta varchar(10) NULL); INSERT INTO AC_CUENTASDIARIO VALUES ('REAL');"
        "CREATE TABLE SS_AC_CUENTASDIARIO (Cuenta varchar(10) NULL); INSERT INTO SS_AC_CUENTASDIARIO VALUES ('SINONIMO')"));
    ASSERT_FALSE(principal().UltimaSentenciaFallo());

    for (bool admin : {false, true}) {
        principal().gEsAdmin = admin;
        // Built anew in each pass, because AbrirRecordset writes the synonym into the caller's
        // string. If it were reused, the administrator's pass would start from the name already
        // rewritten.
        std::string sql = "SELECT Cuenta FROM AC_CUENTASDIARIO WHERE 1=1";
        ado::Recordset rs;
        principal().AbrirRecordset(sql, rs);
        ASSERT_EQ(rs.State(), ado::adStateOpen);
        // AbrirRecordset opens with a client-side cursor, unlike the streamed form tested below.
        EXPECT_EQ(rs.GetCursorLocation(), ado::adUseClient);
        EXPECT_EQ(rs("Cuenta").GetValue().ToString(), admin ? "REAL" : "SINONIMO");
        EXPECT_EQ(sql, admin ? "SELECT Cuenta FROM AC_CUENTASDIARIO WHERE 1=1"
                             : "SELECT Cuenta FROM SS_AC_CUENTASDIARIO WHERE 1=1");
        // Reopening closes the recordset first.
        principal().AbrirRecordset(std::string("SELECT 1 AS uno"), rs);
        EXPECT_EQ(rs("uno").GetValue().ToInt(), 1);
        principal().CierraRecordset(rs);
        EXPECT_EQ(rs.State(), ado::adStateClosed);
        principal().CierraRecordset(rs);  // already closed: nothing happens
    }
}

// The streamed form keeps AbrirRecordset's steps: the synonyms, the
// recordset closed before it opens again, a failure to the error dialog.
TEST_F(DbDllSentencias, ConsultaHaciaAdelanteConLosPasosDeAbrirRecordset) {
    principal().EjecutaConsultaSQL(std::string(
        "CREATE TABLE AC_CUENTASDIARIO (Cuenta varchar(10) NULL); INSERT INTO AC_CUENTASDIARIO VALUES ('REAL');"
        "CREATE TABLE SS_AC_CUENTASDIARIO (Cuenta varchar(10) NULL); INSERT INTO SS_AC_CUENTASDIARIO VALUES ('SINONIMO')"));
    ASSERT_FALSE(principal().UltimaSentenciaFallo());
    principal().gEsAdmin = false;
    ado::Recordset rs;
    // Same query as in the previous test, now read forward only; the value "SINONIMO" shows that
    // the text went through the synonyms first.
    principal().AbrirRecordsetAdelante("SELECT Cuenta FROM AC_CUENTASDIARIO WHERE 1=1", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.RecordCount(), -1);  // streamed: no count
    EXPECT_EQ(rs("Cuenta").GetValue().ToString(), "SINONIMO");
    // The recordset is still open on the previous query. Reading the column uno proves that it was
    // closed and opened again on the new one.
    principal().AbrirRecordsetAdelante("SELECT 1 AS uno", rs);
    EXPECT_EQ(rs("uno").GetValue().ToInt(), 1);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    op.AnswerMsgBox(ui::vbAbort).TextContains("NO_EXISTE").Style(ui::vbAbortRetryIgnore + ui::vbCritical);
    principal().AbrirRecordsetAdelante("SELECT * FROM NO_EXISTE", rs);
    // It held an open result before this call. After the failure it is closed, so the caller
    // cannot go on reading rows of the earlier query by mistake.
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    ASSERT_EQ(op.Asked().size(), 1u);
    EXPECT_THAT(op.Asked()[0].title, testing::HasSubstr("AbrirRecordset"));
}

TEST_F(DbDllSentencias, ConsultaEnOtraConexion) {
    ado::Connection otra = db.Open();
    otra.Execute("CREATE TABLE SOLO_OTRA (x int)");
    ado::Recordset rs;
    principal().AbrirRecordset(std::string("SELECT COUNT(*) AS n FROM SOLO_OTRA"), rs, otra);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    // An open recordset alone would prove little, since the table lies in the database that the
    // main instance uses too. Comparing the connection shows that the third argument was the one
    // used.
    EXPECT_TRUE(rs.ActiveConnection().SameAs(otra));
}

TEST_F(DbDllSentencias, ErrorDeConsultaVaAlDialogoDeErrores) {
    // Retry, then abort: the box comes twice, the recordset stays closed.
    op.AnswerMsgBox(ui::vbRetry).TextContains("NO_EXISTE").Style(ui::vbAbortRetryIgnore + ui::vbCritical);
    // Answers the second box, which appears because Retry repeats the same failing query. Abort
    // then ends the call.
    op.AnswerMsgBox(ui::vbAbort).TextContains("NO_EXISTE");
    ado::Recordset rs;
    principal().AbrirRecordset(std::string("SELECT * FROM NO_EXISTE"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    ASSERT_EQ(op.Asked().size(), 2u);
    EXPECT_THAT(op.Asked()[0].title, testing::HasSubstr("AbrirRecordset"));

    // Ignore goes on after the failing step.
    op.AnswerMsgBox(ui::vbIgnore);
    principal().AbrirRecordset(std::string("SELECT * FROM NO_EXISTE"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);

    // Without messages nothing is shown.
    principal().SinMensajes = true;
    principal().AbrirRecordset(std::string("SELECT * FROM NO_EXISTE"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
}

TEST_F(DbDllSentencias, ConsultaSinConexionPosible) {
    // Closed, and no connection string to open it with: the silent attempts
    // fail, and without messages the query just stays closed.
    DB_Dll d;
    d.SinMensajes = true;
    ado::Recordset rs;
    d.AbrirRecordset(std::string("SELECT 1 AS uno"), rs);
    EXPECT_EQ(rs.State(), ado::adStateClosed);
    EXPECT_FALSE(d.gOpenFlag);
}

TEST(DbDllLimpiarSentencia, VaciaLoQueOracleNoAcepta) {
    DB_Dll d;
    struct Caso {
        const char* entrada;
        const char* salida;
    };
    // The decision depends on how the text begins, and it covers the whole text: with IF NOT
    // EXISTS the INSERT behind it goes too, while IF EXISTS passes unchanged. Lower case is
    // recognised, as "set nocount on" shows.
    const Caso casos[] = {
        {"set nocount on", ""},
        {"IF NOT EXISTS (SELECT 1 FROM X) INSERT INTO X VALUES (1)", ""},
        {"IF EXISTS (SELECT 1 FROM X) DELETE FROM X", "IF EXISTS (SELECT 1 FROM X) DELETE FROM X"},
        {"UPDATE X SET a = 1", "UPDATE X SET a = 1"},
    };
    for (const auto& c : casos) {
        // LimpiarSentencia changes its argument and also returns the text, so a string that can be
        // modified is needed and both results are checked.
        std::string s = c.entrada;
        EXPECT_EQ(DB_DllAccess::LimpiarSentencia(d, s), c.salida);
        EXPECT_EQ(s, c.salida);
    }
}

}  // namespace
}  // namespace database
