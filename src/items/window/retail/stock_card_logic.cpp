// The stock card without a window (see stock_card_logic.h).
#include "items/window/retail/stock_card_logic.h"

#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// Both a shown text and a marker: the balance and reservation rows carry it in the date column,
// and ComprobanteDeFila recognises them by it.
constexpr const char* kDepositoFicha = "DEPOSITO";
constexpr const char* kTituloSaldos = "Saldos en Uds";
constexpr const char* kTituloReservas = "Reservas (Rtos/Ped.preparados)";

std::string TextoFicha(const ado::Value& v) { return v.IsNull() || v.IsEmpty() ? std::string() : v.AsText(); }

// A value that cannot be read as a number counts as 0, so one bad row does not stop the card from
// loading.
double NumeroFicha(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return 0;
    try {
        return v.ToDouble();
    } catch (const vb::Error&) {
        return 0;
    }
}

// A stored date as people read it; a text that is no date as it stands.
std::string FechaFicha(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return {};
    try {
        return v.ToDate().DatePart().ToDisplay();
    } catch (const vb::Error&) {
        return Trim(v.AsText());
    }
}

// An amount with the configured decimals, no thousands separators.
std::string ImporteFicha(const ado::Value& v) {
    const double d = NumeroFicha(v);
    return session::FmtMoneda(ado::Currency::FromDouble(d), -1, false);
}

// The heading goes in the voucher column alone. Its type cell stays empty, which is how
// ComprobanteDeFila passes over it.
FilaFicha EncabezadoFicha(const char* texto) {
    FilaFicha f;
    f.celdas[kColComprobanteFicha] = texto;
    return f;
}

}  // namespace

// The order here fixes the cell positions 0 to 8 that the row builders below fill by number;
// moving a column means changing them too.
const std::array<ColumnaFicha, kColumnasFicha>& ColumnasFicha() {
    static const std::array<ColumnaFicha, kColumnasFicha> columnas{{
        {"Fecha", 12},
        {"Cpte.", 6},
        {"Numero", 14},
        {"Entradas", 12},
        {"Salidas", 12},
        {"Unid.", 6},
        {"Importe", 12},
        {"Nro.Lote", 12},
        {"Nro.Serie", 12},
    }};
    return columnas;
}

// A valid typed date wins. Otherwise the card starts 30 days back: a server date of 31 March gives
// 1 March. The time is dropped in both cases, so the first day is included from its start.
ado::DateTime DesdeFicha(const std::string& textoDesde, const ado::DateTime& fechaServidor) {
    if (const auto fecha = session::TextoAFecha(Trim(textoDesde))) return fecha->DatePart();
    return ado::DateTime(fechaServidor.DatePart().Ole() - 30);
}

std::string CodigoFicha(const std::string& textoCodigo) {
    return platform::suite::AnchoFijo(Trim(textoCodigo), 25);
}

std::string SentenciaMovimientosFicha(const database::DB_Dll& db, const std::string& codigo,
                                      const ado::DateTime& desde) {
    // IdMovimiento orders the movements within one date. The code must already come from
    // CodigoFicha, as it is compared as given.
    return "SELECT * FROM Drelkamor WHERE idarticulo = " + db.SQLTexto(codigo) + " and Fecha >= " +
           db.SQLTexto(ado::Value(desde.DatePart())) + " and ANULADO = 0 ORDER BY Fecha, IdMovimiento";
}

std::string SentenciaSaldosFicha(const database::DB_Dll& db, const std::string& codigo) {
    // No start date here: the balance sums all movements not annulled, so it need not match the
    // entries and exits shown above it. One row comes out per deposit, lot and serial number.
    return "SELECT IdDeposito, idarticulo, NroLote, NroSerie, ISNULL(SUM(CantidadUD), 0) AS CANTIDAD "
           "FROM Drelkamor WHERE idarticulo = " +
           db.SQLTexto(codigo) +
           " and (ANULADO = 0) GROUP BY IdDeposito, idarticulo, NroLote, NroSerie ORDER BY IdDeposito, NroLote, "
           "NroSerie";
}

