// What the retail save writes by rule whatever the clerk did, for the clerk
// walks of the retail window.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "items/window/clerk_harness.h"
#include "platform/util/text.h"

namespace itemstest::clerk {

// Why the save may make the change whatever the clerk did (the kinds an
// unedited save may write); empty when it is none of them.
inline std::string ReglaGrabacionRetail(const Cambio& c) {
    auto igual = [](const std::string& a, const std::string& b) { return platform::text::IEquals(a, b); };
    if (igual(c.tabla, "Quendaril") && igual(c.columna, "usuario")) return "the user who saved the article";
    if (igual(c.columna, "DESDETRIGGER")) return "the replication marker";
    // The base unit's own equivalence, added when missing.
    if (igual(c.tabla, "S_TA_EQUIV") && c.agregada) {
        std::string unidad, equivalente, coeficiente;
        for (const auto& [col, v] : c.fila) {
            if (igual(col, "IDUNIDAD")) unidad = SinBlancosFinales(v);
            if (igual(col, "IDUNIDAD_EQUIV")) equivalente = SinBlancosFinales(v);
            if (igual(col, "COEFICIENTE")) coeficiente = v;
        }
        if (unidad == equivalente && coeficiente == "1") return "the base unit's own row";
    }
    // The article joins the purchase list its supplier keeps.
    if (igual(c.tabla, "Tormiral") && c.agregada)
        for (const auto& [col, v] : c.fila)
            if (igual(col, "TIPOLISTA") && v == "'C'") return "the article in its supplier's purchase list";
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
