// The paged grid with the item window's settings on 10,000 and 1,000,000
// articles: LoadBvDBGrid until page 1's 5000 rows are in the inner grid,
// against bare sqlite3 reading the same rows (every column as text) right
// after each load, the load at 1M paired with the load at 10k after it; the
// medians of five such pairs.
#include "article_fixture.h"
#include "bench_common.h"
#include "paged_grid_bench.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/dbsetup/db_setup.h"

namespace {

using clock_t_ = std::chrono::steady_clock;

void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The demo database and `articulos` articles more (codes B00000001 and on),
// kept between runs (article_fixture.h).
std::string Build(int articulos) {
    bench::FixtureDeArticulos f;
    f.nombre = "pagedgrid-" + std::to_string(articulos);
    f.demo = true;
    f.filas = articulos;
    f.insercion =
        "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, COSTO, FhAlta, FhUltimoCosto) "
        "VALUES (?, ?, 'UN  ', '   1', '010101', ?, ?, ?)";
    f.liga = [](sqlite3_stmt* st, int i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "B%08d", i);
        sqlite3_bind_text(st, 1, buf, -1, SQLITE_TRANSIENT);
        std::snprintf(buf, sizeof buf, "ARTICULO DE PRUEBA %d", i);
        sqlite3_bind_text(st, 2, buf, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 100.25 + i % 1000);
        std::snprintf(buf, sizeof buf, "2024-%02d-%02d 00:00:00.000", 1 + i % 12, 1 + i % 28);
        sqlite3_bind_text(st, 4, buf, -1, SQLITE_TRANSIENT);
        std::snprintf(buf, sizeof buf, "2026-%02d-%02d 00:00:00.000", 1 + i % 3, 1 + i % 28);
        sqlite3_bind_text(st, 5, buf, -1, SQLITE_TRANSIENT);
    };
    bool reutilizada = false;
    return bench::ArmaFixtureDeArticulos(f, reutilizada);
}

// One bare read of page 1, in ms.
double Bare(sqlite3* db) {
    const auto t0 = clock_t_::now();
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "SELECT * FROM vt_pl_articulos ORDER BY Articulo LIMIT 5000", -1, &st, nullptr), db,
          "bare");
    size_t chars = 0;
    long filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            if (t) chars += std::string(reinterpret_cast<const char*>(t)).size();
        }
        ++filas;
    }
    sqlite3_finalize(st);
    if (filas != 5000) throw std::runtime_error("bare query read " + std::to_string(filas) + " rows");
    return std::chrono::duration<double, std::milli>(clock_t_::now() - t0).count();
}

struct Carga {
    double pagina1 = 0;  // ms until page 1 is in the grid
    double total = 0;    // ms of the whole load, count included
    long filas = 0;      // rows fetched by the load
};

// One load of a new grid on the main connection.
Carga Grid() {
    controls::pagedgrid::BvDbGrid g;
    g.resize(1000, 500);
    clock_t_::time_point inicio, enGrilla;
    QObject::connect(g.MsFlexGrid->model(), &QAbstractItemModel::modelReset, [&] {
        if (g.MsFlexGrid->Rows() == 5001 && enGrilla == clock_t_::time_point()) enGrilla = clock_t_::now();
    });
    g.SetPrimaryKey("Articulo");
    g.SetPageSize(5000L);
    g.Setsql("SELECT * FROM vt_pl_articulos  with(nolock) ");
    g.pColorIntercalado = true;
    g.SetColumnas(true);
    const long antes = g.FilasLeidas();
    inicio = clock_t_::now();
    g.LoadBvDBGrid();
    const auto fin = clock_t_::now();
    if (g.MsFlexGrid->Rows() != 5001 || enGrilla == clock_t_::time_point())
        throw std::runtime_error("the grid did not show 5000 rows");
    return {std::chrono::duration<double, std::milli>(enGrilla - inicio).count(),
            std::chrono::duration<double, std::milli>(fin - inicio).count(), g.FilasLeidas() - antes};
}

// One size's loads, each followed by the bare read of the same page.
struct Medicion {
    std::vector<double> pagina1, total, bare;  // one of each per load
    long filas = 0;                            // the most rows a load fetched
    bench::Pareadas Pares() const { return {pagina1, bare}; }
};

// A load of the grid on `cnn` (made the main connection's), then the bare
// read on `db`; page 1's milliseconds.
double Carga1(ado::Connection& cnn, sqlite3* db, Medicion& m) {
    database::gDBPrincipal().gCnn = cnn;
    const Carga c = Grid();
    const double b = Bare(db);
    m.pagina1.push_back(c.pagina1);
    m.total.push_back(c.total);
    m.bare.push_back(b);
    m.filas = std::max(m.filas, c.filas);
    return c.pagina1;
}

}  // namespace

bool RunPagedGridBench() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char nombre[] = "benchmarks";
    char* argv[] = {nombre, nullptr};
    QApplication app(argc, argv);
    database::NombreEjecutable() = "quendaril";
    bool ok = true;
    try {
        const std::string chico = Build(10000);
        const std::string grande = Build(1000000);
        auto& principal = database::gDBPrincipal();
        if (principal.gCnn.State() == ado::adStateOpen) principal.gCnn.Close();
        principal.gOpenFlag = true;
        principal.gEsAdmin = true;
        ado::Connection cnnChico, cnnGrande;
        cnnChico.Open("Provider=SQLite;Data Source=" + chico + ";");
        cnnGrande.Open("Provider=SQLite;Data Source=" + grande + ";");
        sqlite3* dbChico = bench::AbreDesnuda(chico, /*soloLectura=*/true);
        sqlite3* dbGrande = bench::AbreDesnuda(grande, /*soloLectura=*/true);
        // Each pair: the load at 1M with its bare read, then the load at 10k
        // with its own; the first pair warms both.
        Medicion enChico, enGrande;
        const bench::Pareadas tamanos = bench::EnPares([&] { return Carga1(cnnGrande, dbGrande, enGrande); },
                                                       [&] { return Carga1(cnnChico, dbChico, enChico); });
        for (Medicion* m : {&enChico, &enGrande})
            for (auto* v : {&m->pagina1, &m->total, &m->bare}) v->erase(v->begin());  // the warming pair's
        sqlite3_close(dbChico);
        sqlite3_close(dbGrande);
        cnnChico.Close();
        cnnGrande.Close();
        principal.gCnn = ado::Connection();
        principal.gOpenFlag = false;
        using bench::Mediana;
        std::printf("paged grid 10k: page 1 in %.1f ms (bare %.1f ms), load with count %.1f ms, rows fetched %ld\n",
                    Mediana(enChico.pagina1), Mediana(enChico.bare), Mediana(enChico.total), enChico.filas);
        std::printf("paged grid 1M: page 1 in %.1f ms (bare %.1f ms), load with count %.1f ms, rows fetched %ld\n",
                    Mediana(enGrande.pagina1), Mediana(enGrande.bare), Mediana(enGrande.total), enGrande.filas);
        ok = bench::LineaRatio("paged grid page 1 at 1M / bare sqlite3", enGrande.Pares(), 4.0, true);
        ok = bench::LineaRatio("paged grid page 1 at 1M / at 10k", tamanos, 1.5, true) && ok;
        std::printf("paged grid rows fetched per load: %ld (limit 5003) %s\n", enGrande.filas,
                    enGrande.filas <= 5003 ? "OK" : "OVER");
        ok = ok && enGrande.filas <= 5003;
    } catch (const std::exception& e) {
        ok = bench::LineaFallida("paged grid bench", e.what());
    }
    return ok;
}
