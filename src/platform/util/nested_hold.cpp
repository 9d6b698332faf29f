/*
 * Counts nested holds in an integer the caller owns, which must outlive them, and runs the steps
 * at its edges.
 */
#include "platform/util/nested_hold.h"

namespace platform::util {

Retencion::Retencion(int& cuenta, Paso alAbrir, Paso alCerrar) : cuenta_(cuenta), alCerrar_(alCerrar) {
    // The step runs before the count rises, so one that throws leaves it at 0.
    if (cuenta_ == 0 && alAbrir) alAbrir();
    ++cuenta_;
}

Retencion::~Retencion() {
    if (--cuenta_ == 0 && alCerrar_) alCerrar_();
}

}  // namespace platform::util
