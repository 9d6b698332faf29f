// Connection and Recordset behaviour, the same on the embedded SQLite back end
// and on the ODBC back end (through the SQLite ODBC driver).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "platform/ado/ado.h"

using namespace ado;

namespace {

std::string FreshFile() {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quendaril-rs-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir);
    return (dir / "t.db").string();
}

const char* const kSchema =
    "CREATE TABLE ART (CODIGO varchar(25) NOT NULL CONSTRAINT PK_ART PRIMARY KEY, "
    "DESCRIPCION varchar(40) NULL, RUBRO char(4) NULL, PRECIO money NULL, STOCK int NULL, "
    "ALTA datetime NULL, ACTIVO bit NULL)\n"
    "INSERT INTO ART VALUES ('A1', 'Tornillo 5 mm', '1', 10.5, 100, '20261201', 1)\n"
    "INSERT INTO ART VALUES ('A2', 'Tuerca', '1', 2.25, NULL, '2026-12-02T08:00:00', 0)\n"
    "INSERT INTO ART VALUES ('B1', 'Llave inglesa', '2', 1500, 3, NULL, 1)\n";

enum class Kind { Embedded, Odbc };
void PrintTo(Kind k, std::ostream* os) { *os << (k == Kind::Embedded ? "embedded" : "odbc"); }

class RecordsetTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        file_ = FreshFile();
        Connection setup;
        setup.Open("Provider=SQLite;Data Source=" + file_ + ";Create=1;");
        setup.Execute(kSchema);
        setup.Close();
        conn_.Open(GetParam() == Kind::Embedded ? "Provider=SQLite;Data Source=" + file_ + ";"
                                                : "Driver=SQLite3;Database=" + file_ + ";");
    }
    void TearDown() override {
        if (conn_.State() == adStateOpen) conn_.Close();
        std::filesystem::remove_all(std::filesystem::path(file_).parent_path());
    }
    long Count(const std::string& where = "1=1") {
        Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM ART WHERE " + where, conn_);
        return static_cast<long>(rs("N").GetValue().ToInt());
    }

    std::string file_;
    Connection conn_;
};

}  // namespace

TEST_P(RecordsetTest, WalksClientSideRowsWithTypedFields) {
    Recordset rs;
    rs.SetCursorLocation(adUseClient);
    rs.Open("SELECT TOP 10 * FROM ART with(nolock) ORDER BY CODIGO", conn_);
    ASSERT_EQ(rs.State(), adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs("codigo").GetValue().ToString(), "A1");   // names are case-insensitive
    EXPECT_EQ(rs("RUBRO").GetValue().ToString(), "1   ");  // char(4) comes back padded
    EXPECT_EQ(rs("PRECIO").Type(), adCurrency);
    EXPECT_EQ(rs("PRECIO").GetValue().ToCurrency().ToString(), "10.5");
    EXPECT_EQ(rs("ALTA").Type(), adDBTimeStamp);
    EXPECT_EQ(rs("ALTA").GetValue().ToDate().ToSqlDate(), "20261201");
    EXPECT_EQ(rs("ACTIVO").Type(), adBoolean);
    EXPECT_EQ(rs("DESCRIPCION").Type(), adVarChar);
    EXPECT_EQ(rs("DESCRIPCION").DefinedSize(), 40);
    rs.MoveNext();
    EXPECT_TRUE(rs("STOCK").GetValue().IsNull());
    EXPECT_EQ(rs("ALTA").GetValue().ToDate().ToSqlDateTime(), "2026-12-02T08:00:00");
    rs.MoveLast();
    EXPECT_EQ(rs(0).GetValue().ToString(), "B1");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -3);
    try {
        (void)rs("CODIGO").GetValue();
        FAIL() << "a field was read at EOF";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), hr::kBofEof);
    }
    EXPECT_THROW(rs.MoveNext(), Error);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    try {
        (void)rs("NO_EXISTE");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), hr::kItemNotFound);
    }
    rs.Close();
    EXPECT_EQ(rs.State(), adStateClosed);
    EXPECT_EQ(rs.RecordCount(), -1);
}

