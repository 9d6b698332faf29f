/*
 * Times the posting of a stock voucher from a grid, with its movements and cost entry, against
 * bare sqlite3 replaying the traced statements. The two modes go through the same function, one
 * after the other, on the same pair of database copies and with the same voucher number, so the
 * rows of one run must be gone before the next. Each layer run refills the grid, posts it in a
 * session of its own and checks the row counts; the replay then uses the trace it left.
 */
#include "stock_posting_bench.h"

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
#include "session/statement_runner.h"
#include "vouchers/cmn_cptes.h"

namespace {

constexpr int kArticulos = 300;
constexpr int kCuentas = 10;
constexpr int kLineas = 1000;
constexpr int kConLotes = 100;
constexpr int kArticuloInicial = 600001;
// 900 lines give one movement each and 100 lines give two, one per lot: 1,100.
constexpr int kMovimientos = kLineas + kConLotes;
// The entry check in Linea looks for the eight digits after the first four, 00007001, so the two
// literals have to change together.
const char* const kNumero = "000100007001X";

// Articles kArticuloInicial on, each bought into one of ten accounts in turn.
void ArmaArticulos(const std::string& base) {
    // With i from 0 to 299, i = 12 gives code 600013 and account 5.9.03.
    const std::string sql =
        "BEGIN;WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kArticulos - 1) +
        ") INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CuentaProveedor, CuentaContableC) "
        "SELECT printf('%25d', " +
        std::to_string(kArticuloInicial) +
        " + i), 'ARTICULO POSTEADO ' || i, 'UN  ', 10, '2001', printf('5.9.%02d', 1 + i % " +
        std::to_string(kCuentas) + ") FROM n;DELETE FROM MV_ASIENTOS;COMMIT;";
    bench::EjecutaDesnuda(base, sql, "articles");
}

void BorraPosteo(const std::string& archivo) {
    // Only this voucher's rows leave Drelkamor, while MV_ASIENTOS is emptied whole, the state
    // ArmaArticulos gave it.
    const std::string sql = std::string("BEGIN;DELETE FROM Drelkamor WHERE IdComprobante = '") + kNumero +
                            "';DELETE FROM MV_ASIENTOS;COMMIT;";
    bench::EjecutaDesnuda(archivo, sql, "clear posting");
}

// A reception of 1,000 lines; every tenth line brings two lots.
void ArmaGrilla(platform::ui::FlexGrid& grilla) {
    grilla.setObjectName("MSFlexGrid2");
    grilla.SetCols(120);
    grilla.SetRows(kLineas + 1);
    for (int f = 1; f <= kLineas; ++f) {
        // The same grid object serves all runs of a mode, so the line's cells are blanked first
        // and nothing a previous posting wrote there remains.
        for (int c = 0; c < grilla.Cols(); ++c) grilla.SetTextMatrix(f, c, "");
        grilla.SetTextMatrix(f, 0, std::to_string(kArticuloInicial + (f - 1) % kArticulos));
        grilla.SetTextMatrix(f, 1, "ARTICULO POSTEADO");
        grilla.SetTextMatrix(f, 5, "UN");
        grilla.SetTextMatrix(f, 8, std::to_string(3 + f % 3));
        grilla.SetTextMatrix(f, 41, "10.25");
        if (f % (kLineas / kConLotes) == 0) {
            grilla.SetTextMatrix(f, 23, "1");
            grilla.SetTextMatrix(f, 24, "|LA-" + std::to_string(f) + "|LB-" + std::to_string(f) + "|");
            grilla.SetTextMatrix(f, 25, "|2|" + std::to_string(1 + f % 3) + "|");
        }
    }
}

bool Linea(const std::string& que, const std::string& capa, const std::string& cruda, bool sentencias) {
    platform::ui::FlexGrid grilla;
    std::vector<std::string> trazadas;
    bool limpio = true;
    const auto construye = [&] {
        // Filled before the session and the clock start, so the cost of the grid is not measured.
        ArmaGrilla(grilla);
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            auto& db = sesion.principal;
            session::gUnidadNegocio = "   1";
            session::gCaja = "1";
            vouchers::ClsCmnCptes clase;
            vouchers::ClsCmnCptes::ArgumentosStock a;
            a.fecha = "20240315";
            a.IdDeposito = "1";
            a.GeneraSentenciaSQL = sentencias;
            bool fallo = false;
            const double t = bench::SegundosTrazados(trazadas, [&] {
                clase.ActualizaStock(grilla, "IR", kNumero, "0", a);
                // In statement mode the posting leaves its text in a.SqlTemp and the script runner
                // executes it. Both steps are inside the timed block, so the two modes are
                // measured up to the same result.
                if (sentencias) {
                    long numero = 0;
                    std::string lote, texto;
                    session::GActualizarDatoScript({a.SqlTemp}, fallo, numero, false, false, lote, texto, true);
                }
            });
            const long filas = bench::Cuenta(
                db.gCnn, std::string("SELECT COUNT(*) FROM Drelkamor WHERE IdComprobante = '") + kNumero + "'");
            const long asiento = bench::Cuenta(db.gCnn, "SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO = '00007001'");
            // Either failure flag or a count other than 1,100 movements and 11 entry rows marks
            // the whole mode as not clean; the remaining runs still take place.
            if (a.HayError || fallo || filas != kMovimientos || asiento != kCuentas + 1) {
                std::fprintf(stderr, "%s: %ld movements and %ld entry lines written\n", que.c_str(), filas, asiento);
                limpio = false;
            }
            limpio = limpio && sesion.OperadorLimpio();
            return t;
        });
    };
    size_t repetidas = 0;
    // The braces pass the whole trace as a single batch, built at each call from what the latest
    // layer run recorded.
    const auto repite = [&] { return bench::SegundosDeLotes(cruda, {trazadas}, repetidas); };
    const auto restaura = [&] {
        BorraPosteo(capa);
        BorraPosteo(cruda);
    };
    const bench::Pareadas corridas = bench::EnPares(construye, repite, bench::kCorridas, restaura);
    std::printf("%s: %.1f ms (bare sqlite3 %.1f ms, %zu statements)\n", que.c_str(),
                bench::Mediana(corridas.capa) * 1000, bench::Mediana(corridas.cruda) * 1000, trazadas.size());
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}

}  // namespace

bool RunStockPostingBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("stock_posting", ArmaArticulos);
        // The call stands before && so that a mode still runs and prints its line when an earlier
        // result was false.
        ok = Linea("stock posting, 1,000 lines (100 with two lots), immediate", copias.first, copias.second, false) &&
             ok;
        ok = Linea("stock posting, 1,000 lines (100 with two lots), statements built and run", copias.first,
                   copias.second, true) &&
             ok;
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("stock posting bench", e.what());
    }
    return ok;
}
