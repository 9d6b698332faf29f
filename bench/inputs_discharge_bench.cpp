/*
 * Measures ActualizaStock posting a sale made of kits, then replays the statements it sent on a
 * second copy of the same database. Kits, inputs and lots are loaded once, and the grid is
 * refilled before each posting. Between pairs the posted rows are deleted from both copies, so
 * that each run inserts into the same state. After each posting the rows written are counted, and
 * a wrong count fails the result without stopping the remaining pairs.
 */
#include "inputs_discharge_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/flex_grid.h"
#include "session/session_config.h"
#include "session/startup_values.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/numbering.h"

namespace {

constexpr int kKits = 20;
// The SQL in ArmaKits has this 5 written out (i / 5, i % 5, 5 * i), so the two must change
// together.
constexpr int kInsumos = 5;
constexpr int kLineas = 200;
// The 100 inputs take the codes 700001 to 700100.
constexpr int kArticuloInicial = 700001;
// Each line: its movement row, five input rows and one more for the second lot.
constexpr int kFilasDescarga = kLineas * (kInsumos + 1);
// Posting, counting and clearing all go by this number, so they have to share it.
const char* const kNumero = "000100008001A";

// Twenty kits of five inputs (articles kArticuloInicial on); the first input
// of every kit keeps one unit in a first lot and the rest in a second one, in
// deposit 1.
void ArmaKits(const std::string& base) {
    const std::string insumos = std::to_string(kKits * kInsumos);
    const std::string inicial = std::to_string(kArticuloInicial);
    const std::string sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + insumos + " - 1) "
        "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CuentaProveedor) "
        "SELECT printf('%25d', " + inicial + " + i), 'INSUMO ' || i, 'UN  ', 10, '2001' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kKits) +
        " - 1) INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CuentaProveedor) "
        "SELECT printf('KIT-B%03d', i), 'KIT ' || i, 'UN  ', 50, '2001' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + insumos + " - 1) "
        "INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
        "SELECT printf('KIT-B%03d', i / 5), 1 + i % 5, printf('%25d', " + inicial + " + i), 'UN', 1 + i % 2, 0 "
        "FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kKits) +
        " - 1) INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) "
        "SELECT printf('%25d', " + inicial + " + 5 * i), '   1', 'LA-' || i, 1 FROM n "
        "UNION ALL SELECT printf('%25d', " + inicial + " + 5 * i), '   1', 'LB-' || i, 100000 FROM n;"
        "COMMIT;";
    bench::EjecutaDesnuda(base, sql, "kits");
}

// The input rows go under a number of their own, so they are found by TC instead. This removes
// every 'PE' row in the table, which the exact count after a posting depends on.
void BorraPosteo(const std::string& archivo) {
    const std::string sql = std::string("BEGIN;DELETE FROM Drelkamor WHERE IdComprobante = '") + kNumero +
                            "' OR TC = 'PE';COMMIT;";
    bench::EjecutaDesnuda(archivo, sql, "clear posting");
}

// A sale of 200 lines of three kits each, the kits in turn.
void ArmaGrilla(platform::ui::FlexGrid& grilla) {
    grilla.setObjectName("MSFlexGrid2");
    grilla.SetCols(120);
    // Row 0 is left for the headings; the lines fill rows 1 to 200.
    grilla.SetRows(kLineas + 1);
    for (int f = 1; f <= kLineas; ++f) {
        // The same grid serves all the runs, so whatever an earlier one left in these rows is
        // blanked first.
        for (int c = 0; c < grilla.Cols(); ++c) grilla.SetTextMatrix(f, c, "");
        char kit[16];
        std::snprintf(kit, sizeof kit, "KIT-B%03d", (f - 1) % kKits);
        grilla.SetTextMatrix(f, 0, kit);
        grilla.SetTextMatrix(f, 1, "KIT");
        grilla.SetTextMatrix(f, 5, "UN");
        grilla.SetTextMatrix(f, 8, "3");
        grilla.SetTextMatrix(f, 41, "50");
        grilla.SetTextMatrix(f, 44, "UN");
    }
}

}  // namespace

bool RunInputsDischargeBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    const std::string que = "stock posting, 200 kit lines of 5 inputs (one from two lots), immediate";
    try {
        const auto copias = bench::BaseDemoCopiada("inputs_discharge", ArmaKits);
        platform::ui::FlexGrid grilla;
        std::vector<std::string> trazadas;
        bool limpio = true;
        // Filling the grid, opening the session and counting the rows stay outside the measured
        // time, which covers just the ActualizaStock call.
        const auto construye = [&] {
            ArmaGrilla(grilla);
            return bench::EnSesion(copias.first, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
                auto& db = sesion.principal;
                session::gUnidadNegocio = "   1";
                session::gCaja = "1";
                // The "PE" book is book 1 of the second book table.
                vouchers::numeracion::gTalonarioActual = 1;
                vouchers::ClsCmnCptes clase;
                vouchers::ClsCmnCptes::ArgumentosStock a;
                a.fecha = "20240315";
                // The deposit where ArmaKits put both lots.
                a.IdDeposito = "1";
                a.SignoRemota = -1;
                const double t =
                    bench::SegundosTrazados(trazadas, [&] { clase.ActualizaStock(grilla, "FC", kNumero, "0", a); });
                const long movimientos = bench::Cuenta(
                    db.gCnn, std::string("SELECT COUNT(*) FROM Drelkamor WHERE IdComprobante = '") + kNumero + "'");
                const long insumos = bench::Cuenta(db.gCnn, "SELECT COUNT(*) FROM Drelkamor WHERE TC = 'PE'");
                // Expects 200 movements and 200 * 6 = 1,200 input rows. With 1,000, the second lot
                // would not have been drawn on.
                if (a.HayError || movimientos != kLineas || insumos != kFilasDescarga) {
                    std::fprintf(stderr, "%s: %ld movements and %ld input rows written\n", que.c_str(), movimientos,
                                 insumos);
                    limpio = false;
                }
                limpio = limpio && sesion.OperadorLimpio();
                // The time is returned even after a wrong count, so the pair is completed; limpio
                // keeps the failure for the ratio line.
                return t;
            });
        };
        size_t repetidas = 0;
        // The whole trace goes as one batch. It is read when the lambda is called, so the posting
        // has to run first in each pair.
        const auto repite = [&] { return bench::SegundosDeLotes(copias.second, {trazadas}, repetidas); };
        // Both copies are cleared, since rows left from an earlier pair would double the counts to
        // 400 and 2,400 and make the two sides work on different tables.
        const auto restaura = [&] {
            BorraPosteo(copias.first);
            BorraPosteo(copias.second);
        };
        const bench::Pareadas corridas = bench::EnPares(construye, repite, bench::kCorridas, restaura);
        std::printf("%s: %.1f ms (bare sqlite3 %.1f ms, %zu statements)\n", que.c_str(),
                    bench::Mediana(corridas.capa) * 1000, bench::Mediana(corridas.cruda) * 1000, trazadas.size());
        return bench::LineaRatio(que, corridas, 3.0, limpio);
    } catch (const std::exception& e) {
        // An exception from the loading, the posting or the replay ends as a failed line instead
        // of leaving this function.
        return bench::LineaFallida("inputs discharge bench", e.what());
    }
}
