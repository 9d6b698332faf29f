/*
 * Decides whether prices shown in the window or typed in a sale grid row differ from the stored
 * ones, in two modes that share a name and only read. The article mode hands a fixed list of
 * comparison lines to the shared comparer. The row mode takes the cells built from the configured
 * classes, finds each one's grid column by title and stops at the first that differs. Stored
 * values come through a callback, so no query is made here.
 */
#include "items/window/retail/price_changes.h"

#include <optional>

#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using items::LineaComparacion;
using items::ModoComparacion;
using platform::text::Trim;

const std::vector<LineaComparacion>& ComparacionPreciosRetail() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    // The erase goes by position: it needs at least 20 lines, and a change in the order of the
    // shared list would drop another one.
    static const std::vector<LineaComparacion> lineas = [] {
        std::vector<LineaComparacion> l = items::ComparacionPrecios();
        l.erase(l.begin() + 19);  // the policy read as a number
        return l;
    }();
    return lineas;
}

bool HuboCambiosPrecios(const std::function<std::string(const std::string&)>& textoVentana,
                        const std::function<ado::Value(const std::string&)>& valorGuardado) {
    return items::PrimeraDiferenciaPrecios(ComparacionPreciosRetail(), textoVentana, valorGuardado) != 0;
}

std::vector<CeldaComparada> CeldasComparadas(const ClasesGrilla& c, const TitulosClases& t, bool ofertaPorDescuento) {
    // The main layout's columns 3 to 12 carry the ten titles in order.
    const std::vector<std::string> titulos = TitulosGrilla(c, t, false, ofertaPorDescuento);
    // Runs parallel to the titles: entry i belongs to title 3 + i, so with a sale class of 1
    // "PRECIO1" pairs with title 3 and "CantidadOf3" with title 11. Reordering one side alone
    // would compare cells with the wrong column.
    const std::string columnas[10] = {"PRECIO" + c.venta,  "PRECIO" + c.compulsa, "PRECIO" + c.sugerido,
                                      "PRECIO" + c.oferta, "FhOfertaDesde",        "FhOfertaHasta",
                                      "CantidadOf2",       "PRECIO9",              "CantidadOf3",
                                      "PRECIO10"};
    std::vector<CeldaComparada> r;
    for (size_t i = 0; i < 10; ++i) r.push_back({titulos[3 + i], columnas[i], i == 4 || i == 5});
    return r;
}

namespace {

std::optional<ado::DateTime> FechaGuardada(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Date) return v.ToDate();
    if (v.type() == ado::Value::Type::String) {
        const std::string t = Trim(v.AsText());
        // ISO is tried before the session's own date format. No result here sends the cell to the
        // text comparison.
        if (auto f = ado::DateTime::ParseIso(t)) return f;
        return session::TextoAFecha(t);
    }
    return std::nullopt;
}

}  // namespace

bool DifiereCelda(const CeldaComparada& celda, const std::string& texto, const ado::Value& guardado) {
    if (!celda.fecha) {
        static const LineaComparacion importe{"", "", ModoComparacion::Importe};
        // A NULL is swapped for a zero amount before comparing, so 5 typed over a NULL is measured
        // against 0.
        return items::DifiereLinea(importe, texto, guardado.IsNull() ? ado::Value(ado::Currency()) : guardado);
    }
    const std::string escrito = Trim(texto);
    if (guardado.IsNull() || guardado.IsEmpty()) return !escrito.empty();
    const std::optional<ado::DateTime> escrita = session::TextoAFecha(escrito);
    const std::optional<ado::DateTime> almacenada = FechaGuardada(guardado);
    // Only the days count: a stored time of day makes no difference.
    if (escrita && almacenada) return escrita->DatePart() != almacenada->DatePart();
    static const LineaComparacion comoTexto{"", "", ModoComparacion::Texto};
    return items::DifiereLinea(comoTexto, escrito, ado::Value(Trim(guardado.AsText())));
}

bool HuboCambiosPrecios(const std::vector<CeldaComparada>& celdas, const std::vector<std::string>& titulos,
                        const std::vector<std::string>& fila,
                        const std::function<ado::Value(const std::string&)>& valorGuardado) {
    for (const CeldaComparada& c : celdas) {
        const int col = ColGrid(titulos, c.titulo);
        if (col < 0) continue;
        // A row shorter than the titles reads as empty cells instead of being indexed past its
        // end.
        const std::string texto = static_cast<size_t>(col) < fila.size() ? fila[static_cast<size_t>(col)] : std::string();
        if (DifiereCelda(c, texto, valorGuardado(c.columna))) return true;
    }
    return false;
}

}  // namespace items::ventana
