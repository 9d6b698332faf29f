// T-SQL in, SQLite out: one row per construct. A row may also run its batch on
// a fresh in-memory database (schema below, built through the same rewrite,
// with the T-SQL functions registered) and check the rows or the error.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ado/tsql_dialect.h"
#include "platform/ado/tsql_shapes.h"

namespace {

using ado::tsql::Step;

// Checks the T-SQL to SQLite rewrite from a table whose rows hold a batch, the SQL it should
// become and the output it should give. For each row the batch is translated once; the steps are
// compared as text, and the same steps then run on a new database already filled from the shared
// schema. The tests after the table cover what a table cannot: refused input, depth limits and the
// source text kept with each step. The last group feeds the table's batches through the shape
// translator, taking the direct rewrite as the reference, so a new row with a string literal
// extends that test as well.
struct Case {
    const char* name;
    const char* tsql;
    // A row leaves this null when only the outcome matters, as PlusOnColumns does: the rewrite may
    // then change its wording freely as long as the rows stay the same. An empty string is not the
    // same as null, since it would demand a rendering with no text at all.
    const char* sqlite;  // the steps as Render() writes them; nullptr: not checked
    // An empty string still runs the batch and demands that it give no output and no error.
    // HintsInAnySpelling uses it for a query without rows, and ForeignKeyKeepsItsTable for a
    // CREATE TABLE that merely has to be accepted by SQLite.
    const char* result;  // rows as Run() writes them ("ERROR …" is a prefix); nullptr: not run
};

// Test names show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Steps one per line; IF steps with their branches in braces.
std::string Render(const std::vector<Step>& steps) {
    // Built up step by step so that one string comparison covers the number of steps, their order
    // and their kind. The text is for comparing only; Db works from the steps themselves.
    std::string out;
    for (const Step& s : steps) {
        if (!out.empty()) out += "\n";
        // Transaction steps are written by their kind and not from s.sql, so a row's expected text
        // shows that BEGIN TRAN became a transaction step. A step with nothing to run still gets
        // its word: SET NOCOUNT ON shows as NOTHING, which proves that the statement was
        // recognised and not lost.
        switch (s.kind) {
            case Step::Kind::Exec: out += s.sql; break;
            case Step::Kind::Begin: out += "BEGIN"; break;
            case Step::Kind::Commit: out += "COMMIT"; break;
            case Step::Kind::Rollback: out += "ROLLBACK"; break;
            case Step::Kind::Nothing: out += "NOTHING"; break;
            case Step::Kind::IfExists:
                // The negation is kept in the step's flag and not in its SQL. IF NOT EXISTS(SELECT
                // ...) therefore shows as "IF NOT SELECT 1 WHERE EXISTS (SELECT ...)", where the
                // part from SELECT 1 on is the query really run. Branches go through Render again,
                // so a nested IF appears inside its parent's braces.
                out += std::string(s.negate ? "IF NOT " : "IF ") + s.sql + " THEN {" + Render(s.thenSteps) + "}";
                // The ELSE part is written only when it holds steps, so an IF without ELSE and an
                // IF whose ELSE came out empty read the same here.
                if (!s.elseSteps.empty()) out += " ELSE {" + Render(s.elseSteps) + "}";
                break;
        }
    }
    return out;
}

// A private SQLite database that lives as long as the object. Tables, rows and temporary tables
// carry over from one Run to the next on the same object, which is how a row's batch finds the
// schema built just before it; a second Db shares nothing with the first. The object owns its
// connection and closes it when destroyed.
class Db {
public:
    Db() {
        // The name ":memory:" gives each connection a database of its own, so rows cannot see each
        // other's changes and may run in any order.
        sqlite3_open(":memory:", &db_);
        // SQLite keeps functions and collations per connection, so they have to be registered on
        // this handle, and before the first Run: the rewritten schema already names COLLATE TSQL,
        // tsql_getdate() and tsql_convert() in its columns, defaults and triggers.
        ado::sqlfuncs::Register(db_);
    }
    // sqlite3_close refuses to close a connection that still has unfinished statements, which is
    // why Exec finalizes its statement on each way out.
    ~Db() { sqlite3_close(db_); }

    // Runs the steps; rows of each statement that returns columns, "a|b;c|d",
    // result sets joined by " / ". Stops at the first error: "ERROR <message>".
    std::string Run(const std::vector<Step>& steps) {
        std::string out;
        // The returned flag is not needed here, because a failure has already replaced the output
        // with its ERROR text. Whatever the steps did before the failure stays in the database;
        // nothing is undone unless the batch itself rolls back.
        RunSteps(steps, out);
        return out;
    }

    // For text that is not itself being checked, such as the schema. A batch the rewrite refuses
    // leaves here as a DialectError and not as an ERROR string, since translation happens before
    // anything runs.
    std::string Run(const char* tsql) { return Run(ado::tsql::TranslateBatch(tsql)); }

private:
    // Returns false as soon as a statement fails, and the false passes up through each enclosing
    // IF, so a failure deep inside a branch also stops the statements after the outermost IF.
    // `out` is shared by all levels, so result sets from branches land in the order they were
    // produced.
    bool RunSteps(const std::vector<Step>& steps, std::string& out) {
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Kind::Nothing: break;
                // BEGIN, COMMIT and ROLLBACK return no columns, so on success they add nothing to
                // the output, not even a separator. They can still fail, for example on a COMMIT
                // with no open transaction, and then end the run like any other statement.
                case Step::Kind::Begin: if (!Exec("BEGIN", out, nullptr)) return false; break;
                case Step::Kind::Commit: if (!Exec("COMMIT", out, nullptr)) return false; break;
                case Step::Kind::Rollback: if (!Exec("ROLLBACK", out, nullptr)) return false; break;
                case Step::Kind::Exec: if (!Exec(s.sql, out, nullptr)) return false; break;
                case Step::Kind::IfExists: {
                    bool any = false;
                    // The condition runs as a query whose rows are not shown: only whether a row
                    // came decides the branch. If the query itself fails, neither branch runs and
                    // its error becomes the output.
                    if (!Exec(s.sql, out, &any)) return false;
                    // The two flags differ exactly when the THEN branch applies. IF EXISTS with a
                    // row gives true against false, so THEN; IF NOT EXISTS with a row gives true
                    // against true, so ELSE; IF NOT EXISTS without a row gives false against true,
                    // so THEN. A missing ELSE is an empty list, which runs nothing and succeeds.
                    if (!RunSteps(any != s.negate ? s.thenSteps : s.elseSteps, out)) return false;
                    break;
                }
            }
        }
        return true;
    }

    // `probe` set: only tells whether a row came.
    bool Exec(const std::string& sql, std::string& out, bool* probe) {
        sqlite3_stmt* st = nullptr;
        // sqlite3_prepare_v2 compiles just the first statement of the text and would silently
        // leave the rest unrun, so each step must carry a single statement. A CREATE TRIGGER
        // counts as one, semicolons in its body included. Unknown tables and syntax errors show up
        // here, before anything has run.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // Assigned and not appended, so the results of earlier statements are dropped:
            // DivisionByZero expects just the error although its first SELECT returned a row. The
            // message is copied at once because SQLite may overwrite its buffer on the next call
            // for this connection.
            out = "ERROR " + std::string(sqlite3_errmsg(db_));
            // After a failed prepare the pointer is null, and finalizing null does nothing.
            sqlite3_finalize(st);
            return false;
        }
        std::string rows;
        int rc;
        bool any = false;
        // The loop keeps the last code in rc, which afterwards tells a normal end from an error.
        // Statements without rows, such as INSERT, do all their work in the first step call and
        // skip the body.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            any = true;
            // A probe goes on stepping without collecting text. Reading to the end means that an
            // error raised by a later row still counts as a failure of the condition.
            if (probe) continue;
            if (!rows.empty()) rows += ";";
            // Values are read as the text SQLite makes of them, so the storage type shows in the
            // expected rows: a money value inserted as 20 comes back as 20.0 because the column
            // stores a real, while the int 3 stays 3.
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (c) rows += "|";
                const unsigned char* t = sqlite3_column_text(st, c);
                // A null pointer stands for SQL NULL, while an empty text comes back as a pointer
                // to an empty string, so the output keeps the two apart. The pointer is valid only
                // until the next step, hence the copy into rows.
                rows += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
        }
        // Constraint violations and errors raised by the registered functions appear here and not
        // at prepare time, because they depend on the data. "CHECK constraint failed:
        // len_IdArticulo" and "[245] Conversion failed ..." both arrive this way, and rows
        // gathered before the error are discarded.
        if (rc != SQLITE_DONE) {
            out = "ERROR " + std::string(sqlite3_errmsg(db_));
            sqlite3_finalize(st);
            return false;
        }
        // A probe reports its answer and leaves the output alone. Otherwise the number of columns
        // decides, not the number of rows: a SELECT that finds nothing is still a result set,
        // while CREATE, INSERT and UPDATE have no columns and leave no trace in the output.
        if (probe) *probe = any;
        else if (sqlite3_column_count(st) > 0) {
            // The separator goes in only once there is output, so three SELECTs of 1, 2 and 3 give
            // "1 / 2 / 3". An empty result set at the start therefore adds nothing visible, and
            // the one after it begins the text.
            if (!out.empty()) out += " / ";
            out += rows;
        }
        sqlite3_finalize(st);
        return true;
    }

    // Also the source of error texts: sqlite3_errmsg describes the latest failed call on this
    // handle, so it has to be read before another call is made.
    sqlite3* db_ = nullptr;
};