std::string SentenciaReservasFicha(const database::DB_Dll& db, const std::string& codigo) {
    return "SELECT * FROM STK_Reservas WHERE IDARTICULO = " + db.SQLTexto(codigo) + " ORDER BY IdDeposito";
}

FilaFicha FilaMovimiento(const MovimientoFicha& m, char decimal) {
    FilaFicha f;
    f.celdas[0] = FechaFicha(m.fecha);
    f.celdas[1] = Trim(TextoFicha(m.tc));
    f.celdas[2] = Trim(TextoFicha(m.comprobante));
    const double cantidad = NumeroFicha(m.cantidad);
    // The sign chooses the column and the figure is shown without it: 5 goes to Entradas as 5, -3
    // to Salidas as 3. Zero, Null and unreadable quantities also land in Salidas.
    if (cantidad > 0)
        f.celdas[3] = Trim(platform::suite::TextoRegional(m.cantidad, decimal));
    else
        f.celdas[4] = Trim(platform::suite::TextoRegional(ado::Value(std::fabs(cantidad)), decimal));
    f.celdas[5] = TextoFicha(m.unidad);
    // Importe shows the movement's PrecioVenta as stored, not multiplied by the quantity.
    f.celdas[6] = ImporteFicha(m.precio);
    return f;
}

FilaFicha FilaSaldo(const SaldoFicha& s) {
    FilaFicha f;
    f.amarilla = true;
    f.celdas[0] = kDepositoFicha;
    f.celdas[1] = Trim(TextoFicha(s.deposito));
    f.celdas[2] = "SALDO";
    // The balance sits in the Entradas column whatever its sign, and is formatted as an amount
    // with the configured decimals.
    f.celdas[3] = ImporteFicha(s.cantidad);
    f.celdas[7] = Trim(TextoFicha(s.lote));
    f.celdas[8] = Trim(TextoFicha(s.serie));
    return f;
}

std::optional<FilaFicha> FilaReserva(const ado::Value& deposito, const ado::Value& cantidad) {
    // A reservation of zero, or one whose quantity is Null or unreadable, gets no row. FilaSaldo
    // has no such test, so zero balances do appear.
    if (NumeroFicha(cantidad) == 0) return std::nullopt;
    FilaFicha f;
    f.amarilla = true;
    f.celdas[0] = kDepositoFicha;
    f.celdas[1] = Trim(TextoFicha(deposito));
    f.celdas[2] = "SALDO";
    f.celdas[3] = ImporteFicha(cantidad);
    return f;
}

std::vector<FilaFicha> ArmaFicha(std::vector<FilaFicha> movimientos, const std::vector<FilaFicha>& saldos,
                                 const std::vector<FilaFicha>& reservas) {
    std::vector<FilaFicha> filas = std::move(movimientos);
    // Without movements a blank row stands in their place, so the first heading never comes
    // directly under the titles. Two movements, one balance and no reservations give 2 + 1 + 1 + 1
    // + 0 = 5 rows.
    if (filas.empty()) filas.emplace_back();
    filas.push_back(EncabezadoFicha(kTituloSaldos));
    filas.insert(filas.end(), saldos.begin(), saldos.end());
    filas.push_back(EncabezadoFicha(kTituloReservas));
    filas.insert(filas.end(), reservas.begin(), reservas.end());
    return filas;
}

namespace {

// Each row of the statement, then the recordset closed; a statement that
// did not open (the data layer told the operator) gives none.
template <typename Accion>
void RecorreSentenciaFicha(database::DB_Dll& db, const std::string& sentencia, Accion accion) {
    ado::Recordset rs;
    db.AbrirRecordset(sentencia, rs);
    // The state is tested before Eof because a recordset that did not open has no rows to walk.
    if (rs.State() == ado::adStateOpen)
        for (; !rs.Eof(); rs.MoveNext()) accion(rs);
    db.CierraRecordset(rs);
}

}  // namespace

