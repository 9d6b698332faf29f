/*
 * Finds a report layout file, reads it whole and parses it into a Layout. LeeLayout looks a bare
 * name up in the folders, while LeeReporte also accepts a path; both hand the file to
 * LeeArchivoLayout, which passes its text to InterpretaLayout. That parser reads "clave: valor"
 * lines and stops at the first bad one with an error naming the report and the line, so no
 * half-read Layout is returned. Table and column names are checked here for their form only, not
 * for existing in a database.
 */
#include "platform/report/report_layout.h"

#include "platform/util/paths.h"
#include "platform/util/windows_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace fs = std::filesystem;

namespace platform::report {
namespace {

std::vector<std::string> Divide(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string parte;
    std::istringstream in(s);
    while (std::getline(in, parte, sep)) out.push_back(text::TrimSpace(parte));
    // std::getline gives no piece after a final separator, so it is added here: "a|" yields "a"
    // and "", while an empty string yields no pieces.
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// A column name as the layout gives it: plain, or between brackets with blanks
// and "-" inside.
bool EsColumnaSimple(const std::string& s) {
    std::string n = s;
    // The brackets are dropped for the check alone; callers store the name as written. A bracket
    // left inside fails the character test below.
    if (n.size() >= 2 && n.front() == '[' && n.back() == ']') n = n.substr(1, n.size() - 2);
    if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return false;
    for (unsigned char c : n)
        if (!(std::isalnum(c) || c == '_' || c == ' ' || c == '-')) return false;
    return true;
}

bool EsTablaValida(const std::string& s) {
    return EsColumnaSimple(s) && s.find_first_of(" -[]") == std::string::npos;
}

// A column, or TABLA.CAMPO.
bool EsColumnaValida(const std::string& s) {
    // Only the first point divides, and a second one fails in EsColumnaSimple. MV.[NUMERO ASIENTO]
    // passes, but [MV].TC does not, since the table part may not carry brackets.
    const auto punto = s.find('.');
    if (punto == std::string::npos) return EsColumnaSimple(s);
    return EsTablaValida(s.substr(0, punto)) && EsColumnaSimple(s.substr(punto + 1));
}

[[noreturn]] void Falla(const std::string& nombre, int linea, const std::string& que) {
    throw vb::Error(vb::err::kInvalidProcedureCall,
                    "Formato de reporte no valido: " + nombre + ", linea " + std::to_string(linea) + ": " + que,
                    "MotorReportes");
}

}  // namespace

// Keys may come in any order and any case. A repeated titulo, origen or seleccion replaces the
// earlier one, while the other keys add to their lists in file order, so the order of those lines
// matters.
Layout InterpretaLayout(const std::string& texto, const std::string& nombre) {
    Layout l;
    l.nombre = nombre;
    std::istringstream in(texto);
    std::string linea;
    int numero = 0;
    while (std::getline(in, linea)) {
        ++numero;
        const std::string t = text::TrimSpace(linea);
        if (t.empty() || t[0] == '#') continue;
        // Only the first colon divides, so a title or heading may contain more of them.
        const auto dos = t.find(':');
        if (dos == std::string::npos) Falla(nombre, numero, "falta ':'");
        const std::string clave = text::LCase(text::TrimSpace(t.substr(0, dos)));
        const std::string valor = text::TrimSpace(t.substr(dos + 1));
        if (clave == "titulo") {
            l.titulo = valor;
        } else if (clave == "origen") {
            if (!EsTablaValida(valor)) Falla(nombre, numero, "tabla no valida");
            l.origen = valor;
        } else if (clave == "seleccion") {
            if (!EsTablaValida(valor)) Falla(nombre, numero, "tabla no valida");
            l.seleccion = valor;
        } else if (clave == "une") {
            const auto partes = Divide(valor, '|');
            if (partes.size() != 2 || !EsTablaValida(partes[0])) Falla(nombre, numero, "une lleva tabla | columnas");
            UnionLayout u{partes[0], {}};
            for (const auto& c : Divide(partes[1], ',')) {
                if (!EsColumnaSimple(c)) Falla(nombre, numero, "columna de union no valida");
                u.columnas.push_back(c);
            }
            // Reached by "une: T |", where the empty second part divides into no columns and the
            // loop above never runs.
            if (u.columnas.empty()) Falla(nombre, numero, "une lleva tabla | columnas");
            l.uniones.push_back(std::move(u));
        } else if (clave == "orden") {
            for (const auto& c : Divide(valor, ',')) {
                // An empty piece is refused, so a trailing comma is an error here, whereas totales
                // skips empty pieces.
                if (!EsColumnaValida(c)) Falla(nombre, numero, "columna de orden no valida");
                l.orden.push_back(c);
            }
        } else if (clave == "cabecera") {
            l.cabecera.push_back(valor);
        } else if (clave == "pie") {
            l.pie.push_back(valor);
        } else if (clave == "totales") {
            for (const auto& c : Divide(valor, ','))
                if (!c.empty()) l.totales.push_back(c);
        } else if (clave == "columna") {
            // For example, "Importe | MV.TOTAL | 12 | importe | TC=FC" gives a column 12 wide of
            // type Importe, with campoCondicion TC and valorCondicion FC. The last two parts are
            // optional.
            const auto partes = Divide(valor, '|');
            if (partes.size() < 3) Falla(nombre, numero, "una columna lleva titulo | campo | ancho");
            ColumnaLayout c;
            c.titulo = partes[0];
            c.campo = partes[1];
            if (!EsColumnaValida(c.campo)) Falla(nombre, numero, "campo no valido");
            try {
                c.ancho = std::stoi(partes[2]);
            } catch (...) {
                // Must come before Falla, which does not return. The catch-all is there because
                // std::stoi throws both for text without a number and for one out of range.
                vb::RethrowIfUnwind();
                Falla(nombre, numero, "ancho no valido");
            }
            if (c.ancho <= 0) Falla(nombre, numero, "ancho no valido");
            // An empty fourth part keeps the default type, so a condition can be given without
            // one: "A | B | 10 | | TC=FC".
            if (partes.size() > 3 && !partes[3].empty()) {
                const std::string k = text::LCase(partes[3]);
                if (k == "texto") c.tipo = TipoColumna::Texto;
                else if (k == "importe") c.tipo = TipoColumna::Importe;
                else if (k == "numero") c.tipo = TipoColumna::Numero;
                else if (k == "fecha") c.tipo = TipoColumna::Fecha;
                else Falla(nombre, numero, "tipo de columna desconocido " + partes[3]);
            }
            if (partes.size() > 4 && !partes[4].empty()) {
                const auto igual = partes[4].find('=');
                if (igual == std::string::npos) Falla(nombre, numero, "condicion sin '='");
                c.campoCondicion = text::TrimSpace(partes[4].substr(0, igual));
                if (!EsColumnaValida(c.campoCondicion)) Falla(nombre, numero, "campo de condicion no valido");
                c.valorCondicion = text::TrimSpace(partes[4].substr(igual + 1));
            }
            l.columnas.push_back(c);
        } else {
            Falla(nombre, numero, "clave desconocida " + clave);
        }
    }
    // These two can only be judged after the last line, since the keys have no fixed order; the
    // line number reported is then that of the last line read, or 0 for an empty file.
    if (l.origen.empty()) Falla(nombre, numero, "falta 'origen'");
    if (l.columnas.empty()) Falla(nombre, numero, "no hay columnas");
    return l;
}

namespace {

// The file read whole; one holding a NUL byte is no layout of ours.
Layout LeeArchivoLayout(const fs::path& ruta, const std::string& nombre) {
    std::error_code ec;
    std::ifstream f(ruta, std::ios::binary);
    // The regular file test is needed besides the stream's own state, because on some systems a
    // directory can be opened as a stream. The overload with ec reports a failure as false instead
    // of throwing.
    if (ruta.empty() || !fs::is_regular_file(ruta, ec) || !f)
        throw vb::Error(53, "No se encuentra el reporte " + nombre + ": falta el archivo " + ruta.string(), "MotorReportes");
    std::stringstream s;
    s << f.rdbuf();
    const std::string texto = s.str();
    if (texto.find('\0') != std::string::npos)
        throw vb::Error(vb::err::kInvalidProcedureCall, "El archivo " + nombre + " no es un reporte de Quendaril",
                        "MotorReportes");
    return InterpretaLayout(texto, nombre);
}

// "<nombre>.qrl" in the report folder first, then among the layouts shipped
// with the program, matched without regard to case; empty when neither has it.
fs::path BuscaLayout(const std::string& carpeta, const std::string& nombre) {
    // The name is compared with whole file names, not joined into a path, so one containing a
    // folder separator matches nothing.
    const std::string buscado = text::LCase(nombre + ".qrl");
    for (const std::string& donde : {carpeta.empty() ? std::string(".") : carpeta, platform::ShippedFolder("data/reports")}) {
        if (donde.empty()) continue;
        std::error_code ec;
        // A folder that is missing or cannot be read sets ec and ends the loop without throwing,
        // and the search goes on to the next place. A match in the report folder hides a shipped
        // layout of the same name.
        for (fs::directory_iterator it(donde, ec), fin; !ec && it != fin; it.increment(ec))
            if (text::LCase(it->path().filename().string()) == buscado) return it->path();
    }
    return {};
}

// The message of a layout found in neither place.
std::string Falta(const std::string& carpeta, const std::string& nombre) {
    return "No se encuentra el reporte " + nombre + ": falta " + nombre + ".qrl en " +
           (carpeta.empty() ? std::string(".") : carpeta) + " y entre los reportes del programa";
}

}  // namespace

Layout LeeLayout(const std::string& carpeta, const std::string& nombre) {
    const fs::path ruta = BuscaLayout(carpeta, nombre);
    if (ruta.empty()) throw vb::Error(53, Falta(carpeta, nombre), "MotorReportes");
    return LeeArchivoLayout(ruta, nombre);
}


// A name with a slash or backslash, or ending in .rpt, is taken as a path; any other goes through
// BuscaLayout. So "ventas" looks for ventas.qrl, while "ventas.rpt" is mapped and opened as that
// file.
Layout LeeReporte(const std::string& carpeta, const std::string& reporte,
                  const std::function<std::string(const std::string&)>& mapea, std::string* archivo) {
    const std::string nombre = text::TrimSpace(reporte);
    // A path is handed to the system as a string that ends at its first NUL, so a name holding one
    // could open a different file from the one named.
    if (nombre.find('\0') != std::string::npos)
        throw vb::Error(vb::err::kInvalidProcedureCall, "El nombre de reporte no es valido: contiene un caracter nulo",
                        "MotorReportes");
    const bool ruta = nombre.find_first_of("/\\") != std::string::npos ||
                      (nombre.size() > 4 && text::LCase(nombre.substr(nombre.size() - 4)) == ".rpt");
    fs::path p;
    if (!ruta) {
        p = BuscaLayout(carpeta, nombre);
        if (p.empty()) throw vb::Error(53, Falta(carpeta, nombre), "MotorReportes");
    } else {
        p = fs::path(mapea ? mapea(nombre) : platform::MapeaRutaWindows(nombre, {}));
        // A relative result is taken from the report folder, not from the current directory. An
        // empty result counts as relative too and becomes the folder itself, which
        // LeeArchivoLayout refuses as not being a regular file.
        if (p.is_relative()) p = fs::path(carpeta.empty() ? std::string(".") : carpeta) / p;
    }
    Layout l = LeeArchivoLayout(p, nombre);
    // Set only after the layout has been read and parsed, so on an error the caller's string keeps
    // its old value.
    if (archivo) *archivo = p.string();
    return l;
}

}  // namespace platform::report
