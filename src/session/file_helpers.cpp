#include "session/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/util/paths.h"
#include "platform/util/temp_files.h"
#include "platform/util/windows_path.h"
#include "session/config_store.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;
namespace fs = std::filesystem;

namespace {

std::string UneRuta(std::string carpeta, std::string resto) {
    while (!carpeta.empty() && carpeta.back() == '/') carpeta.pop_back();
    while (!resto.empty() && resto.front() == '/') resto.erase(0, 1);
    return resto.empty() ? carpeta + "/" : carpeta + "/" + resto;
}

bool ArchivoLegible(const std::string& ruta) {
    std::error_code ec;
    if (ruta.empty()) return false;
    const fs::file_status estado = fs::status(ruta, ec);
    if (!fs::exists(estado) || fs::is_directory(estado)) return false;
    std::ifstream f(ruta, std::ios::binary);
    return static_cast<bool>(f);
}

}  // namespace

std::string MapeaRutaWindows(const std::string& Ruta, const std::string& Mapeo) {
    return platform::MapeaRutaWindows(Ruta, Mapeo);
}

std::string MapeaRutaWindows(const std::string& Ruta) {
    // Only a path in Windows form reads the setting.
    return platform::MapeaRutaWindows(Ruta, platform::EsRutaWindows(Ruta) ? Cfg("MapeoRutas") : std::string());
}

std::string RutaAbsoluta(const std::string& Ruta) {
    if (Ruta.size() < 3) return {};
    const bool absoluta = Ruta.rfind("\\\\", 0) == 0 || Ruta[1] == ':' || Ruta[0] == '/';
    const size_t punto = Ruta.find('.');
    const bool carpeta = punto == std::string::npos || punto == 0;
    const std::string ruta = MapeaRutaWindows(Ruta);
    if (ruta.empty()) return {};  // a path that names no file
    if (carpeta) {
        const std::string r = absoluta ? ruta : UneRuta(platform::DataFolder(), ruta);
        return r.back() == '/' ? r : r + "/";
    }
    return absoluta ? ruta : UneRuta(platform::DataFolder(), ruta);
}

bool PuedeAbrirArchivo(const std::string& Ruta) {
    try {
        return ArchivoLegible(MapeaRutaWindows(Ruta));
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

bool ExisteArchivo(const std::string& Ruta) {
    try {
        std::string r = Ruta;
        r.erase(std::remove(r.begin(), r.end(), '"'), r.end());
        return ArchivoLegible(MapeaRutaWindows(r));
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

namespace {

// The whole of `origen` into the empty file `salida` by copy_file_range; false,
// with `salida` still empty, when the kernel cannot copy between the two or
// the bytes copied are not the file's size (a file that only reads, as /proc's).
bool CopiaEnElNucleo(const std::string& origen, int salida) {
    const int entrada = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) return false;
    struct stat st {};
    bool copiado = ::fstat(entrada, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    off_t total = 0;
    while (copiado) {
        const ssize_t n = ::copy_file_range(entrada, nullptr, salida, nullptr, std::size_t{1} << 30, 0);
        if (n > 0) {
            total += n;
            continue;
        }
        if (n == 0) break;
        if (errno != EINTR) copiado = false;
    }
    copiado = copiado && total == st.st_size;
    ::close(entrada);
    if (!copiado) {
        if (::ftruncate(salida, 0) != 0 || ::lseek(salida, 0, SEEK_SET) != 0)
            throw std::runtime_error("escritura");
    }
    return copiado;
}

}  // namespace

bool CopiaArchivoBinario(const std::string& Origen, const std::string& Destino) {
    if (!ExisteArchivo(Origen)) return false;
    std::string temporal;  // set once the temporary file exists
    int salida = -1;
    try {
        std::string origen = Origen;
        origen.erase(std::remove(origen.begin(), origen.end(), '"'), origen.end());
        origen = MapeaRutaWindows(origen);
        const fs::path destino = MapeaRutaWindows(Destino);
        if (destino.filename().empty()) return false;

        // The copy grows under a hidden name beside the target and takes the
        // target's name only when it is whole.
        fs::path carpeta = destino.parent_path();
        if (carpeta.empty()) carpeta = ".";
        // Held under a lock while it grows; a copy killed half-way leaves it
        // to the sweep of a later start (platform/util/temp_files.h).
        std::string nombre;
        salida = platform::CreaTemporal((carpeta / ("." + destino.filename().string() + ".copia-XXXXXX")).string(), 0,
                                        nombre);
        if (salida < 0) return false;
        temporal = nombre;

        // The kernel copies the bytes where it can; otherwise block by block.
        if (!CopiaEnElNucleo(origen, salida)) {
            std::ifstream entrada(origen, std::ios::binary);
            if (!entrada) throw std::runtime_error("origen");
            std::vector<char> bloque(1 << 20);
            while (entrada) {
                entrada.read(bloque.data(), static_cast<std::streamsize>(bloque.size()));
                std::streamsize leidos = entrada.gcount();
                const char* p = bloque.data();
                while (leidos > 0) {
                    const ssize_t escritos = ::write(salida, p, static_cast<size_t>(leidos));
                    if (escritos < 0) {
                        if (errno == EINTR) continue;
                        throw std::runtime_error("escritura");
                    }
                    p += escritos;
                    leidos -= escritos;
                }
            }
            if (entrada.bad()) throw std::runtime_error("lectura");
        }
        std::error_code ec;
        const auto permisos = fs::status(origen, ec).permissions();
        if (!ec) ::fchmod(salida, static_cast<mode_t>(permisos) & 0777);
        if (::fsync(salida) != 0 || ::close(salida) != 0) {
            salida = -1;
            throw std::runtime_error("cierre");
        }
        salida = -1;
        fs::rename(temporal, destino);
        return true;
    } catch (...) {
        if (salida >= 0) ::close(salida);
        if (!temporal.empty()) {
            std::error_code ec;
            fs::remove(temporal, ec);
        }
        vb::RethrowIfUnwind();
        return false;
    }
}

}  // namespace session
