/*
 * Adds up a voucher's lines by rubro with TotalizadorControl and compares the time with the same
 * lookups on bare sqlite3 plus a plain sum of the cells. The database supplies just the rubros;
 * the task and article lines are written straight into grids that are built once and shared by the
 * runs. Each run traces its statements into a list, which the bare side then replays, so the layer
 * has to go first in every pair.
 */
#include "voucher_control_totals_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "vouchers/cmn_cptes.h"

namespace {

constexpr int kRubros = 50;
constexpr int kArticulos = 1000;
constexpr int kTareas = 100;

// Rubros 1 to kRubros, each with its description.
void ArmaRubros(const std::string& base) {
    // The code is right-aligned in four characters, so rubro 7 is stored as three spaces and a 7.
    // OR REPLACE lets the rows take the place of rubros that already have the same key.
    const std::string sql = "BEGIN;WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                            std::to_string(kRubros) +
                            ") INSERT OR REPLACE INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) "
                            "SELECT printf('%4d', i), 'RUBRO ' || i FROM n;COMMIT;";
    bench::EjecutaDesnuda(base, sql, "rubros");
}

}  // namespace

bool RunVoucherControlTotalsBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = bench::AplicacionQt();
    bool ok = true;
    try {
        const auto copias = bench::BaseDemoCopiada("control_totals", ArmaRubros);
        const std::string capa = copias.first, cruda = copias.second;

        platform::ui::FlexGrid tareas, articulos, otros, totales;
        tareas.SetCols(24);
        tareas.SetRows(kTareas + 1);
        for (int r = 1; r <= kTareas; ++r) {
            tareas.SetTextMatrix(r, 0, std::to_string(r));
            // Hours and minutes as text: row 7 holds "2:7" and row 64 holds "4:4".
            tareas.SetTextMatrix(r, 2, std::to_string(r % 5) + ":" + std::to_string(r % 60));
        }
        articulos.SetCols(120);
        articulos.SetRows(kArticulos + 1);
        for (int r = 1; r <= kArticulos; ++r) {
            articulos.SetTextMatrix(r, 0, std::to_string(r));
            articulos.SetTextMatrix(r, 8, std::to_string(r % 7 + 1));
            // Spreads the lines evenly, 20 to a rubro: row 1 goes to rubro 2, row 49 to rubro 50
            // and row 50 to rubro 1.
            articulos.SetTextMatrix(r, 28, std::to_string(r % kRubros + 1));
        }
        otros.SetCols(7);
        totales.SetCols(3);
        QTabWidget tabs;
        // The tab widget takes ownership of the pages, so they go with it.
        for (const char* t : {"Tareas", "Articulos", "Otros Conceptos"}) tabs.addTab(new QWidget, t);

        std::vector<std::string> trazadas;
        bool limpio = true;
        const auto corre = [&] {
            return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
                vouchers::ClsCmnCptes cls;
                const double t = bench::SegundosTrazados(trazadas, [&] {
                    cls.TotalizadorControl(tareas, articulos, otros, totales, vouchers::PestanasDe(tabs), true, false);
                });
                // 50 rubros and 5 further rows make 55. The 1000 equals the number of article
                // lines; the cells of column 8 would add up to 4003. As totales outlives the runs,
                // this also shows that a run does not pile its rows on those of the one before.
                const bool bien = totales.Rows() == kRubros + 5 && totales.TextMatrix(2, 1) == "1000";
                if (!bien) std::fprintf(stderr, "control totals: the grid holds other rows\n");
                limpio = limpio && bien && sesion.OperadorLimpio();
                return t;
            });
        };
        // The bare side: the lookups as the layer ran them, and the cells summed.
        double suma = 0;
        const bench::Pareadas corridas = bench::CorridasPareadas(cruda, corre, [&](sqlite3* db) {
            bench::CorreDesnudas(db, trazadas);
            // atof stops at the colon, so "2:7" counts as 2; the sum stands for the work of
            // reading the cells, not for a total of hours.
            for (int r = 1; r <= kTareas; ++r) suma += std::atof(tareas.TextMatrix(r, 2).c_str());
            for (int r = 1; r <= kArticulos; ++r) suma += std::atof(articulos.TextMatrix(r, 8).c_str());
        });
        std::printf("control totals, %d article lines in %d rubros and %d task lines: %.2f ms (bare sqlite3 %.2f ms, "
                    "%zu statements)\n",
                    kArticulos, kRubros, kTareas, bench::Mediana(corridas.capa) * 1000,
                    bench::Mediana(corridas.cruda) * 1000, trazadas.size());
        // Using the sum here also keeps the compiler from dropping the loops that make it.
        limpio = limpio && suma > 0;
        ok = bench::LineaRatio("control totals", corridas, 3.0, limpio);
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("control totals bench", e.what());
    }
    return ok;
}
