/*
 * Builds a SQLite database by running a folder's SQL scripts, and finds that folder for callers
 * that have none. The scripts run in one transaction through the data layer's connection, on a
 * temporary file beside the target. Once that connection is closed, a direct SQLite connection
 * adds INSTEAD OF triggers to the simple views, and the temporary file is then renamed over the
 * target. The first failure is kept as text, the later steps are skipped, and the temporary file
 * is removed before the error is thrown.
 */
#include "platform/dbsetup/db_setup.h"

#include "platform/util/paths.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/ado/ado.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/util/text.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// The extension must match whole: "01_tables.SQL" is run, an editor's "01_tables.sql~" is not.
bool HasSqlExtension(const fs::path& p) {
    return text::IEquals(p.extension().string(), ".sql");
}

// The .sql files of a folder, sorted by file name.
std::vector<std::string> SqlFilesOf(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && HasSqlExtension(it->path())) found.push_back(it->path());
    }
    // A folder that cannot be opened or read to its end stops the loop with `ec` set. Returning
    // what was found so far would build a database with scripts missing.
    if (ec) throw std::runtime_error(dir.string() + ": " + ec.message());
    // Names compare character by character, so "10_x.sql" runs before "2_x.sql"; numbered scripts
    // need leading zeros to keep their order.
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::vector<std::string> out;
    out.reserve(found.size());
    for (const auto& p : found) out.push_back(p.string());
    return out;
}

std::string ReadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // A UTF-8 byte order mark is not SQL, so it is cut off before the text is executed.
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    return s;
}

// The provider's errors of the last failed call, one per line of text.
std::string ProviderErrorText(const ado::Connection& conn, const std::exception& raised) {
    // The exception's own text is used only when the connection recorded no errors. Two errors, A
    // with native code 1 and B with code 0, give "A (native 1); B".
    const ado::Errors& errors = conn.GetErrors();
    if (errors.Count() == 0) return raised.what();
    std::string text;
    for (long i = 0; i < errors.Count(); ++i) {
        const ado::ProviderError& e = errors[i];
        if (!text.empty()) text += "; ";
        text += e.description;
        if (e.nativeError != 0) text += " (native " + std::to_string(e.nativeError) + ")";
    }
    return text;
}

void RemoveDatabaseFiles(const fs::path& file) {
    std::error_code ec;
    // SQLite may keep a rollback journal, a write-ahead log and its shared-memory index beside the
    // database. A file that is not there is no error, and other failures are ignored because this
    // is clean-up.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(fs::path(file.string() + suffix), ec);
    }
}

// A quote inside a quoted name is written twice: a"b becomes "a""b". The trigger statements need
// this because a parameter cannot stand for a name.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}

// A name as SQLite stored it in a view's text: "x", [x], `x` or bare.
std::string Unquoted(const std::string& name) {
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '[' || name.front() == '`')) {
        std::string inner = name.substr(1, name.size() - 2);
        // The opening mark decides the closing one. A doubled closing mark stands for one, so the
        // inner text a""b gives a"b, the second quote being skipped.
        const char q = name.front() == '[' ? ']' : name.front();
        std::string out;
        for (size_t i = 0; i < inner.size(); ++i) {
            out.push_back(inner[i]);
            if (inner[i] == q && i + 1 < inner.size() && inner[i + 1] == q) ++i;
        }
        return out;
    }
    return name;
}

// A direct SQLite connection, closed when the object goes. SQLite then rolls back a transaction
// still open, which MakeViewsWritable relies on when a statement throws.
struct Sqlite {
    sqlite3* db = nullptr;
    ~Sqlite() {
        if (db) sqlite3_close(db);
    }
    void Exec(const std::string& sql) const {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is copied before sqlite3_free releases it.
            std::string text = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            throw std::runtime_error(text + " (" + sql + ")");
        }
    }
    // Rows of a query, every column as text ("" for NULL, `nulls` marks them).
    std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::vector<std::string>& args = {},
                                               std::vector<std::vector<bool>>* nulls = nullptr) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " (" + sql + ")");
        }
        for (size_t i = 0; i < args.size(); ++i) {
            // Parameters count from 1, and SQLITE_TRANSIENT makes SQLite keep its own copy of the
            // text.
            sqlite3_bind_text(st, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        std::vector<std::vector<std::string>> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::string> row;
            std::vector<bool> rowNulls;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
                rowNulls.push_back(t == nullptr);
            }
            rows.push_back(std::move(row));
            if (nulls) nulls->push_back(std::move(rowNulls));
        }
        // Released before the result is checked, so that the error path leaves no open statement;
        // one would keep sqlite3_close from closing the connection.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " (" + sql + ")");
        return rows;
    }
};


