// The rules of the variant grid's in-place editing that need no window: which
// columns open the editor in each mode, where Enter takes the current cell,
// which columns a drag fills, and which row a repeated bar code names.
#pragma once

#include <string>
#include <vector>

namespace items::variantes {

// Procedence mode edits columns 1 to 8; otherwise 1, 3, 7 and 8.
bool ColumnaEditable(int Col, bool Procedencia);

// Enter in an open editor on column `Col`: the column of the same row it goes
// to, the next row (at `col`), or nowhere.
struct DestinoEnterVariante {
    enum class Tipo { Columna, FilaSiguiente, Quieto } tipo = Tipo::Quieto;
    int col = 0;
};
// Procedence mode walks 2, 4, 5, 6, 7, 8 and then column 2 of the next row
// (1 and 3 stay); otherwise column 7 goes to column 7 of the next row and
// every other column stays.
DestinoEnterVariante DestinoEnter(int Col, bool Procedencia);

// The sex or side and colour columns (4 and 6), in procedence mode only.
bool columnaRellenable(int Col, bool Procedencia);

// The index of the first bar code, blanks aside and letter case ignored,
// that another entry repeats; -1 when none repeats.
int BarraRepetida(const std::vector<std::string>& Barras);

}  // namespace items::variantes
