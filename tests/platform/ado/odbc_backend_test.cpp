// The ODBC back end: connection strings for FreeTDS and other drivers, and a
// SQLite file reached through the SQLite ODBC driver, which must answer as the
// embedded back end does.
#include <gtest/gtest.h>

#include "support/env_guard.h"

#include <sqlite3.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/backend.h"
#include "platform/ado/column_checks.h"
#include "platform/ado/odbc_backend.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ado/sqlite_backend.h"
#include "support/test_db.h"

using namespace ado;

namespace {

using ScopedEnv = testsupport::EnvGuard;

// Runs a call that is expected to fail and returns the errors it carried. If nothing is thrown, it
// records a failure without stopping and returns an empty list, so callers assert on the list
// before they index it. An exception of another type passes through.
template <typename F>
std::vector<ProviderError> ErrorsOf(F&& call) {
    try {
        call();
    } catch (const BackendError& e) {
        return e.errors();
    }
    ADD_FAILURE() << "the call did not fail";
    return {};
}

// ---- connection strings ----

struct StringCase {
    const char* ado;
    const char* odbc;
    int timeout;  // login timeout with 7 passed by the caller
};

TEST(OdbcConnectionString, SqlServerGoesToFreeTds) {
    // Both variables are unset so that the defaults, FreeTDS and version 7.4, appear in the
    // expected strings whatever the machine has configured.
    ScopedEnv driver("QUENDARIL_ODBC_DRIVER", nullptr);
    ScopedEnv tds("QUENDARIL_TDS_VERSION", nullptr);
    // Different spellings of the keys lead to one output form: Server and Data Source become
    // SERVER, Initial Catalog becomes DATABASE, and the blank after "Database" is dropped. A port
    // after a comma moves to PORT, "tcp:" is removed and (local) becomes localhost. Inside braces
    // a closing brace is doubled, so a}b=; is written {a}}b=}.
    const StringCase cases[] = {
        // The string the data-access class builds.
        {"PROVIDER=SQLOLEDB;Server=srv01;Database =VAD10;UId=VAD10;Pwd=VAD10;Connect Timeout=5;",
         "DRIVER={FreeTDS};SERVER=srv01;DATABASE=VAD10;UID=VAD10;PWD=VAD10;TDS_Version=7.4;ClientCharset=UTF-8;", 5},
        {"PROVIDER=SQLOLEDB;Server=10.0.0.5,1433;Database =VAD10;UId=u;Pwd=p;",
         "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;DATABASE=VAD10;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8;",
         7},
        {"PROVIDER=SQLOLEDB;Server=srv01\\KEMARED;Database =VAD10;UId=u;Pwd=p;Connect Timeout=12;",
         "DRIVER={FreeTDS};SERVER=srv01\\KEMARED;DATABASE=VAD10;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8;", 12},
        // With a port the instance name is not needed.
        {"Provider=SQLNCLI11;Data Source=tcp:srv01\\KEMARED,1500;Initial Catalog=VAD10;User ID=u;Password=p;",
         "DRIVER={FreeTDS};SERVER=srv01;PORT=1500;DATABASE=VAD10;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8;", 7},
        {"PROVIDER=SQLOLEDB;Server=(local);Database =VAD10;UId=u;Pwd=p;",
         "DRIVER={FreeTDS};SERVER=localhost;DATABASE=VAD10;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8;", 7},
        // A password that would break the pair list is braced.
        {"PROVIDER=SQLOLEDB;Server=srv01;Database =VAD10;UId=u;Pwd={a;b};",
         "DRIVER={FreeTDS};SERVER=srv01;DATABASE=VAD10;UID=u;PWD={a;b};TDS_Version=7.4;ClientCharset=UTF-8;", 7},
        {"PROVIDER=SQLOLEDB;Server=srv01;Database =VAD10;UId=u;Pwd=a}b=;",
         "DRIVER={FreeTDS};SERVER=srv01;DATABASE=VAD10;UID=u;PWD={a}}b=};TDS_Version=7.4;ClientCharset=UTF-8;", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ado);
        // The 7 applies only where the string names no Connect Timeout; the 5 and the 12 in the
        // cases win over it.
        OdbcTarget t = MakeOdbcTarget(ConnectionParams::Parse(c.ado), 7);
        EXPECT_EQ(t.connectionString, c.odbc);
        EXPECT_EQ(t.loginTimeout, c.timeout);
        EXPECT_EQ(t.kind, OdbcTarget::Kind::SqlServer);
    }
}

TEST(OdbcConnectionString, BracedPasswordReadsBackWhole) {
    // What the driver reads from the braced value is the password as typed.
    OdbcTarget t = MakeOdbcTarget(ConnectionParams::Parse("PROVIDER=SQLOLEDB;Server=s;UId=u;Pwd={x;y=z};"), 5);
    // The target keeps the password without its braces, while the connection string must carry
    // them, or the semicolon would end the value after the x.
    EXPECT_EQ(t.password, "x;y=z");
    EXPECT_NE(t.connectionString.find("PWD={x;y=z};"), std::string::npos) << t.connectionString;
}

TEST(OdbcConnectionString, DriverAndTdsVersionComeFromTheEnvironment) {
    ScopedEnv driver("QUENDARIL_ODBC_DRIVER", "ODBC Driver 18 for SQL Server");
    ScopedEnv tds("QUENDARIL_TDS_VERSION", "7.3");
    // The configured name replaces FreeTDS inside the braces, and the rest of the string keeps its
    // form.
    EXPECT_EQ(OdbcConnectionString(ConnectionParams::Parse("PROVIDER=SQLOLEDB;Server=s;Database =d;UId=u;Pwd=p;")),
              "DRIVER={ODBC Driver 18 for SQL Server};SERVER=s;DATABASE=d;UID=u;PWD=p;TDS_Version=7.3;"
              "ClientCharset=UTF-8;");
}

TEST(OdbcConnectionString, GivenStringsPassThrough) {
    // The expected path is made absolute and normalized because the strings are compared as text,
    // so another spelling of the same path would not match.
    const std::string ext =
        "LoadExt=" +
        std::filesystem::absolute(QUENDARIL_BUILD_DIR "/src/quendaril_sqlext.so").lexically_normal().string() + ";";
    // Only the SQLite driver gets the extension appended. The second string lacks its final
    // semicolon and gains one first, so that LoadExt starts a new pair. Provider=MSDASQL is
    // dropped, since it addresses the data layer and not the driver.
    struct Case {
        const char* ado;
        std::string odbc;
        bool sqlite;
    } cases[] = {
        {"Driver=SQLite3;Database=/tmp/x.db;", "Driver=SQLite3;Database=/tmp/x.db;" + ext, true},
        {"Driver={SQLite3};Database=/tmp/x.db", "Driver={SQLite3};Database=/tmp/x.db;" + ext, true},
        // An extension the string names already is left alone.
        {"Driver=SQLite3;Database=/tmp/x.db;LoadExt=/opt/other.so;", "Driver=SQLite3;Database=/tmp/x.db;LoadExt=/opt/other.so;",
         true},
        {"Provider=MSDASQL;DSN=Ventas;UID=u;PWD=p;", "DSN=Ventas;UID=u;PWD=p;", false},
        {"Driver={FreeTDS};Server=s;Port=1433;", "Driver={FreeTDS};Server=s;Port=1433;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ado);
        OdbcTarget t = MakeOdbcTarget(ConnectionParams::Parse(c.ado), 3);
        EXPECT_EQ(t.connectionString, c.odbc);
        EXPECT_EQ(t.sqliteDriver, c.sqlite);
        // None of these strings names a timeout, so the caller's 3 stands in each case.
        EXPECT_EQ(t.loginTimeout, 3);
    }
}

TEST(OdbcConnectionString, OracleNeedsAnInstalledDriver) {
    const char* ado = "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=VENTAS;Password=Clave99;";
    // An unset variable and a driver that is not installed must give the same error. The cast
    // gives both elements one type, which the loop's braced list needs. The second pass holds on
    // machines without a driver of that name.
    for (const char* configured : {static_cast<const char*>(nullptr), "Oracle 21 ODBC driver"}) {
        SCOPED_TRACE(configured ? configured : "(unset)");
        ScopedEnv env("QUENDARIL_ODBC_ORACLE_DRIVER", configured);
        auto errors = ErrorsOf([&] { MakeOdbcTarget(ConnectionParams::Parse(ado), 5); });
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].description,
                  "Oracle: no hay un controlador ODBC de Oracle configurado (QUENDARIL_ODBC_ORACLE_DRIVER).");
        EXPECT_EQ(errors[0].number, hr::kUnspecified);
        EXPECT_EQ(errors[0].sqlState, "IM002");
    }
    // Any driver the driver manager knows is taken as given.
    ScopedEnv env("QUENDARIL_ODBC_ORACLE_DRIVER", "SQLite3");
    // The SQLite driver only supplies a name the driver manager knows. The target is built and
    // never opened, so the test needs no Oracle server; Data Source goes out as DBQ.
    OdbcTarget t = MakeOdbcTarget(ConnectionParams::Parse(ado), 5);
    EXPECT_EQ(t.kind, OdbcTarget::Kind::Oracle);
    EXPECT_EQ(t.connectionString, "DRIVER={SQLite3};DBQ=ORCL;UID=VENTAS;PWD=Clave99;");
}