// The database every running row starts from, written as the program's
// schema scripts write it.
constexpr const char* kSchema = R"(
CREATE TABLE [dbo].[ART] (
    [IdArticulo]  varchar(25)   NOT NULL,
    Descripcion   nvarchar(60)  NULL,
    Precio        money         NULL DEFAULT (0),
    Cantidad      int           NULL,
    Alta          datetime      NULL DEFAULT (getdate()),
    Notas         varchar(max)  NULL,
    Activo        bit           NOT NULL DEFAULT (1),
    CONSTRAINT PK_ART PRIMARY KEY CLUSTERED (IdArticulo ASC) WITH (PAD_INDEX = OFF) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
GO
CREATE TABLE dbo.MOV (Id int IDENTITY(1,1) NOT NULL PRIMARY KEY, IdArticulo varchar(25) NOT NULL,
                      Fecha datetime NOT NULL, Cantidad decimal(18,4) NULL)
CREATE TABLE AUX (Clave char(4) NOT NULL, Nro int IDENTITY(1,1) NOT NULL, CONSTRAINT PK_AUX PRIMARY KEY (Clave))
GO
INSERT INTO ART (IdArticulo, Descripcion, Precio, Cantidad, Alta) VALUES ('A1', N'Café molido', 10.5, 3, '20240115')
INSERT ART VALUES ('b2', 'Azúcar', 20, 0, '2024-02-01 08:30:00', NULL, 1)
INSERT INTO ART (IdArticulo, Descripcion, Precio, Cantidad, Alta) VALUES ('C3  ', 'ñandú', NULL, NULL, '2023-12-31T23:59:59')
INSERT INTO MOV (IdArticulo, Fecha, Cantidad) VALUES ('A1', '20240110', 5)
INSERT INTO MOV (IdArticulo, Fecha, Cantidad) VALUES ('A1', '20240120', 2.5)
)";

