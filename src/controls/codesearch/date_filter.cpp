/*
 * Applies one key to a date text held in a CajaFecha, without touching a widget. The text is
 * brought to ten characters, edited at a 1-based position, cleaned of anything but digits and
 * slashes, and written back with the new caret.
 */
#include "controls/codesearch/date_filter.h"

#include <algorithm>

#include "controls/codesearch/calendar_logic.h"
#include "platform/suite/util_general.h"

namespace controls::codesearch {

void FiltraTeclaFecha(CajaFecha& caja, int& keyAscii) {
    std::string s = platform::suite::gUtilGeneral().LargoFijo(caja.texto, 10);
    int p = caja.selStart == 0 ? 1 : caja.selStart;
    s[2] = '/';
    s[5] = '/';
    const int limite = caja.maxLength > 0 ? caja.maxLength : 32767;
    auto pone = [&](char c) {
        if (p >= 1 && p <= static_cast<int>(s.size())) s[static_cast<size_t>(p - 1)] = c;
        caja.texto = s;
    };
    if (keyAscii >= '0' && keyAscii <= '9') {
        // Positions 3 and 6 hold the slashes: a digit at 3 lands on 4 and the position then moves
        // to 5.
        if (p == 3) p = 4;
        else if (p == 6) p = 7;
        pone(static_cast<char>(keyAscii));
        p = p < limite ? p + 1 : caja.selStart;
    } else if (keyAscii == 8) {
        if (p == 3) p = 2;
        else if (p == 6) p = 5;
        pone(' ');
        p = p > 1 ? p - 1 : caja.selStart;
    } else if (keyAscii == 13) {
        if (!LeeFechaDMA(caja.texto)) {
            caja.texto.clear();
            // Emptying the working copy too keeps the cleanup below from writing the rejected text
            // back.
            s.clear();
        }
    }
    for (size_t i = 0; i < s.size(); ++i)
        if (i != 2 && i != 5 && !(s[i] >= '0' && s[i] <= '9')) s[i] = ' ';
    caja.texto = s;
    caja.selStart = std::min<int>(p, static_cast<int>(s.size()));
    keyAscii = 0;
}

}  // namespace controls::codesearch
