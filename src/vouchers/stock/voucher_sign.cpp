// The stock side's questions to the voucher class: the sign of a voucher type,
// the next automatic lot and whether a production order's inputs were consumed.
#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace {

using platform::text::IEquals;
using platform::text::IEqualsAny;
using platform::text::Trim;

// Null reads as an empty text, so later comparisons with the column simply fail instead of needing
// their own Null test.
std::string Texto(const ado::Recordset& rs, const char* campo) {
    const ado::Value& v = rs(campo).GetValue();
    return v.IsNull() ? std::string() : v.AsText();
}

}  // namespace

// Each lambda is one step under the error handler, and the result stays at 0 while undecided.
// LibroIVA picks the rule: the Signo column and debit or credit side when true, the stock movement
// when false. The same type can differ between them: "FC" gives 1 with LibroIVA and, with a blank
// ES, -1 without it.
int16_t ClsCmnCptes::ObtieneSignoComprobante(std::string& TC, bool& LibroIVA) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    int16_t signo = 0;
    bool sinFila = false;
    const auto fin = vb::RunSteps(
        {
            [&] {
                // Settled before the query, so these two types give -1 even when the table has no
                // row for them.
                if (LibroIVA && IEqualsAny(TC, {"NC", "ENC"})) {
                    signo = -1;
                    throw vb::ExitRoutine{};
                }
            },
            [&] {
                db.AbrirRecordset("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO=" +
                                      db.SQLTexto(platform::suite::gUtilGeneral().AnchoFijo(Trim(TC), 4)),
                                  rs);
            },
            [&] {
                // Leaves with signo still 0, which tells the caller that the type does not exist;
                // the steps that close the recordset and apply the default are not reached.
                if (!rs.Eof()) return;
                sinFila = true;
                platform::ui::MsgBox("El Tipo de Comprobante informado no existe en la tabla de comprobantes",
                                     platform::ui::vbCritical, "Aviso al operador!!!");
                throw vb::ExitRoutine{};
            },
            [&] {
                if (!LibroIVA) return;
                const ado::Value& s = rs("Signo").GetValue();
                // Null must stay distinct from a stored 0: for "NCC" a Null gives -1, while a
                // stored 0 passes through and the last step turns it into 1.
                const bool hay = !s.IsNull();
                const int16_t deTabla = hay ? static_cast<int16_t>(s.ToInt()) : 0;
                if (IEquals(TC, "ND")) {
                    signo = DebitoProveedor ? -1 : 1;
                } else if (IEqualsAny(TC, {"FCC", "NDC", "LNDC", "FC", "TK", "TKFC", "FP", "FPC"})) {
                    signo = 1;
                } else if (IEquals(TC, "NC")) {
                    signo = -1;
                } else if (IEqualsAny(TC, {"NCC", "LNCC", "NCP", "NCCP"})) {
                    signo = hay ? deTabla : -1;
                } else if (hay) {
                    signo = deTabla;
                } else {
                    // Without a Signo the side decides: "Ventas" with "H" or "Compras" with "D"
                    // gives -1. Any other pair, blanks included, gives 1.
                    const std::string sistema = Texto(rs, "Sistema");
                    const std::string dh = Texto(rs, "DebeHaber");
                    const bool credito = (IEquals(sistema, "Ventas") && IEquals(dh, "H")) ||
                                         (IEquals(sistema, "Compras") && IEquals(dh, "D"));
                    signo = credito ? -1 : 1;
                }
            },
            [&] {
                if (LibroIVA) return;
                // The table's ES wins over the type lists, which serve only when it is neither "E"
                // nor "S".
                const std::string es = Texto(rs, "ES");
                if (IEquals(es, "E"))
                    signo = 1;
                else if (IEquals(es, "S"))
                    signo = -1;
                else if (IEqualsAny(TC, {"IR", "AJP", "FCC", "NDC", "LNDC", "FPC", "NC", "RMC"}))
                    signo = 1;
                else if (IEqualsAny(TC, {"VS", "AJN", "FC", "ND", "FP", "NCC", "LNCC", "RM", "TR"}))
                    signo = -1;
            },
            [&] { db.CierraRecordset(rs); },
            [&] {
                // A type that no rule decided counts as 1, for example one with a blank ES that is
                // in neither list.
                if (signo == 0) signo = 1;
            },
        },
        [&db](const vb::ErrObject& e) { return db.TratamientoErrores(e, {}, "ObtieneSignoComprobante%"); });
    // The exit for a missing row skipped the closing step, so the recordset is closed here.
    if (sinFila) db.CierraRecordset(rs);
    (void)fin;
    return signo;
}

// Only lots that begin with a blank take part in the sequence. A highest lot of " 41" gives "42",
// without the blank; the number is computed here, not stored.
std::string ClsCmnCptes::ObtieneLoteAutomatico() {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT MAX(NroLote) AS Maximo From Drelkamor WHERE (SUBSTRING(NroLote, 1, 1) = ' ') ", rs);
    std::string lote = "1";
    if (!rs.Eof()) {
        // MAX over no rows still returns one row, holding Null, so the Eof test alone is not
        // enough; "1" then stands.
        const ado::Value& m = rs("Maximo").GetValue();
        if (!m.IsNull()) {
            const ado::Currency siguiente =
                platform::suite::gUtilGeneral().ConvierteMoneda(m.AsText()) + ado::Currency::FromInt(1);
            lote = Trim(ado::Value(siguiente).AsText());
        }
    }
    db.CierraRecordset(rs);
    return lote;
}

// Only the existence of a matching row counts; none of its columns is read and both arguments stay
// unchanged.
bool ClsCmnCptes::TieneSPNL(std::string& Tcp, std::string& IdCptep) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("Select * from Drelkamor where tc = 'spnl' and tc_origen = " + db.SQLTexto(Tcp) +
                          " and idcomprobante_origen = " + db.SQLTexto(IdCptep),
                      rs);
    const bool hay = !rs.Eof();
    db.CierraRecordset(rs);
    return hay;
}

}  // namespace vouchers
