// The sale grid's in-place editor without the window: which cells may be
// edited, and the typing rule of the offer-date cells.
#pragma once

#include <string>

namespace items::ventana {

// Whether a sale-grid cell may be edited: never on a row whose first cell is
// empty; never in the columns "LISTA O GRUPO", "ID", "POLITICAPRECIOS" and
// "ConIva" (any case) nor in the untitled kind column (a typed kind would
// turn a group row into one list, or a list into a group, for the save).
// `dataField` is the editor's binding, trimmed here.
bool CeldaVentasEditable(const std::string& primeraCelda, const std::string& dataField);

// A character typed into the sale grid's editor holding `texto`. In an offer
// date every character but Backspace first appends "/" to a text of 2 or 5
// characters, so that the digits of a day, a month and a year give
// dd/mm/yyyy (a "/" typed where one was just appended is dropped); Enter is
// always dropped (`tecla` 0). Other columns keep the character.
struct TeclaEditorVentas {
    std::string texto;  // the editor's text before the character goes in
    int tecla = 0;      // the character to type; 0 none
};
TeclaEditorVentas TeclaEnEditorVentas(int keyAscii, const std::string& texto, bool columnaFecha);

}  // namespace items::ventana
