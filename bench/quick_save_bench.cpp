// The quick-creation window's [F2] on 200 new articles, each a transaction of
// its own with its rubro, brand and unit rows, the article and its price row;
// the statements each save ran are traced and run again on bare sqlite3 right
// after each run, one transaction per article; both from a copy of the same
// database; the median of the pairs.
#include "quick_save_bench.h"

#include "bench_common.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "database/session_values.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace {

constexpr int kArticulos = 200;
using bench::Check;

// Tells whether a statement opens, closes or marks a transaction, by its first letters in either
// case, so that 'begin immediate' counts as BEGIN. The length is checked first because a shorter
// text cannot hold the word.
bool EsControlDeTransaccion(const std::string& s) {
    const std::string t = platform::text::Trim(s);
    for (const char* p : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "END"})
        if (t.size() >= std::strlen(p) && platform::text::IEquals(t.substr(0, std::strlen(p)), p)) return true;
    return false;
}

// Reads the query's answer as a number; an empty answer counts as 0.
long Cuenta(sqlite3* db, const std::string& sql) { return std::atol(bench::ConsultaDesnuda(db, sql).c_str()); }

}  // namespace

bool RunQuickSaveBench() {
    const auto app = bench::AplicacionQt();
    const auto dir = bench::CarpetaDeLaEstacion("alta_rapida", false);
    const std::string base = bench::BaseDemo(dir);
    {
        // These settings are deleted in the base itself, before any copy is made, so both sides of
        // each pair run without them.
        sqlite3* db = bench::AbreDesnuda(base);
        Check(sqlite3_exec(db,
                           "DELETE FROM V_TA_TPV; DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('WSArticulos', "
                           "'WS_PRODUCTINFO_URL')",
                           nullptr, nullptr, nullptr),
              db, "settings");
        sqlite3_close(db);
    }
    std::string capa, cruda;
    // Every pair starts from the prepared database: the articles are new again.
    const auto restaura = [&] { std::tie(capa, cruda) = bench::CopiasDeLaBase(base); };

    // Both databases hold every article with its price row.
    const std::string articulos = "SELECT COUNT(*) FROM Quendaril WHERE DESCRIPCION LIKE 'ARTICULO RAPIDO %'";
    const std::string filas =
        "SELECT COUNT(*) FROM Tormiral WHERE descripcionarticulo LIKE 'ARTICULO RAPIDO %' AND IDLISTA = '   3'";
    // Checks a database file through a connection of its own. An article saved without its price
    // row in list '   3' fails the second count, and so does a price row written twice.
    const auto completa = [&](const std::string& archivo) {
        sqlite3* db = bench::AbreDesnuda(archivo);
        const bool llena = Cuenta(db, articulos) == kArticulos && Cuenta(db, filas) == kArticulos;
        sqlite3_close(db);
        return llena;
    };

    // One trace per article, so that the replay can give each article its own transaction.
    std::vector<std::vector<std::string>> trazas(kArticulos);
    database::NombreEjecutable() = "quendaril";
    bool limpio = true;
    // Saves the articles through the window and returns the sum of the 200 save times; filling the
    // fields is not timed.
    const auto altas = [&] {
        const double t = bench::EnSesion(capa, /*trazada=*/true, [&](bench::SesionDelBanco& sesion) {
            double segundos = 0;
            {
                // The inner block destroys the window before the operator is checked and the
                // session ends.
                items::altarapida::FrmArtAlta w;
                w.DesdeConsulta = true;
                w.Form_Load();
                for (int i = 0; i < kArticulos; ++i) {
                    // Gives codes of 13 digits, all different: 7795100000000 for the first article
                    // and 7795100000199 for the last.
                    w.PonCampo("Codigo", "7795" + std::to_string(100000000 + i));
                    w.PonCampo("Descripcion", "ARTICULO RAPIDO " + std::to_string(i));
                    w.PonCampo("Costo", "100");
                    w.PonCampo("Precio", "150");
                    w.PonCampo("Utl_P1", "50");
                    // Names repeat: there are 10 rubros and 20 brands, so from article 20 on each
                    // save meets names that earlier ones already used.
                    w.DescDe("IdRubro")->setText(QString("RUBRO RAPIDO %1").arg(i % 10));
                    w.DescDe("idTipo")->setText(QString("MARCA RAPIDA %1").arg(i % 20));
                    w.DescDe("IdUnidad")->setText("UNIDAD");
                    auto& traza = trazas[static_cast<size_t>(i)];
                    segundos += bench::SegundosTrazados(traza, [&] { w.CmdAlta_Click(); });
                    // Looked at after each save, since the next one could hide an error left by
                    // this one.
                    if (items::altarapida::EstadoAlta().HayError) limpio = false;
                }
            }
            limpio = limpio && sesion.OperadorLimpio();
            return segundos;
        });
        // The rows are counted once the session is over, from outside the data layer.
        limpio = limpio && completa(capa);
        return t;
    };

    // Bare sqlite3: the statements each save ran, in one transaction per article.
    const auto repite = [&] {
        sqlite3* db = bench::AbreDesnuda(cruda);
        const double t = bench::Segundos([&] {
            for (const auto& traza : trazas) {
                Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
                for (const std::string& s : traza) {
                    // The replay has its own BEGIN and COMMIT around each article, and SQLite
                    // refuses a BEGIN inside an open transaction.
                    if (EsControlDeTransaccion(s)) continue;
                    sqlite3_stmt* st = nullptr;
                    // A statement that bare sqlite3 cannot prepare is passed over; the row counts
                    // after the replay show whether an article or its price row was lost.
                    if (sqlite3_prepare_v2(db, s.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
                    const int columnas = sqlite3_column_count(st);
                    // A statement that writes does its work in the first step and returns no row,
                    // so the same loop serves queries and inserts.
                    while (sqlite3_step(st) == SQLITE_ROW)
                        for (int c = 0; c < columnas; ++c) sqlite3_column_text(st, c);
                    sqlite3_finalize(st);
                }
                Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
            }
        });
        sqlite3_close(db);
        limpio = limpio && completa(cruda);
        return t;
    };
    // The layer side must come first in each pair, because the bare side replays the traces it has
    // just filled.
    const bench::Pareadas corridas = bench::EnPares(altas, repite, bench::kCorridas, restaura);

    char que[160];
    std::snprintf(que, sizeof que, "quick-creation save (%d new articles with lookup rows and price row; %.3f s)",
                  kArticulos, bench::Mediana(corridas.capa));
    return bench::LineaRatio(que, corridas, 5.0, limpio);
}
