// The voucher chooser's queries, one per kind of list.
#include "vouchers/dialogs/frm_cons_comprobantes_queries.h"

#include <cctype>
#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"

namespace vouchers::conscptes {

namespace text = platform::text;

namespace {

// Turns a kind of list, the caller's filter and the two search boxes into the text of one SELECT;
// nothing is run here. DerivaTipo splits a compound call into a plain type and flags, Busqueda and
// Vigencia produce optional conditions that start with AND, and Consulta joins them to a fixed
// query head. Consulta is a chain of early returns, so the order of its tests matters: pending
// lists come before the general case of the same type, and the last lines serve whatever is left.
// Fragments are joined as plain text, so blanks and quotes at their edges are part of the
// contract.
bool Es(const std::string& a, const char* b) { return EsTipo(a, {b}); }

// The search of one box, "" when it is empty or shows its prompt.
std::string Condicion(const std::string& caja, const char* aviso, const char* columna) {
    // The boxes start out holding their prompt as real text, so a prompt left in place counts as
    // no search.
    if (caja.empty() || text::IEquals(caja, aviso)) return {};
    // "perez" typed as a name gives AND NOMBRE LIKE '%perez%'. The leading AND means it can only
    // follow a WHERE that already has a condition.
    return std::string("AND ") + columna + " LIKE '%" + database::DB_Dll::DentroDeLiteral(text::Trim(caja)) +
           "%' ";
}

// The pending orders whose first prepared line still has something to invoice.
std::string Preparado() {
    // The text is left open on purpose: the caller adds FROM V_MV_CPTE, whose row the inner query
    // refers to, then the conditions and ") as a WHERE preparado>0". An order with no qualifying
    // line gets NULL in preparado, and that last test drops it.
    return " SELECT * FROM ( SELECT *  ,"
           " (Select top 1 v_mv_cpteinsumos.cantidadafacturar from mv_preparacion_detalles  inner join "
           "mv_preparacion on mv_preparacion_detalles.idpreparacion = mv_preparacion.idpreparacion and not "
           "mv_preparacion.fecha_finalizacion is null inner join v_mv_cpteinsumos on "
           "mv_preparacion_detalles.tc=v_mv_cpteinsumos.tc  and "
           "mv_preparacion_detalles.idcomprobante=v_mv_cpteinsumos.idcomprobante and "
           "mv_preparacion_detalles.IdArticulo = v_mv_cpteinsumos.IdArticulo"
           " LEFT JOIN VT_V_MV_INSUMOS_APLICACION on mv_preparacion_detalles.TC=VT_V_MV_INSUMOS_APLICACION.TCO_ORIGEN "
           "and mv_preparacion_detalles.IDCOMPROBANTE = VT_V_MV_INSUMOS_APLICACION.IdComprobanteOrigen and "
           "ltrim(mv_preparacion_detalles.IDARTICULO)=ltrim(VT_V_MV_INSUMOS_APLICACION.IDARTICULO) WHERE  "
           "v_mv_cpteinsumos.cantidadafacturar > 0"
           " and (V_MV_CPTEINSUMOS.cantidadafacturar - isnull(VT_V_MV_INSUMOS_APLICACION.CantidadAplicada,0)) > 0 "
           "and v_mv_cpteinsumos.TC=V_MV_CPTE.tc and  v_mv_cpteinsumos.idcomprobante= V_MV_CPTE.idcomprobante) as "
           "preparado";
}

// The heads from kH1 to kH20 end inside an open quote after TC = '. Consulta has to add the type
// and the closing quote before anything else.
const char* const kH1 =
    " SELECT CUENTA , ANULADA, Nombre, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM C_RemitosPendientes with(nolock) "
    "WHERE TC = '";
const char* const kH2 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, '' AS OBSERVACIONES FROM "
    "V_RemitosPendientes with(nolock) WHERE TC = '";
// Notes fall back to COMENTARIOS when OBSERVACIONES is NULL, and the result is returned under both
// names, so a reader of either column gets the same text.
const char* const kH3 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, CASE WHEN OBSERVACIONES IS "
    "NULL THEN  COMENTARIOS ELSE OBSERVACIONES END AS OBSERVACIONES ,CASE WHEN OBSERVACIONES IS NULL THEN  "
    "COMENTARIOS ELSE OBSERVACIONES END AS COMENTARIOS ,FechaHora_Grabacion FROM V_MV_CPTE with(nolock) WHERE "
    "COMPLEMENTARIO = 0 AND TC = '";
const char* const kH4 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe FROM V_RemitosPendientes "
    "with(nolock) WHERE TC = '";
const char* const kH5 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, "
    "Importe,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE COMPLEMENTARIO = 0 AND "
    "TC = '";
const char* const kH6 = "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = '";
const char* const kH7 = "SELECT * FROM C_MV_CPTE  with(nolock)  WHERE TC = '";
const char* const kH8 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento,ID,FECHA, "
    "Importe,FechaHora_Grabacion,FechaHOra_Modificacion FROM V_OT_Pendientes with(nolock) WHERE TC = '";
const char* const kH9 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, "
    "Importe,FechaHora_Grabacion,FechaHOra_Modificacion FROM V_OT_Pendientes with(nolock) WHERE TC = '";
const char* const kH10 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, IDCOMPlemento , ID,FECHA, Importe FROM "
    "V_OT_Pendientes with(nolock) WHERE TC = '";
const char* const kH11 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE,IDCOMPLEMENTO, ID,FECHA, Importe, "
    "FechaPreparacion, fechahora_grabacion,IdPalm,CASE WHEN OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE "
    "OBSERVACIONES END AS OBSERVACIONES ,CASE WHEN OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END "
    "AS COMENTARIOS ,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE  with(nolock)  WHERE TC = '";
const char* const kH12 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE,IDCOMPLEMENTO, ID,FECHA, "
    "Importe,FechaPreparacion,fechahora_grabacion,IdPalm,Observaciones,Fechahora_grabacion,fechahora_modificacion,"
    "CASE WHEN OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END AS OBSERVACIONES ,CASE WHEN "
    "OBSERVACIONES IS NULL THEN  COMENTARIOS ELSE OBSERVACIONES END AS COMENTARIOS  FROM V_MV_CPTE with(nolock) "
    "WHERE TC = '";
const char* const kH13 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, "
    "comentarios,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE TC = '";
const char* const kH14 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, Importe, comentarios FROM "
    "V_PR_PENDIENTES with(nolock)  WHERE TC = '";
const char* const kH15 =
    " SELECT FECHA, CUENTA , NOMBRE, ANULADA, APROBADO, TC,IDCOMPROBANTE, ID,Importe, comentarios, Garantia FROM "
    "C_MV_CPTE  with(nolock) WHERE TC = '";
const char* const kH16 =
    " SELECT CUENTA , ANULADA, Nombre, APROBADO, TC,IDCOMPROBANTE, ID,FECHA, "
    "Importe,Fechahora_grabacion,fechahora_modificacion FROM V_MV_CPTE with(nolock) WHERE TC = '";
const char* const kH17 = "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE  COMPLEMENTARIO = 0 AND TC = '";
const char* const kH18 = "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TC = '";
const char* const kH19 = "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE COMPLEMENTARIO = 0 AND BLOQUEADA = 0 AND TC = '";
const char* const kH20 = "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE   TC = '";

const char* const kTransporte =
    "SELECT dbo.Drelkamor.TC, dbo.Drelkamor.IDCOMPROBANTE, dbo.Drelkamor.IDCOMPLEMENTO, "
    "dbo.Drelkamor.FECHA,dbo.Drelkamor.CUENTAPROVEEDOR "
    " FROM         dbo.Drelkamor LEFT OUTER JOIN"
    " dbo.MV_APLICACION ON dbo.Drelkamor.IDCOMPROBANTE = dbo.MV_APLICACION.IDComprobante_Origen AND"
    " dbo.Drelkamor.TC = dbo.MV_APLICACION.Tco_Origen"
    " WHERE     (dbo.Drelkamor.TC = N'RM') AND (dbo.Drelkamor.IDVIAJE = N'TTE') AND (dbo.Drelkamor.Revisado = 0) "
    "AND (dbo.MV_APLICACION.TC = N'FC' OR dbo.MV_APLICACION.TC = N'TKFC' OR dbo.MV_APLICACION.TC = N'TK') ";
// The grouping merges repeated rows: a voucher applied to two invoices joins twice but is listed
// once. The caller's filter must go before this part, while the WHERE is still open.
const char* const kTransporteFin =
    " GROUP BY dbo.Drelkamor.TC,dbo.Drelkamor.IDCOMPROBANTE,dbo.Drelkamor.IDCOMPLEMENTO,dbo.Drelkamor.FECHA,"
    "dbo.Drelkamor.CUENTAPROVEEDOR ORDER BY dbo.Drelkamor.FECHA "
    "DESC,dbo.Drelkamor.IDCOMPROBANTE,dbo.Drelkamor.IDCOMPLEMENTO";

const char* const kPorNumero = " ORDER BY IDCOMPROBANTE DESC";
const char* const kPorFecha = " ORDER BY  fecha DESC, idcomprobante desc  ";

}  // namespace

TipoLista DerivaTipo(const std::string& tcLlamada) {
    struct Compuesto {
        const char* llamada;
        const char* tc;
        bool pendientes, transporte;
    };
    // "RM/PENDIENTES_COMPRAS" becomes type RMC with the pending flag. "FP/PENDIENTES" sets no flag
    // because Consulta asks for FINALIZADA = 0 in every FP list.
    static const Compuesto kCompuestos[] = {
        {"RM/PENDIENTES", "RM", true, false},  {"NP/PENDIENTES", "NP", true, false},
        {"OT/PENDIENTES", "OT", true, false},  {"RM/PENDIENTES_COMPRAS", "RMC", true, false},
        {"PR/PENDIENTES", "PR", true, false},  {"FC/ANTICIPOS", "FC", false, false},
        {"RM/TRANSPORTE", "RM", false, true},  {"FP/PENDIENTES", "FP", false, false},
    };
    for (const auto& c : kCompuestos)
        if (Es(tcLlamada, c.llamada)) return {c.tc, c.pendientes, c.transporte};
    // Any other call is taken as a plain type, with neither flag set.
    return {tcLlamada, false, false};
}

std::string Busqueda(const std::string& nombre, const std::string& numero) {
    return Condicion(nombre, kAvisoNombre, "NOMBRE") + Condicion(numero, kAvisoNumero, "IDCOMPROBANTE");
}

std::string NuloEnBusqueda(const std::string& nombre, const std::string& numero) {
    // The name is checked first, so if both boxes hold a NUL the message names only that one. An
    // empty result means both can be searched.
    for (const auto& [caja, campo] : {std::pair{&nombre, "Nombre"}, std::pair{&numero, "Número"}})
        if (caja->find('\0') != std::string::npos)
            return std::string(campo) + ": el texto tiene un carácter nulo, que no se puede buscar.";
    return {};
}

std::string Vigencia(const std::string& dias, const ado::DateTime& hoy) {
    double n = 0;
    try {
        // Rounds to whole days, with halves going to the even number in the default rounding mode:
        // "2.5" gives 2 and "0.4" gives 0, which means no limit.
        n = std::nearbyint(platform::suite::LecturaNumerica(dias));
    } catch (const vb::Error&) {
        return {};  // a number beyond any range ("1e309") is no validity either
    }
    // Written as a negation so that a NaN also ends here, as well as zero and negative values.
    if (!(n > 0)) return {};
    if (n > 32767) n = 32767;
    // The time of day is dropped first and then whole days are subtracted: 15 days counted on the
    // 20th keep vouchers dated from the 5th on.
    ado::DateTime desde(hoy.DatePart().Ole() - n);
    return " and fecha >= '" + desde.ToSqlDate() + "' ";
}

std::string QuitaWhere(const std::string& filtro) {
    std::string r;
    auto letra = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t i = 0; i < filtro.size();) {
        // Matches "where" in any case, but only as a whole word: "WHERE ID = 1" becomes " ID = 1",
        // while "somewhere" and "where_1" stay. The tests for the start and the end of the text
        // come first, so no character outside it is read.
        bool palabra = filtro.size() - i >= 5 && text::IEquals(std::string_view(filtro).substr(i, 5), "where") &&
                       (i == 0 || !letra(filtro[i - 1])) && (i + 5 == filtro.size() || !letra(filtro[i + 5]));
        if (palabra) {
            i += 5;
        } else {
            r += filtro[i++];
        }
    }
    return r;
}

