/*
 * Lists the distinct accounting entries of a voucher and prints them one after another. The key is
 * cut into its parts, one query gathers the entries into a vector, and the recordset is closed
 * before the first report starts. Printing therefore works from memory and does not hold the query
 * open.
 */
#include "printing/vouchers/voucher_entries.h"

#include <vector>

#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "platform/ado/ado.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "printing/accounting/entry_print.h"
#include "printing/vouchers/voucher_key.h"

namespace printing {
namespace {

// What tells one entry from another within the voucher; periodo stays an ado::Value because
// ImprimeAsiento is given it in that form.
struct AsientoDelComprobante {
    std::string mesOperativo;
    std::string numeroAsiento;
    ado::Value periodo;
};

}  // namespace

void ImprimeAsientosComprobante(const std::string& TipoComprobante, const std::string& Comprobante,
                                const std::string& FechaAsiento, bool CentroCosto) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const ClaveComprobante clave = CortaClaveComprobante(Comprobante);
    const std::string fecha = platform::text::Trim(FechaAsiento);

    // The grouping folds the ledger lines of an entry into one row: an entry with three lines is
    // printed once, not three times. A grouped column added here could split an entry into several
    // prints.
    const std::string sql =
        "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM @ADMIN_MV_ASIENTOS "
        "with(nolock) WHERE TC=" + db.SQLTexto(TipoComprobante) + " AND SUCURSAL=" + db.SQLTexto(clave.sucursal) +
        " AND NUMERO=" + db.SQLTexto(clave.numero) + " AND LETRA=" + db.SQLTexto(clave.letra) +
        (fecha.empty() ? std::string() : " AND FECHA=" + database::lookups::LiteralFecha(fecha)) +
        " GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO"
        " ORDER BY PERIODO, MES_OPERATIVO, [NUMERO ASIENTO]";

    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A query that failed was reported by the data layer.
    if (rs.State() != ado::adStateOpen) return;
    std::vector<AsientoDelComprobante> asientos;
    for (; !rs.Eof(); rs.MoveNext())
        asientos.push_back({util.ValorNoNulo(rs("Mes_Operativo")).AsText(),
                            util.ValorNoNulo(rs("numero asiento")).AsText(), util.ValorNoNulo(rs("Periodo"))});
    db.CierraRecordset(rs);

    if (asientos.empty()) {
        platform::ui::MsgBox("El comprobante no tiene asientos contables.", platform::ui::vbInformation,
                             "Aviso al operador");
        return;
    }
    // An error raised by one entry ends the loop; the entries before it have already been printed.
    for (const AsientoDelComprobante& a : asientos)
        ImprimeAsiento(TipoComprobante, clave.sucursal, clave.numero, clave.letra, a.mesOperativo, a.numeroAsiento,
                       a.periodo, CentroCosto, true, false);
}

}  // namespace printing
