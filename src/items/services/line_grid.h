// What the price lookup reads and writes of a voucher-line grid: the current
// row and the text of a cell, through the cell table the line grids share.
#pragma once

#include "platform/ui/cell_table.h"

namespace items {

using GrillaLineas = platform::ui::GrillaCeldas;

// Columns of a voucher line that the price lookup uses.
namespace colgrilla {
constexpr int kDescuentoOferta = 14;   // discount percentage of a quantity offer
constexpr int kDescuento1 = 50;        // the line's three discounts: 50, 51, 52
constexpr int kDto4 = 53;              // the row's Dto4..Dto9: 53..58
constexpr int kRec1 = 59;              // the row's Rec1..Rec3: 59..61
constexpr int kNotaOferta = 90;        // "Precio Oferta"
constexpr int kCantidadOf2 = 104;
constexpr int kCantidadOf3 = 105;
}  // namespace colgrilla

}  // namespace items
