/*
 * Finds the receipt that applied an invoice and totals its ledger lines into four pairs of label
 * and amount. Two queries run one after the other on a single recordset: the first yields the
 * receipt's key, the second the ledger lines under that key. Each line goes to the pair of its
 * payment medium, where Suma updates label and amount together. The caller's variables are filled
 * from the pairs at the very end, so a database error on the way leaves them as they were.
 */
#include "printing/vouchers/payment_breakdown.h"

#include <array>
#include <string_view>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "printing/vouchers/voucher_key.h"

namespace printing {
namespace {

using platform::text::IEquals;

// One payment medium's pair as the receipt's lines build it.
struct ParMedioDePago {
    // A view, not a copy: it must point at text that outlives the pair, as the string literals
    // assigned below do.
    std::string_view generica;
    std::string leyenda;
    std::string primera;  // description of the pair's first line
    bool mezclada = false;  // a line named another description than the first
    bool vista = false;
    ado::Currency importe;

    // Keeps the label right after every line, so no closing pass is needed. Lines "Caja" 100 and
    // "CAJA" 50 leave the label "CAJA" and 150, since letter case does not count; a third line
    // "Banco" sets mezclada, and the label stays the generic one from then on, even if "Caja"
    // comes again.
    void Suma(const std::string& descripcion, ado::Currency monto) {
        if (!vista) primera = descripcion;
        vista = true;
        mezclada = mezclada || !IEquals(descripcion, primera);
        leyenda = mezclada ? std::string(generica) : descripcion;
        importe += monto;
    }
};

// A null or empty field must be caught before ToCurrency so that it counts as zero.
ado::Currency ImporteONulo(const ado::Value& v) { return v.IsNull() || v.IsEmpty() ? ado::Currency() : v.ToCurrency(); }

}  // namespace

void ObtieneMediosDePagoFactura(const std::string& TipoComprobante, const std::string& Comprobante,
                                ado::Currency& ImporteEfectivo, ado::Currency& ImporteTarjeta,
                                std::string& LeyendaEfectivo, std::string& LeyendaTarjeta,
                                std::string& LeyendaOtros, ado::Currency& ImporteOtros,
                                std::string& LeyendaCheque, ado::Currency& ImporteCheque) {
    // These values index the array below, whose size has to follow when a medium is added.
    enum { kEfectivo, kTarjeta, kCheque, kOtros };
    std::array<ParMedioDePago, 4> pares{};
    pares[kEfectivo].generica = "EFECTIVO";
    pares[kTarjeta].generica = "TARJETA";
    pares[kCheque].generica = "CHEQUE";
    pares[kOtros].generica = "OTROS";

    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const std::string recibo = IEquals(platform::text::Trim(TipoComprobante), "FP") ? "CBFP" : "CBCT";
    const ClaveComprobante factura = CortaClaveComprobante(Comprobante);

    ado::Recordset rs;
    // Each voucher type numbers on its own: the applied voucher is told by its
    // type too, not by its branch, number and letter alone.
    db.AbrirRecordset("select * from mv_aplicacion where (tc = " + db.SQLTexto(recibo) +
                          " ) and tco_origen = " + db.SQLTexto(platform::text::Trim(TipoComprobante)) +
                          " and sucursal_origen = " + db.SQLTexto(factura.sucursal) +
                          " and numero_origen = " + db.SQLTexto(factura.numero) +
                          " and letra_origen = " + db.SQLTexto(factura.letra) + " ORDER BY Sucursal, Numero, Letra",
                      rs);
    // A recordset that did not open counts as no receipt; State is tested first so that Eof is
    // asked of an open one only.
    const bool hayRecibo = rs.State() == ado::adStateOpen && !rs.Eof();
    std::string sucursal, numero, letra;
    if (hayRecibo) {
        // The key is copied out because the same recordset is closed and reused for the ledger
        // lines.
        sucursal = util.ValorNoNulo(rs("Sucursal")).AsText();
        numero = util.ValorNoNulo(rs("Numero")).AsText();
        letra = util.ValorNoNulo(rs("Letra")).AsText();
    }
    db.CierraRecordset(rs);

    if (hayRecibo) {
        db.AbrirRecordset("Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION  from mv_asientos "
                          "INNER JOIN ma_cuentas on cuenta = codigo where tc = " +
                              db.SQLTexto(recibo) + " and sucursal = " + db.SQLTexto(sucursal) +
                              " and numero = " + db.SQLTexto(numero) + " and letra = " + db.SQLTexto(letra) +
                              "  and not MedioDePago is null",
                          rs);
        while (rs.State() == ado::adStateOpen && !rs.Eof()) {
            const std::string medio = util.ValorNoNulo(rs("mediodepago")).AsText();
            // A reference, so that Suma changes the array's own element; a copy would lose the
            // sums. A null medium is already kept out by the query, while an unknown code falls
            // through to kOtros.
            ParMedioDePago& par = IEquals(medio, "EF")   ? pares[kEfectivo]
                                  : IEquals(medio, "TJ") ? pares[kTarjeta]
                                  : IEquals(medio, "CH") ? pares[kCheque]
                                                         : pares[kOtros];
            const ado::Currency importe = ImporteONulo(rs("importe").GetValue());
            const bool debe = IEquals(util.ValorNoNulo(rs("DEBE-HABER")).AsText(), "D");
            // The sign is settled here, before the sum: a debit of 100 and a credit of 30 on one
            // medium leave 70.
            par.Suma(util.ValorNoNulo(rs("DESCRIPCION")).AsText(), debe ? importe : -importe);
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
    }

    ImporteEfectivo = pares[kEfectivo].importe;
    LeyendaEfectivo = pares[kEfectivo].leyenda;
    ImporteTarjeta = pares[kTarjeta].importe;
    LeyendaTarjeta = pares[kTarjeta].leyenda;
    ImporteOtros = pares[kOtros].importe;
    LeyendaOtros = pares[kOtros].leyenda;
    ImporteCheque = pares[kCheque].importe;
    LeyendaCheque = pares[kCheque].leyenda;
}

}  // namespace printing