TEST(OdbcConnectionString, UnknownProviderFails) {
    // The failure comes while the target is being built, before any driver is contacted.
    auto errors = ErrorsOf([] { MakeOdbcTarget(ConnectionParams::Parse("Provider=Foo.Bar;Data Source=x;"), 5); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].sqlState, "IM002");
}

TEST(OdbcDiagnostics, SqlStatesMapToAdoNumbers) {
    // Class 23 and class 08 map as a whole in the cases here, but class 22 is split: 22001 is an
    // overflow, 22005, 22007 and 22018 are conversions, and 22003 falls through to the general
    // command error.
    const std::pair<const char*, long> cases[] = {
        {"23000", hr::kIntegrityViolation}, {"23505", hr::kIntegrityViolation}, {"22001", hr::kDataOverflow},
        {"22018", hr::kConversion},         {"22005", hr::kConversion},         {"22007", hr::kConversion},
        {"08S01", hr::kUnspecified},        {"08001", hr::kUnspecified},        {"42000", hr::kErrorsInCommand},
        {"HY000", hr::kErrorsInCommand},    {"01000", hr::kErrorsInCommand},    {"22003", hr::kErrorsInCommand},
    };
    for (const auto& [state, number] : cases) EXPECT_EQ(HResultForSqlState(state), number) << state;
}

