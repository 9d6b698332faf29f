/*
 * Answers the variant grid's editing questions from the column and the mode alone, and finds a
 * repeated bar code in a plain list; nothing is kept between calls.
 */
#include "items/variants/variant_editing.h"

#include <unordered_map>

#include "platform/util/text.h"

namespace items::variantes {

using platform::text::Trim;
using platform::text::UCase;

bool ColumnaEditable(int Col, bool Procedencia) {
    if (Procedencia) return Col >= 1 && Col <= 8;
    return Col == 1 || Col == 3 || Col == 7 || Col == 8;
}

DestinoEnterVariante DestinoEnter(int Col, bool Procedencia) {
    using T = DestinoEnterVariante::Tipo;
    const int ultima = Procedencia ? 8 : 7;
    const int primera = Procedencia ? 2 : 7;
    if (Col == ultima) return {T::FilaSiguiente, primera};
    if (!Procedencia) return {};
    switch (Col) {
        case 2: return {T::Columna, 4};
        case 4:
        case 5:
        case 6:
        case 7: return {T::Columna, Col + 1};
        default: return {};
    }
}

bool columnaRellenable(int Col, bool Procedencia) { return Procedencia && (Col == 4 || Col == 6); }

int BarraRepetida(const std::vector<std::string>& Barras) {
    std::unordered_map<std::string, int> veces;
    std::vector<std::string> claves;
    claves.reserve(Barras.size());
    for (const std::string& b : Barras) {
        claves.push_back(UCase(Trim(b)));
        // Blank entries keep their place in the keys, so indexes match the caller's list, but are
        // not counted.
        if (!claves.back().empty()) ++veces[claves.back()];
    }
    // A second walk in list order, since the map has none: " a1", "B", "A1" become A1, B, A1 and
    // give 0.
    for (std::size_t i = 0; i < claves.size(); ++i)
        if (!claves[i].empty() && veces[claves[i]] > 1) return static_cast<int>(i);
    return -1;
}

}  // namespace items::variantes
