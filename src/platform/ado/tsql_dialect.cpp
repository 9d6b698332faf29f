/*
 * Hands T-SQL text to a Translator and returns its steps or their SQL joined.
 */
#include "platform/ado/tsql_dialect.h"

#include "platform/ado/tsql_translator.h"

namespace ado::tsql {

std::vector<Step> TranslateBatch(std::string_view tsql) {
    Translator tr(tsql);
    return tr.Batch();
}

std::string TranslateStatement(std::string_view tsql) {
    Translator tr(tsql);
    std::string out;
    for (const Step& s : tr.Single()) {
        // Begin, Commit, Rollback, IfExists and Nothing steps add no text.
        if (s.kind != Step::Kind::Exec || s.sql.empty()) continue;
        if (!out.empty()) out += "; ";
        out += s.sql;
    }
    return out;
}

}  // namespace ado::tsql
