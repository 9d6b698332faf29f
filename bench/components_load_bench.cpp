// An article of 200 components (each an article with its cost and a sale-list
// price) and 20 tasks, loaded into the standard item window by Enter on its
// code: the grids filled and every row costed through the field check. The
// statements the data layer sent (traced in their SQLite form) are then
// replayed on bare sqlite3, every row read.
#include "components_load_bench.h"

#include <sqlite3.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kComponentes = 200;
constexpr int kTareas = 20;

std::vector<std::string>* gTrazadas = nullptr;

int Traza(unsigned tipo, void*, void* p, void* x) {
    if (tipo != SQLITE_TRACE_STMT || !gTrazadas) return 0;
    if (const char* texto = static_cast<const char*>(x); texto && std::strncmp(texto, "--", 2) == 0) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    if (sql) {
        if (std::strncmp(sql, "--", 2) != 0) gTrazadas->push_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}
int AlAbrir(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Traza, nullptr);
    return SQLITE_OK;
}

void Check(int rc, sqlite3* db, const std::string& what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}
std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }
std::string Componente(int j) {
    char b[16];
    std::snprintf(b, sizeof b, "CMP-%03d", j + 1);
    return b;
}
std::string Tarea(int t) {
    char b[8];
    std::snprintf(b, sizeof b, "T%03d", t + 1);
    return b;
}

void ArmaBase(const std::string& file) {
    platform::BuildDatabase(file, QUENDARIL_DB_DIR, /*replace=*/true);
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db), db, "open");
    ado::sqlfuncs::Register(db);
    std::string sql = "BEGIN;";
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, Moneda, TasaIVA, Exento) VALUES ('" +
           Clave("BOM-200") + "', 'ARTICULO DE 200 INSUMOS', 'UN  ', '   1', 0, '   1', 21, 0);";
    for (int j = 0; j < kComponentes; ++j) {
        const std::string c = Clave(Componente(j));
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, PRECIO1, Moneda, TasaIVA, "
               "Exento) VALUES ('" + c + "', 'INSUMO " + Componente(j) + "', 'UN  ', '   1', " +
               std::to_string(100 + j) + ", " + std::to_string(150 + j) + ", '   1', 21, 0);";
        sql += "INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
               "VALUES ('" + Clave("BOM-200") + "', " + std::to_string(j + 1) + ", '" + c + "', 'UN  ', 2, " +
               std::to_string(j % 2) + ");";
    }
    for (int t = 0; t < kTareas; ++t) {
        sql += "INSERT INTO V_TA_TAREAS (IdTarea, DESCRIPCION, ValorCosto) VALUES ('" + Tarea(t) + "', 'TAREA " +
               Tarea(t) + "', 3600);";
        sql += "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Descripcion, Minutos, Segundos) VALUES ('" +
               Clave("BOM-200") + "', '" + Tarea(t) + "', 'TAREA', 5, 30);";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunComponentsLoadBench() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char nombre[] = "benchmarks";
    char* argv[] = {nombre, nullptr};
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QApplication>(argc, argv);

    const fs::path dir = fs::temp_directory_path() / "quendaril-bench-insumos";
    fs::create_directories(dir);
    setenv("QUENDARIL_INI", dir.string().c_str(), 1);
    const std::string base = (dir / "base.db").string();
    ArmaBase(base);
    const std::string capa = (dir / "capa.db").string();
    const std::string cruda = (dir / "cruda.db").string();
    fs::copy_file(base, capa, fs::copy_options::overwrite_existing);
    fs::copy_file(base, cruda, fs::copy_options::overwrite_existing);

    std::vector<std::string> trazadas;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(AlAbrir));
    platform::ui::ScriptedOperator op;
    platform::ui::OperatorGuard guardia(op);
    database::LiberaInstancias();  // whatever an earlier bench left open
    auto& principal = database::gDBPrincipal();
    principal.gCnn.Open("Provider=SQLite;Data Source=" + capa + ";");
    principal.gOpenFlag = true;
    database::gUsuarioSistema() = "BENCH";
    session::ReiniciaConfiguracion();
    double tCapa = 0;
    int filas = 0, tareas = 0;
    bool costeadas = true;
    {
        items::ventana::FrmMA_Articulos w;
        w.Form_Load();
        items::PonTextoControl(w.txtFields[0], "BOM-200");
        int enter = 13;
        gTrazadas = &trazadas;
        const auto t0 = std::chrono::steady_clock::now();
        w.txtFields_KeyDown(0, enter, 0);
        tCapa = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gTrazadas = nullptr;
        filas = w.MSFlexGrid2->Rows() - 1;
        tareas = w.MSFlexGrid4->Rows() - 1;
        for (int r = 1; r <= filas; ++r) costeadas = costeadas && !w.MSFlexGrid2->TextMatrix(r, 5).empty();
        for (int r = 1; r <= tareas; ++r) costeadas = costeadas && !w.MSFlexGrid4->TextMatrix(r, 4).empty();
    }
    sqlite3_reset_auto_extension();
    const bool limpio = op.Unexpected().empty() && op.Leftover().empty() && filas == kComponentes &&
                        tareas == kTareas && costeadas;
    principal.gCnn.Close();

    sqlite3* db = nullptr;
    Check(sqlite3_open(cruda.c_str(), &db), db, "open");
    ado::sqlfuncs::Register(db);
    const auto t1 = std::chrono::steady_clock::now();
    for (const std::string& s : trazadas) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columnas; ++c) sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    }
    const double tCruda = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    sqlite3_close(db);

    const double ratio = tCruda > 0 ? tCapa / tCruda : 0;
    const bool ok = limpio && ratio <= 3.0;
    std::printf("components load (%d components, %d tasks, each costed; %zu statements, %.3f s) ratio: %.2f "
                "(limit 3.00) %s\n",
                filas, tareas, trazadas.size(), tCapa, ratio, ok ? "OK" : "OVER");
    std::fflush(stdout);
    return ok;
}
