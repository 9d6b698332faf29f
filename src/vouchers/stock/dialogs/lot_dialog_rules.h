// Rules the lot dialogs share: the lists they hand back, the quantity tests
// and the stock-by-lot query.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace platform::ui {
class FlexGrid;
}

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

// Aceptar's total against the quantity asked, once they differ: a total above
// asks whether to adjust the quantity; a total below tells `avisoMenor` and
// stops unless `mostrarForm`, then asks the same. Yes makes `cantidad` the
// total and goes on (true); No tells the quantity to reach and stops (false).
bool AjustaCantidadAlTotal(double total, double& cantidad, bool mostrarForm, const std::string& avisoMenor);

// A number as the station writes it into a cell.
std::string NumeroEnCelda(double valor);

// The width in twips of `n` letters "X" in the widget's font, with a cell's
// margins, so that a text of n letters reads whole.
long AnchoDeLetras(const QWidget& w, int n);

// Each column as wide as its longest text (heading included) in letters "X",
// and never narrower than its heading with the cell margins;
// a column without any text keeps its width.
void AjustaAnchoColumnas(platform::ui::FlexGrid& g);

}  // namespace vouchers::lotes
