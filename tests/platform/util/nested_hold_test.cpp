/*
 * Checks a scoped hold that counts itself in a shared counter and runs an opening step when the
 * count leaves 0 and a closing step when it returns there. The steps write letters to a shared
 * text, so their order and number can be compared.
 */
#include "platform/util/nested_hold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int gCuenta = 0;
std::string gPasos;

void Abre() { gPasos += "A"; }
void Cierra() { gPasos += "C"; }

TEST(RetencionTest, OnlyTheOutermostHoldOpensAndCloses) {
    // The counter and text are globals shared by the tests, so each test resets what it uses.
    gCuenta = 0;
    gPasos.clear();
    {
        platform::util::Retencion a(gCuenta, Abre, Cierra);
        EXPECT_EQ(gCuenta, 1);
        {
            platform::util::Retencion b(gCuenta, Abre, Cierra);
            EXPECT_EQ(gCuenta, 2);
        }
        EXPECT_EQ(gCuenta, 1);
        EXPECT_EQ(gPasos, "A");
    }
    EXPECT_EQ(gCuenta, 0);
    EXPECT_EQ(gPasos, "AC");
    // A later hold opens again.
    { platform::util::Retencion c(gCuenta, Abre, Cierra); }
    EXPECT_EQ(gPasos, "ACAC");
}

TEST(RetencionTest, AHoldWithoutStepsOnlyCounts) {
    gCuenta = 0;
    {
        platform::util::Retencion a(gCuenta);
        platform::util::Retencion b(gCuenta);
        EXPECT_EQ(gCuenta, 2);
    }
    EXPECT_EQ(gCuenta, 0);
}

}  // namespace
