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

// The fields a run writes, as they stood before it.
struct CopiaRecalculo {
    static const std::array<const char*, 10>& Columnas() {
        static const std::array<const char*, 10> c{"COSTO",  "precio1", "precio2", "precio3", "precio4",
                                                   "precio5", "precio6", "precio7", "precio8", "PorcSeguro"};
        return c;
    }
    std::array<std::string, 10> textos;
    void Toma(const CamposPrecios& campos) {
        for (size_t i = 0; i < textos.size(); ++i) textos[i] = campos.Texto(Columnas()[i]);
    }
    void Repone(CamposPrecios& campos) const {
        for (size_t i = 0; i < textos.size(); ++i) campos.RestauraTexto(Columnas()[i], textos[i]);
    }
};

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
    CopiaRecalculo antes;
    antes.Toma(campos);
    const std::string codigo = Trim(campos.Texto("PoliticaPrecios"));
    std::string columna = "Dto/Rec";
    auto rechaza = [&](const std::string& mensaje) {
        antes.Repone(campos);
        ResultadoRecalculo error;
        error.hayError = true;
        error.mensaje = mensaje;
        return error;
    };
    try {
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
        // Insurance on the list price, three decimals.
        const Currency seguro = ImporteCampo(campos, "PorcSeguro");
        if (seguro > kCero) {
            const Currency precioLista = n > 0 ? ImporteCampo(campos, lista) : kCero;
            campos.FijaTexto("Precio3", session::FmtMoneda(AImporte(precioLista.ToDouble() * seguro.ToDouble() / 100), 3,
                                                           false));
        } else {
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
        if (!codigo.empty()) {
            const std::optional<PoliticaPrecios> politica = lector(codigo);
            if (politica) {
                std::array<Currency, 9> coef{};
                Currency suma;
                for (int k = 1; k <= 8; ++k) {
                    coef[k] = politica->clase[k].value_or(Currency());
                    suma += coef[k];
                }
                if (suma != kCero) {
                    for (int k = 1; k <= 8; ++k) {
                        if (!(coef[k] > kCero)) continue;
                        const Currency c = ImporteCampo(campos, "Costo");
                        campos.FijaTexto("Precio" + Num(k),
                                         TextoArticulo(c + AImporte((c * coef[k]).ToDouble() / 100), ajustes));
                    }
                } else {
                    columna = "FCOSTO";
                    const Currency costoInicial = ValorVariable("COSTO", campos, ajustes) + r.importeDescuento;
                    const Currency costo = EvaluaFormula(politica->fcosto.value_or(""), campos, ajustes, costoInicial);
                    campos.FijaTexto("COSTO", TextoArticulo(costo - r.importeDescuento, ajustes));
                    for (int k = 1; k <= 8; ++k) {
                        columna = "FCLASE" + Num(k);
                        const Currency v = EvaluaFormula(politica->fclase[k].value_or(""), campos, ajustes);
                        campos.FijaTexto("PRECIO" + Num(k), TextoArticulo(v, ajustes));
                    }
                }
            }
        }
    } catch (const ErrorFormula& e) {
        return rechaza(MensajeErrorFormula(codigo.empty() ? "(ninguna)" : codigo, columna, e));
    } catch (const vb::Error& e) {
        return rechaza("No se pudo aplicar la Politica de Precios " + codigo + ": " + e.Description());
    }
    return r;
}

std::optional<std::string> MargenVenta(const CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const std::string clase = Trim(ajustes.clasePrecioVenta);
    if (clase.empty()) return std::nullopt;
    // A missing price gives no mark-up: the margin stays as it is.
    if (Trim(campos.Texto("PRECIO" + clase)).empty()) return std::nullopt;
    const Currency margen =
        CalPorcUtilidad(campos, ajustes, ImporteCampo(campos, "COSTO"), ImporteCampo(campos, "UTILIDAD"),
                        ImporteCampo(campos, "PRECIO" + clase), true, false, MargenRetail());
    return TextoPlano(margen);
}

bool PrecioDesdeUtilidad(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const std::string clase = Trim(ajustes.clasePrecioVenta);
    if (clase.empty()) return false;
    const std::string venta = "PRECIO" + clase;
    const Currency costo = ImporteCampo(campos, "COSTO"), margen = ImporteCampo(campos, "UTILIDAD"),
                   precio = ImporteCampo(campos, venta);
    // An unpriced class gets a price only from a margin.
    const std::optional<std::string> actual = MargenVenta(campos, ajustes);
    if (actual ? Importe(*actual) == margen : margen == Currency()) return false;
    campos.FijaTexto(venta, TextoPlano(CalPorcUtilidad(campos, ajustes, costo, margen, precio, false, false, MargenRetail())));
    return true;
}

}  // namespace items::ventana
