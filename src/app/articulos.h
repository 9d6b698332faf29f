// Main: the program's start-up routine. It reads the four start-up keys of
// the command line, connects and logs the user in (VerificaConexion, on both
// roads: the launch string carries the connection keys), reads the price
// rounding settings and opens the item window:
// - ordinary start: shown without waiting; the window's own close ends the
//   program;
// - started by another program ("@LlamadaInterna=1;"): the window on the code
//   of "@Cod", optionally on its prices and in price-change draft mode, shown
//   modally (through the operator seam, as "frmMA_Articulos"); when it closes
//   it is unloaded and the program's end (FinalizaAplicacion) runs.
// The configuration "retail" = "SI" asks for the retail window, whose start-up
// does not exist yet: the standard window opens instead.
#pragma once

#include <string>

namespace items::ventana {
class FrmMA_Articulos;
}

namespace quendaril {

// The window shown without waiting on the ordinary start (owned by the caller,
// the window's unload ends the program); null after the start by another
// program.
items::ventana::FrmMA_Articulos* Main();

}  // namespace quendaril
