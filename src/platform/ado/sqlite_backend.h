// The embedded back end: a SQLite file that answers like SQL Server does
// (T-SQL rewritten per statement, SQL Server's error numbers and wording).
#pragma once

#include <memory>

#include "platform/ado/backend.h"

namespace ado {

// "Data Source" (or "Database") names the file, which must exist unless the
// connection string holds "Create=1". Throws BackendError (native 4060 when the
// file cannot be opened as a database).
std::unique_ptr<Backend> OpenSqliteBackend(const ConnectionParams& p, int connectTimeoutSeconds);

}  // namespace ado
