// Single-row lookups and code searches on a fixture database: the statements
// they build, what they find, values holding apostrophes, refused names and
// their failure path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/suite/util_general.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "support/test_db.h"

namespace database {
namespace {

using platform::ui::OperatorGuard;
using platform::ui::ScriptedOperator;
using testing::IsEmpty;
namespace ui = platform::ui;

// Checks the single-row lookups and the maximum and minimum searches in two layers. The
// LookupStatements tests compare the SQL text the builders return and need no open connection. The
// Busquedas tests run the lookups through DB_Dll on a fixture database, where article codes are
// stored padded to 25 characters by the helper below. Prompts are answered by a scripted operator,
// and link failures are planted by database path. The DB_Dll instances are shared globals, so each
// Busquedas test fills the main one in SetUp and releases the instances in TearDown.
std::string Codigo(const std::string& c) { return platform::suite::UtilGeneral().AnchoFijo(c, 25); }

// A fresh demo database with a few articles of the test's own in the item view
// and two code tables, opened on the main instance.
class Busquedas : public testing::Test {
protected:
    // A station with "." as decimal separator unless a test says otherwise.
    platform::RegionalGuard estacion_{platform::Regional::C()};

    // The connection is opened directly on gCnn, so gConnString and gOpenFlag are set by hand to
    // leave the instance in the state of an opened one. The string has to stay there because a
    // lost link is later restored by the lookups themselves.
    void SetUp() override {
        DB_Dll& db = gDBPrincipal();
        db.gConnString = base_.connectionString();
        db.gCnn.Open(db.gConnString);
        db.gOpenFlag = true;
        // Emptying the item view first means that counts, maxima and minima depend on the four
        // articles below and on nothing the demo data holds. TA_VACIA stays without rows for the
        // not-found and Null aggregate cases.
        for (const char* s : {
                 // The item view of the schema, emptied, with two columns of the test's own.
                 "DELETE FROM Quendaril",
                 "ALTER TABLE Quendaril ADD Peso decimal(18,4) NULL",
                 "ALTER TABLE Quendaril ADD Alta datetime NULL",
                 "CREATE TABLE TA_PRUEBA (Codigo varchar(10) NULL, Nombre varchar(30) NULL, Numero int NULL)",
                 "CREATE TABLE TA_VACIA (Codigo varchar(10) NULL, Numero int NULL)",
             })
            Ejecuta(s);
        // Later expectations rest on these values. Costo runs from 1 to 12.5, Peso is set on two
        // rows only, and Alta has one date at midnight and one with a time, which DatosTabla
        // writes differently.
        Articulo("1234", "TORNILLO 1/4", "12.5", "2.25", "'20240325'");
        Articulo("900", "ARANDELA", "3", "0.5", "'20231201 10:30:00'");
        Articulo("O'NEIL", "Llave 5 o'clock", "7.75", "NULL", "NULL");
        Articulo("ABC", "Codigo con letras", "1", "NULL", "NULL");
        // Two blanks on each side separate the trimming lookup from the one that does not trim.
        // The row with Numero 0 is there for values such as "A12", which read as 0 and must find
        // something.
        Ejecuta("INSERT INTO TA_PRUEBA (Codigo, Nombre, Numero) VALUES ('  12  ', 'doce', 12)");
        Ejecuta("INSERT INTO TA_PRUEBA (Codigo, Nombre, Numero) VALUES ('Z1', 'cero', 0)");
    }
    // Planted faults and the settings on the shared instances outlive a test unless they are
    // cleared here. ALostLinkWithoutMessagesGivesUp, for one, leaves SinMensajes set and opens
    // still failing.
    void TearDown() override {
        ado::sqlite_faults::Reset();
        LiberaInstancias();
    }

    void Ejecuta(const std::string& sql) { gDBPrincipal().gCnn.Execute(sql); }
    // The code is padded and, like the description, quoted through SQLValue, so apostrophes are
    // doubled. The other three arguments are spliced in as SQL, so a date must bring its own
    // quotes and a missing value is written NULL. IdUnidad is 'UN' on every article, which the
    // 'KG' condition in the DatosTabla test relies on.
    void Articulo(const std::string& codigo, const std::string& descripcion, const std::string& costo,
                  const std::string& peso, const std::string& alta) {
        const DB_Dll& db = gDBPrincipal();
        Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, Costo, Peso, Alta, IdUnidad) VALUES (" +
                db.SQLValue(Codigo(codigo)).ToString() + ", " + db.SQLValue(descripcion).ToString() + ", " + costo +
                ", " + peso + ", " + alta + ", 'UN')");
    }
    // Taken before and after the calls with hostile text or refused names: an equal count shows
    // that no row of the table was removed. The name is spliced into the statement unchecked, so
    // pass literals only.
    long Cuenta(const std::string& tabla) {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM " + tabla, gDBPrincipal().gCnn);
        return static_cast<long>(rs("N").GetValue().ToInt());
    }