TEST(OdbcDiagnostics, DriverPrefixesAreStripped) {
    // Only bracketed groups at the very start are removed, however many there are; the last case
    // keeps the brackets in the middle of its text.
    EXPECT_EQ(StripOdbcPrefixes("[unixODBC][FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'PK_T'."),
              "Violation of PRIMARY KEY constraint 'PK_T'.");
    EXPECT_EQ(StripOdbcPrefixes("[SQLite]UNIQUE constraint failed: T.D (19)"), "UNIQUE constraint failed: T.D (19)");
    EXPECT_EQ(StripOdbcPrefixes("Plain text [with brackets]"), "Plain text [with brackets]");
}

TEST(OdbcConnect, PasswordNeverReachesErrors) {
    // A distinctive text, so that finding it anywhere in an error can only mean that the password
    // was copied there.
    const std::string password = "Zq9-sekret";
    // Nothing listens on port 1; a driver that does not exist fails in the driver manager.
    const std::string strings[] = {
        "PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =VAD10;UId=VAD10;Pwd=" + password + ";Connect Timeout=2;",
        "Driver={No Such Driver};Server=x;UID=u;PWD=" + password + ";",
    };
    for (const auto& s : strings) {
        SCOPED_TRACE(s);
        try {
            OpenOdbcBackend(ConnectionParams::Parse(s), 2);
            ADD_FAILURE() << "connected";
        } catch (const BackendError& e) {
            // Without this check an empty list would let the loop below pass with nothing
            // examined.
            ASSERT_FALSE(e.errors().empty());
            EXPECT_EQ(std::string(e.what()).find(password), std::string::npos);
            for (const auto& pe : e.errors()) {
                EXPECT_EQ(pe.number, hr::kUnspecified);
                EXPECT_FALSE(pe.sqlState.empty());
                // Each text field is searched, not just the description, since a driver may repeat
                // parts of the connection string in its message.
                for (const std::string* text : {&pe.description, &pe.source, &pe.sqlState})
                    EXPECT_EQ(text->find(password), std::string::npos) << *text;
                // No bracket left means that the driver prefixes were removed, for the driver
                // manager's own errors too.
                EXPECT_EQ(pe.description.find('['), std::string::npos) << pe.description;
            }
        }
    }
}

TEST(OdbcConnect, FreeTdsFailureSpeaksAsSqlServer) {
    auto errors = ErrorsOf([] {
        OpenOdbcBackend(ConnectionParams::Parse("PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =X;UId=u;Pwd=p;"), 2);
    });
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].source, "Microsoft OLE DB Provider for SQL Server");
    // Only the class is compared, because the last three characters depend on how the driver
    // reports the refused connection. The test needs a FreeTDS that the driver manager can load.
    EXPECT_EQ(errors[0].sqlState.substr(0, 2), "08");
}

// ---- a SQLite file through the SQLite ODBC driver ----

// The tables as the rewritten T-SQL DDL leaves them, written with the plain
// SQLite API so that both back ends read the same file.
const char* const kSchema = R"sql(
CREATE TABLE T (
  A varchar(5) COLLATE TSQL NOT NULL,
  B money NULL,
  C DATETIME TEXT COLLATE TSQLDATE NULL,
  D int NOT NULL,
  CONSTRAINT PK_T PRIMARY KEY (D));
CREATE TABLE ART (
  CODIGO varchar(25) COLLATE TSQL NOT NULL,
  DESCRIPCION varchar(40) COLLATE TSQL NOT NULL,
  RUBRO char(4) COLLATE TSQL NULL,
  PRECIO money NULL,
  COSTO decimal(18,4) NULL,
  PESO float NULL,
  STOCK int NULL,
  ACTIVO bit NULL,
  ALTA DATETIME TEXT COLLATE TSQLDATE NULL,
  NOTAS text COLLATE TSQL NULL,
  FOTO image NULL,
  CONSTRAINT PK_ART PRIMARY KEY (CODIGO));
CREATE TABLE PRECIOS (
  LISTA int NOT NULL,
  CODIGO varchar(25) COLLATE TSQL NOT NULL,
  PRECIO money NULL,
  CONSTRAINT PK_PRECIOS PRIMARY KEY (CODIGO, LISTA));
CREATE TABLE MOVS (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO varchar(25) NOT NULL, CANT int NULL);
INSERT INTO ART VALUES ('A1', 'Tornillo 5 mm', 'FERR', 10.5, 7.125, 0.25, 100, 1, '2026-12-01 00:00:00.000', NULL, NULL);
INSERT INTO ART VALUES ('A2', 'Tuerca ñandú', NULL, NULL, 0.0001, NULL, -3, 0, '2025-02-28 13:45:10.250', 'corta', X'00FF10');
INSERT INTO ART VALUES ('B7', 'Arandela', 'FERR', 123456.7891, NULL, 1e-3, NULL, NULL, NULL, NULL, NULL);
INSERT INTO PRECIOS VALUES (1, 'A1', 11), (2, 'A1', 12.25), (1, 'B7', 0.5);
)sql";

