// The name a test parameterised on the station's locale ("C", "es_AR.UTF-8")
// takes in ctest: "C" or "es_AR".
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

inline std::string NombreLocale(const ::testing::TestParamInfo<const char*>& i) {
    return i.param[0] == 'C' ? "C" : "es_AR";
}

}  // namespace testsupport
