// Margins, VAT pairs and the rounding of the class prices.
#include "items/window/margins.h"

#include <cstdio>

#include "items/forms/field_values.h"
#include "items/services/rounding.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"
#include "session/session_config.h"

namespace items::ventana {

using ado::Currency;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

const Currency kCero;
const Currency kCien = Currency::FromInt(100);

// Blanks count as empty too. Three writers consult this before overwriting a figure: the margin in
// CalculaUtilidadClase, and the selling price in CalculaUtilidades and UtilidadGeneral.
bool SinPolitica(const CamposPrecios& campos) { return Trim(campos.Texto("PoliticaPrecios")).empty(); }

// A field left empty holds no value: nothing is computed from it (a missing
// margin is no margin of 0).
bool Falta(const CamposPrecios& campos, const std::string& columna) { return Trim(campos.Texto(columna)).empty(); }

// A double turned into an amount through its decimal text (15 digits).
Currency PorTexto(double v) {
    char buf[64];
    // Going through 15 significant digits drops binary noise: 0.1 + 0.2 prints as 0.3, not
    // 0.30000000000000004. The text has to parse with '.', and FromDouble takes over when it does
    // not.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    if (auto c = Currency::Parse(buf, '.')) return *c;
    return Currency::FromDouble(v);
}

// The station's rate as a single-precision number: "TasaIVA", else "PIVA".
double TasaSimple(const CamposPrecios& campos, const AjustesPrecios& ajustes) {
    // A rate of 0 in the field counts as not given, so the station's rate applies. Exemption is
    // not looked at here; CalPorcUtilidad rules it out before asking for the rate.
    float t = static_cast<float>(ImporteCampo(campos, "TasaIVA").ToDouble());
    if (t == 0) t = static_cast<float>(ajustes.piva.ToDouble());
    return t;
}

}  // namespace

std::string MensajeFueraDeRango() {
    return " El importe calculado queda fuera del rango que admiten los importes (hasta 922337203685477" +
           std::string(1, platform::RegionalEstacion().separadorDecimal) +
           "5807); los campos quedan como estaban.";
}

