/*
 * Turns typed words and a parent's description into keys and SQL text. The sex functions reduce a
 * word to a key and look it up in the list they are given. The search statement is built from the
 * description's words without the sizes, so that articles differing only in size are found
 * together. Nothing here runs a statement; the database object is used just to quote the texts.
 */
#include "items/variants/similar.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::variantes {

using database::gDBPrincipal;
using platform::text::IEquals;
using platform::text::Trim;
using platform::text::UCase;

// "F" gives "M" (mujer), and a typed "M" is not in the table and stays "M"; masculine is "H".
std::string claveSexo(const std::string& Palabra) {
    const std::string p = UCase(Trim(Palabra));
    static const std::pair<const char*, const char*> kClaves[] = {
        {"F", "M"},         {"FEMENINO", "M"},   {"MUJER", "M"},     {"MASCULINO", "H"}, {"HOMBRE", "H"},
        {"UNISEX", "U"},    {"INDISTINTO", "U"}, {"JUNIOR", "J"},    {"OTROS", "O"},     {"OTRO", "O"},
        {"DERECHA", "D"},   {"IZQUIERDA", "I"},
    };
    for (const auto& [palabra, clave] : kClaves)
        if (p == palabra) return clave;
    return p;
}

std::string claveSexoLista(const std::string& Texto, const std::vector<ItemSexo>& Lista) {
    const std::string k = claveSexo(Texto);
    // An empty key would be found inside every text and pick the last entry.
    if (k.empty()) return {};
    std::string recordada;
    for (const ItemSexo& i : Lista) {
        if (IEquals(Trim(i.clave), k) || IEquals(Trim(i.texto), k)) return i.clave;
        // A partial match is only remembered, as a later entry may still match in full. "UNI"
        // finds no equal key or text, but is held by "U - UNISEX" and gives "U".
        if (UCase(i.texto).find(k) != std::string::npos) recordada = i.clave;
    }
    return recordada;
}

bool esPalabraTalle(const std::string& Palabra) {
    const std::string p = UCase(Trim(Palabra));
    if (p.empty()) return false;
    if (platform::suite::UtilGeneral::EsNumero(p, true, true)) return true;
    for (const char* t : {"XS", "S", "M", "L", "XL", "XXL", "XXXL"})
        if (p == t) return true;
    return false;
}

std::string filtroDescripcion(const std::string& DescPadre) {
    const std::string d = Trim(DescPadre);
    std::string filtro;
    std::size_t i = 0;
    // "REMERA 42 ROJA" gives patterns for REMERA and ROJA, and 42 is dropped as a size. Two spaces
    // in a row give an empty piece, which is skipped.
    while (i <= d.size()) {
        std::size_t fin = d.find(' ', i);
        if (fin == std::string::npos) fin = d.size();
        const std::string pieza = Trim(d.substr(i, fin - i));
        if (!pieza.empty() && !esPalabraTalle(pieza))
            filtro += " AND DESCRIPCION LIKE " + gDBPrincipal().SQLTexto("%" + pieza + "%");
        i = fin + 1;
    }
    if (filtro.empty()) filtro = " AND DESCRIPCION LIKE " + gDBPrincipal().SQLTexto("%" + d + "%");
    return filtro;
}

// The typed text widens the search instead of narrowing it. The outer brackets keep the exclusion
// of the parent over both halves of the OR, and "1 = 1" lets the filter start with its own AND.
std::string SentenciaSimilares(const std::string& CodPadre, const std::string& DescPadre, const std::string& Texto) {
    const std::string t = Trim(Texto);
    // The parent itself is never among its similar articles, whatever the typed text.
    std::string s = "SELECT IDARTICULO, DESCRIPCION, CODIGOBARRA FROM QUENDARIL WHERE IDARTICULO <> " +
                    gDBPrincipal().SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(CodPadre), 25)) +
                    " AND ((1 = 1" + filtroDescripcion(DescPadre) + ")";
    if (!t.empty()) {
        const std::string q = gDBPrincipal().SQLTexto("%" + t + "%");
        s += " or (IDARTICULO LIKE " + q + " OR DESCRIPCION LIKE " + q + " OR CODIGOBARRA LIKE " + q + ")";
    }
    return s + ") ORDER BY DESCRIPCION, IDARTICULO";
}

}  // namespace items::variantes
