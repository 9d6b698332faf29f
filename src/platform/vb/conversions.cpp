/*
 * Rounds first and checks the range afterwards: CInt(32767.4) gives 32767, while 32767.5 rounds to
 * 32768 and throws.
 */
#include "platform/vb/conversions.h"

#include <cmath>

#include "platform/vb/error.h"

namespace vb {

int16_t CInt(double valor) {
    const double r = std::nearbyint(valor);
    // Written as a negation so that NaN, which fails both comparisons, throws too.
    if (!(r >= -32768.0 && r <= 32767.0)) throw Error(err::kOverflow, "Overflow");
    return static_cast<int16_t>(r);
}

int32_t CLng(double valor) {
    const double r = std::nearbyint(valor);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Error(err::kOverflow, "Overflow");
    return static_cast<int32_t>(r);
}

}  // namespace vb
