#include "platform/util/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string WithSlash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

std::string FromEnvOrHome(const char* var, const char* underHome) {
    if (const char* v = std::getenv(var); v && *v) return WithSlash(v);
    const char* home = std::getenv("HOME");
    return WithSlash(std::string(home && *home ? home : "/tmp") + "/" + underHome);
}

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

std::string ShippedFolder(const std::string& relativa, const std::string& marca,
                          std::vector<std::string>* buscadas) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto existe = [&](const fs::path& d) {
        if (buscadas) buscadas->push_back(d.string());
        return fs::is_directory(marca.empty() ? d : d / marca, ec) || (!marca.empty() && fs::exists(d / marca, ec));
    };
    const std::string ultima = fs::path(relativa).filename().string();
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path exeDir = exe.parent_path();
        for (fs::path d = exeDir;; d = d.parent_path()) {
            if (existe(d / relativa)) return WithSlash((d / relativa).string());
            if (d == d.parent_path()) break;
        }
        const fs::path share = (exeDir / ".." / "share" / "quendaril" / ultima).lexically_normal();
        if (existe(share)) return WithSlash(share.string());
    }
    const fs::path usr = fs::path("/usr/share/quendaril") / ultima;
    if (existe(usr)) return WithSlash(usr.string());
    return {};
}

}  // namespace platform
