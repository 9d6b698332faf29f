/*
 * Turns a control's Tag into the kind of lookup to run, and a price option into the value stored
 * for it, from the arguments alone.
 */
#include "items/window/fkey_lookup_logic.h"

#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;

TipoConsulta ConsultaPorTag(const std::string& tag, bool retail) {
    if (!retail && IEquals(tag, "CLASES_PRECIOS")) return TipoConsulta::ClasesPrecios;
    if (IEquals(tag, "FECHA")) return TipoConsulta::Fecha;
    if (IEquals(tag, "V_TA_FAMILIAS")) return TipoConsulta::Familias;
    if (IEquals(tag, "V_TA_CATEGORIAarticulo")) return TipoConsulta::Categorias;
    if (retail && IEquals(tag, "V_TA_TARIFAFLETE")) return TipoConsulta::TarifasFlete;
    if (IEquals(tag, "Quendaril") || (retail && IEquals(tag, "Quendaril_Insumos"))) return TipoConsulta::Articulos;
    if (IEquals(tag, "MA_CUENTAS")) return TipoConsulta::Cuentas;
    // An unknown Tag ends here, as do tags of the other window: CLASES_PRECIOS in retail,
    // V_TA_TARIFAFLETE in standard.
    return TipoConsulta::Tabla;
}

const std::vector<std::string>& OpcionesClasesPrecios() {
    static const std::vector<std::string> opciones = {"Costo",   "Precio1", "Precio2", "Precio3", "Precio4",
                                                      "Precio5", "Precio6", "Precio7", "Precio8"};
    return opciones;
}

std::string ValorDeClasePrecio(const std::string& opcion) {
    if (opcion.empty()) return {};
    if (IEquals(opcion, "Costo")) return "0";
    // Takes the last character, so "Precio8" gives "8". This holds for one-digit classes:
    // "Precio10" would give "0", the value of Costo.
    return opcion.substr(opcion.size() - 1);
}

}  // namespace items::ventana
