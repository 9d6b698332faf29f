// The columns of a row of the item windows' price-list views (LvwCompras,
// LvwVentas), which the price-list row dialog reads as well.
#pragma once

namespace items {

// Sub-item positions of a price-list row.
namespace collista {
constexpr int kNombre = 1;      // list name (purchase lists: name, " ¦ " and the supplier's code)
constexpr int kCodigo = 2;      // IDLISTA
constexpr int kCosto = 3;
constexpr int kClase1 = 4;      // classes 1 to 8: 4 to 11
constexpr int kMoneda = 12;     // currency description
constexpr int kColumnas = 14;
}  // namespace collista

}  // namespace items