    // Owns the database file that the main instance has open. TearDown runs before members are
    // destroyed, so the instances are released while the file still exists.
    testsupport::TestDatabase base_;
};

// ---- statements ----

TEST(LookupStatements, ExisteEnTablaAndExisteEnTablaST) {
    DB_Dll db;
    // With st set the builder used is that of ExisteEnTablaST. The tipo decides how valor is
    // written: 8 as quoted text, 7 as a date literal, 3, 4, 5 and 20 as a number, and 2 as an SQL
    // literal taken as it stands.
    struct Caso { bool st; const char* valor; const char* campo; long tipo; const char* condicion; std::string sql; };
    // Numbers are read from the left until a character does not fit: "0012" gives 12, "12,5" gives
    // 12 and "A12" gives 0. A condition replaces the key test altogether, and one that already
    // holds a WHERE gets no second one. Only the non-ST text form trims the column and the value.
    const Caso casos[] = {
        {false, " 12 ", "Codigo", 8, "", "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='12'"},
        {false, "O'NEIL ", "Codigo", 8, "", "SELECT TOP 1  * FROM T with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='O''NEIL'"},
        {false, " 25/03/2024 ", "Alta", 7, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Alta = '20240325' "},
        {false, "'2024-03-25 10:30'", "Alta", 7, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Alta = '2024-03-25T10:30:00' "},
        {false, "0012", "Numero", 3, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Numero = 12"},
        {false, "A12", "Numero", 4, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Numero = 0"},
        {false, "12,5", "Numero", 5, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Numero = 12"},
        {false, " 12.5", "Numero", 5, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Numero = 12.5"},
        {false, "'X''Y' ", "Codigo", 2, "", "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo = 'X''Y' "},
        {false, "12", "Codigo", 8, "Nombre = 'x'", "SELECT TOP 1 * FROM T with(nolock)  WHERE Nombre = 'x'"},
        {false, "12", "Codigo", 8, "t where Nombre = 'x'", "SELECT TOP 1 * FROM T with(nolock)  t where Nombre = 'x'"},
        {true, " 12 ", "Codigo", 8, "", "SELECT * FROM T with(nolock)   WHERE Codigo =' 12 '"},
        {true, "O'NEIL", "Codigo", 8, "", "SELECT * FROM T with(nolock)   WHERE Codigo ='O''NEIL'"},
        {true, "1/2/2024", "Alta", 7, "", "SELECT * FROM T with(nolock)   WHERE Alta = '20240201' "},
        {true, "0012", "Numero", 3, "", "SELECT * FROM T with(nolock)   WHERE Numero = 12"},
        {true, "-7", "Numero", 20, "", "SELECT * FROM T with(nolock)   WHERE Numero = -7"},
        {true, "", "Codigo", 8, "Nombre = 'x'", "SELECT * FROM T with(nolock)   WHERE Nombre = 'x'"},
        {true, "", "Codigo", 8, "x WHERE Nombre = 'x'", "SELECT * FROM T with(nolock)   x WHERE Nombre = 'x'"},
    };
    // The texts are compared exactly, doubled blanks included, so a change of spacing in the
    // builders shows up here even though the SQL would mean the same.
    for (const Caso& c : casos)
        EXPECT_EQ(lookups::SentenciaExiste(db, c.st, "T", c.valor, c.campo, c.tipo, c.condicion), c.sql) << c.valor;
}

// Unlike in ExisteEnTabla, a condition here is added to the key test with AND and does not replace
// it. The trim flag changes text keys only: with it " 12 " is compared as '12' against the trimmed
// column, without it as ' 12 ' against the bare one.
TEST(LookupStatements, DatosTablaAndTheSearches) {
    DB_Dll db;
    struct Caso { const char* valor; long tipo; const char* condicion; bool trim; std::string sql; };
    const Caso casos[] = {
        {" 12 ", 8, "", true, "SELECT TOP 1 * FROM T with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='12' "},
        {" 12 ", 8, "Activo = 1", false, "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo =' 12 '  AND Activo = 1"},
        {"it's", 8, "", false, "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo ='it''s' "},
        // Blanks only: no AND, the blanks follow the key condition's blank.
        {"   ", 8, "   ", true, "SELECT TOP 1 * FROM T with(nolock)  WHERE LTRIM(RTRIM(Codigo)) =''    "},
        {"#25/03/2024#", 7, "", true, "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo = '20240325' "},
        {"7", 3, " ", true, "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo = 7 "},
        {"7", 3, "x=1", true, "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo = 7 AND x=1"},
        {"NULL", 0, "", true, "SELECT TOP 1 * FROM T with(nolock)  WHERE Codigo = NULL"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lookups::SentenciaDatosTabla(db, "T", c.valor, "Codigo", c.tipo, c.condicion, c.trim), c.sql)
            << c.valor;

    // An unset, blank or Null condition must give no WHERE at all, since a WHERE with nothing
    // after it would not parse. The maximum and minimum builders trim the condition, while
    // SentenciaUltimoCodigo keeps its blanks, hence the two spaces before x=1 in its text.
    EXPECT_EQ(lookups::SentenciaMaximo("T", "C", ado::Value()), "SELECT MAX(C) AS MAYOR FROM T");
    EXPECT_EQ(lookups::SentenciaMaximo("T", "C", ado::Value("  ")), "SELECT MAX(C) AS MAYOR FROM T");
    EXPECT_EQ(lookups::SentenciaMaximo("T", "C", ado::Value(" x=1 ")), "SELECT MAX(C) AS MAYOR FROM T WHERE x=1");
    EXPECT_EQ(lookups::SentenciaMinimo("T", "C", ado::Value(ado::Value::Null)), "SELECT MIN(C) AS MENOR FROM T  with(nolock) ");
    EXPECT_EQ(lookups::SentenciaMinimo("T", "C", ado::Value(" x=1 ")),
              "SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE x=1");
    EXPECT_EQ(lookups::SentenciaUltimoCodigo("T", "C", " "), "SELECT MAX(C) AS MAYOR FROM T");
    EXPECT_EQ(lookups::SentenciaUltimoCodigo("T", "C", " x=1 "), "SELECT MAX(C) AS MAYOR FROM T WHERE  x=1 ");
}

TEST(LookupStatements, NamesAndValuesThatCannotBeUsedAreRefused) {
    // Accepted are up to three parts joined by dots, bracketed parts with blanks inside, temporary
    // table names, letters outside ASCII and the @Admin_ prefix in either letter case.
    for (const char* bueno : {"Quendaril", "dbo.Quendaril", "@Admin_TA_USUARIOS", "@ADMIN_dbo.T", "[Mi Tabla]",
                              "base.dbo.T", "#tmp", "##tmp", "V_ta_Rubros", "Año", "[dbo].[T]"})
        EXPECT_TRUE(lookups::EsNombreSQL(bueno)) << bueno;
    // Each entry breaks one rule: four parts, an empty part before or after a dot, brackets that
    // are blank or do not balance, a prefix with no name behind it, or characters that would carry
    // the text beyond a name.
    for (const char* malo : {"", "T;DROP TABLE X", "T --", "T WHERE 1=1", "a.b.c.d", "[x]]", "T'", "dbo.", ".T",
                             "[ ]", "T)", "#[x]", "LTRIM(Codigo)", "Codigo=1", "@Admin_"})
        EXPECT_FALSE(lookups::EsNombreSQL(malo)) << malo;

    DB_Dll db;
    // True only for a vb::Error numbered 5, the Visual Basic code for an invalid procedure call or
    // argument. Another number counts as not refused, and an exception of another type escapes and
    // fails the test.
    auto refusa = [](auto&& f) {
        try {
            f();
            return false;
        } catch (const vb::Error& e) {
            return e.Number() == 5;
        }
    };
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T; DELETE FROM T", "1", "Codigo", 8, ""); }));
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T", "1", "1=1 OR Codigo", 8, ""); }));
    // Tipo 2 goes into the statement without being quoted, so the value must be one single
    // literal. The next case begins and ends with an apostrophe, so looking at both ends alone
    // would let it through.
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T", "1 OR 1=1", "Codigo", 2, ""); }));
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T", "'a' OR 'b'='b'", "Codigo", 2, ""); }));
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T", "GETDATE()", "Alta", 7, ""); }));
    // The text has the shape of a date, but February has no day 31, so it must be refused and not
    // moved on to a day in March.
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T", "31/02/2024", "Alta", 7, ""); }));
    EXPECT_TRUE(refusa([&] { lookups::SentenciaDatosTabla(db, "T", "1", "Codigo) OR (1=1", 8, "", true); }));
    EXPECT_TRUE(refusa([&] { lookups::SentenciaMaximo("T", "C) FROM X; --", ado::Value()); }));
    // A condition is the caller's own SQL; the table name is checked all the same.
    EXPECT_FALSE(refusa([&] { lookups::SentenciaExiste(db, false, "T", "", "", 8, "Codigo = '1' OR 1=1"); }));
    // Giving a condition does away with the key field, which may then be empty as in the case
    // above, but not with the check on the table name.
    EXPECT_TRUE(refusa([&] { lookups::SentenciaExiste(db, false, "T x", "", "", 8, "Codigo = '1'"); }));
}

// ---- ExisteEnTabla / ExisteEnTablaST ----

TEST_F(Busquedas, ExisteEnTablaFindsTrimmedTextAndNumbers) {
    DB_Dll& db = gDBPrincipal();
    // Both sides are trimmed, so the value " 12 " meets the stored "  12  ".
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", " 12 "));
    EXPECT_FALSE(db.ExisteEnTabla("TA_VACIA", " 12 "));
    EXPECT_FALSE(db.ExisteEnTabla("TA_PRUEBA", "13"));
    // The null pointer is the optional recordset: without one the caller learns only whether a row
    // exists.
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "0012", "Numero", nullptr, 3));
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "12,5", "Numero", nullptr, 5));   // reads as 12
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "A12", "Numero", nullptr, 4));    // reads as 0
    EXPECT_FALSE(db.ExisteEnTabla("TA_PRUEBA", "12.5", "Numero", nullptr, 5));
    // Date keys are compared for equality. This finds article 1234 because its Alta is stored at
    // midnight, the moment that '20240325' stands for.
    EXPECT_TRUE(db.ExisteEnTabla("Quendaril", "25/03/2024", "Alta", nullptr, 7));
    EXPECT_FALSE(db.ExisteEnTabla("Quendaril", "26/03/2024", "Alta", nullptr, 7));
    // The column Ignored does not exist in the table. The call succeeds because the condition
    // takes the place of the key test, so that name never reaches the statement.
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "ignored", "Ignored", nullptr, 8, "Nombre = 'cero'"));
    EXPECT_FALSE(db.ExisteEnTabla("TA_PRUEBA", "12", "Codigo", nullptr, 8, "Nombre = 'once'"));
    EXPECT_TRUE(db.ExisteEnTabla("@Admin_TA_PRUEBA", "12"));  // the prefix goes before the query runs
}

