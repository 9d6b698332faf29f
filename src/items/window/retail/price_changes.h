// Whether the retail window's prices differ from what is stored, without the
// window: the article's price fields against its stored row, and one row of
// the sale-price-lists grid against the stored price row of its list. Only
// reads; the draft save writes where a difference is found.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "items/window/price_list_view.h"
#include "items/window/retail/sale_grid_logic.h"
#include "platform/ado/value.h"

namespace items::ventana {

// ---- Article ----

// The standard window's comparison lines without the policy read as a number
// (its position 20): cost, the eight prices, the policy as text, the margin,
// Dto1 to Dto5, Rec1 to Rec3, internal taxes and VAT rate.
const std::vector<items::LineaComparacion>& ComparacionPreciosRetail();

// HuboCambiosPrecios in article mode: any of those lines differs; a stored
// NULL is no difference.
bool HuboCambiosPrecios(const std::function<std::string(const std::string&)>& textoVentana,
                         const std::function<ado::Value(const std::string&)>& valorGuardado);

// ---- A row of the sale grid ----

// One compared cell: the grid column's title, the price table's column, and
// whether it holds a date.
struct CeldaComparada {
    std::string titulo;
    std::string columna;
    bool fecha = false;
};

// The ten cells in the order they are compared: the four configured classes
// (the price columns of their class numbers), the offer dates, then the two
// quantity offers (CantidadOf2, Precio9, CantidadOf3, Precio10, titled
// "Cant. 1", "% Desc. 1", "Cant. 2", "% Desc. 2" with "OfertaPorDescuento").
std::vector<CeldaComparada> CeldasComparadas(const ClasesGrilla& c, const TitulosClases& t, bool ofertaPorDescuento);

// One cell against its stored value, a NULL read as its null-safe value (0
// for an amount, empty for a date): amounts by the currency conversion;
// dates as dates when both read as dates, otherwise as texts (letter case
// ignored).
bool DifiereCelda(const CeldaComparada& celda, const std::string& texto, const ado::Value& guardado);

// HuboCambiosPrecios in row mode: the first cell of the row (its cells
// under `titulos`, found by title) that differs from the stored row ends the
// comparison with true; a title the grid lacks (the group-detail layout has
// no quantity offers) is not compared.
bool HuboCambiosPrecios(const std::vector<CeldaComparada>& celdas, const std::vector<std::string>& titulos,
                        const std::vector<std::string>& fila,
                        const std::function<ado::Value(const std::string&)>& valorGuardado);

}  // namespace items::ventana
