// A customer's applied charges, the caller's charges-control window and the
// quantity of an article still to be delivered.
#include <QDialog>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace cargos_reparto {

using platform::text::Trim;

// The first row's column as a number; 0 without a row or for a Null.
double NumeroDe(const std::string& sql, const char* columna) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    double n = 0;
    if (!rs.Bof() && !rs.Eof()) {
        const ado::Value& v = rs(columna).GetValue();
        // The number is taken out before the recordset is closed below. A SUM over no rows still
        // returns one row holding Null, so this test is what turns "nothing found" into 0 there.
        if (!v.IsNull()) n = v.ToDouble();
    }
    db.CierraRecordset(rs);
    return n;
}

}  // namespace cargos_reparto

ado::Currency ClsCmnCptes::ImporteCargosReales(std::string& Cuenta) {
    using platform::text::Trim;
    auto& db = database::gDBPrincipal();
    ado::Currency importe;
    ado::Recordset rs;
    vb::RunSteps(
        {
            [&] {
                db.AbrirRecordset(
                    "SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = " + db.SQLTexto(Trim(Cuenta)),
                    rs);
            },
            [&] {
                // SUM without GROUP BY gives one row with Null when the account has no charges,
                // hence the pass through ValorNoNulo before the text is converted.
                importe = platform::suite::gUtilGeneral().ConvierteMoneda(
                    platform::suite::gUtilGeneral().ValorNoNulo(rs("Importe")).AsText());
            },
            [&] { db.CierraRecordset(rs); },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ImporteCargosReales@"); });
    return importe;
}

// The window gets its input as Qt properties matched by name, so it must read exactly "Cliente"
// and "Matricula". Both are set before it is shown.
void ClsCmnCptes::ControlDeCargosReales(QDialog& Ventana, std::string& Cliente, std::string& Matricula) {
    Ventana.setProperty("Cliente", QString::fromStdString(Cliente));
    Ventana.setProperty("Matricula", QString::fromStdString(Matricula));
    platform::ui::ShowModal(Ventana, Ventana.objectName().toStdString());
}

// Pending is the voucher line's quantity less the delivered sum, never below zero. With 10 on the
// line and 4 delivered it returns 6; with 12 delivered it returns 0, while Entregado still gets
// the full 12.
double ClsCmnCptes::CantRepartoPend(std::string& TC, std::string& NroComprobante, std::string& IdArticulo,
                                    double& Entregado) {
    using platform::text::Trim;
    auto& db = database::gDBPrincipal();
    // Shared tail of both queries, so they filter on the same key. Its leading parenthesis closes
    // the one opened before TC in each.
    const std::string resto = ") AND IDCOMPROBANTE = " + db.SQLTexto(Trim(NroComprobante)) + " AND IDARTICULO = " +
                              db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(IdArticulo), 25));
    const double linea = cargos_reparto::NumeroDe(
        "SELECT * FROM VT_V_MV_CPTEINSUMOS_CONS2  with(nolock)  WHERE (TC = " + db.SQLTexto(TC) + resto, "Cantidad");
    const double entregado = cargos_reparto::NumeroDe(
        "SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_Drelkamor_Cons WHERE (TC = " + db.SQLTexto(TC) + resto, "Cantidad");
    Entregado = entregado;
    return linea >= entregado ? linea - entregado : 0;
}

}  // namespace vouchers
