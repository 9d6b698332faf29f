// T-SQL functions and the collations of the embedded database, registered on
// every SQLite handle the program opens (and by the loadable extension).
#pragma once

struct sqlite3;

namespace ado::sqlfuncs {

// Registers the collations "TSQL" (case-insensitive, trailing blanks ignored)
// and "TSQLDATE" (dates compared as dates whatever form they were written in),
// and the functions the rewritten statements call. Returns an SQLite code.
int Register(sqlite3* db);

}  // namespace ado::sqlfuncs
