// The embedded back end: typed columns, batches, transactions and SQL Server's
// error numbers for what SQLite refuses.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ado/ado.h"
#include "platform/ado/backend.h"
#include "platform/ado/column_checks.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ado/sqlite_backend.h"
#include "support/test_db.h"

using namespace ado;

namespace {

// The tables as the rewritten T-SQL DDL leaves them: SQL Server type names,
// our collations and the named checks the back end turns into error numbers.
const char* const kSchema = R"sql(
CREATE TABLE RUBROS (
  RUBRO char(4) COLLATE TSQL NOT NULL CONSTRAINT "len_RUBRO" CHECK (length("RUBRO") <= 4),
  NOMBRE varchar(30) COLLATE TSQL NULL,
  CONSTRAINT PK_RUBROS PRIMARY KEY (RUBRO));
CREATE TABLE ART (
  CODIGO varchar(25) COLLATE TSQL NOT NULL CONSTRAINT "len_CODIGO" CHECK (length("CODIGO") <= 25),
  DESCRIPCION varchar(40) COLLATE TSQL NOT NULL CONSTRAINT "len_DESCRIPCION" CHECK (length("DESCRIPCION") <= 40),
  RUBRO char(4) COLLATE TSQL NULL REFERENCES RUBROS (RUBRO),
  BARRAS varchar(13) COLLATE TSQL NULL,
  PRECIO money NULL CONSTRAINT "dec_PRECIO" CHECK (typeof("PRECIO") IN ('integer','real','null')),
  COSTO decimal(18,4) NULL CONSTRAINT "dec_COSTO" CHECK (typeof("COSTO") IN ('integer','real','null')),
  PESO float NULL,
  STOCK int NULL CONSTRAINT "num_STOCK" CHECK (typeof("STOCK") IN ('integer','real','null')),
  ACTIVO bit NULL,
  ALTA DATETIME TEXT COLLATE TSQLDATE NULL CONSTRAINT "date_ALTA" CHECK ("ALTA" IS NULL OR tsql_isdate("ALTA")),
  MINIMO int NULL CONSTRAINT CK_ART_MINIMO CHECK (MINIMO >= 0),
  CONSTRAINT PK_ART PRIMARY KEY (CODIGO));
CREATE UNIQUE INDEX IX_ART_BARRAS ON ART (BARRAS);
CREATE TABLE PRECIOS (
  LISTA int NOT NULL,
  CODIGO varchar(25) COLLATE TSQL NOT NULL,
  PRECIO money NULL,
  CONSTRAINT PK_PRECIOS PRIMARY KEY (CODIGO, LISTA));
CREATE TABLE MOVS (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO varchar(25) NOT NULL, CANT int NULL);
CREATE TRIGGER TR_MOVS_CERO BEFORE INSERT ON MOVS WHEN NEW.CANT = 0
BEGIN SELECT RAISE(ABORT, '[8134] Divide by zero error encountered.'); END;
INSERT INTO RUBROS VALUES ('FERR', 'Ferreteria');
INSERT INTO RUBROS VALUES ('ALIM', 'Almacen');
INSERT INTO ART (CODIGO, DESCRIPCION, RUBRO, BARRAS, PRECIO, COSTO, PESO, STOCK, ACTIVO, ALTA)
  VALUES ('A1', 'Tornillo 5 mm', 'FERR', '7790001', 10.5, 7.125, 0.25, 100, 1, '2026-12-01 00:00:00.000');
)sql";

// Writes the schema with the plain SQLite API, so these tests do not depend
// on how T-SQL DDL is rewritten.
void CreateFixture(const std::string& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The schema names the TSQL and TSQLDATE collations and calls tsql_isdate in a check, so they
    // must exist on this handle before any of it runs.
    ASSERT_EQ(sqlfuncs::Register(db), SQLITE_OK);
    char* msg = nullptr;
    // Runs the whole script in order and stops at the first statement that fails, whose message
    // then goes to msg.
    int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &msg);
    // The message is copied, then freed, and the handle closed before the result is asserted,
    // because a failed ASSERT leaves the function at once and would skip that work.
    std::string text = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Goes straight to the back end, without the Connection front end, so the tests see its own errors
// and results. A file that cannot be opened throws BackendError from here.
std::unique_ptr<Backend> Open(const std::string& connectionString) {
    return OpenSqliteBackend(ConnectionParams::Parse(connectionString), 5);
}

// The provider errors of a call that must fail.
template <typename F>
std::vector<ProviderError> ErrorsOf(F&& call) {
    // Only BackendError is caught; another exception goes on to GoogleTest and fails the test as
    // unexpected.
    try {
        call();
    } catch (const BackendError& e) {
        return e.errors();
    }
    // The failure is recorded without stopping, and the empty list returned then makes the
    // caller's check on the number of errors, or its at(0), fail as well.
    ADD_FAILURE() << "the call did not fail";
    return {};
}

