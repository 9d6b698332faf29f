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

}  // namespace platform
