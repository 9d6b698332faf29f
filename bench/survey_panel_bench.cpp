// The sale grid's cell entry (MSFlexGrid6_EnterCell: the editor set up for
// the column, then MostrarCompulsaOferta) on price rows chosen across a table
// of 1,000,000, one in five with a survey and one in five with an offer; the
// statements the data layer sent (traced in their SQLite form) are run on
// bare sqlite3 after each pass, prepared and read whole each time, as the
// layer does; the median of five such pairs.
#include "survey_panel_bench.h"

#include "article_fixture.h"
#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kFilas = 1000000;
constexpr int kEntradas = 400;
constexpr int kPrimerId = 10000000;  // past the demo's price rows

using itemstest::InteriorRetail;
using bench::Check;

// The price rows of 1,000 lists of 1,000 articles; the n-th links a survey
// when n is a multiple of 5 and an offer when n - 1 is, numbered as the row.
// The rows go in already in their stored form: the tables' triggers and
// secondary indexes are set aside during the load and made again after it.
void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-200000;", nullptr,
                       nullptr, nullptr),
          db, "pragmas");
    const std::vector<std::string> despues =
        bench::ApartaIndicesYDisparadores(db, "'Tormiral', 'v_mv_compulsa', 'v_mv_insert'");
    std::string sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kFilas) +
        ") INSERT INTO Tormiral (ID, IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO4, IDCOMPULSA, "
        "IDINSERT) SELECT " + std::to_string(kPrimerId) + " + i, printf('%4d', 1000 + (i - 1) / 1000), 'LISTA', printf('%25d', 500000 + (i - 1) % 1000), "
        "'V', 0, 1000.0, 1300.0, CASE WHEN i % 5 = 0 THEN " + std::to_string(kPrimerId) + " + i ELSE 0 END, CASE WHEN i % 5 = 1 THEN " +
        std::to_string(kPrimerId) + " + i ELSE 0 END FROM n;"
        "INSERT INTO v_mv_compulsa (idcompulsa, idarticulo, fechacarga, usuario, competidor1, competidor2, "
        "competidor3, compulsa1, compulsa2, compulsa3, observaciones) SELECT ID, IDARTICULO, '2026-12-03 00:00:00.000', "
        "'BENCH', 'Uno', 'Dos', '', 1250.5, 1299, 1310, 'relevado' FROM Tormiral WHERE IDCOMPULSA <> 0;"
        "INSERT INTO v_mv_insert (idinsert, idarticulo, VigenciaDesde, VigenciaHasta, PrecioOferta) SELECT ID, "
        "IDARTICULO, '2026-12-01 00:00:00.000', '2026-12-31 00:00:00.000', 1199.9 FROM Tormiral WHERE IDINSERT <> 0;"
        "";
    for (const std::string& c : despues) sql += c + ";";
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunSurveyPanelBench() {
    const auto app = bench::AplicacionQt();

    const auto [capa, cruda] = bench::BaseDemoCopiada("compulsa", ArmaBase);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    bench::Pareadas corridas;
    int conPanel = -1, esperados = 0;
    bool limpioPasadas = true;
    {
        items::ventana::FrmMA_ArticulosSuper w;
        auto& g = *InteriorRetail::MSFlexGrid6(w);
        // A grid of the main layout's titles, one row per price row entered.
        const std::vector<std::string> titulos = {"LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "Compulsa ",
                                                  "Sugerido ", "Oferta ", "Oferta_Desde", "Oferta_Hasta", "ConIVA",
                                                  "", "ID"};
        std::vector<std::string> celdas = titulos;
        for (int k = 0; k < kEntradas; ++k) {
            // Rows spread over the table: with a survey, an offer or neither.
            const int id = 1 + static_cast<int>((static_cast<long long>(k) * 2499) % kFilas);
            if (k > 0 && (id % 5 == 0 || id % 5 == 1)) ++esperados;
            std::vector<std::string> fila(titulos.size());
            fila[0] = "LISTA " + std::to_string(k);
            fila[titulos.size() - 2] = "L";
            fila[titulos.size() - 1] = std::to_string(kPrimerId + id);
            celdas.insert(celdas.end(), fila.begin(), fila.end());
        }
        g.Fill(kEntradas + 1, static_cast<int>(titulos.size()), celdas);
        g.SetCol(1);
        InteriorRetail::GrillaVentasActiva(w) = true;
        // Each pass begins on row 1, whose entry warms the connection, and
        // counts the panels it showed.
        const auto pasada = [&] {
            g.SetRow(1);
            int paneles = 0;
            const double t = bench::Segundos([&] {
                for (int r = 2; r <= kEntradas; ++r) {
                    g.SetRow(r);  // LeaveCell, EnterCell
                    if (!InteriorRetail::FrmCompulsa(w)->isHidden()) ++paneles;
                }
            });
            if (conPanel < 0) conPanel = paneles;
            limpioPasadas = limpioPasadas && paneles == conPanel;
            return t;
        };
        // A first pass, traced, warms the connection and the pages read.
        bench::TrazaEn(&trazadas);
        pasada();
        bench::TrazaEn(nullptr);
        corridas = bench::CorridasPareadas(cruda, pasada, [&](sqlite3* db) {
            for (const std::string& s : trazadas) bench::ConsultaDesnuda(db, s);
        });
    }
    bench::DejaDeTrazar();
    const bool limpio = limpioPasadas && sesion.OperadorLimpio() && conPanel == esperados &&
                        trazadas.size() == 2u * (kEntradas - 1);
    principal.gCnn.Close();

    char que[200];
    std::snprintf(que, sizeof que,
                  "survey panel cell entry (%d rows, %d entries, %d panels, %zu statements, %.3f s)", kFilas,
                  kEntradas - 1, conPanel, trazadas.size(), bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