// Reads the number a text starts with and ignores the rest. Both '.' and the station's separator
// mark the decimals, but just once: with ',' as separator, "12,5 kg" gives 12.5 and "1.234,5"
// stops at the comma and gives 1.234.
double NumeroInicial(const std::string& texto) {
    const char sep = platform::RegionalEstacion().separadorDecimal;
    std::string t = Trim(texto), num;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) num += t[i++];
    bool decimal = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            num += c;
        } else if ((c == '.' || c == sep) && !decimal) {
            decimal = true;
            num += '.';
        } else {
            break;
        }
    }
    // With no digits collected, stod throws, as it does for a number too large for a double; both
    // cases read as 0.
    try {
        return std::stod(num);
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

// The figures of one class: cost C, rate T (0 when exempt), K = T / 100 + 1,
// internal taxes I and whether the class price includes VAT.
struct Clase {
    Currency C, T, K, I;
    bool conIva = false;
};

Clase FigurasDeClase(const CamposPrecios& campos, const AjustesPrecios& ajustes, char digito) {
    Clase k;
    k.C = ImporteCampo(campos, "Costo");
    k.T = ImporteCampo(campos, "TasaIVA");
    // The order matters: the fallback to the station's rate comes first and the exemption last,
    // otherwise an exempt item, whose rate is set to 0, would get the station's rate back.
    if (k.T == kCero) k.T = ajustes.piva;
    if (campos.Exento()) k.T = kCero;
    // A rate of 21 gives K = 1.21, and an exempt item gives K = 1, so cost times K is the cost
    // with whatever VAT applies.
    k.K = AImporte(k.T.ToDouble() / 100 + 1);
    k.I = ImporteCampo(campos, "Impuestos");
    // A cost that already includes VAT, or an exempt item, turns this off for all classes.
    // Otherwise the general setting turns it on for all of them, and clase2ConIva for class 2
    // alone.
    k.conIva = !ajustes.maestroArticuloCostoConIva && !campos.Exento() &&
               (ajustes.maestroArticuloConIva || (ajustes.clase2ConIva && digito == '2'));
    return k;
}

// The margin of a class price P (S its label). Each direction is the inverse
// of the other: the margin a price gives turns back into that price. A price
// without VAT is measured against the cost; one with VAT against the cost
// with VAT, the internal taxes entering as the price from a margin adds them.
// Throws on a cost of 0.
Currency MargenDePrecio(const Clase& k, const Currency& P, Currency& S) {
    // Answered before the divisions, so a class without a price gives margin 0 even when the cost
    // is 0, where a price would throw.
    if (P == kCero) {
        S = kCero;
        return kCero;
    }
    if (k.conIva && k.I > kCero) {
        const Currency V = AImporte(((P - k.I) * k.T).ToDouble() / 100);
        S = P - V;
        const Currency CK = k.C * k.K;
        if (CK == kCero) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
        // PrecioDeMargen ends up at C * (1 + M/100) * K minus the VAT on the internal taxes, so
        // that VAT is added back before dividing. With C = 100, I = 10, T = 21 and P = 179.4, IT
        // is 2.1 and 100 * 181.5 / 121 - 100 gives 50.
        const Currency IT = AImporte((k.I * k.T).ToDouble() / 100);
        return AImporte((kCien * (P + IT)).ToDouble() / CK.ToDouble() - 100);
    }
    if (k.conIva) {
        const Currency CK = k.C * k.K;
        if (CK == kCero) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
        // The label is the price without its VAT: P = 181.5 with K = 1.21 shows 150, and against a
        // cost of 100 the margin is 50.
        S = AImporte(P.ToDouble() / k.K.ToDouble());
        return AImporte((kCien * P).ToDouble() / CK.ToDouble() - 100);
    }
    if (k.C == kCero) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
    S = P;
    return AImporte((kCien * P).ToDouble() / k.C.ToDouble() - 100);
}

// The price of a class from its margin M (S its label).
Currency PrecioDeMargen(const Clase& k, const Currency& M, Currency& S) {
    Currency P = k.C + AImporte((M * k.C).ToDouble() / 100);
    if (k.conIva) {
        S = P;
        if (k.I > kCero) {
            // Cost without internal taxes and the taxes themselves take the margin separately, and
            // VAT falls on both results but not on the taxes at cost. With C = 100, I = 10, T = 21
            // and M = 50: B = 90, P = 135, V = 28.35, J = 5, V becomes 29.4, and the price is 135
            // + 29.4 + 5 + 10 = 179.4.
            const Currency B = k.C - k.I;
            P = B + AImporte((M * B).ToDouble() / 100);
            Currency V = AImporte((P * k.T).ToDouble() / 100);
            const Currency J = AImporte((M * k.I).ToDouble() / 100);
            V = V + AImporte((J * k.T).ToDouble() / 100);
            P = P + V + J + k.I;
        } else {
            P = AImporte((k.T.ToDouble() / 100 + 1) * P.ToDouble());
        }
    } else {
        S = AImporte(P.ToDouble() / (k.T.ToDouble() / 100 + 1));
    }
    return P;
}

}  // namespace

