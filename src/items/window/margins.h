// Class margins, class prices with and without VAT, the general margin and
// the price rounding of the item window's price block, over the field texts.
// Every amount written goes through the article decimals (TextoArticulo),
// except the rounding, which writes plain amounts.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "items/forms/price_fields.h"
#include "platform/ado/value.h"

namespace items::ventana {

// A price or margin typed that gives an amount beyond the range of amounts:
// the operator's message; nothing was written.
class FueraDeRango : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of an amount out of range.
std::string MensajeFueraDeRango();

// The leading number of a margin text: [-]digits[sign digits], the sign "."
// or the station's decimal sign; reading stops at the first character that
// cannot continue it; no leading number gives 0.
double NumeroInicial(const std::string& texto);

// One class's margin from its price (desdeMargen false; columna "Precio1" ..
// "Precio8", valor the price text) or its price from its margin (true;
// columna "Utl_P1" .. "Utl_P8", valor the margin text). The margin is written
// only when the article has no price policy. A margin that the class price
// already gives (as the margin field shows it) leaves the price as it is.
// Ends with RedondeaPrecios.
// Returns the class's price without VAT for lblPrecioSinIVA(n); nullopt when
// nothing was computed (a margin reading 0, a column with no class digit).
// A step that cannot be computed (cost 0) is skipped; no message. A price
// from a margin beyond the range of amounts throws FueraDeRango.
std::optional<std::string> CalculaUtilidadClase(CamposPrecios& campos, const AjustesPrecios& ajustes,
                                                const std::string& columna, const std::string& valor,
                                                bool desdeMargen);

// CalculaUtilidadClase from the price of every class 1 to 8; element n is the
// label text of class n (element 0 unused).
std::array<std::optional<std::string>, 9> RecalculaUtilidades(CamposPrecios& campos, const AjustesPrecios& ajustes);

// Classes 1 to 8 but the supplier-list class: the price rounded by the
// configured step (RedondeaPrecio), written as its plain text; blank gives 0.
// A price that still holds the stored article's amount is written as it
// stands, and one that is no number is left alone.
void RedondeaPrecios(CamposPrecios& campos, const AjustesPrecios& ajustes);

// What the margin arithmetic of a window differs in.
struct ReglasUtilidad {
    bool retail = false;         // the retail window's price mode and mark-up branch
    bool respetaMarkUp = false;  // retail "RespetarMKUP"
};

// Price from cost and margin (pCalUtilidad false) or margin from cost and
// price (true); VentaCIVA: the price includes VAT (unless exempt). The rate
// is the field "TasaIVA", its default ajustes.piva (the retail window passes
// its PorcIva there). The standard window's price mode gives the price for a
// cost not above 0; the retail one gives the cost for a margin of 0 and the
// formula otherwise (cost 0 gives 0). With `respetaMarkUp` (retail) a margin
// other than 0 asked for a margin gives the price at that margin.
ado::Currency CalPorcUtilidad(const CamposPrecios& campos, const AjustesPrecios& ajustes, const ado::Currency& pBase,
                              const ado::Currency& pUtilidad, const ado::Currency& pFinal, bool pCalUtilidad,
                              bool VentaCIVA, const ReglasUtilidad& reglas = {});

// Class 1 (net) from class 2 (with VAT) when `columna` is "PRECIO2", class 2
// from class 1 when it is "PRECIO1"; any other column changes nothing.
void ClasesConIva(CamposPrecios& campos, const AjustesPrecios& ajustes, const std::string& columna);

// Keeps the sale class price and the general margin "UTILIDAD" in step after
// `columna` was validated: the cost or the VAT rate move the sale price
// (article without policy); a changed sale price moves the margin. An empty
// margin, price or cost is missing, not 0: nothing is computed from it. The
// window then focuses the field and refreshes the peso label.
void CalculaUtilidades(CamposPrecios& campos, const AjustesPrecios& ajustes, const std::string& columna,
                       const std::string& precioVentaAnterior);

// The general margin typed: the sale class price follows it, only outside a
// save, with a sale class, the box "Precios segun porcentajes sobre costo"
// unchecked, no policy and a margin typed (an emptied one changes no price).
void UtilidadGeneral(CamposPrecios& campos, const AjustesPrecios& ajustes, bool grabando, bool respetaPorcentaje);

// A class price typed as a percentage over cost ("25%").
struct EntradaPorcentaje {
    bool esPorcentaje = false;   // the text holds a "%"
    std::string texto;           // the price for the field, when accepted
    std::string mensaje;         // the refusal; the field keeps its text
};
// The price is written with `decimales` decimals (FmtMoneda's count; -1 the
// configured one).
EntradaPorcentaje PrecioPorPorcentaje(const std::string& texto, const ado::Currency& costo, int decimales = -1);

// The cigarette class price less the internal taxes into the supplier-list
// class; nothing without either class or with the cigarette price not above 0.
void ReglaCigarrillo(CamposPrecios& campos, const AjustesPrecios& ajustes);

// UtilidadEnabled: "UTILIDAD" is visible with a sale class and the box
// "Precios segun porcentajes sobre costo" unchecked.
bool UtilidadVisible(const AjustesPrecios& ajustes, bool respetaPorcentaje);

}  // namespace items::ventana