TEST_F(Busquedas, ApostropheValuesFindTheirRowAndChangeNoStatement) {
    DB_Dll& db = gDBPrincipal();
    // No answer is scripted, so any prompt would be listed in Unexpected(). That tells a plain
    // "not found" from a failed statement that was given up after asking.
    ScriptedOperator op;
    OperatorGuard guard(op);
    const long articulos = Cuenta("Quendaril");

    EXPECT_TRUE(db.ExisteEnTabla("Quendaril", "O'NEIL", "IDARTICULO"));
    // The ST lookup compares the column as stored, so the code is passed padded, while the call
    // above can pass it bare.
    EXPECT_TRUE(db.ExisteEnTablaST("Quendaril", Codigo("O'NEIL"), "IDARTICULO"));
    EXPECT_EQ(db.DatosTabla("Quendaril", "O'NEIL", "DESCRIPCION", "IDARTICULO"), ado::Value("Llave 5 o'clock"));
    EXPECT_EQ(db.DatosTabla("Quendaril", "Llave 5 o'clock", "Costo", "DESCRIPCION"), ado::Value("7.75"));
    // With its apostrophes doubled, each text stays one literal. The first becomes 'x'' OR
    // ''1''=''1', a code that no article has, so the lookups find nothing and no part of the value
    // runs as SQL.
    for (const std::string ataque : {"x' OR '1'='1", "'; DELETE FROM Quendaril; --", "' OR 1=1 --"}) {
        EXPECT_FALSE(db.ExisteEnTabla("Quendaril", ataque, "IDARTICULO")) << ataque;
        EXPECT_FALSE(db.ExisteEnTablaST("Quendaril", ataque, "IDARTICULO")) << ataque;
        EXPECT_EQ(db.DatosTabla("Quendaril", ataque, "DESCRIPCION", "IDARTICULO"), ado::Value("")) << ataque;
    }
    EXPECT_EQ(Cuenta("Quendaril"), articulos);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
}

