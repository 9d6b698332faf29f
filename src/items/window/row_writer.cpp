/*
 * Collects a row's values and writes them in one go through an updatable recordset.
 * ValoresPreciosArticulo reads and converts the window's texts, and EscribeFila stores the
 * resulting list. A text that is no amount throws while the list is being built, so no row has
 * been opened or changed by then.
 */
#include "items/window/row_writer.h"

#include <optional>

#include "database/db_dll.h"
#include "items/forms/field_values.h"
#include "platform/util/text.h"

namespace items::ventana {

void EscribeFila(const std::string& Consulta, const ValoresFila& Valores) {
    ado::Recordset rs;
    rs.Open(Consulta, database::gDBPrincipal().gCnn, ado::adOpenDynamic, ado::adLockOptimistic);
    // When the statement selects several rows, only the one the recordset opens on is changed. The
    // values stay pending until Update.
    if (rs.Eof()) rs.AddNew();
    for (const auto& [columna, valor] : Valores) rs(columna) = valor;
    rs.Update();
    rs.Close();
}

vb::Error ValorBorradorIncorrecto(const std::string& Campo) {
    return vb::Error(vb::err::kTypeMismatch, "El valor del campo " + platform::text::Trim(Campo) + " es Incorrecto",
                     "GrabaBorradores");
}

ado::Currency ImporteBorrador(const std::string& Texto, const std::string& Campo) {
    const std::optional<ado::Currency> v = LeeImporte(Texto);
    if (!v) throw ValorBorradorIncorrecto(Campo);
    return *v;
}

ValoresFila ValoresPreciosArticulo(const std::string& Codigo,
                                   const std::function<std::string(const std::string&)>& TextoVentana,
                                   int Descuentos) {
    // `campo` both looks up the window's text and names the field in the error message; the column
    // name is given separately.
    auto importe = [&](const std::string& campo) { return ado::Value(ImporteBorrador(TextoVentana(campo), campo)); };
    ValoresFila v;
    v.emplace_back("IdArticulo", ado::Value(Codigo));
    v.emplace_back("Costo", importe("costo"));
    for (int n = 1; n <= 8; ++n) v.emplace_back("precio" + std::to_string(n), importe("precio" + std::to_string(n)));
    // With `Descuentos` 2 only Dto1 and Dto2 are listed, and with 0 none. EscribeFila leaves
    // unlisted columns unset.
    for (int n = 1; n <= Descuentos; ++n) v.emplace_back("Dto" + std::to_string(n), importe("dto" + std::to_string(n)));
    for (int n = 1; n <= 3; ++n) v.emplace_back("Rec" + std::to_string(n), importe("rec" + std::to_string(n)));
    v.emplace_back("Impuestos", importe("Impuestos"));
    v.emplace_back("TasaIVA", importe("TasaIva"));
    v.emplace_back("PoliticaPrecios", ado::Value(TextoVentana("politicaprecios")));
    v.emplace_back("desdetrigger", ado::Value(0));
    v.emplace_back("Utilidad", importe("utilidad"));
    return v;
}

}  // namespace items::ventana
