// What the loader's line-rule tests share: stored values as the recordset
// gives them, and the cells a rule wrote, the last text of each column.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ado/value.h"
#include "vouchers/cmn_cptes/voucher_load_lines.h"

namespace celdascarga {

inline ado::Value M(double v) { return ado::Value(ado::Currency::FromDouble(v)); }
inline const ado::Value N = ado::Value(ado::Value::Null);
using Opt = std::optional<std::string>;
inline constexpr std::nullopt_t Nada = std::nullopt;

inline std::map<int, std::string> Final(const vouchers::carga::Celdas& celdas) {
    std::map<int, std::string> m;
    for (const auto& [c, t] : celdas) m[c] = t;
    return m;
}

// The column's last text; nullopt when the rule did not write it.
inline Opt Celda(const std::map<int, std::string>& m, int col) {
    auto it = m.find(col);
    return it == m.end() ? Opt() : Opt(it->second);
}

}  // namespace celdascarga
