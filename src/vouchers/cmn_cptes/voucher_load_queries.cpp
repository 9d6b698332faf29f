// The stored-voucher loader's reads: the line limit of the destination's
// printed form, the filter of the stored voucher's rows and the statements of
// its header, tasks, article lines and other concepts.
#include <charconv>
#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/conversions.h"
#include "session/config_store.h"
#include "vouchers/cmn_cptes/voucher_load.h"

namespace vouchers::carga {

using platform::text::IEquals;
using platform::text::Trim;

// Gives the number rewritten in plain form, so " 007 " becomes "7". Blank text, a leading plus
// sign or a value beyond 32 bits gives nullopt.
std::optional<std::string> ComplementoEntero(const std::string& complemento) {
    const std::string t = Trim(complemento);
    if (t.empty()) return std::nullopt;
    int32_t n = 0;
    const char* fin = t.data() + t.size();
    const auto [p, ec] = std::from_chars(t.data(), fin, n);
    // The whole text must be consumed: "12a" parses as 12 but stops before the end, and is
    // refused.
    if (ec != std::errc() || p != fin) return std::nullopt;
    return std::to_string(n);
}

std::string SentenciaLimiteLineas(const std::string& CpteDestino, const std::string& LetraDestino) {
    const auto& db = database::gDBPrincipal();
    // Several rows may match; the order by ID makes the first one, which LeeLimiteLineas reads,
    // the same each time.
    return "SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=" + db.SQLTexto(CpteDestino) +
           " AND LETRA=" + db.SQLTexto(LetraDestino) + " ORDER BY ID";
}

// The filter carries its own WHERE and no ORDER BY, so callers can add further AND conditions
// before the order.
std::string FiltroComprobante(const std::string& TC, const std::string& SucNroLetra, const std::string& Complemento,
                              bool Compras, const std::string& Proveedor) {
    const auto& db = database::gDBPrincipal();
    const std::string tc4 = platform::suite::gUtilGeneral().AnchoFijo(Trim(TC), 4);
    std::string f = " WHERE TC = " + db.SQLTexto(tc4) + " AND IDCOMPROBANTE = " + db.SQLTexto(Trim(SucNroLetra));
    // A purchase voucher is told apart by the supplier's account, any other by its complement.
    if (Compras) return f + " AND CUENTA = " + db.SQLTexto(Proveedor);
    // Complemento goes in without quotes, so it must already be the text of an integer, the form
    // ComplementoEntero returns.
    return f + " AND IdComplemento = " + Complemento;
}

std::string Desde(const std::string& Prefijo, const std::string& Tabla, const std::string& Filtro) {
    return "SELECT * FROM " + Prefijo + Tabla + "  " + Filtro;
}

std::string SentenciaInsumos(const std::string& Q, const std::string& WhrInsumos, const OpcionesInsumos& o) {
    // Q already holds the voucher's filter. In this case the extra condition WhrInsumos is left
    // out; the two other orders add it.
    if (o.FacturaNPPreparadas && o.EsPedido && !o.EsSistemaCompras) return Q + " ORDER BY  ID";
    if (o.OrdenaPorCodigo) return Q + WhrInsumos + " ORDER BY IDARTICULO ";
    return Q + WhrInsumos + kOrdenCpte;
}

std::string SentenciaInsumosFactura(const std::string& Q, const OpcionesInsumos& o) {
    // Only lines with something to invoice are read. A Null in either quantity fails the
    // comparison and drops the line as well.
    if (o.FacturaNPPreparadas) return Q + " AND ((Cantidad >= 0 AND CANTIDADAFACTURAR  > 0 )) ORDER BY ID ";
    if (o.OrdenaPorCodigo) return Q + " ORDER BY IDARTICULO";
    return Q + " ORDER BY ID";
}

bool PedidoAFactura(const std::string& TC, const std::string& CpteDestino) {
    return IEquals(TC, "NP") && (IEquals(CpteDestino, "FC") || IEquals(CpteDestino, "FP"));
}

namespace {



}  // namespace

void LeeLimiteLineas(EstadoCarga& s) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    Paso([&] { db.AbrirRecordset(SentenciaLimiteLineas(s.CpteDestino, s.LetraDestino), rs); });
    Paso([&] {
        if (rs.Bof()) {
            // With no row for this type and letter, 9999 stands in as the limit.
            s.LimiteLineas = 9999;
            return;
        }
        auto& util = platform::suite::gUtilGeneral();
        s.LimiteLineas = util.ConvierteEntero(util.ConvierteMoneda(database::TextoNoNulo(rs, "CantLineas")).ToString());
    });
    Paso([&] { db.CierraRecordset(rs); });
}

