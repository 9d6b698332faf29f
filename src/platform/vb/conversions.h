// The suite's whole-number conversions of a number: rounded half to even (the
// default rounding mode), vb::Error 6 "Overflow" when the result does not fit
// or the number is not finite.
#pragma once

#include <cstdint>

namespace vb {

// A 16-bit Integer (CInt).
int16_t CInt(double valor);
// A 32-bit Long (CLng).
int32_t CLng(double valor);

}  // namespace vb
