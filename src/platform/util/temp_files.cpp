/*
 * Makes temporary files that stay locked while their writer has them open, and sweeps away the
 * ones left behind. CreaTemporal records the target folder in a list file, then creates and locks
 * the temporary. BorraTemporalesHuerfanos reads that list, drops folders that are gone, and goes
 * through the rest and the private folder. The two meet in the list, which Lista guards with
 * flock, and in the lock on each temporary, which the sweep must obtain before it unlinks.
 */
#include "platform/util/temp_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/util/paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Covers the moment in CreaTemporal when the file exists but is not locked yet: the sweep could
// take the lock, but a file modified at 1000 is not removed before 1060.
constexpr std::time_t kEdadMinima = 60;  // seconds

// The folder as the list keeps it: absolute, links resolved where it exists.
std::string Normaliza(const std::string& carpeta) {
    std::error_code ec;
    // An empty folder is what parent_path gives for a bare file name, and it means the current
    // one. The part of the path that does not exist is only normalized, so the folder need not be
    // there.
    fs::path p = fs::weakly_canonical(fs::absolute(carpeta.empty() ? std::string(".") : carpeta, ec), ec);
    if (ec) p = fs::path(carpeta).lexically_normal();
    // "/tmp/" and "/tmp" must give the same entry, since the list compares text; the root "/"
    // keeps its slash.
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// The list, open and locked (exclusive) while it lives; its lines, one folder each.
class Lista {
public:
    // Waits while another holder has the list locked. On any failure fd_ stays or returns to -1,
    // so callers check Abierta() before using the other methods.
    Lista() {
        std::string ruta;
        try {
            ruta = ListaDeCarpetasTemporales();
        } catch (const std::exception&) {
            return;
        }
        fd_ = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Lista() {
        // Closing the descriptor also gives up the lock.
        if (fd_ >= 0) ::close(fd_);
    }
    Lista(const Lista&) = delete;
    Lista& operator=(const Lista&) = delete;

    bool Abierta() const { return fd_ >= 0; }
    std::vector<std::string> Lineas() const {
        std::string texto;
        char bloque[4096];
        ::lseek(fd_, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd_, bloque, sizeof bloque)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                break;
            }
            texto.append(bloque, static_cast<std::size_t>(n));
        }
        std::vector<std::string> lineas;
        std::size_t inicio = 0;
        // Only text ended by a line feed counts as an entry: "/a\n/b" gives just "/a". Empty lines
        // are skipped.
        for (std::size_t fin; (fin = texto.find('\n', inicio)) != std::string::npos; inicio = fin + 1)
            if (fin > inicio) lineas.push_back(texto.substr(inicio, fin - inicio));
        return lineas;
    }
    void Agrega(const std::string& linea) {
        ::lseek(fd_, 0, SEEK_END);
        Escribe(linea + "\n");
    }
    void Reemplaza(const std::vector<std::string>& lineas) {
        std::string texto;
        for (const auto& l : lineas) texto += l + "\n";
        // Emptied first so that a shorter list keeps no tail of the longer one. ftruncate does not
        // move the offset, so it is set back to 0 before writing.
        if (::ftruncate(fd_, 0) != 0) return;
        ::lseek(fd_, 0, SEEK_SET);
        Escribe(texto);
    }

private:
    void Escribe(const std::string& texto) {
        const char* p = texto.data();
        std::size_t resta = texto.size();
        // write may take only part of the text, so the loop goes on from the first byte not yet
        // written.
        while (resta > 0) {
            const ssize_t n = ::write(fd_, p, resta);
            if (n < 0) {
                if (errno == EINTR) continue;
                return;
            }
            p += n;
            resta -= static_cast<std::size_t>(n);
        }
    }
    int fd_ = -1;
};

// Writes the folder down once per run.
void AnotaCarpeta(const std::string& carpeta) {
    // The mutex protects the set among threads; the lock inside Lista covers other processes.
    static std::mutex cerrojo;
    static std::set<std::string> anotadas;
    const std::string c = Normaliza(carpeta);
    const std::lock_guard<std::mutex> cierre(cerrojo);
    if (anotadas.count(c)) return;
    Lista lista;
    // Returns before the folder enters `anotadas`, so the next call tries to write it down again.
    if (!lista.Abierta()) return;
    const auto lineas = lista.Lineas();
    if (std::find(lineas.begin(), lineas.end(), c) == lineas.end()) lista.Agrega(c);
    anotadas.insert(c);
}