// Works one class in either direction: from a typed margin to its price, or from the price to its
// margin. Returns the text for the class label, or nullopt when the column is not a class column,
// the margin is 0 or the label cannot be formatted. In the price direction valor is not used; the
// amount is read from the field.
std::optional<std::string> CalculaUtilidadClase(CamposPrecios& campos, const AjustesPrecios& ajustes,
                                                const std::string& columna, const std::string& valor,
                                                bool desdeMargen) {
    // The class digit sits at index 5 in "Utl_P3" and at index 6 in "Precio3". Only that position
    // is checked, so the caller must pass a column that matches desdeMargen.
    const std::size_t lugar = desdeMargen ? 5 : 6;
    if (columna.size() <= lugar || columna[lugar] < '1' || columna[lugar] > '8') return std::nullopt;
    const char digito = columna[lugar];
    // A margin of 0, or text that does not start with a number, leaves the price alone instead of
    // setting it to the cost.
    if (desdeMargen && NumeroInicial(valor) == 0) return std::nullopt;

    Currency S;
    const Clase k = FigurasDeClase(campos, ajustes, digito);
    const std::string precio = std::string("Precio") + digito;

    if (desdeMargen) {
        try {
            const Currency M = Importe(valor);
            // The margin the class price already gives, as the window shows
            // it: the price stays as it is.
            std::optional<Currency> actual;
            // Without this check, confirming a margin that was rounded for display would shift the
            // price. With cost 3 and price 10 the margin is 233.3333; shown with two decimals as
            // 233.33, it would compute back to 9.9999.
            Currency sActual;
            // A failure here, such as a cost of 0, only means there is no current margin to
            // compare with, so the price is calculated as usual.
            try {
                const Currency P = ImporteCampo(campos, precio);
                if (P != kCero)
                    actual = RedondeoArticulo(MargenDePrecio(k, P, sActual), ajustes);
            } catch (const std::exception&) {
            }
            if (actual && *actual == RedondeoArticulo(M, ajustes)) {
                S = sActual;
            } else {
                Currency P;
                try {
                    P = PrecioDeMargen(k, M, S);
                } catch (const vb::Error& e) {
                    // Overflow must reach the user, so it becomes FueraDeRango, which the outer
                    // handler passes on before the price is written or the classes are rounded.
                    // Other errors are absorbed further down and leave the price as it was.
                    if (e.Number() == vb::err::kOverflow) throw FueraDeRango(MensajeFueraDeRango());
                    throw;
                }
                campos.FijaTexto(precio, TextoArticulo(P, ajustes));
            }
        } catch (const FueraDeRango&) {
            throw;
        } catch (const std::exception&) {
        }
    } else {
        Currency M;
        try {
            M = MargenDePrecio(k, ImporteCampo(campos, precio), S);
        } catch (const std::exception&) {
            // A price that cannot be measured, for example against a cost of 0, gets margin 0.
            M = kCero;
        }
        if (SinPolitica(campos)) campos.FijaTexto(std::string("Utl_P") + digito, TextoArticulo(M, ajustes));
    }
    std::optional<std::string> etiqueta;
    // A label that cannot be formatted comes back as nullopt and does not stop the rounding that
    // follows.
    try {
        etiqueta = TextoArticulo(S, ajustes);
    } catch (const std::exception&) {
    }
    // Changing one class rounds the prices of the others as well, the supplier list class
    // excepted.
    RedondeaPrecios(campos, ajustes);
    return etiqueta;
}

std::array<std::optional<std::string>, 9> RecalculaUtilidades(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    // Slots are indexed by class number, so slot 0 stays empty and 1 to 8 hold the labels.
    std::array<std::optional<std::string>, 9> etiquetas;
    for (int n = 1; n <= 8; ++n) {
        const std::string col = "Precio" + std::to_string(n);
        etiquetas[n] = CalculaUtilidadClase(campos, ajustes, col, campos.Texto(col), false);
    }
    return etiquetas;
}

void RedondeaPrecios(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    // The supplier list class is left out of the rounding, which keeps the exact difference that
    // ReglaCigarrillo writes there. A result of 0 matches no n, so no class is skipped.
    const int lista = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
    for (int n = 1; n <= 8; ++n) {
        if (n == lista) continue;
        const std::string col = "PRECIO" + std::to_string(n);
        // The try is inside the loop so that one unreadable or failing price keeps its text while
        // the remaining classes are still rounded.
        try {
            // A price that still holds the stored amount was rounded when it
            // was saved: it is written back as it stands.
            const std::optional<Currency> leido = LeeImporte(campos.Texto(col));
            if (!leido) continue;
            const Currency precio = *leido;
            const std::optional<Currency> guardado = campos.ImporteGuardado(col);
            campos.FijaTexto(col, TextoPlano(guardado && *guardado == precio ? precio : items::RedondeaPrecio(precio)));
        } catch (const std::exception&) {
        }
    }
}

