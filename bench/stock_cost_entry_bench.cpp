/*
 * Times the building and posting of a stock voucher's cost entry through the data layer and
 * compares it with bare sqlite3 running the same statements. One copy of a prepared database
 * serves the layer and a second one the bare replay. A layer run leaves its traced statements in a
 * list that the replay reads, so it has to come first in a pair. A flag shared by the runs records
 * whether the rows written were as expected and goes into the ratio line with the times.
 */
#include "stock_cost_entry_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/transaction_scope.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "vouchers/cmn_cptes.h"

namespace {

constexpr int kArticulos = 300;
constexpr int kCuentas = 10;
constexpr int kLineas = 1000;
constexpr int kArticuloInicial = 500001;

// Articles kArticuloInicial on, each bought into one of ten accounts in turn.
void ArmaArticulos(const std::string& base) {
    // The series gives i from 0 to 299, so the codes run from 500001 to 500300, right-aligned in
    // 25 characters. The account is 1 + i % 10: i = 0 gets 5.9.01 and i = 299 gets 5.9.10. The
    // final delete leaves no entry rows that could disturb the counts made later.
    const std::string sql =
        "BEGIN;WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kArticulos - 1) +
        ") INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CuentaContableC) "
        "SELECT printf('%25d', " +
        std::to_string(kArticuloInicial) + " + i), 'ARTICULO COSTEADO ' || i, 'UN  ', 10, printf('5.9.%02d', 1 + i % " +
        std::to_string(kCuentas) + ") FROM n;DELETE FROM MV_ASIENTOS;COMMIT;";
    bench::EjecutaDesnuda(base, sql, "articles");
}

void BorraAsiento(const std::string& archivo) {
    sqlite3* db = bench::AbreDesnuda(archivo);
    bench::Check(sqlite3_exec(db, "DELETE FROM MV_ASIENTOS", nullptr, nullptr, nullptr), db, "clear entry");
    sqlite3_close(db);
}

}  // namespace

bool RunStockCostEntryBench() {
    // Qt picks its platform when the application object is made, so the default has to be set
    // before that; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("stock_cost_entry", ArmaArticulos);
        const std::string capa = copias.first, cruda = copias.second;

        // The voucher's articles grid with its trailing empty line.
        platform::ui::FlexGrid grilla;
        grilla.setObjectName("MSFlexGrid2");
        grilla.SetCols(120);
        grilla.SetRows(kLineas + 2);
        for (int f = 1; f <= kLineas; ++f) {
            grilla.SetTextMatrix(f, 0, std::to_string(kArticuloInicial + (f - 1) % kArticulos));
            grilla.SetTextMatrix(f, 8, std::to_string(1 + f % 3));
            grilla.SetTextMatrix(f, 41, "10.25");
        }

        std::vector<std::string> trazadas;
        bool limpio = true;
        const auto construye = [&] {
            return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
                auto& db = sesion.principal;
                vouchers::ClsCmnCptes clase;
                std::string motivo = "   5", tc = "RM", suc = "0001", nro = "00000100", letra = "R";
                std::string fecha = "20240315";
                bool esDebito = false;
                int16_t tipoMov = 1, secuencia = 1;
                int32_t soloRegistro = 0;
                std::string sql;
                const double t = bench::SegundosTrazados(trazadas, [&] {
                    // As the posting runs it: inside its transaction, no box while it is open.
                    database::SinCajasAcotado sinCajas(db);
                    database::TransaccionAcotada transaccion(db);
                    sql = clase.GeneraAsientoStock(grilla, motivo, tc, suc, nro, letra, fecha, esDebito, tipoMov,
                                                   soloRegistro, secuencia);
                    // The entry comes as one text with a statement per line; blank pieces, such as
                    // the one after a closing line break, are not sent.
                    for (const auto& s : platform::text::Partes(sql, "\r\n"))
                        if (!s.empty()) db.gCnn.Execute(s);
                    transaccion.Confirma();
                });
                const long lineas =
                    bench::Cuenta(db.gCnn, "SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO = '00000100'");
                // One row per account and one more are expected, 11 in all. A wrong count does not
                // stop the runs, but the flag stays false from then on.
                if (lineas != kCuentas + 1) {
                    std::fprintf(stderr, "stock cost entry: %ld lines written\n", lineas);
                    limpio = false;
                }
                limpio = limpio && sesion.OperadorLimpio();
                return t;
            });
        };
        const auto repite = [&] {
            sqlite3* db = bench::AbreDesnuda(cruda);
            const double t = bench::Segundos([&] { bench::ReplayEnTransaccion(db, trazadas); });
            sqlite3_close(db);
            return t;
        };
        // Rows left in the layer's copy would add to the next count, 22 instead of 11, and the
        // bare copy has to start each pair equally empty.
        const auto restaura = [&] {
            BorraAsiento(capa);
            BorraAsiento(cruda);
        };
        const bench::Pareadas corridas = bench::EnPares(construye, repite, bench::kCorridas, restaura);
        std::printf("stock cost entry, %d lines of %d articles in %d accounts: %.1f ms (bare sqlite3 %.1f ms, %zu "
                    "statements)\n",
                    kLineas, kArticulos, kCuentas, bench::Mediana(corridas.capa) * 1000,
                    bench::Mediana(corridas.cruda) * 1000, trazadas.size());
        ok = bench::LineaRatio("stock cost entry", corridas, 3.0, limpio);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("stock cost entry bench", e.what());
    }
    return ok;
}