bool TerminaEn(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// "-" and the six characters mkstemp fills in, before `sufijo`.
bool MarcaDeMkstemp(const std::string& nombre, std::size_t sufijo) {
    // Seven is the "-" plus six characters. For "qr-Ab12Cd.png" with `sufijo` 4, p is 13 - 4 - 7 =
    // 2, the position of the "-".
    if (nombre.size() < sufijo + 7) return false;
    const std::size_t p = nombre.size() - sufijo - 7;
    if (nombre[p] != '-') return false;
    for (std::size_t i = p + 1; i < p + 7; ++i)
        if (!std::isalnum(static_cast<unsigned char>(nombre[i]))) return false;
    return true;
}

// ".<name>.pdf-XXXXXX" or ".<name>.copia-XXXXXX": a file growing beside
// the one it will become.
bool EsTemporalOculto(const std::string& nombre) {
    if (nombre.size() < 2 || nombre[0] != '.' || !MarcaDeMkstemp(nombre, 0)) return false;
    const std::string antes = nombre.substr(0, nombre.size() - 7);
    return antes.size() > 1 && (TerminaEn(antes, ".pdf") || TerminaEn(antes, ".copia"));
}

// The private folder's report PDFs and QR pictures.
bool EsTemporalPrivado(const std::string& nombre) {
    if (nombre.rfind("quendaril-", 0) == 0 && TerminaEn(nombre, ".pdf")) return true;
    return nombre.rfind("qr-", 0) == 0 && nombre.size() == 13 && TerminaEn(nombre, ".png") &&
           MarcaDeMkstemp(nombre, 4);
}

// Removes the file when it is a regular file a minute old at least that no
// one holds under a lock.
void BorraSiHuerfano(const std::string& ruta, std::time_t ahora) {
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer, and O_NOFOLLOW refuses a
    // link. The checks that follow use the descriptor, not the name.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + kEdadMinima <= ahora &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(ruta.c_str());
    ::close(fd);
}

void BarreCarpeta(const std::string& carpeta, bool privada, std::time_t ahora) {
    std::error_code ec;
    // Names are gathered first so that nothing is removed from the folder while it is being read.
    std::vector<std::string> candidatos;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (EsTemporalOculto(n) || (privada && EsTemporalPrivado(n))) candidatos.push_back(it->path().string());
    }
    for (const auto& c : candidatos) BorraSiHuerfano(c, ahora);
}

}  // namespace

std::string ListaDeCarpetasTemporales() { return DataFolder() + "carpetas_temporales.lst"; }

int CreaTemporal(const std::string& plantilla, int sufijo, std::string& ruta) {
    // Written down before the file exists: a writer killed right after
    // making it leaves it where the sweep looks.
    AnotaCarpeta(fs::path(plantilla).parent_path().string());
    std::vector<char> nombre(plantilla.begin(), plantilla.end());
    nombre.push_back('\0');
    // mkostemps writes the chosen characters over the "X"s, hence the writable copy ended by NUL.
    // `ruta` is set only on success.
    const int fd = ::mkostemps(nombre.data(), sufijo, O_CLOEXEC);
    if (fd < 0) return -1;
    // A new file: no one else holds it.
    ::flock(fd, LOCK_EX | LOCK_NB);
    ruta = nombre.data();
    return fd;
}

void BorraTemporalesHuerfanos() {
    std::vector<std::string> carpetas;
    {
        // The inner block releases the list before the sweep, so a writer calling CreaTemporal
        // does not wait for it.
        Lista lista;
        if (lista.Abierta()) {
            std::vector<std::string> vigentes;
            for (const auto& c : lista.Lineas()) {
                std::error_code ec;
                if (!fs::is_directory(c, ec)) continue;
                if (std::find(vigentes.begin(), vigentes.end(), c) == vigentes.end()) vigentes.push_back(c);
            }
            lista.Reemplaza(vigentes);
            carpetas = vigentes;
        }
    }
    std::string privada;
    // When the private folder cannot be had, `privada` stays empty and only the listed folders are
    // swept.
    try {
        privada = Normaliza(PrivateTempFolder());
    } catch (const std::exception&) {
    }
    const std::time_t ahora = std::time(nullptr);
    // The private folder is left out here because it is swept below with its wider set of names.
    for (const auto& c : carpetas)
        if (c != privada) BarreCarpeta(c, false, ahora);
    if (!privada.empty()) BarreCarpeta(privada, true, ahora);
}

}  // namespace platform
