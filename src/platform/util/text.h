// Text helpers of the whole program: trimming, letter case and comparisons
// that ignore it, as the suite's Trim, UCase and vbTextCompare behave.
//
// Case folding works on ASCII letters byte by byte (fast, and what codes, keys
// and SQL words need); UCase and LCase also fold the accented letters of UTF-8
// text ("ñandú" → "ÑANDÚ").
#pragma once

#include <cstddef>
#include <string>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform::text {

// Without leading and trailing blanks (only the blank, as Trim does).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Without leading and trailing blanks, tabs and line ends.
std::string TrimSpace(std::string_view s);
// Without trailing blanks, tabs and line ends.
std::string TrimSpaceRight(std::string_view s);

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Each word with its first letter capital and the rest small ("CODIGO
// ARTICULO" gives "Codigo Articulo"); words are separated by blanks, tabs and
// line ends.
std::string PCase(std::string_view s);

// Equal ignoring letter case.
bool IEquals(std::string_view a, std::string_view b);
// A yes/no value is yes: "SI", blanks around it and letter case aside (a
// padded char column gives "SI "; "si" counts). ValorNo: it is no, "NO" by
// the same rule. A value that is neither (blank, "S", "N") is not one nor
// the other: each feature says which way such a value goes.
bool ValorSi(std::string_view valor);
bool ValorNo(std::string_view valor);
// Hash and equality of keys compared as IEquals compares, for hashed
// containers (transparent: a string_view finds a std::string key).
struct HashSinCaso {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};
struct IgualSinCaso {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return IEquals(a, b); }
};
// Whether the text equals one of the list, ignoring letter case.
bool IEqualsAny(std::string_view a, std::initializer_list<std::string_view> lista);
// Position of `buscado` in `texto` from `desde` ignoring case, npos when absent.
std::size_t IFind(std::string_view texto, std::string_view buscado, std::size_t desde = 0);
inline bool IContains(std::string_view texto, std::string_view buscado) {
    return IFind(texto, buscado) != std::string_view::npos;
}
bool IStartsWith(std::string_view texto, std::string_view inicio);
bool IEndsWith(std::string_view texto, std::string_view fin);
// Every occurrence of `buscado` (ignoring case, left to right, without
// overlapping) replaced by `reemplazo` as written.
std::string IReplace(std::string_view texto, std::string_view buscado, std::string_view reemplazo);
// The pieces between the separators (any character of `separadores`), as
// written: "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
std::vector<std::string> Partes(std::string_view texto, std::string_view separadores = ",");

// Characters of a UTF-8 text (every byte that does not continue a sequence
// counts one), not its bytes: "CAÑO" has four.
std::size_t CharCount(std::string_view s);

}  // namespace platform::text
