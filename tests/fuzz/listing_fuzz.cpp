// Fuzz target: the listing parsers and the name patterns. The input is split
// at its first NUL: before it, lines of a listing read both as MLSD and as
// LIST; after it, a pattern matched against every name taken.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "items/pictures/ftp/dir_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const std::string_view todo(reinterpret_cast<const char*>(datos), largo);
    const size_t corte = todo.find('\0');
    const std::string_view listado = todo.substr(0, corte);
    const std::string patron = corte == std::string_view::npos ? std::string("*.*") : std::string(todo.substr(corte + 1));
    // A fixed moment, so that a finding repeats.
    constexpr int64_t kAhora = 1767139200;  // 2025-12-31 00:00 UTC
    size_t desde = 0;
    while (desde <= listado.size()) {
        size_t fin = listado.find('\n', desde);
        if (fin == std::string_view::npos) fin = listado.size();
        const std::string_view linea = listado.substr(desde, fin - desde);
        for (const auto& e : {items::ftp::LeeLineaMlsd(linea), items::ftp::LeeLineaList(linea, kAhora)}) {
            if (!e) continue;
            // What a parser gives can always name a file of the folder.
            if (e->nombre.empty() || e->nombre == "." || e->nombre == ".." ||
                e->nombre.find_first_of("/\\") != std::string::npos || e->tamano < 0)
                __builtin_trap();
            items::ftp::CoincidePatron(e->nombre, patron);
        }
        desde = fin + 1;
    }
    return 0;
}
