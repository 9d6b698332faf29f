/*
 * Times the article LIKE search as the application runs it against a hand-written SELECT on the
 * same database file. Setup opens the main connection if needed, writes a fresh lookup definition
 * and turns it on; each case then sets the contains-matching option, builds the statement, opens a
 * recordset and reads each field as text. The bare side steps through its own statement on a
 * read-only handle, also reading text. Row counts from both sides are compared, so a fast search
 * that returns other rows still fails.
 */
#include "bench_common.h"
#include "like_search_bench.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "article_lookup_bench.h"
#include "database/db_dll.h"
#include "lookup/definition_file.h"
#include "lookup/like_subquery.h"
#include "lookup/lookup_engine.h"
#include "platform/ado/ado.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "session/config_store.h"

namespace {

// Runs the statement to its end, fetching each column as text to match the reading done on the
// application's side. It returns the row count, or -1 when the statement cannot be prepared; no
// real count is negative, so the comparison then fails.
long BareRows(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::printf("bare statement failed: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    long rows = 0;
    size_t chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (sqlite3_column_text(st, c)) chars += static_cast<size_t>(sqlite3_column_bytes(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return chars > 0 || rows == 0 ? rows : rows;
}

}  // namespace

bool RunLikeSearchBench() {
    bool reused = false;
    const std::string file = ArticleBenchDatabase(reused);
    database::NombreEjecutable() = "quendaril";
    auto& principal = database::gDBPrincipal();
    // An already open main connection is reused as it is; only a closed one is pointed at the
    // bench database.
    if (principal.gCnn.State() != ado::adStateOpen) {
        principal.gCnn.Open("Provider=SQLite;Data Source=" + file + ";");
        principal.gOpenFlag = true;
        principal.gEsAdmin = true;
    }
    // The article lookup's definition, and contains-matching.
    const std::string mascaras =
        (bench::CarpetaDeLaCorrida("consulta_like") / "like-consultas.bvo").string();
    // A definition file left by an earlier run is deleted, so the lookup sees just the ARTICULOS
    // entry added next.
    std::filesystem::remove(mascaras);
    lookup::AgregaMascaras(mascaras, {{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""}});
    auto& motor = lookup::gConsultas();
    motor.gRutaMascaraConsultas = mascaras;
    motor.gUsarMascarasConsultas = true;

    sqlite3* db = bench::AbreDesnuda(file, /*soloLectura=*/true);

    struct Case {
        const char* what;
        const char* texto;
        bool porCodigo;
        bool contiene;
        std::string bare;
    };
    // Each bare text must select what the built statement selects. For contains-matching the space
    // becomes a wildcard too, so "prueba 12" turns into '%prueba%12%'; the code case matches only
    // from the start, '65432%', and also leaves out suspended articles. The limit of 1000 has to
    // agree with the application's row limit, or the counts differ.
    const std::vector<Case> cases = {
        {"many matches", "prueba 12", false, true,
         "SELECT DESCRIPCION, IDARTICULO FROM Quendaril WHERE DESCRIPCION LIKE '%prueba%12%' LIMIT 1000"},
        {"no match (full scan)", "zzzz", false, true,
         "SELECT DESCRIPCION, IDARTICULO FROM Quendaril WHERE DESCRIPCION LIKE '%zzzz%' LIMIT 1000"},
        {"a code prefix", "65432", true, false,
         "SELECT DESCRIPCION, IDARTICULO FROM Quendaril WHERE IdArticulo LIKE '65432%' AND SUSPENDIDO = 0 LIMIT 1000"},
    };
    bool ok = true;
    for (const Case& c : cases) {
        // Stored before the timed calls because the option belongs to the case: SI for the two
        // description searches, NO for the code prefix.
        session::GrabaDfg("UsaConsultaLIKE", c.contiene ? "SI" : "NO");
        long filas = 0;
        auto ours = [&] {
            // Fresh strings for each call, so nothing a previous run left in them can change the
            // next statement.
            std::string tabla = "Quendaril", texto = c.texto, campo, where;
            lookup::PedidoLike pedido;
            if (!lookup::ArmaConsultaLike(tabla, texto, c.porCodigo, "", pedido)) return;
            const auto sentencia = motor.ArmaSentencia(pedido.sentencia, campo, where, "");
            if (!sentencia) return;
            ado::Recordset rs;
            principal.AbrirRecordset(*sentencia, rs, std::nullopt, ado::adOpenForwardOnly, ado::adLockReadOnly);
            // Reset on each run, so the count compared below is that of the last run and not a sum
            // over them.
            filas = 0;
            size_t chars = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                const ado::Fields f = rs.GetFields();
                for (long i = 0; i < f.Count(); ++i) chars += f[i].GetValue().AsText().size();
                ++filas;
            }
            rs.Close();
        };
        long bareRows = 0;
        const bench::Pareadas tandas = bench::LlamadasPareadas(ours, [&] { bareRows = BareRows(db, c.bare); });
        const bool same = filas == bareRows;
        if (!same) std::printf("  rows differ: %ld against %ld\n", filas, bareRows);
        // The result is only ever lowered, so one failed case fails the bench while the remaining
        // cases still run and print.
        if (!bench::LineaRatio(std::string("SubConsultaLike ") + c.what, tandas, 2.0, same)) ok = false;
    }
    sqlite3_close(db);
    return ok;
}
