// The perceptions of Totalizar: the voucher's total before perceptions, the
// IVA and gross-income perceptions the company charges as an agent, each from
// its row of V_Ta_Percepcion with its minimum, and the final prices split again
// into net, IVA and perception.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "database/db_dll.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_scans.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/config_store.h"
#include "session/cost_change.h"

namespace vouchers {
namespace {

using ado::Currency;
using platform::text::Trim;

// The row of a perception code, when there is one.
struct FilaPercepcion {
    Currency Percepcion;
    Currency MinimoNoImponible;
    std::string CIVA_Excluir3;
};

// Gives nullopt when the query leaves no open recordset or no row. The code is trimmed first, so
// blanks typed around it do not change the row looked for.
std::optional<FilaPercepcion> LeePercepcion(const std::string& codigo) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("Select * from V_Ta_Percepcion  with(nolock)  where IdPercepcion = " +
                          db.SQLTexto(ado::Value(util.AnchoFijo(Trim(codigo), 4))),
                      rs);
    std::optional<FilaPercepcion> fila;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        auto importe = [&](const char* campo) {
            const ado::Value v = util.ValorNoNulo(rs(campo));
            return v.AsText().empty() ? Currency() : v.ToCurrency();
        };
        fila = FilaPercepcion{importe("Percepcion"), importe("MinimoNoImponible"),
                              Trim(util.ValorNoNulo(rs("CIVA_Excluir3")).AsText())};
    }
    db.CierraRecordset(rs);
    return fila;
}

// A point of sale as four digits ("1" and "0001" are the same); any other text as it is.
std::string PuntoDeVenta(const std::string& texto) {
    const std::string t = Trim(texto);
    // Only one to four digits are padded, so "12" gives "0012"; "00001" and "A1" come back just
    // trimmed.
    if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        return t;
    return std::string(4 - t.size(), '0') + t;
}

// Nets, IVA and subtotals set to a net N at the company rate, as when the
// final prices are split again.
void NetoDePreciosFinales(const clsTotales& t, TotalesEnCurso& w, const Currency& N) {
    w.TotRepuestosSinIVA = w.TotParcial = w.TotNetoGravado = N;
    // The gross is rounded first and the net taken off it, so net plus IVA is exactly the rounded
    // gross: N 100 at 21 gives 121 and an IVA of 21.
    w.TotIVA = CCur(N.ToDouble() * (t.gAlicIVA / 100 + 1)) - N;
    w.TotIVATasa1 = w.TotIVA;
    w.TotNetoTasa1 = N;
}

}  // namespace

