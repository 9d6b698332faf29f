#include "printing/report_files/report_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "database/db_dll.h"
#include "platform/ui/operator.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/config_store.h"
#include "session/file_helpers.h"

namespace printing {
namespace {

namespace fs = std::filesystem;
using platform::text::IEndsWith;
using platform::text::IEquals;
using platform::text::IStartsWith;
using platform::text::Trim;
using platform::text::UCase;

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

// The stored name turned into the form to print; the operator is told when
// it cannot be read.
std::string ResuelveFormulario(const std::string& ArchivoReporte, const std::string& Clave) {
    const std::string programa = platform::DataFolder();
    std::string nombre;
    if (ArchivoReporte.empty()) {
        nombre = session::BuscaArchivoSinMayusculas(programa, Clave + ".rpt");
        if (!EsArchivoRegular(nombre)) nombre = FormularioAlternativo(Clave, programa);
    } else {
        nombre = Trim(session::MapeaRutaWindows(ArchivoReporte));
    }
    if (!IEndsWith(nombre, ".RPT")) nombre = programa + nombre + ".rpt";
    nombre = NombreReal(nombre);
    if (session::ExisteArchivo(nombre)) return nombre;

    platform::ui::MsgBox("No se encuentra el Archivo " + nombre + " (" + Clave + ")" +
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

// Deletes the subfolder's copies of the form other than `copia`.
void PurgaCopias(const std::string& subcarpeta, const std::string& base, const std::string& extension,
                 const std::string& copia) {
    const std::string prefijo = base + "_";
    std::vector<fs::path> viejas;
    std::error_code ec;
    for (fs::directory_iterator it(subcarpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.size() < prefijo.size() + extension.size() || !IStartsWith(n, prefijo) || !IEndsWith(n, extension))
            continue;
        if (it->is_directory(ec) && !it->is_symlink(ec)) continue;
        if (!IEquals(subcarpeta + n, copia)) viejas.push_back(it->path());
    }
    for (const fs::path& p : viejas) fs::remove(p, ec);
}

// The cached copy of the form, or the form itself when it cannot be had.
std::string CopiaEnCache(const std::string& nombre) {
    try {
        if (UCase(Trim(session::Cfg("RPT_SinCache"))) == "SI") return nombre;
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

    if (LargoDeCopia(copia) != largo) {
        session::CopiaArchivoBinario(nombre, copia);
        PurgaCopias(subcarpeta, base, extension, copia);
    }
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

std::string VerificaArchivoReporte(const std::string& ArchivoReporte, const std::string& Clave) {
    std::string nombre;
    try {
        nombre = ResuelveFormulario(ArchivoReporte, Clave);
    } catch (...) {
        vb::RethrowIfUnwind();
        nombre = platform::DataFolder() + Clave + ".rpt";
    }
    try {
        return CopiaEnCache(nombre);
    } catch (...) {
        vb::RethrowIfUnwind();
        return nombre;
    }
}

}  // namespace printing
