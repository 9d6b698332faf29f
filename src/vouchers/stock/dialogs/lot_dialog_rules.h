// Rules the lot dialogs share: the lists they hand back, the quantity tests
// and the stock-by-lot query.
#pragma once

#include <string>
#include <vector>

namespace vouchers::lotes {

// "|v1|v2|...|": each value trimmed, an empty one written "-"; "" for no value.
std::string ListaDeValores(const std::vector<std::string>& valores);

// A whole quantity, of any size.
bool EsCantidadEntera(double cantidad);

// Two totals equal to four decimals.
bool IgualesACuatroDecimales(double a, double b);

// An article's stock by lot and serial number in a deposit, lot and serial
// order; the article brought to 25 characters, the deposit as given.
std::string ConsultaStockPorLoteYSerie(const std::string& articulo, const std::string& deposito);

// A number as the station writes it into a cell.
std::string NumeroEnCelda(double valor);

}  // namespace vouchers::lotes
