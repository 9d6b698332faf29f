// An article of 300 components, 60 tasks, 20 categories and 4 deposits with
// stock limits, loaded into the retail item window by its record load on the
// article's row: grids, categories, coefficients and limits filled. The
// statements the data layer sent (traced in their SQLite form) are replayed on
// bare sqlite3 right after each load, every row read; the median of the pairs.
#include "retail_load_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "items/window/window_interior.h"

namespace {

namespace fs = std::filesystem;

// These counts size the stored data and also serve as the expected results of each load.
// kDepositos also decides the "26" compared with PuntoPedido below, so a change here means working
// that literal out again.
constexpr int kComponentes = 300;
constexpr int kTareas = 60;
constexpr int kCategorias = 20;
constexpr int kDepositos = 4;

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using bench::Check;

// Pads a code on the right to the 25 characters of the stored key: "KIT-300" has 7, so it gets 18
// spaces. The code must not exceed 25 characters, because the unsigned subtraction would wrap and
// the string constructor would throw.
std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }
// Formats one number into a fixed 16 byte buffer, so at most 15 characters survive. The longest
// results here have seven, such as "CMP-300".
std::string Numerado(const char* formato, int n) {
    char b[16];
    std::snprintf(b, sizeof b, formato, n);
    return b;
}

// Builds the database from scratch and inserts everything as one script inside one transaction.
// Values are joined into the SQL as text, so none of them may contain a single quote.
void ArmaBase(const std::string& file) {
    platform::BuildDatabase(file, QUENDARIL_DB_DIR, /*replace=*/true);
    sqlite3* db = bench::AbreDesnuda(file);
    const std::string kit = Clave("KIT-300");
    std::string sql = "BEGIN;";
    // The article has three different units, for itself, UD_CPRA and UD_STOCK. The two S_TA_EQUIV
    // rows that follow link them, CJ to UN by 6 and UN to DOC by 12, so the load has coefficients
    // to find.
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_CPRA, UD_STOCK, IDTIPO, COSTO, Moneda, "
           "TasaIVA, Exento, ActualizaCosto) VALUES ('" + kit +
           "', 'ARTICULO DE 300 INSUMOS', 'UN  ', 'CJ  ', 'DOC ', '   1', 0, '   1', 21, 0, 1);";
    sql += "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('" + kit +
           "', 'CJ  ', 'UN  ', 6, 0);";
    sql += "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('" + kit +
           "', 'UN  ', 'DOC ', 12, 0);";
    // Each component needs two rows with the same padded code: its own article and its line in the
    // kit. Costs run from 100 to 399 and prices from 150 to 449, so no two components share a
    // value, and Renglon counts from 1.
    for (int j = 0; j < kComponentes; ++j) {
        const std::string c = Clave(Numerado("CMP-%03d", j + 1));
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, PRECIO1, Moneda, TasaIVA, "
               "Exento) VALUES ('" + c + "', 'INSUMO " + std::to_string(j + 1) + "', 'UN  ', '   1', " +
               std::to_string(100 + j) + ", " + std::to_string(150 + j) + ", '   1', 21, 0);";
        sql += "INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
               "VALUES ('" + kit + "', " + std::to_string(j + 1) + ", '" + c + "', 'UN  ', 2, 0);";
    }
    for (int t = 0; t < kTareas; ++t) {
        const std::string tarea = Numerado("T%03d", t + 1);
        sql += "INSERT INTO V_TA_TAREAS (IdTarea, DESCRIPCION, ValorCosto) VALUES ('" + tarea + "', 'TAREA " +
               tarea + "', 3600);";
        sql += "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Descripcion, Minutos, Segundos) VALUES ('" +
               kit + "', '" + tarea + "', 'TAREA', 5, 30);";
    }
    // The category code is right-aligned in four characters, " 100" to " 119". The same string
    // goes into the category table and into the article's relation, so the two rows match.
    for (int k = 0; k < kCategorias; ++k) {
        const std::string cat = Numerado("%4d", 100 + k);
        sql += "INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('" + cat + "', 'CATEGORIA " +
               std::to_string(k + 1) + "');";
        sql += "INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('" + kit + "', '" + cat + "');";
    }
    // Deposits "   1" to "   4" get minimums 5, 6, 7 and 8, which add up to 26, and maximums 50 to
    // 53.
    for (int d = 0; d < kDepositos; ++d)
        sql += "INSERT INTO V_TA_DEPOSITO_MM (IdArticulo, IdDeposito, Minimo, Maximo) VALUES ('" + kit + "', '" +
               Numerado("%4d", d + 1) + "', " + std::to_string(5 + d) + ", " + std::to_string(50 + d) + ");";
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

}  // namespace

