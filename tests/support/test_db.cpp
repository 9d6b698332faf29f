#include "support/test_db.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/dbsetup/db_setup.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {

void Fnv(uint64_t& h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= 0xff;  // separator
    h *= 1099511628211ull;
}

// The size and time of a file, or empty when it cannot be read.
std::string Sello(const char* file) {
    struct stat st {};
    if (::stat(file, &st) != 0) return {};
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

// Names the template after what decides its content: the scripts, and the
// build of the data layer that rewrites and runs them. Every test program of a
// build links that same library, so they share one template; where the
// library is not found, the template is this program's own.
std::string TemplateKey(const std::vector<std::string>& scripts, bool& propia) {
    uint64_t h = 14695981039346656037ull;
    for (const auto& s : scripts) {
        std::ifstream in(s, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Fnv(h, fs::path(s).filename().string());
        Fnv(h, text.str());
    }
    propia = false;
    for (const char* lib : {QUENDARIL_DATA_LAYER_LIBS}) {
        const std::string sello = Sello(lib);
        if (sello.empty()) propia = true;
        Fnv(h, sello);
    }
    if (propia) Fnv(h, Sello("/proc/self/exe"));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// Runs `hacer` holding an exclusive lock on `archivo`: the test programs that
// start together wait for the one that builds a template instead of each
// building it again.
template <typename F>
void BajoCerrojo(const fs::path& archivo, F&& hacer) {
    const int fd = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::flock(fd, LOCK_EX);
    struct Suelta {
        int fd;
        ~Suelta() {
            if (fd >= 0) ::close(fd);  // closing releases the lock
        }
    } suelta{fd};
    hacer();
}

// The name of this test program, which prefixes its templates.
std::string ProgramName() {
    std::error_code ec;
    std::string name = fs::read_symlink("/proc/self/exe", ec).filename().string();
    return name.empty() ? "tests" : name;
}

// The templates of earlier builds under a prefix: no process still uses them,
// since every running test program is of the current build.
void RemoveStaleTemplates(const fs::path& dir, const std::string& prefix, const fs::path& keep) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        if (p == keep || p.extension() != ".db" || p.filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code e2;
        fs::remove(p, e2);
    }
}

// The folder of db/ whose scripts run after the demo rows for a station.
std::string Extra(Estacion estacion) { return estacion == Estacion::Retail ? "retail" : std::string(); }

std::string BuildTemplate(Estacion estacion) {
    const std::string dbDir = QUENDARIL_DB_DIR;
    const std::string extra = Extra(estacion);
    const std::vector<std::string> scripts = platform::DatabaseScripts(dbDir, extra);

    // Shared between test processes of one build tree (ctest runs each test in a
    // process of its own); a build is written under another name and renamed.
    const fs::path cacheDir = fs::path(QUENDARIL_BUILD_DIR) / "test-db";
    std::error_code ec;
    fs::create_directories(cacheDir, ec);
    if (!ec) {
        bool propia = false;
        const std::string key = TemplateKey(scripts, propia);
        const std::string prefix = (propia ? ProgramName() + "-" : std::string()) +
                                   (extra.empty() ? "demo-" : "demo" + extra + "-");
        const fs::path file = cacheDir / (prefix + key + ".db");
        BajoCerrojo(cacheDir / (prefix + "lock"), [&] {
            if (fs::exists(file, ec)) return;
            platform::BuildDatabase(file.string(), dbDir, /*replace=*/true, extra);
            RemoveStaleTemplates(cacheDir, prefix, file);
        });
        return file.string();
    }
    static TestFolder fallback;
    const std::string file = fallback.file("demo" + extra + ".db");
    platform::BuildDatabase(file, dbDir, /*replace=*/false, extra);
    return file;
}

// The template's sparse copy, shared like it: a copy made under another name,
// made sparse and renamed.
std::string BuildDispersa(Estacion estacion) {
    const fs::path plantilla = TemplateDatabasePath(estacion);
    const std::string extra = Extra(estacion);
    const fs::path cacheDir = plantilla.parent_path();
    if (cacheDir.filename() == "test-db") {
        // Named after the template it comes from ("[program-]demo[retail]-key").
        const std::string stem = plantilla.stem().string();
        const size_t demo = stem.rfind("demo" + extra + "-");
        const std::string prefix = stem.substr(0, demo) + "dispersa" + extra + "-";
        const fs::path file = cacheDir / (prefix + stem.substr(stem.rfind('-') + 1) + ".db");
        std::error_code ec;
        BajoCerrojo(cacheDir / (prefix + "lock"), [&] {
            if (fs::exists(file, ec)) return;
            const fs::path tmp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
            fs::copy_file(plantilla, tmp, fs::copy_options::overwrite_existing);
            HazDispersa(tmp.string());
            fs::rename(tmp, file);
            RemoveStaleTemplates(cacheDir, prefix, file);
        });
        return file.string();
    }
    static TestFolder fallback;
    const std::string file = fallback.file("dispersa" + extra + ".db");
    fs::copy_file(plantilla, file, fs::copy_options::overwrite_existing);
    HazDispersa(file);
    return file;
}

struct Plantilla {
    std::once_flag once;
    std::string path;
    std::string error;
};

const std::string& Construida(Plantilla& p, const char* nombre, std::string (*construye)(Estacion),
                              Estacion estacion) {
    std::call_once(p.once, [&] {
        try {
            p.path = construye(estacion);
        } catch (const std::exception& e) {
            p.error = e.what();
        }
    });
    if (!p.error.empty()) throw std::runtime_error(std::string(nombre) + ": " + p.error);
    return p.path;
}

}  // namespace

TestFolder::TestFolder() {
    std::string pattern = (fs::temp_directory_path() / "quendaril-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a folder from " + pattern);
    path_ = std::string(buf.data()) + "/";
}

TestFolder::~TestFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

const std::string& TemplateDatabasePath(Estacion estacion) {
    static Plantilla plantillas[2];
    return Construida(plantillas[estacion == Estacion::Retail ? 1 : 0], "demo database", BuildTemplate, estacion);
}

const std::string& TemplateDispersaPath(Estacion estacion) {
    static Plantilla plantillas[2];
    return Construida(plantillas[estacion == Estacion::Retail ? 1 : 0], "sparse demo database", BuildDispersa,
                      estacion);
}

void CopiaPlantilla(const std::string& archivo, Estacion estacion, bool dispersa) {
    fs::copy_file(dispersa ? TemplateDispersaPath(estacion) : TemplateDatabasePath(estacion), archivo,
                  fs::copy_options::overwrite_existing);
}

TestDatabase::TestDatabase(Estacion estacion, bool dispersa) : path_(folder_.file("test.db")) {
    CopiaPlantilla(path_, estacion, dispersa);
}

void HazDispersa(const std::string& path) {
    ado::Connection conn;
    conn.Open("Provider=SQLite;Data Source=" + path + ";");
    auto texto = [](const ado::Recordset& rs, const char* campo) { return rs(campo).GetValue().AsText(); };
    auto mayusculas = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };

    std::set<std::string> tablas;
    for (ado::Recordset rs = conn.OpenSchema(20); !rs.Eof(); rs.MoveNext())
        if (mayusculas(texto(rs, "TABLE_TYPE")) == "TABLE") tablas.insert(texto(rs, "TABLE_NAME"));

    std::string anula;
    std::set<std::string> ligadas;
    for (ado::Recordset rs = conn.OpenSchema(4); !rs.Eof(); rs.MoveNext()) {
        const std::string tabla = texto(rs, "TABLE_NAME");
        if (!tablas.count(tabla)) continue;
        const std::string columna = texto(rs, "COLUMN_NAME");
        const std::string mayus = mayusculas(columna);
        if (mayusculas(tabla) == "QUENDARIL") {
            if (rs("IS_NULLABLE").GetValue().ToBool() && mayus != "DESCRIPCION" && mayus != "IDUNIDAD")
                anula += (anula.empty() ? "" : ", ") + ("[" + columna + "] = NULL");
        } else if (mayus.rfind("IDARTICULO", 0) == 0) {
            ligadas.insert(tabla);
        }
    }
    conn.BeginTrans();
    if (!anula.empty()) conn.Execute("UPDATE Quendaril SET " + anula);
    for (const auto& t : ligadas) conn.Execute("DELETE FROM [" + t + "]");
    conn.CommitTrans();
    conn.Close();
}

std::string TestDatabase::connectionString() const { return "Provider=SQLite;Data Source=" + path_ + ";"; }

ado::Connection& ConexionAlUsar::get() const {
    if (conn_.State() != ado::adStateOpen) conn_.Open(db_.connectionString());
    return conn_;
}

void ConexionAlUsar::Close() {
    if (conn_.State() == ado::adStateOpen) conn_.Close();
}

ado::Connection TestDatabase::Open() const {
    ado::Connection conn;
    conn.Open(connectionString());
    return conn;
}

}  // namespace testsupport