// Gives each test its own folder, a new database file with the same rows, and an open back end on
// it, so a test may change or even damage its data without touching the others.
class SqliteBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The base name matters: messages quote the database as "Gestion", and
        // KeysIdentityAndDatabaseName expects it back as the default database.
        file_ = folder_.file("Gestion.db");
        // The fixture's own handle is closed again before the back end opens the file, so no lock
        // or open statement is left over from it.
        CreateFixture(file_);
        be_ = Open("Provider=SQLite;Data Source=" + file_ + ";");
    }

    // Reads the first cell of the first result set, so it suits queries that return a single
    // number. A batch without a set or a row makes at() throw, which fails the test.
    long Count(const std::string& sql) {
        ExecResult r = be_->Execute(sql, true);
        return static_cast<long>(r.sets.at(0).rows.at(0).at(0).ToInt());
    }

    // Members are destroyed in reverse order, so be_ goes before folder_ and the back end is gone
    // by the time the folder object is destroyed.
    testsupport::TestFolder folder_;
    std::string file_;
    std::unique_ptr<Backend> be_;
};

}  // namespace

// Runs statements that SQLite refuses for different reasons and compares each error, field by
// field, with the one SQL Server would give. The cases share one database, so a case added here
// must leave the rows counted at the end as they are.
TEST_F(SqliteBackendTest, RefusedStatementsGiveSqlServerErrors) {
    struct Case {
        const char* sql;
        long native;
        const char* sqlState;
        long hresult;
        const char* message;
    };
    // How a case reaches its number depends on the schema. 'a1' collides with 'A1' because the key
    // ignores case; a code of 26 characters breaks the check len_CODIGO, limited to 25; 'muchos'
    // stays text in an int column and breaks num_STOCK. The trigger on MOVS raises a text starting
    // with "[8134]", and that number becomes the native error. The two PRECIOS inserts share a
    // line with no separator, so the batch must be split by its grammar.
    const Case cases[] = {
        {"INSERT INTO ART (CODIGO, DESCRIPCION) VALUES ('a1', 'Otro')", 2627, "23000", hr::kIntegrityViolation,
         "Violation of PRIMARY KEY constraint 'PK_ART'. Cannot insert duplicate key in object 'dbo.ART'."},
        {"INSERT INTO PRECIOS VALUES (1, 'A1', 5) INSERT INTO PRECIOS VALUES (1, 'A1', 6)", 2627, "23000",
         hr::kIntegrityViolation,
         "Violation of PRIMARY KEY constraint 'PK_PRECIOS'. Cannot insert duplicate key in object 'dbo.PRECIOS'."},
        {"INSERT INTO ART (CODIGO, DESCRIPCION, BARRAS) VALUES ('A2', 'Tuerca', '7790001')", 2601, "23000",
         hr::kIntegrityViolation,
         "Cannot insert duplicate key row in object 'dbo.ART' with unique index 'IX_ART_BARRAS'."},
        {"INSERT INTO ART (CODIGO, DESCRIPCION) VALUES ('A2', NULL)", 515, "23000", hr::kIntegrityViolation,
         "Cannot insert the value NULL into column 'DESCRIPCION', table 'ART'; column does not allow nulls. "
         "INSERT fails."},
        {"UPDATE ART SET DESCRIPCION = NULL WHERE CODIGO = 'A1'", 515, "23000", hr::kIntegrityViolation,
         "Cannot insert the value NULL into column 'DESCRIPCION', table 'ART'; column does not allow nulls. "
         "UPDATE fails."},
        {"INSERT INTO ART (CODIGO, DESCRIPCION, RUBRO) VALUES ('A2', 'Tuerca', 'XXXX')", 547, "23000",
         hr::kIntegrityViolation,
         "The INSERT statement conflicted with the FOREIGN KEY constraint. The conflict occurred in database "
         "\"Gestion\", table \"dbo.RUBROS\"."},
        {"DELETE FROM RUBROS WHERE RUBRO = 'FERR'", 547, "23000", hr::kIntegrityViolation,
         "The DELETE statement conflicted with the REFERENCE constraint. The conflict occurred in database "
         "\"Gestion\", table \"dbo.ART\"."},
        {"UPDATE ART SET MINIMO = -1", 547, "23000", hr::kIntegrityViolation,
         "The UPDATE statement conflicted with the CHECK constraint \"CK_ART_MINIMO\". The conflict occurred in "
         "database \"Gestion\", table \"dbo.ART\"."},
        {"INSERT INTO ART (CODIGO, DESCRIPCION) VALUES ('12345678901234567890123456', 'Largo')", 8152, "22001",
         hr::kDataOverflow, "String or binary data would be truncated."},
        {"UPDATE ART SET STOCK = 'muchos'", 245, "22018", hr::kConversion,
         "Conversion failed when converting the varchar value to data type int."},
        {"UPDATE ART SET PRECIO = 'caro'", 8114, "22018", hr::kConversion,
         "Error converting data type varchar to money."},
        {"UPDATE ART SET COSTO = 'x'", 8114, "22018", hr::kConversion,
         "Error converting data type varchar to numeric."},
        {"UPDATE ART SET ALTA = '31/02/2026'", 241, "22007", hr::kConversion,
         "Conversion failed when converting date and/or time from character string."},
        {"INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 0)", 8134, "22012", hr::kErrorsInCommand,
         "Divide by zero error encountered."},
        {"SELECT CONVERT(int, DESCRIPCION) FROM ART", 245, "22018", hr::kConversion,
         "Conversion failed when converting the varchar value 'Tornillo 5 mm' to data type int."},
        {"SELEC * FROM ART", 102, "42000", hr::kErrorsInCommand, "Incorrect syntax near 'SELEC'."},
        {"SELECT * FROM ARTICULOS", 208, "42S02", hr::kErrorsInCommand, "Invalid object name 'ARTICULOS'."},
        {"SELECT CODIGO, COLOR FROM ART", 207, "42S22", hr::kErrorsInCommand, "Invalid column name 'COLOR'."},
        {"INSERT INTO ART (CODIGO, COLOR) VALUES ('A9', 'rojo')", 207, "42S22", hr::kErrorsInCommand,
         "Invalid column name 'COLOR'."},
        {"IF EXISTS (SELECT * FROM ART WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO = 'A1') "
         "RAISERROR('El artículo A1 ya fue dado de alta por otra estación', 16, 1)",
         50000, "42000", hr::kErrorsInCommand, "El artículo A1 ya fue dado de alta por otra estación"},
    };
    for (const auto& c : cases) {
        // Adds the statement to any failure below, as the cases share the same checks.
        SCOPED_TRACE(c.sql);
        auto errors = ErrorsOf([&] { be_->Execute(c.sql, false); });
        ASSERT_FALSE(errors.empty());
        // The first error is the one compared; a case may report more after it.
        const ProviderError& e = errors.front();
        EXPECT_EQ(e.nativeError, c.native);
        EXPECT_EQ(e.sqlState, c.sqlState);
        EXPECT_EQ(e.number, c.hresult);
        EXPECT_EQ(e.source, "Microsoft OLE DB Provider for SQL Server");
        EXPECT_EQ(e.description, c.message);
        // Only the two keys' refusals are duplicates, and none is a busy database.
        EXPECT_EQ(ClaveDuplicada(e), c.native == 2627 || c.native == 2601);
        // Tells a refusal, which would fail again, from a lock, which may pass later;
        // LockHeldElsewhereTimesOutWith1222 checks the opposite answer.
        EXPECT_FALSE(BaseOcupada(e));
    }
    // Nothing refused above changed a row, and the handle is still usable.
    EXPECT_TRUE(be_->Alive());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ART"), 1);
    // The refused updates tried to set STOCK to 'muchos', PRECIO to 'caro' and MINIMO to -1, so
    // finding the old values shows that none of them was half applied.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ART WHERE STOCK = 100 AND MINIMO IS NULL AND PRECIO = 10.5"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 1);  // the first of the two inserts
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MOVS"), 0);
}

