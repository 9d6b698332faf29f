/*
 * Decides which sale-grid cells open for editing and rewrites each typed key, so that slashes
 * enter offer dates by themselves; neither function keeps state.
 */
#include "items/window/retail/sale_grid_editor_logic.h"

#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

bool CeldaVentasEditable(const std::string& primeraCelda, const std::string& dataField) {
    if (primeraCelda.empty()) return false;
    const std::string c = Trim(dataField);
    if (c.empty()) return false;
    for (const char* cerrada : {"LISTA O GRUPO", "ID", "POLITICAPRECIOS", "ConIva"})
        if (IEquals(c, cerrada)) return false;
    return true;
}

TeclaEditorVentas TeclaEnEditorVentas(int keyAscii, const std::string& texto, bool columnaFecha) {
    TeclaEditorVentas r{texto, keyAscii};
    if (keyAscii == 13) {
        r.tecla = 0;
        return r;
    }
    if (!columnaFecha || keyAscii == 8) return r;
    // These are the lengths of "dd" and "dd/mm": a 3 typed after "12" gives "12/" and stays, while
    // a "/" gives "12/" and is dropped.
    if (texto.size() == 2 || texto.size() == 5) {
        r.texto += "/";
        if (keyAscii == '/') r.tecla = 0;
    }
    return r;
}

}  // namespace items::ventana
