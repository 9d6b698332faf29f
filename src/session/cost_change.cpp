/*
 * Two kinds of decision are taken here from the configuration: whether the operator must confirm a
 * cost change, and whether the company withholds. The cost check reads its percentage through Cfg,
 * builds a band around the current cost and asks only when the new cost falls outside it. The
 * withholding checks combine a company-wide setting with rows per business unit, which
 * UnidadEntreFilas queries directly from the main database and compares with gUnidadNegocio.
 */
#include "session/cost_change.h"

#include <algorithm>
#include <cctype>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "session/value_helpers.h"

#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace session {
namespace {

using platform::text::Trim;


// The percentage as a number (the leading number of the text, "." as the
// decimal point); a text that does not read as one gives 0.
ado::Currency LeePorcentaje(const std::string& texto) {
    try {
        return ado::Currency::FromDouble(platform::suite::LecturaNumerica(texto));
    } catch (...) {
        // Runs before the fallback so that an unwind passes through instead of being turned into
        // 0, which would switch the cost check off.
        vb::RethrowIfUnwind();
        return {};
    }
}

// True when one of the rows selected by `sql` has CLAVE (trimmed) equal to
// `clave` and VALOR SI, both without regard to case; `hayFilas` tells whether
// any row came back.
bool UnidadEntreFilas(const std::string& sql, const std::string& clave, bool& hayFilas) {
    database::DB_Dll& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    hayFilas = !rs.Eof();
    bool encontrada = false;
    while (!rs.Eof()) {
        const std::string c = Trim(rs("CLAVE").GetValue().AsText());
        const std::string v = Trim(rs("VALOR").GetValue().AsText());
        // The query brings rows of several units, so the full key is compared here; hayFilas stays
        // true even when none of them is this unit's.
        if (platform::text::UCase(c) == platform::text::UCase(clave) && session::ValorSi(v)) {
            encontrada = true;
            break;
        }
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
    return encontrada;
}

}  // namespace

// Cancela is only ever set to true, so the caller must pass it in as false.
void VerificaCambioCosto(ado::Currency& CostoActual, std::string& CostoNuevo, bool& Cancela, std::string& /*Mensaje*/) {
    const std::string configurado = Cfg("cfgVerificaCambioCosto", "DATOS");
    const ado::Currency porcentaje = LeePorcentaje(configurado);
    if (porcentaje <= ado::Currency()) return;

    // With a cost of 200 and 10 percent the tolerance is 20, so 180 to 220 passes without a
    // question. A current cost of 0 gives no tolerance, and any other cost asks.
    const ado::Currency tolerancia = CostoActual * porcentaje / ado::Currency::FromInt(100);
    const ado::Currency superior = CostoActual + tolerancia;
    const ado::Currency inferior = CostoActual - tolerancia;
    const ado::Currency nuevo = platform::suite::gUtilGeneral().ConvierteMoneda(CostoNuevo);

    const char sep = SeparadorDecimal()[0];
    const std::string texto = "El costo a actualizar difiere mas de " + configurado + "% del costo anterior." + "\r\n" +
                              "Desea confirmar la modificacion?" + "\r\n" + "Costo Actual : " +
                              CostoActual.ToString(sep) + "\r\n" + "Costo Informado : " + CostoNuevo;
    const int estilo = platform::ui::vbYesNo + platform::ui::vbInformation;

    // A negative current cost swaps the two bounds; comparing with CostoActual as well keeps both
    // questions from being asked for one change.
    if (nuevo > superior && nuevo > CostoActual) {
        if (platform::ui::MsgBox(texto, estilo, "Aviso") == platform::ui::vbNo) {
            Cancela = true;
            return;
        }
    }
    if (nuevo < inferior && nuevo < CostoActual) {
        if (platform::ui::MsgBox(texto, estilo, "Aviso") == platform::ui::vbNo) Cancela = true;
    }
}

bool EsAgenteRetencion() {
    if (!session::CfgSi("AGENTEDERETENCION", "DATOS")) return false;
    bool hayFilas = false;
    const bool unidad = UnidadEntreFilas(
        "SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE_RETPERC_UN_%' AND VALOR='SI'",
        "AGENTE_RETPERC_UN_" + Trim(gUnidadNegocio), hayFilas);
    // If only units 1 and 2 have rows, unit 3 gets false; with no rows at all, the company setting
    // holds for every unit.
    return hayFilas ? unidad : true;
}

bool EsAgenteRetencionGanancias() {
    const bool global = session::CfgSi("AGENTEDERETENCIONGAN", "DATOS");
    bool hayFilas = false;
    const bool unidad = UnidadEntreFilas(
        "SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE_RETGAN_UN_%' AND VALOR='SI'",
        "AGENTE_RETGAN_UN_" + Trim(gUnidadNegocio), hayFilas);
    // Unlike the perceptions check, a unit's own row is enough here even when the company setting
    // is not SI.
    if (global && !hayFilas) return true;
    return unidad;
}

}  // namespace session