TEST_F(Busquedas, ExisteEnTablaLeavesTheCallersRecordsetOnTheRow) {
    DB_Dll& db = gDBPrincipal();
    ado::Recordset rs;
    // ASSERT, because the field read below needs a current row. The key '12' again matches through
    // trimming, and the recordset is left open on the row found.
    ASSERT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "12", "Codigo", &rs));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs("Nombre").GetValue(), ado::Value("doce"));
    // A second call closes it first and opens it again.
    EXPECT_FALSE(db.ExisteEnTabla("TA_PRUEBA", "99", "Codigo", &rs));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
    // Open and at the end is how a caller sees "not found" in its own recordset. The row of the
    // first call must not linger there.
    EXPECT_TRUE(rs.Eof());
    // An unset recordset variable receives a new one.
    ado::Recordset nada = ado::Recordset::Nothing();
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "Z1", "Codigo", &nada));
    ASSERT_FALSE(nada.IsNothing());
    EXPECT_EQ(nada("Numero").GetValue(), ado::Value(0));
}

TEST_F(Busquedas, ExisteEnTablaSTEditsThroughTheRecordsetOnTheMainDatabase) {
    // The caller's recordset keeps the cursor and lock it was opened with.
    ado::Recordset rs;
    // The condition 1=0 returns no rows. The statement is opened only to give the recordset its
    // keyset cursor and optimistic lock, which have to survive Close() and the reopening inside
    // ExisteEnTablaST for Update() to work.
    rs.Open("SELECT * FROM TA_PRUEBA WHERE 1=0", gDBPrincipal().gCnn, ado::adOpenKeyset, ado::adLockOptimistic);
    rs.Close();

    // Asked on an instance that is not even connected: the main database answers.
    DB_Dll& otra = gDBConsultas();
    ASSERT_TRUE(otra.ExisteEnTablaST("TA_PRUEBA", "Z1", "Codigo", &rs));
    EXPECT_EQ(rs.GetLockType(), ado::adLockOptimistic);
    rs("Nombre") = ado::Value("editado");
    rs.Update();
    rs.Close();
    // Read back through a separate lookup, so the new name is known to have reached the table and
    // not just the caller's recordset.
    EXPECT_EQ(gDBPrincipal().DatosTabla("TA_PRUEBA", "Z1", "Nombre"), ado::Value("editado"));

    // Not trimmed: the stored "  12  " is not " 12".
    EXPECT_FALSE(otra.ExisteEnTablaST("TA_PRUEBA", " 12"));
    EXPECT_TRUE(otra.ExisteEnTablaST("TA_PRUEBA", "  12"));  // trailing blanks do not count
    // With a condition given, both the value and the field may be empty.
    EXPECT_TRUE(otra.ExisteEnTablaST("TA_PRUEBA", "", "", nullptr, 8, "Numero = 12"));
}