// Writes a new SQLite file for each test through the plain API, closes it and opens it through the
// ODBC driver. Tests run statements on odbc_ directly or through Query and Count, and OpenEmbedded
// gives a second reader on the same file for comparisons.
class SqliteThroughOdbc : public ::testing::Test {
protected:
    void SetUp() override {
        // The file's name matters: without its extension it is the database name that
        // KeysIdentityAndDatabaseName expects.
        file_ = folder_.file("odbc.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // Has to come before the schema, whose columns name the collations TSQL and TSQLDATE;
        // plain SQLite has neither and could not build the key indexes on such columns.
        ASSERT_EQ(sqlfuncs::Register(db), SQLITE_OK);
        char* msg = nullptr;
        int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &msg);
        // The message is copied and the handle closed before the assertion, because a failing
        // ASSERT leaves SetUp at once and would skip the release.
        std::string text = msg ? msg : "";
        sqlite3_free(msg);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
        odbc_ = OpenOdbcBackend(ConnectionParams::Parse("Driver=SQLite3;Database=" + file_ + ";"), 5);
    }

    std::unique_ptr<Backend> OpenEmbedded() {
        return OpenSqliteBackend(ConnectionParams::Parse("Provider=SQLite;Data Source=" + file_ + ";"), 5);
    }

    // Asks for rows and expects exactly one result set. A wrong count is recorded without stopping
    // the test, so an empty result is returned when there is no set to take.
    ResultSet Query(const std::string& sql) {
        ExecResult r = odbc_->Execute(sql, true);
        EXPECT_EQ(r.sets.size(), 1u) << sql;
        return r.sets.empty() ? ResultSet{} : r.sets.front();
    }

    // The text is placed straight after FROM, so a caller may add a WHERE clause to the table
    // name. The checked at() throws on an empty result instead of reading past its end.
    long Count(const std::string& table) { return static_cast<long>(Query("SELECT COUNT(*) FROM " + table).rows.at(0).at(0).ToInt()); }

    testsupport::TestFolder folder_;
    std::string file_;
    // Declared last and so destroyed first: the connection lets go of the file before the folder
    // that holds it goes away.
    std::unique_ptr<Backend> odbc_;
};

TEST_F(SqliteThroughOdbc, RowsAndTypes) {
    EXPECT_EQ(odbc_->Dbms(), "SQLite");
    EXPECT_TRUE(odbc_->Alive());
    ResultSet rs = Query("SELECT CODIGO, DESCRIPCION, RUBRO, PRECIO, COSTO, PESO, STOCK, ACTIVO, ALTA, FOTO "
                         "FROM ART ORDER BY CODIGO");
    ASSERT_EQ(rs.columns.size(), 10u);
    // For text the size is the declared length, for the other types a fixed one, such as 8 for
    // money. The nullable flag follows the NOT NULL of the schema.
    const adotest::ColumnaEsperada expect[] = {
        {"CODIGO", adVarChar, 25, false}, {"DESCRIPCION", adVarChar, 40, false}, {"RUBRO", adChar, 4, true},
        {"PRECIO", adCurrency, 8, true},  {"COSTO", adNumeric, 19, true},        {"PESO", adDouble, 8, true},
        {"STOCK", adInteger, 4, true},    {"ACTIVO", adBoolean, 2, true},        {"ALTA", adDBTimeStamp, 16, true},
        {"FOTO", adLongVarBinary, 2147483647, true},
    };
    adotest::ExpectColumns(rs, expect, "ART");
    // Column 4 is COSTO, declared decimal(18,4); its precision and scale come from that
    // declaration, while its defined size stays 19.
    EXPECT_EQ(rs.columns[4].precision, 18);
    EXPECT_EQ(rs.columns[4].numericScale, 4);

    ASSERT_EQ(rs.rows.size(), 3u);
    const auto& a1 = rs.rows[0];
    EXPECT_EQ(a1[0], Value("A1"));
    EXPECT_EQ(a1[2], Value("FERR"));
    // Raw currency counts ten-thousandths, so 10.5 is 105000. The decimal column arrives as the
    // same kind of value: 7.125 is 71250.
    EXPECT_EQ(a1[3], Value(Currency::FromRaw(105000)));
    EXPECT_EQ(a1[4], Value(Currency::FromRaw(71250)));
    EXPECT_EQ(a1[5], Value(0.25));
    EXPECT_EQ(a1[6], Value(100));
    EXPECT_EQ(a1[7], Value(true));
    EXPECT_EQ(a1[8], Value(DateTime::FromParts(2026, 12, 1)));
    EXPECT_TRUE(a1[9].IsNull());

    const auto& a2 = rs.rows[1];
    EXPECT_EQ(a2[1], Value("Tuerca ñandú"));
    EXPECT_TRUE(a2[2].IsNull());
    EXPECT_TRUE(a2[3].IsNull());
    // 0.0001 is the smallest step a currency value can hold, raw 1; a detour through a rounded
    // text would lose it.
    EXPECT_EQ(a2[4], Value(Currency::FromRaw(1)));
    EXPECT_EQ(a2[6], Value(-3));
    EXPECT_EQ(a2[7], Value(false));
    EXPECT_EQ(a2[8], Value(DateTime::FromParts(2025, 2, 28, 13, 45, 10, 250)));
    // The first byte is zero, so the value has to be read by its length; treated as a terminated
    // string it would come out empty.
    EXPECT_EQ(a2[9], Value(Bytes{0x00, 0xFF, 0x10}));

    EXPECT_EQ(rs.rows[2][3], Value(Currency::FromRaw(1234567891)));
}

