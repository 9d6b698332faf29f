// Entry points of the loadable SQLite extension quendaril_sqlext: a database
// opened by another SQLite client (the ODBC driver) gets the same functions
// and collations as the program's own handles.
#include <sqlite3.h>

#include "platform/ado/sqlext/sqlfuncs.h"

#define QUENDARIL_EXPORT extern "C" __attribute__((visibility("default")))

// The name SQLite derives from the file name "quendaril_sqlext".
QUENDARIL_EXPORT int sqlite3_quendarilsqlext_init(sqlite3* db, char** errorMessage, const void* /*api*/) {
    const int rc = ado::sqlfuncs::Register(db);
    if (rc != SQLITE_OK && errorMessage) {
        *errorMessage = sqlite3_mprintf("quendaril_sqlext: registering the T-SQL functions failed (%d)", rc);
    }
    return rc;
}

QUENDARIL_EXPORT int sqlite3_extension_init(sqlite3* db, char** errorMessage, const void* api) {
    return sqlite3_quendarilsqlext_init(db, errorMessage, api);
}
