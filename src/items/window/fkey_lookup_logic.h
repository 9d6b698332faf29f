// What the F-key lookup of the item window does for a control's Tag, without
// the window.
#pragma once

#include <string>
#include <vector>

namespace items::ventana {

enum class TipoConsulta {
    ClasesPrecios,  // "CLASES_PRECIOS" (standard): the option menu of the price classes
    Fecha,          // "FECHA": the date selection
    Familias,       // "V_TA_FAMILIAS": the family tree
    Categorias,     // "V_TA_CATEGORIAarticulo": several categories
    TarifasFlete,   // "V_TA_TARIFAFLETE" (retail): the tariff list
    Articulos,      // "Quendaril" (retail also "Quendaril_Insumos"): LIKE search over the items
    Cuentas,        // "MA_CUENTAS": LIKE search over the accounts
    Tabla,          // any other table: the generic lookup
};

// By the Tag, compared without regard to case, in the standard or the
// retail window (the price-class menu is the standard's; the tariffs and the
// retail component tag are the retail window's, elsewhere plain tables).
TipoConsulta ConsultaPorTag(const std::string& tag, bool retail = false);

// "Costo", "Precio1" … "Precio8".
const std::vector<std::string>& OpcionesClasesPrecios();
// The component cell's value for the chosen option: "0" for "Costo", the class
// digit for a price option, "" when nothing was chosen.
std::string ValorDeClasePrecio(const std::string& opcion);

// The accounts a lookup lists: no title accounts.
inline constexpr const char* kCondicionCuentas = "  TITULO = 0 ";

}  // namespace items::ventana
