/*
 * Times the stock helpers over the same thousand lines in two ways: through the data layer in a
 * traced session, and as the recorded statements replayed on bare sqlite3. Each side gets its own
 * copy of the demo database, filled beforehand with uniform lots and balances so that the right
 * answer for a line is known in advance. The traced run fills the statement list that the replay
 * reads, so it has to come first. Wrong values or an operator that is not clean spoil the verdict
 * as well as a high ratio.
 */
#include "voucher_stock_helpers_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/suite/util_general.h"
#include "vouchers/numbering/stock_helpers.h"

namespace {

constexpr int kArticulos = 10000;  // each with 5 lots and 5 unit balances in each of two deposits
// Must not exceed kArticulos: the step between articles is their integer quotient, here 10, and
// would fall to 0, repeating article 1.
constexpr int kLineas = 1000;

// In place of the demo's lots and balances, articles 1 to kArticulos: lots L0001 to L0005 of 1 unit in deposits 1 and 2,
// balances in five units per deposit, a box of 12 units.
void ArmaStock(const std::string& base) {
    // A WITH clause lasts for one statement only, so this text is put in front of each of the
    // three INSERTs.
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(kArticulos) + ")";
    const std::string d = ", d(dep) AS (VALUES ('   1'), ('   2'))";
    // One transaction for the whole load. Each of the first two INSERTs crosses 10,000 articles
    // with 2 deposits and 5 lots or units, which gives 100,000 rows. OR IGNORE keeps an
    // equivalence that is already stored instead of failing on its key.
    const std::string sql =
        "BEGIN;DELETE FROM STK_SERIES_Y_LOTES;DELETE FROM STK_SALDOS_UNIDADES;" + n + d + ", l(lote) AS (VALUES ('L0001'), ('L0002'), ('L0003'), ('L0004'), ('L0005')) " +
        "INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) "
        "SELECT printf('%25d', i), dep, lote, 1 FROM n, d, l;" +
        n + d + ", u(uni) AS (VALUES ('UN  '), ('CJ  '), ('PQ  '), ('BU  '), ('DOC ')) " +
        "INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) "
        "SELECT printf('%25d', i), uni, dep, 24 FROM n, d, u;" +
        n + " INSERT OR IGNORE INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
            "SELECT printf('%25d', i), 'CJ  ', 'UN  ', 12, 0 FROM n;"
            "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "stock rows");
}

}  // namespace

bool RunVoucherStockHelpersBench() {
    // Has to be set before the Qt application exists, since Qt picks its platform plugin on
    // construction; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("stock_helpers", ArmaStock);
        const std::string capa = copias.first, cruda = copias.second;
        namespace num = vouchers::numeracion;
        std::vector<std::string> trazadas;
        bool limpio = true;
        const auto corre = [&] {
            return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
                int malas = 0;
                const double t = bench::SegundosTrazados(trazadas, [&] {
                    for (int i = 0; i < kLineas; ++i) {
                        // Spreads the lines over the whole table: articles 1, 11, 21 and so on up
                        // to 9991.
                        const std::string articulo = std::to_string(1 + i * (kArticulos / kLineas));
                        std::vector<num::ItemCantidad> lotes;
                        const bool conLotes = num::ArticuloTieneLotes(articulo, "1", lotes, 2.5);
                        double stock = 0;
                        num::ControlStock("1", articulo, "UN", stock);
                        std::string unidad = "UN";
                        const double cajas = num::ConvierteCantidadUnidad(articulo, unidad, stock, "CJ");
                        // Lots hold 1 unit each, so 2.5 units need three of them (1 + 1 + 0.5);
                        // the balance of 24 units makes 2 boxes of 12.
                        if (!conLotes || lotes.size() != 3 || stock != 24 || cajas != 2) ++malas;
                    }
                });
                if (malas) std::fprintf(stderr, "voucher stock helpers: %d lines gave other values\n", malas);
                // Once false it stays false, so one bad run among several is enough to spoil the
                // result.
                limpio = limpio && malas == 0 && sesion.OperadorLimpio();
                return t;
            });
        };
        // The helpers read outside any transaction: the bare side runs each
        // statement on its own as well.
        const bench::Pareadas corridas =
            bench::CorridasPareadas(cruda, corre, [&](sqlite3* db) { bench::CorreDesnudas(db, trazadas); });
        std::printf("voucher stock helpers, %d lines over %d lots and %d unit balances: %.1f ms (bare sqlite3 %.1f "
                    "ms, %zu statements)\n",
                    kLineas, kArticulos * 10, kArticulos * 10, bench::Mediana(corridas.capa) * 1000,
                    bench::Mediana(corridas.cruda) * 1000, trazadas.size());
        ok = bench::LineaRatio("voucher stock helpers", corridas, 2.0, limpio);
    } catch (const std::exception& e) {
        // An exception becomes a failed line of this bench and does not reach the caller.
        ok = bench::LineaFallida("voucher stock helpers bench", e.what());
    }
    return ok;
}
