/*
 * Turns a title and a cell text of the sale grid into the two halves of a column assignment.
 * CampoDePrecio comes first, since the column and kind it finds decide whether LiteralDePrecio
 * takes the date path or the number path. Neither keeps any state. A value that cannot be stored
 * leaves as a vb::Error, so no literal comes back for it.
 */
#include "items/window/retail/price_row_pairs.h"

#include "database/db_dll.h"
#include "items/forms/field_values.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

std::optional<CampoPrecio> CampoDePrecio(const std::string& titulo, const std::array<std::string, 8>& nombresClases) {
    const std::string t = Trim(titulo);
    // A blank title has to leave here: a price class without a name also trims to nothing and
    // would match it, giving that class's column.
    if (t.empty()) return std::nullopt;
    for (size_t i = 0; i < nombresClases.size(); ++i)
        if (IEquals(t, Trim(nombresClases[i]))) return CampoPrecio{"PRECIO" + std::to_string(i + 1)};
    if (IEquals(t, "Oferta_Desde")) return CampoPrecio{"FhOfertaDesde", ClaseCampoPrecio::Fecha};
    if (IEquals(t, "Oferta_Hasta")) return CampoPrecio{"FhOfertaHasta", ClaseCampoPrecio::Fecha};
    for (const char* mismo : {"COSTO", "MKTEORICO", "CantidadOf2", "CantidadOf3", "Precio9", "Precio10"})
        if (IEquals(t, mismo)) return CampoPrecio{mismo};
    if (IEquals(t, "MK REAL")) return CampoPrecio{"UTILIDAD"};
    return std::nullopt;
}

std::string LiteralDePrecio(const CampoPrecio& campo, const std::string& texto, const std::string& titulo) {
    const std::string valor = Trim(texto);
    const std::string error = "El valor del campo " + Trim(titulo) + " es Incorrecto";
    if (campo.clase == ClaseCampoPrecio::Fecha) {
        if (valor.empty()) return "Null";
        const std::optional<ado::DateTime> fecha = session::TextoAFecha(valor);
        if (!fecha) throw vb::Error(vb::err::kTypeMismatch, error, "UpdateaCampo");
        return database::gDBPrincipal().SQLTexto(fecha->DatePart());
    }
    if (valor.empty()) return "0";
    // The window's one number reader: no number, beyond the column, more
    // decimals than it keeps, or below zero where a price cannot be.
    const LecturaNumero l = LeeNumeroDeCampo(valor, Trim(titulo), ColumnaDeImporte(campo.campo));
    // A text that is no number gets the same wording as a bad date; the other refusals carry the
    // reader's own message.
    if (!l.valor) throw vb::Error(vb::err::kTypeMismatch, l.noEsNumero ? error : l.mensaje, "UpdateaCampo");
    return database::gDBPrincipal().SQLImporte(ado::Value(*l.valor));
}

}  // namespace items::ventana