TEST_P(RecordsetTest, EmptyResultIsBofAndEof) {
    Recordset rs;
    rs.Open("SELECT * FROM ART WHERE CODIGO = 'ZZ'", conn_);
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_THROW(rs.MoveFirst(), Error);
}

TEST_P(RecordsetTest, CodesCompareIgnoringCaseAndTrailingBlanks) {
    EXPECT_EQ(Count("CODIGO = 'a1'"), 1);
    EXPECT_EQ(Count("CODIGO = 'A1      '"), 1);
    EXPECT_EQ(Count("RUBRO = '1'"), 2);
}

TEST_P(RecordsetTest, ExecuteReportsRecordsAffectedAndBatches) {
    long n = 0;
    conn_.Execute("UPDATE ART SET STOCK = 0 WHERE RUBRO = '1'", &n);
    EXPECT_EQ(n, 2);
    conn_.Execute("INSERT INTO ART (CODIGO) VALUES ('C1') INSERT INTO ART (CODIGO) VALUES ('C2');"
                  "DELETE FROM ART WHERE CODIGO = 'A1'", &n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Count(), 4);
    Recordset rs = conn_.Execute("SELECT CODIGO FROM ART WHERE CODIGO = 'C1'");
    ASSERT_EQ(rs.State(), adStateOpen);
    EXPECT_EQ(rs("CODIGO").GetValue().ToString(), "C1");
}

TEST_P(RecordsetTest, FailingStatementFillsErrorsAndThrows) {
    conn_.GetErrors().Clear();
    try {
        conn_.Execute("INSERT INTO ART (CODIGO) VALUES ('A1')");
        FAIL() << "duplicate key accepted";
    } catch (const Error& e) {
        ASSERT_GE(conn_.GetErrors().Count(), 1);
        const ProviderError& pe = conn_.GetErrors()[0];
        EXPECT_FALSE(pe.sqlState.empty());
        EXPECT_NE(pe.nativeError, 0);
        if (GetParam() == Kind::Embedded) {
            EXPECT_EQ(pe.nativeError, 2627);
            EXPECT_EQ(pe.sqlState, "23000");
            EXPECT_EQ(e.Number(), hr::kIntegrityViolation);
        }
    }
    // A later success leaves the collection as the failure left it, as ADO does.
    conn_.Execute("UPDATE ART SET STOCK = 1 WHERE CODIGO = 'A1'");
    EXPECT_GE(conn_.GetErrors().Count(), 1);
    EXPECT_THROW(conn_.GetErrors()[5], Error);
}

TEST_P(RecordsetTest, TransactionWithAFailingThirdInsertLeavesNoRow) {
    conn_.BeginTrans();
    EXPECT_TRUE(conn_.InTransaction());
    conn_.Execute("INSERT INTO ART (CODIGO) VALUES ('T1')");
    conn_.Execute("INSERT INTO ART (CODIGO) VALUES ('T2')");
    EXPECT_THROW(conn_.Execute("INSERT INTO ART (CODIGO, DESCRIPCION) VALUES ('T3', NULL) "
                               "INSERT INTO ART (CODIGO) VALUES ('T1')"),
                 Error);
    conn_.RollbackTrans();
    EXPECT_FALSE(conn_.InTransaction());
    EXPECT_EQ(Count("CODIGO LIKE 'T%'"), 0);
    EXPECT_THROW(conn_.CommitTrans(), Error);
}

TEST_P(RecordsetTest, UpdatableRecordsetWritesBackByKey) {
    Recordset rs;
    rs.SetCursorLocation(adUseClient);
    rs.Open("SELECT CODIGO, DESCRIPCION, PRECIO FROM ART WHERE CODIGO = 'A2'", conn_, adOpenKeyset,
            adLockOptimistic);
    rs("DESCRIPCION") = Value("Tuerca 5 o'clock");
    EXPECT_EQ(rs.GetEditMode(), adEditInProgress);
    rs("PRECIO") = Value(Currency::FromRaw(31234));
    rs.Update();
    rs.AddNew();
    rs("CODIGO") = Value("N1");
    rs("DESCRIPCION") = Value("Nuevo");
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(rs("CODIGO").GetValue().ToString(), "N1");
    EXPECT_EQ(rs.RecordCount(), 1);

    Recordset check;
    check.Open("SELECT DESCRIPCION, PRECIO FROM ART WHERE CODIGO = 'N1'", conn_);
    EXPECT_EQ(check("DESCRIPCION").GetValue().ToString(), "Nuevo");
    EXPECT_EQ(Count("CODIGO = 'A2'"), 0);

    Recordset ro;
    ro.Open("SELECT CODIGO FROM ART", conn_);
    EXPECT_THROW(ro("CODIGO") = Value("X"), Error);
}

