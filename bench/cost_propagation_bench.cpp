// The components-mode authorisation of the cost-change dialog over a five-level
// bill of materials of about 1,000 articles (three components, two tasks and
// four sale rows each; neighbours share a component), with
// "ActualizaNivelesInsumos", "RespetarMKUP" and "PreciosArticulosPorBorrador"
// "SI", beside the same statements in their SQLite form (as the data layer ran
// them, traced) replayed on bare sqlite3 in one transaction right after each
// run, both from the prepared database; the median of the pairs. It also
// counts the statements sent per re-costed (listed) article.
#include "cost_propagation_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>


#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/forms/item_window_iface.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"
#include "session/session_config.h"

namespace {

namespace fs = std::filesystem;

using bench::Check;

// Pads a code with blanks on the right to 25 characters, as the rows store it: "BASE" gets 21 of
// them. `c` must not be longer than 25, or the unsigned difference wraps and the string
// constructor throws.
std::string Clave(const std::string& c) { return c + std::string(25 - c.size(), ' '); }
// Level 0 gives "R007" and the others carry their level, as in "N2-007", so codes of different
// levels cannot clash.
std::string Nombre(int nivel, int i) {
    char b[32];
    if (nivel == 0) std::snprintf(b, sizeof b, "R%03d", i);
    else std::snprintf(b, sizeof b, "N%d-%03d", nivel, i);
    return b;
}

// Articles per level, level 0 first: 1,000 in all, with "BASE" besides. The 600 of levels 1 to 4
// get components, tasks and sale rows; the 400 of level 0 serve only as components.
constexpr int kTamanios[5] = {400, 240, 160, 120, 80};

std::string ArmaBase(const fs::path& dir) {
    fs::create_directories(dir / "db");
    std::error_code ec;
    // Creating a link over an existing name throws, so one left by an earlier build goes first.
    // This removes the link itself, not the scripts it points to.
    fs::remove(dir / "db" / "schema", ec);
    fs::create_directory_symlink(fs::path(QUENDARIL_DB_DIR) / "schema", dir / "db" / "schema");
    const std::string file = (dir / "costos.db").string();
    platform::BuildDatabase(file, (dir / "db").string(), /*replace=*/true);
    sqlite3* db = bench::AbreDesnuda(file);
    std::string sql = "BEGIN;";
    auto art = [&](const std::string& c, int actualiza) {
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, Moneda, TasaIVA, Exento, "
               "ActualizaCosto) VALUES ('" + Clave(c) + "', 'ARTICULO " + c + "', 'UN  ', '   1', 10, '   1', 21, 0, " +
               std::to_string(actualiza) + ");";
    };
    auto usa = [&](const std::string& p, int r, const std::string& c) {
        sql += "INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
               "VALUES ('" + Clave(p) + "', " + std::to_string(r) + ", '" + Clave(c) + "', 'UN  ', 2, 0);";
    };
    for (const char* k : {"ActualizaNivelesInsumos", "RespetarMKUP", "PreciosArticulosPorBorrador"})
        sql += std::string("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '") + k + "', 'SI');";
    sql += "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CantidadDecimales', '2');";
    sql += "INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('EMBO', 'EMBOLSADO', 3600);"
           "INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('ARMA', 'ARMADO', 4800);";
    for (int l = 1; l <= 4; ++l)
        sql += "INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   " + std::to_string(l) +
               "', 'LISTA " + std::to_string(l) + "', 'V');";
    // Every recipe rests on "BASE": level 1 uses it directly and each later level through the one
    // before, so a change of its cost can reach all 600 articles that have components.
    art("BASE", 0);
    for (int n = 0; n < 5; ++n)
        for (int i = 0; i < kTamanios[n]; ++i) {
            const std::string c = Nombre(n, i);
            art(c, n == 0 ? 0 : 1);
            if (n == 0) continue;
            if (n == 1) {
                usa(c, 1, "BASE");
                // The remainder wraps round the 400 articles of level 0: i = 3 takes R006 and
                // R007, i = 200 starts again at R000. The 240 articles fill 480 places, so each
                // article of level 0 is used at least once.
                usa(c, 2, Nombre(0, (2 * i) % kTamanios[0]));
                usa(c, 3, Nombre(0, (2 * i + 1) % kTamanios[0]));
            } else {
                // Three consecutive articles of the level before, moving on by two, so neighbours
                // share one: N2-000 takes N1-000 to N1-002 and N2-001 takes N1-002 to N1-004. At
                // the end it wraps: N2-119 takes N1-238, N1-239 and N1-000.
                for (int r = 0; r < 3; ++r) usa(c, r + 1, Nombre(n - 1, (2 * i + r) % kTamanios[n - 1]));
            }
            for (const char* t : {"EMBO", "ARMA"})
                sql += "INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos) VALUES ('" + Clave(c) +
                       "', '" + t + "', 3, 30);";
            for (int l = 1; l <= 4; ++l)
                sql += "INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO4, Utilidad) "
                       "VALUES ('   " + std::to_string(l) + "', 'LISTA', '" + Clave(c) + "', 'V', 1, 10, 10, 30);";
        }
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "load");
    sqlite3_close(db);
    return file;
}

