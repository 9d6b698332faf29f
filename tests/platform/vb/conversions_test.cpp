/*
 * Checks that CInt and CLng round halves to the even neighbour and raise the overflow error for
 * values beyond their range.
 */
#include "platform/vb/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vb/error.h"

namespace {

// Gives the number of the vb::Error that f throws, or 0 when it returns normally; an exception of
// another type passes through and fails the test.
template <typename F>
long NumeroDeError(F&& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(WholeNumbers, CIntAndCLngRoundHalvesToEvenAndOverflowBeyondTheirRange) {
    struct Case {
        double value;
        int expected;
    };
    // The range applies after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
    // would become 32768 and overflows.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{0.49, 0}, Case{-32768, -32768},
                          Case{32767.4, 32767}, Case{-32768.5, -32768}})
        EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {32767.5, -32769.0, 1e9, inf, -inf, std::nan("")})
        EXPECT_EQ(NumeroDeError([&] { vb::CInt(v); }), vb::err::kOverflow) << v;

    EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
    EXPECT_EQ(vb::CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(vb::CLng(40000.5), 40000);
    for (double v : {2147483647.5, -2147483649.0, std::nan("")})
        EXPECT_EQ(NumeroDeError([&] { vb::CLng(v); }), vb::err::kOverflow) << v;
}

}  // namespace
