/*
 * Reads and writes single keys of INI files, going to the disk on each call and keeping nothing in
 * memory. Both directions find the file through RutaArchivo and apply the same matching rules, so
 * a written key is the one a later read finds. Reading converts the text to UTF-8 and stops at the
 * first match. Writing keeps the raw lines, changes or inserts what is needed, and writes the
 * whole file back.
 */
#include "platform/suite/ini_reader.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/suite/ansi_text.h"
#include "platform/util/paths.h"
#include "platform/util/private_file.h"
#include "platform/util/text.h"
#include "platform/util/shared_instance.h"

namespace platform::suite {
namespace fs = std::filesystem;
std::string LectorIni::RutaArchivo(const std::string& archivo) {
    if (archivo.empty()) return {};
    std::error_code ec;
    // A name with a folder must match exactly; the search without regard to case below serves bare
    // names only.
    if (archivo.find('/') != std::string::npos) return fs::is_regular_file(archivo, ec) ? archivo : std::string();
    const std::string carpeta = platform::ConfigFolder();
    // The exact spelling wins over other spellings. The name is joined without a separator, so
    // ConfigFolder must end with '/'.
    if (fs::is_regular_file(carpeta + archivo, ec)) return carpeta + archivo;
    const std::string buscado = text::LCase(archivo);
    // With the error code a folder that cannot be listed ends the loop instead of throwing, and
    // the file counts as missing.
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (text::LCase(it->path().filename().string()) == buscado && it->is_regular_file(ec))
            return it->path().string();
    }
    return {};
}

std::string LectorIni::LeeValor(const std::string& archivo, const std::string& seccion, const std::string& clave,
                                const std::string& porDefecto) const {
    const std::string ruta = RutaArchivo(archivo);
    if (ruta.empty()) return porDefecto;
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return porDefecto;
    std::ostringstream contenido;
    contenido << f.rdbuf();
    std::string texto = contenido.str();
    // Left in place, the byte order mark would stand before the '[' of a first-line header and
    // hide that section.
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);
    // One invalid byte makes the whole text count as Windows-1252. From here on comparisons and
    // the returned value are UTF-8, like the arguments.
    if (!EsUtf8Valido(texto)) texto = AnsiAUtf8(texto);

    const std::string seccionBuscada = text::LCase(text::TrimSpace(seccion));
    const std::string claveBuscada = text::LCase(text::TrimSpace(clave));
    bool enSeccion = false;
    std::istringstream lineas(texto);
    for (std::string linea; std::getline(lineas, linea);) {
        const std::string l = text::TrimSpace(linea);
        if (l.empty() || l.front() == ';') continue;
        if (l.front() == '[') {
            const auto cierre = l.find(']');
            // For "[Cifrado]" the bracket closes at 8, so seven characters from 1 are taken.
            // Without a "]" the rest of the line is the name.
            const std::string nombre = text::TrimSpace(l.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1));
            // Set anew at each header, so a section that appears twice is searched in both places.
            enSeccion = text::LCase(nombre) == seccionBuscada;
            continue;
        }
        if (!enSeccion) continue;
        // Only the first "=" divides the line: "a=b=c" gives key "a" and value "b=c".
        const auto igual = l.find('=');
        if (igual == std::string::npos) continue;
        if (text::LCase(text::TrimSpace(l.substr(0, igual))) != claveBuscada) continue;
        std::string valor = text::TrimSpace(l.substr(igual + 1));
        // Blanks inside the quotes survive because trimming came first. A lone quote character is
        // kept, hence the size test.
        if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
        return valor;
    }
    return porDefecto;
}

