/*
 * Finds the base mark-up for a family code by reading its own row first and then, if that base is
 * zero, the rows of ever shorter prefixes. Each step is a separate query on the main connection,
 * with a null or empty MKBase read as zero. The description comes from the family's own row alone.
 */
#include "items/window/family_base.h"

#include "database/db_dll.h"
#include "platform/util/text.h"

namespace items::ventana {

namespace {

// The family row of one code: whether it exists, its description and MKBase.
bool LeeFamilia(const std::string& codigo, std::string* descripcion, ado::Currency& base) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("select * from v_ta_familias where idfamilia = " + db.SQLTexto(ado::Value(codigo)), rs);
    const bool hay = !rs.Eof();
    if (hay) {
        if (descripcion) {
            const ado::Value d = rs("Descripcion").GetValue();
            *descripcion = d.IsNull() || d.IsEmpty() ? std::string() : d.AsText();
        }
        const ado::Value m = rs("MKBase").GetValue();
        base = m.IsNull() || m.IsEmpty() ? ado::Currency() : m.ToCurrency();
    }
    if (rs.State() == ado::adStateOpen) rs.Close();
    return hay;
}

}  // namespace

FamiliaConBase MKBaseDeFamilia(const std::string& codigo) {
    FamiliaConBase f;
    const std::string propio = platform::text::Trim(codigo);
    if (propio.empty()) return f;
    f.existe = LeeFamilia(propio, &f.descripcion, f.base);
    if (!f.existe || f.base != ado::Currency()) return f;
    // With "012" at base 0, the loop reads "01", then "0". Missing prefixes are skipped; a zero or
    // negative base is kept provisionally while the walk continues.
    for (std::string ancestro = propio.substr(0, propio.size() - 1); !ancestro.empty(); ancestro.pop_back()) {
        ado::Currency leido;
        if (!LeeFamilia(ancestro, nullptr, leido)) continue;
        f.base = leido;
        if (leido > ado::Currency()) break;
    }
    return f;
}

}  // namespace items::ventana
