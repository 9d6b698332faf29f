// The code-search box's catalogue by table: for the name a code field's Tag
// holds, the row source, the display and code columns, the extra condition,
// the calendar, and which tables offer the quick add with which task right.
// Plain functions; BusquedaCodigo::BusquedaDisponible drives them.
#pragma once

#include <optional>
#include <string>

namespace controls::codesearch {

struct Catalogo {
    std::string tabla;             // row source of the search
    std::string campoDescripcion;  // kept from the previous call when a row sets none
    std::string campoCodigo;
    std::string filtro;            // begins with "and" / " and"
    bool resultado = true;
};

enum class AccionCatalogo {
    Ninguna,
    Calendario,           // "FECHA": the box becomes the month calendar
    ArticulosApagados,    // the item view with its search switched off: stop at once
};

// First pass over `nombre` exactly as the Tag holds it. `cuentaLiteral` is the
// trimmed account as an SQL literal, for the phone-number row source.
AccionCatalogo PrimeraPasada(const std::string& nombre, bool deshabilitarArticulos,
                             const std::string& cuentaLiteral, Catalogo& c);

// Second pass over the row source the first pass left. True when the
// customers' or suppliers' salesperson restriction applies next.
bool SegundaPasada(Catalogo& c);

// The derived row source of customer and voucher phone numbers.
std::string OrigenTelefonos(const std::string& cuentaLiteral);

// The salesperson condition appended to the filter.
std::string FiltroVendedor(const std::string& idVendedorLiteral);

struct TablaConAlta {
    const char* tarea;  // task right required
    int largo;          // width of a new code
};
// The quick-add entry of a table (letter case ignored); nullopt when it has none.
std::optional<TablaConAlta> AltaDeTabla(const std::string& tabla);

// `Tabla` without "v_ta_", "v_ma_", "ta_" and "ma_" (letter case ignored).
std::string NombreCorto(const std::string& tabla);

}  // namespace controls::codesearch
