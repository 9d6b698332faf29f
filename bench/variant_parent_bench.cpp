/*
 * Measures four operations on article variants through the program's window and propagation code,
 * each paired with a bare sqlite3 replay of its traced statements. The order matters: propagation
 * runs first from the prepared database, its result is saved to a file, the two read-only
 * measurements use the propagated copies, and the renumbering starts from the saved file. The
 * paths of the two working copies are shared variables that the restore steps replace, so sessions
 * and replays look them up at each call. The ratio lines are printed only at the end, after the
 * renumbered data has been checked.
 */
#include "variant_parent_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/variants/frm_art_talles.h"
#include "items/variants/propagation.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_operator.h"
#include "session/config_store.h"

namespace {

namespace fs = std::filesystem;
using bench::Check;

constexpr const char* kPadre = "BENCH01";
const char* const kSexos[] = {"H", "M", "U", "J", "O"};
constexpr int kTalles = 10, kColores = 10;
constexpr int kArticulosSimilares = 100000;

// Right-aligns a number in 25 characters: 7 becomes 24 spaces and the digit.
std::string Codigo25(int n) {
    const std::string s = std::to_string(n);
    return std::string(25 - s.size(), ' ') + s;
}
// Left-aligns a text in 25 characters. The min keeps the unsigned subtraction from wrapping round
// when the text is longer, in which case it comes back unchanged.
std::string Derecha25(const std::string& s) { return s + std::string(25 - std::min<size_t>(25, s.size()), ' '); }
std::string Talle(int i) { return "TALLE" + std::to_string(10 + i); }
std::string Color(int i) { return "COLOR" + std::to_string(10 + i); }

// Catalogues of 10 sizes and 10 colours (codes 1-10), the parent with 500
// coded variants and their stock in two deposits, 1,500 more variants of 15
// parents whose codes still carry the names, and 100,000 other articles of
// which one in a hundred is a similar "REMERA LISA" (the demo's T-shirts
// removed, so that the similar articles counted are these alone).
void Prepara(const std::string& archivo) {
    sqlite3* db = bench::AbreDesnuda(archivo);
    std::string sql =
        "BEGIN;DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR[_]ART[_]%' OR CLAVE LIKE 'TALLE[_]ART[_]%';"
        "DELETE FROM Stk_Stock_UDKG;"
        // The similar articles are the run's own: none of the demo's.
        "DELETE FROM Quendaril WHERE DESCRIPCION LIKE '%REMERA%';";
    // The name goes into VALOR and its code, right-aligned, into DESCRIPCION. Codes are the index
    // plus one, so TALLE10 has code 1 and TALLE19 has code 10; the colours below follow the same
    // rule.
    for (int i = 0; i < kTalles; ++i)
        sql += "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', "
               "'TALLE_ART_" + Talle(i) + "', '" + Talle(i) + "', '" + Codigo25(i + 1) + "', 0);";
    for (int i = 0; i < kColores; ++i)
        sql += "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES "
               "('DATOS', 'COLOR_ART_" + Color(i) + "', '" + Color(i) + "', '" + std::to_string(i * 1000) + "', '" +
               Codigo25(i + 1) + "', 0);";
    // Cost, price, rubro and date are set on the parent alone, and the variants below are inserted
    // without them and with the description VIEJA, so they start out different from it.
    sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, PRECIO1, IDRUBRO, FhAlta) VALUES "
           "('" + Derecha25(kPadre) + "', 'REMERA LISA', 'UN  ', '   1', 100, 200, '  12', '2024-01-01');";
    for (const char* s : kSexos)
        for (int t = 0; t < kTalles; ++t)
            for (int c = 0; c < kColores; ++c) {
                // The code is made of parent, sex, size code and colour code: BENCH01|H|1|1 is
                // TALLE10 in COLOR10. These numbers must agree with the catalogue codes written
                // above, since the description check at the end depends on them.
                const std::string v = std::string(kPadre) + "|" + s + "|" + std::to_string(t + 1) + "|" +
                                      std::to_string(c + 1);
                sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, SexoDefault, TalleDefault, "
                       "ColorDefault) VALUES ('" + Derecha25(v) + "', 'VIEJA', 'UN  ', '   1', '" + s + "', '" +
                       Talle(t) + "', '" + Color(c) + "');";
                sql += "INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('" + Derecha25(v) +
                       "', '   1', 3);INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('" +
                       Derecha25(v) + "', '   2', 1.5);";
            }
    // 15 parents with 10 sizes and 10 colours, in sex H only, make the 1,500 variants to renumber.
    // The longest code, VIEJO14|H|TALLE19|COLOR19, is exactly 25 characters, so longer names here
    // would go past the padded width.
    for (int p = 0; p < 15; ++p) {
        const std::string padre = "VIEJO" + std::to_string(p);
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO) VALUES ('" + Derecha25(padre) +
               "', 'CAMISA " + std::to_string(p) + "', 'UN  ', '   1');";
        for (int t = 0; t < kTalles; ++t)
            for (int c = 0; c < kColores; ++c)
                sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, TalleDefault) VALUES ('" +
                       Derecha25(padre + "|H|" + Talle(t) + "|" + Color(c)) + "', 'VIEJA', 'UN  ', '   1', '" +
                       Talle(t) + "');";
    }
    // Every hundredth article, from i = 0, is a REMERA LISA: 1,000 of the 100,000. The codes
    // 900000 to 999999 keep them apart from the variants.
    for (int i = 0; i < kArticulosSimilares; ++i)
        sql += "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA) VALUES ('" +
               Codigo25(900000 + i) + "', '" + (i % 100 == 0 ? "REMERA LISA " : "ARTICULO ") + std::to_string(i) +
               "', 'UN  ', '   1', '" + Codigo25(7790000000 + i) + "');";
    sql += "COMMIT;";
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "fixture");
    sqlite3_close(db);
}

