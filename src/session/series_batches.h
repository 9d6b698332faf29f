// Series and batch lists of a voucher line: two parallel pipe lists, the
// names ("|L001|L002|") and, position by position, the quantity of each.
#pragma once

#include <string>
#include <vector>

namespace session {

// The names whose quantity is above zero, each followed by one blank, in list
// order; "" when there is none. `Nombres` is cleaned of the 255 marks (the
// character "ÿ" the voucher engine puts after separators) in place. Errors go
// to the data-access error dialog; leaving it returns "".
std::string Cuenta_Series_Lotes(std::string& Nombres, std::string& Cantidades);

// Splits a pipe list into `Elementos`: one leading "|" is dropped, elements are
// trimmed, and the array always ends with one extra empty element (n elements
// occupy 0..n-1, the upper bound is n). An empty list gives the one empty element.
void Cuenta_Series_Y_Lotes(std::string& Lista, std::vector<std::string>& Elementos);

}  // namespace session
