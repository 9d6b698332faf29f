/*
 * Turns stored Windows paths into paths of this system and finds names whatever their letter case.
 * MapeaRutaWindows parses the mapping, replaces the longest matching prefix and hands the
 * remainder to ResuelveSinMayusculas, which walks it folder by folder. That walk and
 * BuscaSinMayusculas both try the name as written first and read the folder through NombreEnDisco
 * only when that fails.
 */
#include "platform/util/windows_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/util/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Barras(std::string r) {
    std::replace(r.begin(), r.end(), '\\', '/');
    return r;
}

bool Existe(const std::string& ruta) {
    struct stat st {};
    // lstat does not follow links, so a link counts as existing even when its target is gone.
    return ::lstat(ruta.c_str(), &st) == 0;
}

bool EsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name on disk of the folder's entry equal to `nombre` without regard to
// case, the first in name order; "" when there is none.
std::string NombreEnDisco(const std::string& carpeta, const std::string& nombre, bool soloArchivos) {
    std::string hallado;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta.empty() ? std::string(".") : carpeta, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (!MismoNombreSinMayusculas(n, nombre)) continue;
        std::error_code ec2;
        if (soloArchivos && !it->is_regular_file(ec2)) continue;
        // Keeping the smallest name makes the result independent of the order in which the folder
        // is read.
        if (hallado.empty() || n < hallado) hallado = n;
    }
    return hallado;
}

// `fijo` (empty, or ending in "/") followed by `resto`, each part of `resto`
// that does not exist as written taken as the entry on disk that differs only
// in case; from the first part found in neither form the rest stays as written.
std::string ResuelveSinMayusculas(const std::string& fijo, const std::string& resto) {
    // Spares the walk, and the reading of folders, when the path exists as written.
    if (Existe(fijo + resto)) return fijo + resto;
    std::string out = fijo;
    std::size_t i = 0;
    // With `fijo` "/srv/c/" and `resto` "formularios/fc.rpt", `out` grows to "/srv/c/Formularios/"
    // and then "/srv/c/Formularios/FC.rpt" if those are the names on disk. Each part is looked up
    // in the folder already resolved. An empty part just adds its "/", which is how an absolute
    // `resto` gets its root.
    while (i <= resto.size()) {
        std::size_t fin = resto.find('/', i);
        if (fin == std::string::npos) fin = resto.size();
        const std::string parte = resto.substr(i, fin - i);
        const std::string separador = fin < resto.size() ? "/" : "";
        if (!parte.empty() && parte != "." && parte != ".." && !Existe(out + parte)) {
            const std::string real = NombreEnDisco(out, parte, false);
            if (real.empty()) return out + resto.substr(i);
            out += real + separador;
        } else {
            out += parte + separador;
        }
        i = fin + 1;
    }
    return out;
}

}  // namespace

bool MismoNombreSinMayusculas(const std::string& a, const std::string& b) {
    if (text::IEquals(a, b)) return true;
    // Between two ASCII names IEquals has the last word; only accented letters need the slower
    // UCase.
    if (EsAscii(a) && EsAscii(b)) return false;
    return text::UCase(a) == text::UCase(b);
}

bool EsRutaWindows(const std::string& r) {
    return r.find('\\') != std::string::npos ||
           (r.size() >= 2 && r[1] == ':' && std::isalpha(static_cast<unsigned char>(r[0])));
}

bool EsNombreSimple(const std::string& nombre) {
    // The length 3 puts the NUL into the set, which would otherwise end at it. Any ".." is
    // refused, so "a..b" is not a simple name either.
    return nombre.find_first_of(std::string("/\\\0", 3)) == std::string::npos && nombre.find("..") == std::string::npos;
}

std::string BuscaSinMayusculas(const std::string& carpeta, const std::string& nombre, bool soloArchivos) {
    std::string dir = carpeta;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::error_code ec;
    // The exact name wins over others that differ only in case.
    if (soloArchivos ? fs::is_regular_file(dir + nombre, ec) : Existe(dir + nombre)) return dir + nombre;
    const std::string real = NombreEnDisco(dir, nombre, soloArchivos);
    return dir + (real.empty() ? nombre : real);
}

std::string MapeaRutaWindows(const std::string& ruta, const std::string& mapeo) {
    if (ruta.find('\0') != std::string::npos) return {};
    if (!EsRutaWindows(ruta)) return ruta;

    struct Entrada {
        std::string prefijo, carpeta;
    };
    std::vector<Entrada> entradas;
    std::size_t i = 0;
    while (i <= mapeo.size()) {
        std::size_t fin = mapeo.find(';', i);
        if (fin == std::string::npos) fin = mapeo.size();
        const std::string item = mapeo.substr(i, fin - i);
        const std::size_t igual = item.find('=');
        if (igual != std::string::npos) {
            std::string prefijo = text::Trim(item.substr(0, igual));
            // Prefixes may be written with either slash: "C:/" becomes "C:\", the form in which
            // paths are compared.
            std::replace(prefijo.begin(), prefijo.end(), '/', '\\');
            const std::string carpeta = text::Trim(item.substr(igual + 1));
            if (!prefijo.empty() && !carpeta.empty()) entradas.push_back({prefijo, carpeta});
        }
        i = fin + 1;
    }
    // With the longest first, "C:\Datos" is tried before "C:\". The stable sort leaves prefixes of
    // equal length in the order written, so the earlier one wins.
    std::stable_sort(entradas.begin(), entradas.end(),
                     [](const Entrada& a, const Entrada& b) { return a.prefijo.size() > b.prefijo.size(); });

    std::string fijo, resto;
    bool mapeada = false;
    const std::string mayus = text::UCase(ruta);
    for (const auto& e : entradas) {
        const std::string p = text::UCase(e.prefijo);
        if (mayus.compare(0, p.size(), p) != 0) continue;
        // A prefix without a closing separator must end where a part of the path ends: "C:\Datos"
        // takes "C:\Datos\x" but not "C:\Datos2\x".
        const bool cierra =
            p.back() == '\\' || p.back() == ':' || ruta.size() == p.size() || ruta[p.size()] == '\\';
        if (!cierra) continue;
        // One "/" is left between folder and remainder however the entry is written: "C:=/srv/c/"
        // and "C:\x" give "/srv/c/" and "x".
        fijo = e.carpeta;
        while (!fijo.empty() && fijo.back() == '/') fijo.pop_back();
        fijo += '/';
        resto = Barras(ruta.substr(p.size()));
        while (!resto.empty() && resto.front() == '/') resto.erase(0, 1);
        mapeada = true;
        break;
    }
    if (!mapeada) resto = Barras(ruta);
    // Only a path that names a place of its own is looked up: a relative one
    // belongs to the folder its caller completes it with.
    if (!(mapeada ? fijo : resto).starts_with('/')) return fijo + resto;
    return ResuelveSinMayusculas(fijo, resto);
}

}  // namespace platform
