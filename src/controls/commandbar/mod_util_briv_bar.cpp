/*
 * Chooses the side bar's colour style and supplies the command line, path and INI helpers this
 * needs. EstiloDeContexto drives the chain: it settles user and database, has SeccionDeEstilos
 * pick a section, reads the number there and passes it through MapearEstilo. LeerIni and
 * PrimeraSeccionDeEstilos resolve a file name with RutaIni and then convert it with MapeaRuta
 * before opening it. The fixed command line and the path mapping are process-wide state, so
 * setting either one affects every later call.
 */
#include "controls/commandbar/mod_util_briv_bar.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/suite/ini_reader.h"
#include "platform/suite/numbers.h"
#include "platform/suite/system_info.h"
#include "platform/util/paths.h"
#include "platform/util/windows_path.h"
#include "platform/vb/conversions.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "platform/util/text.h"

namespace controls::ModUtilBrivBar {

namespace {

using platform::text::Trim;
using platform::text::UCase;

// An unset variable and an empty one look the same to the callers. The null test matters because a
// std::string cannot be built from a null pointer.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// No value means that the real command line is used; a fixed empty string is a value and stands
// for a program started without arguments.
std::optional<std::string>& LineaFijada() {
    static std::optional<std::string> linea;
    return linea;
}

std::function<std::string(const std::string&)>& Mapeo() {
    static std::function<std::string(const std::string&)> mapeo;
    return mapeo;
}

bool EndsWith(const std::string& s, const std::string& fin) {
    // The size test comes first, since the subtraction would wrap round for a text shorter than
    // the ending.
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

}  // namespace

int MapearEstilo(int n) {
    switch (n) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 4;
        case 4: return 5;
        // INI number 1 lands here too, so it gives style 2 just as an unknown number does.
        default: return 2;
    }
}

std::string UsuarioDeContexto() {
    const std::string u = Trim(Env("USERNAME"));
    return u.empty() ? "DEFAULT" : u;
}

std::string LineaDeComandos() {
    if (LineaFijada()) return *LineaFijada();
    // QCoreApplication::arguments() needs an application object, so without one the command line
    // counts as empty.
    if (!QCoreApplication::instance()) return {};
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    return args.join(QLatin1Char(' ')).toStdString();
}

void FijarLineaDeComandos(std::optional<std::string> linea) { LineaFijada() = std::move(linea); }

// The key is found in an upper case copy, but the value is cut from the original text and keeps
// its case. For `@DBName = "Empresa Uno"; x` the rest after the key is trimmed, the "=" dropped,
// the text cut at ";" and the quotes removed, leaving Empresa Uno. This relies on UCase keeping
// the length of the text.
std::string ValorDeLineaDeComandos(const std::string& clave) {
    const std::string linea = Trim(LineaDeComandos());
    if (linea.empty()) return {};
    const std::string k = UCase(Trim(clave));
    if (k.empty()) return {};
    const auto pos = UCase(linea).find(k);
    if (pos == std::string::npos) return {};
    const std::string resto = Trim(linea.substr(pos + k.size()));
    if (resto.empty() || resto[0] != '=') return {};
    std::string v = resto.substr(1);
    // The cut is made before the quotes are looked at, so a quoted value cannot contain a ";".
    if (const auto pc = v.find(';'); pc != std::string::npos) v = v.substr(0, pc);
    v = Trim(v);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return Trim(v);
}

std::string BaseDeContexto() {
    if (std::string v = ValorDeLineaDeComandos("@dbname"); !v.empty()) return v;
    for (const char* var : {"JVK_DBNAME", "GDBNAME", "DBNAME"}) {
        // A variable holding nothing but blanks counts as unset and the next one is tried.
        if (std::string v = Trim(Env(var)); !v.empty()) return v;
    }
    return "DEFAULT";
}

std::string CarpetaDelPrograma() { return platform::DataFolder(); }

std::string AgregarBarra(const std::string& ruta) {
    const std::string r = Trim(ruta);
    if (r.empty()) return {};
    if (r.back() == '/' || r.back() == '\\') return r;
    // A path written the Windows way gets a backslash.
    const bool windows = r.find('\\') != std::string::npos && r.find('/') == std::string::npos;
    return r + (windows ? "\\" : "/");
}

std::string RutaIni(const std::string& archivo) {
    const std::string a = Trim(archivo);
    if (a.empty()) return {};
    if (a.find('/') != std::string::npos || a.find('\\') != std::string::npos) return a;
    if (std::string encontrado = platform::suite::LectorIni::RutaArchivo(a); !encontrado.empty()) return encontrado;
    // The file may not exist at this point; a caller learns that when it tries to open the path.
    return AgregarBarra(platform::ConfigFolder()) + a;
}

std::string LeerIni(const std::string& archivo, const std::string& seccion, const std::string& clave,
                    const std::string& porDefecto) {
    const std::string ruta = RutaIni(archivo);
    if (ruta.empty()) return porDefecto;
    std::string v;
    try {
        // Asked with an empty default, so that a missing key and an empty value both end in
        // `porDefecto` below.
        v = platform::suite::gLectorIni().LeeValor(MapeaRuta(ruta), seccion, clave, std::string());
    } catch (...) {
        // Must come first in the handler, so that what it rethrows is not taken for a failed read.
        vb::RethrowIfUnwind();
        return porDefecto;
    }
    if (v.size() > 1023) v.resize(1023);
    return v.empty() ? porDefecto : v;
}

int NumeroDeEstilos(const std::string& archivo, const std::string& seccion) {
    if (Trim(seccion).empty()) return -1;
    const std::string v = Trim(LeerIni(archivo, seccion, "Styles", ""));
    if (v.empty()) return -1;
    const int n = vb::CInt(platform::suite::Val(v));
    // A number such as 100 gives -1, which makes SeccionDeEstilos go on to its next candidate.
    return n >= 0 && n <= 99 ? n : -1;
}

std::string PrimeraSeccionDeEstilos(const std::string& archivo) {
    const std::string ruta = RutaIni(archivo);
    if (ruta.empty()) return {};
    std::ifstream f(MapeaRuta(ruta), std::ios::binary);
    if (!f) return {};
    for (std::string linea; std::getline(f, linea);) {
        // The whole line, carriage return included, is trimmed of blanks only.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        const std::string l = Trim(linea);
        // At least one character is needed between the brackets, so "[]" is passed over.
        if (l.size() < 3 || l.front() != '[' || l.back() != ']') continue;
        const std::string nombre = l.substr(1, l.size() - 2);
        if (EndsWith(UCase(nombre), "STYLES")) return nombre;
    }
    return {};
}

// For user ANA, database VENTAS and computer PC1 the order is ANAStyles, PC1|ANAStyles,
// ANA_VENTASStyles, PC1|ANA_VENTASStyles, VENTAS_VENTASStyles. The first with a usable number
// wins, so the order of the pushes is the priority. An empty part drops the names built from it.
std::string SeccionDeEstilos(const std::string& archivo, const std::string& usuario, const std::string& base) {
    const std::string u = UCase(Trim(usuario));
    const std::string d = UCase(Trim(base));
    const std::string c = UCase(Trim(Env("COMPUTERNAME")));
    std::vector<std::string> candidatas;
    if (!u.empty()) {
        candidatas.push_back(u + "Styles");
        if (!c.empty()) candidatas.push_back(c + "|" + u + "Styles");
    }
    if (!u.empty() && !d.empty()) {
        candidatas.push_back(u + "_" + d + "Styles");
        if (!c.empty()) candidatas.push_back(c + "|" + u + "_" + d + "Styles");
    }
    if (!d.empty()) candidatas.push_back(d + "_" + d + "Styles");
    for (const auto& s : candidatas) {
        if (NumeroDeEstilos(archivo, s) >= 0) return s;
    }
    // This section is not tested for a usable number, so the caller has to cope with an empty
    // "Styles".
    return PrimeraSeccionDeEstilos(archivo);
}

// The variables live outside the steps, so a step that fails leaves what earlier ones found. Each
// later source is read only while `v` is still blank. A "Styles" of 3 gives style 4.
int EstiloDeContexto(const std::string& usuario, const std::string& base) {
    std::string u, d, s, v;
    int n = 0;
    // Each step that fails is skipped; the next one runs.
    constexpr auto paso = vb::ResumeNext;
    paso([&] {
        u = UCase(Trim(usuario));
        if (u.empty()) u = UCase(UsuarioDeContexto());
    });
    paso([&] {
        d = UCase(Trim(base));
        if (d.empty()) d = UCase(BaseDeContexto());
    });
    paso([&] { s = SeccionDeEstilos(platform::suite::kIniFamilia, u, d); });
    paso([&] {
        if (!s.empty()) v = Trim(LeerIni(platform::suite::kIniFamilia, s, "Styles", ""));
    });
    paso([&] {
        if (v.empty()) {
            const std::string winUser = UCase(platform::suite::gInfoSistema().UsuarioWindows());
            v = platform::suite::gLectorIni().LeeValor(platform::suite::kIniFamilia, winUser + "Styles", "Styles", "0");
        }
    });
    paso([&] {
        if (Trim(v).empty()) v = Trim(LeerIni(platform::suite::kIniFamilia, "UtilBrivBar_" + d, "Estilo", ""));
    });
    paso([&] {
        // The last resort is number 4, which MapearEstilo turns into style 5.
        if (Trim(v).empty()) v.assign(1, '4');
    });
    // If the conversion fails, `n` keeps its initial 0 and the result is style 1.
    paso([&] { n = vb::CInt(platform::suite::Val(v)); });
    return MapearEstilo(n);
}

std::string MapeaRuta(const std::string& ruta) {
    // A mapping that has been set replaces the default completely; the two are not combined.
    // Setting an empty function brings the default back.
    if (Mapeo()) return Mapeo()(ruta);
    return platform::MapeaRutaWindows(ruta, {});
}

void FijarMapeoDeRutas(std::function<std::string(const std::string&)> mapeo) { Mapeo() = std::move(mapeo); }

}  // namespace controls::ModUtilBrivBar
