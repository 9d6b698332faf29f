// One row written through an updatable recordset on the main connection,
// inside the caller's transaction when one is open: the row a statement
// selects, or a new one when it selects none, takes the values in order.
// The draft prices of both windows write this way.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ado/value.h"
#include "platform/vb/error.h"

namespace items::ventana {

// Column names and values, in the order they are set.
using ValoresFila = std::vector<std::pair<std::string, ado::Value>>;

// Opens `Consulta` (dynamic cursor, optimistic lock), adds a row when it
// finds none, sets the values and updates; errors reach the caller.
void EscribeFila(const std::string& Consulta, const ValoresFila& Valores);

// The draft's refusal of a value that is no amount or date (error 13).
vb::Error ValorBorradorIncorrecto(const std::string& Campo);
// The amount of a text (the currency conversion; empty 0); a text that is no
// number is error 13 naming `Campo`.
ado::Currency ImporteBorrador(const std::string& Texto, const std::string& Campo);

// The article's draft prices from the window's texts: the code, cost, the
// eight prices, Dto1 to Dto<Descuentos>, Rec1 to Rec3, internal taxes, VAT
// rate, the policy as typed, desdetrigger 0 and the margin.
ValoresFila ValoresPreciosArticulo(const std::string& Codigo,
                                   const std::function<std::string(const std::string&)>& TextoVentana,
                                   int Descuentos = 9);

}  // namespace items::ventana