// Returns the statement for the kind of list. filtro is the caller's own string and is changed for
// OC, FP and transport lists.
std::string Consulta(const TipoLista& tipo, std::string& filtro, const std::string& busqueda,
                     const Configuracion& cfg, const std::string& vigencia) {
    const std::string& tc = tipo.tc;
    const std::string p = platform::suite::AnchoFijo(text::Trim(tc), 4);
    const std::string& b = busqueda;
    // Reads filtro at each call, not once, so the branches after QuitaWhere see the shortened
    // text. A filter holding only "where" then counts as none.
    auto hay = [&] { return !text::Trim(filtro).empty(); };
    // " AND " and the filter when there is one.
    auto y = [&] { return hay() ? " AND " + filtro : std::string(); };
    // " AND " when there is a filter, then the filter as it stands.
    auto j = [&] { return (hay() ? " AND " : "") + filtro; };
    const bool preparadas = session::ValorSi(cfg.facturaNPPreparadas);

    // Must come before the loop over purchase types, which also matches RMC and would read
    // C_MV_CPTE instead of the pending view.
    if (Es(tc, "RMC") && tipo.soloPendientes) return kH1 + p + "' " + b + y() + kPorNumero;
    if (Es(tc, "RM") && tipo.soloPendientes) {
        // V_RemitosPendientes is queried without further state conditions, while the variants on
        // V_MV_CPTE must ask for unfinished and unblocked vouchers themselves.
        if (hay() && session::ValorSi(cfg.usaRemitoContado)) return kH2 + p + "' " + b + " AND " + filtro + kPorNumero;
        if (hay())
            return kH3 + p + "'" + b + " AND " + filtro + "  AND FINALIZADA = 0 AND BLOQUEADA = 0" + kPorNumero;
        // Without a filter, the view is used only if UsaRemitoContado is yes and
        // EntregaParcialRemito is not; with a filter, only the first setting counts.
        if (session::ValorSi(cfg.usaRemitoContado) && !session::ValorSi(cfg.entregaParcialRemito)) return kH4 + p + "'" + b + kPorNumero;
        return kH5 + p + "'" + b + " AND FINALIZADA = 0 AND BLOQUEADA = 0" + kPorNumero;
    }
    // This list takes neither the filter nor the search boxes, so it comes back whole each time.
    if (Es(tc, "T3")) return "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO";
    if (Es(tc, "NCPE") || Es(tc, "NDPR")) {
        // A filter takes the place of the SECUENCIA = 1 condition and is not added to it. The
        // search boxes play no part for these two types.
        if (hay()) return kH6 + p + "' AND " + filtro + " ORDER BY SUCURSAL, NUMERO, LETRA DESC ";
        return kH6 + p + "' AND SECUENCIA = 1 ORDER BY SUCURSAL, NUMERO, LETRA DESC";
    }
    for (const char* c : {"FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "RMC"})
        if (Es(tc, c)) {
            if (hay()) return kH7 + p + "'" + b + " AND " + filtro + kPorNumero + " ";
            return kH7 + p + "'" + b + kPorNumero;
        }
    // Both OT lists read V_OT_Pendientes; the pending flag changes only the selected columns, and
    // only when there is no filter.
    if (Es(tc, "OT") && tipo.soloPendientes) return kH8 + p + "'" + b + y() + kPorNumero;
    if (Es(tc, "OT")) {
        if (hay()) return kH9 + p + "'" + b + " AND " + filtro + kPorNumero;
        return kH10 + p + "'" + b + " " + kPorNumero;
    }
    if (Es(tc, "NP") && tipo.soloPendientes) {
        // With FacturaNPPreparadas on, only orders that still have a prepared quantity to invoice
        // are listed. The state conditions go inside the subquery, and the test on preparado
        // outside, because a column alias cannot be used in the WHERE of its own SELECT.
        if (preparadas && hay())
            return Preparado() + " FROM V_MV_CPTE  with(nolock) WHERE TC = '" + p + "'" + b + " AND " + filtro +
                   " AND FINALIZADA = 0 and anulada = 0 " + ") as a WHERE preparado>0" + kPorNumero;
        if (preparadas)
            return Preparado() + " FROM V_MV_CPTE  with(nolock)  WHERE TC = '" + p + "'" + b +
                   " AND FINALIZADA = 0 and anulada = 0" + ") as a WHERE preparado>0" + kPorNumero;
        if (hay()) return kH11 + p + "'" + b + " AND " + filtro + " AND FINALIZADA = 0 and anulada = 0" + kPorNumero;
        return kH12 + p + "'" + b + " AND FINALIZADA = 0 and anulada = 0" + kPorNumero;
    }
    if (Es(tc, "PR") && tipo.soloPendientes) {
        // Only approved vouchers are listed when NPSinAprobar reads as no; otherwise unapproved
        // ones come too.
        const bool aprobados = session::ValorNo(cfg.npSinAprobar);
        if (hay() && !aprobados)
            return kH13 + p + "'" + b + " AND   " + filtro + vigencia + " AND FINALIZADA = 0" + kPorNumero;
        if (hay())
            return kH13 + p + "'" + b + " AND APROBADO = 1 AND " + filtro + vigencia + " AND FINALIZADA = 0" +
                   kPorNumero;
        // Without a filter the source is V_PR_PENDIENTES, so FINALIZADA is not tested here as it
        // is in the filtered variants on V_MV_CPTE. An empty vigencia leaves the statement without
        // a date limit.
        if (!aprobados) return kH14 + p + "'" + b + vigencia + kPorNumero;
        return kH14 + p + "'" + b + vigencia + " AND APROBADO = 1" + kPorNumero;
    }
    // These filters may arrive with their own "where", but they are appended to a WHERE already
    // begun, and a second one would be a syntax error. IContains also finds it inside a longer
    // word, which QuitaWhere then leaves alone.
    if (Es(tc, "OC") || Es(tc, "FP") || (Es(tc, "RM") && tipo.esTransporte))
        if (text::IContains(text::Trim(filtro), "where")) filtro = QuitaWhere(filtro);
    if (Es(tc, "OC"))
        return kH15 + p + "'" + b + " AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0)" + j() + kPorNumero;
    if (Es(tc, "FP")) return kH16 + p + "' " + j() + " " + b + "  AND FINALIZADA = 0" + kPorNumero;
    // The search boxes do not narrow this list. The filter goes between the conditions and the
    // GROUP BY.
    if (Es(tc, "RM") && tipo.esTransporte) return kTransporte + j() + kTransporteFin;

    if (hay()) {
        if (Es(tc, "NP") && preparadas)
            return Preparado() + " FROM V_MV_CPTE  with(nolock) WHERE COMPLEMENTARIO = 0 AND TC = '" + p + "'" + b +
                   " AND " + filtro + " AND FINALIZADA = 0 AND BLOQUEADA = 0 " +
                   ") as a WHERE preparado>0 ORDER BY  fecha DESC, idcomprobante desc ";
        // With a filter, RM and NP lists leave out complementary, finished and blocked vouchers;
        // the other types that get this far are limited only by type, search and filter.
        if (Es(tc, "RM") || Es(tc, "NP"))
            return kH17 + p + "'" + b + " AND " + filtro + " AND FINALIZADA = 0 AND BLOQUEADA = 0 " + kPorFecha;
        return kH18 + p + "'" + b + " AND " + filtro + kPorFecha;
    }
    if (Es(tc, "RM")) return kH19 + p + "'" + b + kPorFecha;
    if (Es(tc, "NP") && preparadas)
        return Preparado() + " FROM V_MV_CPTE  with(nolock) WHERE   TC = '" + p + "'" + b + " " +
               ") as a WHERE preparado>0" + kPorFecha;
    // The fallback for any type not handled above, an unknown one included: it gets the newest
    // vouchers first, with no state condition.
    return kH20 + p + "'" + b + kPorFecha;
}

}  // namespace vouchers::conscptes
