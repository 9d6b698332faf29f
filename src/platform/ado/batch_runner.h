// Runs the steps of a translated T-SQL batch on a SQLite-speaking back end.
#pragma once

#include <functional>
#include <optional>

#include "platform/ado/backend.h"
#include "platform/ado/tsql_dialect.h"

namespace ado {

struct StatementResult {
    std::optional<ResultSet> rows;  // set when the statement returned columns
    long changes = -1;              // rows changed by an INSERT/UPDATE/DELETE, else -1
};

struct BatchCallbacks {
    // Runs one statement. Throws BackendError.
    std::function<StatementResult(const std::string& sql, bool wantRows)> exec;
    // Runs a transaction step of the batch (Begin, Commit, Rollback). Throws BackendError.
    std::function<void(tsql::Step::Kind)> transaction;
};

// Errors that end only their own statement, as on SQL Server (constraint,
// NULL, truncation); any other error ends the batch.
bool IsStatementLevelError(long nativeError);

// Runs every step in order, collecting result sets and affected rows. Statement-
// level errors are collected and the batch goes on; at the end, or at the first
// batch-ending error, a BackendError with every collected error (and the rows
// produced so far in `partial`) is thrown.
ExecResult RunBatch(const std::vector<tsql::Step>& steps, const BatchCallbacks& callbacks, bool wantRows);

}  // namespace ado