// Returns a margin when pCalUtilidad is true and a price when it is false, except under the retail
// mark-up rule, where a price comes back in both cases. Callers must know which one they are
// storing.
Currency CalPorcUtilidad(const CamposPrecios& campos, const AjustesPrecios& ajustes, const Currency& pBase,
                         const Currency& pUtilidad, const Currency& pFinal, bool pCalUtilidad, bool VentaCIVA,
                         const ReglasUtilidad& reglas) {
    const bool conIva = VentaCIVA && !campos.Exento();
    if (pCalUtilidad && reglas.retail && reglas.respetaMarkUp && pUtilidad != kCero) {
        // The mark-up kept: the price at the margin comes back.
        const Currency p = pBase + AImporte((pUtilidad * pBase).ToDouble() / 100);
        if (!conIva) return p;
        return AImporte(p.ToDouble() * (TasaSimple(campos, ajustes) / 100 + 1));
    }
    if (pCalUtilidad) {
        // A cost of 0 or less cannot be divided by: any positive price then counts as margin 100,
        // and anything else as 0.
        if (pBase <= kCero) return pFinal > kCero ? kCien : kCero;
        if (conIva) {
            const double t = TasaSimple(campos, ajustes);
            // The net price is rounded to the item's decimals before it is compared with the cost.
            // For 181.5 at 21% the net is 150, and on a cost of 100 the margin is 50.
            const Currency neto = RedondeoArticulo(AImporte(pFinal.ToDouble() / (t / 100 + 1)), ajustes);
            return AImporte(100 * (neto.ToDouble() / pBase.ToDouble() - 1));
        }
        return PorTexto((pFinal.ToDouble() / pBase.ToDouble() - 1) * 100);
    }
    // Without a positive cost there is nothing to apply the margin to, so the current price is
    // handed back unchanged; under retail rules the calculation goes on.
    if (pBase <= kCero && !reglas.retail) return pFinal;
    if (pUtilidad == kCero) return pBase;
    if (conIva) {
        const double t = TasaSimple(campos, ajustes);
        // Margin and VAT multiply in one step: 100 * 1.5 * 1.21 = 181.5.
        return PorTexto(pBase.ToDouble() * (pUtilidad.ToDouble() / 100 + 1) * (t / 100 + 1));
    }
    return PorTexto(pBase.ToDouble() * (pUtilidad.ToDouble() / 100 + 1));
}

// Keeps classes 1 and 2 as the same price without and with VAT: the column just edited sets the
// other one. At 21%, 121 in PRECIO2 writes 100 in PRECIO1, and 100 in PRECIO1 writes 121 in
// PRECIO2. A price of 0 leaves its partner untouched.
void ClasesConIva(CamposPrecios& campos, const AjustesPrecios& ajustes, const std::string& columna) {
    Currency tasa = ImporteCampo(campos, "TASAIVA");
    if (!(tasa > kCero)) tasa = ajustes.piva;
    const Currency coef = AImporte(1 + tasa.ToDouble() / 100);
    if (IEquals(columna, "PRECIO2")) {
        const Currency precio = ImporteCampo(campos, "PRECIO2");
        if (precio != kCero && tasa != kCero)
            campos.FijaTexto("PRECIO1", TextoArticulo(AImporte(precio.ToDouble() / coef.ToDouble()), ajustes));
    } else if (IEquals(columna, "PRECIO1")) {
        const Currency precio = ImporteCampo(campos, "PRECIO1");
        if (precio != kCero && tasa != kCero) campos.FijaTexto("PRECIO2", TextoArticulo(precio * coef, ajustes));
    }
}

