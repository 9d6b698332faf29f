// Main: the program's start-up routine. It reads the four start-up keys of
// the command line, connects and logs the user in (VerificaConexion, on both
// roads: the launch string carries the connection keys), reads the price
// rounding settings and opens the item window:
// - ordinary start: shown without waiting; the window's own close ends the
//   program;
// - started by another program ("@LlamadaInterna=1;"): the window on the code
//   of "@Cod", optionally on its prices and in price-change draft mode, shown
//   modally (through the operator seam, under the window's name); when it
//   closes it is unloaded and the program's end (FinalizaAplicacion) runs.
// The configuration "retail" = "SI" (any case) opens the retail window
// FrmMA_ArticulosSuper on both roads, else the standard frmMA_Articulos. In
// draft mode the retail window only hides ChkLimpiar and takes the draft
// caption; the standard one also hides every tab but its prices and marks the
// pending draft prices.
#pragma once

#include <string>

namespace items::ventana {
class FrmArticulosBase;
class FrmMA_Articulos;
}

namespace quendaril {

// The window shown without waiting on the ordinary start (owned by the caller,
// the window's unload ends the program); null after the start by another
// program.
items::ventana::FrmArticulosBase* Main();

// Marks every price field whose pending draft value (the article's base row of
// Tormiral_BORRADOR) differs from what the field shows: dark red, bold, the
// draft value as its tool tip.
void MarcaCambiosBorrador(items::ventana::FrmMA_Articulos& ventana, const std::string& codigo);

}  // namespace quendaril
