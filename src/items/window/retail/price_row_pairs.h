// A sale-grid cell as a field/value pair of its price row, without the
// window: the price table's field of a column title and the SQL literal of
// the cell's text. The retail window's UpdateaCampo and the save's write-back
// use them.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace items::ventana {

// The value kinds of the price row's fields.
enum class ClaseCampoPrecio { Numero, Fecha };

struct CampoPrecio {
    std::string campo;  // the price table's column
    ClaseCampoPrecio clase = ClaseCampoPrecio::Numero;
};

// The field of a grid column title (trimmed, letter case ignored), tried in
// this order: the name of a price class (`nombresClases`, classes 1 to 8; the
// lowest class wins) gives PRECIOn; "Oferta_Desde" FhOfertaDesde and
// "Oferta_Hasta" FhOfertaHasta (dates); "COSTO", "MKTEORICO", "CantidadOf2",
// "CantidadOf3", "Precio9", "Precio10" themselves; "MK REAL" UTILIDAD. Any
// other title (a blank one too) has none.
std::optional<CampoPrecio> CampoDePrecio(const std::string& titulo, const std::array<std::string, 8>& nombresClases);

// The finished SQL literal of a cell's text (trimmed) for the field: a
// number read by the window's number reader (LeeNumeroDeCampo) as an amount
// with "." (empty: 0; not a number, beyond the column, too many decimals or a
// price, cost or quantity below zero: error 13), a date as 'YYYYMMDD' (empty:
// Null; not a date: error 13). The error names the column by `titulo`.
std::string LiteralDePrecio(const CampoPrecio& campo, const std::string& texto, const std::string& titulo);

}  // namespace items::ventana
