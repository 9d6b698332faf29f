/*
 * Lists invoices and purchase orders through the voucher chooser and compares each fill with the
 * statements it ran, replayed on bare sqlite3. The rows are written once into a demo database,
 * which is then handed out as two copies, one for the window and one for the replay. Both lists
 * use the same pair of copies, and the result is true only if both stay within the limit and show
 * enough rows.
 */
#include "voucher_chooser_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace {

constexpr int kFacturas = 10000;
constexpr int kOrdenes = 2000;

// Invoices of the counter customer and approved purchase orders, every tenth
// order with a reception report among the stock movements.
void ArmaComprobantes(const std::string& base) {
    // The recursive queries count up to the constants. The third starts at 10 and steps by 10,
    // which gives 200 reports: 000800000010X points back to order 000900000010X through the origin
    // columns.
    const std::string sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kFacturas) +
        ") INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, Importe, COMENTARIOS, "
        "FechaHora_Grabacion) SELECT printf('0009%08dA', i), 'FC', '1002', 'MOSTRADOR', "
        "'2026-03-02 00:00:00.000', 100 + i, CASE WHEN i % 7 = 0 THEN 'Retira' END, "
        "CASE WHEN i % 2 = 0 THEN '2026-03-02 10:15:00.000' END FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kOrdenes) +
        ") INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, NOMBRE, FECHA, IMPORTE, ID, APROBADO, COMENTARIOS) "
        "SELECT 'OC', printf('0009%08dX', i), '2001', 'FERRETERA DEL LITORAL S.A.', '2026-03-02 00:00:00.000', "
        "1000 + i, i, 1, 'Reposición' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 10 FROM n WHERE i < " +
        std::to_string(kOrdenes) +
        ") INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, TC_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN) SELECT '1001', '2026-03-03 00:00:00.000', '0001', 'IR', 5, 10, "
        "printf('0008%08dX', i), 'OC', printf('0009%08dX', i) FROM n;"
        "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "chooser rows");
}

bool Lista(const std::string& capa, const std::string& cruda, const char* tc, int esperadas, const char* que) {
    // The limit is 4 times the bare time. The window is built and given its type before mide, so
    // only the query and the filling of the list are measured.
    return bench::RatioDeSesionTrazada(capa, cruda, que, 4.0, [&](bench::SesionDelBanco&, const bench::Medidor& mide) {
        vouchers::FrmConsComprobantes d;
        d.TC = tc;
        mide([&] { d.ConsultaCptes(); });
        const int filas = d.ListView1->topLevelItemCount();
        if (filas < esperadas) std::fprintf(stderr, "%s: %d rows listed\n", que, filas);
        // At least, not exactly: vouchers of the same type already in the demo database may be
        // listed too.
        return filas >= esperadas;
    });
}

}  // namespace

bool RunVoucherChooserBench() {
    // The platform has to be chosen before the application object exists; one set from outside is
    // respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("chooser", ArmaComprobantes);
        ok = Lista(copias.first, copias.second, "FC", kFacturas, "voucher chooser, 10000 invoices");
        // The call stands before "&& ok" so that the orders are measured and printed even when the
        // invoices failed.
        ok = Lista(copias.first, copias.second, "OC", kOrdenes,
                   "voucher chooser, 2000 purchase orders with their reception lookups") && ok;
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("voucher chooser bench", e.what());
    }
    return ok;
}
