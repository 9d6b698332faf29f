#include "printing/report_files/report_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/windows_path.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "session/file_helpers.h"

namespace printing {
namespace {

namespace fs = std::filesystem;
using namespace platform::text;

// The file of the path with its last part matched without regard to case.
std::string NombreReal(const std::string& ruta) {
    const std::size_t barra = ruta.rfind('/');
    if (barra == std::string::npos) return session::BuscaArchivoSinMayusculas({}, ruta);
    return session::BuscaArchivoSinMayusculas(ruta.substr(0, barra + 1), ruta.substr(barra + 1));
}

bool EsArchivoRegular(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether the voucher book of that code belongs to the purchases system; a
// lookup that fails counts as no.
bool EsLibroDeCompras(const std::string& codigo) {
    try {
        const ado::Value sistema =
            database::gDBPrincipal().DatosTabla("V_TA_CPTE", codigo, "SISTEMA", "Codigo", nullptr, {}, true, true);
        return IEquals(Trim(sistema.AsText()), "Compras");
    } catch (...) {
        vb::RethrowIfUnwind();
        return false;
    }
}

// The form of an empty stored name whose default file is missing: the short
// form of the voucher type, or the common purchase form; "" for none.
std::string FormularioAlternativo(const std::string& Clave, const std::string& programa) {
    std::size_t corto = 0;
    if (Clave.size() >= 4 && Clave.size() <= 6 && Clave[Clave.size() - 2] == '-') corto = Clave.size() - 2;
    std::string nombre;
    if (corto > 0) {
        nombre = session::BuscaArchivoSinMayusculas(programa, Clave.substr(0, corto) + ".RPT");
        if (!EsArchivoRegular(nombre)) nombre.clear();
    } else if (EsLibroDeCompras(Clave)) {
        nombre = session::BuscaArchivoSinMayusculas(programa, "CpteCompras.RPT");
    }
    if (nombre.empty()) {
        const std::string base = Clave.substr(0, Clave.find('-'));
        if ((corto > 0 || base != Clave) && EsLibroDeCompras(base))
            nombre = session::BuscaArchivoSinMayusculas(programa, "CpteCompras.RPT");
    }
    return nombre;
}

// The stored name as the operator is shown it: a NUL as "?".
std::string Visible(std::string nombre) {
    std::replace(nombre.begin(), nombre.end(), '\0', '?');
    return nombre;
}

// The stored name turned into the form to print; the operator is told when
// it cannot be read. A name holding NUL, and a bare name (not ending in
// ".rpt") holding "/", "\" or "..", name no form of the program folder: they
// are told as missing.
std::string ResuelveFormulario(const std::string& ArchivoReporte, const std::string& Clave) {
    const std::string programa = platform::DataFolder();
    std::string nombre;
    bool rechazado = false;
    if (ArchivoReporte.empty()) {
        nombre = session::BuscaArchivoSinMayusculas(programa, Clave + ".rpt");
        if (!EsArchivoRegular(nombre)) nombre = FormularioAlternativo(Clave, programa);
    } else if (ArchivoReporte.find('\0') != std::string::npos) {
        nombre = Trim(ArchivoReporte);
        rechazado = true;
    } else {
        nombre = Trim(session::MapeaRutaWindows(ArchivoReporte));
    }
    if (!IEndsWith(nombre, ".RPT")) {
        rechazado = rechazado || !platform::EsNombreSimple(nombre);
        nombre = programa + nombre + ".rpt";
    }
    if (!rechazado) {
        nombre = NombreReal(nombre);
        if (session::ExisteArchivo(nombre)) return nombre;
    }

    platform::ui::MsgBox("No se encuentra el Archivo " + Visible(nombre) + " (" + Clave + ")" +
                             " por favor verifique la configuracion de Reportes" + "\r\n" +
                             " Se tomara en su lugar el formulario " + programa + Clave + ".rpt",
                         platform::ui::vbCritical + platform::ui::vbOKOnly, "Aviso al Operador");
    return session::BuscaArchivoSinMayusculas(programa, Clave + ".rpt");
}

// The folder as a folder of this user's with mode 0700, made when missing.
// Anything else at that name (a link, a file, someone else's folder, a wider
// folder whose files others could have planted) is removed and made afresh;
// false when that cannot be done.
bool CarpetaPrivada(const std::string& carpeta) {
    for (int intento = 0; intento < 2; ++intento) {
        struct stat st {};
        if (::lstat(carpeta.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST) return false;
            continue;
        }
        if (S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700) return true;
        std::error_code ec;
        fs::remove_all(carpeta, ec);  // a link goes, never what it points at
        if (ec) return false;
    }
    struct stat st {};
    return ::lstat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 07777) == 0700;
}

// The cache root with a trailing "/", or "" when there is none.
std::string RaizCache() {
    std::string privada;
    try {
        privada = platform::PrivateTempFolder();
    } catch (const std::exception&) {
        return {};
    }
    const std::string raiz = privada + "JVK_RPT_CACHE";
    return CarpetaPrivada(raiz) ? raiz + "/" : std::string();
}

std::string SelloDeTiempo(std::time_t t) {
    std::tm partes {};
    if (!::localtime_r(&t, &partes)) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", partes.tm_year + 1900, partes.tm_mon + 1,
                  partes.tm_mday, partes.tm_hour, partes.tm_min, partes.tm_sec);
    return buf;
}

long long LargoDeCopia(const std::string& ruta) {
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -2;
    return static_cast<long long>(st.st_size);
}

// Whether the listed name is a cached copy of the form `base` + `extension`:
// base, "_", fourteen digits of the time stamp, "_", the size's digits and the
// extension, base and extension without regard to case.
bool EsCopiaDelFormulario(const std::string& n, const std::string& base, const std::string& extension) {
    const std::size_t desde = base.size() + 1, sello = 14;
    if (n.size() < desde + sello + 2 + extension.size()) return false;
    if (!IEquals(std::string_view(n).substr(0, base.size()), base) || n[base.size()] != '_' ||
        !IEndsWith(n, extension))
        return false;
    const std::string_view medio = std::string_view(n).substr(desde, n.size() - desde - extension.size());
    if (medio.size() < sello + 2 || medio[sello] != '_') return false;
    const auto digitos = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digitos(medio.substr(0, sello)) && digitos(medio.substr(sello + 1));
}

// Deletes the subfolder's older copies of the form: those of the same name
// before the stamp, other than `copia` and the copies in `entregadas`.
void PurgaCopias(const std::string& subcarpeta, const std::string& base, const std::string& extension,
                 const std::string& copia, const std::vector<std::string>& entregadas) {
    std::vector<fs::path> viejas;
    std::error_code ec;
    for (fs::directory_iterator it(subcarpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (!EsCopiaDelFormulario(n, base, extension)) continue;
        if (it->is_directory(ec) && !it->is_symlink(ec)) continue;
        const std::string ruta = subcarpeta + n;
        if (IEquals(ruta, copia)) continue;
        if (std::find(entregadas.begin(), entregadas.end(), ruta) != entregadas.end()) continue;
        viejas.push_back(it->path());
    }
    for (const fs::path& p : viejas) fs::remove(p, ec);
}

// The cached copy of the form, or the form itself when it cannot be had.
std::string CopiaEnCache(const std::string& nombre, const std::vector<std::string>& entregadas) {
    try {
        if (session::CfgSi("RPT_SinCache")) return nombre;
    } catch (...) {
        vb::RethrowIfUnwind();
    }
    const std::string raiz = RaizCache();
    if (raiz.empty()) return nombre;

    const std::size_t barra = nombre.find_last_of("/\\");
    const std::string carpeta = barra == std::string::npos ? std::string() : nombre.substr(0, barra + 1);
    const std::string archivo = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
    const std::string subcarpeta = raiz + NombreCarpetaCache(carpeta) + "/";
    if (!CarpetaPrivada(subcarpeta.substr(0, subcarpeta.size() - 1))) return nombre;

    struct stat origen {};
    long long largo = -1;
    if (::stat(nombre.c_str(), &origen) == 0 && S_ISREG(origen.st_mode)) largo = origen.st_size;
    if (largo <= 0) return nombre;

    const std::size_t punto = archivo.rfind('.');
    const std::string base = punto == std::string::npos ? archivo : archivo.substr(0, punto);
    const std::string extension = punto == std::string::npos ? std::string(".rpt") : archivo.substr(punto);
    const std::string sello = SelloDeTiempo(origen.st_mtime);
    if (sello.empty()) return nombre;
    const std::string copia = subcarpeta + base + "_" + sello + "_" + std::to_string(largo) + extension;

    if (LargoDeCopia(copia) == largo) return copia;
    session::CopiaArchivoBinario(nombre, copia);
    PurgaCopias(subcarpeta, base, extension, copia, entregadas);
    return LargoDeCopia(copia) == largo ? copia : nombre;
}

}  // namespace

std::string NombreCarpetaCache(const std::string& Carpeta) {
    std::string s = UCase(Trim(Carpeta));
    if (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();

    std::uint64_t h1 = 0, h2 = 0;
    const QString unidades = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    for (const QChar c : unidades) {
        h1 = (h1 * 31 + c.unicode()) % 2147483629ULL;
        h2 = (h2 * 37 + c.unicode()) % 2147483587ULL;
    }

    const std::size_t barra = s.find_last_of("/\\");
    QString cola = QString::fromUtf8(barra == std::string::npos ? s : s.substr(barra + 1));
    cola.remove(':');
    cola.replace(' ', '_');
    cola.replace('.', '_');
    cola.truncate(20);
    if (cola.isEmpty()) cola = "RPT";

    char hashes[24];
    std::snprintf(hashes, sizeof hashes, "_%08" PRIX64 "%08" PRIX64, h1, h2);
    return cola.toStdString() + hashes;
}

std::string VerificaArchivoReporte(const std::string& ArchivoReporte, const std::string& Clave,
                                   std::vector<std::string>* Entregadas) {
    std::string nombre;
    try {
        nombre = ResuelveFormulario(ArchivoReporte, Clave);
    } catch (...) {
        vb::RethrowIfUnwind();
        nombre = platform::DataFolder() + Clave + ".rpt";
    }
    std::string ruta = nombre;
    try {
        ruta = CopiaEnCache(nombre, Entregadas ? *Entregadas : std::vector<std::string>());
    } catch (...) {
        vb::RethrowIfUnwind();
    }
    if (Entregadas) Entregadas->push_back(ruta);
    return ruta;
}

}  // namespace printing
