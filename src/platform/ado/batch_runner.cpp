/*
 * Walks the steps of a translated batch in order, handing statements and transaction steps to the
 * caller's two callbacks. Result sets, row counts and errors gather in one Runner, and a
 * conditional step runs its chosen branch through that same object, so nested steps add to the
 * same totals. After the walk, RunBatch returns the result or throws the gathered errors with the
 * partial result attached.
 */
#include "platform/ado/batch_runner.h"

namespace ado {

bool IsStatementLevelError(long nativeError) {
    switch (nativeError) {
        case 2627: case 2601: case 515: case 547: case 8152: case 3609:
            return true;
        default:
            return false;
    }
}

namespace {

struct Runner {
    // Borrowed from RunBatch's caller and only used while that call lasts.
    const BatchCallbacks& cb;
    bool wantRows;
    ExecResult result;
    std::vector<ProviderError> errors;

    // Returns false when the batch must end.
    bool Run(const std::vector<tsql::Step>& steps) {
        for (const auto& step : steps) {
            if (!RunOne(step)) return false;
        }
        return true;
    }

    bool RunOne(const tsql::Step& step) {
        using K = tsql::Step::Kind;
        try {
            switch (step.kind) {
                case K::Nothing:
                    return true;
                case K::Begin:
                case K::Commit:
                case K::Rollback:
                    cb.transaction(step.kind);
                    return true;
                case K::Exec: {
                    StatementResult r = cb.exec(step.sql, wantRows);
                    if (r.rows) result.sets.push_back(std::move(*r.rows));
                    if (r.changes >= 0) {
                        // The count starts at -1, meaning no statement reported one, so the first
                        // sum starts from 0: -1, then 3, then 2 gives 5.
                        result.recordsAffected = (result.recordsAffected < 0 ? 0 : result.recordsAffected) + r.changes;
                    }
                    return true;
                }
                case K::IfExists: {
                    StatementResult r = cb.exec(step.sql, true);
                    bool exists = r.rows && !r.rows->rows.empty();
                    // With negate set and rows found, true != true is false and elseSteps runs.
                    // Run's false comes back too, so a batch-ending error inside a branch also
                    // stops the outer steps.
                    return Run(exists != step.negate ? step.thenSteps : step.elseSteps);
                }
            }
        } catch (const BackendError& e) {
            // One error outside the statement-level set makes the whole exception end the batch,
            // yet each of its errors is still kept.
            bool statementLevel = !e.errors().empty();
            for (const auto& pe : e.errors()) {
                errors.push_back(pe);
                if (!IsStatementLevelError(pe.nativeError)) statementLevel = false;
            }
            return statementLevel;
        }
        return true;
    }
};

}  // namespace

ExecResult RunBatch(const std::vector<tsql::Step>& steps, const BatchCallbacks& callbacks, bool wantRows) {
    Runner runner{callbacks, wantRows, {}, {}};
    runner.Run(steps);
    if (!runner.errors.empty()) {
        BackendError err(std::move(runner.errors));
        err.partial = std::move(runner.result);
        throw err;
    }
    return std::move(runner.result);
}

}  // namespace ado
