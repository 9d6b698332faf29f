// Session values of the start-up sequence that other routines read.
#pragma once

#include <string>

namespace session {

// The "@ParametroAdicional" value of the launch parameter string; empty when
// the program was started without one.
extern std::string gParametroAdicional;

}  // namespace session
