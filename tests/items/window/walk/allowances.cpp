/*
 * Decides whether a change found in the database is one that a save makes by itself, without an
 * edit by the clerk. Permisos holds the table of entries, and PermisoDe first ties the change to
 * the saved article and then returns the first entry whose conditions, tested by Aplica, are met.
 */
#include "items/window/walk/allowances.h"

#include "items/window/walk/effects.h"
#include "platform/util/text.h"

namespace itemstest::paseo {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The kinds of entry.
const char* const kSello = "the user stamp every save writes";
const char* const kReplica = "the replication marker every save writes";
const char* const kVacio = "an empty (NULL) column written in the empty form the window shows for it";

// The columns an empty value of which a save writes in the form the window
// shows for it: texts ('' or blanks) and flags (0, an unticked box). No
// price, cost, margin or quantity is among them: nothing is written for a
// missing amount.
const char* const kVaciosDelArticulo[] = {
    "ColorDefault", "SexoDefault", "TalleDefault", "P_Garantia", "P_PaisOrigen",  // texts: ''
    "ActualizaCosto", "InsumosPorPorcentaje",                     // flags: an unticked box
};

}  // namespace

const std::vector<Permiso>& Permisos() {
    // Built once on first use and kept for the whole run, so the pointers PermisoDe returns into
    // it stay valid.
    static const std::vector<Permiso> p = [] {
        std::vector<Permiso> r = {
            {"Quendaril", "usuario", kSello},
            {"Quendaril", "desdetrigger", kReplica},
            {"Tormiral", "DESDETRIGGER", kReplica},
            {"Tormiral", "+", "the article in its supplier's purchase list, ensured after every save"},
            {"S_TA_EQUIV", "+", "the base unit's identity equivalence, ensured where the stored data lacks it"},
            {"Quendaril", "CuentaContable", "an empty sales account written as the configured default account"},
            {"Quendaril", "CuentaContableC", "an empty purchase account written as the configured default account"},
        };
        for (const char* c : kVaciosDelArticulo) r.push_back({"Quendaril", c, kVacio});
        return r;
    }();
    return p;
}

namespace {


// A text of blanks only, or nothing, between apostrophes.
bool TextoVacio(const std::string& v) {
    if (v.size() < 2 || v.front() != '\'' || v.back() != '\'') return false;
    // The first non-blank after the opening apostrophe must be the closing one: '  ' finds it at
    // index 3 of 4 characters and passes, while 'a' stops at index 1 of 3 and fails.
    return v.find_first_not_of(' ', 1) == v.size() - 1;
}

bool Aplica(const Permiso& p, const clerk::Cambio& c, const ArticuloGrabado& a) {
    if (!IEquals(p.tabla, c.tabla)) return false;
    if (p.columna == "+") {
        // A "+" entry covers whole added rows only, never a removed row or a changed column.
        if (!c.agregada || !c.columna.empty()) return false;
        if (IEquals(c.tabla, "Tormiral"))
            return ValorDe(c.fila, "TIPOLISTA") == "'C'" && !a.proveedor.empty() &&
                   IEquals(Plano(ValorDe(c.fila, "CUENTAPROVEEDOR")), a.proveedor);
        if (IEquals(c.tabla, "S_TA_EQUIV"))
            return !a.unidad.empty() && IEquals(Plano(ValorDe(c.fila, "IDUNIDAD")), a.unidad) &&
                   IEquals(Plano(ValorDe(c.fila, "IDUNIDAD_EQUIV")), a.unidad) &&
                   (ValorDe(c.fila, "COEFICIENTE") == "1" || ValorDe(c.fila, "COEFICIENTE") == "1.0");
        return false;
    }
    if (!IEquals(p.columna, c.columna)) return false;
    // These two are allowed whatever the value; the entries below also require the old value to be
    // NULL.
    if (p.regla == kSello || p.regla == kReplica) return true;
    if (IEquals(c.columna, "CuentaContable"))
        return c.antes == "<null>" && !a.cuentaVenta.empty() && c.despues == "'" + a.cuentaVenta + "'";
    if (IEquals(c.columna, "CuentaContableC"))
        return c.antes == "<null>" && !a.cuentaCompra.empty() && c.despues == "'" + a.cuentaCompra + "'";
    if (p.regla == kVacio) return c.antes == "<null>" && (TextoVacio(c.despues) || c.despues == "0");
    return false;
}

}  // namespace

// A change of a column is matched by the row as it was before, an added or removed row by its own
// values. An empty code allows nothing.
const Permiso* PermisoDe(const clerk::Cambio& c, const ArticuloGrabado& a) {
    if (a.codigo.empty()) return nullptr;
    if (!IEquals(ArticuloDeFila(c.columna.empty() ? c.fila : c.filaAntes), a.codigo)) return nullptr;
    for (const Permiso& p : Permisos())
        if (Aplica(p, c, a)) return &p;
    return nullptr;
}

bool EsValorGuardadoDeVentana(const clerk::Cambio& c) { return IEquals(c.tabla, "TA_CONFIG_FORM"); }

}  // namespace itemstest::paseo
