// Saving new articles through the standard item window (eight sale lists, ten
// components, two tasks, three working units and four bar-code units each,
// with two categories), beside the same rows inserted by bare sqlite3, one
// transaction per article, right after each run; both from a copy of the
// same demo database; the median of the pairs.
#include "save_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "items/window/window_interior.h"

namespace {

// PreparaVentana types these articles into the window and FilasCrudas writes the same ones for
// bare sqlite3, so a change to one side has to be made to the other or the ratio compares
// different work.
constexpr int kArticulos = 40;
const char* const kUnidades[3][2] = {{"CJ", "12"}, {"PQ", "6"}, {"BU", "24"}};
// Coefficients are written with a decimal comma, as they are typed into the window. FilasCrudas
// does not read this table: it repeats the four units as SQL numbers with a point, 2.5 for "2,5".
const char* const kBarras[4][2] = {{"DOC", "12"}, {"ROL", "50"}, {"KG", "2,5"}, {"M", "0,5"}};

using itemstest::InteriorBase;
using bench::Check;

// Pads with blanks on the right: "UN" with n = 4 gives 'UN  ', and GB-1000 gets 18 blanks to reach
// 25. The text must not be longer than n, because the subtraction is unsigned and would wrap to a
// huge length.
std::string Clave(const std::string& c, size_t n = 25) { return c + std::string(n - c.size(), ' '); }
std::string Codigo(int i) { return "GB-" + std::to_string(1000 + i); }
// Component codes are aligned to the right instead: j = 0 gives 24 blanks and "1", j = 9 gives 23
// blanks and "10".
std::string Componente(int j) {
    const std::string n = std::to_string(j + 1);
    return std::string(25 - n.size(), ' ') + n;
}

// The same rows as one save, for bare sqlite3.
std::string FilasCrudas(int i, const std::vector<std::string>& listas) {
    const std::string c = "'" + Clave(Codigo(i)) + "'";
    std::string sql = "BEGIN;";
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, PRECIO1, PRECIO2, UD_CPRA, UD_STOCK, "
           "UD_TTE, UMCB1, UMCB2, UMCB3, UMCB4, usuario, desdetrigger) VALUES (" + c +
           ", 'ARTICULO DE PRUEBA', 'UN  ', 1000, 1500, 1450, 'CJ  ', 'PQ  ', 'BU  ', 'DOC ', 'ROL ', 'KG  ', 'M   ', "
           "'BENCH', 0);";
    for (const char* cat : {"   1", "   2"})
        sql += "INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (" + c + ", '" + cat + "');";
    // The coefficient goes into the SQL unquoted, so it has to be a number as SQL writes it.
    auto equiv = [&](const std::string& u, const std::string& coef, int todos) {
        sql += "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD_EQUIV, IDUNIDAD, COEFICIENTE, PARATODOS) VALUES (" + c +
               ", 'UN  ', '" + Clave(u, 4) + "', " + coef + ", " + std::to_string(todos) + ");";
    };
    for (const auto& u : kUnidades) equiv(u[0], u[1], 0);
    equiv("ROL", "50", 0);
    equiv("KG", "2.5", 0);
    equiv("M", "0.5", 0);
    equiv("UN", "1", 0);
    // DOC is the one unit with PARATODOS at 1. With the seven rows above, an article has eight
    // rows here: three working units, four bar-code units and UN itself.
    sql += "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD_EQUIV, IDUNIDAD, COEFICIENTE, PARATODOS) VALUES (" + c +
           ", 'UN  ', 'DOC ', 12, 1);";
    for (int j = 0; j < 10; ++j)
        sql += "INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES (" +
               c + ", '" + Componente(j) + "', 'UN  ', 2, 1);";
    for (const char* t : {"ETIQ", "CORT"})
        sql += "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Descripcion, Minutos, Segundos) VALUES (" + c +
               ", '" + t + "', 'TAREA', 5, 30);";
    for (const auto& l : listas)
        sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, MODIFICAPRECIOS, COSTO, PRECIO1, PRECIO2, "
               "descripcionarticulo, DESDETRIGGER) VALUES ('" + l + "', 'LISTA', " + c +
               ", 'V', '0123', 1000, 1500, 1450, 'ARTICULO DE PRUEBA', 0);";
    sql += "COMMIT;";
    return sql;
}

// One window serves all the articles of a run, so the flags are set again for each: without this
// the next article would start from the state the last save left, and HayError is read right after
// the save.
void PreparaVentana(items::ventana::FrmMA_Articulos& w, int i) {
    auto pon = [&](const char* col, const std::string& t) { items::PonTextoControl(w.Campo(col), t); };
    InteriorBase::EsNuevo(w) = true;
    InteriorBase::ArticuloCargado(w) = false;
    InteriorBase::EsBaja(w) = false;
    InteriorBase::HayError(w) = false;
    pon("IdArticulo", Codigo(i));
    pon("descripcion", "ARTICULO DE PRUEBA");
    pon("IdUnidad", "UN");
    pon("Costo", "1000");
    pon("precio1", "1500");
    pon("precio2", "1450");
    bench::PonUnidades(w, kUnidades, kBarras);
    // The first element is empty, so the two categories sit at indexes 1 and 2.
    InteriorBase::Categorias(w) = {"", "1", "2"};
    bench::PonInsumosYTareas(w, "1");
}

}  // namespace