// The station's locale writes decimals with a comma; what the driver hands
// over must still read as the same amounts.
TEST_F(SqliteThroughOdbc, AmountsReadAlikeInTheArgentineLocale) {
    // Holds the process-wide locale while the loop changes it. The name is copied into a string
    // because a later setlocale call may overwrite the buffer it returned, and the destructor
    // restores it even when an ASSERT leaves the test early.
    struct Locale {
        std::string old;
        Locale() : old(std::setlocale(LC_ALL, nullptr)) {}
        ~Locale() { std::setlocale(LC_ALL, old.c_str()); }
    } restore;
    for (const char* name : {"C", "es_AR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, name)) {
            // A missing locale counts as a failure and not as a skip, so the comma case cannot go
            // untested unnoticed; the loop still goes on to the next name.
            ADD_FAILURE() << "locale " << name << " is not installed";
            continue;
        }
        SCOPED_TRACE(name);
        // COSTO is NULL for B7, which is why the checks on the second row cover only the price and
        // the weight.
        ResultSet rs = Query("SELECT PRECIO, COSTO, PESO FROM ART WHERE CODIGO IN ('A1', 'B7') ORDER BY CODIGO");
        ASSERT_EQ(rs.rows.size(), 2u);
        EXPECT_EQ(rs.rows[0][0], Value(Currency::FromRaw(105000)));
        EXPECT_EQ(rs.rows[0][1], Value(Currency::FromRaw(71250)));
        EXPECT_EQ(rs.rows[0][2], Value(0.25));
        EXPECT_EQ(rs.rows[1][0], Value(Currency::FromRaw(1234567891)));
        EXPECT_EQ(rs.rows[1][2], Value(0.001));
    }
}

TEST_F(SqliteThroughOdbc, LongTextAndBytesComeWhole) {
    // Longer than one read buffer, with two-byte characters across its edges.
    std::string text;
    // Every step adds two bytes, one two-byte letter or two plain ones, so the text is 14000 bytes
    // long but has fewer characters; a length taken in the wrong unit would cut it.
    for (int i = 0; i < 7000; ++i) text += (i % 3 == 0) ? "ñ" : "ab";
    std::string hex;
    Bytes bytes;
    for (int i = 0; i < 20000; ++i) {
        // Multiplying by 7, an odd number, and keeping the low byte runs through all 256 values,
        // zero included, before repeating, so no byte value goes untested.
        bytes.push_back(static_cast<uint8_t>(i * 7));
        char h[3];
        std::snprintf(h, sizeof h, "%02X", bytes.back());
        hex += h;
    }
    // The 0x form is how T-SQL writes binary data. SQLite reads 0x as an integer, so the back end
    // has to turn it into a blob literal first.
    odbc_->Execute("UPDATE ART SET NOTAS = '" + text + "', FOTO = 0x" + hex + " WHERE CODIGO = 'A1'", false);
    ResultSet rs = Query("SELECT NOTAS, FOTO FROM ART WHERE CODIGO = 'A1'");
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(rs.rows[0][0].ToString(), text);
    EXPECT_EQ(rs.rows[0][1].ToBytes(), bytes);
    EXPECT_EQ(rs.columns[0].type, adLongVarChar);
}

TEST_F(SqliteThroughOdbc, TSqlIsRewritten) {
    // TOP, + between texts and isnull are T-SQL and have to be translated for SQLite. A2 has no
    // RUBRO, so its label takes the substitute and reads A2-NADA.
    ResultSet rs = Query("SELECT TOP 2 CODIGO + '-' + isnull(RUBRO, 'NADA') AS ETIQUETA, isnull(PRECIO, 0) AS P "
                         "FROM ART ORDER BY CODIGO");
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(rs.rows[0][0], Value("A1-FERR"));
    EXPECT_EQ(rs.rows[1][0], Value("A2-NADA"));
    // Text compares as SQL Server's collation does: no case, no trailing blanks.
    EXPECT_EQ(Query("SELECT CODIGO FROM ART WHERE CODIGO = 'a1  '").rows.size(), 1u);

    ExecResult upd = odbc_->Execute("UPDATE PRECIOS SET PRECIO = PRECIO + 1 WHERE CODIGO = 'A1'", false);
    // A1 appears in lists 1 and 2, hence two rows. The update after it matches nothing and must
    // report 0, a real count and not an unknown one.
    EXPECT_EQ(upd.recordsAffected, 2);
    ExecResult none = odbc_->Execute("UPDATE PRECIOS SET PRECIO = 0 WHERE CODIGO = 'ZZ'", false);
    EXPECT_EQ(none.recordsAffected, 0);
}

