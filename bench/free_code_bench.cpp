// cmdlibre_Click on a retail window whose item table holds the numeric codes
// 1 to 100,000 (no gap: the scan reads them all and proposes 100,001). The
// statements the data layer sent (traced in their SQLite form: the window's
// clearing, the ordered scan, the probes, the greatest code) are run on bare
// sqlite3 after each pass, each prepared and stepped whole; the median of
// five such pairs.
#include "free_code_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/forms/control_utility.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kCodigos = 100000;

using itemstest::InteriorRetail;
using bench::Check;

// Only the numeric codes 1 to kCodigos (right-aligned in 25), besides the
// demo's other codes.
void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    const std::string sql =
        "BEGIN;"
        "DELETE FROM Quendaril WHERE substr(IDARTICULO, 1, 1) = ' ';"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kCodigos) +
        ") INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) SELECT printf('%25d', i), 'ARTICULO ' || i FROM n;"
        "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunFreeCodeBench() {
    const auto app = bench::AplicacionQt();
    const auto [capa, cruda] = bench::BaseDemoCopiada("codigo_libre", ArmaBase);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    bench::Pareadas corridas;
    bool propuesto = true;
    {
        items::ventana::FrmMA_ArticulosSuper w;
        w.Form_Load();
        w.DetalleOn(true);
        const auto pasada = [&] {
            const double t = bench::Segundos([&] { InteriorRetail::cmdlibre_Click(w); });
            propuesto = propuesto && items::TextoControl(w.txtFields[0]) == std::to_string(kCodigos + 1);
            return t;
        };
        // A first pass, traced, warms the connection.
        bench::SegundosTrazados(trazadas, [&] { pasada(); });
        corridas = bench::CorridasPareadas(cruda, pasada, [&](sqlite3* db) {
            for (const std::string& s : trazadas) bench::ConsultaDesnuda(db, s);
        });
    }
    bench::DejaDeTrazar();
    const bool operadorLimpio = sesion.OperadorLimpio();
    const bool escaneo = std::any_of(trazadas.begin(), trazadas.end(), [](const std::string& s) {
        return s.find("ORDER BY IDARTICULO ASC") != std::string::npos;
    });
    const bool limpio = propuesto && escaneo && operadorLimpio;
    principal.gCnn.Close();

    char que[200];
    std::snprintf(que, sizeof que, "cmdlibre free code (%d codes, %zu statements, %.3f s)", kCodigos,
                  trazadas.size(), bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
