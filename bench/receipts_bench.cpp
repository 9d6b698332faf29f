// Each pair starts from the same database: the demo with the bench's receipt
// CB X 0003-00000001, its 400 invoices with their balances and its 600 ledger
// lines. The staging call is traced; bare sqlite3 replays its statements in
// one transaction right after it, on its own copy.
#include "receipts_bench.h"

#include "bench_common.h"
#include "staging_common.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "printing/receipts/receipt_staging.h"
#include "printing/staging/voucher_staging.h"
#include "session/startup.h"

namespace {

constexpr int kDocumentos = 400;
constexpr int kLineas = 600;

// Pads a number with zeros to the 8 digits of a voucher number: 6001 becomes 00006001. The number
// must be positive and have 8 digits at most.
std::string Ocho(int n) {
    const std::string s = std::to_string(n);
    return std::string(8 - s.size(), '0') + s;
}

// The ledger line n of the receipt: its account and its payment columns.
std::string Linea(int n) {
    // The part common to all the lines, up to RENGLON; each case adds the remaining 14 values,
    // from CUENTA to TJ_cuotas, in the order of this column list.
    const std::string cabeza = "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, FECHA, RENGLON, CUENTA, DETALLE, "
                               "[DEBE-HABER], IMPORTE, Moneda, Cotizacion, ChPropio, NROCOMPROBANTEBANCARIO, "
                               "tj_observaciones, IdBanco, vencimiento, TJ_NroCupon, TJ_NroSocio, TJ_cuotas) VALUES "
                               "('CB', '0003', '00000001', 'X', '20240322', " + std::to_string(n) + ", ";
    const std::string importe = std::to_string(100 + n) + ".5";
    if (n == 1) return cabeza + "'1001', 'TITO ROMERO', 'H', 999999, 1, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
    switch (n % 6) {
        case 0: return cabeza + "'1.1.1.01', 'EFECTIVO', 'D', " + importe + ", 1, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
        case 1: return cabeza + "'1.1.1.01', 'DOLARES', 'D', " + importe + ", 2, 350, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
        case 2: return cabeza + "'1.1.1.02', 'CHEQUE', 'D', " + importe + ", 1, 1, 0, '" + Ocho(n) +
                       "', 'CH - GOMEZ HNOS/30-7', '011', '20240415', NULL, NULL, NULL);";
        case 3: return cabeza + "'1.1.3.01', 'VISA', 'D', " + importe + ", 1, 1, 0, NULL, NULL, NULL, NULL, 'c" +
                       std::to_string(n) + "', '4509', 3);";
        case 4: return cabeza + "'1.1.2.03', 'DEBITO', 'D', " + importe + ", 1, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
        default: return cabeza + "'1.1.5.03', 'RETENCION IIBB', 'D', " + importe + ", 1, 1, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
    }
}

// Builds the fixture in one transaction. Every invoice gets three rows that must agree on its
// number and account: the voucher, its balance and its application to the receipt.
void Prepara(const std::string& archivo) {
    std::string sql = "BEGIN;";
    for (int n = 1; n <= kDocumentos; ++n) {
        // Invoice numbers run from 00006001 to 00006400, so the first voucher's key is
        // 000100006001A.
        const std::string numero = Ocho(6000 + n);
        sql += "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, FECHA, Moneda, Importe) VALUES ('0001" + numero +
               "A', 'FC', '1001', '20240305', '1', " + std::to_string(1000 + n) + ".25);";
        // Balances go from 0 to 6; every seventh invoice has none left, so paid and part-paid ones
        // both occur.
        sql += "INSERT INTO VE_SALDOAPLICACION (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA, SALDO) "
               "VALUES ('FC', '0001', '" + numero + "', 'A', '1001', " + std::to_string(n % 7) + ");";
        // Ties the invoice to the receipt: TC and IDCOMPROBANTE name the receipt, the _ORIGEN
        // columns the invoice.
        sql += "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, TCO_ORIGEN, "
               "IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
               "IDCOMPROBANTE_PRINT) VALUES ('CB', '000300000001X', '0003', '00000001', 'X', '1001', 'FC', '0001" +
               numero + "A', '0001', '" + numero + "', 'A', " + std::to_string(1000 + n) + ", 'CB', '000300000001X');";
    }
    for (int n = 1; n <= kLineas; ++n) sql += Linea(n);
    sql += "COMMIT;";
    bench::EjecutaDesnuda(archivo, sql, "fixture");
}

}  // namespace

bool RunReceiptsBench() {
    const auto app = bench::AplicacionQt();
    // The first function prepares the session and returns the staging call to be measured. The
    // filter and the count describe the expected result: 599 rows for this receipt.
    const bench::MedidaPreparacion m = bench::MidePreparacion(
        "receipts", Prepara,
        [](bench::SesionDelBanco&) -> std::function<bool()> {
            // Set before the staging call is handed back, so that it runs under this station's
            // section.
            session::gSeccionIni = printing::ClaveEstacion();
            return [] {
                // A new list with one empty entry for each call, so nothing carries over from one
                // run to the next.
                std::vector<std::string> parametros(1);
                return printing::GeneraAuxiliarRecibo_PagoCobranza("CB", "0003", "00000001", "X", "1001", parametros, 1,
                                                                   -1);
            };
        },
        // The customer's line is passed over: one row per other line.
        "IdComprobante = '000300000001X'", kLineas - 1);

    char que[200];
    std::snprintf(que, sizeof que,
                  "receipt staging (%d documents, %d ledger lines; %zu statements, %.3f s, bare %.3f s)", kDocumentos,
                  kLineas, m.sentencias, bench::Mediana(m.corridas.capa), bench::Mediana(m.corridas.cruda));
    // The ratio must stay within 3 and the staging must have ended clean, with the expected rows,
    // for the bench to pass.
    return bench::LineaRatio(que, m.corridas, 3.0, m.limpio);
}
