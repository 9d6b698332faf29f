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
}  // namespace ado
