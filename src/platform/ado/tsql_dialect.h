// Rewrites T-SQL text for SQLite: a batch becomes a list of steps, each step
// one SQLite statement (or a test that chooses between two lists of steps).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ado::tsql {

struct Step {
    enum class Kind {
        Exec,      // run `sql`
        IfExists,  // run `sql` (a SELECT); choose thenSteps when it yields a row (!= negate), else elseSteps
        Begin,     // BEGIN TRAN[SACTION]
        Commit,    // COMMIT [TRAN[SACTION]]
        Rollback,  // ROLLBACK [TRAN[SACTION]]
        Nothing,   // a statement with no effect on SQLite (SET NOCOUNT ON, GO, USE …)
    };
    Kind kind = Kind::Exec;
    std::string sql;        // SQLite text
    std::string original;   // the T-SQL statement it came from
    bool negate = false;    // IF NOT EXISTS
    std::vector<Step> thenSteps;
    std::vector<Step> elseSteps;
};

// Thrown for text that cannot be split or rewritten (unbalanced parentheses or quotes).
class DialectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a batch into statements and rewrites each one. Every statement of the
// batch is returned: nothing after the first one is dropped.
std::vector<Step> TranslateBatch(std::string_view tsql);

// Rewrites one statement (no splitting). Used by the tests and by TranslateBatch.
std::string TranslateStatement(std::string_view tsql);

}  // namespace ado::tsql
