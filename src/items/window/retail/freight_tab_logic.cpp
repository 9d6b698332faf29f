/*
 * Turns the text typed on the tab into SQL and works out the figures around it. Nothing here runs
 * a statement or touches a control: PestanaFlete's methods do that with the strings returned. An
 * empty optional tells the caller there is nothing to use, so it must be tested before the value
 * is read.
 */
#include "items/window/retail/freight_tab_logic.h"

#include <cctype>
#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

namespace {

std::string LiteralFlete(const std::string& texto) { return database::gDBPrincipal().SQLTexto(ado::Value(texto)); }

// Ends at "where", so whoever uses it must append a condition. With no "order by" added, the row
// order is left to the database.
const char* const kConsultaArticulosFlete = "Select idarticulo, descripcion, PorcSeguro from Quendaril where ";

}  // namespace

std::optional<std::string> CompletaNumeroComprobante(const std::string& texto, int ancho) {
    if (platform::text::Trim(texto).empty()) return std::nullopt;
    size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    std::string digitos;
    // Leading zeros are dropped and reading stops at the first non-digit, so "0012-5" leaves "12".
    for (; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i)
        if (!digitos.empty() || texto[i] != '0') digitos += texto[i];
    if (digitos.empty()) negativo = false;
    // Only short numbers are filled: with ancho 4, "12" becomes "0012" and "123456" stays whole.
    // The sign is added afterwards, outside the width, so "-12" gives "-0012".
    if (static_cast<int>(digitos.size()) < ancho) digitos.insert(0, static_cast<size_t>(ancho) - digitos.size(), '0');
    return (negativo ? "-" : "") + digitos;
}

std::string CondicionFacturaCompra(const std::string& clave, const std::string& proveedor) {
    return " tc = 'fcc' and idcomprobante = " + LiteralFlete(clave) + " and cuenta = " + LiteralFlete(proveedor);
}

std::string ConsultaArticulosFactura(const std::string& clave, const std::string& proveedor) {
    // The inner join leaves out invoice lines whose article is not in Quendaril; an article on two
    // lines is listed twice.
    return "Select a.idarticulo, a.descripcion, b.PorcSeguro from c_mv_cpteinsumos a inner join Quendaril b on "
           "a.idarticulo = b.idarticulo where a.tc = 'FCC' and a.idcomprobante = " +
           LiteralFlete(clave) + " and a.cuenta = " + LiteralFlete(proveedor) + " order by a.secuencia, a.idarticulo";
}

std::optional<std::string> ConsultaArticulosDelDia(const std::string& fecha) {
    const std::optional<ado::DateTime> leida = session::TextoAFecha(platform::text::Trim(fecha));
    if (!leida) return std::nullopt;
    const ado::DateTime dia = leida->DatePart();
    // Ole counts in days, so adding 1 gives the next midnight; the strict "<" below keeps an
    // article created at 23:59 and excludes the next day's.
    const ado::DateTime siguiente(dia.Ole() + 1);
    auto& db = database::gDBPrincipal();
    return std::string(kConsultaArticulosFlete) + "fhalta >= " + db.SQLTexto(ado::Value(dia)) +
           " and fhalta < " + db.SQLTexto(ado::Value(siguiente));
}

std::string ConsultaArticulosProveedor(const std::string& proveedor) {
    return std::string(kConsultaArticulosFlete) + "cuentaproveedor = " + LiteralFlete(proveedor);
}

// The code is compared as given; RefrescaPorcentajes fixes its width at 25 before calling.
std::string ConsultaPorcentajeSeguro(const std::string& codigo) {
    return "Select PorcSeguro from Quendaril where idarticulo = " + LiteralFlete(codigo);
}

std::optional<std::string> PorcentajeFlete(const std::string& netoFactura, const ado::Currency& flete) {
    const auto& util = platform::suite::gUtilGeneral();
    const ado::Currency neto = util.ConvierteMoneda(netoFactura);
    if (!(neto > ado::Currency())) return std::nullopt;
    // The check above keeps the divisor from being zero. A freight of 50 on a net of 2000 gives
    // 2.5.
    const double porcentaje = flete.ToDouble() / neto.ToDouble() * 100.0;
    return session::FmtMoneda(ado::Currency::FromDouble(porcentaje), 2, false);
}

bool FilaParaAplicar(const std::string& codigo, const std::string& porcentajeActual, const std::string& porcentaje) {
    if (platform::text::Trim(codigo).empty()) return false;
    const auto& util = platform::suite::gUtilGeneral();
    // Since the batch refreshes the list when it ends, running it again after a cancel skips the
    // rows already at this percentage.
    return util.ConvierteMoneda(porcentajeActual) != util.ConvierteMoneda(porcentaje);
}

}  // namespace items::ventana
