// The station's regional settings: presets and installed locales.
#include <gtest/gtest.h>

#include "platform/util/regional.h"

TEST(RegionalTest, StationSettingsFromLocaleNames) {
    struct Caso {
        const char* nombre;
        char decimal, miles;
        int moneda;
    } casos[] = {
        {"es_AR.UTF-8", ',', '.', 2}, {"es_AR.utf8", ',', '.', 2}, {"C", '.', ',', 2},
        {"POSIX", '.', ',', 2},       {"no_EXISTE.UTF-8", ',', '.', 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = platform::Regional::DeLocale(c.nombre);
        EXPECT_EQ(r.separadorDecimal, c.decimal);
        EXPECT_EQ(r.separadorMiles, c.miles);
        EXPECT_EQ(r.decimalesMoneda, c.moneda);
    }
    EXPECT_EQ(platform::RegionalEstacion().separadorDecimal, ',');  // es-AR unless set
}

TEST(RegionalTest, GuardPutsThePreviousSettingsBack) {
    // The earlier separator is read rather than assumed, so the test holds whatever the station is
    // set to. The inner scope ends the guard's life before the last comparison.
    const char antes = platform::RegionalEstacion().separadorDecimal;
    {
        platform::RegionalGuard g(platform::Regional::C());
        EXPECT_EQ(platform::RegionalEstacion().separadorDecimal, '.');
    }
    EXPECT_EQ(platform::RegionalEstacion().separadorDecimal, antes);
}
