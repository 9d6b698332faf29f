/*
 * Lists the variants stored under a parent code and deletes them one by one with the statements
 * for removing an article. A list that could not be read stops the removal, while an empty one
 * counts as done.
 */
#include "items/variants/variant_removal.h"

#include <algorithm>

#include "database/db_dll.h"
#include "items/services/article_rows.h"
#include "items/variants/variant_condition.h"
#include "platform/util/text.h"

namespace items::variantes {

using platform::text::Trim;

std::optional<std::vector<std::string>> VariantesDeArticulo(const std::string& Codigo) {
    auto& db = database::gDBPrincipal();
    const std::string consulta =
        "SELECT IDARTICULO FROM Quendaril WHERE " + condicionVariantes(Codigo, false) + " and not TalleDefault is null ";
    std::vector<std::string> variantes;
    ado::Recordset rs;
    // Cleared so that the count tested after the query speaks of this query alone.
    db.gCnn.GetErrors().Clear();
    db.AbrirRecordset(consulta, rs);
    if (db.gCnn.GetErrors().Count() > 0 || rs.State() != ado::adStateOpen) {
        db.CierraRecordset(rs);
        return std::nullopt;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string v = rs("IDARTICULO").GetValue().AsText();
        // Stricter than the LIKE: the prefix must match exactly, letter case included, and three
        // bars are required. For "REM", "REM|H|3|12" stays and "REM|X|H|3|12" goes.
        if (std::count(v.begin(), v.end(), '|') == 3 && v.rfind(Trim(Codigo) + "|", 0) == 0) variantes.push_back(v);
    }
    db.CierraRecordset(rs);
    return variantes;
}

bool BorraVariantesArticulo(const std::string& Codigo) {
    auto& db = database::gDBPrincipal();
    const std::optional<std::vector<std::string>> variantes = VariantesDeArticulo(Codigo);
    if (!variantes) return false;
    for (const std::string& v : *variantes)
        for (const std::string& s : items::SentenciasBorraArticulo(v)) {
            db.EjecutaConsultaSQL(s);
            // Stops at the first failure. No transaction is opened here, so undoing the deletions
            // already made is up to the caller.
            if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) return false;
        }
    return true;
}

}  // namespace items::variantes