bool LectorIni::EscribeValor(const std::string& archivo, const std::string& seccion, const std::string& clave,
                             const std::string& valor) const {
    // A line break would split the entry, and the rest of it would be read as a key or header of
    // its own.
    const auto conSalto = [](const std::string& t) { return t.find_first_of("\r\n") != std::string::npos; };
    if (archivo.empty() || text::TrimSpace(clave).empty() || conSalto(archivo) || conSalto(seccion) || conSalto(clave) ||
        conSalto(valor))
        return false;
    // An existing file keeps its own spelling, so no second file differing only in case is
    // created.
    std::string ruta = RutaArchivo(archivo);
    if (ruta.empty()) {
        if (archivo.find('/') != std::string::npos) {
            // A path with a folder is used as given; its folder is not created.
            ruta = archivo;
        } else {
            std::error_code ec;
            const std::string carpeta = platform::ConfigFolder();
            fs::create_directories(carpeta, ec);
            ruta = carpeta + archivo;
        }
    }

    std::string texto;
    {
        std::ifstream f(ruta, std::ios::binary);
        std::ostringstream contenido;
        if (f) contenido << f.rdbuf();
        texto = contenido.str();
    }
    const bool bom = texto.rfind("\xEF\xBB\xBF", 0) == 0;
    // A plain ASCII file counts as UTF-8, so an accented value added to it is written as UTF-8.
    const bool ansi = !EsUtf8Valido(bom ? texto.substr(3) : texto);
    // One CR LF anywhere decides for CR LF. LF is used only when the file has line breaks and all
    // are bare.
    const std::string fin = texto.empty() || texto.find("\r\n") != std::string::npos || texto.find('\n') == std::string::npos
                                ? "\r\n"
                                : "\n";

    // Lines with their own ends, as they are.
    std::vector<std::string> lineas;
    // "a=1\r\nb=2" becomes "a=1\r\n" and "b=2"; joining the pieces gives back the same bytes.
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t salto = texto.find('\n', i);
        const std::size_t hasta = salto == std::string::npos ? texto.size() : salto + 1;
        lineas.push_back(texto.substr(i, hasta - i));
        i = hasta;
    }
    // Readable form for comparisons only; the lines themselves stay in the file's code page.
    const auto legible = [&](const std::string& l) { return text::TrimSpace(ansi ? AnsiAUtf8(l) : l); };

    std::string v = valor;
    // LeeValor trims and then removes one pair of quotes, so a value that already has quotes gets
    // a second pair to lose.
    if (v != text::TrimSpace(v) || (v.size() >= 2 && v.front() == '"' && v.back() == '"')) v = '"' + v + '"';
    const std::string valorEscrito = ansi ? Utf8AAnsi(v) : v;
    std::string nueva = (ansi ? Utf8AAnsi(text::TrimSpace(clave)) : text::TrimSpace(clave)) + "=" + valorEscrito;

    const std::string seccionBuscada = text::LCase(text::TrimSpace(seccion));
    const std::string claveBuscada = text::LCase(text::TrimSpace(clave));
    bool enSeccion = false, enPrimera = false;
    std::optional<std::size_t> clavePos, ultimaDeSeccion;  // the last line of the first such section
    for (std::size_t n = 0; n < lineas.size() && !clavePos; ++n) {
        std::string l = legible(lineas[n]);
        if (n == 0 && bom && l.rfind("\xEF\xBB\xBF", 0) == 0) l = text::TrimSpace(l.substr(3));
        if (l.empty()) continue;
        if (l.front() == '[') {
            const auto cierre = l.find(']');
            const std::string nombre = text::TrimSpace(l.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1));
            enSeccion = text::LCase(nombre) == seccionBuscada;
            // True only within the first matching section, since `ultimaDeSeccion` is still empty
            // when its header is met. `enSeccion` also holds in later sections of that name, where
            // LeeValor would find the key too.
            enPrimera = enSeccion && !ultimaDeSeccion;
            if (enPrimera) ultimaDeSeccion = n;
            continue;
        }
        // Comments move the insertion point but blank lines do not, so a new key lands above the
        // blank lines that separate the next section.
        if (enPrimera) ultimaDeSeccion = n;
        if (!enSeccion || l.front() == ';') continue;
        const auto igual = l.find('=');
        if (igual != std::string::npos && text::LCase(text::TrimSpace(l.substr(0, igual))) == claveBuscada) clavePos = n;
    }

    auto conFin = [&](std::string l) {
        if (!l.empty() && l.back() != '\n') l += fin;
        return l;
    };
    if (clavePos) {
        const std::string& vieja = lineas[*clavePos];
        // A last line without a line end stays without one.
        const std::string finVieja = vieja.size() >= 2 && vieja.compare(vieja.size() - 2, 2, "\r\n") == 0 ? "\r\n"
                                     : !vieja.empty() && vieja.back() == '\n'                            ? "\n"
                                                                                                        : "";
        // The key keeps its spelling.
        const std::string escrita = text::TrimSpace(vieja.substr(0, vieja.find('=')));
        const auto inicio = escrita.rfind("\xEF\xBB\xBF", 0) == 0 ? std::string("\xEF\xBB\xBF") : std::string();
        lineas[*clavePos] = inicio + text::TrimSpace(escrita.substr(inicio.size())) + "=" + valorEscrito + finVieja;
    } else if (ultimaDeSeccion) {
        // If this is the file's last line and has no end, the new key would otherwise be glued to
        // it.
        lineas[*ultimaDeSeccion] = conFin(lineas[*ultimaDeSeccion]);
        lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(*ultimaDeSeccion) + 1, nueva + fin);
    } else {
        // The same care for the last line before a new section is added.
        if (!lineas.empty()) lineas.back() = conFin(lineas.back());
        std::string cabecera = "[" + text::TrimSpace(seccion) + "]";
        if (ansi) cabecera = Utf8AAnsi(cabecera);
        lineas.push_back(cabecera + fin);
        lineas.push_back(nueva + fin);
    }
    std::string salida;
    for (const auto& l : lineas) salida += l;
    return platform::WritePrivateFile(ruta, salida, platform::PrivateWrite::Replace);
}

// A later call after LiberaLectorIni must fetch the reader again; do not keep the reference across
// a release.
LectorIni& gLectorIni() { return platform::InstanciaCompartida<LectorIni>::Obtiene(); }

void LiberaLectorIni() { platform::InstanciaCompartida<LectorIni>::Libera(); }

}  // namespace platform::suite
