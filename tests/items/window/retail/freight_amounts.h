// The freight tab's tests in the C and es_AR locales: an amount written in
// the source with "." for the decimal point and "," for thousands, in the
// form the station writes it.
#pragma once

#include <string>

namespace itemstest {

inline std::string ImporteDeEstacion(std::string s, bool es_AR) {
    if (!es_AR) return s;
    for (char& c : s)
        if (c == '.') c = ',';
        else if (c == ',') c = '.';
    return s;
}

}  // namespace itemstest
