// Fuzz target: the report engine's selection formulas, sort elements and named
// formulas. Whatever the input, a selection either is refused with vb::Error
// or becomes a condition made only of bracketed names, quoted texts with their
// quotes doubled, plain numbers, comparisons, AND, OR, NOT and balanced
// parentheses: no text of the formula changes the statement's shape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/report/report_formula.h"
#include "platform/vb/error.h"

namespace {

bool Letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digito(char c) { return c >= '0' && c <= '9'; }

// Whether the text is such a condition (an ORDER BY term when `orden`).
bool FormaSegura(std::string_view s, bool orden) {
    int abiertos = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ') {
            ++i;
        } else if (c == '[') {
            const std::size_t fin = s.find(']', i + 1);
            if (fin == std::string_view::npos) return false;
            for (std::size_t k = i + 1; k < fin; ++k)
                if (s[k] == '[' || s[k] == '\'' || s[k] == ';' || s[k] == '\0') return false;
            i = fin + 1;
            if (i < s.size() && s[i] == '.') ++i;  // [TABLE].[FIELD]
        } else if (c == '\'') {
            std::size_t k = i + 1;
            for (;;) {
                if (k >= s.size()) return false;
                if (s[k] == '\'') {
                    if (k + 1 < s.size() && s[k + 1] == '\'') {
                        k += 2;
                        continue;
                    }
                    break;
                }
                ++k;
            }
            i = k + 1;
        } else if (Digito(c) || c == '-' || c == '.') {
            ++i;
            while (i < s.size() && (Digito(s[i]) || s[i] == '.')) ++i;
        } else if (c == '=' || c == '<' || c == '>') {
            ++i;
        } else if (c == '(' || c == ')') {
            abiertos += c == '(' ? 1 : -1;
            if (abiertos < 0) return false;
            ++i;
        } else if (Letra(c)) {
            std::size_t k = i;
            while (k < s.size() && Letra(s[k])) ++k;
            const std::string_view palabra = s.substr(i, k - i);
            const bool permitida = orden ? (palabra == "ASC" || palabra == "DESC")
                                         : (palabra == "AND" || palabra == "OR" || palabra == "NOT");
            if (!permitida) return false;
            i = k;
        } else {
            return false;
        }
    }
    return abiertos == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const std::string formula(reinterpret_cast<const char*>(datos), largo);
    const platform::report::TablasSeleccion tablas{{"AUX_MV_CPTE", ""}, {"TA_CLIENTES", "TA_CLIENTES"}};
    try {
        if (!FormaSegura(platform::report::SeleccionASql(formula, tablas), false)) __builtin_trap();
    } catch (const vb::Error&) {
    }
    try {
        if (!FormaSegura(platform::report::SeleccionASql(formula, "AUX_MV_CPTE"), false)) __builtin_trap();
    } catch (const vb::Error&) {
    }
    try {
        if (!FormaSegura(platform::report::OrdenASql(formula, tablas), true)) __builtin_trap();
    } catch (const vb::Error&) {
    }
    platform::report::LeeFormulaNombrada(formula);
    return 0;
}
