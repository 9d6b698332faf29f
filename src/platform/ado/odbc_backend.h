// The ODBC back end: SQL Server through FreeTDS, Oracle through its own ODBC
// driver, or any data source named by DRIVER= / DSN= (the SQLite ODBC driver
// among them, where the T-SQL text is rewritten as on the embedded back end).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ado/backend.h"

namespace ado {

// What an ADO connection string becomes for SQLDriverConnect.
struct OdbcTarget {
    enum class Kind { SqlServer, Oracle, Other };
    Kind kind = Kind::Other;
    std::string connectionString;
    int loginTimeout = 0;       // seconds for SQL_ATTR_LOGIN_TIMEOUT
    bool sqliteDriver = false;  // the driver is an SQLite one
    std::string password;       // only to keep it out of error texts
    // Batches go to the driver whole and as written, even on SQLite, as they go
    // to a server that speaks T-SQL (lets that path run on a local file).
    bool sendBatchesWhole = false;
};

// Builds the ODBC connection of an ADO connection string:
//   SQLOLEDB / SQLNCLI* / MSOLEDBSQL  -> the FreeTDS driver ($QUENDARIL_ODBC_DRIVER,
//                                        TDS version $QUENDARIL_TDS_VERSION)
//   OraOLEDB.Oracle* / MSDAORA        -> the driver named by $QUENDARIL_ODBC_ORACLE_DRIVER
//   DRIVER=… or DSN=… (MSDASQL)       -> the string as given; an SQLite driver also
//                                        loads the program's SQLite extension
// "Connect Timeout" in the string wins over connectTimeoutSeconds.
// Throws BackendError when no ODBC driver serves the provider.
OdbcTarget MakeOdbcTarget(const ConnectionParams& p, int connectTimeoutSeconds);

// The connection string part of MakeOdbcTarget.
std::string OdbcConnectionString(const ConnectionParams& p);

// HRESULT that ADO reports for an ODBC SQL state.
long HResultForSqlState(std::string_view sqlState);

// A diagnostic message without the "[unixODBC][FreeTDS][SQL Server]" prefixes.
std::string StripOdbcPrefixes(std::string_view message);
// A message of one of our T-SQL functions through the SQLite driver: behind
// the driver's prefixes "[native] text", with the driver's " (code)" after
// it; gives SQL Server's number and the text alone. False for any other.
bool NativoDeNuestrasFunciones(std::string_view message, long& native, std::string& text);

// Connects. Throws BackendError.
std::unique_ptr<Backend> OpenOdbcBackend(const ConnectionParams& p, int connectTimeoutSeconds);
std::unique_ptr<Backend> OpenOdbcBackend(const OdbcTarget& target);

}  // namespace ado
