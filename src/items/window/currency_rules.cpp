// Currency list and the peso equivalent of the sale class price.
#include "items/window/currency_rules.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/value_helpers.h"

namespace items::ventana {

using ado::Currency;
using platform::text::Trim;

bool UsaMultiplesMonedas() { return session::CfgSi("UsaMultilesMonedas"); }

std::vector<std::string> ListaMonedas() {
    std::vector<std::string> lista;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM TA_MONEDAS ORDER BY CODIGO", rs);
    // A table that did not open gives an empty list.
    if (rs.State() != ado::adStateOpen) return lista;
    // A blank description still takes its place, since the currency's number is worked out from
    // the position in this list.
    for (; !rs.Eof(); rs.MoveNext())
        lista.push_back(platform::text::UCase(Trim(rs("Descripcion").GetValue().AsText())));
    db.CierraRecordset(rs);
    return lista;
}

// Position 0 gives " 1"; the number comes from the position, not from the CODIGO read.
std::string MonedaSeleccionada(int posicion) { return " " + std::to_string(posicion + 1); }

bool RecargaPorMoneda(int posicionAnterior, int posicionNueva) { return posicionAnterior != posicionNueva; }

EquivalenciaPesos ValorEnPesos(int posicionMoneda, const CamposPrecios& campos, const AjustesPrecios& ajustes,
                               const std::string& fecha) {
    EquivalenciaPesos e;
    // Neither the first currency (0) nor no selection (-1) has an equivalent, so the labels stay
    // hidden.
    if (posicionMoneda < 1) return e;
    const int decimales = static_cast<int>(ajustes.cantidadDecimalesArticulos);
    Currency cotizacion;
    // A failed date or rate lookup leaves the default rate, and the steps below still run.
    try {
        std::string dia = fecha.empty() ? session::FormateaFechaHora(session::FechaServidor(), "dd/mm/yyyy") : fecha;
        // Position 1 asks for the rate of currency "2", here without the leading blank.
        std::string moneda = std::to_string(posicionMoneda + 1);
        cotizacion = session::ObtieneCotizacion(moneda, dia);
    } catch (const std::exception&) {
    }
    try {
        e.cotizacion = "Cotiz: " + session::FmtMoneda(cotizacion, decimales, true);
    } catch (const std::exception&) {
    }
    e.visibles = true;
    try {
        // Sale class "2" reads PRECIO2; a price of 10 at a rate of 3.5 gives 35.
        if (platform::suite::gUtilGeneral().ConvierteDoble(ajustes.clasePrecioVenta) > 0) {
            const Currency precio = ImporteCampo(campos, "PRECIO" + ajustes.clasePrecioVenta);
            e.importe = session::FmtMoneda(precio * cotizacion, decimales, true);
        }
    } catch (const std::exception&) {
    }
    return e;
}

}  // namespace items::ventana
