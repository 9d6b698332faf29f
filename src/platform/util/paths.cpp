/*
 * Works out the folders the program uses, from environment variables with fixed fallbacks, and
 * hands them back as text ending in "/". The data and configuration folders are created on
 * request, the private temporary folder is also checked for type, owner and permissions, and
 * shipped folders are only searched for in a list of candidate places. Replacement temporary
 * folders are the one thing remembered between calls, under a mutex.
 */
#include "platform/util/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Empty text becomes "/", the root folder.
std::string WithSlash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// A variable set to empty text counts as unset, for HOME too, which then gives way to /tmp.
std::string FromEnvOrHome(const char* var, const char* underHome) {
    if (const char* v = std::getenv(var); v && *v) return WithSlash(v);
    const char* home = std::getenv("HOME");
    return WithSlash(std::string(home && *home ? home : "/tmp") + "/" + underHome);
}

// A failed creation is not reported: the path is returned either way, and the caller notices when
// it uses the folder.
std::string Ensure(std::string dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace

std::string DataFolder() { return Ensure(FromEnvOrHome("QUENDARIL_HOME", ".local/share/quendaril")); }

std::string ConfigFolder() { return Ensure(FromEnvOrHome("QUENDARIL_INI", ".config/quendaril")); }

std::string TempFolder() {
    for (const char* var : {"TEMP", "TMP", "TMPDIR"}) {
        if (const char* v = std::getenv(var); v && *v) return WithSlash(v);
    }
    return "/tmp/";
}

std::string PrivateTempFolder() {
    const std::string base = TempFolder();
    const std::string carpeta = base + "quendaril-" + std::to_string(::getuid());
    // An existing name is no failure yet; the checks below decide whether it can be used.
    if (::mkdir(carpeta.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat st {};
        // lstat looks at the name itself, so a symbolic link fails S_ISDIR even when it points to
        // a folder. chmod runs only if group or others have some permission.
        if (::lstat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            ((st.st_mode & 077) == 0 || ::chmod(carpeta.c_str(), 0700) == 0))
            return carpeta + "/";
    }
    // The name is not ours to use: a folder of our own under a random name.
    static std::mutex guardia;
    // Keyed by temporary folder, so a change of TEMP during the run gets a replacement of its own.
    static std::map<std::string, std::string> reemplazos;
    std::lock_guard<std::mutex> lock(guardia);
    if (auto r = reemplazos.find(base); r != reemplazos.end()) {
        struct stat st {};
        // The remembered folder may have been deleted or replaced since; then a new one is made
        // below and takes over its entry.
        if (::lstat(r->second.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid())
            return r->second + "/";
    }
    std::vector<char> patron(carpeta.begin(), carpeta.end());
    const char sufijo[] = "-XXXXXX";
    // mkdtemp overwrites the six X in place, hence a writable, NUL-terminated buffer.
    patron.insert(patron.end(), sufijo, sufijo + sizeof sufijo);  // with its NUL
    if (!::mkdtemp(patron.data()))
        throw std::runtime_error("no se pudo crear una carpeta temporal privada en " + base + ": " +
                                 std::strerror(errno));
    reemplazos[base] = patron.data();
    return reemplazos[base] + "/";
}

std::vector<std::string> ShippedFolderPlaces(const std::string& relativa) {
    namespace fs = std::filesystem;
    std::vector<std::string> lugares;
    const std::string ultima = fs::path(relativa).filename().string();
    std::error_code ec;
    if (const fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec) {
        const fs::path exeDir = exe.parent_path();
        lugares.push_back((exeDir / relativa).lexically_normal().string());
        // For /opt/q/bin/app and "data/icons" the two places are /opt/q/bin/data/icons and
        // /opt/q/share/quendaril/icons.
        lugares.push_back((exeDir / ".." / "share" / "quendaril" / ultima).lexically_normal().string());
    }
    // A program run from its build folder takes the tree it was built from
    // before an older installed copy.
#ifdef QUENDARIL_SOURCE_TREE
    lugares.push_back((fs::path(QUENDARIL_SOURCE_TREE) / relativa).lexically_normal().string());
#endif
#ifdef QUENDARIL_INSTALL_PREFIX
    lugares.push_back((fs::path(QUENDARIL_INSTALL_PREFIX) / "share" / "quendaril" / ultima).lexically_normal().string());
#endif
    return lugares;
}

std::string ShippedFolder(const std::string& relativa, const std::string& marca,
                          std::vector<std::string>* buscadas) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> vistos;
    for (const std::string& lugar : ShippedFolderPlaces(relativa)) {
        // Different rules can lead to the same normalized path; it is tried and reported once.
        if (std::find(vistos.begin(), vistos.end(), lugar) != vistos.end()) continue;
        vistos.push_back(lugar);
        // Places are appended without clearing the caller's list, and those after the match are
        // not added.
        if (buscadas) buscadas->push_back(lugar);
        const fs::path d(lugar);
        if (marca.empty() ? fs::is_directory(d, ec) : (fs::is_directory(d, ec) && fs::exists(d / marca, ec))) {
            return WithSlash(lugar);
        }
    }
    return {};
}

}  // namespace platform