// Each row becomes a test of its own, so names must be unique and hold only letters, digits or
// underscores, as GoogleTest requires. Expected results depend on the rows in kSchema: Identity
// expects 3|3|3 because the schema already puts two rows in MOV, and SUM in
// CaseInUpdateDoesNotSplit is 5 from 3 + 1, 0 + 1 and a NULL turned into 0. Changing the schema
// means going through these results again. Rows without a result may name tables that do not
// exist, since they are only translated.
const Case kCases[] = {
    // A number column against a zero-filled text literal compares as numbers,
    // as SQL Server converts the literal.
    {"IntColumnAgainstZeroFilledText",
     "SELECT IdArticulo FROM ART WHERE Cantidad = '0003'",
     nullptr,
     "A1"},
    // MAX of a text column follows the column's collation: letter case and
    // trailing blanks ignored.
    {"MaxOfTextColumnByItsCollation",
     "SELECT MAX(IdArticulo), MIN(IdArticulo) FROM ART",
     nullptr,
     "C3  |A1"},
    // A select list kept without blanks: the alias glued to the parenthesis and the bracket.
    {"ConvertAliasWithoutBlanks",
     "SELECT TOP 1 [IdArticulo],CONVERT(NVARCHAR,[Alta],103)AS[Alta] FROM ART WHERE IdArticulo = 'A1'",
     "SELECT \"IdArticulo\",tsql_convert('nvarchar', \"Alta\", 103) COLLATE TSQL AS \"Alta\" FROM ART WHERE "
     "IdArticulo = 'A1' LIMIT 1",
     "A1|15/01/2024"},
    // --- TOP ---
    {"TopMovesToTheEnd",
     "SELECT TOP 2 IdArticulo FROM dbo.ART with(nolock) ORDER BY IdArticulo DESC",
     "SELECT IdArticulo FROM ART ORDER BY IdArticulo DESC LIMIT 2",
     "C3  ;b2"},
    {"TopInParenthesesAndDistinct",
     "SELECT DISTINCT TOP (1) Activo FROM ART",
     "SELECT DISTINCT Activo FROM ART LIMIT (1)",
     "1"},
    {"TopInSubqueryStaysInside",
     "SELECT IdArticulo FROM ART WHERE IdArticulo IN (SELECT TOP 1 IdArticulo FROM MOV ORDER BY Fecha DESC) ORDER BY 1",
     "SELECT IdArticulo FROM ART WHERE IdArticulo IN (SELECT IdArticulo FROM MOV ORDER BY Fecha DESC LIMIT 1) ORDER BY 1",
     "A1"},
    {"TopPageOfDerivedTableSkipsKeysOfEarlierPages",
     "SELECT  [IdArticulo]  FROM (SELECT TOP 2 *  FROM ART WHERE IdArticulo NOT IN (SELECT TOP 1 IdArticulo FROM ART   "
     "ORDER BY IdArticulo)   ORDER BY IdArticulo) AS Paginacion   ",
     "SELECT \"IdArticulo\" FROM (SELECT * FROM ART WHERE IdArticulo NOT IN (SELECT IdArticulo FROM ART ORDER BY "
     "IdArticulo LIMIT 1) ORDER BY IdArticulo LIMIT 2) AS Paginacion",
     "b2;C3  "},
    {"Top100PercentDropped",
     "SELECT TOP 100 PERCENT IdArticulo FROM ART ORDER BY IdArticulo",
     "SELECT IdArticulo FROM ART ORDER BY IdArticulo",
     "A1;b2;C3  "},
    {"TopBeforeUnion",
     "SELECT TOP 1 IdArticulo FROM ART ORDER BY IdArticulo UNION ALL SELECT 'x'",
     "SELECT * FROM (SELECT IdArticulo FROM ART ORDER BY IdArticulo LIMIT 1) UNION ALL SELECT 'x'",
     "A1;x"},
    {"TopInIfExists",
     "IF EXISTS (SELECT TOP 1 * FROM ART WHERE Cantidad > 1) SELECT 'si' ELSE SELECT 'no'",
     "IF SELECT 1 WHERE EXISTS (SELECT * FROM ART WHERE Cantidad > 1 LIMIT 1) THEN {SELECT 'si'} ELSE {SELECT 'no'}",
     "si"},

    // --- table hints ---
    {"HintsInAnySpelling",
     "SELECT a.IdArticulo FROM ART a WITH (NOLOCK) INNER JOIN MOV m (nolock) ON m.IdArticulo = a.IdArticulo "
     "LEFT JOIN AUX x with (nolock, index(ix_1)) ON 1 = 0 JOIN AUX y WITH(READUNCOMMITTED,ROWLOCK) ON 1 = 0",
     "SELECT a.IdArticulo FROM ART a INNER JOIN MOV m ON m.IdArticulo = a.IdArticulo "
     "LEFT JOIN AUX x ON 1 = 0 JOIN AUX y ON 1 = 0",
     ""},

    {"NoexpandHintOnJoinedViewAndFilterInOn",
     "SELECT TOP 5 A.IdArticulo FROM ART A WITH(NOLOCK)  LEFT JOIN MOV S WITH(NOEXPAND) ON A.IdArticulo = "
     "S.IdArticulo AND (S.IdArticulo = 'A1') WHERE A.IdArticulo LIKE '%1%' AND A.IdArticulo <> ''",
     "SELECT A.IdArticulo FROM ART A LEFT JOIN MOV S ON A.IdArticulo = S.IdArticulo AND (S.IdArticulo = 'A1') WHERE "
     "A.IdArticulo LIKE '%1%' AND A.IdArticulo <> '' LIMIT 5",
     nullptr},
    {"RightOuterJoinWithOwnerAndAccentCollation",
     "SELECT m.IdArticulo FROM dbo.MOV RIGHT OUTER JOIN dbo.ART AS m ON dbo.MOV.IdArticulo  COLLATE "
     "Latin1_General_CI_AI = m.IdArticulo  COLLATE Latin1_General_CI_AI WHERE m.IdArticulo = 'A1'",
     "SELECT m.IdArticulo FROM MOV RIGHT OUTER JOIN ART AS m ON MOV.IdArticulo COLLATE TSQL = m.IdArticulo COLLATE "
     "TSQL WHERE m.IdArticulo = 'A1'",
     nullptr},

    // --- names ---
    {"BracketsOwnersAndDatabases",
     "SELECT [a\"b], [Order Details].[x] FROM [dbo].[T1], db..T2, db.dbo.T3, dbo.T4 t4",
     "SELECT \"a\"\"b\", \"Order Details\".\"x\" FROM \"T1\", T2, T3, T4 t4",
     nullptr},
    {"NationalStringsLoseTheirPrefix",
     "SELECT Descripcion FROM ART WHERE Descripcion = N'café MOLIDO' OR Descripcion = n'x'",
     "SELECT Descripcion FROM ART WHERE Descripcion = 'café MOLIDO' OR Descripcion = 'x'",
     "Café molido"},
    {"TextInQuotesAndCommentsUntouched",
     "SELECT 'getdate() [x] with(nolock) -- ;' AS [t] -- SELECT TOP 1 ; getdate()\n/* ; GO */ FROM ART WHERE 1 = 0",
     "SELECT 'getdate() [x] with(nolock) -- ;' AS \"t\" FROM ART WHERE 1 = 0",
     ""},

    // --- functions ---
    {"Getdate",
     "SELECT CASE WHEN GETDATE() LIKE '____-__-__ __:__:__.___' THEN 'ok' ELSE GETDATE() END",
     "SELECT CASE WHEN tsql_getdate() COLLATE TSQLDATE LIKE '____-__-__ __:__:__.___' THEN 'ok' ELSE "
     "tsql_getdate() COLLATE TSQLDATE END",
     "ok"},
    {"Isnull",
     "SELECT ISNULL(Precio, -1), isnull(Descripcion, '') FROM ART ORDER BY IdArticulo",
     "SELECT ifnull(Precio, -1) COLLATE TSQLDATE, ifnull(Descripcion, '') COLLATE TSQLDATE FROM ART ORDER BY IdArticulo",
     "10.5|Café molido;20.0|Azúcar;-1|ñandú"},
    {"LenIgnoresTrailingBlanks",
     "SELECT LEN(IdArticulo), LEN(''), LEN(NULL), LEN(Descripcion) FROM ART WHERE IdArticulo = 'C3'",
     "SELECT tsql_len(IdArticulo), tsql_len(''), tsql_len(NULL), tsql_len(Descripcion) FROM ART WHERE IdArticulo = 'C3'",
     "2|0|NULL|5"},
    {"TrimLeftRightSubstring",
     "SELECT '[' + LTRIM('  a ') + ']', '[' + RTRIM(' a  ') + ']', LEFT('Azúcar', 3), RIGHT('Azúcar', 4), "
     "SUBSTRING('Azúcar', 2, 3), SUBSTRING('abc', 0, 2), SUBSTRING('abc', 3, 10)",
     "SELECT tsql_add(tsql_add('[', ltrim('  a ') COLLATE TSQL), ']'), tsql_add(tsql_add('[', rtrim(' a  ') COLLATE TSQL), "
     "']'), tsql_left('Azúcar', 3) COLLATE TSQL, tsql_right('Azúcar', 4) COLLATE TSQL, tsql_substring('Azúcar', 2, 3) "
     "COLLATE TSQL, tsql_substring('abc', 0, 2) COLLATE TSQL, tsql_substring('abc', 3, 10) COLLATE TSQL",
     "[a ]|[ a]|Azú|úcar|zúc|a|c"},
    {"NestedTextCallsCollateOnce",
     "SELECT IdArticulo FROM ART WHERE LTRIM(RTRIM(IdArticulo)) = 'c3'",
     "SELECT IdArticulo FROM ART WHERE ltrim(rtrim(IdArticulo)) COLLATE TSQL = 'c3'",
     "C3  "},
    {"CharindexReplicateSpaceCase",
     "SELECT CHARINDEX('CAR', 'azúcar'), CHARINDEX('a', 'banana', 3), CHARINDEX('z', 'abc'), REPLICATE('0', 3) + '7', "
     "'[' + SPACE(2) + ']', UPPER('ñandú'), LOWER('ÁRBOL')",
     "SELECT tsql_charindex('CAR', 'azúcar'), tsql_charindex('a', 'banana', 3), tsql_charindex('z', 'abc'), "
     "tsql_add(tsql_replicate('0', 3) COLLATE TSQL, '7'), tsql_add(tsql_add('[', tsql_space(2) COLLATE TSQL), ']'), "
     "tsql_upper('ñandú') COLLATE TSQL, tsql_lower('ÁRBOL') COLLATE TSQL",
     "4|4|0|0007|[  ]|ÑANDÚ|árbol"},
    {"DatePartsTakeAWord",
     "SELECT DATEDIFF(dd, '20240101', '2024-03-01'), DATEDIFF(mm, Fecha, '20241231'), DATEADD(day, 1, Fecha), "
     "DATEADD(mm, 1, '20240131'), YEAR(Fecha), MONTH(Fecha), DAY(Fecha), DATEPART(hh, '2024-01-01 13:45:00') "
     "FROM MOV WHERE Id = 1",
     "SELECT tsql_datediff('dd', '20240101', '2024-03-01'), tsql_datediff('mm', Fecha, '20241231'), "
     "tsql_dateadd('day', 1, Fecha) COLLATE TSQLDATE, tsql_dateadd('mm', 1, '20240131') COLLATE TSQLDATE, "
     "tsql_year(Fecha), tsql_month(Fecha), tsql_day(Fecha), tsql_datepart('hh', '2024-01-01 13:45:00') "
     "FROM MOV WHERE Id = 1",
     "60|11|2024-01-11 00:00:00.000|2024-02-29 00:00:00.000|2024|1|10|13"},
    {"SoloFechaCutsTheTime",
     "SELECT DBO.FN_SOLO_FECHA('2024-01-10 13:45:00'), dbo.fn_solo_fecha(Fecha), FN_SOLO_FECHA(NULL) FROM MOV "
     "WHERE Id = 1 AND DBO.FN_SOLO_FECHA('2024-01-10T23:59:59') = '20240110'",
     "SELECT tsql_fn_solo_fecha('2024-01-10 13:45:00') COLLATE TSQLDATE, tsql_fn_solo_fecha(Fecha) COLLATE TSQLDATE, "
     "tsql_fn_solo_fecha(NULL) COLLATE TSQLDATE FROM MOV WHERE Id = 1 AND tsql_fn_solo_fecha('2024-01-10T23:59:59') "
     "COLLATE TSQLDATE = '20240110'",
     "2024-01-10 00:00:00.000|2024-01-10 00:00:00.000|NULL"},
    {"Numbers",
     "SELECT ABS(-2), ROUND(2.345, 2), ROUND(1234, -2), FLOOR(-2.5), CEILING(2.1), STR(3.14159, 6, 2), "
     "ASCII('A'), CHAR(65), LEN(NEWID())",
     "SELECT ABS(-2), tsql_round(2.345, 2), tsql_round(1234, -2), tsql_floor(-2.5), tsql_ceiling(2.1), "
     "tsql_str(3.14159, 6, 2) COLLATE TSQL, tsql_ascii('A'), tsql_char(65) COLLATE TSQL, tsql_len(tsql_newid())",
     "2|2.35|1200|-3|3|  3.14|65|A|36"},
    {"Identity",
     "INSERT INTO MOV (IdArticulo, Fecha) VALUES ('b2', GETDATE()) SELECT @@IDENTITY, SCOPE_IDENTITY(), "
     "IDENT_CURRENT('MOV')",
     "INSERT INTO MOV (IdArticulo, Fecha) VALUES ('b2', tsql_getdate() COLLATE TSQLDATE)\n"
     "SELECT last_insert_rowid(), last_insert_rowid(), tsql_ident_current('MOV')",
     "3|3|3"},

    // --- CONVERT and CAST ---
    {"ConvertAndCast",
     "SELECT CONVERT(varchar(10), Fecha, 103), CONVERT(char(8), Fecha, 112), CONVERT(varchar, Cantidad), "
     "CAST(Cantidad AS int), CONVERT(decimal(14,2), 2.345), CAST('12' AS int) + 1, "
     "CONVERT(datetime, '31/01/2024', 103) FROM MOV WHERE Id = 2",
     "SELECT tsql_convert('varchar(10)', Fecha, 103) COLLATE TSQL, tsql_convert('char(8)', Fecha, 112) COLLATE TSQL, "
     "tsql_convert('varchar', Cantidad) COLLATE TSQL, tsql_convert('int', Cantidad), "
     "tsql_convert('decimal(14,2)', 2.345), tsql_add(tsql_convert('int', '12'), 1), "
     "tsql_convert('datetime', '31/01/2024', 103) COLLATE TSQLDATE FROM MOV WHERE Id = 2",
     "20/01/2024|20240120|2.5|2|2.35|13|2024-01-31 00:00:00.000"},
    {"ConvertFailureIs245",
     "SELECT CONVERT(int, Descripcion) FROM ART",
     "SELECT tsql_convert('int', Descripcion) FROM ART",
     "ERROR [245] Conversion failed when converting the varchar value 'Café molido' to data type int."},
    {"CastDateFailureIs241",
     "SELECT CAST('2024-13-01' AS datetime)",
     "SELECT tsql_convert('datetime', '2024-13-01') COLLATE TSQLDATE",
     "ERROR [241] Conversion failed when converting date and/or time from character string."},

    // --- + for text and numbers ---
    {"PlusFollowsPrecedence",
     "SELECT a + b * c - d, (a + b) * c, -a + b, a - -1, a * -1 + 2, CASE WHEN x = 1 THEN 'y' END + z, f(a) + g(b) "
     "FROM t",
     "SELECT tsql_add(a, b * c) - d, (tsql_add(a, b)) * c, tsql_add(-a, b), a - -1, tsql_add(a * -1, 2), "
     "tsql_add(CASE WHEN x = 1 THEN 'y' END, z), tsql_add(f(a), g(b)) FROM t",
     nullptr},
    {"PlusLiterals",
     "SELECT 1 + 2, 'a' + 'b' + 'c', 'a' + 1",
     "SELECT 1 + 2, 'a' || 'b' || 'c', tsql_add('a', 1)",
     "ERROR [245] Conversion failed when converting the varchar value 'a' to data type int."},
    {"PlusOnColumns",
     "SELECT IdArticulo + ' - ' + Descripcion, Cantidad + 1, Precio + Cantidad, '5' + Cantidad, Notas + 'x', "
     "Alta + 1 FROM ART WHERE IdArticulo = 'A1'",
     nullptr,
     "A1 - Café molido|4|13.5|8|NULL|2024-01-16 00:00:00.000"},
    {"DivisionByZero",
     "SELECT 7 / 2, 7 % 4, Cantidad / 2.0 FROM ART WHERE IdArticulo = 'A1'; SELECT Cantidad / 0 FROM ART",
     "SELECT 7 / 2, 7 % 4, Cantidad / 2.0 FROM ART WHERE IdArticulo = 'A1'\nSELECT tsql_div(Cantidad, 0) FROM ART",
     "ERROR [8134] Divide by zero error encountered."},

    // --- comparisons ---
    {"TextComparesAsTheServerDoes",
     "SELECT IdArticulo FROM ART WHERE IdArticulo = 'c3' OR IdArticulo = 'B2  ' ORDER BY Descripcion",
     "SELECT IdArticulo FROM ART WHERE IdArticulo = 'c3' OR IdArticulo = 'B2  ' ORDER BY Descripcion",
     "b2;C3  "},
    {"DatesCompareAsDates",
     "SELECT IdArticulo FROM ART WHERE Alta >= '20240115' AND Alta < '2024-02-01T08:30:01' ORDER BY Alta DESC",
     nullptr,
     "b2;A1"},
    {"LikeWithBrackets",
     "SELECT IdArticulo FROM ART WHERE LTRIM(RTRIM(IdArticulo)) NOT LIKE '%[^0-9a-b]%' OR Descripcion LIKE 'ÑAN%'",
     "SELECT IdArticulo FROM ART WHERE ltrim(rtrim(IdArticulo)) COLLATE TSQL NOT LIKE '%[^0-9a-b]%' OR Descripcion "
     "LIKE 'ÑAN%'",
     "A1;b2;C3  "},
    {"LikeLetterClass",
     "SELECT IdArticulo FROM ART WHERE IdArticulo LIKE '[a-zA-Z]1' OR ('4-555 1234' NOT LIKE '%[a-zA-Z]%' AND "
     "'4-555 x234' LIKE '%[a-zA-Z]%' AND IdArticulo LIKE 'C%') ORDER BY IdArticulo",
     nullptr,
     "A1;C3  "},
    {"OtherOperators",
     "SELECT 1 WHERE 2 !< 1 AND 1 !> 2 AND 1 <> 2 AND 1 != 2 AND 0x1F = 0x1f",
     "SELECT 1 WHERE 2 >= 1 AND 1 <= 2 AND 1 <> 2 AND 1 != 2 AND X'1F' = X'1f'",
     "1"},

    // --- batches ---
    {"BatchWithoutSeparators",
     "INSERT INTO AUX (Clave) VALUES ('k1') INSERT INTO AUX (Clave) VALUES ('k2') "
     "UPDATE AUX SET Clave = 'k3' WHERE Clave = 'k2' DELETE AUX WHERE Clave = 'k1' SELECT Clave, Nro FROM AUX",
     "INSERT INTO AUX (Clave) VALUES ('k1')\nINSERT INTO AUX (Clave) VALUES ('k2')\n"
     "UPDATE AUX SET Clave = 'k3' WHERE Clave = 'k2'\nDELETE FROM AUX WHERE Clave = 'k1'\nSELECT Clave, Nro FROM AUX",
     "k3  |2"},
    {"InsertSelectAndUnionStayWhole",
     "INSERT INTO AUX (Clave) SELECT 'u1' UNION ALL SELECT 'u2' UNION SELECT TOP 1 'u3' FROM ART; "
     "SELECT COUNT(*) FROM AUX",
     "INSERT INTO AUX (Clave) SELECT 'u1' UNION ALL SELECT 'u2' UNION SELECT 'u3' FROM ART LIMIT 1\n"
     "SELECT COUNT(*) FROM AUX",
     nullptr},
    {"SemicolonsGoAndKeywords",
     "SET NOCOUNT ON;\nSELECT 1 AS uno;\ngo\nSET DATEFORMAT dmy USE demo PRINT 'hola' SELECT 2\nGO 2\nSELECT 3",
     "NOTHING\nSELECT 1 AS uno\nNOTHING\nNOTHING\nNOTHING\nNOTHING\nSELECT 2\nNOTHING\nSELECT 3",
     "1 / 2 / 3"},
    {"Transactions",
     "BEGIN TRAN DELETE FROM MOV COMMIT TRANSACTION BEGIN TRANSACTION t1; DELETE FROM ART; ROLLBACK TRAN t1 "
     "SELECT COUNT(*) FROM ART UNION ALL SELECT COUNT(*) FROM MOV",
     "BEGIN\nDELETE FROM MOV\nCOMMIT\nBEGIN\nDELETE FROM ART\nROLLBACK\n"
     "SELECT COUNT(*) FROM ART UNION ALL SELECT COUNT(*) FROM MOV",
     "3;0"},
    {"DeleteWithJoin",
     "DELETE m FROM MOV m INNER JOIN ART a ON a.IdArticulo = m.IdArticulo WHERE a.Cantidad = 3 AND m.Cantidad > 3 "
     "SELECT Id FROM MOV",
     "DELETE FROM MOV WHERE rowid IN (SELECT m.rowid FROM MOV m INNER JOIN ART a ON a.IdArticulo = m.IdArticulo "
     "WHERE a.Cantidad = 3 AND m.Cantidad > 3)\nSELECT Id FROM MOV",
     "2"},
    {"SelectInto",
     "SELECT IdArticulo INTO #tmp FROM ART WHERE Cantidad > 0 SELECT * FROM #tmp",
     "CREATE TEMP TABLE \"#tmp\" AS SELECT IdArticulo FROM ART WHERE Cantidad > 0\nSELECT * FROM \"#tmp\"",
     "A1"},

    {"CaseInUpdateDoesNotSplit",
     "UPDATE ART SET Cantidad = CASE WHEN Cantidad IS NULL THEN 0 ELSE Cantidad + 1 END WHERE 1 = 1 "
     "SELECT SUM(Cantidad) FROM ART",
     "UPDATE ART SET Cantidad = CASE WHEN Cantidad IS NULL THEN 0 ELSE tsql_add(Cantidad, 1) END WHERE 1 = 1\n"
     "SELECT SUM(Cantidad) FROM ART",
     "5"},
    {"GoOnlyOnALineOfItsOwn",
     "SELECT go FROM (SELECT 1 AS go) x\n  GO  \nSELECT 2",
     "SELECT go FROM (SELECT 1 AS go) x\nNOTHING\nSELECT 2",
     "1 / 2"},
    {"TryBlockRunsCatchLeftOut",
     "BEGIN TRY DELETE FROM MOV END TRY BEGIN CATCH SELECT 'error' END CATCH SELECT COUNT(*) FROM MOV",
     "DELETE FROM MOV\nSELECT COUNT(*) FROM MOV",
     "0"},
    {"CommonTableExpressions",
     "WITH c AS (SELECT TOP 1 IdArticulo FROM ART ORDER BY IdArticulo) SELECT * FROM c; "
     "WITH d (x) AS (SELECT 1) SELECT x + 1 FROM d",
     "WITH c AS (SELECT IdArticulo FROM ART ORDER BY IdArticulo LIMIT 1) SELECT * FROM c\n"
     "WITH d (x) AS (SELECT 1) SELECT tsql_add(x, 1) FROM d",
     "A1 / 2"},
    {"CollationNamesMapped",
     "SELECT 1 WHERE 'a' = 'A' COLLATE SQL_Latin1_General_CP1_CI_AS AND NOT ('a' = 'A' COLLATE Latin1_General_BIN)",
     "SELECT 1 WHERE 'a' = 'A' COLLATE TSQL AND NOT ('a' = 'A' COLLATE BINARY)",
     "1"},

    // --- IF ---
    {"IfNotExistsInsertElseUpdate",
     "IF NOT EXISTS(SELECT * FROM AUX WHERE Clave = 'z') INSERT INTO AUX (Clave) VALUES ('z') "
     "ELSE UPDATE AUX SET Clave = 'y' WHERE Clave = 'z'\n"
     "IF NOT EXISTS(SELECT * FROM AUX WHERE Clave = 'z') INSERT INTO AUX (Clave) VALUES ('z') "
     "ELSE UPDATE AUX SET Clave = 'y' WHERE Clave = 'z'\nSELECT Clave FROM AUX",
     "IF NOT SELECT 1 WHERE EXISTS (SELECT * FROM AUX WHERE Clave = 'z') THEN {INSERT INTO AUX (Clave) VALUES ('z')} "
     "ELSE {UPDATE AUX SET Clave = 'y' WHERE Clave = 'z'}\n"
     "IF NOT SELECT 1 WHERE EXISTS (SELECT * FROM AUX WHERE Clave = 'z') THEN {INSERT INTO AUX (Clave) VALUES ('z')} "
     "ELSE {UPDATE AUX SET Clave = 'y' WHERE Clave = 'z'}\nSELECT Clave FROM AUX",
     "y   "},
    {"IfBlocksAndNesting",
     "IF EXISTS (SELECT 1 FROM ART) BEGIN\n  UPDATE ART SET Cantidad = 9 WHERE IdArticulo = 'A1'\n"
     "  IF (SELECT COUNT(*) FROM MOV) > 5 SELECT 'muchos' ELSE BEGIN SELECT 'pocos'; SELECT 'fin' END\n"
     "END ELSE SELECT 'vacio'\nSELECT Cantidad FROM ART WHERE IdArticulo = 'A1'",
     "IF SELECT 1 WHERE EXISTS (SELECT 1 FROM ART) THEN {UPDATE ART SET Cantidad = 9 WHERE IdArticulo = 'A1'\n"
     "IF SELECT 1 WHERE (SELECT COUNT(*) FROM MOV) > 5 THEN {SELECT 'muchos'} ELSE {SELECT 'pocos'\nSELECT 'fin'}} "
     "ELSE {SELECT 'vacio'}\nSELECT Cantidad FROM ART WHERE IdArticulo = 'A1'",
     "pocos / fin / 9"},
    {"IfCaseElseIsNotTheIfElse",
     "IF (CASE WHEN 1 = 1 THEN 1 ELSE 0 END) = 1 SELECT 'a' ELSE SELECT 'b'",
     "IF SELECT 1 WHERE (CASE WHEN 1 = 1 THEN 1 ELSE 0 END) = 1 THEN {SELECT 'a'} ELSE {SELECT 'b'}",
     "a"},

    // --- schema ---
    {"CreateTableColumns",
     "CREATE TABLE dbo.T ([Cod] [varchar](10) NOT NULL, Nota nvarchar(max) NULL, N tinyint, "
     "Importe decimal(18, 4) NOT NULL CONSTRAINT DF_T_Importe DEFAULT ((0)), "
     "G uniqueidentifier ROWGUIDCOL DEFAULT (newid()), CONSTRAINT PK_T PRIMARY KEY NONCLUSTERED (Cod))",
     "CREATE TABLE T (\"Cod\" varchar(10) COLLATE TSQL NOT NULL CONSTRAINT \"len_Cod\" CHECK (length(\"Cod\") <= 10), "
     "Nota \"nvarchar(max)\" COLLATE TSQL, "
     "N tinyint CONSTRAINT \"num_N\" CHECK (typeof(\"N\") IN ('integer','real','null') AND (\"N\" IS NULL OR \"N\" "
     "BETWEEN 0 AND 255)), "
     "Importe decimal REAL(18,4) NOT NULL CONSTRAINT DF_T_Importe DEFAULT ((0)) "
     "CONSTRAINT \"dec_Importe\" CHECK (typeof(\"Importe\") IN ('integer','real','null')), "
     "G uniqueidentifier COLLATE TSQL DEFAULT (tsql_newid()), CONSTRAINT PK_T PRIMARY KEY (Cod))",
     nullptr},
    {"DateAndCharColumnsKeepOneForm",
     "CREATE TABLE T (F smalldatetime NULL DEFAULT getdate(), L char(3)) "
     "INSERT INTO T (F, L) VALUES ('20240105 10:20:40', 'a') INSERT INTO T (L) VALUES (NULL) "
     "UPDATE T SET F = '2024-02-01T08:00:00', L = 'bb' WHERE L IS NULL SELECT F, '[' + L + ']' FROM T",
     "CREATE TABLE T (F smalldatetime TEXT COLLATE TSQLDATE DEFAULT (tsql_getdate() COLLATE TSQLDATE) "
     "CONSTRAINT \"date_F\" CHECK (\"F\" IS NULL OR tsql_isdate(\"F\")), "
     "L char(3) COLLATE TSQL CONSTRAINT \"len_L\" CHECK (length(\"L\") <= 3))\n"
     "CREATE TRIGGER \"norm_T_F_ins\" AFTER INSERT ON \"T\" FOR EACH ROW WHEN NEW.\"F\" IS NOT NULL AND NEW.\"F\" <> "
     "tsql_convert('smalldatetime', NEW.\"F\") COLLATE BINARY BEGIN UPDATE \"T\" SET \"F\" = "
     "tsql_convert('smalldatetime', NEW.\"F\") WHERE rowid = NEW.rowid; END\n"
     "CREATE TRIGGER \"norm_T_F_upd\" AFTER UPDATE OF \"F\" ON \"T\" FOR EACH ROW WHEN NEW.\"F\" IS NOT NULL AND "
     "NEW.\"F\" <> tsql_convert('smalldatetime', NEW.\"F\") COLLATE BINARY BEGIN UPDATE \"T\" SET \"F\" = "
     "tsql_convert('smalldatetime', NEW.\"F\") WHERE rowid = NEW.rowid; END\n"
     "CREATE TRIGGER \"norm_T_L_ins\" AFTER INSERT ON \"T\" FOR EACH ROW WHEN NEW.\"L\" IS NOT NULL AND NEW.\"L\" <> "
     "tsql_convert('char(3)', NEW.\"L\") COLLATE BINARY BEGIN UPDATE \"T\" SET \"L\" = tsql_convert('char(3)', NEW.\"L\") "
     "WHERE rowid = NEW.rowid; END\n"
     "CREATE TRIGGER \"norm_T_L_upd\" AFTER UPDATE OF \"L\" ON \"T\" FOR EACH ROW WHEN NEW.\"L\" IS NOT NULL AND "
     "NEW.\"L\" <> tsql_convert('char(3)', NEW.\"L\") COLLATE BINARY BEGIN UPDATE \"T\" SET \"L\" = "
     "tsql_convert('char(3)', NEW.\"L\") WHERE rowid = NEW.rowid; END\n"
     "INSERT INTO T (F, L) VALUES ('20240105 10:20:40', 'a')\nINSERT INTO T (L) VALUES (NULL)\n"
     "UPDATE T SET F = '2024-02-01T08:00:00', L = 'bb' WHERE L IS NULL\n"
     "SELECT F, tsql_add(tsql_add('[', L), ']') FROM T",
     "2024-01-05 10:21:00.000|[a  ];2024-02-01 08:00:00.000|[bb ]"},
    {"ForeignKeyKeepsItsTable",
     "CREATE TABLE [dbo].[H] (Id int NOT NULL, IdArt varchar(25) NULL, CONSTRAINT [FK_H_ART] FOREIGN KEY ([IdArt]) "
     "REFERENCES [dbo].[ART] ([IdArticulo]) ON DELETE CASCADE NOT FOR REPLICATION)",
     "CREATE TABLE H (Id int NOT NULL CONSTRAINT \"num_Id\" CHECK (typeof(\"Id\") IN ('integer','real','null')), "
     "IdArt varchar(25) COLLATE TSQL CONSTRAINT \"len_IdArt\" CHECK (length(\"IdArt\") <= 25), "
     "CONSTRAINT \"FK_H_ART\" FOREIGN KEY (\"IdArt\") REFERENCES \"ART\" (\"IdArticulo\") ON DELETE CASCADE)",
     ""},
    {"ColumnChecksGiveTheNames",
     "INSERT INTO ART (IdArticulo) VALUES ('12345678901234567890123456')",
     nullptr,
     "ERROR CHECK constraint failed: len_IdArticulo"},
    {"IntegerCheck",
     "INSERT INTO ART (IdArticulo, Cantidad) VALUES ('X', 'mucho')", nullptr,
     "ERROR CHECK constraint failed: num_Cantidad"},
    {"DecimalCheck",
     "INSERT INTO ART (IdArticulo, Precio) VALUES ('X', 'caro')", nullptr,
     "ERROR CHECK constraint failed: dec_Precio"},
    {"DateCheck",
     "UPDATE ART SET Alta = '2024-02-30' WHERE IdArticulo = 'A1'", nullptr,
     "ERROR CHECK constraint failed: date_Alta"},
    {"WholeAmountsDivideAsAmounts",
     "INSERT INTO ART (IdArticulo, Precio) VALUES ('D5', 100) SELECT Precio / 8 FROM ART WHERE IdArticulo = 'D5'",
     nullptr,
     "12.5"},
    {"DefaultsApply",
     "INSERT INTO ART (IdArticulo) VALUES ('D4') SELECT Precio, Activo, Alta LIKE '2%' FROM ART WHERE IdArticulo = 'd4'",
     nullptr,
     "0.0|1|1"},
    {"IdentityKeyIsTheRowId",
     "CREATE TABLE T2 (id bigint IDENTITY(100,1) NOT NULL, n varchar(10), CONSTRAINT PK_T2 PRIMARY KEY CLUSTERED (id))"
     " INSERT INTO T2 (n) VALUES ('a') INSERT INTO T2 (n) VALUES ('b') SELECT id, n FROM T2",
     "CREATE TABLE T2 (id INTEGER PRIMARY KEY AUTOINCREMENT, n varchar(10) COLLATE TSQL CONSTRAINT \"len_n\" "
     "CHECK (length(\"n\") <= 10))\nINSERT INTO main.sqlite_sequence (name, seq) VALUES ('T2', 99)\n"
     "INSERT INTO T2 (n) VALUES ('a')\nINSERT INTO T2 (n) VALUES ('b')\nSELECT id, n FROM T2",
     "100|a;101|b"},
    {"IdentityBesideAnotherKey",
     "INSERT INTO AUX (Clave) VALUES ('a') INSERT INTO AUX (Clave) VALUES ('b') SELECT Nro, @@IDENTITY FROM AUX "
     "ORDER BY Nro",
     nullptr,
     "1|2;2|2"},
    {"AlterTableAdd",
     "ALTER TABLE dbo.ART ADD Orden int Not Null  CONSTRAINT DF_ART_Orden DEFAULT (0), Obs varchar(5) NULL "
     "SELECT Orden, Obs FROM ART WHERE IdArticulo = 'A1'",
     "ALTER TABLE ART ADD COLUMN Orden int NOT NULL CONSTRAINT DF_ART_Orden DEFAULT (0) "
     "CONSTRAINT \"num_Orden\" CHECK (typeof(\"Orden\") IN ('integer','real','null'))\n"
     "ALTER TABLE ART ADD COLUMN Obs varchar(5) COLLATE TSQL CONSTRAINT \"len_Obs\" CHECK (length(\"Obs\") <= 5)\n"
     "SELECT Orden, Obs FROM ART WHERE IdArticulo = 'A1'",
     "0|NULL"},
    {"AlterTableAddIdentityNumbersTheRows",
     "ALTER TABLE ART ADD Nro int IDENTITY(1,1) NOT NULL INSERT INTO ART (IdArticulo) VALUES ('Z9') "
     "INSERT INTO ART (IdArticulo, Nro) VALUES ('Z8', 50) SELECT COUNT(DISTINCT Nro), MAX(Nro), COUNT(*) FROM ART "
     "WHERE Nro IS NOT NULL",
     nullptr,
     "5|50|5"},
    {"AlterTableAddBitKeepsItsRules",
     "ALTER TABLE ART ADD Baja bit NULL DEFAULT (0) UPDATE ART SET Baja = -1 WHERE IdArticulo = 'b2' "
     "SELECT IdArticulo, Baja FROM ART ORDER BY IdArticulo",
     nullptr,
     "A1|0;b2|1;C3  |0"},
    {"BitIsZeroOrOne",
     "INSERT INTO ART (IdArticulo, Activo) VALUES ('E5', -1) SELECT Activo FROM ART WHERE IdArticulo = 'E5'",
     nullptr,
     "1"},
    {"TinyintRange",
     "CREATE TABLE TT (n tinyint) INSERT INTO TT VALUES (255) INSERT INTO TT VALUES (256)",
     nullptr,
     "ERROR CHECK constraint failed: num_n"},
    {"AlterTableOthers",
     "ALTER TABLE ART ADD CONSTRAINT UQ_ART_Desc UNIQUE NONCLUSTERED (Descripcion) "
     "ALTER TABLE ART ADD CONSTRAINT DF_x DEFAULT (0) FOR Cantidad ALTER TABLE ART DROP COLUMN Alta "
     "DROP TABLE dbo.AUX SELECT * FROM ART WHERE IdArticulo = 'A1'",
     "CREATE UNIQUE INDEX UQ_ART_Desc ON ART (Descripcion)\nNOTHING\n"
     "DROP TRIGGER IF EXISTS \"norm_ART_Alta_ins\"\nDROP TRIGGER IF EXISTS \"norm_ART_Alta_upd\"\n"
     "DROP TRIGGER IF EXISTS \"identity_ART_Alta\"\nALTER TABLE ART DROP COLUMN Alta\nDROP TABLE AUX\n"
     "SELECT * FROM ART WHERE IdArticulo = 'A1'",
     "A1|Café molido|10.5|3|NULL|1"},
    {"CreateAndDropIndex",
     "CREATE UNIQUE NONCLUSTERED INDEX IX_MOV ON [dbo].[MOV] ([IdArticulo] ASC, Fecha) INCLUDE (Cantidad) "
     "WITH (FILLFACTOR = 90) ON [PRIMARY] "
     "INSERT INTO MOV (IdArticulo, Fecha) VALUES ('a1', '2024-01-10') ",
     "CREATE UNIQUE INDEX IX_MOV ON MOV (\"IdArticulo\" ASC, Fecha)\n"
     "INSERT INTO MOV (IdArticulo, Fecha) VALUES ('a1', '2024-01-10')",
     "ERROR UNIQUE constraint failed: MOV.IdArticulo, MOV.Fecha"},
    {"DropIndexForms",
     "DROP INDEX MOV.IX_1 DROP INDEX IX_2 ON dbo.MOV",
     "DROP INDEX IX_1\nDROP INDEX IX_2",
     nullptr},
    {"Truncate",
     "TRUNCATE TABLE dbo.MOV SELECT COUNT(*) FROM MOV",
     "DELETE FROM MOV\nSELECT COUNT(*) FROM MOV",
     "0"},
};

