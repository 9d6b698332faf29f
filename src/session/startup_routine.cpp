/*
 * Turns the command line into the four start-up globals and prepares the comparison of an
 * article's draft prices with the values on screen. AsignaClavesArranque fills the globals through
 * LeeClavesArranque, which itself changes nothing. For the drafts, SentenciaBorrador builds the
 * query from ColumnasBorrador, and MarcaBorrador judges one field at a time.
 */
#include "session/startup_routine.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/launch_keys.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/formatting.h"

namespace session {

bool gLlamadaInterna = false;
bool gBorrador = false;
bool gLlamadaPrecios = false;
std::string gCodigoInicial;

namespace {
// A missing key, an empty value or a text such as "true" gives false, since only "1" matches.
bool Bandera(const std::string& linea, const char* clave) {
    return platform::text::IEquals(platform::LaunchKey(linea, clave, platform::EqualsInValue::Removed), "1");
}
}  // namespace

ClavesArranque LeeClavesArranque(const std::string& lineaComando) {
    ClavesArranque c;
    c.LlamadaInterna = Bandera(lineaComando, "@LlamadaInterna");
    c.Borrador = Bandera(lineaComando, "@Borrador");
    c.LlamadaPrecios = Bandera(lineaComando, "@LlamadaPrecios");
    c.CodigoInicial = platform::LaunchKey(lineaComando, "@Cod", platform::EqualsInValue::Removed);
    return c;
}

void AsignaClavesArranque(const std::string& lineaComando) {
    const ClavesArranque c = LeeClavesArranque(lineaComando);
    gLlamadaInterna = c.LlamadaInterna;
    gBorrador = c.Borrador;
    gLlamadaPrecios = c.LlamadaPrecios;
    gCodigoInicial = c.CodigoInicial;
}

// SentenciaBorrador selects exactly these columns in this order, so a name added here also enters
// the query.
const std::vector<std::string>& ColumnasBorrador() {
    static const std::vector<std::string> columnas = {
        "UTILIDAD", "COSTO", "PRECIO1", "PRECIO2", "PRECIO3",         "PRECIO4",   "PRECIO5",
        "PRECIO6",  "PRECIO7", "PRECIO8", "DTO1",  "DTO2",            "DTO3",      "DTO4",
        "DTO5",     "REC1",  "REC2",    "REC3",    "POLITICAPRECIOS", "IMPUESTOS", "TASAIVA"};
    return columnas;
}

std::string SentenciaBorrador(const std::string& codigo) {
    std::string lista;
    // The comma goes before each name except the first, when lista is still empty.
    for (const auto& c : ColumnasBorrador()) lista += (lista.empty() ? "" : ",") + c;
    return "SELECT " + lista + " FROM Tormiral_BORRADOR WHERE IDARTICULO = " +
           database::gDBPrincipal().SQLTexto(codigo) + " AND TIPOLISTA = 'B'";
}

// A returned text means "different" and is what the tool tip shows; nullopt means there is nothing
// to mark.
std::optional<std::string> MarcaBorrador(const ado::Value& borrador, const std::string& textoCampo,
                                         const std::string& columna) {
    if (platform::text::IEquals(columna, "POLITICAPRECIOS")) {
        const std::string codigo =
            platform::text::Trim(borrador.AsText());
        if (platform::text::IEquals(codigo, platform::text::Trim(textoCampo))) return std::nullopt;
        return codigo;
    }
    try {
        std::string delBorrador;
        // A null or empty draft is formatted as zero, so it matches a field showing 0 and is
        // marked against any other amount.
        if (borrador.IsNull() || borrador.IsEmpty())
            delBorrador = FmtMoneda(ado::Currency(), -1, false);
        else if (borrador.type() == ado::Value::Type::String)
            delBorrador = FmtMoneda(platform::text::Trim(borrador.AsText()), -1, false);
        else
            delBorrador = FmtMoneda(borrador.ToCurrency(), -1, false);
        // The field goes through the same formatting as the draft. With two decimals, a draft of
        // 12.5 and a field of "12.50" both read "12.50" and are not marked.
        const std::string delCampo = FmtMoneda(platform::suite::gUtilGeneral().ConvierteMoneda(textoCampo), -1, false);
        if (platform::text::IEquals(delBorrador, delCampo)) return std::nullopt;
        return delBorrador;
    } catch (...) {
        vb::RethrowIfUnwind();
        // A value that cannot be converted leaves the field unmarked instead of stopping the
        // comparison.
        return std::nullopt;
    }
}

std::string TituloBorrador(const std::string& codigo, const std::string& descripcion) {
    return "Borrador de Cambios de Precios (" + platform::text::Trim(codigo) + " - " +
           platform::text::Trim(descripcion) + ")";
}

}  // namespace session
