/*
 * Reads single keys of INI files, opening and scanning the file anew on each call. RutaArchivo
 * turns the name into a path, LeeValor brings the text to UTF-8 and walks its lines to the first
 * match, and the helpers here supply trimming and lower case. One reader, made on first use, is
 * shared through gLectorIni.
 */
#include "platform/suite/lector_ini.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/suite/texto_ansi.h"
#include "platform/util/paths.h"

namespace platform::suite {
namespace fs = std::filesystem;
namespace {

std::string Minusculas(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 may have, hence the
    // cast. Bytes are changed one by one, so in the "C" locale only ASCII letters match without
    // regard to case.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Recorta(const std::string& s) {
    // The set includes "\r", which getline leaves at the end of a CR LF line.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A static local exists from its first use, so other static initialisers may call this.
std::unique_ptr<LectorIni>& Instancia() {
    static std::unique_ptr<LectorIni> l;
    return l;
}

}  // namespace

std::string LectorIni::RutaArchivo(const std::string& archivo) {
    if (archivo.empty()) return {};
    std::error_code ec;
    if (archivo.find('/') != std::string::npos) return fs::is_regular_file(archivo, ec) ? archivo : std::string();
    // Must end with '/', as the file name is appended directly.
    const std::string carpeta = platform::ConfigFolder();
    if (fs::is_regular_file(carpeta + archivo, ec)) return carpeta + archivo;
    const std::string buscado = Minusculas(archivo);
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        if (Minusculas(it->path().filename().string()) == buscado && it->is_regular_file(ec))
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
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);
    // Checked after the mark is removed; text that is not valid UTF-8 throughout is converted as a
    // whole.
    if (!EsUtf8Valido(texto)) texto = AnsiAUtf8(texto);

    const std::string seccionBuscada = Minusculas(Recorta(seccion));
    const std::string claveBuscada = Minusculas(Recorta(clave));
    bool enSeccion = false;
    std::istringstream lineas(texto);
    for (std::string linea; std::getline(lineas, linea);) {
        const std::string l = Recorta(linea);
        if (l.empty() || l.front() == ';') continue;
        if (l.front() == '[') {
            const auto cierre = l.find(']');
            const std::string nombre = Recorta(l.substr(1, cierre == std::string::npos ? std::string::npos : cierre - 1));
            // Any other header ends the section; a repeated one of the same name reopens it.
            enSeccion = Minusculas(nombre) == seccionBuscada;
            continue;
        }
        if (!enSeccion) continue;
        const auto igual = l.find('=');
        // A line without "=" is passed over, even when it spells the key.
        if (igual == std::string::npos) continue;
        if (Minusculas(Recorta(l.substr(0, igual))) != claveBuscada) continue;
        std::string valor = Recorta(l.substr(igual + 1));
        if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
        return valor;
    }
    return porDefecto;
}

LectorIni& gLectorIni() {
    auto& l = Instancia();
    // Also makes a new reader after LiberaLectorIni.
    if (!l) l = std::make_unique<LectorIni>();
    return *l;
}

// References obtained earlier from gLectorIni are invalid after this.
void LiberaLectorIni() { Instancia().reset(); }

}  // namespace platform::suite