void CalculaUtilidades(CamposPrecios& campos, const AjustesPrecios& ajustes, const std::string& columna,
                       const std::string& precioVentaAnterior) {
    if (ajustes.clasePrecioVenta.empty()) return;
    const std::string venta = "PRECIO" + ajustes.clasePrecioVenta;
    const Currency costo = ImporteCampo(campos, "COSTO");
    const Currency utilidad = ImporteCampo(campos, "UTILIDAD");
    const Currency precio = ImporteCampo(campos, venta);
    // Cost and rate changes keep the margin and move the selling price; a change of the selling
    // price keeps the cost and moves the margin. The else keeps both from happening in one call,
    // where each would overwrite the other's input.
    if (IEquals(columna, "COSTO") || IEquals(columna, "tasaiva")) {
        if (SinPolitica(campos) && !Falta(campos, "UTILIDAD"))
            campos.FijaTexto(venta, TextoArticulo(CalPorcUtilidad(campos, ajustes, costo, utilidad, precio, false,
                                                                  ajustes.maestroArticuloConIva),
                                                  ajustes));
    } else if (IEquals(columna, venta) && campos.Texto(venta) != precioVentaAnterior && !Falta(campos, venta) &&
               !Falta(campos, "COSTO")) {
        campos.FijaTexto("Utilidad", TextoArticulo(CalPorcUtilidad(campos, ajustes, costo, utilidad, precio, true,
                                                                   ajustes.maestroArticuloConIva),
                                                   ajustes));
    }
}

void UtilidadGeneral(CamposPrecios& campos, const AjustesPrecios& ajustes, bool grabando, bool respetaPorcentaje) {
    // An empty margin is not treated as 0 here, because that would replace the selling price with
    // a calculated one although no margin was given.
    if (grabando || ajustes.clasePrecioVenta.empty() || respetaPorcentaje || !SinPolitica(campos) ||
        Falta(campos, "UTILIDAD"))
        return;
    const std::string venta = "PRECIO" + ajustes.clasePrecioVenta;
    campos.FijaTexto(venta, TextoArticulo(CalPorcUtilidad(campos, ajustes, ImporteCampo(campos, "COSTO"),
                                                          ImporteCampo(campos, "UTILIDAD"),
                                                          ImporteCampo(campos, venta), false,
                                                          ajustes.maestroArticuloConIva),
                                          ajustes));
}

// Turns an entry such as "25%" into cost plus that percentage: with a cost of 80 the text becomes
// 100, formatted with the given decimals. Text without '%' returns the default result; a rejected
// entry has esPorcentaje set and mensaje filled, with no calculated text.
EntradaPorcentaje PrecioPorPorcentaje(const std::string& texto, const Currency& costo, int decimales) {
    EntradaPorcentaje r;
    const std::size_t p = texto.find('%');
    if (p == std::string::npos) return r;
    r.esPorcentaje = true;
    // The first '%' must be the very last character, so even a trailing space after it is
    // rejected.
    if (p + 1 != texto.size()) {
        r.mensaje = " El porcentaje debe ir al final del precio (por ejemplo 25%)";
        return r;
    }
    std::string antes = texto.substr(0, p);
    const double porcentaje = platform::suite::gUtilGeneral().ConvierteDoble(antes);
    if (porcentaje == 0) {
        r.mensaje = " Debe informar un porcentaje distinto de 0 antes del % (por ejemplo 25%)";
        return r;
    }
    if (costo == kCero) {
        r.mensaje = " Debe informar el Costo para calcular el precio por porcentaje";
        return r;
    }
    r.texto = session::FmtMoneda(costo + AImporte(costo.ToDouble() * porcentaje / 100), decimales, false);
    return r;
}

// Derives the supplier list price from the cigarette class price less the internal taxes: 500 with
// taxes of 120 writes 380. It needs both classes configured and a cigarette price above 0;
// otherwise the list price stays as it is.
void ReglaCigarrillo(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const int lista = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
    if (ajustes.clasePrecioCigarrillo <= 0 || lista == 0) return;
    const Currency cig = ImporteCampo(campos, "Precio" + std::to_string(ajustes.clasePrecioCigarrillo));
    if (!(cig > kCero)) return;
    campos.FijaTexto("Precio" + std::to_string(lista), TextoPlano(cig - ImporteCampo(campos, "Impuestos")));
}

// The same two conditions stop UtilidadGeneral, so the general margin is hidden when that
// calculation would not use it. Change them together.
bool UtilidadVisible(const AjustesPrecios& ajustes, bool respetaPorcentaje) {
    return !ajustes.clasePrecioVenta.empty() && !respetaPorcentaje;
}

}  // namespace items::ventana