// RAISERROR refuses only above severity 10 and only where it runs: a batch's
// own check that finds nothing goes on with the statements after it.
TEST_F(SqliteBackendTest, RaiserrorRefusesWhereItRuns) {
    // The first RAISERROR is guarded by a condition that finds no row, and the second runs with
    // severity 10, which is a notice. The lines end in a bare carriage return, which must separate
    // statements as a line feed does.
    be_->Execute("IF EXISTS (SELECT * FROM ART WHERE CODIGO = 'ZZ') RAISERROR('no', 16, 1)\r"
                 "RAISERROR('solo un aviso', 10, 1)\r"
                 "INSERT INTO PRECIOS VALUES (2, 'A1', 7)",
                 false);
    // The row exists only if the batch got past both RAISERROR statements.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS WHERE LISTA = 2"), 1);
}

TEST_F(SqliteBackendTest, TextTheRewriteRefusesIsASyntaxError) {
    auto errors = ErrorsOf([&] { be_->Execute("SELECT * FROM ART WHERE CODIGO = 'A1", true); });
    // An unclosed quote gives two errors, in this order, and the size is asserted first so that
    // the indexes below are valid.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].nativeError, 105);
    EXPECT_EQ(errors[0].description, "Unclosed quotation mark after the character string 'A1'.");
    EXPECT_EQ(errors[1].nativeError, 102);
    EXPECT_EQ(errors[1].description, "Incorrect syntax near 'A1'.");

    errors = ErrorsOf([&] { be_->Execute("SELECT COUNT(* FROM ART", true); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 102);
    EXPECT_EQ(errors[0].sqlState, "42000");
    EXPECT_EQ(errors[0].number, hr::kErrorsInCommand);
    // Just the start of the message is compared, so the word named as the nearest one may vary;
    // the actual text is printed on failure.
    EXPECT_EQ(errors[0].description.rfind("Incorrect syntax near '", 0), 0u) << errors[0].description;
}

// A text run again is rewritten as the first time: the rewrite made once for a
// repeated statement is no stale result (the rows are read anew, as the table
// now stands), a text refused stays refused, and it holds past the number of
// texts the back end keeps and for a text too long to keep.
TEST_F(SqliteBackendTest, RepeatedTextRunsAsTheFirstTime) {
    const std::string primero = "SELECT TOP 1 * FROM ART WHERE CODIGO = 'A1'";
    // The first run counts the eleven columns ART has in the schema, and gives the back end the
    // chance to keep its rewrite of this text.
    EXPECT_EQ(be_->Execute(primero, true).sets.at(0).columns.size(), 11u);
    // Changes the table behind the repeated text, so a column list kept from the first run would
    // now be one short.
    be_->Execute("ALTER TABLE ART ADD NOTA varchar(10) NULL", false);
    be_->Execute("UPDATE ART SET NOTA = 'nueva' WHERE CODIGO = 'A1'", false);
    const ExecResult otra = be_->Execute(primero, true);
    ASSERT_EQ(otra.sets.at(0).columns.size(), 12u);
    // Index 11 is the twelfth column, the new NOTA, and its value was stored after the text first
    // ran.
    EXPECT_EQ(otra.sets.at(0).rows.at(0).at(11), Value("nueva"));

    // The second pass repeats the text exactly, so a refusal must give the same errors again and
    // not turn into a success or an empty result.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto errors = ErrorsOf([&] { be_->Execute("SELECT * FROM ART WHERE CODIGO = 'A1", true); });
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].nativeError, 105);
    }

    // Two passes over more texts than are kept; C7 stored between them.
    for (int i = 0; i < 600; ++i) {
        // The row is added just before the second pass, so each text has already run once without
        // it.
        if (i == 300) be_->Execute("INSERT INTO ART (CODIGO, DESCRIPCION) VALUES ('C7', 'Siete')", false);
        // Both passes use the texts C0 to C299: C7 is counted at i = 7, where it must give 0, and
        // again at i = 307, where it must give 1. A result kept from the first pass would still
        // say 0.
        const int n = i % 300;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ART WHERE CODIGO = 'C" + std::to_string(n) + "'"), i >= 300 && n == 7)
            << i;
    }

    // The 5000 letters make the text too long to keep. No description equals them, so the count is
    // the number of rows in ART: A1 and C7 first, then A1 alone after the delete.
    const std::string largo = "SELECT COUNT(*) FROM ART WHERE DESCRIPCION <> '" + std::string(5000, 'x') + "'";
    EXPECT_EQ(Count(largo), 2);
    be_->Execute("DELETE FROM ART WHERE CODIGO = 'C7'", false);
    EXPECT_EQ(Count(largo), 1);
}