TEST_F(Busquedas, RefusedNamesGoThroughTheFailurePath) {
    DB_Dll& db = gDBPrincipal();
    const long articulos = Cuenta("Quendaril");
    {
        ScriptedOperator op;
        OperatorGuard guard(op);
        // Answers are used up in the order they are scripted, one for each of the three calls
        // below. The first also checks that the refused name is shown to the operator.
        op.AnswerMsgBox(ui::vbAbort)
            .TextContains("Quendaril; DELETE FROM Quendaril")
            .Title("Aviso al Operador")
            .Style(ui::vbAbortRetryIgnore + ui::vbCritical);
        // Ignore goes on without a statement: nothing runs and nothing is found.
        op.AnswerMsgBox(ui::vbIgnore).Title("Aviso al Operador");
        op.AnswerMsgBox(ui::vbAbort).Title("Aviso al Operador");
        EXPECT_FALSE(db.ExisteEnTabla("Quendaril; DELETE FROM Quendaril", "1"));
        EXPECT_FALSE(db.ExisteEnTablaST("Quendaril", "1", "IDARTICULO OR 1=1 --"));
        // After Abort the result is compared with an unset value. The call further down that
        // ignores errors is compared with an empty text instead.
        EXPECT_EQ(db.DatosTabla("Quendaril", "1", "DESCRIPCION", "1=1 OR IDARTICULO"), ado::Value());
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        // Catches the opposite slip to Unexpected(): a scripted answer nobody asked for, meaning
        // one of the calls failed without prompting or did not fail.
        EXPECT_THAT(op.Leftover(), IsEmpty());
    }
    {
        ScriptedOperator op;  // no prompt at all
        OperatorGuard guard(op);
        db.SinMensajes = true;
        EXPECT_FALSE(db.ExisteEnTabla("Quendaril x", "1"));
        // Cleared again so that the silence of the next call can come only from its last argument,
        // which tells DatosTabla to ignore errors.
        db.SinMensajes = false;
        EXPECT_EQ(db.DatosTabla("Quendaril x", "1", "DESCRIPCION", "Codigo", nullptr, "", true, true), ado::Value(""));
        EXPECT_THAT(op.Unexpected(), IsEmpty());
    }
    // The searches have no failure path of their own: the caller gets the error.
    EXPECT_THROW(db.BuscaMaximo("Quendaril", "IDARTICULO) FROM TA_USUARIOS --"), vb::Error);
    EXPECT_EQ(Cuenta("Quendaril"), articulos);
}

