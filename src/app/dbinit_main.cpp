// quendaril-dbinit: builds an embedded database from the SQL scripts of db/.
//
//   quendaril-dbinit [--if-missing] [--replace] [--register <server>] <file> [<dbdir>]
//
// --if-missing leaves an existing file alone (and succeeds); --replace builds a
// new one in its place. Without either, an existing file is an error. <dbdir>
// defaults to the db/ folder found by DefaultDbDir(). --register adds the
// database (named by the file's stem) at <server> to the registered connections
// of the login dialog (BASES.TXT of the data folder) unless it is there already.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "database/bases_txt.h"
#include "database/db_logins.h"
#include "platform/dbsetup/db_setup.h"

namespace {

constexpr const char* kUsage =
    "usage: quendaril-dbinit [--if-missing] [--replace] [--register <server>] <file> [<dbdir>]\n";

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

    const std::string& file = positional[0];
    try {
        std::error_code ec;
        if (!(ifMissing && std::filesystem::exists(file, ec))) {
            const std::string dbDir = positional.size() > 1 ? positional[1] : platform::DefaultDbDir();
            platform::BuildDatabase(file, dbDir, replace);
            std::printf("quendaril-dbinit: created %s from %s\n", file.c_str(), dbDir.c_str());
        }
        if (!registerServer.empty()) Registra(registerServer, file);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quendaril-dbinit: %s\n", e.what());
        return 1;
    }
}