TEST_F(SqliteBackendTest, ColumnsAreDescribedFromTheirDeclaredTypes) {
    ExecResult r = be_->Execute(
        "SELECT CODIGO, RUBRO, PRECIO, COSTO, PESO, STOCK, ACTIVO, ALTA, DESCRIPCION, BARRAS FROM ART", true);
    ASSERT_EQ(r.sets.size(), 1u);
    const ResultSet& rs = r.sets[0];
    ASSERT_EQ(rs.rows.size(), 1u);
    // Listed in the order of the SELECT, not of the table, as name, ADO type, defined size and
    // whether NULL is allowed. The last follows the declaration: CODIGO and DESCRIPCION are NOT
    // NULL, the others accept NULL.
    const adotest::ColumnaEsperada expected[] = {
        {"CODIGO", adVarChar, 25, false}, {"RUBRO", adChar, 4, true},     {"PRECIO", adCurrency, 8, true},
        {"COSTO", adNumeric, 19, true},   {"PESO", adDouble, 8, true},    {"STOCK", adInteger, 4, true},
        {"ACTIVO", adBoolean, 2, true},   {"ALTA", adDBTimeStamp, 16, true}, {"DESCRIPCION", adVarChar, 40, false},
        {"BARRAS", adVarChar, 13, true},
    };
    adotest::ExpectColumns(rs, expected, "ART");
    // Index 3 is COSTO, declared decimal(18,4); precision and scale are described apart from the
    // size of 19 given above.
    EXPECT_EQ(rs.columns[3].precision, 18);
    EXPECT_EQ(rs.columns[3].numericScale, 4);

    const auto& row = rs.rows[0];
    EXPECT_EQ(row[0], Value("A1"));
    EXPECT_EQ(row[1], Value("FERR"));
    EXPECT_EQ(row[2].type(), Value::Type::Currency);
    // Currency counts in ten-thousandths, so 10.5 is 105000 and the 7.125 of COSTO is 71250. The
    // raw form compares exact integers with no floating point in between.
    EXPECT_EQ(row[2].ToCurrency(), Currency::FromRaw(105000));
    // The column is described as adNumeric, yet its value is delivered as Currency, so type and
    // value have to be checked separately.
    EXPECT_EQ(row[3].type(), Value::Type::Currency);
    EXPECT_EQ(row[3].ToCurrency(), Currency::FromRaw(71250));
    EXPECT_EQ(row[4].type(), Value::Type::Double);
    EXPECT_EQ(row[5].type(), Value::Type::Int);
    EXPECT_EQ(row[5].ToInt(), 100);
    EXPECT_EQ(row[6].type(), Value::Type::Bool);
    EXPECT_TRUE(row[6].ToBool());
    // SQLite stores the date as text, and it must arrive as a real date. The type is asserted
    // first because the conversion below depends on it.
    ASSERT_EQ(row[7].type(), Value::Type::Date);
    EXPECT_EQ(row[7].ToDate(), DateTime::FromParts(2026, 12, 1));
    EXPECT_TRUE(row[8] == Value("Tornillo 5 mm"));
    EXPECT_TRUE(row[9] == Value("7790001"));
}

// A connection describes a column as its table now stands: a table made
// again under the same name, with other constraints, is described anew.
TEST_F(SqliteBackendTest, ColumnsAreDescribedAfterTheTableIsMadeAgain) {
    // Returns whether A and B accept NULL, in that order, as the connection describes them at the
    // moment of the call.
    auto nulos = [&] {
        const ExecResult r = be_->Execute("SELECT A, B FROM REHECHA", true);
        return std::pair{r.sets.at(0).columns.at(0).nullable, r.sets.at(0).columns.at(1).nullable};
    };
    be_->Execute("CREATE TABLE REHECHA (A varchar(5) NOT NULL, B int NULL)", false);
    // This read gives the connection a description it could keep, which is what makes the later
    // checks meaningful.
    EXPECT_EQ(nulos(), std::pair(false, true));
    be_->Execute("DROP TABLE REHECHA", false);
    // Same name and same columns, but the constraints are exchanged, so a description kept by
    // table name would still answer (false, true).
    be_->Execute("CREATE TABLE REHECHA (A varchar(5) NULL, B int NOT NULL)", false);
    EXPECT_EQ(nulos(), std::pair(true, false));
    // Adding a column changes the table without dropping it, and the description has to follow
    // that too.
    be_->Execute("ALTER TABLE REHECHA ADD C money NULL", false);
    const ExecResult r = be_->Execute("SELECT C FROM REHECHA", true);
    EXPECT_EQ(r.sets.at(0).columns.at(0).type, adCurrency);
    EXPECT_TRUE(r.sets.at(0).columns.at(0).nullable);
}