bool RunRetailLoadBench() {
    const auto app = bench::AplicacionQt();

    const fs::path dir = bench::CarpetaDeLaCorrida("carga_minorista");
    // The last argument replaces a value already present in the environment, and the call comes
    // before the session is opened.
    setenv("QUENDARIL_INI", dir.string().c_str(), 1);
    const std::string base = (dir / "base.db").string();
    ArmaBase(base);
    // The window works on one copy and the bare replay on the other, both taken from the finished
    // base.
    const auto [capa, cruda] = bench::CopiasDeLaBase(base);

    std::vector<std::string> trazadas;
    bench::SesionDelBanco sesion(capa, /*trazada=*/true);
    auto& principal = sesion.principal;
    int filas = 0, tareas = 0;
    // Stays false once one load comes up short, while filas and tareas keep only the figures of
    // the latest load.
    bool completas = true;
    // Each run a window of its own loading the article's row; its statements
    // are those the bare run right after it replays.
    const auto carga = [&] {
        items::ventana::FrmMA_ArticulosSuper w;
        // Form_Load is not called in this run, so these two settings are put in place by hand
        // before the record is loaded.
        InteriorBase::CantidadDecimales(w) = 2;
        InteriorBase::ModificaPrecios(w) = true;
        const std::string kit = Clave("KIT-300");
        // The article's row is opened before the timed call, since CargarRegistro works from this
        // recordset. Only CargarRegistro runs inside the lambda handed to SegundosTrazados.
        principal.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '" + kit + "'", InteriorBase::rcsArticulo(w),
                                 principal.gCnn);
        items::PonTextoControl(w.txtFields[0], kit);
        const double t = bench::SegundosTrazados(trazadas, [&] { InteriorRetail::CargarRegistro(w); });
        // Row 0 is the grid's heading, so 300 components give 301 rows.
        filas = InteriorBase::MSFlexGrid2(w)->Rows() - 1;
        tareas = InteriorBase::MSFlexGrid4(w)->Rows() - 1;
        // The load counts as complete only with 300 components, 60 tasks, 22 category entries (the
        // 20 stored plus 2) and an order point of 26, the sum of the four deposit minimums.
        completas = completas && filas == kComponentes && tareas == kTareas &&
                    InteriorBase::Categorias(w).size() == static_cast<size_t>(kCategorias + 2) && w.TextoCampo("PuntoPedido") == "26";
        return t;
    };
    // The replay lambda holds trazadas by reference, so it runs the statements of the load just
    // before it and not those of an earlier one.
    const bench::Pareadas corridas =
        bench::CorridasPareadas(cruda, carga, [&](sqlite3* db) { bench::CorreDesnudas(db, trazadas); });
    bench::DejaDeTrazar();
    const bool limpio = sesion.OperadorLimpio() && completas;
    principal.gCnn.Close();

    char que[192];
    std::snprintf(que, sizeof que,
                  "retail load (%d components, %d tasks, %d categories, %d deposits; %zu statements, %.3f s)", filas,
                  tareas, kCategorias, kDepositos, trazadas.size(), bench::Mediana(corridas.capa));
    // The ratio limit is 4.0. An incomplete load or an unclean operator is passed on through
    // limpio, so a fast time alone does not pass.
    return bench::LineaRatio(que, corridas, 4.0, limpio);
}
