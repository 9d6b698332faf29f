// The data layer's Command: text with "?" markers, stored procedures (the
// embedded database's stand-in for sp1_getCfg, the EXEC form elsewhere),
// parameters as literals, rows or the count written, and its refusals.
#include <gtest/gtest.h>

#include "platform/ado/command.h"
#include "support/test_db.h"

namespace {

using namespace ado;

// Each test opens a demo database and stores two settings, one with values and one with NULLs. Cmd
// builds a Command on that connection; the test appends parameters in the order of the markers,
// then reads Statement() for the text or calls Execute() for the rows. The connection is declared
// after the database, so it is destroyed before it.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        cn_ = db_.Open();
        // Clears any earlier rows with these keys, so that each key has exactly the one row
        // inserted below.
        cn_.Execute("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('PRUEBA', 'OTRA')");
        cn_.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'PRUEBA', 'SI', 'aux o''k')");
        cn_.Execute("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'OTRA', NULL, NULL)");
    }
    Command Cmd(const std::string& text, long type = adCmdText) {
        Command c;
        c.SetActiveConnection(cn_);
        c.SetCommandText(text);
        c.SetCommandType(type);
        return c;
    }
    testsupport::TestDatabase db_;
    Connection cn_;
};

TEST_F(CommandTest, StoredProcedureStandInReadsOneSetting) {
    auto c = Cmd("sp1_getCfg", adCmdStoredProc);
    // A fixed-length parameter is padded to its size: "prueba" has 6 characters, so 44 blanks
    // follow. The stored key is PRUEBA without padding, and the row is still found because the
    // comparison ignores case and trailing blanks.
    c.Parameters().push_back(Command::CreateParameter("@Campo", adChar, adParamInput, 50, "prueba"));
    EXPECT_EQ(c.Statement(),
              "SELECT VALOR AS Valor, VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE = 'prueba" +
                  std::string(44, ' ') + "'");
    Recordset rs = c.Execute();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs("Valor").GetValue().ToString(), "SI");
    EXPECT_EQ(rs("ValorAux").GetValue().ToString(), "aux o'k");

    // The parameter is changed in place and the same command run again, so each Execute must build
    // its statement from the current values.
    c.Parameters()[0].value = "O'NO EXISTE";  // an apostrophe stays a value
    EXPECT_TRUE(c.Execute().Eof());
    c.Parameters()[0].value = "OTRA";
    rs = c.Execute();
    ASSERT_FALSE(rs.Eof());
    // A setting stored as NULL gives a row with a null value, which differs from a missing
    // setting, where the recordset is at its end at once.
    EXPECT_TRUE(rs("Valor").GetValue().IsNull());
}

TEST_F(CommandTest, StoredProcedureOnAServerIsAnExec) {
    Command c;  // no connection: the form a server gets
    c.SetCommandType(adCmdStoredProc);
    c.SetCommandText("dbo.sp1_getCfg");
    // Padding is counted on the value and not on its escaped form: a'b is 3 characters, gets 3
    // blanks to reach 6, and only then is the apostrophe doubled.
    c.Parameters().push_back(Command::CreateParameter("@Campo", adChar, adParamInput, 6, "a'b"));
    // The name lacks the @ and gets it in the statement; a date without a time is written as eight
    // digits.
    c.Parameters().push_back(Command::CreateParameter("Desde", adDBTimeStamp, adParamInput, 0, DateTime::FromParts(2024, 3, 5)));
    // A raw currency value counts ten-thousandths, so 12345 is written as 1.2345, without quotes.
    c.Parameters().push_back(Command::CreateParameter("@Importe", adCurrency, adParamInput, 0, Currency::FromRaw(12345)));
    EXPECT_EQ(c.Statement(), "EXEC dbo.sp1_getCfg @Campo = 'a''b   ', @Desde = '20240305', @Importe = 1.2345");
    // Setting such a name is accepted; the refusal comes when the statement is built.
    c.SetCommandText("sp; DROP TABLE x");
    EXPECT_THROW(c.Statement(), Error);
}

TEST_F(CommandTest, TextWithMarkersGivesRowsOrTheCountWritten) {
    // Only the first two question marks are markers. Those inside quotes and the one after the
    // comment dashes stay as text; if they counted, two parameters would be too few.
    auto upd = Cmd("UPDATE TA_CONFIGURACION SET VALORAUX = ? WHERE CLAVE = ? AND '?' = '?' -- ?\n");
    upd.Parameters().push_back(Command::CreateParameter("", adVarChar, adParamInput, 100, "5 o'clock"));
    upd.Parameters().push_back(Command::CreateParameter("", adVarChar, adParamInput, 60, "OTRA"));
    // Starts at a value no update reports, so the 1 below must have been written by Execute.
    long n = -1;
    Recordset none = upd.Execute(&n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(none.State(), adStateClosed);

    auto sel = Cmd("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = ?");
    sel.Parameters().push_back(Command::CreateParameter("", adVarChar, adParamInput, 60, "OTRA"));
    Recordset rs = sel.Execute();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(0).GetValue().ToString(), "5 o'clock");
}

TEST_F(CommandTest, Refusals) {
    auto faltan = Cmd("SELECT ? , ?");
    // Two markers and one parameter: the command is refused instead of running with a gap.
    faltan.Parameters().push_back(Command::CreateParameter("", adInteger, adParamInput, 0, 1));
    try {
        faltan.Execute();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), -2147217904);
    }
    Command sin;
    sin.SetCommandText("SELECT 1");
    try {
        sin.Execute();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), hr::kConnectionUnusable);
    }
    // A procedure the embedded database has no stand-in for is the database's error.
    auto otro = Cmd("sp_desconocido", adCmdStoredProc);
    EXPECT_THROW(otro.Execute(), Error);
    // The failure is both thrown and left in the connection's own error list.
    EXPECT_GT(cn_.GetErrors().Count(), 0);
}

TEST(CommandLiterals, ByType) {
    // The size defaults to 0, which neither cuts nor pads the text. The type defaults to a text
    // type, so the unquoted results for true, 42 and 2.5 follow from the value held and not from
    // the declared type.
    auto lit = [](Value v, long type = adVarChar, long size = 0) {
        return ParameterLiteral(Command::CreateParameter("", type, adParamInput, size, std::move(v)));
    };
    EXPECT_EQ(lit(Value::Null), "NULL");
    EXPECT_EQ(lit(Value()), "NULL");
    EXPECT_EQ(lit(true), "1");
    EXPECT_EQ(lit(42), "42");
    EXPECT_EQ(lit(2.5), "2.5");
    EXPECT_EQ(lit(DateTime::FromParts(2024, 12, 31, 8, 5, 0)), "'2024-12-31T08:05:00'");
    // Variable-length text is cut to its size but not filled up; the fixed-length type on the next
    // line is padded.
    EXPECT_EQ(lit("abcdef", adVarChar, 3), "'abc'");
    EXPECT_EQ(lit("ab", adWChar, 4), "'ab  '");
    EXPECT_EQ(lit("it's"), "'it''s'");
}

}  // namespace