bool RunSaveBench() {
    const auto app = bench::AplicacionQt();

    std::vector<std::string> listas;
    std::string base;
    bench::BaseDemoCopiada("grabacion", [&](const std::string& b) {
        base = b;
        sqlite3* db = bench::AbreDesnuda(b);
        Check(sqlite3_exec(db, "DELETE FROM V_TA_TPV", nullptr, nullptr, nullptr), db, "tpv");
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(db, "SELECT IDLISTA FROM TormiralCAB WHERE TIPOLISTA = 'V'", -1, &st, nullptr), db,
              "lists");
        while (sqlite3_step(st) == SQLITE_ROW) listas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement has to be finalized first, since sqlite3_close refuses to close a
        // connection that still has one open. The list codes were already copied into strings.
        sqlite3_finalize(st);
        sqlite3_close(db);
    });
    // The lambdas below hold these by reference: restaura puts the paths of new copies here, and
    // graba and inserta read them only when they run.
    std::string capa, cruda;
    // Every pair starts from the prepared database: the articles are new again.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    // Through the window.
    bool limpio = true;
    // The time returned is the sum of the 40 GrabarRegistro calls alone; loading the form, filling
    // the fields and counting the rows stay outside it.
    const auto graba = [&] {
        return bench::EnSesion(capa, /*trazada=*/false, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            {
                items::ventana::FrmMA_Articulos w;
                w.Form_Load();
                for (int i = 0; i < kArticulos; ++i) {
                    PreparaVentana(w, i);
                    // The answer is handed over before the save because a message box would come
                    // up inside the timed call.
                    sesion.op.AnswerMsgBox(platform::ui::vbYes);
                    t += bench::Segundos([&] { InteriorBase::GrabarRegistro(w); });
                    if (InteriorBase::HayError(w)) limpio = false;
                }
            }
            limpio = limpio && sesion.OperadorLimpio();
            // Every row reached the database.
            auto& cnn = sesion.principal.gCnn;
            // The counts are exact only on a fresh copy: with eight lists a run leaves 40 * 8 =
            // 320 list rows and 40 * 10 = 400 components, and a second run on the same copy would
            // double them.
            const long filasListas = bench::Cuenta(cnn, "SELECT COUNT(*) FROM Tormiral WHERE IDARTICULO LIKE 'GB-%'");
            const long filasInsumos = bench::Cuenta(cnn, "SELECT COUNT(*) FROM V_MA_INSUMOS WHERE IDARTICULO LIKE 'GB-%'");
            limpio = limpio && filasListas == kArticulos * static_cast<long>(listas.size()) &&
                     filasInsumos == kArticulos * 10;
            return t;
        });
    };

    // Bare sqlite3: the same rows, one transaction per article.
    std::vector<std::string> lotes;
    // The SQL text is built once, ahead of the pairs, so that putting strings together is not
    // charged to sqlite3.
    for (int i = 0; i < kArticulos; ++i) lotes.push_back(FilasCrudas(i, listas));
    // Opening and closing the connection is left out of the time. Each batch carries its own BEGIN
    // and COMMIT, so a run makes 40 commits.
    const auto inserta = [&] {
        sqlite3* db = bench::AbreDesnuda(cruda);
        const double t = bench::Segundos([&] {
            for (const auto& l : lotes) Check(sqlite3_exec(db, l.c_str(), nullptr, nullptr, nullptr), db, "insert");
        });
        sqlite3_close(db);
        return t;
    };
    // limpio is final only after this call, since each run of graba can turn it false and none
    // turns it back.
    const bench::Pareadas corridas = bench::EnPares(graba, inserta, bench::kCorridas, restaura);

    char que[160];
    std::snprintf(que, sizeof que, "article save (%d new articles, %zu sale lists, 10 components, 2 tasks, 3+4 units; "
                  "%.3f s)", kArticulos, listas.size(), bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 5.0, limpio);
}