// A refusal the batch raises itself comes back as SQL Server gives it: its
// number and its own words, without the driver's code.
TEST_F(SqliteThroughOdbc, RaiserrorGivesItsOwnWords) {
    // Table T starts empty, so the NOT EXISTS holds and the RAISERROR runs.
    auto errors = ErrorsOf([&] {
        odbc_->Execute("IF NOT EXISTS (SELECT * FROM T WHERE A = 'ninguno') RAISERROR('El número ya fue usado (otra "
                       "estación)', 16, 1)",
                       false);
    });
    ASSERT_FALSE(errors.empty());
    // 50000 is the number SQL Server gives to a message raised from plain text.
    EXPECT_EQ(errors.front().nativeError, 50000);
    EXPECT_EQ(errors.front().description, "El número ya fue usado (otra estación)");
    long native = 0;
    std::string text;
    // The driver's own constraint message must not be mistaken for one raised by the batch, so the
    // function reports false for it.
    EXPECT_FALSE(NativoDeNuestrasFunciones("[SQLite]UNIQUE constraint failed: T.A (19)", native, text));
}

TEST_F(SqliteThroughOdbc, DuplicateKeyGivesTheDriversError) {
    // The two inserts are separated by a bare carriage return and share the key D = 1. With no
    // transaction open, the first one stays when the second fails, which is the single row counted
    // at the end.
    auto errors = ErrorsOf([&] { odbc_->Execute("INSERT INTO T (A, B, D) VALUES ('x', 1, 1)\r"
                                                "INSERT INTO T (A, B, D) VALUES ('y', 2, 1)", false); });
    ASSERT_FALSE(errors.empty());
    const ProviderError& e = errors.front();
    // The SQLite driver's own state and number: not remapped.
    EXPECT_EQ(e.sqlState, "HY000");
    EXPECT_EQ(e.nativeError, SQLITE_CONSTRAINT);
    EXPECT_EQ(e.number, hr::kErrorsInCommand);
    EXPECT_EQ(e.source, "Microsoft OLE DB Provider for ODBC Drivers");
    EXPECT_NE(e.description.find("UNIQUE constraint failed"), std::string::npos) << e.description;
    EXPECT_EQ(e.description.find('['), std::string::npos) << e.description;
    // Still known for a duplicate key.
    EXPECT_TRUE(ClaveDuplicada(e));
    EXPECT_EQ(Count("T"), 1);
}

