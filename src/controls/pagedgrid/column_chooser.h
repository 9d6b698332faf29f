// The column chooser's lists without a window: the rows built from the grid's
// column list and selection, the answer an apply gives, and the moves.
#pragma once

#include <string>
#include <vector>

namespace controls::pagedgrid {

struct FilaCampo {
    std::string texto;  // the column name without brackets
    bool marcada = false;
};

struct ListaDeCampos {
    std::vector<FilaCampo> filas;
    std::string ultimoCampo;  // the withheld column (the grid's key), not listed
};

// The rows at load: the selected columns first (checked, in the selection's
// order), then the other columns of gCampos unchecked, the withheld one taken
// out. gCampos: names each ended by "|"; gCamposSel: bracketed names joined by
// ", " or ",", the withheld column last; gOrdinalSel: positions each ended by
// "|" (only their number matters); gCamposCheck: names to check, "," between.
ListaDeCampos ArmarListaCampos(std::string gCampos, const std::string& gCamposSel, const std::string& gOrdinalSel,
                               const std::string& gCamposCheck);

struct RespuestaCampos {
    std::string gCamposSel;    // "[A], [C], [ID]"; "" when nothing is checked
    std::string gOrdinalSel;   // "1|3|"; "" when nothing is checked
    std::string gCamposOrden;  // every row and the withheld column, bracketed
};

// The answer of an apply; gCamposOrden goes on from `ordenPrevio`.
RespuestaCampos AplicarCampos(const std::vector<FilaCampo>& filas, const std::string& ultimoCampo,
                              const std::string& ordenPrevio = {});

// Moves row `fila` (0-based) one place up or down with its check mark; the new
// position of the row (the same when it cannot move).
int SubirFila(std::vector<FilaCampo>& filas, int fila);
int BajarFila(std::vector<FilaCampo>& filas, int fila);

}  // namespace controls::pagedgrid
