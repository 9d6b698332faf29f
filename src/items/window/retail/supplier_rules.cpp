// Supplier code of the purchase rows and the shared-supplier mark.
#include "items/window/retail/supplier_rules.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

std::string UpdatearListasP(const std::string& articulo, const std::string& codigoProveedor,
                            const std::string& cuentaProveedor) {
    auto& db = database::gDBPrincipal();
    const auto& util = platform::suite::gUtilGeneral();
    const std::string cuenta = platform::text::Trim(cuentaProveedor);
    // An account of blanks alone trims to empty and takes the IS NULL branch. That test is needed
    // because in SQL an equality with NULL never matches, so comparing with '' would pass over
    // those rows.
    return "UPDATE Tormiral SET IDARTICULOPROVEEDOR=" + db.SQLTexto(util.AnchoFijo(codigoProveedor, 25)) +
           " WHERE IDARTICULO=" + db.SQLTexto(util.AnchoFijo(articulo, 25)) + " AND TIPOLISTA='C'" +
           (cuenta.empty() ? " AND (CUENTAPROVEEDOR='' OR CUENTAPROVEEDOR IS NULL)"
                           : " AND CUENTAPROVEEDOR=" + db.SQLTexto(cuenta));
}

bool EsProveedorCompartido(const std::string& cuenta) {
    auto& db = database::gDBPrincipal();
    const auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM MA_CUENTASADIC WHERE CODIGO=" + db.SQLTexto(cuenta), rs);
    // A recordset that did not open counts as not shared, before its rows are touched.
    if (rs.State() != ado::adStateOpen) return false;
    bool compartido = false;
    if (!rs.Eof()) {
        const ado::Value v = util.ValorNoNulo(rs("ProveedorCompartido"));
        try {
            // The empty test comes first, so blank text never reaches ToBool. An exception from
            // the conversion leaves `compartido` false, and the recordset is still closed below.
            compartido = !v.AsText().empty() && v.ToBool();
        } catch (const std::exception&) {
        }
    }
    db.CierraRecordset(rs);
    return compartido;
}

}  // namespace items::ventana