TEST_F(SqliteThroughOdbc, FailedTransactionRollsBackEverything) {
    // Through the connection's own calls.
    odbc_->BeginTrans();
    EXPECT_TRUE(odbc_->InTransaction());
    odbc_->Execute("INSERT INTO T (A, D) VALUES ('a', 1)", false);
    odbc_->Execute("INSERT INTO T (A, D) VALUES ('b', 2)", false);
    // The third insert repeats key 2. The failure does not end the transaction; the explicit
    // rollback does, and it takes the first two rows with it.
    EXPECT_THROW(odbc_->Execute("INSERT INTO T (A, D) VALUES ('c', 2)", false), BackendError);
    odbc_->RollbackTrans();
    EXPECT_FALSE(odbc_->InTransaction());
    EXPECT_EQ(Count("T"), 0);

    // As the save runner sends it: one batch that opens the transaction, then
    // ROLLBACK in a statement of its own.
    EXPECT_THROW(odbc_->Execute("BEGIN TRANSACTION \r\r\rINSERT INTO T (A, D) VALUES ('a', 1)\r"
                                "INSERT INTO T (A, D) VALUES ('b', 2)\rINSERT INTO T (A, D) VALUES ('c', 2)\r",
                                false),
                 BackendError);
    // The batch stopped at its third insert with the transaction still open, so the caller has to
    // send the ROLLBACK; until then the first two rows are pending.
    EXPECT_TRUE(odbc_->InTransaction());
    odbc_->Execute("ROLLBACK TRANSACTION", false);
    EXPECT_FALSE(odbc_->InTransaction());
    EXPECT_EQ(Count("T"), 0);

    // And the same batch without the failure commits.
    odbc_->Execute("BEGIN TRANSACTION \r\r\rINSERT INTO T (A, D) VALUES ('a', 1)\rINSERT INTO T (A, D) VALUES ('b', 2)\r",
                   false);
    odbc_->Execute("COMMIT TRANSACTION", false);
    EXPECT_FALSE(odbc_->InTransaction());
    // Keys 1 and 2 can be inserted again only because both earlier attempts were fully undone.
    EXPECT_EQ(Count("T"), 2);

    // Nothing is open any more, so this commit has no transaction to close and must fail with SQL
    // Server's number for that case.
    auto errors = ErrorsOf([&] { odbc_->CommitTrans(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 3902);
}

TEST_F(SqliteThroughOdbc, KeysIdentityAndDatabaseName) {
    EXPECT_EQ(odbc_->PrimaryKey("T"), std::vector<std::string>{"D"});
    // The key columns come in the order of the constraint, CODIGO before LISTA, although the table
    // declares LISTA first. The name is found in another case, and the next check adds the owner
    // and brackets.
    EXPECT_EQ(odbc_->PrimaryKey("precios"), (std::vector<std::string>{"CODIGO", "LISTA"}));
    EXPECT_EQ(odbc_->PrimaryKey("[dbo].[ART]"), std::vector<std::string>{"CODIGO"});

    odbc_->Execute("INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 5)", false);
    odbc_->Execute("INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 6)", false);
    // The numbering starts at 1 in an empty table, so the second insert gets 2.
    EXPECT_EQ(odbc_->LastIdentity(), Value(2));

    EXPECT_EQ(odbc_->DefaultDatabase(), "odbc");
    // The open file may be named without regard to case, in brackets, with its extension or by its
    // full path; each is accepted and leaves the database name as it was. The explicit strings
    // give the list a single element type.
    for (const std::string& name : {std::string("ODBC"), std::string("[odbc]"), std::string("odbc.db"), file_})
        EXPECT_NO_THROW(odbc_->SetDefaultDatabase(name)) << name;
    EXPECT_EQ(odbc_->DefaultDatabase(), "odbc");
    // A file holds one database, so switching to another name is refused with the number SQL
    // Server uses for an unknown database.
    auto errors = ErrorsOf([&] { odbc_->SetDefaultDatabase("VAD10"); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 911);
    odbc_->SetCommandTimeout(30);
    EXPECT_EQ(Count("ART"), 3);
}

// The road of a T-SQL server (the batch sent whole, its results gathered with
// SQLMoreResults), run here on the SQLite file with statements it understands.
TEST_F(SqliteThroughOdbc, WholeBatchesGatherResultsAndErrors) {
    OdbcTarget target = MakeOdbcTarget(ConnectionParams::Parse("Driver=SQLite3;Database=" + file_ + ";"), 5);
    // The flag must be set on the target before it is opened. It sends batches down the server
    // road although the driver is SQLite's; odbc_ stays open on the same file as a second
    // connection.
    target.sendBatchesWhole = true;
    std::unique_ptr<Backend> db = OpenOdbcBackend(target);

    ExecResult read = db->Execute("SELECT CODIGO, PRECIO FROM ART ORDER BY CODIGO", true);
    ASSERT_EQ(read.sets.size(), 1u);
    ASSERT_EQ(read.sets[0].rows.size(), 3u);
    EXPECT_EQ(read.sets[0].rows[0][1], Value(Currency::FromRaw(105000)));
    // A statement that reads has no count of rows written, so -1 is reported and not 0, which
    // would mean that an update matched nothing.
    EXPECT_EQ(read.recordsAffected, -1);
    // With the second argument false the statement runs, but its rows are not collected.
    EXPECT_TRUE(db->Execute("SELECT CODIGO FROM ART", false).sets.empty());

    // List 1 has a price for A1 and one for B7, so two rows change.
    EXPECT_EQ(db->Execute("UPDATE PRECIOS SET PRECIO = 1 WHERE LISTA = 1", false).recordsAffected, 2);
    EXPECT_EQ(db->Execute("UPDATE PRECIOS SET PRECIO = 1 WHERE LISTA = 99", false).recordsAffected, 0);

    auto errors = ErrorsOf([&] { db->Execute("INSERT INTO PRECIOS (LISTA, CODIGO) VALUES (1, 'A1')", false); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, SQLITE_CONSTRAINT);
    // A refused statement must not leave the connection marked as lost.
    EXPECT_TRUE(db->Alive());
}

// On the same road a query streams the rows Execute gathers; a stream still
// open is read to its end before the connection runs anything else (one
// statement active at a time), so it keeps the rows it was opened on. A
// statement that gives no rows opens no stream; one that fails is refused
// at the opening.
TEST_F(SqliteThroughOdbc, WholeBatchesStreamTheirRows) {
    OdbcTarget target = MakeOdbcTarget(ConnectionParams::Parse("Driver=SQLite3;Database=" + file_ + ";"), 5);
    target.sendBatchesWhole = true;
    std::unique_ptr<Backend> db = OpenOdbcBackend(target);
    const std::string sql = "SELECT CODIGO, PRECIO, PESO FROM ART ORDER BY CODIGO";
    // Gathered before the stream is opened and before the update, so it is the reference for the
    // rows the stream has to deliver.
    const ExecResult read = db->Execute(sql, true);
    ASSERT_EQ(read.sets.size(), 1u);

    std::unique_ptr<RowStream> stream = db->OpenStream(sql);
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->Columns().size(), read.sets[0].columns.size());
    for (size_t i = 0; i < stream->Columns().size(); ++i) EXPECT_EQ(stream->Columns()[i].type, read.sets[0].columns[i].type);
    std::vector<Value> row;
    std::vector<std::vector<Value>> rows;
    ASSERT_TRUE(stream->Next(row));
    rows.push_back(row);
    // One of three rows has been read when this update runs on the same connection. The back end
    // has to take in the other two first, so they keep their old prices although the table now
    // holds 0 in all three.
    EXPECT_EQ(db->Execute("UPDATE ART SET PRECIO = 0", false).recordsAffected, 3);
    while (stream->Next(row)) rows.push_back(row);
    ASSERT_EQ(rows.size(), read.sets[0].rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) EXPECT_EQ(rows[r][c], read.sets[0].rows[r][c]) << r << "," << c;
    // The batch had a single statement, so nothing is left after its rows.
    EXPECT_TRUE(stream->TakeFollowing().empty());

    // A null stream means no rows and not that nothing happened: the next line counts the row this
    // update changed. Only A1 matches there, because the earlier update set every price to 0.
    EXPECT_EQ(db->OpenStream("UPDATE ART SET PRECIO = 1 WHERE CODIGO = 'A1'"), nullptr);
    EXPECT_EQ(Count("ART WHERE PRECIO = 1"), 1);
    auto errors = ErrorsOf([&] { db->OpenStream("INSERT INTO PRECIOS (LISTA, CODIGO) VALUES (1, 'A1')"); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, SQLITE_CONSTRAINT);
}

// Both back ends must describe and return a result set alike.
void ExpectSameSets(const ResultSet& x, const ResultSet& y) {
    // The column counts must agree before the loop, which indexes both sides with the first one's
    // positions; the row counts are asserted for the same reason.
    ASSERT_EQ(x.columns.size(), y.columns.size());
    for (size_t i = 0; i < x.columns.size(); ++i) {
        SCOPED_TRACE(x.columns[i].name);
        EXPECT_EQ(x.columns[i].name, y.columns[i].name);
        EXPECT_EQ(x.columns[i].type, y.columns[i].type);
        EXPECT_EQ(x.columns[i].definedSize, y.columns[i].definedSize);
        EXPECT_EQ(x.columns[i].precision, y.columns[i].precision);
        EXPECT_EQ(x.columns[i].numericScale, y.columns[i].numericScale);
        EXPECT_EQ(x.columns[i].nullable, y.columns[i].nullable);
        EXPECT_EQ(x.columns[i].baseTable, y.columns[i].baseTable);
    }
    ASSERT_EQ(x.rows.size(), y.rows.size());
    // The type is compared along with the value, since equal numbers held in different types would
    // still behave differently for a caller. Both values are printed as text to make a mismatch
    // readable.
    for (size_t r = 0; r < x.rows.size(); ++r)
        for (size_t i = 0; i < x.columns.size(); ++i)
            EXPECT_TRUE(x.rows[r][i] == y.rows[r][i] && x.rows[r][i].type() == y.rows[r][i].type())
                << "row " << r << " column " << x.columns[i].name << ": " << x.rows[r][i].AsText() << " / "
                << y.rows[r][i].AsText();
}

// Runs one statement on both back ends, the embedded one first, and compares the two answers. The
// trace puts the SQL into each failure message, as many statements pass through here.
void ExpectSameAnswer(Backend& embedded, Backend& odbc, const std::string& sql) {
    SCOPED_TRACE(sql);
    ExecResult a = embedded.Execute(sql, true);
    ExecResult b = odbc.Execute(sql, true);
    ASSERT_EQ(a.sets.size(), 1u);
    ASSERT_EQ(b.sets.size(), 1u);
    ExpectSameSets(a.sets[0], b.sets[0]);
}

// The same statements on the same file give the same rows and descriptions
// through the embedded back end and through the SQLite ODBC driver.
TEST_F(SqliteThroughOdbc, AnswersAsTheEmbeddedBackEnd) {
    std::unique_ptr<Backend> embedded = OpenEmbedded();
    // Rows are compared by position, so statements that can return several carry an ORDER BY. The
    // one with 1 = 0 returns none and checks that the columns are described without data to look
    // at; the last one mixes computed columns, which have no declared type, with a real one.
    const char* statements[] = {
        "SELECT * FROM ART ORDER BY CODIGO",
        "SELECT * FROM PRECIOS ORDER BY CODIGO, LISTA",
        "SELECT TOP 1 CODIGO, PRECIO FROM ART WHERE PRECIO > 10 ORDER BY PRECIO DESC",
        ("SELECT A.CODIGO, A.DESCRIPCION, P.LISTA, P.PRECIO FROM ART A INNER JOIN PRECIOS P ON P.CODIGO = A.CODIGO "
         "ORDER BY A.CODIGO, P.LISTA"),
        "SELECT COUNT(*) AS N, SUM(PRECIO) AS TOTAL FROM PRECIOS",
        "SELECT CODIGO + ' ' + DESCRIPCION AS TEXTO, isnull(STOCK, 0) AS STOCK FROM ART ORDER BY CODIGO",
        "SELECT CODIGO FROM ART WHERE 1 = 0",
        // Names with a dot in them, values with no declared type.
        "SELECT STOCK * 1.5, 'a.b' AS [x.y], PESO FROM ART ORDER BY CODIGO",
    };
    for (const char* sql : statements) ExpectSameAnswer(*embedded, *odbc_, sql);
}

// Every table and view of the demo database reads alike through both.
TEST(SqliteThroughOdbcDemo, EveryTableReadsAlike) {
    testsupport::TestDatabase demo;
    std::unique_ptr<Backend> embedded =
        OpenSqliteBackend(ConnectionParams::Parse("Provider=SQLite;Data Source=" + demo.path() + ";"), 5);
    std::unique_ptr<Backend> odbc = OpenOdbcBackend(ConnectionParams::Parse("Driver=SQLite3;Database=" + demo.path() + ";"), 5);
    // The list of names comes from SQLite's own catalogue; names starting with sqlite belong to
    // the engine and are left out.
    ExecResult names = embedded->Execute(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%' ORDER BY name", true);
    ASSERT_EQ(names.sets.size(), 1u);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(names.sets[0].rows.empty());
    // There is no ORDER BY here, so the comparison relies on SQLite reading the same file in the
    // same order through both roads. The names are inserted unquoted and have to be plain
    // identifiers.
    for (const auto& row : names.sets[0].rows) ExpectSameAnswer(*embedded, *odbc, "SELECT * FROM " + row[0].ToString());
}

}  // namespace
