// Connection and Recordset behaviour, the same on the embedded SQLite back end
// and on the ODBC back end (through the SQLite ODBC driver).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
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

INSTANTIATE_TEST_SUITE_P(BothBackEnds, RecordsetTest, ::testing::Values(Kind::Embedded, Kind::Odbc),
                         [](const auto& info) { return info.param == Kind::Embedded ? "Embedded" : "Odbc"; });