// The table of a view written "CREATE VIEW v AS SELECT * FROM table [WHERE …]",
// empty for any other view.
std::string SingleTableOfView(const std::string& sql) {
    // The text is split at blanks alone. Counting from 0, "CREATE VIEW v AS SELECT * FROM t WHERE
    // a=1" has t as word 7 and WHERE as word 8. A list such as "FROM t, u" or a table name with a
    // blank in it puts something else at word 8, so the view is refused and stays read-only.
    std::vector<std::string> words;
    std::istringstream in(sql);
    for (std::string w; in >> w;) words.push_back(w);
    if (!words.empty() && words.back() == ";") words.pop_back();
    // A semicolon stuck to the last word would otherwise become part of the table's name.
    if (!words.empty() && words.back().size() > 1 && words.back().back() == ';') words.back().pop_back();
    if (words.size() < 7 || !text::IEquals(words[0], "CREATE") || !text::IEquals(words[1], "VIEW"))
        return {};
    // Words 0 to 2 are CREATE, VIEW and the view's name. The first AS settles the answer; no later
    // one is tried.
    for (size_t i = 3; i < words.size(); ++i) {
        if (!text::IEquals(words[i], "AS")) continue;
        if (i + 4 >= words.size() || !text::IEquals(words[i + 1], "SELECT") || words[i + 2] != "*" ||
            !text::IEquals(words[i + 3], "FROM"))
            return {};
        if (i + 5 < words.size() && !text::IEquals(words[i + 5], "WHERE")) return {};
        return words[i + 4];
    }
    return {};
}

// SQL Server writes through a view over one table into that table; a SQLite
// view is read-only. Every view of the form SELECT * FROM <table> [WHERE …]
// that has no triggers of its own gets INSTEAD OF triggers that write its
// rows into the table: omitted columns take the table's defaults, and rows
// are found by the table's key (by every column when it has none).
void MakeViewsWritable(const std::string& file) {
    Sqlite s;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
    // SQLite can hand back a handle even when opening fails, and `s` closes it.
    if (sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        throw std::runtime_error(file + ": " + (s.db ? sqlite3_errmsg(s.db) : "cannot be opened"));
    }
    ado::sqlfuncs::Register(s.db);
    // One transaction, so a statement that throws leaves none of the triggers behind.
    s.Exec("BEGIN");
    const auto views = s.Rows(
        "SELECT v.name, v.sql FROM sqlite_master v WHERE v.type = 'view' AND NOT EXISTS "
        "(SELECT 1 FROM sqlite_master t WHERE t.type = 'trigger' AND t.tbl_name = v.name COLLATE NOCASE) "
        "ORDER BY v.name");
    for (const auto& view : views) {
        std::string table = SingleTableOfView(view[1]);
        if (table.empty()) continue;
        table = Unquoted(table);
        // A view over another view finds no table here and is left as it is.
        const auto found =
            s.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table});
        if (found.empty()) continue;
        table = found[0][0];
        std::vector<std::vector<bool>> nulls;
        const auto columns =
            s.Rows("SELECT name, pk, dflt_value FROM pragma_table_info(?) ORDER BY cid", {table}, &nulls);
        if (columns.empty()) continue;

        std::string names, values, sets, key, allColumns;
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string c = Quoted(columns[i][0]);
            const std::string sep = i == 0 ? "" : ", ";
            names += sep + c;
            // In NEW an omitted column is NULL, just like one given as NULL, so both take the
            // default: a column qty with default 0 becomes COALESCE(NEW."qty", (0)). The
            // parentheses let the default be an expression.
            values += sep + (nulls[i][2] ? "NEW." + c : "COALESCE(NEW." + c + ", (" + columns[i][2] + "))");
            sets += sep + c + " = NEW." + c;
            // pk is 0 outside the key, else the column's place in it. A key of a and b gives "a" =
            // OLD."a" AND "b" = OLD."b".
            if (columns[i][1] != "0") key += std::string(key.empty() ? "" : " AND ") + c + " = OLD." + c;
            // IS matches NULL with NULL, where = would not find the row. Without a key, identical
            // rows are changed or deleted together.
            allColumns += std::string(i == 0 ? "" : " AND ") + c + " IS OLD." + c;
        }
        if (key.empty()) key = allColumns;
        const std::string v = Quoted(view[0]);
        const std::string t = Quoted(table);
        // The view's WHERE plays no part in the triggers: a row it filters out can be inserted,
        // and is then not seen through the view.
        s.Exec("CREATE TRIGGER " + Quoted("instead_" + view[0] + "_ins") + " INSTEAD OF INSERT ON " + v +
               " FOR EACH ROW BEGIN INSERT INTO " + t + " (" + names + ") VALUES (" + values + "); END");
        s.Exec("CREATE TRIGGER " + Quoted("instead_" + view[0] + "_upd") + " INSTEAD OF UPDATE ON " + v +
               " FOR EACH ROW BEGIN UPDATE " + t + " SET " + sets + " WHERE " + key + "; END");
        s.Exec("CREATE TRIGGER " + Quoted("instead_" + view[0] + "_del") + " INSTEAD OF DELETE ON " + v +
               " FOR EACH ROW BEGIN DELETE FROM " + t + " WHERE " + key + "; END");
    }
    s.Exec("COMMIT");
}

}  // namespace