// The statements traced, replayed bare: reads step every row reading every
// column as text; writes inside one transaction when `transaccion`.
double Repite(const std::string& archivo, const std::vector<std::string>& trazadas, bool transaccion) {
    sqlite3* db = bench::AbreDesnuda(archivo);
    // Opening and closing the database stay outside the clock, but the commit is inside it,
    // because that is where SQLite makes the writes durable.
    const double t = bench::Segundos([&] {
        if (transaccion) Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        for (const std::string& s : trazadas) {
            // Transaction control in the trace is dropped because the replay sets its own limits:
            // SQLite refuses a BEGIN inside an open transaction, and a traced COMMIT would end the
            // outer one early.
            if (s.rfind("BEGIN", 0) == 0 || s.rfind("COMMIT", 0) == 0 || s.rfind("ROLLBACK", 0) == 0 ||
                s.rfind("SAVEPOINT", 0) == 0 || s.rfind("RELEASE", 0) == 0)
                continue;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
            size_t bytes = 0;
            // A write does its work in the first step and returns no row, so the same loop serves
            // reads and writes. The text is requested before the byte count so that the count
            // refers to the converted text; null columns give no pointer and add nothing.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    if (sqlite3_column_text(st, c)) bytes += static_cast<size_t>(sqlite3_column_bytes(st, c));
            sqlite3_finalize(st);
        }
        if (transaccion) Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    });
    sqlite3_close(db);
    return t;
}

bool Linea(const std::string& que, const bench::Pareadas& corridas, double limite, bool limpio) {
    char linea[200];
    std::snprintf(linea, sizeof linea, "%s (%.1f ms, bare %.1f ms)", que.c_str(), bench::Mediana(corridas.capa) * 1000,
                  bench::Mediana(corridas.cruda) * 1000);
    return bench::LineaRatio(linea, corridas, limite, limpio);
}

std::string Valor(sqlite3* db, const std::string& sql) { return bench::ConsultaDesnuda(db, sql); }

}  // namespace