// Amounts kept as REAL read back exactly as Currency::FromDouble converts them,
// on both sides of the rounding points and at large magnitudes.
TEST_F(SqliteBackendTest, StoredRealAmountsReadAsTheirCurrency) {
    // 2.00005 and 2.00015 lie near the halfway point between two values of four decimals, where a
    // different way of rounding would show; the negative and large values test the same at other
    // signs and sizes. A money column has numeric affinity, so SQLite stores 1e9 as an integer and
    // the amounts with a fraction as REAL.
    const double amounts[] = {0.1 + 0.2, 10.5,     1.23456,        2.00005,          2.00015,
                              -2.00005,  -0.00004999, 0.00005,     123456789.1234,   999999999.99995,
                              1e9,       -1e9 - 0.00005, 987654321987.55, 1.0 / 3.0};
    // A separate plain handle, so that each double can be bound as it is instead of passing
    // through SQL text and its digits.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlfuncs::Register(db), SQLITE_OK);  // the table's collations
    sqlite3_stmt* ins = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO PRECIOS VALUES (?, 'A1', ?)", -1, &ins, nullptr), SQLITE_OK);
    // Numbers the rows from 1, which keeps the key (CODIGO, LISTA) unique for the single code 'A1'
    // and lets ORDER BY LISTA return them in the order of the array.
    int lista = 0;
    for (double d : amounts) {
        sqlite3_bind_int(ins, 1, ++lista);
        sqlite3_bind_double(ins, 2, d);
        EXPECT_EQ(sqlite3_step(ins), SQLITE_DONE);
        // A statement has to be reset before it can run again with new values.
        sqlite3_reset(ins);
    }
    // The statement goes first, because sqlite3_close would refuse to close the handle while it is
    // open.
    sqlite3_finalize(ins);
    sqlite3_close(db);

    ExecResult r = be_->Execute("SELECT PRECIO FROM PRECIOS ORDER BY LISTA", true);
    const auto& rows = r.sets.at(0).rows;
    ASSERT_EQ(rows.size(), std::size(amounts));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(amounts[i]);
        ASSERT_EQ(rows[i][0].type(), Value::Type::Currency);
        // The expected value is computed, not written out, so the test asks that both paths agree
        // and does not fix a rounding rule of its own.
        EXPECT_EQ(rows[i][0].ToCurrency(), Currency::FromDouble(amounts[i]));
    }
}

TEST_F(SqliteBackendTest, FixedWidthTextComesBackPaddedAndNullsStayNull) {
    // Stores two characters in a char(4) column and leaves NOMBRE out, which makes it NULL.
    be_->Execute("INSERT INTO RUBROS (RUBRO) VALUES ('AB')", false);
    ExecResult r = be_->Execute("SELECT RUBRO, NOMBRE FROM RUBROS WHERE RUBRO = 'ab'", true);
    ASSERT_EQ(r.sets.at(0).rows.size(), 1u);  // the collation ignores case and trailing blanks
    // The blanks are added on reading, up to the declared width of 4.
    EXPECT_EQ(r.sets[0].rows[0][0], Value("AB  "));
    EXPECT_TRUE(r.sets[0].rows[0][1].IsNull());
}

// Computed columns have no declared type to read, so their description has to come from the values
// themselves.
TEST_F(SqliteBackendTest, ComputedColumnsAreDescribedFromTheirValues) {
    be_->Execute("INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 5)", false);
    // 3000000000 is beyond 32 bits; SQLite stores it in the int column all the same, and so the
    // sum becomes 3000000005.
    be_->Execute("INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 3000000000)", false);
    ExecResult r = be_->Execute(
        "SELECT COUNT(*) AS N, SUM(CANT) AS TOTAL, AVG(CANT * 1.0) AS MEDIA, MAX(CODIGO) + 'x' AS C, "
        "0x00FF AS B, MIN(NULL) AS NADA FROM MOVS",
        true);
    const ResultSet& rs = r.sets.at(0);
    ASSERT_EQ(rs.columns.size(), 6u);
    EXPECT_EQ(rs.columns[0].name, "N");
    EXPECT_EQ(rs.columns[0].type, adInteger);
    EXPECT_EQ(rs.columns[1].type, adBigInt);  // 3000000005 does not fit in 32 bits
    EXPECT_EQ(rs.columns[2].type, adDouble);
    EXPECT_EQ(rs.columns[3].type, adVarWChar);
    // 'A1' plus 'x' has three characters, and that length becomes the size.
    EXPECT_EQ(rs.columns[3].definedSize, 3);
    EXPECT_EQ(rs.columns[4].type, adLongVarBinary);
    // MIN(NULL) holds no value to take a type from, so the column is described as text.
    EXPECT_EQ(rs.columns[5].type, adVarWChar);
    // No computed column names a source table, and each one is marked as able to hold NULL, even
    // COUNT(*).
    for (const auto& c : rs.columns) {
        EXPECT_TRUE(c.baseTable.empty()) << c.name;
        EXPECT_TRUE(c.nullable) << c.name;
    }
    const auto& row = rs.rows.at(0);
    EXPECT_EQ(row[0].ToInt(), 2);
    EXPECT_EQ(row[1].ToInt(), 3000000005LL);
    EXPECT_EQ(row[3], Value("A1x"));
    // The literal 0x00FF arrives as two bytes, with its leading zero byte kept.
    EXPECT_EQ(row[4].ToBytes(), (Bytes{0x00, 0xff}));
    EXPECT_TRUE(row[5].IsNull());
}