TEST_P(RecordsetTest, CursorAndLockTypesSetBeforeOpening) {
    Recordset rs;
    rs.SetCursorType(adOpenKeyset);
    rs.SetLockType(adLockOptimistic);
    rs.Open("SELECT CODIGO, STOCK FROM ART WHERE CODIGO = 'A1'", conn_, rs.GetCursorType(), rs.GetLockType());
    rs("STOCK") = Value(7);
    rs.Update();
    EXPECT_THROW(rs.SetLockType(adLockReadOnly), Error);
    EXPECT_EQ(Count("STOCK = 7"), 1);
}

TEST_P(RecordsetTest, ApostrophesRoundTripThroughAnUpdate) {
    Recordset rs;
    rs.Open("SELECT CODIGO, DESCRIPCION FROM ART WHERE CODIGO = 'B1'", conn_, adOpenKeyset, adLockOptimistic);
    rs("DESCRIPCION") = Value("Llave 5 o'clock");
    rs.Update();
    Recordset check;
    check.Open("SELECT DESCRIPCION FROM ART WHERE CODIGO = 'B1'", conn_);
    EXPECT_EQ(check("DESCRIPCION").GetValue().ToString(), "Llave 5 o'clock");
}

TEST_P(RecordsetTest, ClosedObjectsRaiseTheirErrors) {
    Connection closed;
    try {
        closed.Execute("SELECT 1");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), hr::kConnectionUnusable);
    }
    try {
        conn_.Open();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), hr::kObjectOpen);
    }
    Recordset rs;
    EXPECT_THROW(rs.MoveNext(), Error);
    EXPECT_THROW(rs.Open("SELECT 1", closed), Error);
}

namespace {

// Every value and column description of a walk, to compare one form with another.
struct Walked {
    std::vector<std::vector<Value>> rows;
    std::vector<std::tuple<std::string, DataType, long>> columns;  // name, type, defined size
};

Walked WalkToEnd(Recordset& rs) {
    Walked w;
    Fields f = rs.GetFields();
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<Value> row;
        for (long i = 0; i < f.Count(); ++i) row.push_back(f[i].GetValue());
        w.rows.push_back(std::move(row));
    }
    for (long i = 0; i < f.Count(); ++i) w.columns.emplace_back(f[i].Name(), f[i].Type(), f[i].DefinedSize());
    return w;
}

long ErrorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

