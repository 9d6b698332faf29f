// Price fields in memory, the price settings and the amount texts.
#include "items/forms/price_fields.h"

#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::Trim;
using platform::text::UCase;

// Keeps price fields as texts and saved amounts in two separate maps, keyed by upper-cased column
// name so that letter case never matters. Calculations read a field's text, convert it to an
// amount through Importe, and turn results back into text with the configured decimals or, where
// those would lose digits, in full. The settings are a snapshot taken by AjustesPrecios::Lee and
// handed to the functions that need them, so a later configuration change is seen only after
// another Lee.
MapaCampos::MapaCampos(std::initializer_list<std::pair<const std::string, std::string>> textos) {
    for (const auto& [columna, texto] : textos) FijaTexto(columna, texto);
}

std::string MapaCampos::Texto(const std::string& columna) const {
    auto it = textos_.find(UCase(columna));
    return it == textos_.end() ? std::string() : it->second;
}

// Replaces any earlier text of the column, so the last of two spellings such as "Costo" and
// "COSTO" wins. The saved amount stays as it was.
void MapaCampos::FijaTexto(const std::string& columna, const std::string& texto) { textos_[UCase(columna)] = texto; }

// An empty result means no amount was ever set, which differs from a saved zero.
std::optional<ado::Currency> MapaCampos::ImporteGuardado(const std::string& columna) const {
    auto it = guardados_.find(UCase(columna));
    if (it == guardados_.end()) return std::nullopt;
    return it->second;
}

void MapaCampos::FijaGuardado(const std::string& columna, const ado::Currency& importe) {
    guardados_[UCase(columna)] = importe;
}

AjustesPrecios AjustesPrecios::Lee() {
    AjustesPrecios a;
    auto& util = platform::suite::gUtilGeneral();
    a.clasePrecioVenta = Trim(session::Cfg("ClasePrecioVenta"));
    a.clasePrecioListaProv = Trim(session::Cfg("ClasePrecioListaProv"));
    // Adding 0.5 before the cast, which drops the fraction, rounds a positive number to the
    // nearest: 2.6 becomes 3.1 and then 3.
    a.clasePrecioCigarrillo = static_cast<int16_t>(util.ConvierteDoble(session::Cfg("CLASEPRECIOCIGARRILLO")) + 0.5);
    a.clase2ConIva = session::CfgSi("Clase2ConIVA");
    a.maestroArticuloConIva = session::CfgSi("MaestroArticuloConIva");
    a.maestroArticuloCostoConIva = session::CfgSi("MaestroArticuloCostoConIVA");
    a.cantidadDecimalesArticulos = static_cast<float>(util.ConvierteMoneda(session::Cfg("CantidadDecimalesArticulos")).ToDouble());
    a.piva = util.ConvierteMoneda(session::Cfg("PIVA"));
    return a;
}

// Zero means no valid class: " 3 " gives 3, while "", "9" and "10" give 0.
int AjustesPrecios::NumeroClase(const std::string& clase) {
    const std::string t = Trim(clase);
    if (t.size() != 1 || t[0] < '1' || t[0] > '8') return 0;
    return t[0] - '0';
}

// Built on the first call and kept for the whole run, so callers may hold the reference. Each
// price is followed directly by its Utl_P column.
const std::vector<std::string>& ColumnasBloquePrecios() {
    static const std::vector<std::string> columnas = [] {
        std::vector<std::string> c{"Costo", "Impuestos", "TasaIVA", "UTILIDAD"};
        for (int n = 1; n <= 8; ++n) {
            c.push_back("precio" + std::to_string(n));
            c.push_back("Utl_P" + std::to_string(n));
        }
        return c;
    }();
    return columnas;
}

ado::Currency Importe(const std::string& texto) {
    return platform::suite::gUtilGeneral().ConvierteMoneda(texto);
}

ado::Currency ImporteCampo(const CamposPrecios& campos, const std::string& columna) {
    return Importe(campos.Texto(columna));
}

std::string TextoPlano(const ado::Currency& importe) {
    return importe.ToString(platform::RegionalEstacion().separadorDecimal);
}

std::string TextoArticulo(const ado::Currency& importe, const AjustesPrecios& ajustes) {
    return session::FmtMoneda(importe, static_cast<int>(ajustes.cantidadDecimalesArticulos), false);
}

// Changes the amount itself, using the same decimals as TextoArticulo; both drop any fraction of
// that setting.
ado::Currency RedondeoArticulo(const ado::Currency& importe, const AjustesPrecios& ajustes) {
    return session::RedondeoImporte(importe, static_cast<int>(ajustes.cantidadDecimalesArticulos));
}

// The formatted text is read back and kept only if it gives the same amount. With two decimals,
// 12.5 stays "12.50", but 12.3456 reads back as 12.35, so the plain text is returned.
std::string TextoArticuloExacto(const ado::Currency& importe, int decimales) {
    const std::string t = session::FmtMoneda(importe, decimales, false);
    return Importe(t) == importe ? t : TextoPlano(importe);
}

std::string TextoImporteGuardado(const ado::Value& valor, int decimales) {
    // A missing value shows as blank, whereas a stored zero is formatted as a number.
    if (valor.IsNull() || valor.IsEmpty()) return {};
    return TextoArticuloExacto(valor.ToCurrency(), decimales);
}

ado::Currency AImporte(double valor) { return ado::Currency::FromDouble(valor); }

// A rate of zero in the field falls back to the general rate: "0" with piva at 21 gives 21. The
// exemption is applied last so that it also overrides that fallback; without respetaExento an
// exempt article still gets 21.
ado::Currency TasaArticulo(const CamposPrecios& campos, const AjustesPrecios& ajustes, bool respetaExento) {
    ado::Currency t = ImporteCampo(campos, "TasaIVA");
    if (t == ado::Currency()) t = ajustes.piva;
    if (respetaExento && campos.Exento()) t = ado::Currency();
    return t;
}

}  // namespace items::ventana
