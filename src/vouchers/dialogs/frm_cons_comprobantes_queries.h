// The voucher chooser's list queries as plain text: the kind of list a
// caller's type asks for, the search condition of the two boxes, the budgets'
// validity condition and the query for each voucher type.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/ado/value.h"
#include "vouchers/numbering/number_text.h"

namespace vouchers::conscptes {

using numeracion::texto::EsTipo;

// The kind of list: the plain voucher type and its two flags. A caller's
// compound type ("RM/PENDIENTES", "RM/TRANSPORTE" ...) gives the plain type
// the queries compare; the caller's text itself is kept by the window.
struct TipoLista {
    std::string tc;
    bool soloPendientes = false;
    bool esTransporte = false;
    // The column layout's name: "RM-T" for the deliveries in transport.
    std::string Disposicion() const { return esTransporte ? "RM-T" : tc; }
};
TipoLista DerivaTipo(const std::string& tcLlamada);

// The prompts the two search boxes show while they hold no search.
inline constexpr const char* kAvisoNombre = "Buscar por nombre...";
inline constexpr const char* kAvisoNumero = "Buscar por Numero...";

// The search condition: a LIKE on NOMBRE for the name box and one on
// IDCOMPROBANTE for the number box, both when both hold a search; a box that
// is empty or shows its prompt adds nothing. The text is trimmed and its
// apostrophes doubled; "%" and "_" keep their LIKE meaning.
std::string Busqueda(const std::string& nombre, const std::string& numero);

// The refusal of a search box holding a NUL character, which no statement
// may carry: the message naming the box; empty when neither holds one.
std::string NuloEnBusqueda(const std::string& nombre, const std::string& numero);

// The budgets' validity condition: `dias` ("VigenciaPresupuestos") read as a
// number and rounded; above 0, the vouchers dated on or after that many days
// before `hoy`; otherwise, and when the setting cannot be read as a number at
// all (one beyond any range), empty: no validity filter.
std::string Vigencia(const std::string& dias, const ado::DateTime& hoy);

// The filter without the word "where" (whole word, any case).
std::string QuitaWhere(const std::string& filtro);

// The configuration the queries read (group "DATOS").
struct Configuracion {
    std::string usaRemitoContado;
    std::string entregaParcialRemito;
    std::string facturaNPPreparadas;
    std::string npSinAprobar;
};

// The list's query. `filtro` is the caller's condition; for purchase orders,
// payment orders and the transport list it loses the word "where" first, and
// the caller keeps the shortened text.
std::string Consulta(const TipoLista& tipo, std::string& filtro, const std::string& busqueda,
                     const Configuracion& cfg, const std::string& vigencia);

}  // namespace vouchers::conscptes