// Takes the place of the item window for the dialog. It answers "BASE" whatever field is asked
// for, which makes that article the one whose cost changes, and offers a single currency.
class Ventana : public items::VentanaArticulos {
public:
    std::string NOM_PCLASE(int n) const override { return "Clase " + std::to_string(n); }
    std::string TextoCampo(const std::string&) const override { return "BASE"; }
    std::string TextoMoneda() const override { return "PESOS"; }
    int CantidadMonedas() const override { return 1; }
    std::string TextoEntradaMoneda(int) const override { return "PESOS"; }
};

}  // namespace

bool RunCostPropagationBench() {
    const auto app = bench::AplicacionQt();

    const std::string base = ArmaBase(bench::CarpetaDeLaCorrida("costos"));
    // Both stay empty until `restaura` first runs, which EnPares does before every pair; the
    // lambdas below read them by reference.
    std::string capa, cruda;
    // Every pair starts from the bill of materials as prepared.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    // The statements the program sends: a trigger's subprogram is part of the
    // statement that fired it. Each run's are those the bare run after it
    // replays.
    std::vector<std::string> trazadas;
    bool limpio = true;
    int listados = 0;
    // Each run has a session of its own because the authorisation changes the database: the file
    // can be replaced for the next pair only once the connection is closed.
    const auto autoriza = [&] {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            double t = 0;
            // Set inside the session, since opening one reads the settings afresh.
            session::gCantidadDecimales = "2";
            Ventana ventana;
            items::FrmConfirmar d(ventana);
            d.Insumos = true;
            d.Form_Load();
            // The answer has to be queued before the click that asks for it; left unused, it would
            // make OperadorLimpio false.
            sesion.op.AnswerMsgBox(platform::ui::vbOK);
            t = bench::SegundosTrazados(trazadas, [&] { d.cmdAutorizar_Click(); });
            // Gathered over all runs, so one bad run fails the bench, while `listados` keeps the
            // last run's count.
            limpio = limpio && sesion.OperadorLimpio() && !d.gCancelo;
            listados = d.LvwActualizar->topLevelItemCount();
            return t;
        });
    };
    size_t sentencias = 0;
    // The braces make the whole run a single batch, so it is replayed in one transaction. It
    // depends on `trazadas` still holding the authorisation that has just ended.
    const auto repite = [&] { return bench::SegundosDeLotes(cruda, {trazadas}, sentencias); };
    const bench::Pareadas corridas = bench::EnPares(autoriza, repite, bench::kCorridas, restaura);

    // Statements and articles both come from the last run. With 600 articles listed, up to 24,000
    // statements keep within the 40 allowed; an empty list gives 0 here and is refused by the test
    // on `listados` below.
    const double porArticulo = listados > 0 ? static_cast<double>(trazadas.size()) / listados : 0;
    char que[160];
    std::snprintf(que, sizeof que, "cost propagation (%d articles re-costed, %zu statements: %.1f per article (limit "
                  "40), %.2f s)", listados, trazadas.size(), porArticulo, bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 3.0, limpio && listados > 0 && porArticulo <= 40.0);
}
