// The display currency of the price block: the currency list, the chosen
// currency's number, and the sale class price converted to pesos (ValorEnPesos).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "items/forms/price_fields.h"

namespace items::ventana {

// "UsaMultilesMonedas" is SI (letter case ignored).
bool UsaMultiplesMonedas();

// The entries of CmbMoneda: the descriptions of TA_MONEDAS in CODIGO order,
// trimmed and in upper case (a Null description gives an empty entry).
std::vector<std::string> ListaMonedas();

// MonedaSeleccionada of a combo position: a blank and position + 1 (" 0" for
// no selection).
std::string MonedaSeleccionada(int posicion);

// Only a change of the chosen currency reloads the article.
bool RecargaPorMoneda(int posicionAnterior, int posicionNueva);

// The two labels LBLMONEDAPESOS: shown only for a currency other than the
// first; element 1 "Cotiz: " and the rate of the day, element 0 the sale class
// price times the rate (nullopt: keeps its caption, with no sale class).
struct EquivalenciaPesos {
    bool visibles = false;
    std::string cotizacion;
    std::optional<std::string> importe;
};
// `fecha` dd/mm/yyyy; empty: the server's date.
EquivalenciaPesos ValorEnPesos(int posicionMoneda, const CamposPrecios& campos, const AjustesPrecios& ajustes,
                               const std::string& fecha = {});

}  // namespace items::ventana
