// An article with 3,000 history rows (a third of them in one of two lists),
// loaded into the retail window's history grid by its button. The bare side
// runs the history query and, for each of the 500 rows, the earlier-value
// query of each value cell shown that is not zero, right after each load; the
// median of the pairs.
#include "price_history_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// One row per hour, so the 500 newest are rows 2500 to 2999.
constexpr int kFilas = 3000;
// Nine characters and sixteen spaces make 25. The bare queries compare IDARTICULO with =, so they
// must carry the same padding as the inserted rows.
const std::string kCodigo = "HIST-3000" + std::string(16, ' ');

using itemstest::InteriorBase;
using bench::Check;

// Gives a quoted SQL literal: row 3 goes to '   1', row 6 to '   2', rows 4 and 5 to no list.
std::string Lista(int i) { return i % 3 == 0 ? (i % 2 ? "'   1'" : "'   2'") : "''"; }

void ArmaBase(const std::string& file) {
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;";
    for (int i = 0; i < kFilas; ++i) {
        char fecha[32];
        // Months are cut at 28 days so that each date exists. Row 2999 is day 124 of month 4,
        // written as 2020-05-13 23:00.
        const int dia = i / 24, mes = dia / 28;
        std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d %02d:00:00.000", 2020 + mes / 12, 1 + mes % 12,
                      1 + dia % 28, i % 24);
        // 37 and 50 share no factor, so two rows less than 50 apart never hold the same value. The
        // previous row of the same list is at most a few rows back, which makes each comparison a
        // real variation.
        const std::string v = std::to_string(100 + (i * 37) % 50);
        // precio3 is zero in every seventh row, which exercises the skipping of zero cells and of
        // zero earlier values.
        sql += "INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, "
               "precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista) VALUES ('" +
               kCodigo + "', '" + fecha + "', 'BENCH', " + v + ", 0, " + v + ", " + v + ", " +
               (i % 7 ? v : "0") + ", " + v + ", " + v + ", " + v + ", " + v + ", " + v + ", '   1', 'cambio', " +
               Lista(i) + ");";
    }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
}

// The history query and every cell's earlier-value query, as the window
// sends them on SQLite, read to the end.
void CorridaDesnuda(sqlite3* db, int& consultas) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT * FROM V_MV_PRECIOSHIS WHERE IDARTICULO = '" + kCodigo +
                            "' ORDER BY FECHAHORA DESC LIMIT 500";
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), db, "history");
    const int columnas = sqlite3_column_count(st);
    // Columns are located by name because SELECT * leaves their positions to the table.
    int colId = -1, colLista = -1, colCosto = -1;
    for (int c = 0; c < columnas; ++c) {
        const std::string n = sqlite3_column_name(st, c);
        if (n == "ID") colId = c;
        if (n == "idLista") colLista = c;
        if (n == "Costo") colCosto = c;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Reading each column as text makes the bare side pay for fetching the whole row too.
        for (int c = 0; c < columnas; ++c) sqlite3_column_text(st, c);
        // Copied into a string, since the text sqlite3 returns does not outlive the next step of
        // the statement.
        const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(st, colId));
        const unsigned char* l = sqlite3_column_text(st, colLista);
        std::string lista = l ? reinterpret_cast<const char*>(l) : "";
        // For a text of spaces alone the first erase gets npos and empties it; the second then
        // starts at npos + 1, which is 0, and does nothing.
        lista.erase(0, lista.find_first_not_of(' '));
        lista.erase(lista.find_last_not_of(' ') + 1);
        for (int clase = 0; clase <= 8; ++clase) {
            // Class 0 is the cost and 1 to 8 the prices. A row without a list compares classes 0
            // to 3, a row of a list 4 to 8.
            if (lista.empty() ? clase > 3 : clase < 4) continue;
            const int col = clase == 0 ? colCosto : colCosto + 1 + clase;  // precio1.. follow Impuestos
            if (sqlite3_column_double(st, col) == 0) continue;
            const std::string nombre = clase == 0 ? "Costo" : "Precio" + std::to_string(clase);
            // Takes the nearest earlier value above zero within the same list, or among the rows
            // without one. Over the 500 rows this comes to 2118 queries: 1288 for the 334 rows
            // without a list and 830 for the 166 others.
            const std::string q = "SELECT " + nombre + " AS Valor FROM V_MV_PRECIOSHIS WHERE " + nombre +
                                  ">0 AND IDARTICULO='" + kCodigo + "'" +
                                  (lista.empty() ? " AND (IDLISTA IS NULL OR LTRIM(IDLISTA)='')"
                                                 : " AND ltrim(IDLISTA)='" + lista + "'") +
                                  " AND ID<" + id + " ORDER BY ID DESC LIMIT 1";
            bench::ConsultaDesnuda(db, q);
            ++consultas;
        }
    }
    sqlite3_finalize(st);
}

}  // namespace

bool RunPriceHistoryBench() {
    const auto app = bench::AplicacionQt();

    const std::string base = bench::BaseDemo(bench::CarpetaDeLaEstacion("historial", false));
    // The rows go in before the copies are made, so both sides start from the same history.
    ArmaBase(base);
    const auto [capa, cruda] = bench::CopiasDeLaBase(base);

    bench::SesionDelBanco sesion(capa);
    auto& op = sesion.op;
    auto& principal = sesion.principal;
    bench::Pareadas corridas;
    int filas = 0, variaciones = 0, consultas = 0;
    {
        // The block ends the window's life before the connection is closed below.
        items::ventana::FrmMA_ArticulosSuper w;
        items::PonTextoControl(w.txtFields[0], "HIST-3000");
        // Only the click on the button is timed; the window and its article code are set up once
        // for all the runs.
        corridas = bench::CorridasPareadas(
            cruda, [&] { return bench::Segundos([&] { InteriorBase::CmdPreciosHis(w)->click(); }); },
            [&](sqlite3* db) {
                // Reset on each run, so the count printed is that of one run and not the sum.
                consultas = 0;
                CorridaDesnuda(db, consultas);
            });
        filas = InteriorBase::MSFlexGrid1(w)->Rows() - 1;
        // Counts the cells showing a percentage after the last load, as proof that the variations
        // were worked out and not just the rows listed.
        for (int r = 1; r <= filas; ++r)
            for (int c = 1; c <= 10; ++c)
                if (InteriorBase::MSFlexGrid1(w)->TextMatrix(r, c).find('%') != std::string::npos) ++variaciones;
    }
    const bool limpio = op.Unexpected().empty() && op.Leftover().empty() && filas == 500 && variaciones > 1000;
    principal.gCnn.Close();

    // The one added to consultas is the history query itself.
    char que[160];
    std::snprintf(que, sizeof que, "price history (500 of %d rows, %d variations; bare: %d queries; %.3f s)", kFilas,
                  variaciones, consultas + 1, bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio);
}
