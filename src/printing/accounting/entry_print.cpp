/*
 * Builds the selection formula for a voucher's accounting entries and prints them through the
 * shared report engine. ImprimeAsiento takes the formula from FormulaSeleccionAsiento, which uses
 * PeriodoCero to decide whether the voucher alone selects or the period, month and entry number
 * narrow it. The engine is one shared object, so its destination and entry mode are set before
 * ImprimirReporte is called, and Cierre comes last. An exception on the way skips whatever follows
 * it.
 */
#include "printing/accounting/entry_print.h"

#include <vector>

#include "database/db_dll.h"
#include "platform/suite/briv_print.h"
#include "session/config_store.h"
#include "session/startup_values.h"
#include "platform/ado/sql_text.h"
#include "platform/util/text.h"

namespace printing {
namespace {

using database::gDBPrincipal;

bool PeriodoCero(const ado::Value& p) {
    if (p.IsEmpty() || p.IsNull()) return true;
    if (p.type() == ado::Value::Type::String) {
        const std::string t = platform::text::Trim(p.ToString());
        if (t.empty()) return true;
        return ado::Value(t).IsNumeric() && ado::Value(t).ToDouble() == 0;
    }
    return p.IsNumeric() && p.ToDouble() == 0;
}

}  // namespace

std::string FormulaSeleccionAsiento(const std::string& TipoComprobante, const std::string& Sucursal,
                                    const std::string& Numero, const std::string& Letra,
                                    const std::string& MesOperativo, const std::string& NumeroAsiento,
                                    const ado::Value& Periodo) {
    const std::string comprobante = "{MV_ASIENTOS.TC} = " + gDBPrincipal().SQLTexto(platform::text::Trim(TipoComprobante)) +
                                    " AND {MV_ASIENTOS.SUCURSAL} = " + gDBPrincipal().SQLTexto(platform::text::Trim(Sucursal)) +
                                    " AND {MV_ASIENTOS.NUMERO} = " + gDBPrincipal().SQLTexto(platform::text::Trim(Numero)) +
                                    " AND {MV_ASIENTOS.LETRA} = " + gDBPrincipal().SQLTexto(platform::text::Trim(Letra));
    if (PeriodoCero(Periodo)) return comprobante;
    // With month "3" and entry " 15 " the formula ends in MES_OPERATIVO} = 3 and NUMERO ASIENTO} =
    // 15. Neither is quoted, so both must hold number text whenever a period is given.
    return "{MV_ASIENTOS.PERIODO} = " + gDBPrincipal().SQLTexto(Periodo) + " AND " + comprobante +
           " AND {MV_ASIENTOS.MES_OPERATIVO} = " + MesOperativo +
           " AND {MV_ASIENTOS.NUMERO ASIENTO} = " + platform::text::Trim(NumeroAsiento);
}

void ImprimeAsiento(const std::string& TipoComprobante, const std::string& Sucursal, const std::string& Numero,
                    const std::string& Letra, const std::string& MesOperativo, const std::string& NumeroAsiento,
                    const ado::Value& Periodo, bool CentroCosto, bool Pantalla, bool Formato80mm) {
    auto& motor = platform::suite::gMotorReportes();
    const std::string seleccion =
        FormulaSeleccionAsiento(TipoComprobante, Sucursal, Numero, Letra, MesOperativo, NumeroAsiento, Periodo);

    motor.DestinoReporte = Pantalla ? motor.DestinoPantalla() : motor.DestinoImpresora();
    motor.ModoAsientos = true;

    std::string reporte = "Asientos";
    std::string subReporte;
    // The cost-centre layout wins when both flags are set, and it is the only one that names a
    // sub-report.
    if (CentroCosto) {
        reporte = "AsientoCCosto";
        subReporte = "AsientoSueldosCC";
    } else if (Formato80mm) {
        reporte = "Asientos_80mm";
    }

    // The name becomes a quoted literal inside a formula, so A'B has to go in as 'A''B' or the
    // apostrophe would end the text early.
    const std::string empresa = session::Cfg("NOMBRE", "DATOS");
    motor.ImprimirReporte(reporte, std::vector<std::string>{std::string()}, seleccion, session::gCadenaODBC,
                          "EMPRESA = " + ado::TextLiteral(empresa), "ENQUEMONEDA = '1'", {}, {}, {},
                          subReporte, {}, {});
    motor.Cierre(10);
}

}  // namespace printing