// The rows a streamed recordset hands out are those a held one holds, typed
// and described alike (a computed column once its rows are read).
TEST_P(RecordsetTest, StreamingGivesTheRowsAHeldRecordsetHolds) {
    const std::string sql =
        "SELECT CODIGO, DESCRIPCION, RUBRO, PRECIO, STOCK, ALTA, ACTIVO, CODIGO + '-' + isnull(RUBRO, '') AS ETIQUETA, "
        "STOCK * 2 AS DOBLE FROM ART ORDER BY CODIGO";
    Recordset held;
    held.SetCursorLocation(adUseClient);
    held.Open(sql, conn_);
    Recordset streamed;
    streamed.OpenStreaming(sql, conn_);
    ASSERT_EQ(streamed.State(), adStateOpen);
    EXPECT_FALSE(streamed.Bof());
    EXPECT_FALSE(streamed.Eof());
    EXPECT_EQ(streamed.RecordCount(), -1);
    EXPECT_EQ(streamed.AbsolutePosition(), -1);
    EXPECT_EQ(streamed.GetCursorType(), adOpenForwardOnly);
    EXPECT_EQ(streamed.GetLockType(), adLockReadOnly);
    EXPECT_EQ(streamed("rubro").GetValue(), Value("1   "));  // names as the held form finds them; char padded
    const Walked a = WalkToEnd(held), b = WalkToEnd(streamed);
    ASSERT_EQ(b.rows.size(), 3u);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (size_t r = 0; r < a.rows.size(); ++r)
        for (size_t c = 0; c < a.rows[r].size(); ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + " column " + std::to_string(c));
            EXPECT_TRUE(a.rows[r][c] == b.rows[r][c] && a.rows[r][c].type() == b.rows[r][c].type())
                << a.rows[r][c].AsText() << " / " << b.rows[r][c].AsText();
        }
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_TRUE(streamed.Eof());
    EXPECT_FALSE(streamed.Bof());
    EXPECT_EQ(ErrorNumber([&] { (void)streamed("CODIGO").GetValue(); }), hr::kBofEof);
    EXPECT_EQ(ErrorNumber([&] { streamed.MoveNext(); }), hr::kBofEof);
    streamed.Close();
    EXPECT_EQ(streamed.State(), adStateClosed);

    Recordset none;
    none.OpenStreaming("SELECT CODIGO FROM ART WHERE CODIGO = 'ZZ'", conn_);
    ASSERT_EQ(none.State(), adStateOpen);
    EXPECT_TRUE(none.Bof());
    EXPECT_TRUE(none.Eof());
    EXPECT_EQ(ErrorNumber([&] { none.MoveFirst(); }), hr::kBofEof);

    Recordset noRows;
    noRows.OpenStreaming("UPDATE ART SET STOCK = STOCK WHERE CODIGO = 'A1'", conn_);
    EXPECT_EQ(noRows.State(), adStateClosed);

    Recordset limited;
    limited.SetMaxRecords(2);
    limited.OpenStreaming("SELECT CODIGO FROM ART ORDER BY CODIGO", conn_);
    EXPECT_EQ(WalkToEnd(limited).rows.size(), 2u);
}

// A streamed recordset only moves forward and is never written through.
TEST_P(RecordsetTest, StreamingOnlyMovesForward) {
    Recordset rs;
    rs.OpenStreaming("SELECT CODIGO, STOCK FROM ART ORDER BY CODIGO", conn_);
    EXPECT_NO_THROW(rs.MoveFirst());  // already there
    EXPECT_EQ(rs("CODIGO").GetValue(), Value("A1"));
    const long kReadOnly = -2147217895, kNoBackward = -2147217884, kNoRestart = -2147217896;
    EXPECT_EQ(ErrorNumber([&] { rs("STOCK") = Value(1); }), kReadOnly);
    EXPECT_EQ(ErrorNumber([&] { rs.AddNew(); }), kReadOnly);
    EXPECT_EQ(ErrorNumber([&] { rs.Delete(); }), kReadOnly);
    rs.MoveNext();
    EXPECT_EQ(ErrorNumber([&] { rs.MoveFirst(); }), kNoRestart);
    EXPECT_EQ(ErrorNumber([&] { rs.MovePrevious(); }), kNoBackward);
    EXPECT_EQ(ErrorNumber([&] { rs.MoveLast(); }), kNoBackward);
    EXPECT_EQ(ErrorNumber([&] { rs.Move(-1); }), kNoBackward);
    EXPECT_EQ(ErrorNumber([&] { rs.SetAbsolutePosition(1); }), kNoBackward);
    EXPECT_EQ(rs("CODIGO").GetValue(), Value("A2"));  // none of them moved it
    rs.Move(2);
    EXPECT_TRUE(rs.Eof());
}

