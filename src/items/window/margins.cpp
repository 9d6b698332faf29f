// Margins, VAT pairs and the rounding of the class prices.
#include "items/window/margins.h"

#include <cstdio>

#include "items/services/redondeo.h"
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

bool SinPolitica(const CamposPrecios& campos) { return Trim(campos.Texto("PoliticaPrecios")).empty(); }

// A double turned into an amount through its decimal text (15 digits).
Currency PorTexto(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    if (auto c = Currency::Parse(buf, '.')) return *c;
    return Currency::FromDouble(v);
}

// The station's rate as a single-precision number: "TasaIVA", else "PIVA".
double TasaSimple(const CamposPrecios& campos, const AjustesPrecios& ajustes) {
    float t = static_cast<float>(ImporteCampo(campos, "TasaIVA").ToDouble());
    if (t == 0) t = static_cast<float>(ajustes.piva.ToDouble());
    return t;
}

}  // namespace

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
    try {
        return std::stod(num);
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<std::string> CalculaUtilidadClase(CamposPrecios& campos, const AjustesPrecios& ajustes,
                                                const std::string& columna, const std::string& valor,
                                                bool desdeMargen) {
    const std::size_t lugar = desdeMargen ? 5 : 6;
    if (columna.size() <= lugar || columna[lugar] < '1' || columna[lugar] > '8') return std::nullopt;
    const char digito = columna[lugar];
    if (desdeMargen && NumeroInicial(valor) == 0) return std::nullopt;

    Currency S;
    const Currency C = ImporteCampo(campos, "Costo");
    Currency T = ImporteCampo(campos, "TasaIVA");
    if (T == kCero) T = ajustes.piva;
    if (campos.Exento()) T = kCero;
    const Currency K = AImporte(T.ToDouble() / 100 + 1);
    const Currency I = ImporteCampo(campos, "Impuestos");
    const bool conIva = !ajustes.maestroArticuloCostoConIva && !campos.Exento() &&
                        (ajustes.maestroArticuloConIva || (ajustes.clase2ConIva && digito == '2'));
    const std::string precio = std::string("Precio") + digito;

    if (desdeMargen) {
        try {
            const Currency M = Importe(valor);
            Currency P = C + AImporte((M * C).ToDouble() / 100);
            if (conIva) {
                S = P;
                if (I > kCero) {
                    const Currency B = C - I;
                    P = B + AImporte((M * B).ToDouble() / 100);
                    Currency V = AImporte((P * T).ToDouble() / 100);
                    const Currency J = AImporte((M * I).ToDouble() / 100);
                    V = V + AImporte((J * T).ToDouble() / 100);
                    P = P + V + J + I;
                } else {
                    P = AImporte((T.ToDouble() / 100 + 1) * P.ToDouble());
                }
            } else {
                S = AImporte(P.ToDouble() / (T.ToDouble() / 100 + 1));
            }
            campos.FijaTexto(precio, TextoArticulo(P, ajustes));
        } catch (const std::exception&) {
        }
    } else {
        Currency M;
        try {
            const Currency P = ImporteCampo(campos, precio);
            if (P == kCero) {
                M = kCero;
                S = kCero;
            } else if (conIva && I > kCero) {
                const Currency V = AImporte(((P - I) * T).ToDouble() / 100);
                const Currency N = P - V;
                if (C == kCero) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
                M = AImporte((kCien * N).ToDouble() / C.ToDouble() - 100);
                S = N;
            } else {
                const Currency CK = C * K;
                if (CK == kCero) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
                M = AImporte((kCien * P).ToDouble() / CK.ToDouble() - 100);
                S = conIva ? AImporte(P.ToDouble() / K.ToDouble()) : P;
            }
        } catch (const std::exception&) {
        }
        if (SinPolitica(campos)) campos.FijaTexto(std::string("Utl_P") + digito, TextoArticulo(M, ajustes));
    }
    std::optional<std::string> etiqueta;
    try {
        etiqueta = TextoArticulo(S, ajustes);
    } catch (const std::exception&) {
    }
    RedondeaPrecios(campos, ajustes);
    return etiqueta;
}

std::array<std::optional<std::string>, 9> RecalculaUtilidades(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    std::array<std::optional<std::string>, 9> etiquetas;
    for (int n = 1; n <= 8; ++n) {
        const std::string col = "Precio" + std::to_string(n);
        etiquetas[n] = CalculaUtilidadClase(campos, ajustes, col, campos.Texto(col), false);
    }
    return etiquetas;
}

void RedondeaPrecios(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const int lista = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
    for (int n = 1; n <= 8; ++n) {
        if (n == lista) continue;
        const std::string col = "PRECIO" + std::to_string(n);
        try {
            campos.FijaTexto(col, TextoPlano(items::RedondeaPrecio(ImporteCampo(campos, col))));
        } catch (const std::exception&) {
        }
    }
}

Currency CalPorcUtilidad(const CamposPrecios& campos, const AjustesPrecios& ajustes, const Currency& pBase,
                         const Currency& pUtilidad, const Currency& pFinal, bool pCalUtilidad, bool VentaCIVA) {
    const bool conIva = VentaCIVA && !campos.Exento();
    if (pCalUtilidad) {
        if (pBase <= kCero) return pFinal > kCero ? kCien : kCero;
        if (conIva) {
            const double t = TasaSimple(campos, ajustes);
            const Currency neto =
                Importe(TextoArticulo(AImporte(pFinal.ToDouble() / (t / 100 + 1)), ajustes));
            return AImporte(100 * (neto.ToDouble() / pBase.ToDouble() - 1));
        }
        return PorTexto((pFinal.ToDouble() / pBase.ToDouble() - 1) * 100);
    }
    if (pBase <= kCero) return pFinal;
    if (pUtilidad == kCero) return pBase;
    if (conIva) {
        const double t = TasaSimple(campos, ajustes);
        return PorTexto(pBase.ToDouble() * (pUtilidad.ToDouble() / 100 + 1) * (t / 100 + 1));
    }
    return PorTexto(pBase.ToDouble() * (pUtilidad.ToDouble() / 100 + 1));
}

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
    if (IEquals(columna, "COSTO") || IEquals(columna, "tasaiva")) {
        if (SinPolitica(campos))
            campos.FijaTexto(venta, TextoArticulo(CalPorcUtilidad(campos, ajustes, costo, utilidad, precio, false,
                                                                  ajustes.maestroArticuloConIva),
                                                  ajustes));
    } else if (IEquals(columna, venta) && campos.Texto(venta) != precioVentaAnterior) {
        campos.FijaTexto("Utilidad", TextoArticulo(CalPorcUtilidad(campos, ajustes, costo, utilidad, precio, true,
                                                                   ajustes.maestroArticuloConIva),
                                                   ajustes));
    }
}

