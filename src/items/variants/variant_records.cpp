/*
 * Reads what a row of the item view says about a variant. Size, colour and sex come from their
 * default columns and, when those are blank or NULL, from the parts of the article code, so older
 * or incomplete rows still give a value. The readers work on the recordset's current row and do
 * not move it.
 */
#include "items/variants/variant_records.h"

#include "items/services/article_lookup.h"
#include "items/variants/catalogs.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::variantes {

using platform::text::Trim;
using platform::text::UCase;

namespace {

std::string Columna(ado::Recordset& rs, const char* nombre) {
    return Trim(platform::suite::gUtilGeneral().ValorNoNulo(rs(nombre)).AsText());
}

}  // namespace

std::string textoSiNo(const std::string& Texto) {
    const std::string t = UCase(Trim(Texto));
    for (const char* si : {"1", "SI", "S", "TRUE", "VERDADERO"})
        if (t == si) return "SI";
    return "NO";
}

std::string SexoDeCodigo(const std::string& Codigo) {
    std::string sexo;
    // The bars on both sides keep letters within the parent code from matching: "HOM|D|3|12" gives
    // "D". The loop does not stop at a match, so the order of this list decides when several are
    // found.
    for (const char* k : {"H", "M", "D", "I", "J", "U", "O"})
        if (platform::text::IContains(Codigo, std::string("|") + k + "|")) sexo = k;
    return sexo;
}

std::string sexoRegistro(ado::Recordset& rs) {
    const std::string defecto = Columna(rs, "SexoDefault");
    return defecto.empty() ? SexoDeCodigo(Columna(rs, "IdArticulo")) : defecto;
}

std::string talleRegistro(ado::Recordset& rs) {
    const std::string defecto = Columna(rs, "TalleDefault");
    return defecto.empty() ? obtenerTalle(Columna(rs, "IdArticulo")) : defecto;
}

std::string colorRegistro(ado::Recordset& rs) {
    const std::string defecto = Columna(rs, "ColorDefault");
    return defecto.empty() ? obtenerColor(Columna(rs, "IdArticulo")) : defecto;
}

std::string procedenciaRegistro(ado::Recordset& rs) { return Columna(rs, "Procedencia"); }

std::string mostrarWebRegistro(ado::Recordset& rs) { return textoSiNo(Columna(rs, "url1")); }

std::string TextoSuspendido(ado::Recordset& rs) {
    const ado::Value& v = rs("Suspendido").GetValue();
    // Empty keeps an unset flag apart from a stored 0; Suspendido below merges the two into false.
    if (v.IsNull() || v.IsEmpty()) return {};
    return session::TextoABooleano(v.AsText(), ado::Value(false)) ? "1" : "0";
}

bool Suspendido(ado::Recordset& rs) {
    return session::TextoABooleano(platform::suite::gUtilGeneral().ValorNoNulo(rs("Suspendido")).AsText(),
                                   ado::Value(false));
}

std::string ProcedenciaDe(const std::string& CodigoPadre, const std::string& Sexo, const std::string& Talle) {
    std::string texto = Trim(CodigoPadre);
    // Blank parts leave no empty place, unlike in a variant code: "CAMISA" with no sex and size
    // "40" gives "CAMISA|40", so a part cannot be told by its position.
    if (!Trim(Sexo).empty()) texto += "|" + Trim(Sexo);
    if (!Trim(Talle).empty()) texto += "|" + Trim(Talle);
    return texto;
}

bool BuscaArticuloPorCodigo(std::string& Codigo, ado::Recordset& Rs) {
    bool directo = true;
    std::string descripcion, unidad, lote;
    double cantidad = 0;
    ado::Currency importe;
    int aviso = 0;
    // ExisteArticulo needs variables for description, unit, quantity, amount and lot; what it
    // leaves in them is dropped, and only Codigo and Rs reach the caller.
    return ExisteArticulo(Codigo, Rs, true, directo, descripcion, "", unidad, "", cantidad, importe, lote, "", aviso);
}

}  // namespace items::variantes
