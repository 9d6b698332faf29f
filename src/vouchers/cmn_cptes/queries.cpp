// The vouchers made from a voucher.
#include <string>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace cptes_asociados {

using platform::text::Trim;

// The vouchers whose origin is the voucher of type `TC` and number `nro`.
std::string DeOrigen(const database::DB_Dll& db, const std::string& TC, const std::string& nro) {
    // The statement ends inside its WHERE clause, so both callers can append further AND
    // conditions. The type is given a width of 4, while the number is only trimmed.
    return "SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = " +
           db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(TC), 4)) +
           " AND COMPROBANTEORIGEN = " + db.SQLTexto(Trim(nro));
}

}  // namespace cptes_asociados

// Also matches the complement, so vouchers made from another complement of the same number do not
// count.
bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(std::string& TC, std::string& NroComprobante,
                                                  std::string& IdComplemento, bool& IncluirAnulados) {
    auto& db = database::gDBPrincipal();
    std::string sql = cptes_asociados::DeOrigen(db, TC, NroComprobante) +
                      " AND COMPLEMENTOORIGEN = " + db.SQLTexto(IdComplemento) + " ";
    // Cancelled vouchers are left out unless the caller asks for them.
    if (!IncluirAnulados) sql += " AND ANULADA = 0";
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // An empty recordset is at its beginning and its end at once; only then is the answer false.
    const bool hay = !(rs.Bof() && rs.Eof());
    db.CierraRecordset(rs);
    return hay;
}

// Adds up Importe over the vouchers not cancelled. The complement is not part of the condition, so
// all complements of the number are summed together.
ado::Currency ClsCmnCptes::ObtieneImporteCptesAsociados(std::string& TC, std::string& NroComprobante) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(cptes_asociados::DeOrigen(db, TC, NroComprobante) + " AND ANULADA = 0", rs);
    ado::Currency total;
    for (; !rs.Eof(); rs.MoveNext()) {
        const ado::Value& v = rs("Importe").GetValue();
        // A null amount is skipped, because it has no value to convert.
        if (!v.IsNull()) total += v.ToCurrency();
    }
    db.CierraRecordset(rs);
    return total;
}

}  // namespace vouchers
