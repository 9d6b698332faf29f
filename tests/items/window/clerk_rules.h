// What the standard window's save writes by rule whatever the clerk did (the
// kinds an unedited save may write), for the clerk walks of that window; the
// retail window's are in retail/retail_clerk_rules.h.
#pragma once

#include <string>

#include "items/window/clerk_harness.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace itemstest::clerk {

// Why the save may make the change whatever the clerk did; empty when it is
// none of those kinds.
inline std::string ReglaGrabacionEstandar(const Cambio& c) {
    auto igual = [](const std::string& a, const std::string& b) { return platform::text::IEquals(a, b); };
    auto valor = [&](const std::string& columna) {
        for (const auto& [col, v] : c.fila)
            if (igual(col, columna)) return v;
        return std::string();
    };
    if (igual(c.tabla, "Quendaril") && igual(c.columna, "usuario")) return "the user who saved the article";
    if (igual(c.columna, "DESDETRIGGER")) return "the replication marker";
    if (igual(c.tabla, "Tormiral") && c.agregada && valor("TIPOLISTA") == "'C'")
        return "the article joins the purchase list its supplier keeps (after every save)";
    // A field left empty is written in its empty form: blanks of its width,
    // two apostrophes, or 0 for a number.
    if (c.antes == "<null>" && (SinBlancosFinales(c.despues) == "''" || c.despues == "0"))
        return "an empty field in its written form";
    // A blank account is written as the configured default account.
    if (igual(c.tabla, "Quendaril") && c.antes == "<null>" &&
        ((igual(c.columna, "CuentaContable") && c.despues == "'" + session::Cfg("ART_CuentaContable") + "'") ||
         (igual(c.columna, "CuentaContableC") && c.despues == "'" + session::Cfg("ART_CuentaContableC") + "'")))
        return "an empty account written as the configured default account";
    // The base unit's identity equivalence, ensured where the stored data lacks it.
    if (igual(c.tabla, "S_TA_EQUIV") && c.agregada &&
        SinBlancosFinales(valor("IDUNIDAD")) == SinBlancosFinales(valor("IDUNIDAD_EQUIV")) &&
        valor("COEFICIENTE") == "1")
        return "the base unit's identity equivalence, ensured";
    return {};
}

}  // namespace itemstest::clerk
