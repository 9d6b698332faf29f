/*
 * Compares, searches and replaces text byte by byte, folding each byte to upper case on both
 * sides. Searching is the base of replacing, and inputs are left untouched: results are new
 * strings.
 */
#include "database/db_dll_comun.h"

#include <cctype>
#include <charconv>
#include <exception>


namespace database::comun {

namespace {
// toupper is undefined for negative values, which a plain char above 127 can be, hence the cast to
// unsigned char.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

std::string Mayusculas(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = Upper(c);
    return r;
}

std::string Recorta(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

size_t BuscaCI(std::string_view texto, std::string_view buscado, size_t desde) {
    // An empty search text is found at the starting position, as std::string::find does.
    if (buscado.empty()) return desde <= texto.size() ? desde : std::string_view::npos;
    if (buscado.size() > texto.size()) return std::string_view::npos;
    for (size_t i = desde; i + buscado.size() <= texto.size(); ++i) {
        size_t k = 0;
        while (k < buscado.size() && Upper(texto[i + k]) == Upper(buscado[k])) ++k;
        if (k == buscado.size()) return i;
    }
    return std::string_view::npos;
}

bool IgualCI(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::string ReemplazaCI(std::string_view texto, std::string_view buscado, std::string_view reemplazo) {
    // Without this exit the loop would never end: an empty search text matches at i and i would
    // not advance.
    if (buscado.empty()) return std::string(texto);
    std::string r;
    r.reserve(texto.size());
    size_t i = 0;
    for (;;) {
        size_t p = BuscaCI(texto, buscado, i);
        if (p == std::string_view::npos) break;
        r.append(texto.substr(i, p - i));
        r.append(reemplazo);
        // The search goes on after the match in the source text, so a replacement that contains
        // the searched text is not replaced again.
        i = p + buscado.size();
    }
    r.append(texto.substr(i));
    return r;
}

}  // namespace database::comun
