/*
 * Text helpers for the tree lookup, free of state; SeparaOrden cuts off the ordering so that
 * FiltraDescripcion can put its filter between the two halves.
 */
#include "lookup/frm_cons3_tree/tree_logic.h"

#include "database/db_dll.h"
#include "platform/util/text.h"

namespace lookup {

using platform::text::IContains;
using platform::text::IFind;
using platform::text::IStartsWith;
using platform::text::Trim;

std::pair<std::string, std::string> PartesNodo(const std::string& texto) {
    // Later hyphens stay in the description: "12 - Pan - Integral" gives "12" and "Pan -
    // Integral".
    const std::size_t guion = texto.find('-');
    if (guion == std::string::npos) return {std::string(), Trim(texto)};
    return {Trim(texto.substr(0, guion)), Trim(texto.substr(guion + 1))};
}

std::pair<std::string, std::string> SeparaOrden(const std::string& sql) {
    if (!IContains(sql, "order")) return {sql, std::string()};
    const std::size_t p = IFind(sql, "order by");
    if (p == std::string::npos) return {sql, std::string()};
    return {sql.substr(0, p), sql.substr(p)};
}

std::string FiltraDescripcion(const std::string& antes, const std::string& orden, const std::string& texto) {
    return antes + (IContains(antes, "where") ? " and " : " where ") + "Descripcion" + " like '%" +
           database::DB_Dll::DentroDeLiteral(texto) + "%' " + orden;
}

std::string PadrePorPrefijo(const std::vector<std::string>& claves, const std::string& clave) {
    std::string mejor = "A";
    // The strict > keeps the first of equally long keys and never lets a one-letter key win. With
    // "A1" and "A12", "A123" gets "A12"; a clave already listed gets itself.
    for (const auto& k : claves)
        if (k.size() > mejor.size() && k.size() <= clave.size() && IStartsWith(clave, k)) mejor = k;
    return mejor;
}

}  // namespace lookup
