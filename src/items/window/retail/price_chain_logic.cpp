// The retail price chain over the field texts.
#include "items/window/retail/price_chain_logic.h"

#include <array>

#include "items/window/formula.h"
#include "items/window/margins.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace items::ventana {

using ado::Currency;
using platform::text::Trim;

namespace {

const Currency kCero;

std::string Num(int n) { return std::to_string(n); }

ReglasUtilidad MargenRetail() { return ReglasUtilidad{true, false}; }

}  // namespace

bool VigenciaDescuentos(const std::string& desde, const std::string& hasta, const ado::DateTime& hoy) {
    const std::string d = Trim(desde), h = Trim(hasta);
    if (d.empty() && h.empty()) return true;
    const std::optional<ado::DateTime> fd = session::TextoAFecha(d), fh = session::TextoAFecha(h);
    if (!fd || !fh) return false;
    const double inicio = fd->DatePart().Ole(), fin = fh->DatePart().Ole(), dia = hoy.DatePart().Ole();
    return fin >= inicio && inicio <= dia && fin >= dia;
}

ResultadoRecalculo RecalculaPrecios(CamposPrecios& campos, const AjustesPrecios& ajustes, const ado::DateTime& hoy,
                                    const LectorPolitica& lector) {
    ResultadoRecalculo r;
    const std::string codigo = Trim(campos.Texto("PoliticaPrecios"));
    auto paso = [&](std::string& columna) {
        // Discounts and surcharges of the supplier's list price.
        // Without a list price there is no cost to work out from it.
        const int clase = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
        const std::string lista = "PRECIO" + Num(clase);
        const int n = clase > 0 && !Trim(campos.Texto(lista)).empty() ? clase : 0;
        const bool vigentes = VigenciaDescuentos(campos.Texto("FhDtoDesde"), campos.Texto("FhDtoHasta"), hoy);
        if (n > 0) {
            const Currency neto = EvaluaFormula(FormulaDescuentos(campos, n, {9, vigentes}), campos, ajustes);
            r.importeDescuento = ImporteCampo(campos, lista) - neto;
        }
        // Insurance on the list price, three decimals. A percentage of 0 (or
        // less) resets both to 0; a missing one gives no amount: both stay
        // empty.
        const Currency seguro = ImporteCampo(campos, "PorcSeguro");
        if (seguro > kCero) {
            const Currency precioLista = n > 0 ? ImporteCampo(campos, lista) : kCero;
            campos.FijaTexto("Precio3", session::FmtMoneda(AImporte(precioLista.ToDouble() * seguro.ToDouble() / 100), 3,
                                                           false));
        } else if (!Trim(campos.Texto("PorcSeguro")).empty()) {
            campos.FijaTexto("Precio3", "0");
            campos.FijaTexto("PorcSeguro", "0");
        }
        // Net price and cost, from the fields as they now stand.
        if (n > 0) {
            const Currency impuestos = ImporteCampo(campos, "IMPUESTOS");
            const Currency neto = ImporteCampo(campos, lista) - r.importeDescuento + impuestos;
            r.neto = neto;
            r.textoNeto = TextoArticulo(neto, ajustes);
            const Currency costo = ImporteCampo(campos, lista) - r.importeDescuento + ImporteCampo(campos, "PRECIO2") +
                                   ImporteCampo(campos, "Precio3") + impuestos;
            campos.FijaTexto("COSTO", TextoArticulo(costo, ajustes));
        }
        // The policy.
        const std::optional<PoliticaPrecios> politica = codigo.empty() ? std::nullopt : lector(codigo);
        if (!politica) return;
        if (const auto coef = CoeficientesPolitica(*politica)) {
            PreciosDesdeCoeficientes(campos, ajustes, *coef);
        } else {
            columna = "FCOSTO";
            const Currency costoInicial = ValorVariable("COSTO", campos, ajustes) + r.importeDescuento;
            PasadaFormulas(campos, ajustes, *politica, costoInicial, r.importeDescuento, columna);
        }
    };
    std::vector<std::string> columnas = ColumnasPolitica();
    columnas.push_back("PorcSeguro");
    if (const std::optional<std::string> rechazo = PasoPolitica(campos, columnas, codigo, paso)) {
        ResultadoRecalculo error;
        error.hayError = true;
        error.mensaje = *rechazo;
        return error;
    }
    return r;
}

namespace {

// The margin the sale price gives over the cost, whatever that price is;
// nullopt without a sale class or price.
std::optional<Currency> MargenDelPrecio(const CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const std::string clase = Trim(ajustes.clasePrecioVenta);
    if (clase.empty() || Trim(campos.Texto("PRECIO" + clase)).empty()) return std::nullopt;
    return CalPorcUtilidad(campos, ajustes, ImporteCampo(campos, "COSTO"), ImporteCampo(campos, "UTILIDAD"),
                           ImporteCampo(campos, "PRECIO" + clase), true, false, MargenRetail());
}

}  // namespace

std::optional<std::string> MargenVenta(const CamposPrecios& campos, const AjustesPrecios& ajustes) {
    // A missing price gives no mark-up: the margin stays as it is. A price of
    // 0 is the form a missing one shows in: no mark-up either (never -100 %).
    const std::string clase = Trim(ajustes.clasePrecioVenta);
    if (clase.empty() || !(ImporteCampo(campos, "PRECIO" + clase) > kCero)) return std::nullopt;
    const std::optional<Currency> margen = MargenDelPrecio(campos, ajustes);
    if (!margen) return std::nullopt;
    return TextoPlano(*margen);
}

bool PrecioDesdeUtilidad(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const std::string clase = Trim(ajustes.clasePrecioVenta);
    if (clase.empty()) return false;
    const std::string venta = "PRECIO" + clase;
    // A missing margin gives no price (0 typed is a margin: the price at cost).
    if (Trim(campos.Texto("UTILIDAD")).empty()) return false;
    const Currency costo = ImporteCampo(campos, "COSTO"), margen = ImporteCampo(campos, "UTILIDAD"),
                   precio = ImporteCampo(campos, venta);
    // An unpriced class gets a price only from a margin.
    const std::optional<Currency> actual = MargenDelPrecio(campos, ajustes);
    if (actual ? *actual == margen : margen == Currency()) return false;
    // Written as every price the chain derives: to the article decimals.
    campos.FijaTexto(venta, TextoArticulo(CalPorcUtilidad(campos, ajustes, costo, margen, precio, false, false,
                                                          MargenRetail()),
                                          ajustes));
    return true;
}

}  // namespace items::ventana
