// The base mark-up of an item family: its own, or, when that is 0, the one it
// takes from the families its code descends from.
#pragma once

#include <string>

#include "platform/ado/value.h"

namespace items::ventana {

struct FamiliaConBase {
    bool existe = false;      // the family has a row
    std::string descripcion;  // its description (Null: empty)
    ado::Currency base;       // the base mark-up it works with
};

// The family of `codigo` (trimmed) in V_TA_FAMILIAS on the main connection.
// Its own MKBase when not 0; otherwise its ancestors are read, nearest first
// (the codes shortened one character at a time, each compared whole): the
// first positive base, else the value the last existing ancestor holds, else
// 0. A family not found has base 0.
FamiliaConBase MKBaseDeFamilia(const std::string& codigo);

}  // namespace items::ventana
