// The station's regional settings for numbers and amounts: decimal and
// thousands separators and the number of currency decimals. This is the one
// place that holds them; es-AR unless the program (or a test) sets others.
#pragma once

#include <string>

namespace platform {

struct Regional {
    std::string nombre = "es_AR";   // the locale the settings come from
    char separadorDecimal = ',';
    char separadorMiles = '.';
    int decimalesMoneda = 2;        // digits after the decimal sign in amounts

    // Argentina: "," decimal, "." thousands, 2 currency digits.
    static Regional EsAR();
    // The C (POSIX) locale, read as Windows reads its invariant culture:
    // "." decimal, "," thousands, 2 currency digits.
    static Regional C();
    // The settings of an installed locale ("es_AR.UTF-8", "en_US.UTF-8"). C and
    // POSIX give the preset above; a name not installed gives es-AR.
    static Regional DeLocale(const std::string& nombreLocale);
};

// The station's settings now in force.
const Regional& RegionalEstacion();
// Replaces them for the whole program.
void FijaRegionalEstacion(const Regional& r);

// Puts settings in force for a scope and the previous ones back at its end
// (tests).
class RegionalGuard {
public:
    explicit RegionalGuard(const Regional& r);
    ~RegionalGuard();
    RegionalGuard(const RegionalGuard&) = delete;
    RegionalGuard& operator=(const RegionalGuard&) = delete;

private:
    Regional previo_;
};

}  // namespace platform
