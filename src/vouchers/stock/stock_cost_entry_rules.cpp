// The rules of a stock cost entry that need no database.
#include <unordered_map>

#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/util/text.h"
#include "vouchers/stock/stock_cost_entry.h"

namespace vouchers::asiento_stock {

using platform::text::IEquals;
using platform::text::IEqualsAny;
using platform::text::Trim;

bool SinAsientoPropio(const std::string& TC, int16_t TipoMov) {
    const std::string tc = Trim(TC);
    // The 99 exception covers this list alone: "FC" gives true with TipoMov 0 but falls through to
    // false with 99, while "FCC" gives true with both.
    if (TipoMov != 99 && IEqualsAny(tc, {"FC", "TK", "FKFC", "FP", "NC", "NCP", "ND"})) return true;
    return IEqualsAny(tc, {"FCC", "FPC", "NCC", "LNCC", "NCCP", "NDC", "LNDC"});
}

Movimiento MovimientoDe(int16_t TipoMov, const std::string& TC, bool grillaDiferencias) {
    const std::string tc = Trim(TC);
    const bool dif = grillaDiferencias;
    using M = Movimiento;
    // Each caller passes a side that already allows for `dif`; the lambda itself only drops the
    // motive setting on the differences grid.
    const auto fija = [dif](M::Motivo motivo, bool alDebe, int columna = kColumnaCosto) {
        return M{M::Fija, alDebe, columna, dif ? M::ElPasado : motivo};
    };
    switch (TipoMov) {
        case 1: return fija(M::Remito, !dif);
        case 2: return fija(M::Comodato, !dif);
        case 3: return fija(M::Transferencias, !dif);
        case 4: return fija(M::Transferencias, dif);
        case 5: return fija(M::RecepcionOC, dif, kColumnaPrecio);
        case 99:
            // The column and motive keep their defaults, so the cost of sales is valued at
            // kColumnaCosto under the motive passed.
            if (IEqualsAny(tc, {"FC", "TK", "TKFC", "FP", "ND"})) return {M::CostoDeVentas, true};
            if (IEqualsAny(tc, {"NC", "NCFP"})) return {M::CostoDeVentas, false};
            return {M::SinAsiento};
        default: break;
    }
    if (IEquals(tc, "RMC")) return fija(M::RecepcionOC, dif, kColumnaPrecio);
    // Unlike the cases above, these two groups keep the same side on the differences grid.
    if (IEqualsAny(tc, {"IR", "AJP", "SI"})) return fija(M::ElPasado, false);
    if (IEqualsAny(tc, {"VS", "AJN"})) return fija(M::ElPasado, true);
    // `alDebe` means nothing here: ClaseDeMovimiento sets the side from the sign of the voucher
    // type.
    return {M::SegunSigno};
}

void ValoraArticulos(const platform::ui::GrillaCeldas& grilla, int columnaCosto, int32_t soloRegistro,
                     std::vector<ValorArticulo>& valores) {
    const auto& util = platform::suite::gUtilGeneral();
    // Values go straight into the caller's vector, so when a row raises an error those of the rows
    // before it stay there.
    valores.clear();
    std::unordered_map<std::string, std::size_t> indice;
    const auto valora = [&](int fila) {
        std::string codigo = util.AnchoFijo(grilla.TextMatrix(fila, 0), 25);
        const ado::Currency valor = util.ConvierteMoneda(grilla.TextMatrix(fila, 8)) *
                                    util.ConvierteMoneda(grilla.TextMatrix(fila, columnaCosto));
        // The index stored is the position the new value is about to take, so it must be read
        // before the push_back. Rows "ab" 2 x 10 and "AB" 3 x 10 share one key and leave a single
        // value of 50 under "ab", the code first met.
        const auto [it, nuevo] = indice.emplace(platform::text::UCase(platform::text::RTrim(codigo)), valores.size());
        if (nuevo)
            valores.push_back({std::move(codigo), valor});
        else
            valores[it->second].importe += valor;
    };
    if (soloRegistro != 0) {
        valora(soloRegistro);
    } else {
        for (int fila = 1; fila < grilla.Rows(); ++fila) valora(fila);
    }
}

std::vector<LineaAsiento> LineasDelAsiento(const std::string& cuentaMotivo, bool motivoAlDebe,
                                           const std::vector<TotalCuenta>& totales, int16_t& Secuencia) {
    ado::Currency total;
    for (const auto& t : totales) total += t.importe;

    std::vector<LineaAsiento> lineas;
    int secuencia = Secuencia;
    // Both the motive and the accounts pass through here, so sign, side and numbering follow one
    // rule.
    auto agrega = [&](const std::string& cuenta, ado::Currency importe, bool alDebe) {
        if (importe < ado::Currency()) {
            importe = -importe;
            alDebe = !alDebe;
        }
        if (importe > ado::Currency()) lineas.push_back({cuenta, static_cast<int16_t>(secuencia), importe, alDebe});
        ++secuencia;
    };
    // Totals of 50 and -50 cancel out: the motive gets no line and the accounts balance each other
    // as numbers 2 and 3 when Secuencia is 1. With no totals the result is empty, and
    // AsientoStock::Lineas then ends without an entry.
    agrega(cuentaMotivo, total, motivoAlDebe);
    for (const auto& t : totales) agrega(t.cuenta, t.importe, !motivoAlDebe);
    Secuencia = static_cast<int16_t>(secuencia);
    return lineas;
}

}  // namespace vouchers::asiento_stock
