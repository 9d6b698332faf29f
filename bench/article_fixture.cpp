/*
 * Builds an SQLite database filled with articles, or hands back the one an earlier run left, under
 * a name that carries a hash of its inputs: the scripts, the row count, the insertion, a sample of
 * the bound rows and the stamp of the libraries. When no file bears that name, old ones are
 * cleared, the scripts run into a file named after the process, and the rows go in with indexes
 * and triggers dropped. The rename to the final name comes last, so a file found under it is
 * complete.
 */
#include "article_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench_common.h"
#include "platform/dbsetup/db_setup.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

struct Fnv {
    uint64_t h = 14695981039346656037ull;
    void Add(const std::string& bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff;  // ends a piece: "ab"+"c" and "a"+"bc" differ
        h *= 1099511628211ull;
    }
};

// The rows the binder gives, as text: a few of them bound to the insertion
// prepared on an empty table of the same columns.
std::string MuestraDeFilas(const FixtureDeArticulos& f) {
    const size_t abre = f.insercion.find('('), cierra = f.insercion.find(')');
    if (abre == std::string::npos || cierra == std::string::npos || cierra < abre)
        throw std::runtime_error("fixture " + f.nombre + ": no column list in the insertion");
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::string muestra;
    sqlite3_stmt* st = nullptr;
    // Column names alone, without types, make a valid sqlite3 table, so the insertion prepares
    // here without the real schema. The text runs from the first '(' to the first ')', so the
    // column list has to be the first parenthesis and hold none inside.
    const std::string tabla = "CREATE TABLE Quendaril (" + f.insercion.substr(abre + 1, cierra - abre - 1) + ")";
    if (sqlite3_exec(db, tabla.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, f.insercion.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        // First rows, middle and end: with filas 1000001 these are 1, 2, 3, 500000, 1000000 and
        // 1000001, so a last row bound differently from the rest also shows in the sample. The
        // statement is expanded but not stepped, and nothing is inserted.
        for (int i : {1, 2, 3, f.filas / 2, f.filas - 1, f.filas}) {
            if (i < 1) continue;
            f.liga(st, i);
            if (char* s = sqlite3_expanded_sql(st)) {
                muestra += s;
                muestra += '\n';
                sqlite3_free(s);
            }
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
    const std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (muestra.empty()) throw std::runtime_error("fixture " + f.nombre + ": " + error);
    return muestra;
}

// The scripts as the fixture runs them, below the program's folder: db/ as it
// stands, or (schema only) a folder of its own with a link to db/schema
// swapped in whole.
std::string CarpetaDeScripts(const FixtureDeArticulos& f, const fs::path& dir) {
    if (f.demo) return QUENDARIL_DB_DIR;
    const fs::path db = dir / "db";
    fs::create_directories(db);
    const fs::path link = db / ("schema." + std::to_string(getpid()));
    std::error_code ec;
    // Creating the link below throws if the name is taken, as by a leftover of an earlier process
    // with this number.
    fs::remove(link, ec);
    fs::create_directory_symlink(fs::path(QUENDARIL_DB_DIR) / "schema", link);
    fs::rename(link, db / "schema");
    return db.string();
}

}  // namespace

std::vector<std::string> ApartaIndicesYDisparadores(sqlite3* db, const std::string& tablas) {
    std::vector<std::string> despues, quitar;
    sqlite3_stmt* q = nullptr;
    // Indexes sqlite3 makes for PRIMARY KEY and UNIQUE have a null sql and cannot be dropped, so
    // the query passes over them. tablas is pasted in as SQL, quotes included.
    Check(sqlite3_prepare_v2(db,
                             ("SELECT name, sql, type FROM sqlite_master WHERE tbl_name IN (" + tablas +
                              ") AND type IN ('trigger', 'index') AND sql IS NOT NULL")
                                 .c_str(),
                             -1, &q, nullptr),
          db, "schema");
    while (sqlite3_step(q) == SQLITE_ROW) {
        despues.push_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        quitar.push_back(std::string("DROP ") + reinterpret_cast<const char*>(sqlite3_column_text(q, 2)) + " \"" +
                         reinterpret_cast<const char*>(sqlite3_column_text(q, 0)) + "\"");
    }
    // The DROPs wait for the query to be finalized, because they change the schema table it reads.
    sqlite3_finalize(q);
    for (const std::string& d : quitar) Check(sqlite3_exec(db, d.c_str(), nullptr, nullptr, nullptr), db, "drop");
    return despues;
}

std::string ArmaFixtureDeArticulos(const FixtureDeArticulos& f, bool& reutilizada) {
    const fs::path dir = CarpetaDelPrograma() / "bench-fixture";
    const std::string pid = std::to_string(getpid());
    fs::create_directories(dir);
    const std::string scripts = CarpetaDeScripts(f, dir);
    Fnv h;
    for (const auto& s : platform::DatabaseScripts(scripts, f.extra)) {
        std::ifstream in(s, std::ios::binary);
        std::ostringstream texto;
        texto << in.rdbuf();
        h.Add(fs::path(s).filename().string());
        h.Add(texto.str());
    }
    h.Add(std::to_string(f.filas));
    h.Add(f.insercion);
    h.Add(MuestraDeFilas(f));
    h.Add(SelloDeLasBibliotecas());
    char clave[32];
    std::snprintf(clave, sizeof clave, "%016llx", static_cast<unsigned long long>(h.h));
    const std::string prefijo = f.nombre + "-";
    const std::string file = (dir / (prefijo + clave + ".db")).string();
    std::error_code ec;
    reutilizada = fs::exists(file, ec);
    if (reutilizada) return file;
    // Earlier fixtures of the name go, and copies left half-built by runs that ended.
    const std::string building = file + ".building-" + pid;
    for (const auto& old : fs::directory_iterator(dir, ec)) {
        const std::string n = old.path().filename().string();
        if (n.rfind(prefijo, 0) != 0) continue;
        const auto mark = n.find(".building-");
        // A finished file under this prefix goes, having another key; a half-built one goes only
        // when the number after the 10 characters of ".building-" is of no living process.
        if (mark != std::string::npos ? !ProcesoVivo(n.substr(mark + 10)) : true) fs::remove(old.path(), ec);
    }
    platform::BuildDatabase(building, scripts, /*replace=*/true, f.extra);

    sqlite3* db = AbreDesnuda(building);
    // Without a journal nothing can be rolled back, which only costs this working file: a failed
    // build is not renamed. The negative cache_size is in KiB, about 200 MB.
    Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-200000; BEGIN",
                       nullptr, nullptr, nullptr),
          db, "begin");
    // The rows go in already in their stored form, the table's triggers and
    // secondary indexes set aside.
    const std::vector<std::string> despues = ApartaIndicesYDisparadores(db, "'Quendaril'");
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, f.insercion.c_str(), -1, &st, nullptr), db, "prepare");
    for (int i = 1; i <= f.filas; ++i) {
        f.liga(st, i);
        Check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Inside the same transaction and after the last row, so the triggers made again do not fire
    // for the load.
    for (const std::string& sql : despues) Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "create");
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
    fs::rename(building, file);
    return file;
}

}  // namespace bench
