// The competitor survey and offer panel of the retail window without the
// window: its two statements for a price row, the identifier they take, and
// the labels' texts from the rows found.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/ado/ado.h"

namespace items::ventana {

// The price-row identifier of a grid row as the statements take it: a whole
// number (digits only, blanks around ignored); none for anything else.
std::optional<std::string> IdentificadorFilaPrecio(const std::string& texto);

// The survey and the offer linked to the price row `id`, joined on the
// identifier and the article.
std::string SentenciaCompulsa(const std::string& id);
std::string SentenciaOferta(const std::string& id);

// The labels of the survey part; `Vacia()` the design-time captions.
struct TextosCompulsa {
    std::string numero, fechaCarga, usuario;
    std::array<std::string, 3> competidores, precios;
    std::string observaciones;
    static TextosCompulsa Vacia();
};
// The survey row's labels: the number in eight digits, the dates
// dd/mm/yyyy, a blank competitor as "Competidor n", the prices with the
// configured decimals and no thousands sign. None when the row links no
// survey (identifier 0).
std::optional<TextosCompulsa> TextosDeCompulsa(const ado::Recordset& rs);

// The labels of the offer part; `Vacia()` the design-time captions.
struct TextosOferta {
    std::string desde, hasta, precio;
    static TextosOferta Vacia();
};
// The offer row's labels: the dates dd/mm/yyyy after their captions, the
// price plain with the station's decimal sign. None when the row links no
// offer (identifier 0); a missing price fails (error 94).
std::optional<TextosOferta> TextosDeOferta(const ado::Recordset& rs);

}  // namespace items::ventana
