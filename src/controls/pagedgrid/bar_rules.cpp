/*
 * Turns what the user types in the bars into values and SQL text, without touching a widget or the
 * database. A search text becomes a day range for date columns and a LIKE for the others; these
 * conditions are joined with "or" inside one search and with "and" from one search to the next.
 * The rest limits the typed page size, words an ORDER BY clause for display and puts the grid's
 * order on a statement. The functions share no state, so each result depends only on its
 * arguments.
 */
#include "controls/pagedgrid/bar_rules.h"

#include "controls/pagedgrid/statements.h"

#include "database/db_dll.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace controls::pagedgrid {

using platform::text::Trim;

TamanoTecleado TamanoPaginaTecleado(const std::string& texto) {
    const ado::Value v(Trim(texto));
    // An empty text reads as 0; digits only can be typed.
    long n = 0;
    if (v.IsNumeric()) {
        // The size is compared as a double before it is converted, so a long run of digits cannot
        // overflow: 99999999999 becomes 1000000000 and then ends as 2000 with a warning.
        const double d = v.ToDouble();
        n = d > 1e9 ? 1000000000L : static_cast<long>(v.ToInt());
    }
    if (n < 1) return {1, kAvisoMenorA1};
    if (n > 2000) return {2000, kAvisoMayorA2000};
    return {n, {}};
}

bool TeclaDeTamano(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }

std::optional<ado::DateTime> FechaBuscada(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return std::nullopt;
    try {
        return ado::Value(t).ToDate().DatePart();
    } catch (...) {
        // Comes first so that whatever it rethrows is not mistaken for a text that is no date.
        vb::RethrowIfUnwind();
        return std::nullopt;
    }
}

bool EsColumnaFecha(const std::string& columnasFecha, int n) {
    // The bars on both sides keep numbers apart: column 1 is not found in "|10|".
    return columnasFecha.find("|" + std::to_string(n) + "|") != std::string::npos;
}

std::string CondicionDia(const std::string& expresion, const ado::DateTime& dia) {
    const ado::DateTime d = dia.DatePart();
    // In OLE dates one day is 1.0. The range stops before the next day, so every time of day is
    // included: 31 December 2023 gives >= '20231231' and < '20240101'.
    const ado::DateTime siguiente(d.Ole() + 1.0);
    return " (" + expresion + " >= '" + d.ToSqlDate() + "' AND " + expresion + " < '" + siguiente.ToSqlDate() + "') ";
}

std::string CondicionTexto(const std::string& expresion, const std::string& texto) {
    return " CONVERT(NVARCHAR," + expresion + ") LIKE '%" + database::DB_Dll::DentroDeLiteral(texto) + "%'";
}

std::optional<std::string> CondicionColumna(const ColumnaBusqueda& c, const std::string& texto) {
    if (!c.fecha) return CondicionTexto(c.expresion, texto);
    const auto dia = FechaBuscada(texto);
    if (!dia) return std::nullopt;
    return CondicionDia(c.expresion, *dia);
}

std::string CondicionTodas(const std::vector<ColumnaBusqueda>& columnas, const std::string& texto) {
    const auto dia = FechaBuscada(texto);
    std::string r;
    for (const auto& c : columnas) {
        std::string parte;
        if (c.fecha) {
            // A text that is no date skips the date columns and still searches the others, whereas
            // CondicionColumna refuses it.
            if (!dia) continue;
            parte = CondicionDia(c.expresion, *dia);
        } else {
            parte = CondicionTexto(c.expresion, texto);
        }
        r += r.empty() ? parte : " or " + parte;
    }
    // The parentheses hold the "or" terms together when AgregaFiltro joins them to other
    // conditions with "and".
    return " (" + r + ") ";
}

std::string AgregaFiltro(const std::string& filtro, const std::string& condicion) {
    return Trim(filtro).empty() ? condicion : filtro + " and " + condicion;
}

}  // namespace controls::pagedgrid

namespace controls::pagedgrid {

namespace {

// The terms of a list split at its commas outside brackets, parentheses and quotes.
std::vector<std::string> Terminos(const std::string& lista) {
    std::vector<std::string> r;
    std::string actual;
    int nivel = 0;
    char cierre = 0;
    for (char c : lista) {
        if (cierre) {
            // Inside brackets or quotes only the matching close counts, so "[a,b], f(c,d) desc"
            // gives two terms, "[a,b]" and "f(c,d) desc".
            if (c == cierre) cierre = 0;
        } else if (c == '[') {
            cierre = ']';
        } else if (c == '\'' || c == '"') {
            cierre = c;
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            --nivel;
        } else if (c == ',' && nivel == 0) {
            r.push_back(Trim(actual));
            actual.clear();
            continue;
        }
        actual += c;
    }
    // The last term has no comma after it. An empty list therefore gives one empty term, which
    // LeyendaOrden skips.
    r.push_back(Trim(actual));
    return r;
}

}  // namespace

std::string LeyendaOrden(const std::string& orderBy, const std::function<std::string(const std::string&)>& titulo) {
    using platform::text::IEndsWith;
    using platform::text::IStartsWith;
    std::string lista = Trim(orderBy);
    // Text that does not begin with "order" and "by" is returned trimmed, with no titles looked
    // up.
    if (!IStartsWith(lista, "order")) return lista;
    lista = Trim(lista.substr(5));
    if (!IStartsWith(lista, "by")) return lista;
    lista = lista.substr(2);
    std::string r;
    for (std::string t : Terminos(lista)) {
        if (t.empty()) continue;
        const char* sentido = "ascendente";
        // The leading blank is part of the test, so a column whose name merely ends in "desc" is
        // not cut. A term without a direction counts as ascending, as in SQL.
        if (IEndsWith(t, " desc")) {
            sentido = "descendente";
            t = Trim(t.substr(0, t.size() - 5));
        } else if (IEndsWith(t, " asc")) {
            t = Trim(t.substr(0, t.size() - 4));
        }
        std::string nombre = Trim(titulo(t));
        if (nombre.size() >= 2 && nombre.front() == '[' && nombre.back() == ']')
            nombre = Trim(nombre.substr(1, nombre.size() - 2));
        r += (r.empty() ? "" : ", ") + nombre + " " + sentido;
    }
    return r;
}

std::string SentenciaEnOrden(const std::string& sqlCompleto, const std::string& orderBy) {
    // Without an order of the grid's own, or for a statement shown whole, the text goes back
    // unchanged.
    if (Trim(orderBy).empty() || SeMuestraEntera(sqlCompleto)) return sqlCompleto;
    return SinOrderByExterno(sqlCompleto) + orderBy;
}

}  // namespace controls::pagedgrid
