// The stock card of the retail window's "Datos" page without a window: the
// first date, the three statements, each row read as the grid's cells and
// the sections in their order. The window only writes the rows into
// MSFlexGrid3 (stock_card.cpp).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace database {
class DB_Dll;
}

namespace items::ventana {

inline constexpr int kColumnasFicha = 9;
// Column 1 holds the voucher type of a movement, 2 its voucher key.
inline constexpr int kColTipoFicha = 1;
inline constexpr int kColComprobanteFicha = 2;
inline constexpr long kAmarilloFicha = 0x0000FFFF;  // balance and reservation rows

struct ColumnaFicha {
    const char* titulo;
    int letras;  // the width: this many capital "X" in the window's font
};
const std::array<ColumnaFicha, kColumnasFicha>& ColumnasFicha();

// One row of the card under the titles; `amarilla` for a balance or a
// reservation.
struct FilaFicha {
    std::array<std::string, kColumnasFicha> celdas{};
    bool amarilla = false;
    bool operator==(const FilaFicha&) const = default;
};

// The first date: the text of TxtDesde when it is a date (dd/mm/yyyy, the
// forms TextoAFecha reads), else 30 days before the server's date; no time.
ado::DateTime DesdeFicha(const std::string& textoDesde, const ado::DateTime& fechaServidor);

// The article code of the code field as the table keeps it (25 characters).
std::string CodigoFicha(const std::string& textoCodigo);

// The statements (code and date as literals of the data layer): movements in
// force since `desde` by date, balances of every movement in force by
// deposit, lot and series, and the article's reservations.
std::string SentenciaMovimientosFicha(const database::DB_Dll& db, const std::string& codigo, const ado::DateTime& desde);
std::string SentenciaSaldosFicha(const database::DB_Dll& db, const std::string& codigo);
std::string SentenciaReservasFicha(const database::DB_Dll& db, const std::string& codigo);

// A movement as its row: date dd/mm/yyyy, type, voucher key, the quantity
// under "Entradas" when above zero, else its absolute value under "Salidas"
// (0 for a zero or missing one), the unit as stored and the sale price as an
// amount. Quantities are plain numbers with `decimal` as decimal sign.
struct MovimientoFicha {
    ado::Value fecha, tc, comprobante, cantidad, unidad, precio;
};
FilaFicha FilaMovimiento(const MovimientoFicha& m, char decimal);

// A balance group as its yellow row, zero included.
struct SaldoFicha {
    ado::Value deposito, lote, serie, cantidad;
};
FilaFicha FilaSaldo(const SaldoFicha& s);

// A reservation as its yellow row; none for a zero quantity.
std::optional<FilaFicha> FilaReserva(const ado::Value& deposito, const ado::Value& cantidad);

// The card under the titles: the movements (one empty row when there are
// none), "Saldos en Uds" and the balances, "Reservas (Rtos/Ped.preparados)"
// and the reservations.
std::vector<FilaFicha> ArmaFicha(std::vector<FilaFicha> movimientos, const std::vector<FilaFicha>& saldos,
                                 const std::vector<FilaFicha>& reservas);

// The card of the code typed, read through the data layer (its own error
// treatment). An empty code reads nothing: one empty row.
std::vector<FilaFicha> LeeFicha(database::DB_Dll& db, const std::string& textoCodigo, const ado::DateTime& desde,
                                char decimal);

// Every cell of the grid, titles first, row by row (the shape FlexGrid::Fill takes).
std::vector<std::string> CeldasFicha(const std::vector<FilaFicha>& filas);

// The voucher a row of the card opens (its cells 0, 1 and 2): none for an
// empty row, a heading (no type in column 1) or a balance or reservation
// row (its column 1 holds a deposit, not a voucher type).
struct ComprobanteFicha {
    std::string tc, clave;
};
std::optional<ComprobanteFicha> ComprobanteDeFila(const std::string& celdaFecha, const std::string& celdaTipo,
                                                  const std::string& celdaClave);
// The account passed with it: read from C_MV_CPTE for "FCC" and "FPC" (any
// case), empty for every other type.
std::string CuentaComprobanteFicha(database::DB_Dll& db, const ComprobanteFicha& c);

}  // namespace items::ventana
