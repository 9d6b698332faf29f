/*
 * Loads level widths and their running ends into two arrays shared by the whole module, each
 * filled by its own function. FamiliaPadre reads only the ends, so AcumulaNivelesFamilia must run
 * before it.
 */
#include "items/services/family_levels.h"

#include <algorithm>

#include "platform/suite/numbers.h"
#include "platform/vb/conversions.h"
#include "platform/vb/error.h"
#include "session/config_store.h"

namespace items {

namespace {

std::array<int16_t, 6> gAnchos{};
std::array<int16_t, 6> gFines{};

std::string Clave(int nivel) { return "FLIA_NIVEL" + std::to_string(nivel); }

}  // namespace

void LeeNivelesFamilia() {
    for (int n = 1; n <= 6; ++n) {
        std::string aux;
        gAnchos[n - 1] = vb::CInt(platform::suite::Val(session::Cfg(Clave(n), aux, "DATOS")));
    }
}

void AcumulaNivelesFamilia() {
    double fin = 0;
    for (int n = 1; n <= 6; ++n) {
        std::string aux;
        // Widths 2, 3 and 3 give ends 2, 5 and 8. An overflow leaves the ends already stored in
        // this pass.
        fin = vb::CInt(fin + platform::suite::Val(session::Cfg(Clave(n), aux, "DATOS")));
        gFines[n - 1] = static_cast<int16_t>(fin);
    }
}

std::string FamiliaPadre(const std::string& Familia) {
    const size_t largo = Familia.size();
    if (largo == static_cast<size_t>(gFines[0])) return {};
    // With ends 2, 5, 5, a five-character code stops at the second level and gives its first 2
    // characters; the third would return the code itself.
    for (int k = 1; k < 6; ++k)
        if (gFines[k] >= 0 && largo == static_cast<size_t>(gFines[k]))
            return Familia.substr(0, static_cast<size_t>(std::max<int16_t>(gFines[k - 1], 0)));
    return {};
}

const std::array<int16_t, 6>& AnchosNivelesFamilia() { return gAnchos; }
const std::array<int16_t, 6>& FinesNivelesFamilia() { return gFines; }

}  // namespace items