// Must run before AbreOrigen and ReparaPedido, which build their statements from the prefix,
// filter and order set here.
void ArmaFiltro(EstadoCarga& s) {
    Paso([&] { s.PrefijoTablas = s.Compras ? "C_" : "V_"; });
    Paso([&] {
        s.FiltroCpte = FiltroComprobante(s.TC, s.SucNroLetra, s.Complemento, s.Compras, s.Proveedor);
    });
    Paso([&] { s.OrdenCpte = kOrdenCpte; });
}

void AbreOrigen(EstadoCarga& s) {
    auto& db = database::gDBPrincipal();
    Paso([&] {
        // This comes from the voucher type's own record and is separate from Compras, which picks
        // the table prefix. It is read first because the article statement and the last step
        // depend on it.
        s.EsSistemaCompras =
            IEquals(db.DatosTabla("V_TA_CPTE", s.TC, "SISTEMA", "Codigo").AsText(), "COMPRAS");
    });
    Paso([&] { db.AbrirRecordset(Desde(s.PrefijoTablas, "MV_CPTE", s.FiltroCpte) + s.OrdenCpte, s.LrcsCabecera); });
    Paso([&] {
        db.AbrirRecordset(Desde(s.PrefijoTablas, "MV_CPTETAREAS", s.FiltroCpte) + s.WhrTareas + s.OrdenCpte,
                          s.LrcsTareas);
    });
    // Kept without an order so that both article statements below can start from it.
    const std::string q = Desde(s.PrefijoTablas, "MV_CPTEINSUMOS", s.FiltroCpte);
    OpcionesInsumos o;
    Paso([&] {
        o.FacturaNPPreparadas = session::CfgSi("FacturaNPPreparadas");
        o.OrdenaPorCodigo = session::CfgSi("OrdenaPorCodigo");
        o.EsPedido = IEquals(s.TC, "NP");
        o.EsSistemaCompras = s.EsSistemaCompras;
        db.AbrirRecordset(SentenciaInsumos(q, s.WhrInsumos, o), s.LrcsInsumos);
    });
    // For an order made into an invoice the article lines are opened a second time into the same
    // recordset, now without WhrInsumos, and this second read is the one left for the loader.
    if (PedidoAFactura(s.TC, s.CpteDestino)) {
        Paso([&] {
            // The default letter is set only on this path; a call to LeeLimiteLineas made earlier
            // would still look up the empty letter.
            if (s.LetraDestino.empty()) s.LetraDestino = "A";
        });
        Paso([&] {
            o.FacturaNPPreparadas = session::CfgSi("FacturaNPPreparadas");
            o.OrdenaPorCodigo = session::CfgSi("OrdenaPorCodigo");
            db.AbrirRecordset(SentenciaInsumosFactura(q, o), s.LrcsInsumos);
        });
    }
    Paso([&] {
        // The extra condition has to stand between the filter and the order, or the statement
        // would not parse.
        db.AbrirRecordset(Desde(s.PrefijoTablas, "MV_CPTE_Observ", s.FiltroCpte) + " AND TIPO_OBS ='OC' " +
                              s.OrdenCpte,
                          s.LrcsOtrosConceptos);
    });
    // The header is read strictly: a voucher without one fails here (3021).
    Paso([&] {
        if (!s.EsSistemaCompras) s.IdRepartoRM = vb::CInt(platform::suite::LecturaNumerica(database::TextoNoNulo(s.LrcsCabecera, "IdReparto", true)));
    });
}

}  // namespace vouchers::carga