// Sends mixed statements as one batch, separated by line ends with or without a semicolon, and
// checks what is added up and what is returned.
TEST_F(SqliteBackendTest, BatchRunsWholeAndCountsChangedRows) {
    ExecResult r = be_->Execute(
        "INSERT INTO PRECIOS VALUES (1, 'A1', 10)\n"
        "INSERT INTO PRECIOS VALUES (2, 'A1', 12);\n"
        "UPDATE PRECIOS SET PRECIO = PRECIO * 2\n"
        "SELECT LISTA, PRECIO FROM PRECIOS ORDER BY LISTA\n"
        "CREATE TABLE NUEVA (X int)\n"
        "SELECT COUNT(*) FROM NUEVA",
        true);
    EXPECT_EQ(r.recordsAffected, 4);  // 1 + 1 + 2; the CREATE and the SELECTs count nothing
    // One set for each SELECT, in batch order; the other statements add none.
    ASSERT_EQ(r.sets.size(), 2u);
    ASSERT_EQ(r.sets[0].rows.size(), 2u);
    // The second row is list 2, inserted with 12 and doubled by the UPDATE to 24.
    EXPECT_EQ(r.sets[0].rows[1][1].ToCurrency(), Currency::FromInt(24));
    EXPECT_EQ(r.sets[1].rows[0][0].ToInt(), 0);

    // 0 means that a statement which changes rows found none to change, while the CREATE TABLE
    // below gives -1 because it has no count at all.
    EXPECT_EQ(be_->Execute("UPDATE PRECIOS SET PRECIO = 1 WHERE LISTA = 99", false).recordsAffected, 0);
    EXPECT_EQ(be_->Execute("CREATE TABLE OTRA (X int)", false).recordsAffected, -1);
    EXPECT_EQ(be_->Execute("DELETE FROM PRECIOS", false).recordsAffected, 2);
}

TEST_F(SqliteBackendTest, FailingStatementInTheMiddleLeavesTheOthersDone) {
    // Written out instead of using ErrorsOf, because the exception also carries the partial
    // results, which that helper does not return.
    try {
        be_->Execute(
            "INSERT INTO PRECIOS VALUES (1, 'A1', 10)\n"
            "INSERT INTO PRECIOS VALUES (1, 'A1', 11)\n"
            "INSERT INTO PRECIOS VALUES (2, 'A1', 12)\n"
            "SELECT COUNT(*) FROM PRECIOS",
            true);
        FAIL() << "the duplicate key was accepted";
    } catch (const BackendError& e) {
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_EQ(e.errors()[0].nativeError, 2627);
        // The first and third inserts count and the refused one does not. The SELECT after them
        // ran as well, and its set holds the same 2.
        EXPECT_EQ(e.partial.recordsAffected, 2);
        ASSERT_EQ(e.partial.sets.size(), 1u);
        EXPECT_EQ(e.partial.sets[0].rows[0][0].ToInt(), 2);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 2);

    // An error that is not a statement's own ends the batch there.
    auto errors = ErrorsOf([&] {
        // The table holds lists 1 and 2 here. The first DELETE removes one, the unknown table then
        // stops the batch, and the last DELETE does not run; had it run, the count below would be
        // 0 instead of 1.
        be_->Execute("DELETE FROM PRECIOS WHERE LISTA = 1\nSELECT * FROM NOEXISTE\nDELETE FROM PRECIOS", false);
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 208);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 1);
}

