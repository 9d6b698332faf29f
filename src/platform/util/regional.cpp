/*
 * Holds the one set of regional settings the process works with and builds such sets from presets
 * or from a system locale. Readers get a reference to the shared object, so a later change shows
 * through it; nothing here locks it.
 */
#include "platform/util/regional.h"
#include "platform/util/text.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

Regional& Actual() {
    static Regional r = Regional::EsAR();
    return r;
}

}  // namespace

Regional Regional::EsAR() { return Regional{}; }

Regional Regional::C() {
    Regional r;
    r.nombre = "C";
    r.separadorDecimal = '.';
    r.separadorMiles = ',';
    r.decimalesMoneda = 2;
    return r;
}

Regional Regional::DeLocale(const std::string& nombreLocale) {
    const std::string n = text::LCase(nombreLocale);
    // Names such as "c.utf-8" count as the C locale and skip the system lookup.
    if (n.empty() || n == "c" || n == "posix" || n.rfind("c.", 0) == 0) return C();

    // newlocale builds a separate object and leaves the process's own locale untouched.
    locale_t loc = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, nombreLocale.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return EsAR();  // not installed (es-AR included): the preset
    Regional r;
    r.nombre = nombreLocale;
    const char* dec = nl_langinfo_l(RADIXCHAR, loc);
    const char* miles = nl_langinfo_l(THOUSEP, loc);
    const char* frac = nl_langinfo_l(__FRAC_DIGITS, loc);
    r.separadorDecimal = dec && *dec ? dec[0] : '.';
    // A locale without a thousands sign, or one outside ASCII (a narrow blank),
    // groups with the blank.
    r.separadorMiles = miles && *miles && static_cast<unsigned char>(miles[0]) < 0x80 ? miles[0] : ' ';
    // A locale that leaves the digits unspecified reports CHAR_MAX, for instance 127, which falls
    // outside 0 to 4 and becomes 2.
    const int d = frac ? static_cast<unsigned char>(frac[0]) : 2;
    r.decimalesMoneda = d >= 0 && d <= 4 ? d : 2;
    // The three texts may belong to the locale object, so it is released only after their
    // characters are copied.
    freelocale(loc);
    return r;
}

const Regional& RegionalEstacion() { return Actual(); }

void FijaRegionalEstacion(const Regional& r) { Actual() = r; }

// The former settings are saved before the new ones overwrite them.
RegionalGuard::RegionalGuard(const Regional& r) : previo_(Actual()) { Actual() = r; }
RegionalGuard::~RegionalGuard() { Actual() = previo_; }

}  // namespace platform
