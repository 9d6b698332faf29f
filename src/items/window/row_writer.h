// One row written through an updatable recordset on the main connection,
// inside the caller's transaction when one is open: the row a statement
// selects, or a new one when it selects none, takes the values in order.
// The draft prices of both windows write this way.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ado/value.h"

namespace items::ventana {

// Column names and values, in the order they are set.
using ValoresFila = std::vector<std::pair<std::string, ado::Value>>;

// Opens `Consulta` (dynamic cursor, optimistic lock), adds a row when it
// finds none, sets the values and updates; errors reach the caller.
void EscribeFila(const std::string& Consulta, const ValoresFila& Valores);

}  // namespace items::ventana
