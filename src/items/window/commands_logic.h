// The side bar's item keys as the item window's commands, and the report's
// selection for an item, without the window.
#pragma once

#include <string>

namespace items::ventana {

enum class Comando { CargaRapida, Nuevo, Borrar, Grabar, Planilla, Consultar, Reporte, Cerrar, Cancelar, Ninguno };

// The key compared whole and without regard to case; "Carga Rapida" (the
// item's caption) stands for CARGARAPIDA. Any other key is Ninguno.
Comando ComandoDeClave(const std::string& clave);

// The item report's selection formula for a code in its 25-character form;
// an apostrophe of the code is doubled, so it stays inside the text.
std::string SeleccionReporteArticulo(const std::string& codigo25);

}  // namespace items::ventana
