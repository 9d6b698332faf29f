// AsignarDatosComprobante: a stored voucher copied into the voucher window's
// line grids, its stages in their fixed order.
#include "vouchers/cmn_cptes/voucher_load.h"
#include "vouchers/cmn_cptes/voucher_load_lines.h"

#include "database/db_dll.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace carga {

// Copies a stored voucher into the window's three line grids. AsignarDatosComprobante puts the
// caller's arguments into one EstadoCarga, and the stages pass flags, filter and recordsets to
// each other through it. Settings and limits are read first, then the filter is built, the source
// opened and the lines loaded, so each stage relies on the ones before it. Errors in a step run by
// Paso are reported through InformaError, whose answer decides how the load goes on.
int InformaError(const vb::ErrObject& error) { return session::RegistraError(error, 18, kRutinaCarga); }

void Paso(const vb::Step& paso) {
    vb::RunStep(paso, [](const vb::ErrObject& e) { return vb::Resume(InformaError(e)); });
}

namespace {


// An order of branch 9999 is repaired before it is read.
bool PedidoARevisar(const EstadoCarga& s) {
    // substr at position 0 accepts a shorter text, which then simply does not match.
    return s.SucNroLetra.substr(0, 4) == "9999" && platform::text::IEquals(s.TC, "NP");
}

}  // namespace

}  // namespace carga

void ClsCmnCptes::AsignarDatosComprobante(std::string& TC, std::string& SucNroLetra, std::string& IdComplemento,
                                          platform::ui::GrillaCeldas& MSFlexGrid1, platform::ui::GrillaCeldas& MSFlexGrid2,
                                          platform::ui::GrillaCeldas& MSFlexGrid3, bool /*Inicializar*/,
                                          ado::Recordset& LrcsCpte, bool& Compras, std::string& Proveedor,
                                          int16_t& IdRepartoRM, bool& ConvertirMoneda, std::string& WhrTareas,
                                          std::string& CpteDestino, std::string& LetraDestino, bool& esModificacion,
                                          std::string& WhrInsumos) {
    using namespace carga;
    // The arguments are matched by position, so their order here must follow the one EstadoCarga
    // expects.
    EstadoCarga s{TC,           SucNroLetra,     IdComplemento, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3,
                  Compras,      Proveedor,       IdRepartoRM,   ConvertirMoneda, WhrTareas, CpteDestino,
                  LetraDestino, esModificacion,  WhrInsumos};
    s.Clase = this;
    vb::Routine([&] {
        // A sales voucher's complement goes into the statements as a number.
        if (!Compras)
            Paso([&] {
                const auto entero = ComplementoEntero(IdComplemento);
                // Raised inside Paso, so a complement that is not a whole number is reported like
                // any other error of a step.
                if (!entero) throw vb::Error(vb::err::kTypeMismatch, "Type mismatch");
                s.Complemento = *entero;
            });
        Paso([&] { s.PideBultosAPP = session::CfgSi("PideBultosAPP"); });
        Paso([&] { s.NoConvertirBLaKG = session::CfgSi("NoConvertirBLaKG"); });
        Paso([&] { s.FacturaNPPreparadas = session::CfgSi("FacturaNPPreparadas"); });
        Paso([&] { s.PreciosFinales = session::CfgSi("PreciosFinales"); });
        Paso([&] { s.DescargaStockRemitos = session::CfgSi("DescargaStockRemitos"); });
        // An IdRepartoRM of -98 does not name a delivery here; it marks the load as a return.
        Paso([&] { s.EsDevolucion = IdRepartoRM == -98; });
        LeeLimiteLineas(s);
        Paso([&] { s.EntregaParcialRemito = session::TextoABooleano(session::Cfg("EntregaParcialRemito"), true); });
        ArmaFiltro(s);
        // Has to come before AbreOrigen, so that the lines are read from the repaired order.
        if (PedidoARevisar(s)) ReparaPedido(s);
        AbreOrigen(s);
        CargaTareas(s);
        CargaLineasArticulos(s);
        CargaOtrosConceptos(s);
        Paso([&] {
            // Passing an empty recordset variable means that the caller does not want the header;
            // otherwise its recordset is replaced by the one opened here.
            if (!LrcsCpte.IsNothing()) LrcsCpte = s.LrcsCabecera;
        });
        auto& db = database::gDBPrincipal();
        // Each close is a step of its own, so an error in one is reported for that recordset
        // alone.
        Paso([&] { db.CierraRecordset(s.LrcsTareas); });
        Paso([&] { db.CierraRecordset(s.LrcsInsumos); });
        Paso([&] { db.CierraRecordset(s.LrcsOtrosConceptos); });
    });
    // Left early or not, the recordsets go with the state; the header stays
    // open only through LrcsCpte.
}

}  // namespace vouchers