// Holds no state of its own; it exists to bind the row type to the parameterized test. The
// database is made inside the test body, and only for rows that run.
class TsqlDialect : public ::testing::TestWithParam<Case> {};

TEST_P(TsqlDialect, Rewrites) {
    const Case& c = GetParam();
    // Translated once, so the steps compared as text are the very ones that run. A DialectError
    // escaping here fails the row, so batches that should be refused belong in the error tests
    // further down and not in the table.
    const std::vector<Step> steps = ado::tsql::TranslateBatch(c.tsql);
    if (c.sqlite) {
        // A mismatch is recorded without ending the test, so the batch still runs and the report
        // shows whether the different SQL also behaves differently.
        EXPECT_EQ(Render(steps), c.sqlite);
    }
    // Rows with a null result stop here. Some of them use tables or functions that no database
    // here has, such as f(a) + g(b) FROM t.
    if (c.result) {
        Db db;
        const std::string setup = db.Run(kSchema);
        // The schema holds no SELECT, so any output at all is an error text. The test ends at this
        // point because a result computed on a half-built schema would only hide the real cause.
        // As the schema passes through the same rewrite, a fault in CREATE TABLE or INSERT
        // handling makes each running row fail here.
        ASSERT_EQ(setup, "") << "the schema did not build";
        const std::string got = db.Run(steps);
        const std::string want = c.result;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the expected text begins with ERROR. A result that merely contains the word
        // further on is compared whole.
        if (want.rfind("ERROR", 0) == 0) {
            // Only as many characters as the row gives are compared, so a row may stop before the
            // variable tail of a message. If the batch succeeded, or its output is shorter than
            // expected, the texts differ and the test fails; the full output is printed because
            // the comparison shows a cut one.
            EXPECT_EQ(got.substr(0, want.size()), want) << got;
        } else {
            EXPECT_EQ(got, want);
        }
    }
}