std::vector<std::string> DatabaseScripts(const std::string& dbDir, const std::string& extra) {
    const fs::path dir(dbDir);
    if (!fs::is_directory(dir / "schema")) {
        throw std::runtime_error(dbDir + ": no schema folder (expected " + (dir / "schema").string() + ")");
    }
    // Each folder is sorted by itself and then appended, so a demo script cannot run before a
    // schema script, whatever its name.
    std::vector<std::string> scripts = SqlFilesOf(dir / "schema");
    // The demo folder may be missing; `extra`, once named, may not.
    if (fs::is_directory(dir / "demo")) {
        std::vector<std::string> demo = SqlFilesOf(dir / "demo");
        scripts.insert(scripts.end(), demo.begin(), demo.end());
    }
    if (!extra.empty()) {
        if (!fs::is_directory(dir / extra)) throw std::runtime_error(dbDir + ": no folder " + extra);
        std::vector<std::string> mas = SqlFilesOf(dir / extra);
        scripts.insert(scripts.end(), mas.begin(), mas.end());
    }
    return scripts;
}

void BuildDatabase(const std::string& file, const std::string& dbDir, bool replace, const std::string& extra) {
    const fs::path target(file);
    if (file.empty()) throw std::runtime_error("no database file given");
    // The path goes into the connection text below, where ';' ends a value.
    if (file.find(';') != std::string::npos) {
        throw std::runtime_error(file + ": a database path cannot hold ';'");
    }
    std::error_code ec;
    if (fs::exists(target, ec) && !replace) throw std::runtime_error(file + ": the database already exists");

    // Listed before anything is created, so a missing folder leaves the disk as it was.
    const std::vector<std::string> scripts = DatabaseScripts(dbDir, extra);

    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) throw std::runtime_error(target.parent_path().string() + ": " + ec.message());
    }
    // Beside the target, so that the final rename stays within one folder. The process id keeps
    // two programs building the same file apart, and the clean-up after it clears what an earlier
    // process with the same id may have left.
    const fs::path building(file + ".building-" + std::to_string(::getpid()));
    RemoveDatabaseFiles(building);

    ado::Connection conn;
    try {
        conn.Open("Provider=SQLite;Data Source=" + building.string() + ";Create=1");
    } catch (const std::exception& e) {
        std::string text = ProviderErrorText(conn, e);
        RemoveDatabaseFiles(building);
        throw std::runtime_error(file + ": cannot be created: " + text);
    }

    // One transaction for the whole build: far fewer disk syncs.
    std::string failure;
    try {
        conn.BeginTrans();
    } catch (const std::exception& e) {
        failure = file + ": " + ProviderErrorText(conn, e);
    }
    for (const auto& script : scripts) {
        if (!failure.empty()) break;
        std::string sql;
        try {
            sql = ReadScript(script);
        } catch (const std::exception& e) {
            // ReadScript's message already names the file; an error from Execute gets the script's
            // name put in front.
            failure = e.what();
            break;
        }
        try {
            conn.Execute(sql);
        } catch (const std::exception& e) {
            failure = script + ": " + ProviderErrorText(conn, e);
        }
    }
    if (failure.empty()) {
        try {
            conn.CommitTrans();
        } catch (const std::exception& e) {
            failure = file + ": " + ProviderErrorText(conn, e);
        }
    }
    // The build must be closed before MakeViewsWritable opens the file on a connection of its own.
    // The commit has settled the outcome by now, so an error in closing is ignored.
    try {
        conn.Close();  // rolls back what a failure left open
    } catch (const std::exception&) {
    }
    if (failure.empty()) {
        try {
            MakeViewsWritable(building.string());
        } catch (const std::exception& e) {
            failure = file + ": " + e.what();
        }
    }
    if (!failure.empty()) {
        RemoveDatabaseFiles(building);
        throw std::runtime_error(failure);
    }

    // Journal files of a replaced database must not be applied to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(fs::path(file + suffix), ec);
    ec.clear();
    // On POSIX systems rename replaces an existing target in one step, so the name leads to the
    // old database or the new one, not to a half-written file.
    fs::rename(building, target, ec);
    if (ec) {
        RemoveDatabaseFiles(building);
        throw std::runtime_error(file + ": " + ec.message());
    }
}

std::string DefaultDbDir() {
    // The variable is taken as it is, without a look for a schema folder; DatabaseScripts reports
    // a wrong one. Set but empty counts as not set.
    if (const char* env = std::getenv("QUENDARIL_DB_DIR"); env && *env) return env;
    std::vector<std::string> tried;
    std::string dir = ShippedFolder("db", "schema", &tried);
    if (!dir.empty()) {
        dir.pop_back();  // callers join names with their own separator
        return dir;
    }
    std::string where;
    for (const auto& t : tried) where += (where.empty() ? "" : ", ") + t;
    throw std::runtime_error("no database scripts folder found (looked in " + where +
                             "); set QUENDARIL_DB_DIR");
}

}  // namespace platform