// A value that fails to convert on the second row: the held form refuses the
// whole query; the streamed one hands out the first row and raises the
// failure on the move that reaches it, with the connection's Errors filled,
// and is at EOF after it. The SQLite ODBC driver steps every row when it
// executes, so there the failure is raised by the opening.
TEST_P(RecordsetTest, StreamingRaisesAStatementsFailureWhereItIsMet) {
    conn_.Execute("UPDATE ART SET DESCRIPCION = '10' WHERE CODIGO = 'A1'");
    const std::string sql = "SELECT CODIGO, CONVERT(int, DESCRIPCION) AS N FROM ART ORDER BY CODIGO";
    Recordset held;
    EXPECT_NE(ErrorNumber([&] { held.Open(sql, conn_); }), 0);
    EXPECT_EQ(held.State(), adStateClosed);

    conn_.GetErrors().Clear();
    Recordset rs;
    long raised = ErrorNumber([&] { rs.OpenStreaming(sql, conn_); });
    if (GetParam() == Kind::Embedded) {
        ASSERT_EQ(raised, 0);
        EXPECT_EQ(rs("N").GetValue().ToInt(), 10);
        raised = ErrorNumber([&] { rs.MoveNext(); });
        EXPECT_TRUE(rs.Eof());
        EXPECT_EQ(ErrorNumber([&] { rs.MoveNext(); }), hr::kBofEof);
    } else {
        EXPECT_EQ(rs.State(), adStateClosed);
    }
    EXPECT_NE(raised, 0);
    ASSERT_GE(conn_.GetErrors().Count(), 1);
    EXPECT_EQ(raised, conn_.GetErrors()[0].number);
    EXPECT_NE(conn_.GetErrors()[0].description.find("'Tuerca'"), std::string::npos);
    if (GetParam() == Kind::Embedded) {
        EXPECT_EQ(conn_.GetErrors()[0].nativeError, 245);  // the driver's own number through ODBC
    }
    // The connection goes on.
    EXPECT_EQ(Count(), 3);
}

// Other statements on the connection while a stream is open: reads run beside
// it, a change or a transaction first has the stream read the rest of its
// rows, so it hands out the rows as they were when it was opened; a stream
// closed early, or left open when its connection closes, stands in nobody's way.
TEST_P(RecordsetTest, StreamingBesideOtherStatements) {
    Recordset outer;
    outer.OpenStreaming("SELECT CODIGO, STOCK FROM ART ORDER BY CODIGO", conn_);
    EXPECT_EQ(outer("CODIGO").GetValue(), Value("A1"));
    // A second stream and a held read in the middle of the first.
    Recordset inner;
    inner.OpenStreaming("SELECT CODIGO FROM ART ORDER BY CODIGO DESC", conn_);
    EXPECT_EQ(WalkToEnd(inner).rows.size(), 3u);
    EXPECT_EQ(Count("STOCK = 3"), 1);
    conn_.Execute("UPDATE ART SET STOCK = 99");
    conn_.BeginTrans();
    conn_.Execute("DELETE FROM ART WHERE CODIGO = 'B1'");
    conn_.CommitTrans();
    outer.MoveNext();
    EXPECT_TRUE(outer("STOCK").GetValue().IsNull());  // A2 as it was
    outer.MoveNext();
    EXPECT_EQ(outer("CODIGO").GetValue(), Value("B1"));  // deleted since, read before
    EXPECT_EQ(outer("STOCK").GetValue(), Value(3));
    outer.MoveNext();
    EXPECT_TRUE(outer.Eof());

    // Closed after its first row: the file takes changes at once, from this
    // connection and from another.
    Recordset early;
    early.OpenStreaming("SELECT CODIGO FROM ART", conn_);
    early.Close();
    Connection other;
    other.SetCommandTimeout(1);
    other.Open("Provider=SQLite;Data Source=" + file_ + ";");
    other.Execute("UPDATE ART SET STOCK = 5");
    // Open on one connection while another changes the file: the change is
    // neither blocked nor seen.
    Recordset open;
    open.OpenStreaming("SELECT CODIGO, STOCK FROM ART ORDER BY CODIGO", conn_);
    other.Execute("UPDATE ART SET STOCK = 6");
    other.BeginTrans();
    other.Execute("UPDATE ART SET STOCK = 7");
    other.CommitTrans();
    const Walked w = WalkToEnd(open);
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[1][1], Value(5));
    other.Close();

    // Left open while its connection closes: its rows are still there.
    Recordset left;
    left.OpenStreaming("SELECT CODIGO FROM ART ORDER BY CODIGO", conn_);
    conn_.Close();
    EXPECT_EQ(WalkToEnd(left).rows.size(), 2u);
}