// The row's name becomes the last part of the test name, as in
// Cases/TsqlDialect.Rewrites/TopMovesToTheEnd, so a single construct can be picked with a test
// filter. Without the naming function the tests would be numbered, and inserting a row would
// rename those after it.
INSTANTIATE_TEST_SUITE_P(Cases, TsqlDialect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TsqlDialectErrors, UnbalancedTextIsRefused) {
    // Each text leaves one thing open or closes one too many: a string, a parenthesis, a bracketed
    // name, a comment, a BEGIN, a CASE. "IF EXISTS (SELECT 1)" is balanced in its signs but has no
    // statement to govern, and counts as unfinished as well.
    for (const char* bad : {"SELECT 'abc", "SELECT (1", "SELECT 1)", "SELECT [x", "SELECT 1 /* open",
                            "IF EXISTS (SELECT 1)", "BEGIN SELECT 1", "SELECT CASE WHEN 1 = 1 THEN 2 FROM t"}) {
        // Only a DialectError satisfies this; an exception of another type fails too. The loop
        // continues after a failure, and the message names the text that was accepted.
        EXPECT_THROW(ado::tsql::TranslateBatch(bad), ado::tsql::DialectError) << bad;
    }
}

// Nesting far beyond any real statement is refused with a clear error, never
// by running out of stack; ordinary depths still translate and run.
TEST(TsqlDialectErrors, DeepNestingIsRefusedCleanly) {
    // Gives n copies of s in a row, and an empty string for n = 0. The builders below capture it
    // by reference, so it has to outlive them.
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += s;
        return out;
    };
    // Each builder writes a batch with n levels of one construct, closing what it opened, so that
    // depth is the sole reason to refuse it. The signs are separated by blanks because two hyphens
    // together would start a comment. All of them come down to the value 1 at the depth that is
    // run: ABS(1) stays 1, and an even number of minus signs cancels out.
    const std::vector<std::pair<const char*, std::function<std::string(int)>>> shapes = {
        {"parentheses", [&](int n) { return "SELECT " + repeat("(", n) + "1" + repeat(")", n); }},
        {"function calls", [&](int n) { return "SELECT " + repeat("ABS(", n) + "1" + repeat(")", n); }},
        {"signs", [&](int n) { return "SELECT " + repeat("- ", n) + "1"; }},
        {"CASE", [&](int n) { return "SELECT " + repeat("CASE WHEN 1 = 1 THEN ", n) + "1" + repeat(" END", n); }},
        {"BEGIN", [&](int n) { return repeat("BEGIN ", n) + "SELECT 1" + repeat(" END", n); }},
        {"IF", [&](int n) { return repeat("IF 1 = 1 ", n) + "SELECT 1"; }},
    };
    for (const auto& [name, build] : shapes) {
        // Adds the construct's name to any failure below, since the assertions are the same for
        // all six.
        SCOPED_TRACE(name);
        try {
            ado::tsql::TranslateBatch(build(10000));
            // Reached only if the call returned. Without this line an accepted batch would pass
            // unnoticed, because the check on the message sits in the handler.
            ADD_FAILURE() << "10000 levels were translated";
        } catch (const ado::tsql::DialectError& e) {
            // The wording is checked because DialectError is also what unbalanced text raises. A
            // builder that forgot a closing parenthesis would throw the same type for the wrong
            // reason.
            EXPECT_NE(std::string(e.what()).find("nests too deep"), std::string::npos) << e.what();
        }
        // The lower bound of the limit: a guard set so tight that it refused 100 levels would fail
        // here.
        EXPECT_NO_THROW(ado::tsql::TranslateBatch(build(100)));
        // SQLite's own parser takes fewer levels than the rewrite: run a smaller depth.
        std::vector<Step> steps;
        // A throw ends the test here, as there would be no steps left to run.
        ASSERT_NO_THROW(steps = ado::tsql::TranslateBatch(build(10)));
        Db db;
        // No schema is needed because none of the constructs reads a table. Ten signs, ten being
        // even, leave 1 and not -1; the IF shape runs ten probes that add no output before its
        // single SELECT.
        EXPECT_EQ(db.Run(steps), "1");
    }
}

