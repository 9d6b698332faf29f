// Reading a loaded article's row: a column's value and an amount that is 0
// for Null or Empty. Both fail when the column is missing or there is no
// current row, which abandons the load step.
#pragma once

#include <string>

#include "platform/ado/ado.h"

namespace items::ventana {

inline ado::Value Columna(const ado::Recordset& rs, const std::string& nombre) { return rs(nombre).GetValue(); }

inline ado::Currency MonedaNZ(const ado::Recordset& rs, const std::string& nombre) {
    const ado::Value v = Columna(rs, nombre);
    return v.IsNull() || v.IsEmpty() ? ado::Currency() : v.ToCurrency();
}

}  // namespace items::ventana
