// quendaril-dbinit: builds an embedded database from the SQL scripts of db/.
//
//   quendaril-dbinit [--if-missing] [--replace] [--register <server>] [--retail] <file> [<dbdir>]
//
// --if-missing leaves an existing file alone (and succeeds); --replace builds a
// new one in its place. Without either, an existing file is an error. <dbdir>
// defaults to the db/ folder found by DefaultDbDir(). --register adds the
// database (named by the file's stem) at <server> to the registered connections
// of the login dialog (BASES.TXT of the data folder) unless it is there already.
// --retail adds the retail station's keys (db/retail/: the retail item window,
// its sale-grid classes) over the demo rows.
// Creating a database also writes a random cipher key for the stored passwords
// into the family INI file when none is configured, and enciphers the users'
// passwords of the new database with it.
#include <QGuiApplication>
#include <sqlite3.h>


#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/demo_pictures.h"
#include "database/bases_txt.h"
#include "database/db_logins.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/dbsetup/db_setup.h"
#include "platform/suite/cipher_key.h"
#include "platform/suite/ini_reader.h"
#include "platform/suite/util_general.h"
#include "platform/util/paths.h"
#include "platform/vb/error.h"

namespace {

constexpr const char* kUsage =
    "usage: quendaril-dbinit [--if-missing] [--replace] [--register <server>] [--retail] <file> [<dbdir>]\n";

// The database as a registered connection of the login dialog, once.
void Registra(const std::string& servidor, const std::string& archivo) {
    const std::string base = std::filesystem::path(archivo).stem().string();
    const std::string ruta = database::RutaBasesTxt();
    const std::string nombre = database::NombreConexion(base, servidor);
    if (database::BuscaConexion(database::LeeBasesTxt(ruta), nombre)) return;
    database::AgregarConexionBases(ruta, nombre, base, database::LoginBaseDeDatos(base),
                                   database::ClaveBaseDeDatos(base), servidor);
    std::printf("quendaril-dbinit: registered %s in %s\n", nombre.c_str(), ruta.c_str());
}

// The users' stored passwords of a new database: row and plain text, read with
// the cipher's built-in key, which the scripts use (texts it cannot read are
// left out).
std::vector<std::pair<sqlite3_int64, std::string>> ClavesDeUsuarios(sqlite3* db) {
    const char* variable = "QUENDARIL_CLAVE_CIFRADO";
    std::optional<std::string> guardada;
    if (const char* v = std::getenv(variable)) guardada = v;
    setenv(variable, platform::suite::kClaveCifradoPorDefecto, 1);
    struct Restaura {
        const char* variable;
        const std::optional<std::string>& guardada;
        ~Restaura() {
            if (guardada) setenv(variable, guardada->c_str(), 1);
            else unsetenv(variable);
        }
    } restaura{variable, guardada};

    std::vector<std::pair<sqlite3_int64, std::string>> claves;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, Password FROM TA_USUARIOS WHERE Password IS NOT NULL", -1, &st,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot read TA_USUARIOS: ") + sqlite3_errmsg(db));
    auto& util = platform::suite::gUtilGeneral();
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!texto || !*texto) continue;
        try {
            claves.emplace_back(sqlite3_column_int64(st, 0), util.Desencripta(texto));
        } catch (const vb::Error&) {
        }
    }
    sqlite3_finalize(st);
    return claves;
}

// A new database: on a station without a cipher key a random one goes into the
// family INI file; the users' passwords the scripts stored with the built-in key
// are enciphered again with the station's key. Stations that share the
// database must share the key.
// A small document in the data folder ("Documentos/"), related to the demo
// gift basket, so that its related documents can be opened.
using BaseAbierta = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// The database file opened for writing, with the program's SQL functions.
BaseAbierta AbreBase(const std::string& archivo) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + archivo);
    }
    BaseAbierta base(db, sqlite3_close);
    ado::sqlfuncs::Register(db);
    return base;
}