TEST(TsqlDialectErrors, EveryStatementIsKeptWithItsOriginal) {
    // Shows three ways for a statement to end: the keyword of the next one with only a line break
    // between, a semicolon, and the end of the text. The semicolon inside 'x;y' must not count as
    // one of them.
    const char* batch = "UPDATE t SET a = 1 WHERE b = 'x;y'\nDELETE t WHERE c = 2; SELECT 1";
    const auto steps = ado::tsql::TranslateBatch(batch);
    // Three steps, one per statement; splitting inside the literal would give more. The test stops
    // on a wrong count because the lines below index into the vector.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].original, "UPDATE t SET a = 1 WHERE b = 'x;y'");
    // The source text is kept as it was written, not as it was rewritten: the step's SQL would
    // read DELETE FROM t, while this still lacks the FROM. The separating semicolon and the blanks
    // around the statement are not part of it.
    EXPECT_EQ(steps[1].original, "DELETE t WHERE c = 2");
    EXPECT_EQ(steps[2].original, "SELECT 1");
}

TEST(TsqlDialectErrors, TranslateStatementJoinsSchemaSteps) {
    // The closing semicolon goes, along with the owner and the hint, and TOP moves to the end as
    // LIMIT. A statement that needs one step comes back as plain SQL without any separator.
    EXPECT_EQ(ado::tsql::TranslateStatement("SELECT TOP 1 * FROM dbo.T (NOLOCK);"), "SELECT * FROM T LIMIT 1");
    // SQLite adds one column per ALTER TABLE, so a single T-SQL statement with two columns turns
    // into two steps. They come back as one string joined by "; ", in the order of the columns,
    // each with its own check.
    EXPECT_EQ(ado::tsql::TranslateStatement("ALTER TABLE T ADD a int, b int"),
              "ALTER TABLE T ADD COLUMN a int CONSTRAINT \"num_a\" CHECK (typeof(\"a\") IN ('integer','real','null')); "
              "ALTER TABLE T ADD COLUMN b int CONSTRAINT \"num_b\" CHECK (typeof(\"b\") IN ('integer','real','null'))");
}

