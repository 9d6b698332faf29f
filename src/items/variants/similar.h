// The words of the variants window's consult frame and similar-articles
// search: sex or side keys of typed words, size words, and the statement that
// finds the articles whose descriptions hold the words of a parent's.
#pragma once

#include <string>
#include <vector>

namespace items::variantes {

// The key of a sex or side word ("F", "FEMENINO", "MUJER" give "M"; "HOMBRE"
// "H"; ...); any other word trimmed and upper-cased.
std::string claveSexo(const std::string& Palabra);

// An entry of the sex or side list: its key and its text ("H", "H - HOMBRE").
struct ItemSexo {
    std::string clave;
    std::string texto;
};
// The key of the list entry a text names: an entry whose key or text is the
// text's claveSexo at once, else the last entry whose text holds it; empty
// when none does or the text is blank.
std::string claveSexoLista(const std::string& Texto, const std::vector<ItemSexo>& Lista);

// A number, or one of XS, S, M, L, XL, XXL, XXXL (letter case aside).
bool esPalabraTalle(const std::string& Palabra);

// " AND DESCRIPCION LIKE '%word%'" for every word of the description that is
// no size word; the whole description as one pattern when none is left.
std::string filtroDescripcion(const std::string& DescPadre);

// The similar articles of a parent: articles other than the parent whose
// descriptions hold the description's words or whose code, description or bar
// code holds the typed text.
std::string SentenciaSimilares(const std::string& CodPadre, const std::string& DescPadre, const std::string& Texto);

}  // namespace items::variantes
