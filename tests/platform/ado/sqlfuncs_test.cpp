// The T-SQL functions and collations registered on SQLite handles, and the
// loadable extension that carries them to other SQLite clients.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <clocale>
#include <string>

#include "platform/ado/sqlext/sqlfuncs.h"

namespace {

// Owns one SQLite connection and turns any statement into a comparable string. The constructor
// opens the database and registers nothing, so a test has to call Register or load the extension
// on get() before it evaluates a tsql_ function or a TSQL collation.
class Handle {
public:
    Handle() {
        // Every ":memory:" open gives a new, empty database, so tables made through one Handle are
        // not seen by another and the tests can run in any order.
        sqlite3_open(":memory:", &db_);
    }
    // sqlite3_close refuses to close while a statement is still open, which is why both ways out
    // of Eval finalize theirs first.
    ~Handle() { sqlite3_close(db_); }
    sqlite3* get() const { return db_; }

    // First column of the first row as text ("NULL"), or "ERROR <message>".
    std::string Eval(const std::string& sql) const {
        sqlite3_stmt* st = nullptr;
        // Compilation errors, such as an unknown function or collation, end here; errors raised by
        // a function while it runs normally appear later, in sqlite3_step. Both come back in the
        // same "ERROR " form.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // The message is copied before the finalize because its buffer belongs to the
            // connection and a later SQLite call may overwrite it.
            std::string e = "ERROR " + std::string(sqlite3_errmsg(db_));
            // A failed prepare leaves st null, and sqlite3_finalize does nothing with a null
            // statement.
            sqlite3_finalize(st);
            return e;
        }
        std::string out;
        std::string rows;
        int rc;
        // Each row adds its first column to the same string, joined by ";", so a query over a
        // table compares its whole order at once, as in "árbol;azucar;Azúcar". Statements without
        // rows, such as CREATE or INSERT, give an empty string.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!rows.empty()) rows += ";";
            // The pointer is valid just until the next step or the finalize, so the text is
            // appended at once. It is null for an SQL NULL, which then reads the same as the text
            // 'NULL'.
            const unsigned char* t = sqlite3_column_text(st, 0);
            rows += t ? reinterpret_cast<const char*>(t) : "NULL";
        }
        // A failure after some rows drops those rows and returns the message alone. This has to
        // come before the finalize, while the connection still holds the error of the step.
        out = rc == SQLITE_DONE ? rows : "ERROR " + std::string(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// One row of the table below. Both fields point to string literals, so the table can be constant
// and copying a row costs nothing.
struct Expr {
    const char* sql;       // an expression, evaluated as SELECT <sql>
    const char* expected;  // text of the value; "ERROR [n]…" compares as a prefix
};

// GoogleTest finds this by the argument's type and uses it to show the parameter of a test. It
// must stay in the same namespace as Expr; without it the struct would be printed as raw bytes.
void PrintTo(const Expr& e, std::ostream* os) { *os << e.sql; }

// Each row runs alone on a new database, so rows may be moved or added freely. Several results are
// often joined with || into one text, and since a NULL would make the whole text NULL, values that
// may be NULL go through ifnull. DATEDIFF rows count boundaries crossed, not time elapsed: 23:59
// to 00:01 is 1 hour but 2 minutes. For 'wk' the boundary is Sunday: Saturday 6 to Sunday 7
// January 2024 gives 1, and 7 to 13 January gives 0, hence "10".
const Expr kExpressions[] = {
    // TSQL collation: case-insensitive, accent-sensitive, trailing blanks ignored, Ñ after N.
    {"'abc' = 'ABC   ' COLLATE TSQL", "1"},
    {"'á' = 'Á' COLLATE TSQL", "1"},
    {"'a' = 'á' COLLATE TSQL", "0"},
    {"'ábaco' COLLATE TSQL < 'b'", "1"},
    {"'ñu' COLLATE TSQL > 'nz' AND 'ñu' COLLATE TSQL < 'oa'", "1"},
    {"('abc' || char(9)) COLLATE TSQL < 'abc'", "1"},
    // TSQLDATE: dates as dates whatever their form, other text as TSQL.
    {"'20240105' = '2024-01-05 00:00:00.000' COLLATE TSQLDATE", "1"},
    {"'2024-01-05T10:00:00' COLLATE TSQLDATE > '20240105 09:59'", "1"},
    {"'2024-1-5' COLLATE TSQLDATE = '20240105'", "1"},
    {"'abc' = 'ABC' COLLATE TSQLDATE", "1"},

    // LIKE as the server reads it.
    {"'ABC' LIKE 'a_c'", "1"},
    {"'a%c' LIKE 'a[%]c'", "1"},
    {"'abc' LIKE 'a[%]c'", "0"},
    {"'B' LIKE '[a-c]'", "1"},
    {"'d' LIKE '[^a-c]' AND 'b' NOT LIKE '[^a-c]'", "1"},
    {"'Á' LIKE 'á%'", "1"},
    {"'á' LIKE 'a'", "0"},
    {"'abc  ' LIKE 'abc'", "1"},
    {"'abc' LIKE 'abc '", "0"},
    {"'10%' LIKE '10!%' ESCAPE '!'", "1"},
    {"'a[b' LIKE 'a[b'", "1"},
    {"'12a' LIKE '%[^0-9]%'", "1"},
    {"NULL LIKE 'a'", "NULL"},
    {"tsql_patindex('%[0-9]%', 'ab12')", "3"},
    {"tsql_patindex('%xyz%', 'abc')", "0"},
    {"tsql_patindex('ab%', 'abc')", "1"},

    // Text.
    {"tsql_len('ab  ')", "2"},
    {"tsql_len(12.5)", "4"},
    {"tsql_datalength('abc') || '/' || tsql_datalength(5)", "3/4"},
    {"tsql_left('abc', -1)", "ERROR [537] Invalid length parameter passed to the left function."},
    {"tsql_substring('abc', 2, -1)", "ERROR [537]"},
    {"tsql_substring('abcdef', -1, 4)", "ab"},
    {"tsql_substring(NULL, 1, 1)", "NULL"},
    {"tsql_charindex('', 'abc')", "0"},
    {"tsql_charindex('Ú', 'azúcar')", "3"},
    {"tsql_replace('Banana', 'AN', 'x')", "Bxxa"},
    {"tsql_stuff('abcdef', 2, 3, 'XY')", "aXYef"},
    {"tsql_stuff('abc', 5, 1, 'x')", "NULL"},
    {"tsql_reverse('añb')", "bña"},
    {"tsql_replicate('ab', 0) || '|' || ifnull(tsql_replicate('a', -1), 'NULL')", "|NULL"},
    {"tsql_str(123456789012, 10)", "**********"},
    {"tsql_str(-1.5)", "        -2"},
    {"tsql_ascii('€') || '/' || tsql_char(128) || '/' || ifnull(tsql_char(300), 'NULL')", "128/€/NULL"},
    {"tsql_upper('áéíóúüñ') || tsql_lower('ÁÉÍÓÚÜÑ')", "ÁÉÍÓÚÜÑáéíóúüñ"},
    {"tsql_isnumeric('12.5') || tsql_isnumeric('1e5') || tsql_isnumeric('abc') || tsql_isnumeric('') || "
     "tsql_isnumeric('1,000') || tsql_isnumeric(NULL)",
     "110010"},
    {"tsql_newid() LIKE '________-____-4___-____-____________'", "1"},

    // Numbers.
    {"tsql_round(2.5, 0) || '/' || tsql_round(-2.5, 0) || '/' || tsql_round(2.675, 2) || '/' || tsql_round(1.239, 2, 1)",
     "3.0/-3.0/2.68/1.23"},
    {"tsql_round(1250, -2) || '/' || tsql_round(-1250, -2)", "1300/-1300"},
    {"tsql_floor(-2.5) || '/' || tsql_ceiling('2.1') || '/' || tsql_floor(7)", "-3/3/7"},
    {"tsql_power(2, 10)", "1024"},

    // + - / % as T-SQL does them.
    {"tsql_add(NULL, 'x')", "NULL"},
    {"tsql_add('ab', 'c')", "abc"},
    {"tsql_add('1', 2)", "3"},
    {"tsql_add('', 2)", "2"},
    {"tsql_add('1.5', 2.0)", "3.5"},
    {"tsql_add('1.5', 2)", "ERROR [245] Conversion failed when converting the varchar value '1.5' to data type int."},
    {"tsql_add('abc', 2.5)", "ERROR [8114] Error converting data type varchar to float."},
    {"tsql_add('2024-01-31 10:00:00.000', 1)", "2024-02-01 10:00:00.000"},
    {"tsql_add(0.5, '2024-01-31 10:00:00.000')", "2024-01-31 22:00:00.000"},
    {"typeof(tsql_add(9223372036854775807, 1))", "real"},
    {"tsql_div(7, 2) || '/' || tsql_div(7.0, 2) || '/' || tsql_mod(7, 4) || '/' || tsql_div(-7, 2)", "3/3.5/3/-3"},
    {"tsql_div(1, 0)", "ERROR [8134] Divide by zero error encountered."},
    {"tsql_mod(7, 0.0)", "ERROR [8134] Divide by zero error encountered."},
    {"tsql_div('abc', 1)", "ERROR [245]"},

    // Dates.
    {"tsql_isdate('2024-02-29') || tsql_isdate('2023-02-29') || tsql_isdate('20240101 10:00') || "
     "tsql_isdate('2024-01-01T10:00:00.5') || tsql_isdate('31/12/2024') || tsql_isdate(NULL) || tsql_isdate(20240101)",
     "1011000"},
    {"tsql_datediff('yy', '2023-12-31', '2024-01-01')", "1"},
    {"tsql_datediff('hh', '2024-01-01 23:59', '2024-01-02 00:01')", "1"},
    {"tsql_datediff('mi', '2024-01-01 23:59', '2024-01-02 00:01')", "2"},
    {"tsql_datediff('wk', '2024-01-06', '2024-01-07') || tsql_datediff('wk', '2024-01-07', '2024-01-13')", "10"},
    {"tsql_datediff('dd', '2024-03-01', '20240101')", "-60"},
    {"tsql_datediff('qq', '2024-03-31', '2024-04-01')", "1"},
    {"tsql_datediff('ss', '2024-01-01 00:00:59', '2024-01-01 00:01:00')", "1"},
    {"tsql_dateadd('yy', 1, '2024-02-29')", "2025-02-28 00:00:00.000"},
    {"tsql_dateadd('hh', -1, '20240101')", "2023-12-31 23:00:00.000"},
    {"tsql_dateadd('mi', 90, '2024-01-01 10:00:00')", "2024-01-01 11:30:00.000"},
    {"tsql_datepart('dw', '2024-01-07') || '/' || tsql_datepart('dy', '2024-12-31') || '/' || "
     "tsql_datepart('qq', '2024-05-01') || '/' || tsql_datepart('wk', '2024-01-07') || '/' || "
     "tsql_datepart('ms', '2024-01-01 10:00:00.250')",
     "1/366/2/2/250"},
    {"tsql_year('2024-05-06') || tsql_month('2024-05-06') || tsql_day('2024-05-06')", "202456"},
    {"tsql_fn_solo_fecha('2024-05-06 23:59:59.997') || '/' || tsql_fn_solo_fecha('20240506') || '/' || "
     "ifnull(tsql_fn_solo_fecha(NULL), 'null')",
     "2024-05-06 00:00:00.000/2024-05-06 00:00:00.000/null"},
    {"tsql_fn_solo_fecha('abc')", "ERROR [241] Conversion failed when converting date and/or time from character string."},
    {"tsql_dateadd('xx', 1, '20240101')", "ERROR [155]"},
    {"tsql_datediff('dd', 'abc', '20240101')",
     "ERROR [241] Conversion failed when converting date and/or time from character string."},
    {"tsql_dateadd('yy', 8000, '20240101')", "ERROR [517]"},
    {"tsql_getdate() LIKE '____-__-__ __:__:__.___' AND tsql_isdate(tsql_getdate())", "1"},

    // CONVERT.
    {"tsql_convert('varchar(5)', 'abcdefg')", "abcde"},
    {"tsql_convert('char(5)', 'ab') || '|'", "ab   |"},
    {"tsql_convert('varchar(3)', 12345)", "*"},
    {"tsql_convert('varchar', 2.5) || '/' || tsql_convert('varchar', 10.0)", "2.5/10"},
    {"tsql_convert('int', ' 42 ') || '/' || tsql_convert('int', '') || '/' || tsql_convert('int', 4.9)", "42/0/4"},
    {"tsql_convert('int', '4.5')", "ERROR [245] Conversion failed when converting the varchar value '4.5' to data type int."},
    {"tsql_convert('tinyint', 300)", "ERROR [8115]"},
    {"tsql_convert('bit', 'true') || tsql_convert('bit', 5) || tsql_convert('bit', '0')", "110"},
    {"tsql_convert('decimal(10,2)', '3.456')", "3.46"},
    {"tsql_convert('decimal(3,1)', 123.4)", "ERROR [8115]"},
    {"tsql_convert('money', '$1,234.5')", "1234.5"},
    {"tsql_convert('numeric', 'x')", "ERROR [8114] Error converting data type varchar to numeric."},
    {"tsql_convert('float', '1e3')", "1000.0"},
    {"tsql_convert('datetime', '20240131')", "2024-01-31 00:00:00.000"},
    {"tsql_convert('datetime', '01/02/2024', 101)", "2024-01-02 00:00:00.000"},
    {"tsql_convert('datetime', '31/12/2024')", "2024-12-31 00:00:00.000"},
    {"tsql_convert('datetime', '31/12/24 10:30', 3)", "2024-12-31 10:30:00.000"},
    {"tsql_convert('date', '2024-01-31 10:00')", "2024-01-31"},
    {"tsql_convert('smalldatetime', '2024-01-31 10:00:29')", "2024-01-31 10:00:00.000"},
    {"tsql_convert('datetime', 1)", "1900-01-02 00:00:00.000"},
    {"tsql_convert('datetime', '2024-02-30')", "ERROR [241]"},
    {"tsql_convert('varchar(30)', '2024-01-31 10:05:07.123', 120)", "2024-01-31 10:05:07"},
    {"tsql_convert('varchar(30)', '2024-01-31 10:05:07.123', 121)", "2024-01-31 10:05:07.123"},
    {"tsql_convert('varchar(8)', '2024-01-31 10:05:07.123', 108)", "10:05:07"},
    {"tsql_convert('varchar(10)', '2024-01-31 10:05:07.123', 101)", "01/31/2024"},
    {"tsql_convert('varchar(30)', '2024-01-31 10:05:07.123', 100)", "Jan 31 2024 10:05AM"},
    {"tsql_convert('varchar(30)', 'no date', 103)", "no date"},
    // The date-only styles, every field padded.
    {"tsql_convert('varchar', '2005-03-07 10:05', 1) || '|' || tsql_convert('varchar', '2005-03-07', 101) || '|' || "
     "tsql_convert('varchar', '2005-03-07', 2) || '|' || tsql_convert('varchar', '2005-03-07', 102)",
     "03/07/05|03/07/2005|05.03.07|2005.03.07"},
    {"tsql_convert('varchar', '2005-03-07', 3) || '|' || tsql_convert('nvarchar', '2005-03-07 23:59:59.997', 103) || "
     "'|' || tsql_convert('varchar', '2005-03-07', 4) || '|' || tsql_convert('varchar', '2005-03-07', 104)",
     "07/03/05|07/03/2005|07.03.05|07.03.2005"},
    {"tsql_convert('varchar', '2005-03-07', 5) || '|' || tsql_convert('varchar', '2005-03-07', 105) || '|' || "
     "tsql_convert('varchar', '2005-03-07', 10) || '|' || tsql_convert('varchar', '2005-03-07', 110)",
     "07-03-05|07-03-2005|03-07-05|03-07-2005"},
    {"tsql_convert('varchar', '2005-03-07', 11) || '|' || tsql_convert('varchar', '2005-03-07', 111) || '|' || "
     "tsql_convert('varchar', '2005-03-07', 12) || '|' || tsql_convert('varchar', '2005-03-07', 112) || '|' || "
     "tsql_convert('varchar', '2005-03-07', 23) || '|' || tsql_convert('char(4)', '2005-03-07', 103)",
     "05/03/07|2005/03/07|050307|20050307|2005-03-07|07/0"},
    // Each CONVERT of a statement keeps its own type over the rows.
    {"group_concat(tsql_convert('char(3)', v) || tsql_convert('int', v) || tsql_convert('varchar', d, 103), ',') "
     "FROM (SELECT '1' AS v, '2024-01-31' AS d UNION ALL SELECT '22', '1999-12-01')",
     "1  131/01/2024,22 2201/12/1999"},
    {"tsql_try_convert('int', 'x')", "NULL"},
    {"tsql_convert('int', NULL)", "NULL"},
};

// Needs no state of its own: it exists to carry an Expr to the test body through GetParam().
class SqlFuncs : public ::testing::TestWithParam<Expr> {};

TEST_P(SqlFuncs, Evaluates) {
    Handle h;
    // Fatal on purpose: without the functions, nearly every expression would fail with a
    // misleading "no such function".
    ASSERT_EQ(ado::sqlfuncs::Register(h.get()), SQLITE_OK);
    const Expr& e = GetParam();
    // The expression is placed straight after SELECT, which is why a row of the table may also
    // bring its own FROM clause, as the group_concat one does.
    const std::string got = h.Eval(std::string("SELECT ") + e.sql);
    const std::string want = e.expected;
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // expected text begins with "ERROR".
    if (want.rfind("ERROR", 0) == 0) {
        // The result is cut to the length of the expected text, so "ERROR [537]" accepts whatever
        // message follows the number, while a longer expectation checks the wording too. A shorter
        // result is not cut and simply differs.
        EXPECT_EQ(got.substr(0, want.size()), want) << e.sql << " -> " << got;
    } else {
        EXPECT_EQ(got, want) << e.sql;
    }
}

// The tests are named by their position in the table, so a row inserted in the middle renumbers
// those after it; the SQL printed with a failure is the steadier way to find a row.
INSTANTIATE_TEST_SUITE_P(Expressions, SqlFuncs, ::testing::ValuesIn(kExpressions));

// Numbers in SQL text use '.' whatever the station's locale.
TEST(SqlFuncsLocale, NumbersIgnoreTheLocale) {
    // The second locale writes decimals with a comma, so any step that formats or parses through
    // the C locale would give "2,5" or accept '1,5' there and not under "C".
    for (const char* name : {"C", "es_AR.UTF-8"}) {
        // With a null name setlocale only asks for the current setting. The answer is copied
        // because the next setlocale call may reuse its buffer.
        const std::string before = std::setlocale(LC_ALL, nullptr);
        // A locale that cannot be set leaves the current one in force, so the continue below has
        // nothing to restore. It counts as a failure, as otherwise the comma case would go
        // unchecked without notice.
        if (!std::setlocale(LC_ALL, name)) {
            ADD_FAILURE() << "locale " << name << " is not installed";
            continue;
        }
        Handle h;
        // Registration happens after the locale is set, so anything it might read from the locale
        // is also covered.
        ado::sqlfuncs::Register(h.get());
        // The last term must be refused under both locales. Were '1,5' read as 1.5, the statement
        // would end normally and return the result of IS NULL instead of the error.
        EXPECT_EQ(h.Eval("SELECT tsql_convert('varchar', 2.5) || '/' || tsql_convert('decimal(10,2)', '3.456') || '/' || "
                         "tsql_str(3.14159, 6, 2) || '/' || tsql_add('1.5', 2.0) || '/' || tsql_convert('float', '1,5') "
                         "IS NULL"),
                  "ERROR [8114] Error converting data type varchar to float.")
            << name;
        // The same values without the refused term: 3.456 rounds to 3.46, 3.14159 in width 6 with
        // 2 decimals becomes "  3.14" with two leading blanks, and '1.5' plus 2.0 is 3.5.
        EXPECT_EQ(h.Eval("SELECT tsql_convert('varchar', 2.5) || '/' || tsql_convert('decimal(10,2)', '3.456') || '/' || "
                         "tsql_str(3.14159, 6, 2) || '/' || tsql_add('1.5', 2.0)"),
                  "2.5/3.46/  3.14/3.5")
            << name;
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        // The checks above are EXPECT, not ASSERT, so that a failed comparison still reaches this
        // line.
        std::setlocale(LC_ALL, before.c_str());
    }
}

TEST(SqlFuncsCollation, OrdersAsTheServer) {
    Handle h;
    ado::sqlfuncs::Register(h.get());
    // The collation is declared on the column, so ORDER BY, DISTINCT, IN and = below use it
    // without naming it in each query.
    h.Eval("CREATE TABLE t (w varchar(20) COLLATE TSQL)");
    h.Eval("INSERT INTO t VALUES ('Oso'), ('nube'), ('Ñandú'), ('banana'), ('Azúcar'), ('árbol'), ('azucar')");
    // Accents and case matter only between words that are otherwise equal: árbol comes before
    // azucar because r precedes z, and azucar before Azúcar because of the accent. Ñ counts as a
    // letter of its own, so Ñandú falls after nube and before Oso.
    EXPECT_EQ(h.Eval("SELECT w FROM t ORDER BY w"), "árbol;azucar;Azúcar;banana;nube;Ñandú;Oso");
    // 'AZUCAR ' matches azucar despite its case and trailing blank, but not Azúcar, whose accent
    // differs; 'OSO' matches Oso. That makes two distinct words.
    EXPECT_EQ(h.Eval("SELECT count(DISTINCT w) FROM t WHERE w IN ('AZUCAR ', 'OSO')"), "2");
    // An index built with the collation finds the row whatever the case.
    h.Eval("CREATE UNIQUE INDEX ix ON t (w)");
    EXPECT_EQ(h.Eval("SELECT w FROM t WHERE w = 'BANANA'"), "banana");
    // 'BANANA  ' equals the stored 'banana' under TSQL, so the unique index refuses it. The
    // wording is SQLite's own, since no back end stands between this handle and the test.
    EXPECT_EQ(h.Eval("INSERT INTO t VALUES ('BANANA  ')"), "ERROR UNIQUE constraint failed: t.w");
}

TEST(SqlFuncsCatalog, ObjectIdAndIdentCurrent) {
    Handle h;
    ado::sqlfuncs::Register(h.get());
    // A name that does not exist gives NULL and no error. The same holds for the identity below,
    // asked while the database has no AUTOINCREMENT table and so no sqlite_sequence either.
    EXPECT_EQ(h.Eval("SELECT tsql_object_id('dbo.T')"), "NULL");
    EXPECT_EQ(h.Eval("SELECT tsql_ident_current('T')"), "NULL");
    h.Eval("CREATE TABLE T (id INTEGER PRIMARY KEY AUTOINCREMENT, a int)");
    h.Eval("CREATE TABLE U (a int)");
    // Brackets and the owner are accepted around the name. The test asks for presence alone, so
    // the number may change.
    EXPECT_EQ(h.Eval("SELECT tsql_object_id('[dbo].[T]') IS NOT NULL"), "1");
    h.Eval("INSERT INTO T (a) VALUES (1), (2)");
    h.Eval("DELETE FROM T");
    // AUTOINCREMENT keeps the highest id in sqlite_sequence, so the answer is still 2 after the
    // DELETE has emptied the table. The lower case 't' also finds T.
    EXPECT_EQ(h.Eval("SELECT tsql_ident_current('t')"), "2");
    h.Eval("INSERT INTO U VALUES (7), (8), (9)");
    // U has no AUTOINCREMENT, so nothing is kept for it in sqlite_sequence. The 3 agrees with the
    // rowid of the third row, not with the stored values 7, 8 and 9.
    EXPECT_EQ(h.Eval("SELECT tsql_ident_current('U')"), "3");
}

// The module other SQLite clients load (the ODBC driver's handles).
TEST(SqlFuncsExtension, LoadsUnderBothEntryPoints) {
    // The directory comes from the build as a macro, and the module has to be built before this
    // test runs.
    const std::string path = std::string(QUENDARIL_BUILD_DIR) + "/src/quendaril_sqlext.so";
    // With a null entry SQLite looks for its generic entry name and then for one made from the
    // letters of the file name, where quendaril_sqlext gives sqlite3_quendarilsqlext_init. The
    // cast gives both list items one type, which the range loop needs.
    for (const char* entry : {static_cast<const char*>(nullptr), "sqlite3_quendarilsqlext_init"}) {
        // A new connection for each entry name, so functions left by the first load cannot make
        // the second one pass.
        Handle h;
        // SQLite keeps extension loading off by default, and sqlite3_load_extension would be
        // refused without this call.
        sqlite3_enable_load_extension(h.get(), 1);
        char* err = nullptr;
        ASSERT_EQ(sqlite3_load_extension(h.get(), path.c_str(), entry, &err), SQLITE_OK) << (err ? err : "");
        // Register is not called in this test, so the function and the collation can come from the
        // module alone. 'x' equals 'X  ' under TSQL, which adds the final 1.
        EXPECT_EQ(h.Eval("SELECT tsql_add('a', 'b') || ('x' = 'X  ' COLLATE TSQL)"), "ab1");
        EXPECT_EQ(h.Eval("SELECT tsql_div(1, 0)"), "ERROR [8134] Divide by zero error encountered.");
    }
}

}  // namespace
