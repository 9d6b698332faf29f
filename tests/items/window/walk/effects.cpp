#include "items/window/walk/effects.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/util/text.h"

namespace itemstest::paseo {

using platform::text::IEquals;
using platform::text::Trim;

// A value as the photograph holds it ('text', a number, <null>) as plain text.
std::string Plano(const std::string& v) {
    if (v == "<null>") return "";
    if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'') return Trim(v.substr(1, v.size() - 2));
    return v;
}

// The article a changed row belongs to (its IDARTICULO, trimmed); empty when
// the table has no such column.
std::string ArticuloDeFila(const std::vector<std::pair<std::string, std::string>>& fila) {
    for (const auto& [c, v] : fila)
        if (IEquals(c, "IDARTICULO")) return Plano(v);
    return {};
}

std::string Mayus(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string ValorDe(const std::vector<std::pair<std::string, std::string>>& fila, const std::string& columna) {
    for (const auto& [c, v] : fila)
        if (IEquals(c, columna)) return v;
    return "<null>";
}

Efecto TildeDeLista(const std::string& articulo, const std::string& lista, bool quita) {
    Efecto t;
    t.nombre = std::string(quita ? "a sale list unticked" : "a sale list ticked") + " (" +
               (lista.empty() ? std::string("?") : lista) + ")";
    t.articulo = articulo;
    (quita ? t.quita : t.agrega) = {"TORMIRAL"};
    t.principal = {quita ? "TORMIRAL-" : "TORMIRAL+"};
    t.tablaFilas = "TORMIRAL";
    t.filas = {{{"IDLISTA", lista.empty() ? "<none>" : lista}, {"TIPOLISTA", "V"}}};
    t.cupo = std::make_shared<int>(1);
    return t;
}

bool FilaDelEfecto(const Efecto& e, const clerk::Cambio& c) {
    if (e.filas.empty() || Mayus(c.tabla) != e.tablaFilas) return true;
    const auto& fila = c.columna.empty() ? c.fila : c.filaAntes;
    return std::any_of(e.filas.begin(), e.filas.end(), [&](const std::map<std::string, std::string>& f) {
        return std::all_of(f.begin(), f.end(),
                           [&](const auto& cv) { return IEquals(Plano(ValorDe(fila, cv.first)), cv.second); });
    });
}

// Whether `e` explains the change; marks it seen when it is its main change.
bool Explica(Efecto& e, const clerk::Cambio& c, bool yaExplicado) {
    const std::string tabla = Mayus(c.tabla);
    const auto& fila = c.columna.empty() ? c.fila : c.filaAntes;
    const std::string articulo = ArticuloDeFila(fila);
    if (articulo.empty() || !IEquals(articulo, e.articulo)) return false;
    if (!FilaDelEfecto(e, c)) return false;
    bool explica = false;
    std::string clave;
    if (!c.columna.empty()) {
        clave = tabla + "." + Mayus(c.columna);
        explica = e.columnas.count(clave) > 0;
    } else if (c.agregada) {
        clave = tabla + "+";
        explica = e.todoNuevo || e.agrega.count(tabla) > 0;
    } else {
        clave = tabla + "-";
        explica = e.todoQuitado || e.quita.count(tabla) > 0;
    }
    if (explica && c.columna.empty() && e.cupo && !yaExplicado) {
        if (*e.cupo <= 0) return false;
        --*e.cupo;
    }
    if (explica && e.principal.count(clave)) e.visto = true;
    return explica;
}


}  // namespace itemstest::paseo
