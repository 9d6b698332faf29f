/*
 * Checks the conversions between text and numbers. LecturaNumerica and Val both read a leading
 * number but part ways on overflow and on the "&" prefixes, and both run under two locales to show
 * that the decimal point stays a point. TextoRegional takes the decimal sign as an argument, while
 * NumeroSQL writes a point.
 */
#include "platform/suite/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "platform/vb/error.h"

namespace {

using namespace platform::suite;

// The station's locale does not change how numbers are read.
class LecturaNumericaTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // setlocale returns null for a locale the machine lacks; the skip in SetUp keeps the test
        // body from running.
        if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << "locale " << GetParam() << " not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(LecturaNumericaTest, ReadsTheLeadingNumber) {
    struct Caso { const char* texto; double esperado; };
    // Blanks between digits are passed over ("1 2 3" is 123), while a comma or a second point ends
    // the number. An exponent without digits is dropped, so "1e+" is 1. Tabs and line feeds may
    // lead, but a carriage return stops the reading at 0.
    for (const Caso& c : {
             Caso{" 12 ", 12}, Caso{"0012", 12}, Caso{"A12", 0}, Caso{"12,5", 12}, Caso{"12.5", 12.5},
             Caso{"1 2 3", 123}, Caso{"\t\n7", 7}, Caso{"-3.5e2x", -350}, Caso{"+4", 4}, Caso{"- 4", -4},
             Caso{"1e", 1}, Caso{"1e+", 1}, Caso{".5", 0.5}, Caso{"", 0}, Caso{"-", 0}, Caso{"1.2.3", 1.2},
             Caso{"2E-400", 0}, Caso{"12abc", 12}, Caso{"\r5", 0},
         }) {
        EXPECT_DOUBLE_EQ(LecturaNumerica(c.texto), c.esperado) << "'" << c.texto << "'";
    }
    // Too large a number raises an error, whereas the too small 2E-400 above is just 0. The try
    // block lets the test look at the error's number.
    try {
        LecturaNumerica("1e400");
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::kOverflow);
    }
}

// Val: the "&H" and "&O" prefixes, else the leading number, with "." as the
// decimal point whatever the locale; beyond a double's range, infinite.
TEST_P(LecturaNumericaTest, ValReadsPrefixesAndTheLeadingNumber) {
    struct Caso { const char* texto; double esperado; };
    // Four hex digits are read as a signed 16-bit number, so &HFFFF is -1, while &H10000 is 65536
    // and eight F digits are again -1. In "&O8" the 8 is no octal digit, which leaves 0.
    for (const Caso& c : {
             Caso{"3", 3}, Caso{" 2.5abc", 2.5}, Caso{"1 2", 12}, Caso{"-4", -4}, Caso{"abc", 0}, Caso{"", 0},
             Caso{".5", 0.5}, Caso{"1e2", 100}, Caso{"3,5", 3}, Caso{"12.75", 12.75}, Caso{"&H10", 16},
             Caso{"&h1f", 31}, Caso{" & H 10", 16}, Caso{"&HFFFF", -1}, Caso{"&H10000", 65536},
             Caso{"&HFFFFFFFF", -1}, Caso{"&O17", 15}, Caso{"&O8", 0}, Caso{"&X1", 0}, Caso{"&", 0},
         }) {
        EXPECT_DOUBLE_EQ(Val(c.texto), c.esperado) << "'" << c.texto << "'";
    }
    EXPECT_EQ(Val("1e400"), HUGE_VAL);
    EXPECT_EQ(Val("-1e400"), -HUGE_VAL);
    EXPECT_EQ(Val("1e-400"), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, LecturaNumericaTest, testing::Values("C", "es_AR.UTF-8"));

TEST(TextoRegional, WritesValuesAsTheStation) {
    EXPECT_EQ(TextoRegional(ado::Value(12.5), ','), "12,5");
    EXPECT_EQ(TextoRegional(ado::Value(12.5), '.'), "12.5");
    EXPECT_EQ(TextoRegional(ado::Value(12.0), ','), "12");
    // Currency holds ten-thousandths: raw 123450 is 12.3450, written without its last zero.
    EXPECT_EQ(TextoRegional(ado::Value(ado::Currency::FromRaw(123450)), ','), "12,345");
    EXPECT_EQ(TextoRegional(ado::Value(7), ','), "7");
    EXPECT_EQ(TextoRegional(ado::Value(ado::DateTime::FromParts(2026, 3, 7)), ','), "07/03/2026");
    EXPECT_EQ(TextoRegional(ado::Value(ado::Value::Null), ','), "");
    // A value never assigned gives empty text, the same as Null.
    EXPECT_EQ(TextoRegional(ado::Value(), ','), "");
    EXPECT_EQ(TextoRegional(ado::Value(" 0999"), ','), " 0999");
}

TEST(NumeroSQL, PlainDigitsAndPoint) {
    EXPECT_EQ(NumeroSQL(12), "12");
    EXPECT_EQ(NumeroSQL(12.5), "12.5");
    EXPECT_EQ(NumeroSQL(-0.25), "-0.25");
}

}  // namespace