TEST_F(Busquedas, DatabaseErrorsAskTheOperator) {
    DB_Dll& db = gDBPrincipal();
    ScriptedOperator op;
    OperatorGuard guard(op);
    // Retry runs the same statement again. It fails again because the table is still missing, so a
    // second prompt follows and Abort ends the lookup with False.
    op.AnswerMsgBox(ui::vbRetry).Title("Aviso al Operador").Style(ui::vbAbortRetryIgnore + ui::vbCritical);
    op.AnswerMsgBox(ui::vbAbort).Title("Aviso al Operador");
    EXPECT_FALSE(db.ExisteEnTabla("NO_EXISTE", "1"));  // retried once, then given up
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
    // Checked with ASSERT since the next line reads both entries.
    ASSERT_EQ(op.Asked().size(), 2u);
    EXPECT_EQ(op.Asked()[0].text, op.Asked()[1].text);
}

// ---- DatosTabla ----

TEST_F(Busquedas, DatosTablaReturnsTheColumnAsText) {
    DB_Dll& db = gDBPrincipal();
    EXPECT_EQ(db.DatosTabla("Quendaril", "1234", "DESCRIPCION", "IDARTICULO"), ado::Value("TORNILLO 1/4"));
    // With trimming off the key must be passed padded, exactly as stored. The key column may be
    // written in any letter case.
    EXPECT_EQ(db.DatosTabla("Quendaril", Codigo("1234"), "Costo", "idarticulo", nullptr, "", false),
              ado::Value("12.5"));
    // A date at midnight is returned without a time. Article 900 in the next line has one, so its
    // text goes on with 10:30:00.
    EXPECT_EQ(db.DatosTabla("Quendaril", "1234", "Alta", "IDARTICULO"), ado::Value("25/03/2024"));
    EXPECT_EQ(db.DatosTabla("Quendaril", "900", "Alta", "IDARTICULO"), ado::Value("01/12/2023 10:30:00"));
    EXPECT_EQ(db.DatosTabla("Quendaril", "O'NEIL", "Peso", "IDARTICULO"), ado::Value(""));  // Null column
    EXPECT_EQ(db.DatosTabla("Quendaril", "4321", "DESCRIPCION", "IDARTICULO"), ado::Value(""));  // no row
    // The type is passed by pointer because DatosTabla may write to it, as the apostrophe test
    // below shows, so a variable is needed and a literal will not do.
    ado::Value fecha = 7;
    EXPECT_EQ(db.DatosTabla("Quendaril", "#25/03/2024#", "DESCRIPCION", "Alta", &fecha), ado::Value("TORNILLO 1/4"));
    // An extra condition; blanks only add no AND.
    EXPECT_EQ(db.DatosTabla("Quendaril", "1234", "DESCRIPCION", "IDARTICULO", nullptr, "IdUnidad = 'KG'"),
              ado::Value(""));
    EXPECT_EQ(db.DatosTabla("Quendaril", "1234", "DESCRIPCION", "IDARTICULO", nullptr, "   "),
              ado::Value("TORNILLO 1/4"));

    // Overrides the fixture's "." separator until the end of the test. The numbers stored are the
    // same, but their text now follows the station's comma.
    platform::RegionalGuard comaDecimal(platform::Regional::EsAR());
    EXPECT_EQ(db.DatosTabla("Quendaril", "1234", "Costo", "IDARTICULO"), ado::Value("12,5"));
    EXPECT_EQ(db.DatosTabla("Quendaril", "1234", "Peso", "IDARTICULO"), ado::Value("2,25"));
}

