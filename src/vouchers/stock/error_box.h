// The handler of a routine whose errors go to the main connection's error
// box under the routine's name: its answer says how the routine goes on.
#pragma once

#include "platform/vb/resume.h"

namespace vouchers {

vb::ErrorHandler AlCuadroDeErrores(const char* rutina);

}  // namespace vouchers