// Fields are found by name in any letter case, the first of two alike, in a
// wide row as in a narrow one.
TEST_P(RecordsetTest, FieldsFoundByNameInWideRows) {
    for (int ancho : {3, 40}) {
        std::string sql = "SELECT ";
        for (int i = 1; i <= ancho; ++i) sql += "'v" + std::to_string(i) + "' AS C" + std::to_string(i) + ", ";
        sql += "'otra' AS c2 FROM ART WHERE CODIGO = 'A1'";
        for (bool streamed : {false, true}) {
            SCOPED_TRACE(std::to_string(ancho) + (streamed ? " streamed" : " held"));
            Recordset rs;
            if (streamed) rs.OpenStreaming(sql, conn_);
            else rs.Open(sql, conn_);
            EXPECT_EQ(rs("c2").GetValue(), Value("v2"));
            EXPECT_EQ(rs("C" + std::to_string(ancho)).GetValue(), Value("v" + std::to_string(ancho)));
            EXPECT_EQ(*rs.GetFields().IndexOf("C1"), 0);
            EXPECT_FALSE(rs.GetFields().IndexOf("C0").has_value());
            EXPECT_EQ(ErrorNumber([&] { (void)rs("NO_ESTA"); }), hr::kItemNotFound);
        }
    }
}

// A batch streams nothing of its own: its first set comes from memory, the
// next through NextRecordset.
TEST_P(RecordsetTest, StreamingABatchHandsItsSetsOut) {
    Recordset rs;
    rs.OpenStreaming("SELECT CODIGO FROM ART WHERE CODIGO = 'A1'; SELECT COUNT(*) AS N FROM ART", conn_);
    EXPECT_EQ(rs("CODIGO").GetValue(), Value("A1"));
    Recordset next = rs.NextRecordset();
    ASSERT_FALSE(next.IsNothing());
    EXPECT_EQ(next("N").GetValue().ToInt(), 3);
    EXPECT_EQ(rs.State(), adStateClosed);
}

// A read run again and again (the connection may keep its statement) reads
// the table as it is at that run: rows changed since, by this connection or
// another, a column added by another, a table made anew with other columns, a
// table gone; between runs it
// holds no read that would keep another connection from writing; and two
// runs of it open at once each give all the rows.
TEST_P(RecordsetTest, AReadRunAgainReadsTheTableAsItIsNow) {
    const std::string sql = "SELECT CODIGO, STOCK FROM ART ORDER BY CODIGO";
    const auto lee = [&](bool streamed) {
        Recordset rs;
        if (streamed) rs.OpenStreaming(sql, conn_);
        else rs.Open(sql, conn_);
        return WalkToEnd(rs);
    };
    Connection other;
    other.SetCommandTimeout(1);
    other.Open("Provider=SQLite;Data Source=" + file_ + ";");
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "held");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lee(streamed).rows.size(), streamed ? 4u : 3u);
        other.Execute(std::string("INSERT INTO ART (CODIGO, STOCK) VALUES ('") + (streamed ? "C2" : "C1") + "', 8)");
        other.Execute("UPDATE ART SET STOCK = STOCK + 1 WHERE CODIGO = 'A1'");
        const Walked w = lee(streamed);
        ASSERT_EQ(w.rows.size(), streamed ? 5u : 4u);
        EXPECT_EQ(w.rows[0][1], Value(streamed ? 102 : 101));
        EXPECT_EQ(w.rows.back()[1], Value(8));
    }
    // Two runs open at once.
    Recordset first;
    first.OpenStreaming(sql, conn_);
    EXPECT_EQ(lee(false).rows.size(), 5u);
    EXPECT_EQ(WalkToEnd(first).rows.size(), 5u);

    // A column added by another connection between two runs: the next run,
    // held or streamed, has it with its value. (The SQLite ODBC driver
    // describes a statement from the schema its connection read last.)
    const std::string todo = "SELECT * FROM ART WHERE CODIGO = 'A1'";
    const bool embebida = GetParam() == Kind::Embedded;
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "held");
        for (int i = 0; i < 3; ++i) {
            Recordset rs;
            if (streamed) rs.OpenStreaming(todo, conn_);
            else rs.Open(todo, conn_);
            EXPECT_EQ(rs.GetFields().Count(), streamed && embebida ? 8 : 7);
        }
        if (!embebida) break;
        other.Execute(streamed ? "ALTER TABLE ART ADD EXTRA2 int NULL" : "ALTER TABLE ART ADD EXTRA varchar(10) NULL");
        other.Execute(streamed ? "UPDATE ART SET EXTRA2 = 9 WHERE CODIGO = 'A1'"
                               : "UPDATE ART SET EXTRA = 'nueva' WHERE CODIGO = 'A1'");
        Recordset rs;
        if (streamed) rs.OpenStreaming(todo, conn_);
        else rs.Open(todo, conn_);
        ASSERT_EQ(rs.GetFields().Count(), streamed ? 9 : 8);
        EXPECT_EQ(rs("EXTRA").GetValue(), Value("nueva"));
        if (streamed) {
            EXPECT_EQ(rs("EXTRA2").GetValue(), Value(9));
        }
        EXPECT_EQ(rs("STOCK").GetValue(), Value(102));
    }
    other.Close();

    for (int i = 0; i < 3; ++i) {
        Recordset rs;
        rs.Open(todo, conn_);
        EXPECT_EQ(rs.GetFields().Count(), embebida ? 9 : 7);
    }
    conn_.Execute("DROP TABLE ART");
    conn_.Execute("CREATE TABLE ART (CODIGO varchar(25) NOT NULL, NUEVA int NULL)");
    conn_.Execute("INSERT INTO ART VALUES ('A1', 42)");
    for (bool streamed : {false, true}) {
        Recordset rs;
        if (streamed) rs.OpenStreaming(todo, conn_);
        else rs.Open(todo, conn_);
        ASSERT_EQ(rs.GetFields().Count(), 2);
        EXPECT_EQ(rs("NUEVA").GetValue(), Value(42));
    }
    conn_.Execute("DROP TABLE ART");
    // Gone: refused as a read never run before is.
    const auto falla = [&](const std::string& texto) {
        try {
            Recordset rs;
            rs.Open(texto, conn_);
        } catch (const Error& e) {
            return std::to_string(e.Number()) + " " + e.Description();
        }
        return std::string("no error");
    };
    const std::string nueva = falla("SELECT * FROM ART WHERE CODIGO = 'B1'");
    EXPECT_NE(nueva, "no error");
    EXPECT_EQ(falla(todo), nueva);
}

