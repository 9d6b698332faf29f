#include "platform/dbsetup/db_setup.h"

#include "platform/util/paths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/ado/ado.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool HasSqlExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".sql";
}

// The .sql files of a folder, sorted by file name.
std::vector<std::string> SqlFilesOf(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && HasSqlExtension(it->path())) found.push_back(it->path());
    }
    if (ec) throw std::runtime_error(dir.string() + ": " + ec.message());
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
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    return s;
}

// The provider's errors of the last failed call, one per line of text.
std::string ProviderErrorText(const ado::Connection& conn, const std::exception& raised) {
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
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(fs::path(file.string() + suffix), ec);
    }
}

}  // namespace

std::vector<std::string> DatabaseScripts(const std::string& dbDir) {
    const fs::path dir(dbDir);
    if (!fs::is_directory(dir / "schema")) {
        throw std::runtime_error(dbDir + ": no schema folder (expected " + (dir / "schema").string() + ")");
    }
    std::vector<std::string> scripts = SqlFilesOf(dir / "schema");
    if (fs::is_directory(dir / "demo")) {
        std::vector<std::string> demo = SqlFilesOf(dir / "demo");
        scripts.insert(scripts.end(), demo.begin(), demo.end());
    }
    return scripts;
}

void BuildDatabase(const std::string& file, const std::string& dbDir, bool replace) {
    const fs::path target(file);
    if (file.empty()) throw std::runtime_error("no database file given");
    if (file.find(';') != std::string::npos) {
        throw std::runtime_error(file + ": a database path cannot hold ';'");
    }
    std::error_code ec;
    if (fs::exists(target, ec) && !replace) throw std::runtime_error(file + ": the database already exists");

    const std::vector<std::string> scripts = DatabaseScripts(dbDir);

    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) throw std::runtime_error(target.parent_path().string() + ": " + ec.message());
    }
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
    try {
        conn.Close();  // rolls back what a failure left open
    } catch (const std::exception&) {
    }
    if (!failure.empty()) {
        RemoveDatabaseFiles(building);
        throw std::runtime_error(failure);
    }

    // Journal files of a replaced database must not be applied to the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(fs::path(file + suffix), ec);
    ec.clear();
    fs::rename(building, target, ec);
    if (ec) {
        RemoveDatabaseFiles(building);
        throw std::runtime_error(file + ": " + ec.message());
    }
}

std::string DefaultDbDir() {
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