bool RunVariantParentBench() {
    const auto app = bench::AplicacionQt();
    const fs::path dir = bench::CarpetaDeLaEstacion("variantes_padre", true);
    const std::string base = bench::BaseDemo(dir);
    Prepara(base);
    std::string capa, cruda;
    // Copied after Prepara, so both files start with the same rows. The prepared base itself is
    // not written to afterwards and can serve every later restore.
    std::tie(capa, cruda) = bench::CopiasDeLaBase(base);

    // Shared by all the sessions below and read only when the lines are printed, so one session
    // that was not clean fails all four results.
    bool limpio = true;
    // A session of the program on the layer's copy, traced, around `f`; the
    // seconds `f` gives.
    const auto enSesion = [&](const std::function<double()>& f) {
        return bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            const double t = f();
            limpio = limpio && sesion.OperadorLimpio();
            return t;
        });
    };
    // Builds a window for a parent and loads it. The parent's code, its description and the fixed
    // answer of UsaProcedenciaComoId are in place before Form_Load; the answer is captured by
    // value because the callback outlives this call.
    auto ventana = [&](const std::string& padre, const std::string& desc, bool procedencia) {
        auto w = std::make_unique<items::variantes::FrmArtTalles>();
        w->pCodArtPadre = padre;
        w->pDescPadre = desc;
        w->UsaProcedenciaComoId = [procedencia] { return procedencia; };
        w->Form_Load();
        return w;
    };

    // Propagation, in one transaction as the save runs it; every pair from
    // the prepared database.
    std::vector<std::string> tProp;
    bool propagada = true;
    const bench::Pareadas prop = bench::EnPares(
        [&] {
            return enSesion([&] {
                auto& principal = database::gDBPrincipal();
                return bench::SegundosTrazados(tProp, [&] {
                    principal.IniciaTransaccion();
                    // The call stands before && so that the propagation runs in every pair, even
                    // after one has reported failure.
                    propagada = items::variantes::ActualizaTalleColor(kPadre, true, false) && propagada;
                    principal.gCnn.CommitTrans();
                });
            });
        },
        [&] { return Repite(cruda, tProp, true); }, bench::kCorridas,
        [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); });
    limpio = limpio && propagada;
    // The variants as propagated: where the renumbering starts from.
    const std::string propagadas = (dir / "propagadas.db").string();
    // Needs the layer's copy as the last propagation left it, so it has to come before the
    // renumbering changes that file.
    fs::copy_file(capa, propagadas, fs::copy_options::overwrite_existing);

    // The stock matrix and the similar-articles search read: one session.
    std::vector<std::string> tStock, tSim;
    bool matriz = true, similares = true;
    bench::Pareadas stock, sim;
    // Both measurements only read, so they share a session and need no restore between pairs.
    // Their times are kept in stock and sim; the 0.0 returned at the end is just what enSesion
    // asks for.
    enSesion([&] {
        stock = bench::EnPares(
            [&] {
                // A new window is made for each run and loaded before the clock starts, so only
                // MostrarStock is timed and traced.
                auto w = ventana(kPadre, "REMERA LISA", false);
                const double t = bench::SegundosTrazados(tStock, [&] { w->MostrarStock(); });
                // Ten colours and three further rows make 13; the cell test also rejects a grid of
                // the right size that was left blank.
                matriz = matriz && w->MSFlexGrid2->Rows() == kColores + 3 && w->MSFlexGrid2->TextMatrix(1, 1) != "";
                return t;
            },
            [&] { return Repite(cruda, tStock, false); });
        // 1,000 of 100,000 articles listed.
        sim = bench::EnPares(
            [&] {
                auto w = ventana(kPadre, "REMERA LISA XL", true);
                const double t = bench::SegundosTrazados(tSim, [&] { w->buscarSimilares(); });
                // The similar "REMERA LISA" articles and the parent's 500 variants, now described from it.
                similares = similares && w->lstConsultar->topLevelItemCount() == kArticulosSimilares / 100 + 500;
                return t;
            },
            [&] { return Repite(cruda, tSim, false); });
        return 0.0;
    });

    // The renumbering of 2,000 variants: 1,500 codes that carry names, 500
    // descriptions rebuilt; every pair from the variants as propagated.
    std::vector<std::string> tRen;
    // Restored from the propagated file and not from the base, so that each run begins with the
    // parent's data already in its 500 variants.
    const bench::Pareadas ren = bench::EnPares(
        [&] {
            return enSesion([&] {
                auto r = ventana(kPadre, "REMERA LISA", false);
                return bench::SegundosTrazados(tRen, [&] { r->Renumerar(); });
            });
        },
        [&] { return Repite(cruda, tRen, true); }, bench::kCorridas,
        [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(propagadas); });

    // What the last renumbering left, read bare.
    sqlite3* db = bench::AbreDesnuda(capa);
    // Counts the codes of the VIEJO parents that no longer contain a size name; all 1,500 must
    // qualify. The value is compared as text because the query helper returns a string.
    const bool renumerada = Valor(db, "SELECT COUNT(*) FROM Quendaril WHERE IDARTICULO LIKE 'VIEJO%|H|%|%' AND "
                                      "IDARTICULO NOT LIKE '%TALLE%'") == "1500";
    // The expected text joins the parent's description, the sex and the names that belong to codes
    // 1 and 1. The key is padded as it was stored, since the comparison is for equality.
    const bool descripcion =
        Valor(db, "SELECT DESCRIPCION FROM Quendaril WHERE IDARTICULO = '" + Derecha25("BENCH01|H|1|1") + "'") ==
        "REMERA LISA H TALLE10 COLOR10";
    sqlite3_close(db);

    bool ok = Linea("propagation to 500 variants", prop, 3.0, limpio);
    // Each line adds the check of its own operation to the shared flag, and the call comes before
    // && so that all four lines are printed whatever the earlier ones gave.
    ok = Linea("stock matrix of 500 variants", stock, 3.0, limpio && matriz) && ok;
    ok = Linea("renumbering 2,000 variants", ren, 3.0, limpio && renumerada && descripcion) && ok;
    ok = Linea("similar-articles search over 100,000 articles", sim, 2.0, limpio && similares) && ok;
    return ok;
}
