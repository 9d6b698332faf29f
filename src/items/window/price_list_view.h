// The purchase and sale price-list views of the standard item window
// (LvwCompras, LvwVentas): one checkable row per price list.
#pragma once

class QTreeWidget;

namespace items {

class VentanaArticulos;

// Sub-item positions of a price-list row.
namespace collista {
constexpr int kNombre = 1;      // list name (purchase lists: name, " ¦ " and the supplier's code)
constexpr int kCodigo = 2;      // IDLISTA
constexpr int kCosto = 3;
constexpr int kClase1 = 4;      // classes 1 to 8: 4 to 11
constexpr int kMoneda = 12;     // currency description
constexpr int kColumnas = 14;
}  // namespace collista

// The columns of a price-list view: a check column without heading, "Lista de
// Precios", "Codigo", "COSTO", the eight class names of the window, "Moneda"
// and a last column of width 0 (widths in twips at 15 per pixel).
void ColumnasListaPrecios(QTreeWidget& Lvw, const VentanaArticulos& ventana);

}  // namespace items