TEST_F(SqliteBackendTest, TransactionsCommitRollBackAndNest) {
    EXPECT_FALSE(be_->InTransaction());
    be_->BeginTrans();
    EXPECT_TRUE(be_->InTransaction());
    be_->Execute("INSERT INTO PRECIOS VALUES (1, 'A1', 10)", false);
    be_->Execute("DELETE FROM ART WHERE CODIGO = 'A1'", false);
    // Undoes both statements: the inserted price goes and the deleted article returns.
    be_->RollbackTrans();
    EXPECT_FALSE(be_->InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ART"), 1);

    // A statement that fails inside a transaction leaves the transaction and
    // the work before it in place.
    be_->BeginTrans();
    be_->Execute("INSERT INTO PRECIOS VALUES (1, 'A1', 10)", false);
    // The second insert repeats the key of the first, so it is refused while the transaction stays
    // open.
    EXPECT_FALSE(ErrorsOf([&] { be_->Execute("INSERT INTO PRECIOS VALUES (1, 'A1', 10)", false); }).empty());
    EXPECT_TRUE(be_->InTransaction());
    // The commit still keeps the first insert, so the caller decides what to do after a failed
    // statement.
    be_->CommitTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 1);

    // Inner BEGIN/COMMIT pairs only count, as @@TRANCOUNT does.
    be_->BeginTrans();
    be_->BeginTrans();
    be_->Execute("INSERT INTO PRECIOS VALUES (2, 'A1', 10)", false);
    // Takes the count from 2 to 1, and the transaction must still be open. The commit after it
    // takes the count to 0 and ends the transaction.
    be_->CommitTrans();
    EXPECT_TRUE(be_->InTransaction());
    be_->CommitTrans();
    EXPECT_FALSE(be_->InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 2);

    // A commit with nothing open is an error with its own number, 3902, and a rollback gives 3903;
    // neither is ignored.
    auto errors = ErrorsOf([&] { be_->CommitTrans(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 3902);
    errors = ErrorsOf([&] { be_->RollbackTrans(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 3903);
}

TEST_F(SqliteBackendTest, TransactionStepsOfABatch) {
    // BEGIN and ROLLBACK sent as text must act on the same transaction state that InTransaction
    // reports.
    be_->Execute("BEGIN TRAN\nINSERT INTO PRECIOS VALUES (1, 'A1', 10)\nROLLBACK TRAN", false);
    EXPECT_FALSE(be_->InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 0);

    be_->Execute("BEGIN TRANSACTION\nINSERT INTO PRECIOS VALUES (1, 'A1', 10)\nCOMMIT TRANSACTION", false);
    EXPECT_FALSE(be_->InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 1);

    // A batch's own BEGIN/COMMIT inside the caller's transaction does not commit it.
    be_->BeginTrans();
    // The batch raises the count from 1 to 2 and its COMMIT brings it back to 1. The caller's
    // rollback then discards list 2 as well, which leaves the single row committed before.
    be_->Execute("BEGIN TRAN\nINSERT INTO PRECIOS VALUES (2, 'A1', 10)\nCOMMIT", false);
    EXPECT_TRUE(be_->InTransaction());
    be_->RollbackTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRECIOS"), 1);
}

TEST_F(SqliteBackendTest, KeysIdentityAndDatabaseName) {
    EXPECT_EQ(be_->PrimaryKey("ART"), (std::vector<std::string>{"CODIGO"}));
    // Key order is the constraint's, not the columns'.
    EXPECT_EQ(be_->PrimaryKey("[dbo].[precios]"), (std::vector<std::string>{"CODIGO", "LISTA"}));
    // An owner prefix and a different case still lead to the same table, and an unknown table
    // gives an empty list and no error.
    EXPECT_EQ(be_->PrimaryKey("dbo.Precios"), (std::vector<std::string>{"CODIGO", "LISTA"}));
    EXPECT_TRUE(be_->PrimaryKey("NOEXISTE").empty());

    be_->Execute("INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 1)", false);
    be_->Execute("INSERT INTO MOVS (CODIGO, CANT) VALUES ('A1', 2)", false);
    // After two inserts into a new AUTOINCREMENT table the latest id is 2, delivered as an
    // integer.
    Value id = be_->LastIdentity();
    EXPECT_EQ(id.type(), Value::Type::Int);
    EXPECT_EQ(id.ToInt(), 2);

    EXPECT_EQ(be_->Dbms(), "SQLite");
    EXPECT_EQ(be_->DefaultDatabase(), "Gestion");
    // Three spellings of the database already open are accepted: another case, brackets, and the
    // path of its file. A call passes here by not throwing.
    be_->SetDefaultDatabase("GESTION");
    be_->SetDefaultDatabase("[gestion]");
    be_->SetDefaultDatabase(file_);
    // The connection serves one file, so another database name is refused instead of being
    // ignored.
    auto errors = ErrorsOf([&] { be_->SetDefaultDatabase("Contable"); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 911);
    EXPECT_EQ(errors[0].description,
              "Database 'Contable' does not exist. Make sure that the name is entered correctly.");
}

TEST(SqliteBackendOpen, MissingFileIsALoginFailureUnlessCreated) {
    testsupport::TestFolder folder;
    const std::string file = folder.file("falta.db");
    auto errors = ErrorsOf([&] { Open("Provider=SQLite;Data Source=" + file + ";"); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 4060);
    EXPECT_EQ(errors[0].number, hr::kUnspecified);
    EXPECT_EQ(errors[0].sqlState, "42000");
    // The name in the message is the file name without folder or extension.
    EXPECT_EQ(errors[0].description,
              "Cannot open database \"falta\" requested by the login. The login failed.");
    // SQLite creates a missing file by default, so this checks that a failed open leaves none
    // behind.
    EXPECT_FALSE(std::filesystem::exists(file));

    // A file that is not a database fails the same way.
    const std::string junk = folder.file("basura.db");
    // Fills the file with bytes that are no SQLite header. The temporary stream closes at the end
    // of the statement, so the content is on disk before the open below.
    std::ofstream(junk) << std::string(4096, 'x');
    // SQLite does not read a file when it opens it, so the failure shows that the back end looks
    // into the file before it reports success.
    EXPECT_EQ(ErrorsOf([&] { Open("Provider=SQLite;Data Source=" + junk); }).at(0).nativeError, 4060);

    // Database= takes a file path here just as Data Source= does above, and Create=1 turns the
    // missing file into a new database.
    auto be = Open("Provider=SQLite;Database=" + file + ";Create=1");
    EXPECT_TRUE(std::filesystem::exists(file));
    be->Execute("CREATE TABLE T (X int)", false);
    EXPECT_EQ(be->Execute("INSERT INTO T VALUES (1)", false).recordsAffected, 1);
}

TEST_F(SqliteBackendTest, LockHeldElsewhereTimesOutWith1222) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Keeps the wait for the lock short, so the test does not sit through a longer default.
    be_->SetCommandTimeout(1);
    auto errors = ErrorsOf([&] { be_->Execute("INSERT INTO PRECIOS VALUES (1, 'A1', 10)", false); });
    // Released before any ASSERT, so a failed check cannot leave the file locked.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 1222);
    EXPECT_TRUE(BaseOcupada(errors[0]));
    EXPECT_TRUE(be_->Alive());
    // The same insert now succeeds. Had the attempt that timed out stored its row, this one would
    // be refused as a duplicate key.
    EXPECT_EQ(be_->Execute("INSERT INTO PRECIOS VALUES (1, 'A1', 10)", false).recordsAffected, 1);
}

TEST_F(SqliteBackendTest, DamagedFileBreaksTheLink) {
    // Proves that the file was readable and makes the connection read it once before it is
    // damaged.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ART"), 1);
    {
        // Opening for input and output keeps the existing content, so only the bytes written below
        // change. The block closes the stream, which flushes them before the next query.
        std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
        // A SQLite file begins with a header of 100 bytes, and all of it is overwritten.
        f.write(std::string(100, '\x7f').data(), 100);
    }
    auto errors = ErrorsOf([&] { be_->Execute("SELECT * FROM ART", true); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].nativeError, 11);
    EXPECT_EQ(errors[0].number, hr::kUnspecified);
    // The damage is reported as a lost connection, not as a fault of the statement, so callers
    // treat it as they would a server that went away.
    EXPECT_EQ(errors[0].sqlState, "08S01");
    EXPECT_EQ(errors[0].description, "General network error. Check your network documentation.");
    EXPECT_FALSE(be_->Alive());
    // Every later call reports the broken link.
    EXPECT_EQ(ErrorsOf([&] { be_->Execute("SELECT 1", true); }).at(0).nativeError, 11);
    // Starting a transaction fails in the same way as running a statement.
    EXPECT_EQ(ErrorsOf([&] { be_->BeginTrans(); }).at(0).nativeError, 11);
}

// Through the ADO front end, with the table made by T-SQL DDL.
TEST(SqliteBackendConnection, ErrorsCollectionCarriesNativeNumbers) {
    testsupport::TestFolder folder;
    // Declared outside the try block so that its Errors collection and state can still be read
    // after the exception.
    Connection missing;
    try {
        missing.Open("Provider=SQLite;Data Source=" + folder.file("no.db"));
        FAIL() << "opened a missing file";
    } catch (const ado::Error& e) {
        EXPECT_EQ(e.Number(), hr::kUnspecified);
        // The exception carries the general number, while the provider's own number is found in
        // the connection's collection.
        ASSERT_EQ(missing.GetErrors().Count(), 1);
        EXPECT_EQ(missing.GetErrors()[0].nativeError, 4060);
    }
    EXPECT_EQ(missing.State(), adStateClosed);

    Connection cn;
    cn.Open("Provider=SQLite;Data Source=" + folder.file("t.db") + ";Create=1");
    // Here the table goes through the DDL rewrite instead of the hand-written schema, so the cases
    // below also show that the rewrite adds the collation and the length check that they rely on.
    cn.Execute(
        "CREATE TABLE TA_UNIDADES (UNIDAD char(4) NOT NULL, DESCRIPCION varchar(20) NULL, "
        "CONSTRAINT PK_TA_UNIDADES PRIMARY KEY (UNIDAD))");
    long affected = 0;
    cn.Execute("INSERT INTO TA_UNIDADES VALUES ('KG', 'Kilogramo')", &affected);
    EXPECT_EQ(affected, 1);

    struct Case { const char* sql; long native; };
    // 'kg  ' equals the stored 'KG' because case and trailing blanks are ignored. The second
    // description has 25 characters for a column of 20, and the third row has no key.
    const Case cases[] = {
        {"INSERT INTO TA_UNIDADES VALUES ('kg  ', 'Otra')", 2627},
        {"INSERT INTO TA_UNIDADES VALUES ('LT', 'Un nombre demasiado largo')", 8152},
        {"INSERT INTO TA_UNIDADES VALUES (NULL, 'Nada')", 515},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_THROW(cn.Execute(c.sql), ado::Error);
        ASSERT_GE(cn.GetErrors().Count(), 1);
        // Position 0 must hold the error of the statement just run, so errors of an earlier case
        // may not stay in front of it.
        EXPECT_EQ(cn.GetErrors()[0].nativeError, c.native);
    }

    Recordset rs;
    rs.Open("SELECT UNIDAD, DESCRIPCION FROM TA_UNIDADES", cn);
    // Only 'KG' is left, since the three cases above were refused.
    EXPECT_EQ(rs.RecordCount(), 1);
    // The front end keeps the padding of char(4), so the two stored letters read back with two
    // blanks.
    EXPECT_EQ(rs("UNIDAD").GetValue(), Value("KG  "));
    EXPECT_EQ(rs("UNIDAD").Type(), adChar);
    EXPECT_EQ(rs("DESCRIPCION").DefinedSize(), 20);
    rs.Close();
    cn.Close();
}
