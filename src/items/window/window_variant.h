// What tells one item window from the other as data: its name, size, tab
// captions, the texts and steps where the two differ, and the layout of its
// price-history grid and price-list views.
#pragma once

#include <vector>

#include "items/window/price_history_rules.h"

namespace items {
struct DisenoListas;  // items/window/price_list_view.h
const DisenoListas& DisenoListasEstandar();
}  // namespace items

namespace items::ventana {

// What tells one item window from the other as data.
struct VarianteVentana {
    bool retail;
    const char* nombre;                 // the window's object name
    int anchoTwips, altoTwips;          // design size
    std::vector<const char*> pestanas;  // SSTab1's captions, in order
    std::vector<const char*> subpestanas;  // SSTab2's captions
    const char* entidadPlanilla;        // the spreadsheet editor's entity text
    DisenoHistorial historial;          // the price-history grid
    // The currency combo: its tool tip at design, and whether the peso
    // equivalent of the sale class price shows beside it.
    const char* ayudaMoneda = "Imprime equivalencia en la moneda seleccionada";
    bool equivalenciaPesos = false;    // The side bar's commands where the windows differ.
    struct ComandosVentana {
        const char* tituloBorrar = "Atención!";  // BORRAR's question
        bool imprimeReporte = true;     // REPORTE prints the item report, else tells it is not offered
        bool preguntaCancelar = true;   // CANCELAR asks before it drops what was typed
        bool codigoLibreTrasAlta = false;  // a completed save of a new item proposes the next free code
    };
    ComandosVentana comandos{};
    // The price-lists tab's views.
    const DisenoListas* listas = &DisenoListasEstandar();
};
const VarianteVentana& VarianteEstandar();
const VarianteVentana& VarianteRetail();

}  // namespace items::ventana
