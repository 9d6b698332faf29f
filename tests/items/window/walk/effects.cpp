/*
 * Matches changes found in the database against the effects expected of a clerk's action, and
 * recomputes the cost, insurance and margin a new article should get. Explica first compares the
 * article, then the row through FilaDelEfecto, then a key built from table and column, and it
 * updates the effect it is given. The price half keeps no state: CadenaDeLaAlta and MargenDeLaAlta
 * read a map of field texts, and the margin needs a final cost from its caller. Fields that are
 * absent, empty or not a number count as 0 in the sums.
 */
#include "items/window/walk/effects.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "items/window/walk/photo.h"
#include "platform/util/text.h"

namespace itemstest::paseo {

using platform::text::IEquals;
using platform::text::Trim;

// A value as the photograph holds it ('text', a number, <null>) as plain text.
std::string Plano(const std::string& v) {
    // Null and an empty quoted text both come out empty, so callers cannot tell them apart.
    if (v == "<null>") return "";
    // The size check keeps a lone quote from serving as both opening and closing mark. Unquoted
    // values are returned untrimmed.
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
    // std::toupper is undefined for negative values, which accented bytes can be where char is
    // signed.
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
    // Held by pointer so that copies of the effect draw on the same single row.
    t.cupo = std::make_shared<int>(1);
    return t;
}

bool FilaDelEfecto(const Efecto& e, const clerk::Cambio& c) {
    if (e.filas.empty() || Mayus(c.tabla) != e.tablaFilas) return true;
    // An empty column means a whole row was added or removed; a cell change is judged by the row's
    // values before it.
    const auto& fila = c.columna.empty() ? c.fila : c.filaAntes;
    // One matching set is enough, but within it each listed column must agree.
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
    // A row without an article is never explained, even by an effect whose own article is empty.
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
    // With an allowance of 1, the first row takes it to 0 and a second is refused before the
    // effect can be marked seen. Cell changes and rows already explained leave the count alone.
    if (explica && c.columna.empty() && e.cupo && !yaExplicado) {
        if (*e.cupo <= 0) return false;
        --*e.cupo;
    }
    if (explica && e.principal.count(clave)) e.visto = true;
    return explica;
}


namespace {

// A date as the station writes it (d/m/yyyy) as yyyymmdd; nullopt when the
// text is no such date.
std::optional<int> FechaDeEstacion(const std::string& texto) {
    int d = 0, m = 0, a = 0;
    char resto = 0;
    // The trailing %c catches leftover text: 5/3/2024x converts four items, not three, and is
    // refused.
    if (std::sscanf(Trim(texto).c_str(), "%d/%d/%d%c", &d, &m, &a, &resto) != 3 || a < 1000 || m < 1 || m > 12 || d < 1)
        return std::nullopt;
    const bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    const int dias[] = {31, bisiesto ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > dias[m - 1]) return std::nullopt;
    // 5/3/2024 becomes 20240305, so plain integer comparison follows date order.
    return a * 10000 + m * 100 + d;
}

double AEscala(double v, int decimales) {
    const double k = std::pow(10.0, decimales);
    return std::round(v * k) / k;
}

}  // namespace

CadenaDeUnaAlta CadenaDeLaAlta(const std::map<std::string, std::string>& campos, int claseLista, bool decimalComa,
                               int hoy) {
    auto texto = [&](const std::string& columna) {
        const auto it = campos.find(columna);
        return it == campos.end() ? std::string() : Trim(it->second);
    };
    // An amount as the field shows it; empty (or no number) reads as 0.
    auto importe = [&](const std::string& columna) { return NumeroDeEstacion(texto(columna), decimalComa).value_or(0); };
    CadenaDeUnaAlta r;
    // A class outside 1 to 8 leaves the name empty, which counts as no list price, so no cost is
    // set.
    const std::string lista = claseLista >= 1 && claseLista <= 8 ? "PRECIO" + std::to_string(claseLista) : "";
    const bool conLista = !lista.empty() && !texto(lista).empty();
    // The discounts of the supplier's list price.
    double neto = conLista ? importe(lista) : 0;
    if (conLista) {
        const std::string desde = texto("FHDTODESDE"), hasta = texto("FHDTOHASTA");
        bool vigentes = desde.empty() && hasta.empty();
        if (!vigentes) {
            const std::optional<int> d = FechaDeEstacion(desde), h = FechaDeEstacion(hasta);
            // Both ends are inclusive. With just one date filled in, the other fails to parse and
            // the window counts as closed.
            vigentes = d && h && *h >= *d && *d <= hoy && *h >= hoy;
        }
        for (int i = 1; i <= 9; ++i) {
            const double p = (i >= 4 && i <= 6 && !vigentes) ? 0 : importe("DTO" + std::to_string(i));
            // Discounts compound: 100 less 10 and then 5 gives 90, then 85.5, not 85. Rounding at
            // each step makes their order matter.
            if (p > 0) neto = AEscala(neto - neto * p / 100, 4);
        }
        for (int i = 1; i <= 3; ++i) {
            const double p = importe("REC" + std::to_string(i));
            // Surcharges apply to what the discounts left: 10 on 85.5 gives 94.05.
            if (p > 0) neto = AEscala(neto + neto * p / 100, 4);
        }
    }
    // The insurance on the list price.
    const double porcentaje = importe("PORCSEGURO");
    if (porcentaje > 0) {
        r.seguro = AEscala((conLista ? importe(lista) : 0) * porcentaje / 100, 4);
    } else if (!texto("PORCSEGURO").empty()) {
        r.seguro = 0;
        r.porcSeguro = 0;
    }
    // The cost, from the fields as they now stand: the insurance just worked
    // out as its field shows it, at three decimals (also as the list price,
    // when class 3 is the list class).
    if (conLista) {
        const auto ahora = [&](const std::string& columna) {
            return columna == "PRECIO3" && r.seguro ? AEscala(*r.seguro, 3) : importe(columna);
        };
        // Negative when surcharges outweigh discounts, which then raises the cost. With list price
        // 100, net 94.05, freight 10, insurance 2 and taxes 1, the cost is 100 - 5.95 + 10 + 2 + 1
        // = 107.05.
        const double descuento = importe(lista) - neto;
        r.costo = AEscala(ahora(lista) - descuento + ahora("PRECIO2") + ahora("PRECIO3") + importe("IMPUESTOS"), 4);
    }
    return r;
}

std::optional<double> MargenDeLaAlta(const std::map<std::string, std::string>& campos, const std::string& claseVenta,
                                     double costoFinal, int decimales, bool decimalComa) {
    auto texto = [&](const std::string& columna) {
        const auto it = campos.find(columna);
        return it == campos.end() ? std::string() : Trim(it->second);
    };
    auto importe = [&](const std::string& columna) { return NumeroDeEstacion(texto(columna), decimalComa).value_or(0); };
    // Text that is no number gives 0, which the range check below turns away.
    const int clase = std::atoi(claseVenta.c_str());
    if (clase < 4 || clase > 8 || !texto("POLITICAPRECIOS").empty()) return std::nullopt;
    const std::string venta = "PRECIO" + std::to_string(clase);
    // The margin a price gives over a cost, at four decimals.
    auto margen = [](double costo, double precio) {
        if (costo <= 0) return precio > 0 ? 100.0 : 0.0;
        return AEscala((precio / costo - 1) * 100, 4);
    };
    const double costo = importe("COSTO"), m = importe("UTILIDAD");
    double precio = importe(venta);
    if (!texto("UTILIDAD").empty()) {
        const bool conPrecio = !texto(venta).empty();
        // The tolerance is half a unit of the fourth decimal. At cost 100 and price 125, a margin
        // of 25 keeps the price, while 30 replaces it with 130.
        const bool escribe = conPrecio ? std::abs(margen(costo, precio) - AEscala(m, 4)) > 5e-5 : AEscala(m, 4) != 0;
        // Rounded twice, first at four decimals: cost 10.33 with margin 33.3 gives 13.7699, then
        // 13.77 at two.
        if (escribe) precio = AEscala(m == 0 ? costo : AEscala(costo * (1 + m / 100), 4), decimales);
    }
    if (!(precio > 0)) return std::nullopt;
    // Measured over the final cost, not the COSTO field: a price of 130 over 104 gives 25.
    return margen(costoFinal, precio);
}

}  // namespace itemstest::paseo
