// The simulated link faults of the embedded back end.
#include <gtest/gtest.h>

#include "platform/ado/ado.h"
#include "platform/ado/sqlite_faults.h"
#include "support/test_db.h"

namespace ado {
namespace {

class SqliteFaults : public testing::Test {
protected:
    void TearDown() override { sqlite_faults::Reset(); }
    testsupport::TestDatabase db;
};

TEST_F(SqliteFaults, BreakLinkBreaksOpenConnectionsOnly) {
    Connection rota = db.Open();
    testsupport::TestDatabase otra;
    Connection ajena = otra.Open();
    sqlite_faults::BreakLink(db.path());
    Connection nueva = db.Open();

    EXPECT_FALSE(rota.backend()->Alive());
    EXPECT_EQ(rota.State(), adStateOpen);  // as ADO: the object stays open
    try {
        rota.Execute("SELECT 1");
        ADD_FAILURE() << "the broken link answered";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), hr::kUnspecified);
        ASSERT_EQ(rota.GetErrors().Count(), 1);
        EXPECT_EQ(rota.GetErrors()[0].nativeError, 11);
        EXPECT_EQ(rota.GetErrors()[0].sqlState, "08S01");
    }
    EXPECT_NO_THROW(nueva.Execute("SELECT 1"));
    EXPECT_NO_THROW(ajena.Execute("SELECT 1"));

    // Reopened, the connection works again.
    rota.Close();
    rota.Open(db.connectionString());
    EXPECT_TRUE(rota.backend()->Alive());
    EXPECT_NO_THROW(rota.Execute("SELECT 1"));
}

TEST_F(SqliteFaults, FailOpensCountsDown) {
    sqlite_faults::FailOpens(db.path(), 2);
    for (int i = 0; i < 2; ++i) {
        Connection c;
        try {
            c.Open(db.connectionString());
            ADD_FAILURE() << "opened while the server should not answer";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), hr::kUnspecified);
            EXPECT_EQ(c.GetErrors()[0].nativeError, 17);
            EXPECT_EQ(c.GetErrors()[0].sqlState, "08001");
        }
        EXPECT_EQ(c.State(), adStateClosed);
    }
    EXPECT_EQ(sqlite_faults::PendingFailedOpens(db.path()), 0);
    EXPECT_NO_THROW(db.Open());
}

}  // namespace
// The n-th statement inside a transaction fails with the native number given;
// statements outside transactions neither count nor fail; the fault is used
// once; each statement of a batch counts on its own.
TEST_F(SqliteFaults, FailStatementFailsTheNthStatementOfATransaction) {
    Connection c = db.Open();
    c.Execute("CREATE TABLE FALLA (N int)");
    const struct {
        long native;
        const char* sqlState;
    } casos[] = {{2627, "23000"}, {547, "23000"}, {8152, "22001"}};
    for (const auto& caso : casos) {
        c.Execute("DELETE FROM FALLA");
        sqlite_faults::FailStatement(db.path(), 2, caso.native);
        EXPECT_TRUE(sqlite_faults::StatementFaultPending(db.path()));
        c.Execute("INSERT INTO FALLA VALUES (100)");  // outside a transaction: not counted
        c.BeginTrans();
        c.Execute("INSERT INTO FALLA VALUES (1) INSERT INTO FALLA VALUES (2)");  // statements 0 and 1
        try {
            c.Execute("SELECT COUNT(*) FROM FALLA");  // statement 2
            ADD_FAILURE() << "statement 2 ran";
        } catch (const Error&) {
            ASSERT_EQ(c.GetErrors().Count(), 1);
            EXPECT_EQ(c.GetErrors()[0].nativeError, caso.native);
            EXPECT_EQ(c.GetErrors()[0].sqlState, caso.sqlState);
        }
        EXPECT_FALSE(sqlite_faults::StatementFaultPending(db.path()));
        EXPECT_NO_THROW(c.Execute("INSERT INTO FALLA VALUES (3)"));  // used up
        c.RollbackTrans();
        Recordset rs = c.Execute("SELECT COUNT(*), MAX(N) FROM FALLA");
        EXPECT_EQ(rs(0L).GetValue().ToInt(), 1);
        EXPECT_EQ(rs(1L).GetValue().ToInt(), 100);
    }
}

// An interruption throws the caller's exception from the n-th statement of a
// transaction instead of running it; the transaction stays open for the
// caller to end, and the interruption is used once.
TEST_F(SqliteFaults, InterruptStatementThrowsFromTheNthStatement) {
    struct Interrupcion {};
    Connection c = db.Open();
    c.Execute("CREATE TABLE FALLA (N int)");
    sqlite_faults::InterruptStatement(db.path(), 1, std::make_exception_ptr(Interrupcion{}));
    c.BeginTrans();
    c.Execute("INSERT INTO FALLA VALUES (1)");
    EXPECT_THROW(c.Execute("INSERT INTO FALLA VALUES (2)"), Interrupcion);
    EXPECT_FALSE(sqlite_faults::StatementFaultPending(db.path()));
    EXPECT_TRUE(c.InTransaction());
    EXPECT_EQ(c.Execute("SELECT COUNT(*) FROM FALLA")(0L).GetValue().ToInt(), 1);
    c.RollbackTrans();
    EXPECT_EQ(c.Execute("SELECT COUNT(*) FROM FALLA")(0L).GetValue().ToInt(), 0);
}

}  // namespace ado
