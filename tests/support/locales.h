// The name a test parameterised on the station's locale ("C", "es_AR.UTF-8")
// takes in ctest: "C" or "es_AR".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/util/regional.h"

namespace testsupport {

inline std::string NombreLocale(const ::testing::TestParamInfo<const char*>& i) {
    return i.param[0] == 'C' ? "C" : "es_AR";
}

// A test parameterised on the locale: the station's settings are that
// locale's for the test.
class EnLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
    }
    // The text with the station's decimal sign in place of every comma.
    static std::string ConSeparadorDeLaEstacion(std::string texto) {
        for (char& c : texto)
            if (c == ',') c = platform::RegionalEstacion().separadorDecimal;
        return texto;
    }

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

}  // namespace testsupport
