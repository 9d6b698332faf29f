/*
 * Repairs a stored order of 1,000 lines with ReparaPedido and compares the time with the
 * statements it ran, replayed in a transaction on bare sqlite3. The repair writes to the database,
 * so both copies are put back to the state in which the order arrives for each pair; otherwise a
 * later run would find nothing left to mend. When the runs are over, the layer's copy is read with
 * bare sqlite3 to see that the lines were really changed.
 */
#include "voucher_order_repair_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "vouchers/cmn_cptes/voucher_load.h"

namespace {

constexpr int kLineas = 1000;
constexpr const char* kPedido = "999900000500X";

// The order's lines as the handhelds store them: no internal tax, amounts
// without IVA, 10 to invoice.
const std::string kComoLlega = std::string("UPDATE V_MV_CPTEINSUMOS SET Impuestos = 0, IMPORTE = IMPORTE_S_IVA, "
                                           "TOTAL = NULL, CANTIDADAFACTURAR = 10 WHERE IDCOMPROBANTE = '") +
                               kPedido + "'";

// The order of kLineas lines over the hammer, the nails and the wire, the
// nails prepared short; final prices and invoicing by preparation on.
void ArmaPedido(const std::string& base) {
    const std::string sql =
        std::string("BEGIN;") +
        bench::FilasDeConfiguracion({{"PreciosFinales", "SI"}, {"FacturaNPPreparadas", "SI"}}) +
        "UPDATE Quendaril SET Impuestos = 150 WHERE IDARTICULO = '                        1';"
        "INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, CondicionIva, IdReparto) VALUES ('" +
        kPedido +
        "', 'NP', '1001', '1', 0);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kLineas) +
        ") INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, Impuestos, "
        "IMPORTE_S_IVA, IMPORTE, ALICIVA, CANTIDAD, CANTIDADAFACTURAR, Exento) "
        "SELECT 'NP', '" +
        kPedido +
        "', 0, printf('%25s', CASE i % 3 WHEN 0 THEN '1' WHEN 1 THEN '5' ELSE '6' END), i, 0, 100 + i, 100 + i, 21, "
        "2, 10, 0 FROM n;"
        "INSERT INTO mv_preparacion_detalles (idpreparacion, tc, idcomprobante, IdArticulo, cantidad, "
        "Cantidadpreparada) VALUES (1, 'NP', '" +
        kPedido + "', '                        5', 10, 6);COMMIT;";
    bench::EjecutaDesnuda(base, sql, "order");
}

// Opens its own connection and closes it again, so nothing stays open on the file when the
// measured side starts.
void PonComoLlega(const std::string& archivo) {
    sqlite3* db = bench::AbreDesnuda(archivo);
    bench::Check(sqlite3_exec(db, kComoLlega.c_str(), nullptr, nullptr, nullptr), db, "reset");
    sqlite3_close(db);
}

}  // namespace

bool RunVoucherOrderRepairBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("order_repair", ArmaPedido);
        const std::string capa = copias.first, cruda = copias.second;
        // The load state needs the three grids, but the repair is checked in the database, so they
        // are left without rows.
        platform::ui::FlexGrid tareas, articulos, otros;

        std::vector<std::string> trazadas;
        bool limpio = true;
        const auto corre = [&] {
            return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
                std::string tc = "NP", nro = kPedido, comp = "0", prov, whr, destino = "RM", letra = "X", whri;
                int16_t reparto = 0;
                // Built anew in every run, so nothing carries over from an earlier repair.
                vouchers::carga::EstadoCarga s{tc,    nro,    comp, tareas, articulos, otros,   false, prov,
                                               reparto, false, whr,  destino, letra,   false, whri};
                // Set by hand to match the two configuration rows the fixture writes as "SI".
                s.PreciosFinales = s.FacturaNPPreparadas = true;
                s.Complemento = "0";
                // Prepares the filter for the order before the repair uses it, outside the
                // measured time.
                vouchers::carga::ArmaFiltro(s);
                const double t = bench::SegundosTrazados(trazadas, [&] { vouchers::carga::ReparaPedido(s); });
                limpio = limpio && sesion.OperadorLimpio();
                return t;
            });
        };
        // Number of statements from the last replay, kept for the printed line.
        size_t corridas_desnudas = 0;
        const bench::Pareadas corridas = bench::EnPares(
            corre,
            [&] {
                sqlite3* db = bench::AbreDesnuda(cruda);
                // Opening and closing the file stay outside the timing.
                const double t = bench::Segundos([&] { corridas_desnudas = bench::ReplayEnTransaccion(db, trazadas); });
                sqlite3_close(db);
                return t;
            },
            bench::kCorridas, [&] {
                // Both copies, not just the layer's: the replayed updates must meet the same rows
                // as the traced ones did.
                PonComoLlega(capa);
                PonComoLlega(cruda);
            });
        // Every line repaired: the hammer's tax, IVA on every amount, the nails cut to 6.
        sqlite3* db = bench::AbreDesnuda(capa, true);
        const long reparadas = std::stol(bench::ConsultaDesnuda(
            db, std::string("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '") + kPedido +
                    "' AND IMPORTE <> IMPORTE_S_IVA"));
        sqlite3_close(db);
        // A single line left as it arrived is enough to fail the bench, whatever the ratio.
        limpio = limpio && reparadas == kLineas;
        if (reparadas != kLineas) std::fprintf(stderr, "order repair: %ld lines repaired\n", reparadas);
        std::printf("order repair, %d lines: %.2f ms (bare sqlite3 %.2f ms, %zu statements)\n", kLineas,
                    bench::Mediana(corridas.capa) * 1000, bench::Mediana(corridas.cruda) * 1000, corridas_desnudas);
        // The limit is twice the bare time.
        ok = bench::LineaRatio("voucher order repair", corridas, 2.0, limpio);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("voucher order repair bench", e.what());
    }
    return ok;
}
