// The key filter of a date text box (dd/mm/yyyy): digits overwrite the
// character at the caret, slashes stay in places 3 and 6, Backspace blanks
// the character, Enter empties a text that is no date; no key character
// reaches the box itself.
#pragma once

#include <string>

namespace controls::codesearch {

struct CajaFecha {
    std::string texto;
    int selStart = 0;   // caret, 0-based
    int maxLength = 0;  // 0: no limit
};

// Applies key character `keyAscii` to a date box; `keyAscii` becomes 0.
void FiltraTeclaFecha(CajaFecha& caja, int& keyAscii);

}  // namespace controls::codesearch
