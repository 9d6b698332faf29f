/*
 * Reads and rewrites the text file that holds the column widths of each lookup table. Reading goes
 * from raw lines through LeeLinea to a key and its width text, and AnchosDeLinea turns that text
 * into numbers when a caller wants them. Rewriting works on the same raw lines, so text that does
 * not parse passes through unaltered. Nothing is cached: each read opens the file again.
 */
#include "lookup/widths_file.h"

#include <cmath>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "lookup/definition_file.h"
#include "platform/suite/ansi_text.h"
#include "platform/suite/util_general.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace lookup {

namespace fs = std::filesystem;
using platform::text::IEquals;

namespace {

// A line of the sequential write format: two quoted fields and a comma.
bool LeeLinea(const std::string& linea, LineaAnchos& salida) {
    size_t a = linea.find('"');
    if (a == std::string::npos) return false;
    size_t b = linea.find('"', a + 1);
    if (b == std::string::npos) return false;
    salida.clave = platform::suite::AnsiAUtf8(linea.substr(a + 1, b - a - 1));
    size_t c = linea.find('"', b + 1);
    if (c == std::string::npos) return false;
    size_t d = linea.find('"', c + 1);
    // A second field without its closing quote is taken to the end of the line.
    salida.anchos = linea.substr(c + 1, (d == std::string::npos ? linea.size() : d) - c - 1);
    return true;
}

std::vector<std::string> LineasCrudas(const std::string& ruta) {
    std::vector<std::string> lineas;
    std::ifstream f(ruta, std::ios::binary);
    std::string linea;
    while (std::getline(f, linea)) {
        // Binary mode leaves the CR of a CR LF pair in place, so it is removed here. Blank lines
        // are dropped, and so they vanish from a rewritten file too.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty()) lineas.push_back(linea);
    }
    return lineas;
}

}  // namespace

std::string RutaAnchos() { return RutaSinCaso(platform::DataFolder() + "CONSULTASLEN.BVO"); }

std::vector<LineaAnchos> LeeLineasAnchos() {
    std::vector<LineaAnchos> lineas;
    for (const auto& cruda : LineasCrudas(RutaAnchos())) {
        LineaAnchos l;
        if (LeeLinea(cruda, l)) lineas.push_back(l);
    }
    return lineas;
}

std::vector<double> AnchosDeLinea(const std::string& anchos) {
    std::vector<double> r;
    size_t desde = 0;
    // Text after the last bar is not read: 100|200|30 gives 100 and 200.
    for (size_t barra = anchos.find('|'); barra != std::string::npos; barra = anchos.find('|', desde)) {
        std::string pieza = platform::text::Trim(anchos.substr(desde, barra - desde));
        if (pieza.empty() || pieza.find_first_not_of("0123456789.,-") != std::string::npos) break;
        r.push_back(platform::suite::gUtilGeneral().ConvierteMoneda(pieza).ToDouble());
        desde = barra + 1;
    }
    return r;
}

void ReemplazaLineaAnchos(const std::string& tabla, const std::string& anchos) {
    const std::string ruta = RutaAnchos();
    const std::string auxiliar = platform::DataFolder() + "CONSULTASLEN.AUX";
    {
        std::ofstream aux(auxiliar, std::ios::binary | std::ios::trunc);
        if (!aux) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + auxiliar);
        for (const auto& cruda : LineasCrudas(ruta)) {
            LineaAnchos l;
            // A line that cannot be parsed is copied like those of other tables, while repeated
            // lines for this table all drop out.
            if (LeeLinea(cruda, l) && IEquals(platform::text::Trim(l.clave), platform::text::Trim(tabla))) continue;
            aux << cruda << "\r\n";
        }
        aux << '"' << platform::suite::Utf8AAnsi(tabla) << "\",\"" << anchos << "\"\r\n";
        // Closing flushes the buffer, so a full disk shows up in the check below, before the old
        // file is replaced.
        aux.close();
        if (!aux) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + auxiliar);
    }
    std::error_code ec;
    fs::rename(auxiliar, ruta, ec);
    if (ec) throw vb::Error(75, "Error de acceso a la ruta o el archivo: " + ruta);
}

std::string TextoAncho(double twips) {
    if (std::fabs(twips - std::round(twips)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(twips)));
    // 1234.5 is written as 1234.5000 and trimmed to 1234.5. to_chars ignores the locale, so the
    // decimal mark is a point.
    char b[64];
    const auto fin = std::to_chars(b, b + sizeof b, twips, std::chars_format::fixed, 4).ptr;
    std::string s(b, fin);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace lookup