TEST_F(Busquedas, DatosTablaTakesTheApostropheCodeAsText) {
    ado::Value tipo = "'";
    EXPECT_EQ(gDBPrincipal().DatosTabla("TA_PRUEBA", "12", "Nombre", "Codigo", &tipo), ado::Value("doce"));
    // The caller's variable is rewritten: the apostrophe goes in and 8, the code for text, comes
    // out.
    EXPECT_EQ(tipo, ado::Value(8));
}

TEST_F(Busquedas, DatosTablaIgnoringErrorsOrWithoutConnection) {
    ScriptedOperator op;  // nothing may be asked
    OperatorGuard guard(op);
    EXPECT_EQ(gDBPrincipal().DatosTabla("NO_EXISTE", "1", "X", "Codigo", nullptr, "", true, true), ado::Value(""));

    DB_Dll& sinConexion = gDBAuxiliar();  // never opened
    // Set so that the missing connection is not put to the operator. The scripted operator has no
    // answers, and a prompt would fail the test.
    sinConexion.SinMensajes = true;
    const ado::Value r = sinConexion.DatosTabla("TA_PRUEBA", "12", "Nombre");
    // Without a connection the result is unset. An empty text would look the same as a Null column
    // or a row not found.
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_FALSE(sinConexion.gOpenFlag);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
}

// ---- maximum, minimum, last code ----

TEST_F(Busquedas, BuscaMaximoSearchesAgainWithoutCodesBeginningWithZero) {
    DB_Dll& db = gDBPrincipal();
    // " 0999" with fewer leading blanks sorts above the right-aligned "1234".
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('" + std::string(20, ' ') + "00999', 'CERO')");
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO IN ('ABC', 'O''NEIL')");

    // The condition is passed in and written back. The first maximum is the code 00999, whose
    // first non-blank character is 0, so the search is repeated with the filter below added and
    // the caller sees the condition finally used.
    ado::Value condicion = "";
    EXPECT_EQ(db.BuscaMaximo("quendaril", "idarticulo", {}, &condicion), ado::Value(1234.0));
    EXPECT_EQ(condicion, ado::Value(" substring(ltrim(idarticulo),1,1)<>'0'"));

    ado::Value otra = "DESCRIPCION <> 'X'";
    EXPECT_EQ(db.BuscaMaximo("Quendaril", "IDARTICULO", {}, &otra), ado::Value(1234.0));
    // The filter is joined to the caller's condition with "and", and its column name is in lower
    // case even though the call wrote it in capitals.
    EXPECT_EQ(otra, ado::Value("DESCRIPCION <> 'X' and substring(ltrim(idarticulo),1,1)<>'0'"));

    // Without a condition variable the second search still takes place, but there is nowhere to
    // report the filter.
    EXPECT_EQ(db.BuscaMaximo("Quendaril", "IDARTICULO"), ado::Value(1234.0));
    // On another table the first maximum stands.
    Ejecuta("CREATE TABLE Otra (IDARTICULO varchar(25) NULL)");
    Ejecuta("INSERT INTO Otra VALUES ('0999')");
    EXPECT_EQ(db.BuscaMaximo("Otra", "IDARTICULO"), ado::Value(999.0));
    // Tipo 7: the value itself, not a number.
    const ado::Value alta = db.BuscaMaximo("Quendaril", "Alta", 7);
    EXPECT_EQ(alta.ToDate(), ado::DateTime::FromParts(2024, 3, 25));
    // Reading the date as text, "25/03/2024", and then as a number would stop at the slash and
    // give 25, so this rules out that route.
    EXPECT_NE(alta, ado::Value(25.0));
}

