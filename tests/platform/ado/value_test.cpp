/*
 * Pins down the exact results of the Currency, DateTime and Value types, which the rest of the
 * database code uses to carry data. Currency is checked as a 64-bit count of ten-thousandths,
 * DateTime as a day number with several text forms, and Value as a holder that converts between
 * kinds on request. Failed parsing is reported by an empty optional, whereas a failed conversion
 * or calculation throws vb::Error. The last tests cover independence from the process locale and
 * the moving of values between kinds.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/ado/value.h"
#include "platform/vb/error.h"

using ado::Currency;
using ado::DateTime;
using ado::Value;

TEST(Currency, ParseAndPrintTable) {
    struct Case { const char* text; char sep; bool ok; int64_t raw; const char* printed; };
    // The raw number is the amount times 10000, so "12.5" is 125000. The largest amount that fits
    // is 922337203685477.5807, and one ten-thousandth more is refused instead of wrapping round.
    // The separator applies to reading only: "1234,56" read with a comma still prints with a
    // point.
    const Case cases[] = {
        {"12.5", '.', true, 125000, "12.5"},
        {"  -3 ", '.', true, -30000, "-3"},
        {"0.0001", '.', true, 1, "0.0001"},
        {"1.00005", '.', true, 10000, "1"},        // half to even: ...0.5 -> 0
        {"1.00015", '.', true, 10002, "1.0002"},   // half to even: ...1.5 -> 2
        {"1234,56", ',', true, 12345600, "1234.56"},
        {"1234,56", '.', false, 0, ""},
        {"", '.', false, 0, ""},
        {"abc", '.', false, 0, ""},
        {"1.2.3", '.', false, 0, ""},
        {".5", '.', true, 5000, "0.5"},
        {"922337203685477.5807", '.', true, INT64_MAX, "922337203685477.5807"},
        {"922337203685477.5808", '.', false, 0, ""},
    };
    for (const auto& c : cases) {
        auto v = Currency::Parse(c.text, c.sep);
        // Stops the test on a mismatch, because the checks below dereference the optional.
        ASSERT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v->Raw(), c.raw) << c.text;
            EXPECT_EQ(v->ToString(), c.printed) << c.text;
        }
    }
}

TEST(Currency, ArithmeticAndRounding) {
    Currency a = *Currency::Parse("10.1");
    Currency b = *Currency::Parse("3");
    EXPECT_EQ((a * b).ToString(), "30.3");
    // The quotient 3.36666... is rounded at the fourth decimal, giving 3.3667.
    EXPECT_EQ((a / b).ToString(), "3.3667");
    EXPECT_EQ((a - b).ToString(), "7.1");
    EXPECT_EQ(Currency::FromDouble(0.1).Raw(), 1000);
    EXPECT_EQ(Currency::FromDouble(2.675).ToString(), "2.675");
    // The raw value 26750 lies exactly halfway between 2.67 and 2.68. The negative case must
    // mirror the positive one, so rounding ties towards plus infinity would fail here with -2.67.
    EXPECT_EQ((*Currency::Parse("2.675")).Round(2).ToString(), "2.68");
    EXPECT_EQ((*Currency::Parse("-2.675")).Round(2).ToString(), "-2.68");
    EXPECT_EQ((*Currency::Parse("2.6749")).Round(2).ToString(), "2.67");
    // A default Currency is zero, so this is a division by zero. The next line overflows 64 bits.
    // Both must throw rather than return a number.
    EXPECT_THROW(a / Currency(), vb::Error);
    EXPECT_THROW(Currency::FromRaw(INT64_MAX) * b, vb::Error);
}

TEST(DateTime, PartsAndForms) {
    DateTime d = DateTime::FromParts(2026, 12, 13, 10, 5, 7, 250);
    auto p = d.ToParts();
    EXPECT_EQ(p.year, 2026); EXPECT_EQ(p.month, 12); EXPECT_EQ(p.day, 13);
    EXPECT_EQ(p.hour, 10); EXPECT_EQ(p.minute, 5); EXPECT_EQ(p.second, 7); EXPECT_EQ(p.millisecond, 250);
    EXPECT_EQ(d.ToSqlDate(), "20261213");
    // The SQL form drops the 250 milliseconds, and the storage form keeps them.
    EXPECT_EQ(d.ToSqlDateTime(), "2026-12-13T10:05:07");
    EXPECT_EQ(d.ToStorage(), "2026-12-13 10:05:07.250");
    EXPECT_EQ(d.ToDisplay(), "13/12/2026 10:05:07");
    // Day zero of an OLE date is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(DateTime::FromParts(1899, 12, 30).Ole(), 0.0);
    EXPECT_EQ(DateTime::FromParts(1900, 1, 1).Ole(), 2.0);
    // At midnight the display form leaves the time out.
    EXPECT_EQ(DateTime::FromParts(2000, 2, 29).ToDisplay(), "29/02/2000");
}

TEST(DateTime, ParseIsoTable) {
    struct Case { const char* text; const char* storage; };
    // A null storage text marks input that must be refused. A time alone lands on day zero,
    // 1899-12-30. Day-first text such as "13/12/2026" is rejected here, although Value::ToDate
    // accepts it.
    const Case cases[] = {
        {"20261213", "2026-12-13 00:00:00.000"},
        {"20261213 08:30", "2026-12-13 08:30:00.000"},
        {"2026-12-13", "2026-12-13 00:00:00.000"},
        {"2026-12-13T08:30:15", "2026-12-13 08:30:15.000"},
        {"2026-12-13 08:30:15.5", "2026-12-13 08:30:15.500"},
        {" 2024-02-29 ", "2024-02-29 00:00:00.000"},
        {"08:30:00", "1899-12-30 08:30:00.000"},
        {"2023-02-29", nullptr},
        {"20261313", nullptr},
        {"13/12/2026", nullptr},
        {"2026-12-13 25:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto d = DateTime::ParseIso(c.text);
        if (!c.storage) {
            EXPECT_FALSE(d.has_value()) << c.text;
        } else {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(d->ToStorage(), c.storage) << c.text;
        }
    }
}

TEST(Value, EmptyNullAndConversions) {
    // Empty and Null are different states: Empty converts to "" and 0, while Null throws on
    // ToString. AsText is the call that turns Null into "" without throwing.
    Value empty, null = Value::Null;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_EQ(empty.ToInt(), 0);
    EXPECT_EQ(null.AsText(), "");
    try {
        (void)null.ToString();
        FAIL() << "Null converted to text";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::err::kInvalidUseOfNull);
    }
    EXPECT_EQ(Value(" 12 ").ToInt(), 12);
    EXPECT_EQ(Value("2.5").ToInt(), 2);   // half to even
    EXPECT_EQ(Value("3.5").ToInt(), 4);
    EXPECT_EQ(Value(2.5).ToCurrency().ToString(), "2.5");
    EXPECT_EQ(Value("1.5").ToCurrency().ToString(), "1.5");
    // True is -1, as in Visual Basic, not 1.
    EXPECT_EQ(Value(true).ToInt(), -1);
    // The sum is really 0.30000000000000004, so the text form must round to fewer digits than a
    // double can hold.
    EXPECT_EQ(Value(0.1 + 0.2).ToString(), "0.3");
    EXPECT_EQ(Value(1e20).ToString(), "1E+20");
    EXPECT_EQ(Value(123456.5).ToString(), "123456.5");
    EXPECT_EQ(Value(-0.000125).ToString(), "-0.000125");
    EXPECT_TRUE(Value("TRUE").ToBool());
    EXPECT_FALSE(Value("0").ToBool());
    EXPECT_THROW((void)Value("abc").ToInt(), vb::Error);
    EXPECT_THROW((void)Value("abc").ToBool(), vb::Error);
    EXPECT_EQ(Value("13/12/2026").ToDate().ToSqlDate(), "20261213");
    EXPECT_EQ(Value("2026-12-13").ToDate().ToSqlDate(), "20261213");
    EXPECT_THROW((void)Value("31/02/2026").ToDate(), vb::Error);
    EXPECT_TRUE(Value(" 1.5 ").IsNumeric());
    EXPECT_FALSE(Value("1,5").IsNumeric());
    // Null does not equal Empty, yet numbers compare across kinds, so an integer 3 equals a
    // Currency of 3.
    EXPECT_FALSE(Value::Null == Value());
    EXPECT_TRUE(Value(3) == Value(Currency::FromInt(3)));
    EXPECT_TRUE(Value(ado::Bytes{1, 2}) == Value(ado::Bytes{1, 2}));
}

// Number text reading uses '.' whatever the process locale says.
TEST(Value, ConversionsIgnoreTheLocale) {
    for (const char* loc : {"C", "es_AR.UTF-8"}) {
        const char* set = std::setlocale(LC_ALL, loc);
        // setlocale returns null when the machine lacks the locale, and that round is then
        // skipped.
        if (!set) continue;
        EXPECT_EQ(Value("1234.5").ToCurrency().Raw(), 12345000) << loc;
        EXPECT_DOUBLE_EQ(Value("0.25").ToDouble(), 0.25) << loc;
        EXPECT_EQ(Value(0.25).ToString(), "0.25") << loc;
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

// Every kind moved and assigned over every other kind keeps its value (text
// and bytes move whole, the rest copy), and SetText reuses a text value's
// room, padding to a width when asked.
TEST(Value, MovesAndAssignmentsAcrossKinds) {
    // The text has 40 characters so that it outgrows the in-object buffer of the common string
    // implementations, which makes the move hand over heap storage.
    const Value kinds[] = {Value(),
                           Value(Value::Null),
                           Value(true),
                           Value(42),
                           Value(2.5),
                           Value(Currency::FromRaw(123456)),
                           Value(DateTime::FromParts(2026, 3, 1, 10, 30)),
                           Value(std::string(40, 'x')),
                           Value(ado::Bytes{1, 2, 3})};
    for (const Value& a : kinds)
        for (const Value& b : kinds) {
            // AsText is used because ToString would throw for the Null kind.
            SCOPED_TRACE(a.AsText() + " <- " + b.AsText());
            Value destino = a;
            Value fuente = b;
            destino = std::move(fuente);
            // The type is compared as well, since equality alone would let an integer pass for an
            // equal Currency.
            EXPECT_TRUE(destino == b && destino.type() == b.type());
            Value movido(std::move(destino));
            EXPECT_TRUE(movido == b && movido.type() == b.type());
            // The reference makes the next line a self-move, which must leave the value intact.
            Value& mismo = movido;
            movido = std::move(mismo);
            EXPECT_TRUE(movido == b && movido.type() == b.type());
        }
    Value t(7);
    // The arguments are text, length and width: two characters padded to five give "AB" and three
    // blanks.
    t.SetText("AB", 2, 5);
    EXPECT_EQ(t, Value("AB   "));
    t.SetText("ABCDEF", 6, 4);
    EXPECT_EQ(t, Value("ABCDEF"));  // longer than the width: kept whole
    // Without a width nothing is padded, and the old text must not show through.
    t.SetText("", 0);
    EXPECT_EQ(t, Value(""));
}
