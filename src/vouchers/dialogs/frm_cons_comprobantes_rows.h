// The voucher chooser's columns and rows: the column layout of each kind of
// list and one list row made from one voucher record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"
#include "vouchers/dialogs/frm_cons_comprobantes_queries.h"

namespace vouchers::conscptes {

// A column: its header and its width as the width of that many letters "X".
struct Columna {
    const char* titulo;
    int equis;
};
// The columns of a layout (TipoLista::Disposicion()), types with case ignored.
const std::vector<Columna>& Columnas(const std::string& disposicion);

// The row kinds: A transport, B third parties, C purchase vouchers, D ledger
// entries, E budgets, F purchase orders, G every other type.
enum class Clase { A, B, C, D, E, F, G };
Clase ClaseDeFila(const TipoLista& tipo);

// A field of the current record by name; nullopt when the record lacks it.
using Campo = std::function<std::optional<ado::Value>(const std::string&)>;

// The lookups of kinds D and F: a supplier's name by account, and the
// reception report made from a purchase order.
struct Busquedas {
    std::function<std::string(const std::string& cuenta)> proveedor;
    std::function<std::string(const std::string& orden)> recepcion;
};

struct Fila {
    bool listada = true;       // kind G may leave a pending order out
    std::string estado;        // the name handed to ObtieneIndiceImagen; "" for none
    bool iconoGrande = true;   // icon and small icon (kinds C to G) or small icon only
    std::vector<std::string> celdas;  // the item's text, then sub-items 1, 2 ...
    bool referenciaDestacada = false;  // sub-item 4 bold in orange
};
Fila ArmaFila(const TipoLista& tipo, const Campo& campo, const Busquedas& busquedas);

// Orange of the highlighted remarks (33023: red 255, green 128, blue 0).
inline constexpr int kColorReferenciaRojo = 255, kColorReferenciaVerde = 128, kColorReferenciaAzul = 0;

}  // namespace vouchers::conscptes
