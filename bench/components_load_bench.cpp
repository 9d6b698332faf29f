// An article of 200 components (each an article with its cost and a sale-list
// price) and 20 tasks, loaded into the standard item window by Enter on its
// code: the grids filled and every row costed through the field check. The
// statements the data layer sent (traced in their SQLite form) are replayed on
// bare sqlite3 right after each load, every row read; the median of the pairs.
#include "components_load_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

namespace {

constexpr int kComponentes = 200;
constexpr int kTareas = 20;

using itemstest::InteriorBase;
using bench::Check;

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
    sqlite3* db = bench::AbreDesnuda(file);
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
    const auto app = bench::AplicacionQt();

    const auto [capa, cruda] = bench::BaseDemoCopiada("insumos", ArmaBase);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    int filas = 0, tareas = 0;
    bool costeadas = true, completas = true;
    // Each run a window of its own, loaded by Enter on the code; its
    // statements are those the bare run right after it replays.
    const auto carga = [&] {
        items::ventana::FrmMA_Articulos w;
        w.Form_Load();
        items::PonTextoControl(w.txtFields[0], "BOM-200");
        int enter = 13;
        const double t = bench::SegundosTrazados(trazadas, [&] { InteriorBase::txtFields_KeyDown(w, 0, enter, 0); });
        filas = InteriorBase::MSFlexGrid2(w)->Rows() - 1;
        tareas = InteriorBase::MSFlexGrid4(w)->Rows() - 1;
        completas = completas && filas == kComponentes && tareas == kTareas;
        for (int r = 1; r <= filas; ++r) costeadas = costeadas && !InteriorBase::MSFlexGrid2(w)->TextMatrix(r, 5).empty();
        for (int r = 1; r <= tareas; ++r) costeadas = costeadas && !InteriorBase::MSFlexGrid4(w)->TextMatrix(r, 4).empty();
        return t;
    };
    const bench::Pareadas corridas =
        bench::CorridasPareadas(cruda, carga, [&](sqlite3* db) { bench::CorreDesnudas(db, trazadas); });
    bench::DejaDeTrazar();
    const bool limpio = sesion.OperadorLimpio() && completas && costeadas;
    principal.gCnn.Close();

    char que[160];
    std::snprintf(que, sizeof que, "components load (%d components, %d tasks, each costed; %zu statements, %.3f s)",
                  filas, tareas, trazadas.size(), bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
