// What the retail save writes by rule whatever the clerk did, for the clerk
// walks of the retail window.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "items/window/clerk_harness.h"
#include "platform/util/text.h"

namespace itemstest::clerk {

// Why the save made the change by rule; empty when it is none of the rules.
inline std::string ReglaGrabacionRetail(const Cambio& c) {
    auto igual = [](const std::string& a, const std::string& b) { return platform::text::IEquals(a, b); };
    const bool articulo = igual(c.tabla, "Quendaril");
    if (articulo && igual(c.columna, "usuario")) return "the user who saved the article";
    if (igual(c.columna, "DESDETRIGGER")) return "the replication marker";
    // The sale grid writes its rows back: the real mark-up as it shows it.
    if (igual(c.tabla, "Tormiral") && igual(c.columna, "Utilidad")) return "the sale grid's real mark-up";
    // The retail window keeps classes 4 to 8 and the price policy empty.
    if (articulo && (platform::text::IStartsWith(c.columna, "PRECIO") && c.columna.size() == 7 && c.columna[6] >= '4' &&
                     c.columna[6] <= '8'))
        return "classes 4 to 8 emptied";
    if (articulo && igual(c.columna, "PoliticaPrecios")) return "the price policy emptied";
    // The shelf life is the days box, written as a number.
    if (articulo && igual(c.columna, "Largo") && c.antes == "<null>" && c.despues == "'0'")
        return "an empty days box written as 0";
    // The base unit's own equivalence, added when missing.
    if (igual(c.tabla, "S_TA_EQUIV") && c.agregada) return "the base unit's own row";
    // A field left empty is written in its empty form.
    if (c.antes == "<null>" && (SinBlancosFinales(c.despues) == "''" || c.despues == "0"))
        return "an empty field in its written form";
    return {};
}

// The lines of the changes from `antes` to the database file as it is now
// that `regla` does not explain (it answers false, or an empty reason).
template <class Regla>
std::vector<std::string> FueraDeRegla(const Foto& antes, const std::string& archivo, Regla regla) {
    std::vector<std::string> fuera;
    for (const Cambio& c : Cambios(antes, Fotografia(archivo))) {
        const auto razon = regla(c);
        bool explicada;
        if constexpr (std::is_same_v<std::decay_t<decltype(razon)>, bool>)
            explicada = razon;
        else
            explicada = !razon.empty();
        if (!explicada) fuera.push_back(c.linea);
    }
    return fuera;
}

}  // namespace itemstest::clerk
