// The lines of a stock cost entry from its account totals.
#include "vouchers/stock/stock_cost_entry.h"

namespace vouchers::asiento_stock {

// With totals of 100 and -30, the motive on the debit side and Secuencia 1, the lines are debit 70
// (1), credit 100 (2) and debit 30 (3), and Secuencia returns 4.
std::vector<LineaAsiento> LineasDelAsiento(const std::string& cuentaMotivo, bool motivoAlDebe,
                                           const std::vector<TotalCuenta>& totales, int16_t& Secuencia) {
    ado::Currency total;
    for (const auto& t : totales) total += t.importe;

    std::vector<LineaAsiento> lineas;
    int secuencia = Secuencia;
    auto agrega = [&](const std::string& cuenta, ado::Currency importe, bool alDebe) {
        // Turning the side along with the sign keeps debits equal to credits, here 100 each.
        if (importe < ado::Currency()) {
            importe = -importe;
            alDebe = !alDebe;
        }
        if (importe > ado::Currency()) lineas.push_back({cuenta, static_cast<int16_t>(secuencia), importe, alDebe});
        ++secuencia;
    };
    agrega(cuentaMotivo, total, motivoAlDebe);
    for (const auto& t : totales) agrega(t.cuenta, t.importe, !motivoAlDebe);
    Secuencia = static_cast<int16_t>(secuencia);
    return lineas;
}

}  // namespace vouchers::asiento_stock