TEST_F(Busquedas, SearchesReadTheirResultAsANumber) {
    DB_Dll& db = gDBPrincipal();
    EXPECT_EQ(db.BuscaMinimo("Quendaril", "Costo"), ado::Value(1.0));
    EXPECT_EQ(db.BuscaMaximo("Quendaril", "Costo"), ado::Value(12.5));
    EXPECT_EQ(db.BuscaMaximo("Quendaril", "DESCRIPCION"), ado::Value(0.0));  // "TORNILLO 1/4" reads as 0
    EXPECT_EQ(db.BuscaMinimo("TA_PRUEBA", "Codigo"), ado::Value(12.0));      // "  12  "
    EXPECT_EQ(db.BuscaUltimoCodigo("TA_PRUEBA", "Codigo"), ado::Value(0.0));  // "Z1"
    // Leaving out article 1234 leaves 0.5 and two Nulls, and MAX skips Nulls.
    EXPECT_EQ(db.BuscaUltimoCodigo("Quendaril", "Peso", 8, "IDARTICULO <> '" + Codigo("1234") + "'"),
              ado::Value(0.5));
    // Over no rows the aggregate is Null: its null-safe value reads as 0.
    EXPECT_EQ(db.BuscaMinimo("TA_VACIA", "Numero"), ado::Value(0.0));
    EXPECT_EQ(db.BuscaUltimoCodigo("TA_VACIA", "Numero"), ado::Value(0.0));
    ado::Value blancos = "   ";
    // A condition of blanks filters nothing, so the row with Numero 0 still counts. The filter
    // below drops it and the minimum rises to 12.
    EXPECT_EQ(db.BuscaMinimo("TA_PRUEBA", "Numero", {}, &blancos), ado::Value(0.0));
    ado::Value soloDoce = " Numero > 5 ";
    EXPECT_EQ(db.BuscaMinimo("TA_PRUEBA", "Numero", {}, &soloDoce), ado::Value(12.0));

    // A station whose decimal separator is the comma reads 12,5 as 12.
    platform::RegionalGuard comaDecimal(platform::Regional::EsAR());
    // The value passes through the station's text form. 12.5 becomes "12,5" and the number reader
    // stops at the comma, so the decimals are lost; 2.25 likewise gives 2.
    EXPECT_EQ(db.BuscaMaximo("Quendaril", "Costo"), ado::Value(12.0));
    EXPECT_EQ(db.BuscaMaximo("Quendaril", "Peso"), ado::Value(2.0));
}

// ---- lost connection ----

TEST_F(Busquedas, ALostLinkIsRestoredSilently) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    // Only the link is broken and no failing opens are planted, so the first reconnection succeeds
    // and the lookup still finds its row.
    ado::sqlite_faults::BreakLink(base_.path());
    EXPECT_TRUE(gDBPrincipal().ExisteEnTabla("TA_PRUEBA", "12"));
    EXPECT_TRUE(gDBPrincipal().gOpenFlag);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
}

TEST_F(Busquedas, ALinkThatStaysLostAsksTheOperator) {
    DB_Dll& db = gDBPrincipal();
    // Both fields are put into the question, whose text is compared in full below.
    db.gDBName = "zt471ko";
    db.gServidor = "(embedded)";
    const std::string pregunta =
        "\r\n\r\n\r\nSe perdio la conexion con la base de datos zt471ko\r\n Servidor (embedded)\r\n\r\nElija SI para "
        "reintentar conectarse\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n";
    ScriptedOperator op;
    OperatorGuard guard(op);
    // While this guard is alive, ending the program arrives as a ProgramEnded exception and is
    // counted, so the test process goes on.
    platform::EndProgramGuard fin;

    // Two failed reconnections, the question, Yes, and the third attempt works.
    op.AnswerMsgBox(ui::vbYes).Text(pregunta).Title("AVISO AL OPERADOR").Style(ui::vbYesNo + ui::vbCritical);
    ado::sqlite_faults::BreakLink(base_.path());
    // Exactly two: the attempts made before the question use them up, so the one that follows Yes
    // succeeds.
    ado::sqlite_faults::FailOpens(base_.path(), 2);
    EXPECT_TRUE(db.ExisteEnTabla("TA_PRUEBA", "12"));
    EXPECT_EQ(fin.calls(), 0);

    // No ends the program.
    op.AnswerMsgBox(ui::vbNo).Text(pregunta);
    ado::sqlite_faults::BreakLink(base_.path());
    // Far more failures than attempts are made here, so the link cannot come back before the
    // operator answers.
    ado::sqlite_faults::FailOpens(base_.path(), 100);
    EXPECT_THROW(db.ExisteEnTabla("TA_PRUEBA", "12"), platform::ProgramEnded);
    EXPECT_EQ(fin.calls(), 1);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
}

TEST_F(Busquedas, ALostLinkWithoutMessagesGivesUp) {
    DB_Dll& db = gDBPrincipal();
    db.SinMensajes = true;
    ScriptedOperator op;
    OperatorGuard guard(op);
    ado::sqlite_faults::BreakLink(base_.path());
    ado::sqlite_faults::FailOpens(base_.path(), 100);
    // The value "  12" would match the stored row, as an earlier test shows, so False here comes
    // from the lost link. With SinMensajes set there is no question and the program is not ended.
    EXPECT_FALSE(db.ExisteEnTablaST("TA_PRUEBA", "  12"));
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
}

}  // namespace
}  // namespace database
