// Building an embedded database from the SQL scripts of the db/ folder:
// db/schema/*.sql (tables) and then db/demo/*.sql (demo rows), each file one
// T-SQL batch, run in name order through the data layer.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Creates the SQLite database `file` and runs every script of `dbDir`.
// An existing file is an error unless `replace` is true. The database is built
// under a temporary name and renamed at the end, so a failed build leaves no
// file (and an existing one untouched). Throws std::runtime_error naming the
// script and the provider's error text when a script fails. Views of the form
// SELECT * FROM <one table> [WHERE …] are then made writable, as SQL Server
// keeps them: INSERT, UPDATE and DELETE through the view reach the table.
// `extra` names a further folder of `dbDir` whose scripts run last, in the
// same build (a station's own keys over the demo rows).
void BuildDatabase(const std::string& file, const std::string& dbDir, bool replace = false,
                   const std::string& extra = {});

// The scripts BuildDatabase runs, in order: schema/*.sql then demo/*.sql, each
// sorted by name. Throws std::runtime_error when `dbDir` has no schema folder.
// With `extra`, that folder's scripts follow; it must exist.
std::vector<std::string> DatabaseScripts(const std::string& dbDir, const std::string& extra = {});

// The db/ folder: $QUENDARIL_DB_DIR when set; else the first folder named "db"
// (holding a "schema" folder) beside the executable's folder or any folder above
// it, then ../share/quendaril/db from the executable's folder, then
// /usr/share/quendaril/db. Throws std::runtime_error when none is found.
std::string DefaultDbDir();

}  // namespace platform