// --- Rewrites by shape: statements that differ only inside their literals.

// The steps with their originals, for comparing two rewrites whole.
std::string RenderWithOriginals(const std::vector<Step>& steps) {
    // Render alone would miss a wrong source text, as it shows just the rewritten SQL. Each step's
    // source is added after it, so two rewrites match here only if both their SQL and their
    // sources agree.
    std::string out = Render(steps);
    // Branches are followed down so that sources inside an IF are compared too; an empty list
    // gives an empty string and ends the recursion. A single step for SELECT 1 comes out as
    // "SELECT 1", a line break, then "-- SELECT 1 () ()".
    for (const Step& s : steps) out += "\n-- " + s.original + " (" + RenderWithOriginals(s.thenSteps) + ") (" +
                                       RenderWithOriginals(s.elseSteps) + ")";
    return out;
}

// The rewrite, or the error's text.
std::string RewriteOrError(const std::function<std::vector<Step>()>& rewrite) {
    try {
        // The rewrite comes in as a callable so that it runs inside this try block. Had the
        // callers passed the finished steps, the exception would be thrown before this function
        // was entered.
        return RenderWithOriginals(rewrite());
    } catch (const ado::tsql::DialectError& e) {
        // Turning the error into text lets a refusal be compared like any other outcome: both
        // rewrites must refuse, and with the same message. Exceptions of other types are not
        // caught and fail the test.
        return std::string("ERROR ") + e.what();
    }
}

