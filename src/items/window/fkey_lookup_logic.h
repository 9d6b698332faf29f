// What the F-key lookup of the item window does for a control's Tag, without
// the window.
#pragma once

#include <string>
#include <vector>

namespace items::ventana {

enum class TipoConsulta {
    ClasesPrecios,  // "CLASES_PRECIOS": the option menu of the price classes
    Fecha,          // "FECHA": the date selection
    Familias,       // "V_TA_FAMILIAS": the family tree
    Categorias,     // "V_TA_CATEGORIAarticulo": several categories
    Articulos,      // "Quendaril": LIKE search over the items
    Cuentas,        // "MA_CUENTAS": LIKE search over the accounts
    Tabla,          // any other table: the generic lookup
};

// By the Tag, compared without regard to case.
TipoConsulta ConsultaPorTag(const std::string& tag);

// "Costo", "Precio1" … "Precio8".
const std::vector<std::string>& OpcionesClasesPrecios();
// The component cell's value for the chosen option: "0" for "Costo", the class
// digit for a price option, "" when nothing was chosen.
std::string ValorDeClasePrecio(const std::string& opcion);

// The accounts a lookup lists: no title accounts.
inline constexpr const char* kCondicionCuentas = "  TITULO = 0 ";

}  // namespace items::ventana