std::vector<FilaFicha> LeeFicha(database::DB_Dll& db, const std::string& textoCodigo, const ado::DateTime& desde,
                                char decimal) {
    // A blank code returns one empty row without headings and runs no statement.
    if (Trim(textoCodigo).empty()) return {FilaFicha{}};
    const std::string codigo = CodigoFicha(textoCodigo);
    std::vector<FilaFicha> movimientos, saldos, reservas;
    // The three statements run one after another, each recordset closed before the next opens. The
    // start date limits only this first one.
    RecorreSentenciaFicha(db, SentenciaMovimientosFicha(db, codigo, desde), [&](ado::Recordset& rs) {
        const auto campos = rs.GetFields();
        movimientos.push_back(FilaMovimiento({campos["Fecha"].GetValue(), campos["TC"].GetValue(),
                                              campos["IdComprobante"].GetValue(), campos["Cantidad"].GetValue(),
                                              campos["IdUnidad"].GetValue(), campos["PrecioVenta"].GetValue()},
                                             decimal));
    });
    RecorreSentenciaFicha(db, SentenciaSaldosFicha(db, codigo), [&](ado::Recordset& rs) {
        const auto campos = rs.GetFields();
        saldos.push_back(FilaSaldo({campos["IdDeposito"].GetValue(), campos["NroLote"].GetValue(),
                                    campos["NroSerie"].GetValue(), campos["CANTIDAD"].GetValue()}));
    });
    RecorreSentenciaFicha(db, SentenciaReservasFicha(db, codigo), [&](ado::Recordset& rs) {
        const auto campos = rs.GetFields();
        if (auto f = FilaReserva(campos["IdDeposito"].GetValue(), campos["Cantidad"].GetValue()))
            reservas.push_back(std::move(*f));
    });
    return ArmaFicha(std::move(movimientos), saldos, reservas);
}

// Lays the card out row by row in one flat list, titles first, nine cells a row. CmdFicha_Click
// passes it to the grid with filas.size() + 1 rows, so the title row must stay.
std::vector<std::string> CeldasFicha(const std::vector<FilaFicha>& filas) {
    std::vector<std::string> celdas;
    celdas.reserve((filas.size() + 1) * kColumnasFicha);
    for (const auto& c : ColumnasFicha()) celdas.emplace_back(c.titulo);
    for (const auto& f : filas) celdas.insert(celdas.end(), f.celdas.begin(), f.celdas.end());
    return celdas;
}

std::optional<ComprobanteFicha> ComprobanteDeFila(const std::string& celdaFecha, const std::string& celdaTipo,
                                                  const std::string& celdaClave) {
    const std::string tc = Trim(celdaTipo);
    // An empty type covers blank and heading rows. Balance and reservation rows have the deposit's
    // code in the type column, so the first cell has to tell them apart from a movement.
    if (tc.empty() || Trim(celdaFecha) == kDepositoFicha) return std::nullopt;
    return ComprobanteFicha{tc, Trim(celdaClave)};
}

std::string CuentaComprobanteFicha(database::DB_Dll& db, const ComprobanteFicha& c) {
    // Only these two types, compared without regard to case, have their account looked up; the
    // rest return empty without touching the database.
    if (!IEquals(c.tc, "FCC") && !IEquals(c.tc, "FPC")) return {};
    const std::string condicion = " TC=" + db.SQLTexto(c.tc) + " AND IDCOMPROBANTE=" + db.SQLTexto(c.clave) + " ";
    const ado::Value cuenta = db.DatosTabla("C_MV_CPTE", c.tc, "CUENTA", "TC", nullptr, condicion);
    // A Null or Empty result becomes an empty text, the same answer as for the types not looked
    // up.
    return Trim(TextoFicha(cuenta));
}

}  // namespace items::ventana
