// The rules of a stock cost entry that need no database: which vouchers carry
// none, the motive and side by kind of movement, the articles' values read
// from the grid, and the lines from the account totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace platform::ui {
class GrillaCeldas;
}

namespace vouchers::asiento_stock {

// The grid's cost column, and the price column a purchase-order reception
// values at.
constexpr int kColumnaCosto = 41;
constexpr int kColumnaPrecio = 20;
// The name of the differences grid, which keeps the motive passed and takes
// the other side of a reception.
constexpr const char* kGrillaDiferencias = "MSFlexGridDif";

// Voucher types whose stock carries no entry of their own: invoices, tickets
// and notes (unless TipoMov is 99, their cost of sales), and the
// consignment ones always. The type is trimmed, letter case ignored.
bool SinAsientoPropio(const std::string& TC, int16_t TipoMov);

// How the kind of movement sets the entry: the side of the motive, the
// setting that names the motive (none: the motive passed) and the column the
// articles are valued at.
struct Movimiento {
    // The setting that names the motive: "MotivoStockRemito",
    // "MotivoStockComodato", "MotivoStockTransferencias",
    // "MotivoStockRecepcionOC".
    enum Motivo { ElPasado, Remito, Comodato, Transferencias, RecepcionOC };
    enum Clase {
        Fija,           // the side is `alDebe`
        SegunSigno,     // the side follows the voucher type's stock sign
        CostoDeVentas,  // TipoMov 99: an invoice's cost of sales, side `alDebe`
        SinAsiento,     // no entry
    };
    Clase clase = Fija;
    bool alDebe = false;
    int columnaCosto = kColumnaCosto;
    Motivo motivo = ElPasado;
};
// TipoMov 1 remittance, 2 loan, 3 and 4 transfer (out, in), 5 purchase-order
// reception, 99 cost of sales; any other follows the type. On the
// differences grid no setting replaces the motive and the sides turn.
Movimiento MovimientoDe(int16_t TipoMov, const std::string& TC, bool grillaDiferencias);

// An article's value: its code at the stored width (25) and quantity times cost.
struct ValorArticulo {
    std::string codigo;
    ado::Currency importe;
};
// The grid's articles valued at column 8 times `columnaCosto`, one value per
// code in the order first met (letter case and trailing blanks do not tell
// two codes apart): row `soloRegistro` alone, or, with 0, rows 1 on. The
// values are cleared and then added one row at a time. A row out of the
// grid: vb error 381.
void ValoraArticulos(const platform::ui::GrillaCeldas& grilla, int columnaCosto, int32_t soloRegistro,
                     std::vector<ValorArticulo>& valores);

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

// The lines from the account totals: the stock motive's line for the entry's
// total on the motive's side, then one line per article account on the other
// side. A negative amount goes as its absolute value to the opposite side; a
// line of zero is not written, though its sequence number is used.
// The entry's total is the sum of the account totals. `Secuencia` is the
// motive line's number on entry and comes back as the last number used plus
// one (the motive's line and every account, written or not).
std::vector<LineaAsiento> LineasDelAsiento(const std::string& cuentaMotivo, bool motivoAlDebe,
                                           const std::vector<TotalCuenta>& totales, int16_t& Secuencia);

}  // namespace vouchers::asiento_stock