void CalculaPercepciones(clsTotales& t, const ArgsTotalizar& a, TotalesEnCurso& w) {
    // True when two of the three rate slots are in use. The splits below solve for one net at one
    // rate, so such a voucher is left unsplit.
    const bool variasAlicuotas = (w.AlicuotaTasa1 > 0 && std::nearbyint(w.AlicuotaTasa2) != 0) ||
                                 (w.AlicuotaTasa3 > 0 && w.AlicuotaTasa1 > 0) ||
                                 (w.AlicuotaTasa2 > 0 && w.AlicuotaTasa3 > 0);
    // Set ahead of the supplier exit, so both kinds of voucher get it. The splits below share it
    // out as the final total and do not change it.
    t.mTotal = w.TotalBase();
    if (t.mEsProveedores) return;

    const Currency impuestos = w.TotImpuestoInterno + w.TotImpuestoITC;
    std::optional<Currency> minimoIVA;

    if (!Trim(a.IdPercIVA).empty() && session::EsAgenteRetencionGanancias()) {
        const auto fila = LeePercepcion(a.IdPercIVA);
        if (fila && fila->Percepcion > Currency() && fila->CIVA_Excluir3 != "1") {
            minimoIVA = fila->MinimoNoImponible;
            const Currency base = w.TotNetoGravado + impuestos - w.TotRecargos;
            // Added to what the "RI" rows of the other-concepts grid brought. Below, a net within
            // the minimum clears both, and a split replaces both.
            w.TotPercepcionIVA += CCur(base.ToDouble() * fila->Percepcion.ToDouble() / 100);
        }
        const Currency minimo = minimoIVA.value_or(Currency());
        if (std::abs(w.TotNetoGravado.Raw()) <= std::abs(minimo.Raw())) {
            w.TotPercepcionIVA = Currency();
        } else if (fila) {
            t.mPorcentajeRetIVA = fila->Percepcion;
            if (t.PreciosFinales() && !variasAlicuotas) {
                const double p = fila->Percepcion.ToDouble() / 100;
                // The final total holds N, its IVA, the taxes, and the perception on N plus taxes.
                // With total 134.30, taxes 10, p 0.03 and IVA 21: X is 134.30 - 10.30 = 124, N is
                // 124 / 1.24 = 100 and the perception 110 * 0.03 = 3.30.
                const double X = t.mTotal.ToDouble() - impuestos.ToDouble() * (1 + p);
                const Currency N = CCur(X / (1 + p + t.gAlicIVA / 100));
                NetoDePreciosFinales(t, w, N);
                w.TotPercepcionIVA = CCur((N + impuestos).ToDouble() * p);
            }
        }
    }

    if (!Trim(a.IDPercIB).empty() && session::EsAgenteRetencion()) {
        const auto fila = LeePercepcion(a.IDPercIB);
        Currency q;
        std::optional<Currency> minimoIB;
        if (fila) {
            // The online percentage replaces only the table's rate; the row must exist all the
            // same, and its minimum still applies.
            q = Trim(gPercepcionIBOnLine).empty() ? fila->Percepcion
                                                   : platform::suite::gUtilGeneral().ConvierteMoneda(gPercepcionIBOnLine);
            if (q > Currency()) {
                minimoIB = fila->MinimoNoImponible;
                // Reads the net as the IVA step left it, so a split made there changes this base.
                const Currency base = w.TotNetoGravado + impuestos - w.TotRecargos;
                w.TotPercepcionIBrutos += CCur(CCur(base.ToDouble() * q.ToDouble()).ToDouble() / 100);
            }
        }
        // With no row, or a percentage not above 0, the minimum of the IVA step serves, or 0
        // without one.
        const Currency minimo = minimoIB ? *minimoIB : minimoIVA.value_or(Currency());
        if (w.TotNetoGravado <= minimo) {
            w.TotPercepcionIBrutos = Currency();
        } else if (fila) {
            t.mPorcentajeRetIB = q;
            if ((t.PreciosFinales() || t.PreciosFinalesPerc()) && !variasAlicuotas && q > Currency()) {
                const double qp = q.ToDouble() / 100;
                const bool mismoPunto = PuntoDeVenta(a.Sucursal) == PuntoDeVenta(session::Cfg("PuntoVentaRentas"));
                auto divide = [&](const Currency& X) { return CCur(X.ToDouble() / (qp + 1 + t.gAlicIVA / 100)); };
                if (!mismoPunto) {
                    // At another point of sale the taxes bear no perception: total 134, taxes 10,
                    // 3 and 21 percent give N 124 / 1.24 = 100 and a perception of 3.
                    const Currency N = divide(t.mTotal - impuestos);
                    NetoDePreciosFinales(t, w, N);
                    w.TotPercepcionIBrutos = CCur(CCur(N.ToDouble() * q.ToDouble()).ToDouble() / 100);
                } else if (!t.PreciosFinalesPerc()) {
                    // Here the taxes bear it too, so their share of the perception leaves the
                    // total before dividing. With PreciosFinalesPerc at this point of sale no
                    // split is made and the perception added above stands.
                    const Currency N = divide(t.mTotal - CCur((qp + 1) * impuestos.ToDouble()));
                    NetoDePreciosFinales(t, w, N);
                    w.TotPercepcionIBrutos = CCur(CCur((N + impuestos).ToDouble() * q.ToDouble()).ToDouble() / 100);
                }
            }
        }
    }

    // Rounding waits until here so that the splits work on four decimals.
    w.TotPercepcionIBrutos = RedondeoMoneda(w.TotPercepcionIBrutos);
    w.TotPercepcionIVA = RedondeoMoneda(w.TotPercepcionIVA);
}

}  // namespace vouchers