TEST(TsqlShapes, LiteralsAreSetAsideWhereTheLexerReadsThem) {
    struct ShapeCase {
        const char* tsql;
        // False both for text without any string literal and for text that cannot be split
        // reliably, such as an unclosed string, bracket or comment, or a text that already
        // contains the mark.
        bool shaped;
        const char* text;  // the shape, \1 standing for the mark
        // Literals in the order they appear, with their quotes and doubled quotes as written. The
        // N of a national string is not part of the literal; it stays in the shape, so N'y' and
        // 'y' belong to different shapes.
        std::vector<std::string> literals;
    };
    // Quotes inside bracketed names, double-quoted names and comments must not start a literal.
    // The third row's block comment contains another one, so it ends at the second closing mark,
    // and ]] in the fourth is a bracket within the name. The last row already has the mark in its
    // text and is left unshaped, as its own text could be confused with a placeholder. In the C++
    // strings, \1 ends before the Q because Q is not an octal digit.
    const ShapeCase cases[] = {
        {"SELECT a FROM t WHERE b = 'x' AND c = N'y'", true, "SELECT a FROM t WHERE b = '\1Q0' AND c = N'\1Q1'",
         {"'x'", "'y'"}},
        {"SELECT 'it''s', ''", true, "SELECT '\1Q0', '\1Q1'", {"'it''s'", "''"}},
        {"SELECT [a'b], \"c'd\" FROM t -- it's\nWHERE e = 'f' /* g's /* h' */ i' */", true,
         "SELECT [a'b], \"c'd\" FROM t -- it's\nWHERE e = '\1Q0' /* g's /* h' */ i' */", {"'f'"}},
        {"SELECT [a]]'b] FROM t WHERE c = 'd'", true, "SELECT [a]]'b] FROM t WHERE c = '\1Q0'", {"'d'"}},
        {"SELECT 1 FROM t", false, "", {}},
        {"SELECT 'abc", false, "", {}},
        {"SELECT [a'b", false, "", {}},
        {"SELECT 1 /* 'x' ", false, "", {}},
        {"SELECT '\1Q0'", false, "", {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.tsql);
        ado::tsql::Shape shape;
        // Stops the whole test on a wrong answer, since the comparisons below would then look at a
        // shape that was not filled as expected.
        ASSERT_EQ(ado::tsql::ShapeOf(c.tsql, shape), c.shaped);
        // For an unshaped text only the answer counts; what the call left in the shape is not
        // examined.
        if (!c.shaped) continue;
        EXPECT_EQ(shape.text, c.text);
        // The literals are copied into strings so that they can be compared with the expected list
        // by value.
        EXPECT_EQ(std::vector<std::string>(shape.literals.begin(), shape.literals.end()), c.literals);
    }
}

// Every case of the table, its literals changed after its shape was rewritten
// (case, length, quotes, comment and name marks inside), gives what the
// rewrite of its own text gives, errors alike.
TEST(TsqlShapes, EveryCaseWithOtherLiteralsRewritesAsItsOwnText) {
    // Each body is placed between single quotes as it stands, so a quote within it has to be
    // doubled already, as in a''b. Together they try the empty literal, upper and lower case, a
    // date, LIKE wildcards, and characters that would mean a comment or a name outside a string.
    const std::vector<std::string> bodies = {"", "Zz9", "a''b -- c /* d [e] \"f\"", "UPPER lower", "2024-01-31",
                                             "%[a-c]_"};
    int shaped = 0;
    for (const Case& c : kCases) {
        ado::tsql::Shape shape;
        // Rows without a literal have nothing to exchange and are left out, not counted as
        // failures.
        if (!ado::tsql::ShapeOf(c.tsql, shape)) continue;
        ++shaped;
        const std::string_view tsql = c.tsql;
        for (const std::string& body : bodies) {
            std::string other;
            size_t from = 0;
            // Rebuilds the batch with each literal replaced by the same body. For SELECT 'ab', 'c'
            // and body Zz9, the first literal sits at 7 with length 4: the seven characters before
            // it are copied, then 'Zz9', and from becomes 11. The second sits at 13, so the comma
            // and blank from 11 to 12 are copied, then 'Zz9' again, and from ends at 16, the
            // length of the text.
            for (const std::string_view lit : shape.literals) {
                // The literals are views into the batch itself, so subtracting the two pointers
                // gives the position. This holds only while both refer to the same characters; a
                // copy of the text in place of c.tsql would make the difference meaningless.
                const size_t at = static_cast<size_t>(lit.data() - tsql.data());
                other += std::string(tsql.substr(from, at - from)) + "'" + body + "'";
                from = at + lit.size();
            }
            // Copies what follows the last literal, such as a closing parenthesis or an ORDER BY.
            // Without it most batches would be cut short.
            other += tsql.substr(from);
            SCOPED_TRACE(std::string(c.name) + ": " + other);
            // A new translator for each body, so nothing kept from another row or body can
            // influence the result. The row's own text goes first, to give the translator a chance
            // to learn the shape before the changed text of that shape arrives.
            ado::tsql::ShapeTranslator shapes(16);
            for (int k = 0; k < 2; ++k)
                EXPECT_EQ(RewriteOrError([&] { return shapes.Translate(c.tsql); }),
                          RewriteOrError([&] { return ado::tsql::TranslateBatch(c.tsql); }));
            // The changed text is asked for twice as well, so an answer built from something kept
            // at the first call is compared too. The reference is a fresh TranslateBatch each
            // time, which keeps nothing between calls as far as this comparison is concerned.
            for (int k = 0; k < 2; ++k)
                EXPECT_EQ(RewriteOrError([&] { return shapes.Translate(other); }),
                          RewriteOrError([&] { return ado::tsql::TranslateBatch(other); }));
        }
    }
    // Guards against an empty test: if ShapeOf began to answer false for everything, the loop
    // would skip each row and pass without comparing anything.
    EXPECT_GT(shaped, 20) << "the table has fewer cases with literals than expected";
}

TEST(TsqlShapes, ATextIsSeenOnceUntilAnotherTakesItsPlace) {
    ado::tsql::SeenOnce vistos;
    // The first call with a value answers true and records it, so the very next call with the same
    // value answers false.
    EXPECT_TRUE(vistos.First(7));
    EXPECT_FALSE(vistos.First(7));
    EXPECT_TRUE(vistos.First(8));
    // Still remembered after 8 was recorded, so the two values have places of their own and it is
    // not just the latest value that is kept.
    EXPECT_FALSE(vistos.First(7));
    // 1031 falls on the place that 7 holds. It is new, so the answer is true, and recording it
    // pushes 7 out.
    EXPECT_TRUE(vistos.First(7 + 1024));  // the same place: 7 goes
    // True again, because 7 was forgotten in the line before. A caller must therefore take true as
    // "not remembered" and not as proof that the value was never seen.
    EXPECT_TRUE(vistos.First(7));
    // The largest size_t value is tried on its own because it is a tempting marker for an unused
    // place. Its first sight must still answer true, so an unused place may not be mistaken for
    // it.
    EXPECT_TRUE(vistos.First(static_cast<size_t>(-1)));
    EXPECT_FALSE(vistos.First(static_cast<size_t>(-1)));
}

// A rewrite that changes a literal (a type's length lower-cased) is never
// taken as the rewrite of its shape, even when the first literals it met
// read the same either way.
TEST(TsqlShapes, ARewriteThatChangesItsLiteralsIsNotKept) {
    // One translator serves all the texts below, so anything wrongly kept from an early one would
    // show in the answer for a later one.
    ado::tsql::ShapeTranslator shapes(16);
    for (const char* tsql : {"SELECT CAST(a AS varchar('ab')) FROM t", "SELECT CAST(a AS varchar('cd')) FROM t",
                             "SELECT CAST(a AS varchar('EF')) FROM t", "SELECT CAST(a AS varchar('Gh')) FROM t"}) {
        SCOPED_TRACE(tsql);
        // 'ab' and 'cd' are lower case already, so lower-casing leaves them alone and the rewrite
        // looks as if it kept its literals. 'EF' and 'Gh' reveal the change: a shape kept from the
        // earlier texts would put them back unchanged, while the direct rewrite lower-cases them.
        EXPECT_EQ(RewriteOrError([&] { return shapes.Translate(tsql); }),
                  RewriteOrError([&] { return ado::tsql::TranslateBatch(tsql); }));
    }
    // A shape kept stays apart from a text of it that cannot be read.
    for (const char* tsql : {"SELECT a FROM t WHERE b = 'x'", "SELECT a FROM t WHERE b = 'y'"})
        EXPECT_EQ(Render(shapes.Translate(tsql)), Render(ado::tsql::TranslateBatch(tsql)));
    // Up to the open quote this text equals the two just translated. It has no closing quote and
    // so no shape, and must be refused as a direct rewrite would refuse it, not answered from the
    // shape already kept.
    EXPECT_THROW(shapes.Translate("SELECT a FROM t WHERE b = 'z"), ado::tsql::DialectError);
    // Shows that the translator still works after the refusal, and that a doubled quote passes
    // through as written: it'' followed by s is one literal, not the end of one and the start of
    // another.
    EXPECT_EQ(Render(shapes.Translate("SELECT a FROM t WHERE b = 'it''s'")), "SELECT a FROM t WHERE b = 'it''s'");
}

}  // namespace
