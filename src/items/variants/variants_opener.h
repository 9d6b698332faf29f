// Opening the variants window from the standard item window ("Talles /
// Colores", "Lados" in side mode): only for a stored article, every time on a
// fresh window, shown modally; nothing is read back.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace items::variantes {

// `CodigoCampo` and `DescripcionCampo` are the texts of the item window's code
// and description fields as they stand; `UsaProcedenciaComoId` reads the item
// window's procedence flag at every use. A code that is no stored article
// shows "Debe grabar el articulo para poder ingresar al detalle." and opens
// nothing; a window whose load fails does not appear. Each step's failure is
// passed over.
void AbreVariantes(QWidget* Dueno, const std::string& CodigoCampo, const std::string& DescripcionCampo,
                   const std::function<bool()>& UsaProcedenciaComoId);

}  // namespace items::variantes
