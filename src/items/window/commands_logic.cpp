/*
 * Turns a side bar key into the item window's command through a fixed table, and builds the text
 * that picks one item for its report; neither function keeps state between calls.
 */
#include "items/window/commands_logic.h"

#include <utility>

#include "platform/util/text.h"

namespace items::ventana {

Comando ComandoDeClave(const std::string& clave) {
    static const std::pair<const char*, Comando> tabla[] = {
        {"Carga Rapida", Comando::CargaRapida}, {"CARGARAPIDA", Comando::CargaRapida},
        {"NUEVO", Comando::Nuevo},              {"BORRAR", Comando::Borrar},
        {"GRABAR", Comando::Grabar},            {"PLANILLA", Comando::Planilla},
        {"CONSULTAR", Comando::Consultar},      {"REPORTE", Comando::Reporte},
        {"CERRAR", Comando::Cerrar},            {"CANCELAR", Comando::Cancelar},
    };
    const std::string k = platform::text::UCase(clave);
    // IEquals ignores case, so the mixed-case caption still matches the upper-cased key.
    for (const auto& [nombre, comando] : tabla)
        if (platform::text::IEquals(k, nombre)) return comando;
    return Comando::Ninguno;
}

std::string SeleccionReporteArticulo(const std::string& codigo25) {
    // The code AB'1 gives {Quendaril.IdArticulo}='AB''1'.
    return "{Quendaril.IdArticulo}='" + platform::text::IReplace(codigo25, "'", "''") + "'";
}

}  // namespace items::ventana
