// Small helpers shared by the DB_Dll sources: text tests that ignore letter
// case, as the class's routines compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace database::comun {

std::string Mayusculas(std::string_view s);
std::string Recorta(std::string_view s);  // blanks removed at both ends
// Position of `buscado` in `texto` ignoring case, npos when absent.
size_t BuscaCI(std::string_view texto, std::string_view buscado, size_t desde = 0);
inline bool ContieneCI(std::string_view texto, std::string_view buscado) {
    return BuscaCI(texto, buscado) != std::string_view::npos;
}
bool IgualCI(std::string_view a, std::string_view b);
// Every occurrence of `buscado` (ignoring case, left to right, without
// overlapping) replaced by `reemplazo` as written.
std::string ReemplazaCI(std::string_view texto, std::string_view buscado, std::string_view reemplazo);


}  // namespace database::comun