void DocumentoDemo(const std::string& archivo) {
    const std::string carpeta = platform::DataFolder() + "Documentos/";
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    const std::string ruta = carpeta + "Ficha KIT-CANASTA.txt";
    if (!std::filesystem::exists(ruta, ec)) {
        std::ofstream f(ruta);
        f << "CANASTA NAVIDENA YERBA FIDEOS Y ARROZ\n"
             "Armado: 1 yerba mate, 2 fideos, 1 arroz, cinta y tarjeta regalo.\n"
             "Embolsado 1'30\", armado 3'.\n";
    }
    const BaseAbierta base = AbreBase(archivo);
    sqlite3* db = base.get();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO Quendaril_REL (IDARTICULO, RUTA_ARCHIVO, OBSERVACIONES) "
                           "VALUES ('KIT-CANASTA', ?, 'Ficha de armado')",
                           -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot write Quendaril_REL: ") + sqlite3_errmsg(db));
    sqlite3_bind_text(st, 1, ruta.c_str(), static_cast<int>(ruta.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("cannot write Quendaril_REL: ") + sqlite3_errmsg(db));
}

// The voucher forms shipped with the program (data/reports/*.rpt) into the
// data folder, where the report table names them; a form already there is
// left as the station has it.
void FormulariosDemo() {
    const std::string origen = platform::ShippedFolder("data/reports");
    if (origen.empty()) return;
    const std::string destino = platform::DataFolder();
    std::error_code ec;
    std::filesystem::create_directories(destino, ec);
    for (const auto& e : std::filesystem::directory_iterator(origen, ec)) {
        std::string extension = e.path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!e.is_regular_file(ec) || extension != ".rpt") continue;
        const std::filesystem::path copia = std::filesystem::path(destino) / e.path().filename();
        if (std::filesystem::exists(copia, ec)) continue;
        if (!std::filesystem::copy_file(e.path(), copia, ec))
            throw std::runtime_error("cannot copy " + e.path().string() + " to " + copia.string() + ": " + ec.message());
        std::printf("quendaril-dbinit: copied the form %s\n", copia.string().c_str());
    }
}

void ClaveCifradoDeLaBase(const std::string& archivo) {
    const BaseAbierta base = AbreBase(archivo);
    sqlite3* db = base.get();
    const auto claves = ClavesDeUsuarios(db);
    if (platform::suite::CreaClaveCifradoSiFalta())
        std::printf("quendaril-dbinit: wrote a new cipher key into %s\n",
                    platform::suite::LectorIni::RutaArchivo(platform::suite::kIniFamilia).c_str());
    if (platform::suite::ClaveCifradoConfigurada() == platform::suite::kClaveCifradoPorDefecto) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE TA_USUARIOS SET Password = ? WHERE rowid = ?", -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot update TA_USUARIOS: ") + sqlite3_errmsg(db));
    auto& util = platform::suite::gUtilGeneral();
    for (const auto& [fila, plano] : claves) {
        const std::string cifrada = util.Encripta(plano);
        sqlite3_bind_text(st, 1, cifrada.c_str(), static_cast<int>(cifrada.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, fila);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            throw std::runtime_error(std::string("cannot update TA_USUARIOS: ") + sqlite3_errmsg(db));
        }
    }
    sqlite3_finalize(st);
}

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "quendaril-dbinit: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool ifMissing = false;
    bool replace = false;
    std::string registerServer;
    bool retail = false;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--if-missing") {
            ifMissing = true;
        } else if (!optionsEnded && arg == "--replace") {
            replace = true;
        } else if (!optionsEnded && arg == "--register") {
            if (++i >= argc) return Usage("--register needs a server name");
            registerServer = argv[i];
        } else if (!optionsEnded && arg == "--retail") {
            retail = true;
        } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return Usage(("unknown option " + arg).c_str());
        } else {
            positional.push_back(arg);
        }
    }
    if (ifMissing && replace) return Usage("--if-missing and --replace exclude each other");
    if (positional.empty() || positional.size() > 2) return Usage(nullptr);

    // The demo pictures draw text: fonts need an application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication guiApp(argc, argv);

    const std::string& file = positional[0];
    try {
        std::error_code ec;
        if (!(ifMissing && std::filesystem::exists(file, ec))) {
            const std::string dbDir = positional.size() > 1 ? positional[1] : platform::DefaultDbDir();
            platform::BuildDatabase(file, dbDir, replace, retail ? "retail" : "");
            std::printf("quendaril-dbinit: created %s from %s\n", file.c_str(), dbDir.c_str());
            ClaveCifradoDeLaBase(file);
            app::EscribeImagenesDemo();
            app::EscribeImagenesComprobantes();
            DocumentoDemo(file);
        }
        FormulariosDemo();
        if (!registerServer.empty()) Registra(registerServer, file);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quendaril-dbinit: %s\n", e.what());
        return 1;
    }
}
