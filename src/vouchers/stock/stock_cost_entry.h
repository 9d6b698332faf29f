// The lines of a stock cost entry from its account totals, without the
// database: the stock motive's line for the entry's total on the motive's
// side, then one line per article account on the other side. A negative
// amount goes as its absolute value to the opposite side; a line of zero is
// not written, though its sequence number is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace vouchers::asiento_stock {

struct TotalCuenta {
    std::string cuenta;
    ado::Currency importe;
};

struct LineaAsiento {
    std::string cuenta;
    int16_t secuencia = 0;
    ado::Currency importe;
    bool alDebe = false;
};

// The entry's total is the sum of the account totals. `Secuencia` is the
// motive line's number on entry and comes back as the last number used plus
// one (the motive's line and every account, written or not).
std::vector<LineaAsiento> LineasDelAsiento(const std::string& cuentaMotivo, bool motivoAlDebe,
                                           const std::vector<TotalCuenta>& totales, int16_t& Secuencia);

}  // namespace vouchers::asiento_stock