void UtilidadGeneral(CamposPrecios& campos, const AjustesPrecios& ajustes, bool grabando, bool respetaPorcentaje) {
    if (grabando || ajustes.clasePrecioVenta.empty() || respetaPorcentaje || !SinPolitica(campos)) return;
    const std::string venta = "PRECIO" + ajustes.clasePrecioVenta;
    campos.FijaTexto(venta, TextoArticulo(CalPorcUtilidad(campos, ajustes, ImporteCampo(campos, "COSTO"),
                                                          ImporteCampo(campos, "UTILIDAD"),
                                                          ImporteCampo(campos, venta), false,
                                                          ajustes.maestroArticuloConIva),
                                          ajustes));
}

EntradaPorcentaje PrecioPorPorcentaje(const std::string& texto, const Currency& costo) {
    EntradaPorcentaje r;
    const std::size_t p = texto.find('%');
    if (p == std::string::npos) return r;
    r.esPorcentaje = true;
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
    r.texto = session::FmtMoneda(costo + AImporte(costo.ToDouble() * porcentaje / 100), -1, false);
    return r;
}

void ReglaCigarrillo(CamposPrecios& campos, const AjustesPrecios& ajustes) {
    const int lista = AjustesPrecios::NumeroClase(ajustes.clasePrecioListaProv);
    if (ajustes.clasePrecioCigarrillo <= 0 || lista == 0) return;
    const Currency cig = ImporteCampo(campos, "Precio" + std::to_string(ajustes.clasePrecioCigarrillo));
    if (!(cig > kCero)) return;
    campos.FijaTexto("Precio" + std::to_string(lista), TextoPlano(cig - ImporteCampo(campos, "Impuestos")));
}

std::string ValidaTasaIVA(const std::string& texto) {
    if (texto.empty()) return {};
    const Currency v = Importe(texto);
    if (v == kCero) return {};
    if (v < kCero || v > kCien) return "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
    if (!session::EsAlicuotaIVA(static_cast<float>(v.ToDouble()))) return "Alicuota de IVA no habilitada en configuración";
    return {};
}

bool UtilidadVisible(const AjustesPrecios& ajustes, bool respetaPorcentaje) {
    return !ajustes.clasePrecioVenta.empty() && !respetaPorcentaje;
}

}  // namespace items::ventana
