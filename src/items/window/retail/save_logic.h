// The retail window's save without a window: the class-1 price taken back
// from the net price, the article's membership in the purchase and sale
// lists, and the statements of a deletion or suspension. Texts between
// apostrophes go through the data layer's literal (apostrophes doubled);
// codes are fitted to their widths (articles 25, lists 4).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "items/window/save_statements.h"
#include "platform/ado/ado.h"

namespace items::ventana {

// ---- Class-1 price from the net price ----

// The discount dates are in force: both valid dates with Hasta not before
// Desde and today between them; or both empty (no window at all). One valid
// date beside an empty or invalid one is not.
bool OfertaVigente(const std::string& Desde, const std::string& Hasta, const ado::DateTime& Hoy);

struct DescuentosArticulo {
    std::array<ado::Currency, 9> dto;  // Dto1..Dto9, percent
    std::array<ado::Currency, 3> rec;  // Rec1..Rec3, percent
    ado::Currency impuestos;
};

// The class-1 price behind a net price: the internal taxes taken out, the
// surcharges Rec3..Rec1 and the discounts Dto9..Dto7, Dto6..Dto4 (only while
// the offer is in force) and Dto3..Dto1 reversed in that order, each step
// kept to four decimals; zero and negative percentages skipped. nullopt when
// a discount of 100 or more would be reversed (class 1 stays as it is).
std::optional<ado::Currency> Precio1DesdeNeto(ado::Currency Neto, const DescuentosArticulo& D, bool Vigente);

// ---- Purchase and sale list membership ----

// One row of a list view: its name and code as shown, and its tick.
struct ListaDeVista {
    std::string nombre, codigo;
    bool marcada = false;
};

// The list code as the rows store it: trimmed, 4 wide.
std::string CodigoLista(const std::string& Codigo);

// The article's row of a list (Tipo "C" or "V"); any row of the list.
std::string ConsultaArticuloEnLista(const std::string& Tipo, const std::string& Codigo,
                                    const std::string& Lista);
std::string ConsultaFilaDeLista(const std::string& Tipo, const std::string& Lista);

// What a new list row copies from the window, texts as shown.
using ArticuloParaLista = ArticuloEnListas;

// The INSERT of the article into a list: the list's code and name, its type,
// the list's VAT flag (1 or 0), "0123" as the classes kept by a sale list,
// and the article's values. A sale list takes the article's cost and its
// sale-side prices (classes 4 to 8) and margin; a price or margin the
// article lacks stays empty (Null), never 0.
void AgregaArticuloEnLista(std::vector<std::string>& Sentencias, const ListaDeVista& Lista, const std::string& Tipo,
                           int ConIva, const ArticuloParaLista& A);

// The DELETE of the article's row of a list, whether or not it has one.
std::string SentenciaQuitaDeLista(const std::string& Tipo, const std::string& Codigo, const std::string& Lista);

}  // namespace items::ventana