// Tables another connection dropped after this one made them: the next read,
// held or streamed, of one read before (the connection may keep its
// statement) or of one never read, is refused naming the table (through the
// SQLite ODBC driver in its own words).
TEST_P(RecordsetTest, ATableAnotherConnectionDroppedIsNamedInTheError) {
    conn_.Execute("CREATE TABLE LEIDA (X int NULL)");
    conn_.Execute("CREATE TABLE NUNCA (X int NULL)");
    const auto falla = [&](const std::string& texto, bool streamed) {
        try {
            Recordset rs;
            if (streamed) rs.OpenStreaming(texto, conn_);
            else rs.Open(texto, conn_);
        } catch (const Error& e) {
            return e.Description();
        }
        return std::string("no error");
    };
    const auto consulta = [](const std::string& tabla) {
        return "SELECT ART.CODIGO, " + tabla + ".X FROM ART, " + tabla;
    };
    for (bool streamed : {false, true}) EXPECT_EQ(falla(consulta("LEIDA"), streamed), "no error");
    Connection other;
    other.Open("Provider=SQLite;Data Source=" + file_ + ";");
    other.Execute("DROP TABLE LEIDA");
    other.Execute("DROP TABLE NUNCA");
    other.Close();
    conn_.Execute("CREATE TABLE OTRA (X int NULL)");  // the columns' descriptions read again
    for (const std::string tabla : {"LEIDA", "NUNCA"})
        for (bool streamed : {true, false}) {
            SCOPED_TRACE(tabla + (streamed ? " streamed" : " held"));
            EXPECT_THAT(falla(consulta(tabla), streamed),
                        ::testing::HasSubstr(GetParam() == Kind::Embedded ? "Invalid object name '" + tabla + "'"
                                                                          : tabla));
        }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, RecordsetTest, ::testing::Values(Kind::Embedded, Kind::Odbc),
                         [](const auto& info) { return info.param == Kind::Embedded ? "Embedded" : "Odbc"; });
