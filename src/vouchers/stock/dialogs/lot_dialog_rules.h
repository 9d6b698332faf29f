// Rules the lot dialogs share: the lists they hand back, the quantity tests
// and the stock-by-lot query.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

class QWidget;

namespace platform::ui {
class FlexGrid;
}

namespace vouchers::lotes {

// "|v1|v2|...|": each value trimmed, an empty one written "-"; "" for no value.
std::string ListaDeValores(const std::vector<std::string>& valores);

// A whole quantity, of any size.
bool EsCantidadEntera(double cantidad);

// A quantity typed into a lot or position dialog, read as every typed amount
// is. Refused, with its message: a text that is no number ("La Cantidad
// informada no es un Numero"), a number beyond the amount's range (the
// reader's message), one below zero ("La Cantidad no puede ser Menor a Cero",
// `negativa`) and, when `entera`, a fraction ("No Puede Informase Cantidades
// que no Sean Enteras"). A blank text is 0.
// An accepted quantity goes into its cell, and so into the lists, in one
// form that every reader of the lists reads as the value checked: the text
// trimmed when it is plain (digits, at most one decimal sign, a leading "-")
// and the suite's reading agrees with this one; otherwise the amount's own
// text with the station's decimal sign ("+5", "5\t" and, under a decimal
// comma, "1.000" are rewritten), never a double's: every digit of the
// amount's range and four decimals reach the cell.
struct CantidadTecleada {
    std::optional<double> valor;
    std::string texto;  // the cell's text of an accepted quantity
    std::string mensaje;
    bool negativa = false;
};
CantidadTecleada LeeCantidad(const std::string& texto, bool entera);

// Every quantity of column `columna` (rows 1 on), however it reached its cell
// (a click commits the editor's text unchecked), read by LeeCantidad and
// written in its one form; false, after telling the first that is refused,
// with that cell made current.
bool CantidadesLegibles(platform::ui::FlexGrid& g, int columna, bool entera);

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
// An amount as the station writes it into a cell: its digits as they stand
// (up to four decimals, no thousands sign) with the station's decimal sign.
std::string NumeroEnCelda(const ado::Currency& valor);

// The width in twips of `n` letters "X" in the widget's font, with a cell's
// margins, so that a text of n letters reads whole.
long AnchoDeLetras(const QWidget& w, int n);

// Each column as wide as its longest text (heading included) in letters "X",
// and never narrower than its heading with the cell margins;
// a column without any text keeps its width.
void AjustaAnchoColumnas(platform::ui::FlexGrid& g);

}  // namespace vouchers::lotes
