/*
 * Connects to a database through the ODBC driver manager and presents it as a Backend.
 * MakeOdbcTarget turns ADO connection parameters into a driver string, and OpenOdbcBackend
 * connects with it. SQL then takes one of two paths: for SQLite, a batch is normally translated
 * into steps that run one by one; otherwise it is sent whole and BatchWalk goes through its
 * results. Both paths share the column description and the value reading, and ODBC diagnostics
 * become BackendError. The connection object keeps the transaction counts and the link state, and
 * new statements go through NewStatement, which first deals with open streams.
 */
#include "platform/ado/odbc_backend.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/schema_rowsets.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ado/batch_runner.h"
#include "platform/ado/tsql_dialect.h"
#include "platform/ado/sql_text.h"
#include "platform/util/text.h"

namespace ado {
namespace {

constexpr long kQueryTimeout = -2147217871;  // 0x80040E31, "Query timeout expired"
// Reported as the source of an error; Source() picks between the two once the connected server is
// known.
constexpr const char* kSqlServerSource = "Microsoft OLE DB Provider for SQL Server";
constexpr const char* kOdbcSource = "Microsoft OLE DB Provider for ODBC Drivers";

// ---- text helpers ----

using platform::text::UCase;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    return platform::text::LCase(hay).find(platform::text::LCase(needle)) != std::string::npos;
}

// A variable that is set but empty counts as not set, so the default applies.
std::string EnvOr(const char* name, std::string_view def) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(def);
}

// A value for an ODBC connection string: braced when it holds characters that
// would end or confuse the pair.
std::string OdbcValue(std::string_view v) {
    // Blanks at either end also call for braces, as they could otherwise be lost. Inside braces a
    // closing brace is doubled: a;b}c becomes {a;b}}c}.
    bool plain = v.find_first_of(";{}=") == std::string_view::npos &&
                 (v.empty() || (!std::isspace(static_cast<unsigned char>(v.front())) &&
                                !std::isspace(static_cast<unsigned char>(v.back()))));
    if (plain) return std::string(v);
    std::string r = "{";
    for (char c : v) {
        r += c;
        if (c == '}') r += '}';
    }
    return r + "}";
}

// The order of the keys is the order of preference. The first one present decides, even if its
// value is empty, and the later ones are not looked at.
std::string FirstOf(const ConnectionParams& p, std::initializer_list<std::string_view> keys) {
    for (auto k : keys)
        if (p.Has(k)) return p.Get(k);
    return {};
}

bool HasAny(const ConnectionParams& p, std::initializer_list<std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return p.Has(k); });
}

bool IsTrueWord(std::string_view v) {
    std::string u = UCase(platform::text::TrimSpace(v));
    return u == "SSPI" || u == "TRUE" || u == "YES" || u == "1";
}

// Wraps a single error in the same exception that driver diagnostics produce, so callers have one
// type to catch.
[[noreturn]] void Fail(long number, std::string description, std::string sqlState, std::string source,
                       long native = 0) {
    ProviderError e;
    e.number = number;
    e.description = std::move(description);
    e.source = std::move(source);
    e.sqlState = std::move(sqlState);
    e.nativeError = native;
    throw BackendError({e});
}

// ---- driver manager look-ups ----

struct EnvHandle {
    // A null handle marks a failed start, which both look-ups below test before use. Copying is
    // deleted because two owners would free the same handle twice.
    SQLHENV h = SQL_NULL_HENV;
    EnvHandle() {
        // The ODBC version must be declared on an environment before it is used for anything else;
        // the driver manager refuses other calls without it.
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        else
            h = SQL_NULL_HENV;
    }
    ~EnvHandle() {
        if (h != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, h);
    }
    EnvHandle(const EnvHandle&) = delete;
    EnvHandle& operator=(const EnvHandle&) = delete;
};

// A driver is usable when the driver manager lists it or it names a library file.
bool DriverInstalled(const std::string& driver) {
    // A slash marks a library path, which is checked on disk and never looked up among the
    // registered drivers.
    if (driver.find('/') != std::string::npos) return std::filesystem::exists(driver);
    EnvHandle env;
    if (env.h == SQL_NULL_HENV) return false;
    SQLCHAR desc[512], attrs[2048];
    SQLSMALLINT descLen = 0, attrLen = 0;
    // The first call starts the list and later ones continue it, until a call no longer succeeds.
    // Names are compared without regard to case.
    SQLUSMALLINT dir = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(env.h, dir, desc, sizeof desc, &descLen, attrs, sizeof attrs, &attrLen))) {
        if (UCase(reinterpret_cast<char*>(desc)) == UCase(driver)) return true;
        dir = SQL_FETCH_NEXT;
    }
    return false;
}

// The driver behind a data source name, empty when the DSN is unknown.
std::string DsnDriver(const std::string& dsn) {
    // An environment of its own lets this run before any connection exists, while the target is
    // still being built. An empty result therefore also covers a driver manager that did not
    // start.
    EnvHandle env;
    if (env.h == SQL_NULL_HENV) return {};
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1], desc[512];
    SQLSMALLINT nameLen = 0, descLen = 0;
    SQLUSMALLINT dir = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSources(env.h, dir, name, sizeof name, &nameLen, desc, sizeof desc, &descLen))) {
        if (UCase(reinterpret_cast<char*>(name)) == UCase(dsn)) return reinterpret_cast<char*>(desc);
        dir = SQL_FETCH_NEXT;
    }
    return {};
}

// ---- connection strings ----

struct ServerAddress {
    std::string host;  // "host" or "host\instance"
    std::string port;
};

// "tcp:host,1433", "host\INSTANCE", "(local)"… as the SQL Server client reads them.
ServerAddress SplitServer(std::string_view text) {
    std::string s = platform::text::TrimSpace(text);
    // At most one protocol prefix is removed. The comparison is done on a lower-case copy, so
    // "TCP:" is recognised too, while the rest of the name keeps its case.
    for (std::string_view prefix : {"tcp:", "np:", "lpc:", "admin:"}) {
        if (StartsWith(platform::text::LCase(s), prefix)) {
            s = platform::text::TrimSpace(std::string_view(s).substr(prefix.size()));
            break;
        }
    }
    ServerAddress a;
    if (size_t comma = s.rfind(','); comma != std::string::npos) {
        std::string port = platform::text::TrimSpace(std::string_view(s).substr(comma + 1));
        // Only digits after the last comma make a port. "tcp:srv\SQL,1433" gives host "srv" and
        // port "1433", and the instance is dropped further down; with "srv,abc" the comma and what
        // follows stay in the host.
        if (!port.empty() && std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
            a.port = port;
            s = platform::text::TrimSpace(std::string_view(s).substr(0, comma));
        }
    }
    std::string host = s, instance;
    if (size_t slash = s.find('\\'); slash != std::string::npos) {
        host = platform::text::TrimSpace(std::string_view(s).substr(0, slash));
        instance = platform::text::TrimSpace(std::string_view(s).substr(slash + 1));
    }
    std::string h = platform::text::LCase(host);
    // The usual spellings of the local machine, an empty name included, become a host name that
    // the driver can resolve. An instance is still added afterwards: ".\SQL" gives
    // "localhost\SQL".
    if (h.empty() || h == "." || h == "(local)" || h == "(localhost)") host = "localhost";
    // A port reaches the server directly; the instance name only matters without one.
    a.host = instance.empty() || !a.port.empty() ? host : host + "\\" + instance;
    return a;
}

// Builds the driver string afresh from known keys instead of passing on what was given, so an ADO
// keyword not named here does not reach the driver. The driver name and the protocol version come
// from the environment, with defaults.
std::string SqlServerString(const ConnectionParams& p) {
    std::string driver = EnvOr("QUENDARIL_ODBC_DRIVER", "FreeTDS");
    std::string tds = EnvOr("QUENDARIL_TDS_VERSION", "7.4");
    ServerAddress addr = SplitServer(FirstOf(p, {"SERVER", "DATA SOURCE", "ADDRESS", "ADDR", "NETWORK ADDRESS"}));

    std::string s = "DRIVER={" + driver + "};SERVER=" + OdbcValue(addr.host) + ";";
    if (!addr.port.empty()) s += "PORT=" + addr.port + ";";
    if (std::string db = FirstOf(p, {"DATABASE", "INITIAL CATALOG"}); !db.empty())
        s += "DATABASE=" + OdbcValue(db) + ";";
    bool trusted = IsTrueWord(FirstOf(p, {"INTEGRATED SECURITY", "TRUSTED_CONNECTION"}));
    // Without integrated security the login is written even when it is empty, so that its absence
    // shows up as a login failure. With integrated security it appears only if the caller gave
    // one; the password follows the same rule.
    if (HasAny(p, {"UID", "USER ID", "USER"}) || !trusted)
        s += "UID=" + OdbcValue(FirstOf(p, {"UID", "USER ID", "USER"})) + ";";
    if (HasAny(p, {"PWD", "PASSWORD"}) || !trusted)
        s += "PWD=" + OdbcValue(FirstOf(p, {"PWD", "PASSWORD"})) + ";";
    if (trusted) s += "Trusted_Connection=Yes;";
    s += "TDS_Version=" + tds + ";";
    // The data layer speaks UTF-8.
    s += "ClientCharset=UTF-8;";
    if (std::string app = p.Get("APPLICATION NAME"); !app.empty()) s += "APP=" + OdbcValue(app) + ";";
    if (std::string ws = p.Get("WORKSTATION ID"); !ws.empty()) s += "WSID=" + OdbcValue(ws) + ";";
    return s;
}

std::string OracleString(const ConnectionParams& p) {
    std::string driver = EnvOr("QUENDARIL_ODBC_ORACLE_DRIVER", "");
    // There is no default driver for Oracle. A missing setting or a driver that is not installed
    // fails here, before a connection is tried, with a message that names the variable.
    if (driver.empty() || !DriverInstalled(driver))
        Fail(hr::kUnspecified,
             "Oracle: no hay un controlador ODBC de Oracle configurado (QUENDARIL_ODBC_ORACLE_DRIVER).", "IM002",
             kOdbcSource);
    std::string s = "DRIVER={" + driver + "};DBQ=" + OdbcValue(FirstOf(p, {"DATA SOURCE", "DBQ", "SERVER"})) + ";";
    s += "UID=" + OdbcValue(FirstOf(p, {"USER ID", "UID", "USER"})) + ";";
    s += "PWD=" + OdbcValue(FirstOf(p, {"PASSWORD", "PWD"})) + ";";
    return s;
}

// The pairs of a connection string as written, braces kept, empty pieces dropped.
std::vector<std::string> SplitPairs(std::string_view s) {
    // Semicolons inside braces do not split. "DRIVER={a;b};;UID=x" gives the two pieces
    // "DRIVER={a;b}" and "UID=x".
    std::vector<std::string> out;
    std::string cur;
    bool braced = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (braced) {
            cur += c;
            if (c == '}') {
                // A doubled closing brace is a literal brace and is copied whole, so the value
                // stays open until a single one arrives.
                if (i + 1 < s.size() && s[i + 1] == '}') cur += s[++i];
                else braced = false;
            }
        } else if (c == '{') {
            braced = true;
            cur += c;
        } else if (c == ';') {
            if (!platform::text::TrimSpace(cur).empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!platform::text::TrimSpace(cur).empty()) out.push_back(cur);
    return out;
}

// A piece without "=" is taken entirely as its key.
std::string PairKey(std::string_view pair) {
    size_t eq = pair.find('=');
    return UCase(platform::text::TrimSpace(pair.substr(0, eq == std::string_view::npos ? pair.size() : eq)));
}

std::string Unbrace(std::string v) {
    v = platform::text::TrimSpace(v);
    if (v.size() >= 2 && v.front() == '{' && v.back() == '}') v = v.substr(1, v.size() - 2);
    return v;
}

bool IsSqliteDriver(const ConnectionParams& p) {
    // DRIVER decides alone when it is present. Only without it is the DSN looked up in the driver
    // manager, since a data source name says nothing by itself about its driver.
    if (p.Has("DRIVER")) return ContainsNoCase(Unbrace(p.Get("DRIVER")), "sqlite");
    if (p.Has("DSN")) return ContainsNoCase(DsnDriver(Unbrace(p.Get("DSN"))), "sqlite");
    return false;
}

// Keeps the caller's pairs in their order and with their braces, so driver options unknown to this
// code pass through untouched.
std::string GivenString(const ConnectionParams& p, bool sqlite) {
    std::string s;
    for (const auto& pair : SplitPairs(p.raw)) {
        if (PairKey(pair) == "PROVIDER") continue;  // the ADO provider means nothing to ODBC
        s += pair + ";";
    }
#ifdef QUENDARIL_SQLEXT_PATH
    // A LoadExt given by the caller is respected. Connect later looks for our path in the finished
    // string to decide whether the extension has to be tested.
    if (sqlite && !p.Has("LOADEXT")) s += std::string("LoadExt=") + QUENDARIL_SQLEXT_PATH + ";";
#endif
    return s;
}

enum class ProviderKind { SqlServer, Oracle, Given, Unknown };

// Sorts by provider name first. A missing provider or MSDASQL is accepted only along with DRIVER
// or DSN, since nothing else would tell ODBC what to load; whatever fits no rule is Unknown, which
// MakeOdbcTarget refuses.
ProviderKind KindOf(const ConnectionParams& p) {
    std::string provider = UCase(platform::text::TrimSpace(p.Get("PROVIDER")));
    if (provider == "SQLOLEDB" || StartsWith(provider, "SQLOLEDB.") || StartsWith(provider, "SQLNCLI") ||
        StartsWith(provider, "MSOLEDBSQL"))
        return ProviderKind::SqlServer;
    if (StartsWith(provider, "ORAOLEDB") || StartsWith(provider, "MSDAORA")) return ProviderKind::Oracle;
    if ((provider.empty() || StartsWith(provider, "MSDASQL")) && (p.Has("DRIVER") || p.Has("DSN")))
        return ProviderKind::Given;
    return ProviderKind::Unknown;
}

// ---- diagnostics ----

std::string Scrub(std::string text, const std::string& password) {
    // Very short passwords would wipe ordinary letters out of the message.
    if (password.size() < 3) return text;
    // The search resumes after the four stars just written. Searching them again would never end
    // with a password made of stars.
    for (size_t at = text.find(password); at != std::string::npos; at = text.find(password, at + 4))
        text.replace(at, password.size(), "****");
    return text;
}

struct DiagRecord {
    std::string state;
    long native = 0;
    std::string message;
};

// Diagnostic records are numbered from 1 and read until the driver has no more. They must be
// fetched before the next ODBC call on the same handle, which discards them.
std::vector<DiagRecord> ReadDiagRecords(SQLSMALLINT type, SQLHANDLE h) {
    std::vector<DiagRecord> out;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        std::vector<SQLCHAR> msg(1024);
        SQLSMALLINT len = 0;
        SQLRETURN rc = SQLGetDiagRec(type, h, i, state, &native, msg.data(), static_cast<SQLSMALLINT>(msg.size()), &len);
        // The reported length leaves out the final zero. A message of 1024 bytes or more did not
        // fit, so the same record is read again into a buffer of that length plus one.
        if (rc == SQL_SUCCESS_WITH_INFO && len >= static_cast<SQLSMALLINT>(msg.size())) {
            msg.resize(static_cast<size_t>(len) + 1);
            rc = SQLGetDiagRec(type, h, i, state, &native, msg.data(), static_cast<SQLSMALLINT>(msg.size()), &len);
        }
        if (!SQL_SUCCEEDED(rc)) break;
        DiagRecord r;
        r.state = reinterpret_cast<char*>(state);
        r.native = native;
        r.message = reinterpret_cast<char*>(msg.data());
        out.push_back(std::move(r));
    }
    return out;
}

// State class 22 covers data exceptions. When a call succeeded with information, these records are
// the ones DiagErrors turns into errors; other notices are dropped.
bool IsTruncationWarning(const DiagRecord& r) {
    return r.native == 8152 || StartsWith(r.state, "22");
}

// Only these two states clear alive_. Other class 08 states are reported as errors but do not mark
// the connection as lost.
bool IsLinkBroken(const std::string& state) {
    return state == "08S01" || state == "08003";
}

// ---- column types ----

bool IsCharLike(std::string_view w) {
    return w == "char" || w == "varchar" || w == "nchar" || w == "nvarchar" || w == "binary" ||
           w == "varbinary" || w == "character";
}

bool IsSqlServerTypeName(std::string_view w) {
    static const char* const names[] = {
        "char", "varchar", "nchar", "nvarchar", "text", "ntext", "binary", "varbinary", "image",
        "int", "bigint", "smallint", "tinyint", "bit", "money", "smallmoney", "decimal", "numeric",
        "float", "real", "datetime", "smalldatetime", "datetime2", "date", "time", "datetimeoffset",
        "uniqueidentifier", "timestamp", "rowversion", "sql_variant", "xml", "sysname"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return w == n; });
}

// What the driver says of a column, before it is turned into a type text. DescribeColumns fills it
// from a result and Schema from a catalog row, so both arrive at their types through TypeText.
struct RawColumn {
    std::string name;
    SQLSMALLINT sqlType = 0;
    std::string typeName;
    SQLLEN length = 0;
    SQLLEN precision = 0;
    SQLLEN scale = 0;
    SQLLEN nullable = SQL_NULLABLE_UNKNOWN;
    std::string baseTable;
    std::string baseColumn;
};

std::string Num(long long v) { return std::to_string(v); }

// The SQL Server type that an ODBC type stands for, for drivers whose type
// names are their own (Oracle's VARCHAR2, NUMBER…).
std::string TypeFromSqlType(const RawColumn& c) {
    // A length that is unknown or over 8000 has no sized form and becomes "(max)": 20 gives
    // "varchar(20)", 0 gives "varchar(max)".
    auto sized = [&](const char* name) {
        if (c.length <= 0 || c.length > 8000) return std::string(name) + "(max)";
        return std::string(name) + "(" + Num(c.length) + ")";
    };
    switch (c.sqlType) {
        case SQL_CHAR: return sized("char");
        case SQL_VARCHAR: return sized("varchar");
        case SQL_LONGVARCHAR: return "text";
        case SQL_WCHAR: return sized("nchar");
        case SQL_WVARCHAR: return sized("nvarchar");
        case SQL_WLONGVARCHAR: return "ntext";
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            // A driver that reports no precision gets 18, and a negative scale becomes 0, so the
            // text is a valid declaration in each case.
            return "decimal(" + Num(c.precision > 0 ? c.precision : 18) + "," + Num(std::max<SQLLEN>(c.scale, 0)) + ")";
        case SQL_INTEGER: return "int";
        case SQL_SMALLINT: return "smallint";
        case SQL_TINYINT: return "tinyint";
        case SQL_BIGINT: return "bigint";
        case SQL_BIT: return "bit";
        case SQL_REAL: return "real";
        case SQL_FLOAT:
        case SQL_DOUBLE: return "float";
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_DATE:
        case SQL_TIMESTAMP: return "datetime";
        case SQL_BINARY: return sized("binary");
        case SQL_VARBINARY: return sized("varbinary");
        case SQL_LONGVARBINARY: return "image";
        case SQL_GUID: return "uniqueidentifier";
        default: return sized("nvarchar");
    }
}

// The type text of a result column as SQL Server would declare it.
std::string TypeText(const RawColumn& c, bool sqlite) {
    std::string name = platform::text::TrimSpace(c.typeName);
    // A type text that already carries its size is complete and is used as it stands.
    if (name.find('(') != std::string::npos) return name;
    size_t blank = name.find(' ');
    std::string word = platform::text::LCase(name.substr(0, blank));
    // Words after the type name are put back behind the size: "decimal identity" with precision 18
    // and scale 0 gives "decimal(18,0) identity".
    std::string rest = blank == std::string::npos ? "" : name.substr(blank);
    // SQLite type names are free text from the table's declaration, so any word is kept. For other
    // servers an unknown word belongs to the driver's own naming, and the ODBC type number decides
    // instead.
    if (sqlite ? word.empty() : !IsSqlServerTypeName(word)) return TypeFromSqlType(c);
    std::string size;
    if (IsCharLike(word)) {
        if (sqlite) {
            if (c.length > 0) size = "(" + Num(c.length) + ")";
        } else {
            size = c.length <= 0 || c.length > 8000 ? "(max)" : "(" + Num(c.length) + ")";
        }
    } else if (word == "decimal" || word == "numeric") {
        // The SQLite driver gives the declared "(m" as the length; the scale it
        // keeps is not reliable, so only the precision is used.
        size = sqlite ? (c.length > 0 ? "(" + Num(c.length) + ")" : "")
                      : "(" + Num(c.precision) + "," + Num(std::max<SQLLEN>(c.scale, 0)) + ")";
    }
    return word + size + rest;
}

// Skips one opening quote or bracket and stops at a blank or parenthesis, so "VARCHAR(20)" and
// "varchar" compare as equal.
std::string FirstWord(std::string_view text) {
    std::string t = platform::text::TrimSpace(text);
    if (!t.empty() && (t.front() == '"' || t.front() == '[')) t.erase(0, 1);
    size_t end = t.find_first_of(" (");
    return platform::text::LCase(t.substr(0, end));
}

// The number right after '(' in a declared type, or -1 when there is none.
long DeclaredSize(std::string_view text) {
    size_t open = text.find('(');
    if (open == std::string_view::npos) return -1;
    std::string inner(text.substr(open + 1));
    char* end = nullptr;
    // Conversion stops at the comma, so "decimal(10,2)" gives 10. If nothing was converted, the
    // end pointer is still at the start of the text.
    long n = std::strtol(inner.c_str(), &end, 10);
    return end == inner.c_str() ? -1 : n;  // "(max)" has no number
}

// How a column is read with SQLGetData.
enum class ReadAs { BigInt, Double, Text, Binary, Timestamp };

// Chooses the C type that is asked of the driver, not the final one; ReadRow converts afterwards.
// Money and decimal fall to the default and travel as text, which avoids rounding through a
// double.
ReadAs ReadKindFor(DataType t, bool sqlite) {
    switch (t) {
        case adSmallInt: case adInteger: case adTinyInt: case adBigInt: case adBoolean:
            return ReadAs::BigInt;
        case adSingle: case adDouble:
            return ReadAs::Double;
        case adBinary: case adVarBinary: case adLongVarBinary:
            return ReadAs::Binary;
        case adDate: case adDBTimeStamp:
            // SQLite keeps dates as text; other servers hand a timestamp whatever
            // their date format setting.
            return sqlite ? ReadAs::Text : ReadAs::Timestamp;
        default:
            return ReadAs::Text;
    }
}

// The first keyword of a statement, comments and blanks skipped.
std::string FirstKeyword(std::string_view sql) {
    // Opening parentheses are skipped as well, so "(SELECT 1)" gives "SELECT". An unclosed block
    // comment runs to the end and leaves an empty keyword, which callers treat as not being a
    // SELECT.
    size_t i = 0;
    while (i < sql.size()) {
        if (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(') {
            ++i;
        } else if (sql.substr(i, 2) == "--") {
            size_t nl = sql.find('\n', i);
            i = nl == std::string_view::npos ? sql.size() : nl + 1;
        } else if (sql.substr(i, 2) == "/*") {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    size_t start = i;
    while (i < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[i])) || sql[i] == '_')) ++i;
    return UCase(sql.substr(start, i - start));
}

// ---- handles ----

struct Statement {
    // Owns one ODBC statement handle and frees it on destruction. It can be moved but not copied,
    // and the source is set to null so that the handle is freed once; move assignment is deleted,
    // as it would have to free the target's handle first.
    SQLHSTMT h = SQL_NULL_HSTMT;
    Statement() = default;
    Statement(Statement&& o) noexcept : h(o.h) { o.h = SQL_NULL_HSTMT; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement() {
        if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// One ODBC connection with its streams and transactions. tranCount_ holds the levels opened
// through this object, serverTranCount_ those that a batch opened in its own SQL; the two are kept
// apart because they are closed in different ways.
class OdbcBackend final : public Backend {
public:
    OdbcBackend(const OdbcTarget& target) : target_(target) {}

    ~OdbcBackend() override {
        // Streams still have statements on this connection, so they are dealt with first. Then the
        // order is fixed by ODBC: an open transaction must end before the disconnect, and a
        // connection must be freed before its environment.
        HoldStreams();
        if (dbc_ != SQL_NULL_HDBC) {
            if (odbcTransaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
            if (connected_) SQLDisconnect(dbc_);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        }
        if (env_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }

    // Must be called once, right after construction. The destructor tests each handle and flag, so
    // a failure at any step leaves an object that can still be destroyed properly.
    void Connect() {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_))) {
            env_ = SQL_NULL_HENV;
            Fail(hr::kUnspecified, "The ODBC driver manager could not be started.", "HY001", Source());
        }
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
            dbc_ = SQL_NULL_HDBC;
            // There is no connection handle yet, so the diagnostics are on the environment.
            ThrowDiag(SQL_HANDLE_ENV, env_, true);
        }
        // A login timeout has effect only if it is set before connecting. Negative values are
        // raised to 0, which in ODBC means waiting without limit.
        SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(0, target_.loginTimeout))), 0);
        bool ourExtension = false;
#ifdef QUENDARIL_SQLEXT_PATH
        // Has to be worked out now, because the string is wiped right after the connection
        // attempt.
        ourExtension = target_.sqliteDriver && target_.connectionString.find(QUENDARIL_SQLEXT_PATH) != std::string::npos;
#endif
        SQLRETURN rc = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(target_.connectionString.data()),
                                        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        // The string holds the password: it is not kept once used.
        std::fill(target_.connectionString.begin(), target_.connectionString.end(), '\0');
        target_.connectionString.clear();
        // Diagnostics are read after the wipe; the password kept apart in target_ is what Scrub
        // uses to mask them.
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_DBC, dbc_, true);
        connected_ = true;

        dbms_ = InfoString(SQL_DBMS_NAME);
        sqlite_ = ContainsNoCase(dbms_, "sqlite");
        // A SQL Server reached through a caller's own driver string is recognised by the name it
        // reports.
        sqlServer_ = target_.kind == OdbcTarget::Kind::SqlServer || ContainsNoCase(dbms_, "SQL Server");
        if (sqlite_) {
            sqliteFile_ = InfoString(SQL_DATABASE_NAME);
            // The file name without folder and extension serves as the database name:
            // "/data/Shop.db" gives "Shop".
            defaultDb_ = std::filesystem::path(sqliteFile_).stem().string();
            faultKey_ = sqlite_faults::Key(sqliteFile_);
            SetSharedFile(faultKey_);
            // Taken as a starting point: breaks counted before this connection opened do not
            // affect it, only later ones do.
            if (sqlite_faults::Active()) breaksAtOpen_ = sqlite_faults::LinkBreaks(faultKey_);
            if (ourExtension) CheckExtension();
        }
    }

    // ---- Backend ----

    ExecResult Execute(const std::string& tsql, bool wantRows) override {
        // The sendBatchesWhole option sends even a SQLite batch untranslated, along the path of
        // the other servers.
        if (sqlite_ && !target_.sendBatchesWhole) return ExecuteSqlite(tsql, wantRows);
        return ExecuteBatch(tsql, wantRows);
    }

    // A batch sent whole streams its first result set when nothing failed
    // before it; what follows it is read when its rows end. Through the SQLite
    // driver one SELECT streams; anything else runs whole.
    std::unique_ptr<RowStream> OpenStream(const std::string& tsql) override {
        if (sqlite_ && !target_.sendBatchesWhole) {
            std::vector<tsql::Step> steps;
            try {
                steps = tsql::TranslateBatch(tsql);
            } catch (const tsql::DialectError&) {
                return Backend::OpenStream(tsql);  // refused there as Execute refuses it
            }
            // Only a batch that is exactly one SELECT is streamed. With several steps, or one that
            // writes, the base class handles the call.
            if (steps.size() != 1 || steps.front().kind != tsql::Step::Kind::Exec ||
                FirstKeyword(steps.front().sql) != "SELECT")
                return Backend::OpenStream(tsql);
            // The true argument marks the start of a statement for the fault counters.
            // NewStatement checks the link again without it, so a single statement is not counted
            // twice.
            RequireLink(true);
            Statement st = NewStatement();
            if (maxRows_ > 0)
                SQLSetStmtAttr(st.h, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(maxRows_)), 0);
            std::string text = steps.front().sql;
            SQLRETURN rc = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
            if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) ThrowDiag(SQL_HANDLE_STMT, st.h);
            if (rc == SQL_SUCCESS_WITH_INFO) {
                if (auto warnings = DiagErrors(SQL_HANDLE_STMT, st.h, false); !warnings.empty())
                    throw BackendError(std::move(warnings));
            }
            SQLSMALLINT cols = 0;
            if (rc != SQL_NO_DATA) SQLNumResultCols(st.h, &cols);
            // A null pointer tells the caller that the statement returned no columns.
            if (cols <= 0) return nullptr;
            // Copied before st is moved into the stream, which needs the raw handle as well as the
            // owner.
            const SQLHSTMT h = st.h;
            // Describing a SQLite result may run further statements, so it has to finish before
            // the stream exists.
            std::vector<ColumnPlan> plans = DescribeColumns(h, cols);
            return std::make_unique<Stream>(*this, h, std::move(plans), std::make_unique<Statement>(std::move(st)),
                                            nullptr);
        }
        RequireLink(true);
        auto walk = std::make_unique<BatchWalk>(*this, tsql);
        // Counts and errors met before the first set with columns are already gathered in the
        // walk, which is why Failed() is asked next.
        const SQLSMALLINT cols = walk->NextSet();
        if (cols <= 0 || walk->Failed()) {
            // Nothing to stream, or a failure before it: the batch runs on as
            // Execute runs it.
            ExecResult r = RestOfBatch(*walk, cols, true);
            if (r.sets.empty()) return nullptr;
            // The batch has been read completely by now, so its first set is served from memory
            // and the others are queued behind it. Any gathered error was already thrown inside
            // RestOfBatch.
            ResultSet first = std::move(r.sets.front());
            std::deque<ResultSet> rest;
            for (size_t i = 1; i < r.sets.size(); ++i) rest.push_back(std::move(r.sets[i]));
            return StreamOfRows(std::move(first), std::move(rest));
        }
        const SQLHSTMT h = walk->Handle();
        std::vector<ColumnPlan> plans = DescribeColumns(h, cols);
        // The stream takes over the walk, and with it the statement; when the rows end, it goes on
        // through the rest of the batch.
        return std::make_unique<Stream>(*this, h, std::move(plans), nullptr, std::move(walk));
    }

    void BeginTrans() override { Begin(); }

    void CommitTrans() override {
        // A transaction begun by SQL text is unknown to the driver, so it is closed by SQL text as
        // well. The word TRANSACTION also makes BatchWalk::Finish read the server's count again.
        if (tranCount_ == 0 && serverTranCount_ > 0) {
            Execute("COMMIT TRANSACTION", false);
            return;
        }
        BatchTransactionStep(tsql::Step::Kind::Commit);
    }

    void RollbackTrans() override {
        // As in CommitTrans, the server's own transaction is ended by a batch, after which its
        // level count is refreshed.
        if (tranCount_ == 0 && serverTranCount_ > 0) {
            Execute("ROLLBACK TRANSACTION", false);
            return;
        }
        BatchTransactionStep(tsql::Step::Kind::Rollback);
    }

    bool InTransaction() const override { return tranCount_ > 0 || serverTranCount_ > 0; }

    std::vector<std::string> PrimaryKey(const std::string& table) override {
        std::string name = table, schema;
        name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '[' || c == ']' || c == '"'; }),
                   name.end());
        // Only the last two parts matter: "[Sales].[dbo].[Orders]" gives schema "dbo" and name
        // "Orders".
        if (size_t dot = name.rfind('.'); dot != std::string::npos) {
            schema = name.substr(0, dot);
            name = name.substr(dot + 1);
            if (size_t d2 = schema.rfind('.'); d2 != std::string::npos) schema = schema.substr(d2 + 1);
        }
        // The schema is not used for SQLite, and the keys come from the table's own declaration.
        if (sqlite_) return DescribeSqliteTable(name).keys;
        Statement st = NewStatement();
        // A null schema leaves the search open instead of looking for a schema with an empty name.
        SQLRETURN rc = SQLPrimaryKeys(st.h, nullptr, 0,
                                      schema.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(schema.data()),
                                      schema.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st.h);
        std::vector<std::pair<long, std::string>> keys;
        while (SQL_SUCCEEDED(rc = SQLFetch(st.h))) {
            Value column = ReadColumn(st.h, 4, ReadAs::Text);
            Value seq = ReadColumn(st.h, 5, ReadAs::BigInt);
            if (!column.IsNull())
                keys.emplace_back(seq.IsNull() ? 0 : static_cast<long>(seq.ToInt()), column.ToString());
        }
        if (rc == SQL_ERROR) ThrowDiag(SQL_HANDLE_STMT, st.h);
        // Column 5 holds the position within the key. Sorting by it gives the key order whatever
        // order the driver returned the rows in.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (auto& k : keys) out.push_back(std::move(k.second));
        return out;
    }

    Value LastIdentity() override {
        // @@IDENTITY, not SCOPE_IDENTITY(): every ODBC call is a batch of its own,
        // and SCOPE_IDENTITY() ends with the batch that inserted.
        std::string sql = sqlite_ ? "select last_insert_rowid()" : "SELECT @@IDENTITY";
        Statement st = NewStatement();
        SQLRETURN rc = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st.h);
        rc = SQLFetch(st.h);
        // No row and a null value both give Null, meaning that no identity value is available.
        if (rc == SQL_NO_DATA) return Value::Null;
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st.h);
        Value v = ReadColumn(st.h, 1, ReadAs::Text);
        if (v.IsNull()) return v;
        std::string text = v.ToString();
        // The value is read as text because its server type is wider than any integer; "42.0" is
        // cut to "42" before the conversion.
        if (size_t dot = text.find('.'); dot != std::string::npos) text.resize(dot);  // numeric(38,0)
        return Value(static_cast<long long>(Value(text).ToInt()));
    }

    void SetDefaultDatabase(const std::string& name) override {
        if (sqlite_) {
            namespace fs = std::filesystem;
            std::string n = platform::text::TrimSpace(name);
            if (n.size() >= 2 && n.front() == '[' && n.back() == ']') n = n.substr(1, n.size() - 2);
            fs::path file(sqliteFile_);
            // A SQLite connection has just one database, so nothing is switched. The call succeeds
            // when the name means the open file: its file name, its name without extension, or
            // below, a path that resolves to it.
            if (UCase(n) == UCase(file.filename().string()) || UCase(n) == UCase(file.stem().string())) return;
            std::error_code e1, e2;
            fs::path a = fs::weakly_canonical(n, e1), b = fs::weakly_canonical(file, e2);
            // An error code from either path counts as no match, so a path that cannot be resolved
            // ends in the error below.
            if (!n.empty() && !e1 && !e2 && a == b) return;
            Fail(hr::kErrorsInCommand,
                 "Database '" + name + "' does not exist. Make sure that the name is entered correctly.", "42000",
                 Source(), 911);
        }
        std::string n = platform::text::TrimSpace(name);
        if (n.size() >= 2 && n.front() == '[' && n.back() == ']') n = n.substr(1, n.size() - 2);
        // The catalog is changed on the connection itself, so open streams are dealt with before
        // the driver is asked.
        HoldStreams();
        SQLRETURN rc = SQLSetConnectAttr(dbc_, SQL_ATTR_CURRENT_CATALOG, reinterpret_cast<SQLCHAR*>(n.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_DBC, dbc_);
        defaultDb_ = n;
    }

    std::string DefaultDatabase() const override {
        if (sqlite_) return defaultDb_;
        SQLCHAR buf[512] = {0};
        SQLINTEGER len = 0;
        // The driver's answer comes first; the remembered name is used only when the driver gives
        // none.
        if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CURRENT_CATALOG, buf, sizeof buf, &len)) && buf[0])
            return reinterpret_cast<char*>(buf);
        return defaultDb_;
    }

    // Negative input becomes 0, which means no limit in ODBC. The initial -1 can therefore not be
    // set from here, and once this was called NewStatement passes a timeout to each statement.
    void SetCommandTimeout(int seconds) override { commandTimeout_ = std::max(0, seconds); }

    std::string Dbms() const override { return dbms_; }

    bool Alive() const override { return alive_; }

    // SQLTables / SQLColumns brought to ADO's rowset. Names are passed as escaped
    // patterns and matched again here, so "_" in a name stands only for itself.
    // The SQLite driver knows neither catalogs nor schemas: its file is the
    // catalog and every object is in "dbo", as on the embedded back end.
    ResultSet Schema(long schema, const std::vector<std::optional<std::string>>& r) override {
        if (SchemaRestrictionCount(schema) == 0) SchemaNotSupported();
        auto at = [&](size_t i) -> std::optional<std::string> { return i < r.size() ? r[i] : std::nullopt; };
        ResultSet out;
        out.columns = SchemaRowsetColumns(schema);
        out.rows.SetWidth(out.columns.size());
        if (sqlite_) {
            // A restriction that names another catalog or owner yields a rowset with its columns
            // but without rows, not an error.
            if (auto cat = at(0); cat && !IsSqliteCatalog(*cat)) return out;
            if (!SchemaNameMatches(at(1), "dbo")) return out;
        }
        // Names go to the driver as patterns without their trailing blanks; the
        // SQLite driver is asked for everything and its rows are matched here.
        const std::string escape = InfoString(SQL_SEARCH_PATTERN_ESCAPE);
        auto pattern = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            // Without a restriction there is no pattern, and the driver gets a null pointer, which
            // matches everything.
            if (!v || sqlite_) return std::nullopt;
            std::string name = *v;
            while (!name.empty() && name.back() == ' ') name.pop_back();
            std::string p;
            for (char c : name) {
                // Wildcards and the escape character itself are escaped: with a backslash as
                // escape, TA_X is sent as TA\_X. If the driver reports no escape, the pattern may
                // match too much, and the comparison of each row below sorts that out.
                if (!escape.empty() && (c == '_' || c == '%' || escape.find(c) != std::string::npos)) p += escape;
                p += c;
            }
            return p;
        };
        // These four must stay alive until the catalog call returns, since arg() hands out
        // pointers into them.
        std::optional<std::string> catalog = sqlite_ ? std::nullopt : at(0);
        std::optional<std::string> owner = sqlite_ ? std::nullopt : at(1);
        std::optional<std::string> table = pattern(at(2));
        std::optional<std::string> last = schema == kSchemaColumns ? pattern(at(3)) : (sqlite_ ? std::nullopt : at(3));
        auto arg = [](std::optional<std::string>& v) {
            return v ? reinterpret_cast<SQLCHAR*>(v->data()) : nullptr;
        };
        auto len = [](const std::optional<std::string>& v) -> SQLSMALLINT { return v ? SQL_NTS : 0; };

        Statement st = NewStatement();
        SQLRETURN rc = schema == kSchemaTables
                           ? SQLTables(st.h, arg(catalog), len(catalog), arg(owner), len(owner), arg(table),
                                       len(table), arg(last), len(last))
                           : SQLColumns(st.h, arg(catalog), len(catalog), arg(owner), len(owner), arg(table),
                                        len(table), arg(last), len(last));
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st.h);

        auto text = [&](SQLUSMALLINT col) {
            Value v = ReadColumn(st.h, col, ReadAs::Text);
            return v.IsNull() ? std::string() : v.ToString();
        };
        auto sameName = [](const std::optional<std::string>& want, const std::string& got) {
            // An empty name from the driver means that it does not report catalogs or owners, so
            // it must not rule the row out.
            return !want || got.empty() || SchemaNameMatches(want, got);
        };
        // Cells are read from left to right, as many drivers allow SQLGetData only for columns
        // after the last one read. Keep that order when adding a column.
        while (SQL_SUCCEEDED(rc = SQLFetch(st.h))) {
            std::string cat = sqlite_ ? defaultDb_ : text(1);
            std::string own = sqlite_ ? std::string("dbo") : text(2);
            std::string name = text(3);
            if (!sqlite_ && (!sameName(at(0), cat) || !sameName(at(1), own))) continue;
            if (!SchemaNameMatches(at(2), name)) continue;
            if (schema == kSchemaTables) {
                std::string type = text(4);
                if (!SchemaNameMatches(at(3), type)) continue;
                out.rows.push_back({Value(cat), Value(own), Value(name), Value(type)});
                continue;
            }
            RawColumn c;
            c.name = text(4);
            if (!SchemaNameMatches(at(3), c.name)) continue;
            Value sqlType = ReadColumn(st.h, 5, ReadAs::BigInt);
            c.typeName = text(6);
            Value size = ReadColumn(st.h, 7, ReadAs::BigInt);
            Value digits = ReadColumn(st.h, 9, ReadAs::BigInt);
            Value nullable = ReadColumn(st.h, 11, ReadAs::BigInt);
            Value def = ReadColumn(st.h, 13, ReadAs::Text);
            Value ordinal = ReadColumn(st.h, 17, ReadAs::BigInt);
            c.sqlType = sqlType.IsNull() ? 0 : static_cast<SQLSMALLINT>(sqlType.ToInt());
            c.length = size.IsNull() ? 0 : static_cast<SQLLEN>(size.ToInt());
            // The catalog row has one size column: the length for text, the precision for numbers.
            // Both fields get it, and TypeText uses the one that fits the type.
            c.precision = c.length;
            c.scale = digits.IsNull() ? 0 : static_cast<SQLLEN>(digits.ToInt());
            ColumnInfo info = ColumnInfoFromTypeName(TypeText(c, sqlite_));
            const DataType t = info.type;
            const bool isText = t == adChar || t == adWChar || t == adVarChar || t == adVarWChar ||
                                t == adLongVarChar || t == adLongVarWChar;
            const bool isNumber = t == adSmallInt || t == adInteger || t == adSingle || t == adDouble ||
                                  t == adCurrency || t == adTinyInt || t == adBigInt || t == adNumeric ||
                                  t == adDecimal;
            // The SQLite driver writes a missing default as the text NULL.
            const bool hasDefault = !def.IsNull() && !(sqlite_ && UCase(platform::text::TrimSpace(def.ToString())) == "NULL");
            // The values must stand in the same order as SchemaRowsetColumns lists the columns.
            // What does not apply to a type is Null, such as the length of a number or the
            // precision of a text.
            out.rows.push_back({
                Value(cat),
                Value(own),
                Value(name),
                Value(c.name),
                ordinal.IsNull() ? Value(Value::Null) : ordinal,
                Value(hasDefault),
                hasDefault ? def : Value(Value::Null),
                Value(nullable.IsNull() || nullable.ToInt() != SQL_NO_NULLS),
                Value(static_cast<long long>(t)),
                isText && info.definedSize > 0 ? Value(static_cast<long long>(info.definedSize)) : Value(Value::Null),
                isNumber ? Value(static_cast<long long>(info.precision)) : Value(Value::Null),
                isNumber && info.numericScale != 255 ? Value(static_cast<long long>(info.numericScale))
                                                     : Value(Value::Null),
            });
        }
        if (rc == SQL_ERROR) ThrowDiag(SQL_HANDLE_STMT, st.h);
        // Rows from the SQLite driver are put in rowset order here; for other servers the driver's
        // order is kept.
        if (sqlite_) SortSchemaRows(schema, out);
        return out;
    }

private:
    // A catalog name that stands for the SQLite file of this connection.
    bool IsSqliteCatalog(const std::string& name) {
        // On a SQLite connection SetDefaultDatabase only checks the name and throws when it does
        // not fit, so it can serve as a test without changing anything.
        try {
            SetDefaultDatabase(name);
            return true;
        } catch (const BackendError&) {
            return false;
        }
    }

    std::string Source() const { return sqlServer_ ? kSqlServerSource : kOdbcSource; }

    std::string InfoString(SQLUSMALLINT what) const {
        std::vector<SQLCHAR> buf(1024);
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(SQLGetInfo(dbc_, what, buf.data(), static_cast<SQLSMALLINT>(buf.size()), &len)))
            return {};
        // An answer that did not fit is asked for again with room for its full length and the
        // final zero.
        if (len >= static_cast<SQLSMALLINT>(buf.size())) {
            buf.resize(static_cast<size_t>(len) + 1);
            SQLGetInfo(dbc_, what, buf.data(), static_cast<SQLSMALLINT>(buf.size()), &len);
        }
        return reinterpret_cast<char*>(buf.data());
    }

    // The extension carries the collations the schema declares; without it
    // every text comparison would fail, so the connection is refused at once.
    void CheckExtension() {
#ifdef QUENDARIL_SQLEXT_PATH
        // The query uses the collation by name, so preparing it fails when the extension did not
        // register it. Whether a row comes back is not looked at.
        Statement st = NewStatement();
        std::string probe = "SELECT 1 WHERE 'a' = 'A ' COLLATE TSQL";
        if (!SQL_SUCCEEDED(SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(probe.data()), SQL_NTS)))
            Fail(hr::kUnspecified,
                 std::string("SQLite: no se pudo cargar la extensión de funciones T-SQL (") + QUENDARIL_SQLEXT_PATH +
                     ").",
                 "IM003", Source());
#endif
    }

    // Turns diagnostics into provider errors. When the call failed every record
    // counts; when it succeeded with information only truncation warnings do.
    std::vector<ProviderError> DiagErrors(SQLSMALLINT type, SQLHANDLE h, bool failed, bool connecting = false) {
        std::vector<ProviderError> out;
        for (auto& r : ReadDiagRecords(type, h)) {
            // Done before the filter, so a broken link is noticed even in a record that is not
            // reported as an error.
            if (IsLinkBroken(r.state)) alive_ = false;
            if (!failed && !IsTruncationWarning(r)) continue;
            ProviderError e;
            // While connecting, all failures carry the same general number; afterwards the
            // SQLSTATE decides.
            e.number = connecting ? hr::kUnspecified : HResultForSqlState(r.state);
            e.description = Scrub(StripOdbcPrefixes(r.message), target_.password);
            // sqlServer_ is only set after a successful connection, so during the attempt the kind
            // of target picks the source name.
            e.source = connecting ? (target_.kind == OdbcTarget::Kind::SqlServer ? kSqlServerSource : kOdbcSource)
                                  : Source();
            e.sqlState = r.state;
            e.nativeError = r.native;
            // Our T-SQL functions name the error SQL Server would give (as
            // the embedded back end reads them); the SQLite driver adds its
            // own code after the text.
            if (long nativo = 0; sqlite_ && NativoDeNuestrasFunciones(r.message, nativo, e.description))
                e.nativeError = nativo;
            out.push_back(std::move(e));
        }
        return out;
    }

    [[noreturn]] void ThrowDiag(SQLSMALLINT type, SQLHANDLE h, bool connecting = false) {
        auto errors = DiagErrors(type, h, true, connecting);
        // A failed call without diagnostics still yields one error, so the exception never arrives
        // empty. Its native number is 0, which is not a statement-level error and therefore ends a
        // step-by-step batch.
        if (errors.empty()) {
            ProviderError e;
            e.number = hr::kUnspecified;
            e.description = "Unspecified error";
            e.source = Source();
            errors.push_back(std::move(e));
        }
        throw BackendError(std::move(errors));
    }

    // A link broken on purpose by a test (sqlite_faults.h) on a SQLite file
    // fails as a dropped link to SQL Server does, from then on.
    void RequireLink(bool statement = false) {
        if (statement && sqlite_ && sqlite_faults::Active()) {
            // The starting statement is announced before a fault is asked for, and both are told
            // whether a transaction is open.
            sqlite_faults::StatementStarting(faultKey_, InTransaction());
            if (long native = 0; sqlite_faults::TakeStatementFault(faultKey_, InTransaction(), native)) {
                // Picks the number and SQLSTATE that a real refusal of this kind would carry, so
                // callers see an integrity violation apart from other refusals.
                const bool integridad = native == 2627 || native == 2601 || native == 515 || native == 547;
                Fail(integridad ? hr::kIntegrityViolation : hr::kErrorsInCommand,
                     "Statement refused (simulated fault " + std::to_string(native) + ").",
                     integridad ? "23000" : "42000", Source(), native);
            }
        }
        // Reached by statements and by plain link checks alike. Clearing alive_ makes Alive()
        // report the loss from then on.
        if (!BrokenByFault()) return;
        alive_ = false;
        Fail(hr::kUnspecified, "General network error. Check your network documentation.", "08S01", Source(), 11);
    }

    bool BrokenByFault() {
        // The result is latched: once a break newer than this connection is seen, it stays broken
        // and the counter is no longer read.
        if (!brokenByFault_ && sqlite_ && sqlite_faults::Active() &&
            sqlite_faults::LinkBreaks(faultKey_) > breaksAtOpen_)
            brokenByFault_ = true;
        return brokenByFault_;
    }

    Statement NewStatement() {
        RequireLink();
        // One statement active at a time (FreeTDS keeps no more per connection).
        HoldStreams();
        Statement st;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st.h))) {
            // A failed allocation may leave any value in the handle. Setting it to null keeps the
            // destructor from freeing it while the error is thrown.
            st.h = SQL_NULL_HSTMT;
            ThrowDiag(SQL_HANDLE_DBC, dbc_);
        }
        // With -1 the attribute is not set at all and the driver keeps its own limit.
        if (commandTimeout_ >= 0)
            SQLSetStmtAttr(st.h, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(commandTimeout_)), 0);
        return st;
    }

    // ---- transactions ----

    void SetAutocommit(bool on) {
        // In ODBC there is no call to begin a transaction: turning autocommit off starts one with
        // the next statement.
        SQLRETURN rc = SQLSetConnectAttr(
            dbc_, SQL_ATTR_AUTOCOMMIT,
            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)), 0);
        if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_DBC, dbc_);
    }

    void Begin() {
        RequireLink();
        HoldStreamsOnDatabase();
        // Only the outermost level touches the driver; deeper ones are just counted. The count
        // rises last, so a failure to switch leaves it at 0.
        if (tranCount_ == 0) {
            SetAutocommit(false);
            odbcTransaction_ = true;
        }
        ++tranCount_;
    }

    void EndTransaction(SQLSMALLINT how) {
        HoldStreamsOnDatabase();
        // Reset before anything can throw, so a failed end does not leave the object believing
        // that a transaction is still open.
        tranCount_ = 0;
        odbcTransaction_ = false;
        if (BrokenByFault()) {
            // The server dropped the transaction with the link.
            SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
            SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_ON)), 0);
            RequireLink();
        }
        SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, how);
        std::vector<ProviderError> errors;
        // The diagnostics are collected at once, as the next call on the same handle would discard
        // them. An error from ending the transaction takes precedence over one from restoring
        // autocommit.
        if (!SQL_SUCCEEDED(rc)) errors = DiagErrors(SQL_HANDLE_DBC, dbc_, true);
        SQLRETURN rc2 = SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_ON)), 0);
        if (!SQL_SUCCEEDED(rc2) && errors.empty()) errors = DiagErrors(SQL_HANDLE_DBC, dbc_, true);
        if (!errors.empty()) throw BackendError(std::move(errors));
    }

    // COMMIT closes one level, as @@TRANCOUNT does; the outermost one commits.
    void Commit() {
        // At two levels, the first COMMIT goes from 2 to 1 and returns; the second reaches 0 and
        // commits. The count must be above 0 on entry, which BatchTransactionStep checks.
        if (--tranCount_ > 0) return;
        EndTransaction(SQL_COMMIT);
    }

    // Ends the transaction at any depth, since EndTransaction sets the count to 0. This is how SQL
    // Server treats a ROLLBACK without a name.
    void Rollback() { EndTransaction(SQL_ROLLBACK); }

    // Shared by the batch steps and the public calls, so an unmatched COMMIT or ROLLBACK fails
    // with the same server error whichever way it arrives.
    void BatchTransactionStep(tsql::Step::Kind kind) {
        using K = tsql::Step::Kind;
        if (kind == K::Begin) {
            Begin();
        } else if (kind == K::Commit) {
            if (tranCount_ == 0)
                Fail(hr::kErrorsInCommand,
                     "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.", "25000", Source(), 3902);
            Commit();
        } else if (kind == K::Rollback) {
            if (tranCount_ == 0)
                Fail(hr::kErrorsInCommand,
                     "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.", "25000", Source(),
                     3903);
            Rollback();
        }
    }

    // ---- execution ----

    ExecResult ExecuteSqlite(const std::string& tsql, bool wantRows) {
        std::vector<tsql::Step> steps;
        try {
            // The whole batch is translated before its first step runs, so text that cannot be
            // translated changes nothing in the database.
            steps = tsql::TranslateBatch(tsql);
        } catch (const tsql::DialectError& e) {
            Fail(hr::kErrorsInCommand, e.what(), "42000", Source(), 102);
        }
        BatchCallbacks cb;
        // Both callbacks capture this object and are used only within the RunBatch call below.
        cb.exec = [this](const std::string& sql, bool rows) { return RunStatement(sql, rows); };
        cb.transaction = [this](tsql::Step::Kind kind) { BatchTransactionStep(kind); };
        return RunBatch(steps, cb, wantRows);
    }

    // One SQLite statement.
    StatementResult RunStatement(const std::string& sql, bool wantRows) {
        RequireLink(true);
        // Streams on the same database may still be reading what this statement is about to
        // change, so anything but a plain SELECT deals with them first.
        if (FirstKeyword(sql) != "SELECT") HoldStreamsOnDatabase();
        Statement st = NewStatement();
        std::string text = sql;
        SQLRETURN rc = SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        // SQL_NO_DATA is not a failure: ODBC 3 returns it for an UPDATE or DELETE that touched no
        // row, and it is counted as 0 below.
        if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE) ThrowDiag(SQL_HANDLE_STMT, st.h);
        if (rc == SQL_SUCCESS_WITH_INFO) {
            if (auto warnings = DiagErrors(SQL_HANDLE_STMT, st.h, false); !warnings.empty())
                throw BackendError(std::move(warnings));
        }
        StatementResult r;
        SQLSMALLINT cols = 0;
        if (rc != SQL_NO_DATA) SQLNumResultCols(st.h, &cols);
        // A statement with columns reports no change count, even when its rows are not wanted:
        // changes stays at -1 and the rows are dropped with the statement.
        if (cols > 0) {
            if (wantRows) r.rows = FetchSet(st.h, cols);
            return r;
        }
        std::string kw = FirstKeyword(sql);
        // WITH is included because it can introduce a writing statement; one that reads has
        // columns and has already returned above. Other statements, such as CREATE, keep -1.
        if (kw == "INSERT" || kw == "UPDATE" || kw == "DELETE" || kw == "REPLACE" || kw == "WITH") {
            SQLLEN count = -1;
            if (rc == SQL_NO_DATA) count = 0;
            else SQLRowCount(st.h, &count);
            r.changes = count < 0 ? 0 : static_cast<long>(count);
        }
        return r;
    }

    // The results of a batch sent whole, taken one after another: the counts
    // of the statements that changed rows and the errors on the way gathered.
    class BatchWalk {
    public:
        BatchWalk(OdbcBackend& be, const std::string& tsql) : be_(be), tsql_(tsql), st_(be.NewStatement()) {
            if (be.maxRows_ > 0)  // the server sends no more than that (FetchSet stops there too)
                SQLSetStmtAttr(st_.h, SQL_ATTR_MAX_ROWS,
                               reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(be.maxRows_)), 0);
            std::string text = tsql;
            rc_ = SQLExecDirect(st_.h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        }

        SQLHSTMT Handle() const { return st_.h; }
        bool Failed() const { return !errors_.empty(); }
        void AddErrors(const BackendError& e) { errors_.insert(errors_.end(), e.errors().begin(), e.errors().end()); }
        ExecResult& Result() { return result_; }

        // Moves to the next result that returns rows (what is left of the one
        // before is dropped): its number of columns, 0 when the batch is done.
        SQLSMALLINT NextSet() {
            // The caller was last given a result set, so the walk has to leave that one before it
            // looks at the next.
            if (onSet_) {
                onSet_ = false;
                if (!MoreResults()) return 0;
            }
            // Results without columns are counts or failures. Take() records them and the loop
            // moves on, so only sets with rows are seen outside.
            while (!done_) {
                const SQLSMALLINT cols = Take();
                if (done_) return 0;
                if (cols > 0) {
                    onSet_ = true;
                    return cols;
                }
                if (!MoreResults()) return 0;
            }
            return 0;
        }

        // The batch is over: every error gathered is thrown, with the rows read.
        ExecResult Finish() {
            // Looking for "TRAN" anywhere in the text is a wide net: a name that contains it
            // causes one extra query, while batches without it are spared the question.
            if (be_.sqlServer_ && ContainsNoCase(tsql_, "TRAN")) be_.RefreshServerTranCount();
            if (!errors_.empty()) {
                // Rows read before or between the failures travel with the exception, as they do
                // on the step-by-step path.
                BackendError err(std::move(errors_));
                err.partial = std::move(result_);
                throw err;
            }
            return std::move(result_);
        }

    private:
        // The current result: a failure or a count gathered; its columns when
        // it returns rows.
        SQLSMALLINT Take() {
            if (rc_ == SQL_INVALID_HANDLE) {
                done_ = true;
                return 0;
            }
            if (rc_ == SQL_ERROR) {
                auto e = be_.DiagErrors(SQL_HANDLE_STMT, st_.h, true);
                // A failure that leaves no record cannot be told apart from a repeated one, so the
                // walk ends there. With records, it goes on to the results behind the failed
                // statement.
                if (e.empty()) done_ = true;
                errors_.insert(errors_.end(), e.begin(), e.end());
                return 0;
            }
            // Any other return code carries neither columns nor a count.
            if (rc_ != SQL_SUCCESS && rc_ != SQL_SUCCESS_WITH_INFO && rc_ != SQL_NO_DATA) return 0;
            if (rc_ == SQL_SUCCESS_WITH_INFO) {
                auto w = be_.DiagErrors(SQL_HANDLE_STMT, st_.h, false);
                // Truncation warnings are treated as errors although the call itself succeeded.
                errors_.insert(errors_.end(), w.begin(), w.end());
            }
            SQLSMALLINT cols = 0;
            if (rc_ != SQL_NO_DATA) SQLNumResultCols(st_.h, &cols);
            if (cols > 0) return cols;
            SQLLEN n = -1;
            SQLRowCount(st_.h, &n);
            // The total starts at -1, for no count so far, and a negative count from the driver is
            // skipped: 4, then -1, then 2 gives 6.
            if (n >= 0) result_.recordsAffected = (result_.recordsAffected < 0 ? 0 : result_.recordsAffected) + static_cast<long>(n);
            return 0;
        }

        // On to the next result; false at the end of the batch.
        bool MoreResults() {
            // After a broken link, asking for more results could only fail again.
            if (!be_.alive_) {
                done_ = true;
                return false;
            }
            rc_ = SQLMoreResults(st_.h);
            if (rc_ == SQL_NO_DATA) {
                done_ = true;
                return false;
            }
            if (rc_ == SQL_ERROR) {
                // A driver that knows no further results says so with IM001; one
                // that repeats the same failure does not move on either.
                auto records = ReadDiagRecords(SQL_HANDLE_STMT, st_.h);
                if (records.empty() || records.front().state == "IM001") {
                    done_ = true;
                    return false;
                }
                std::string signature;
                for (const auto& r : records) signature += r.state + std::to_string(r.native) + r.message + "\n";
                // Comparing state, number and text of all records with the last failure stops a
                // driver that reports the same one without end.
                if (signature == lastFailure_) {
                    done_ = true;
                    return false;
                }
                lastFailure_ = std::move(signature);
            } else {
                // After any other outcome the memory is cleared, so the same failure further on in
                // the batch counts as a new one.
                lastFailure_.clear();
            }
            return true;
        }

        OdbcBackend& be_;
        std::string tsql_;
        Statement st_;
        SQLRETURN rc_ = SQL_ERROR;
        bool onSet_ = false;
        bool done_ = false;
        ExecResult result_;
        std::vector<ProviderError> errors_;
        std::string lastFailure_;
    };

    // The batch from its current result to its end: `cols` the current one's
    // columns (0: none); each set read whole when `wantRows`.
    ExecResult RestOfBatch(BatchWalk& walk, SQLSMALLINT cols, bool wantRows) {
        for (; cols > 0; cols = walk.NextSet()) {
            // Rows that are not wanted need no reading, as moving to the next result drops them.
            if (!wantRows) continue;
            try {
                walk.Result().sets.push_back(FetchSet(walk.Handle(), cols));
            } catch (const BackendError& e) {
                // An error while reading one set does not end the batch; it is kept, the later
                // sets are still read, and Finish() throws at the end.
                walk.AddErrors(e);
            }
        }
        return walk.Finish();
    }

    // A batch sent whole; every result is gathered, errors of any of them included.
    ExecResult ExecuteBatch(const std::string& tsql, bool wantRows) {
        RequireLink(true);
        BatchWalk walk(*this, tsql);
        // NextSet() is called before RestOfBatch starts and provides the columns of the first set;
        // with 0 the loop is skipped and Finish() follows at once.
        return RestOfBatch(walk, walk.NextSet(), wantRows);
    }

    // A batch that opened or closed a transaction on the server itself.
    void RefreshServerTranCount() {
        if (!alive_) return;
        // Allocated directly, not through NewStatement, since this runs inside the end of a batch:
        // it neither repeats the link check nor touches streams.
        Statement st;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st.h))) {
            st.h = SQL_NULL_HSTMT;
            return;
        }
        std::string sql = "SELECT @@TRANCOUNT";
        // A failure here is not reported and leaves the previous count standing, so the outcome of
        // the batch itself is not affected.
        if (!SQL_SUCCEEDED(SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) return;
        if (!SQL_SUCCEEDED(SQLFetch(st.h))) return;
        SQLBIGINT n = 0;
        SQLLEN ind = 0;
        // The server counts all levels, so those opened through this object are taken off: 2 on
        // the server with 1 of ours leaves 1.
        if (SQL_SUCCEEDED(SQLGetData(st.h, 1, SQL_C_SBIGINT, &n, 0, &ind)) && ind != SQL_NULL_DATA)
            serverTranCount_ = static_cast<int>(n) - tranCount_;
        if (serverTranCount_ < 0) serverTranCount_ = 0;
    }

    // What SQLite declares of a table: each column's type text (by upper-case
    // name) and the key columns in key order. The driver's catalog calls lose
    // both the sizes and the key order, so the table is asked directly.
    struct SqliteTable {
        std::map<std::string, std::string> declared;
        std::vector<std::string> keys;
    };

    SqliteTable DescribeSqliteTable(const std::string& table) {
        SqliteTable out;
        // Columns outside the key have pk 0 and come first; key columns follow as 1, 2 and so on.
        // Collecting those above 0 in row order thus gives the key order.
        std::string sql = "SELECT name, type, pk FROM pragma_table_info(" + TextLiteral(table) + ") ORDER BY pk, cid";
        Statement st = NewStatement();
        if (!SQL_SUCCEEDED(SQLExecDirect(st.h, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
            ThrowDiag(SQL_HANDLE_STMT, st.h);
        SQLRETURN rc;
        while (SQL_SUCCEEDED(rc = SQLFetch(st.h))) {
            Value name = ReadColumn(st.h, 1, ReadAs::Text);
            Value type = ReadColumn(st.h, 2, ReadAs::Text);
            Value pk = ReadColumn(st.h, 3, ReadAs::BigInt);
            if (name.IsNull()) continue;
            // The entry is made even without a declared type, so that an empty text is told apart
            // from an unknown column.
            out.declared[UCase(name.ToString())] = type.IsNull() ? std::string() : type.ToString();
            if (!pk.IsNull() && pk.ToInt() > 0) out.keys.push_back(name.ToString());
        }
        if (rc == SQL_ERROR) ThrowDiag(SQL_HANDLE_STMT, st.h);
        return out;
    }

    std::string ColumnText(SQLHSTMT st, SQLUSMALLINT col, SQLUSMALLINT field) {
        std::vector<char> buf(512);
        SQLSMALLINT len = 0;
        SQLRETURN rc = SQLColAttribute(st, col, field, buf.data(), static_cast<SQLSMALLINT>(buf.size()), &len, nullptr);
        // A field that the driver does not support reads as empty, so callers need no error
        // handling for optional information.
        if (!SQL_SUCCEEDED(rc)) return {};
        if (len >= static_cast<SQLSMALLINT>(buf.size())) {
            buf.resize(static_cast<size_t>(len) + 1);
            if (!SQL_SUCCEEDED(SQLColAttribute(st, col, field, buf.data(), static_cast<SQLSMALLINT>(buf.size()), &len,
                                               nullptr)))
                return {};
        }
        return buf.data();
    }

    SQLLEN ColumnNumber(SQLHSTMT st, SQLUSMALLINT col, SQLUSMALLINT field) {
        SQLLEN v = 0;
        // A number the driver cannot give reads as 0, which the type builders treat as an unknown
        // size.
        if (!SQL_SUCCEEDED(SQLColAttribute(st, col, field, nullptr, 0, nullptr, &v))) return 0;
        return v;
    }

    // How one result column is described and read.
    struct ColumnPlan {
        ColumnInfo info;
        ReadAs read = ReadAs::Text;
        bool computed = false;  // SQLite column with no declared type: described from its values
    };

    std::vector<ColumnPlan> DescribeColumns(SQLHSTMT st, SQLSMALLINT cols) {
        std::vector<ColumnPlan> out;
        // Kept for this one description, so that each table is asked about once however many of
        // its columns the result has.
        std::map<std::string, SqliteTable> tables;  // SQLite tables seen, by upper-case name
        for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(cols); ++i) {
            RawColumn c;
            std::vector<SQLCHAR> name(512);
            SQLSMALLINT nameLen = 0, dataType = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLRETURN rc = SQLDescribeCol(st, i, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLen,
                                          &dataType, &size, &digits, &nullable);
            if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st);
            // A name of 512 bytes or more was cut, so the column is described again with enough
            // room.
            if (nameLen >= static_cast<SQLSMALLINT>(name.size())) {
                name.resize(static_cast<size_t>(nameLen) + 1);
                SQLDescribeCol(st, i, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLen, &dataType, &size,
                               &digits, &nullable);
            }
            c.name = reinterpret_cast<char*>(name.data());
            if (sqlite_) {
                // The SQLite driver cuts the name at its last dot ("K*1.5" gives "5");
                // the label is the name SQLite gives the column.
                if (std::string label = ColumnText(st, i, SQL_DESC_LABEL); !label.empty()) c.name = label;
            }
            c.sqlType = dataType;
            c.typeName = ColumnText(st, i, SQL_DESC_TYPE_NAME);
            c.length = ColumnNumber(st, i, SQL_DESC_LENGTH);
            c.precision = ColumnNumber(st, i, SQL_DESC_PRECISION);
            c.scale = ColumnNumber(st, i, SQL_DESC_SCALE);
            c.nullable = ColumnNumber(st, i, SQL_DESC_NULLABLE);
            c.baseTable = ColumnText(st, i, SQL_DESC_BASE_TABLE_NAME);
            c.baseColumn = ColumnText(st, i, SQL_DESC_BASE_COLUMN_NAME);

            ColumnPlan plan;
            // No base table means that the column is an expression. The driver's type number only
            // decides how its cells are read.
            if (sqlite_ && c.baseTable.empty()) {
                // A computed column: SQLite declares no type for it, so it is described
                // from its values once they are read, as the embedded back end does.
                plan.computed = true;
                switch (c.sqlType) {
                    case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT:
                        plan.read = ReadAs::BigInt;
                        break;
                    case SQL_FLOAT: case SQL_DOUBLE: case SQL_REAL: case SQL_NUMERIC: case SQL_DECIMAL:
                        plan.read = ReadAs::Double;
                        break;
                    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
                        plan.read = ReadAs::Binary;
                        break;
                    default:
                        plan.read = ReadAs::Text;
                }
                plan.info.name = c.name;
                plan.info.nullable = true;
                // Types and sizes are left open here; FetchSet or the stream works them out from
                // the values.
                out.push_back(std::move(plan));
                continue;
            }

            std::string text;
            bool key = false;
            if (sqlite_) {
                // The SQLite driver cuts the size off the type name; the table's
                // declaration has it whole. It is used only when it agrees with
                // what the driver says of the column (an alias may name another one).
                auto it = tables.find(UCase(c.baseTable));
                if (it == tables.end()) {
                    SqliteTable facts;
                    try {
                        facts = DescribeSqliteTable(c.baseTable);
                    } catch (const BackendError&) {
                        // described from the driver alone
                    }
                    // A failed look-up is stored as an empty entry too, so the other columns of
                    // that table do not try again.
                    it = tables.emplace(UCase(c.baseTable), std::move(facts)).first;
                }
                const SqliteTable& facts = it->second;
                if (auto d = facts.declared.find(UCase(c.baseColumn)); d != facts.declared.end()) {
                    // With "VARCHAR(20)" declared and "varchar" of length 20 from the driver, the
                    // declaration is used. If the driver says 30, they disagree and the driver's
                    // description wins. A size missing on either side does not count as a
                    // disagreement.
                    long declaredSize = DeclaredSize(d->second);
                    if (FirstWord(d->second) == FirstWord(c.typeName) &&
                        (declaredSize < 0 || c.length <= 0 || declaredSize == c.length))
                        text = d->second;
                }
                key = std::any_of(facts.keys.begin(), facts.keys.end(),
                                  [&](const std::string& k) { return UCase(k) == UCase(c.baseColumn); });
            }
            if (text.empty()) text = TypeText(c, sqlite_);

            plan.info = ColumnInfoFromTypeName(text);
            plan.info.name = c.name;
            // A key column is reported as not nullable even when the driver says that it may be
            // null.
            plan.info.nullable = c.nullable != SQL_NO_NULLS && !key;
            plan.info.baseTable = c.baseTable;
            plan.info.baseColumn = c.baseTable.empty() ? std::string() : c.baseColumn;
            // Follows the final type, so a declaration taken from the table also decides how its
            // cells are fetched.
            plan.read = ReadKindFor(plan.info.type, sqlite_);
            out.push_back(std::move(plan));
        }
        return out;
    }

    // A query's rows fetched from its statement as they are asked for; a
    // batch's walk goes on to what follows once they end.
    class Stream final : public RowStream {
    public:
        // `plans` described before: describing may run statements, which
        // would hold the streams open.
        Stream(OdbcBackend& be, SQLHSTMT h, std::vector<ColumnPlan> plans, std::unique_ptr<Statement> st,
               std::unique_ptr<BatchWalk> walk)
            : RowStream(&be, {}, be.maxRows_), be_(be), h_(h), st_(std::move(st)), walk_(std::move(walk)),
              plans_(std::move(plans)) {
            for (size_t i = 0; i < plans_.size(); ++i) {
                columns_.push_back(plans_[i].info);
                // Such a column has no type yet, so the base class is told to describe it from the
                // values it receives.
                if (plans_[i].computed) MarkComputed(i);
            }
        }
        ~Stream() override {
            walk_.reset();
            st_.reset();
        }

    private:
        bool Fetch(std::vector<Value>& row) override {
            const SQLRETURN rc = SQLFetch(h_);
            if (SQL_SUCCEEDED(rc)) {
                be_.ReadRow(h_, plans_, columns_, row.data());
                return true;
            }
            // Any failure other than SQL_ERROR, the normal end of the rows included, just ends the
            // stream.
            if (rc == SQL_ERROR) be_.ThrowDiag(SQL_HANDLE_STMT, h_);
            return false;
        }
        void Finish() override {
            if (!walk_) return;
            // What follows the streamed set is read whole into memory and queued. Errors gathered
            // anywhere in the batch are thrown here, after the caller has seen the rows.
            ExecResult rest = be_.RestOfBatch(*walk_, walk_->NextSet(), true);
            for (auto& set : rest.sets) following_.push_back(std::move(set));
        }
        // Frees whichever owner is set. It cannot throw, and doing it twice has no effect, so the
        // destructor can repeat it.
        void Release() noexcept override {
            walk_.reset();
            st_.reset();
        }

        OdbcBackend& be_;
        SQLHSTMT h_;
        std::unique_ptr<Statement> st_;
        std::unique_ptr<BatchWalk> walk_;
        std::vector<ColumnPlan> plans_;
    };

    ResultSet FetchSet(SQLHSTMT st, SQLSMALLINT cols) {
        std::vector<ColumnPlan> plans = DescribeColumns(st, cols);
        ResultSet set;
        for (const auto& p : plans) set.columns.push_back(p.info);
        set.rows.SetWidth(plans.size());
        SQLRETURN rc = SQL_NO_DATA;
        // Without a limit the largest size stands in for one, which keeps the loop to a single
        // comparison.
        const size_t limite = maxRows_ > 0 ? static_cast<size_t>(maxRows_) : SIZE_MAX;
        // The limit is tested before the fetch, so no row is fetched only to be thrown away. rc
        // starts as SQL_NO_DATA and keeps the last fetch's outcome for the check after the loop.
        while (set.rows.size() < limite && SQL_SUCCEEDED(rc = SQLFetch(st))) {
            Value* row = set.rows.AddRow();
            try {
                ReadRow(st, plans, set.columns, row);
            } catch (...) {
                // The row was added before it was read, so a failed read takes the half-filled row
                // out again before the error goes on.
                set.rows.PopRow();
                throw;
            }
        }
        if (rc == SQL_ERROR) ThrowDiag(SQL_HANDLE_STMT, st);
        // Runs after the last row, as the type of a computed column depends on all of its values.
        for (size_t i = 0; i < plans.size(); ++i)
            if (plans[i].computed) DescribeComputedColumn(set, i);
        return set;
    }

    // One fetched row into `out` (a value per column): computed columns as
    // read, the others brought to their column's type.
    void ReadRow(SQLHSTMT st, const std::vector<ColumnPlan>& plans, const std::vector<ColumnInfo>& columns,
                 Value* out) {
        // ODBC numbers columns from 1, and the cells are read in rising order, as drivers commonly
        // require.
        for (size_t i = 0; i < plans.size(); ++i) {
            Value raw = ReadColumn(st, static_cast<SQLUSMALLINT>(i + 1), plans[i].read);
            if (plans[i].computed) {
                // Kept exactly as read, because there is no column type to convert to until the
                // values have been looked at.
                out[i] = std::move(raw);
                continue;
            }
            const auto t = columns[i].type;
            if ((t == adCurrency || t == adNumeric || t == adDecimal) && raw.type() == Value::Type::String) {
                // Exponent forms ("1.5e-05") are numbers the fixed-point reader does not take.
                const std::string& s = *raw.StringPtr();
                // Going through a double is accepted for these forms only; ordinary decimal text
                // reaches the conversion with all its digits.
                if (s.find_first_of("eE") != std::string::npos && raw.IsNumeric()) raw = Value(raw.ToDouble());
            }
            out[i] = ConvertToColumnType(columns[i], std::move(raw));
        }
    }

    // Reads one cell of the current row. A null is recognised by the indicator, not by the value,
    // so the number buffers are looked at only after that test.
    Value ReadColumn(SQLHSTMT st, SQLUSMALLINT col, ReadAs kind) {
        SQLLEN ind = 0;
        switch (kind) {
            case ReadAs::BigInt: {
                SQLBIGINT v = 0;
                SQLRETURN rc = SQLGetData(st, col, SQL_C_SBIGINT, &v, 0, &ind);
                if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st);
                if (ind == SQL_NULL_DATA) return Value::Null;
                return Value(static_cast<long long>(v));
            }
            case ReadAs::Double: {
                double v = 0;
                SQLRETURN rc = SQLGetData(st, col, SQL_C_DOUBLE, &v, 0, &ind);
                if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st);
                if (ind == SQL_NULL_DATA) return Value::Null;
                return Value(v);
            }
            case ReadAs::Timestamp: {
                SQL_TIMESTAMP_STRUCT ts{};
                SQLRETURN rc = SQLGetData(st, col, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind);
                if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st);
                if (ind == SQL_NULL_DATA) return Value::Null;
                // ODBC gives the fraction in billionths of a second: 123000000 becomes 123
                // milliseconds, and anything finer is cut off.
                return Value(DateTime::FromParts(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second,
                                                 static_cast<int>(ts.fraction / 1000000)));
            }
            case ReadAs::Text:
            case ReadAs::Binary: {
                const bool text = kind == ReadAs::Text;
                const SQLSMALLINT ctype = text ? SQL_C_CHAR : SQL_C_BINARY;
                std::vector<char> buf(8192);
                std::string out;
                bool first = true;
                // Long cells arrive in pieces, and the indicator gives what was left before each
                // call. A text of 20000 bytes comes as 8191, then 8191 with 11809 reported, then
                // 3618, where SQL_SUCCESS ends the loop.
                for (;;) {
                    SQLRETURN rc = SQLGetData(st, col, ctype, buf.data(), static_cast<SQLLEN>(buf.size()), &ind);
                    if (rc == SQL_NO_DATA) break;  // everything was read by the previous call
                    if (!SQL_SUCCEEDED(rc)) ThrowDiag(SQL_HANDLE_STMT, st);
                    // Only the first piece can mean null.
                    if (first && ind == SQL_NULL_DATA) return Value::Null;
                    first = false;
                    // Room for the data: the buffer less its terminating zero for text.
                    const size_t room = text ? buf.size() - 1 : buf.size();
                    size_t got;
                    // The driver did not say how much it wrote, or more remains than fits. Text is
                    // then measured up to its final zero, while binary data fills the whole
                    // buffer.
                    if (ind == SQL_NO_TOTAL || ind < 0 || static_cast<size_t>(ind) > room)
                        got = text ? strnlen(buf.data(), room) : room;
                    else
                        got = static_cast<size_t>(ind);
                    out.append(buf.data(), got);
                    if (rc == SQL_SUCCESS) break;
                    // With information: more remains when the data was cut (01004).
                    if (!(ind == SQL_NO_TOTAL || static_cast<size_t>(ind) > room)) break;
                }
                if (text) return Value(std::move(out));
                return Value(Bytes(out.begin(), out.end()));
            }
        }
        return Value::Null;
    }

    // Its connection string is emptied by Connect; the password stays for masking messages.
    OdbcTarget target_;
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool connected_ = false;
    std::string dbms_;
    bool sqlite_ = false;
    bool sqlServer_ = false;
    std::string sqliteFile_;
    std::string defaultDb_;
    int commandTimeout_ = -1;  // -1: the driver's own
    int tranCount_ = 0;         // levels opened through this connection
    // Autocommit is off and the driver has a transaction open, which the destructor has to roll
    // back.
    bool odbcTransaction_ = false;
    int serverTranCount_ = 0;   // levels a SQL Server batch opened by itself
    bool alive_ = true;
    std::string faultKey_;       // sqlite_faults key of sqliteFile_
    // Count of simulated breaks when this connection opened; a higher count later means that it
    // was broken.
    uint64_t breaksAtOpen_ = 0;
    bool brokenByFault_ = false;
};

}  // namespace

// Tests whole classes by their first two characters and single states in full. What no rule names,
// such as "42S02", becomes the general command error.
long HResultForSqlState(std::string_view sqlState) {
    std::string s = UCase(sqlState);
    if (StartsWith(s, "23")) return hr::kIntegrityViolation;
    if (s == "22001") return hr::kDataOverflow;
    if (s == "22018" || s == "22005" || s == "22007") return hr::kConversion;
    if (StartsWith(s, "08")) return hr::kUnspecified;
    if (s == "HYT00" || s == "HYT01") return kQueryTimeout;
    return hr::kErrorsInCommand;
}

bool NativoDeNuestrasFunciones(std::string_view message, long& native, std::string& text) {
    std::string_view m = message;
    for (;;) {
        while (!m.empty() && m.front() == ' ') m.remove_prefix(1);
        if (m.empty() || m.front() != '[') return false;
        const size_t close = m.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view dentro = m.substr(1, close - 1);
        m.remove_prefix(close + 1);
        // Bracket groups such as the driver's name are skipped until one holds only digits. At
        // most nine are accepted, so the number fits a long on any platform.
        if (dentro.empty() || dentro.size() > 9 ||
            !std::all_of(dentro.begin(), dentro.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        while (!m.empty() && m.front() == ' ') m.remove_prefix(1);
        // " (1)": the driver's code of the failed step.
        if (const size_t abre = m.rfind(" ("); abre != std::string_view::npos && m.back() == ')' &&
                                                  abre + 2 < m.size() - 1 &&
                                                  std::all_of(m.begin() + static_cast<long>(abre) + 2, m.end() - 1,
                                                              [](unsigned char c) { return std::isdigit(c); }))
            m = m.substr(0, abre);
        // "[driver][547]text (19)" gives 547 and "text". The outputs are written only here, so
        // they keep their values when the function returns false.
        native = std::strtol(std::string(dentro).c_str(), nullptr, 10);
        text = std::string(m);
        return true;
    }
}

std::string StripOdbcPrefixes(std::string_view message) {
    std::string_view m = message;
    for (;;) {
        while (!m.empty() && m.front() == ' ') m.remove_prefix(1);
        if (m.empty() || m.front() != '[') break;
        size_t close = m.find(']');
        if (close == std::string_view::npos) break;
        // Groups are removed only from the front: "[a][b] bad [x]" becomes "bad [x]".
        m.remove_prefix(close + 1);
    }
    return std::string(m);
}

OdbcTarget MakeOdbcTarget(const ConnectionParams& p, int connectTimeoutSeconds) {
    OdbcTarget t;
    t.loginTimeout = connectTimeoutSeconds;
    std::string timeout = platform::text::TrimSpace(FirstOf(p, {"CONNECT TIMEOUT", "CONNECTION TIMEOUT"}));
    // A timeout inside the connection string beats the argument, but only if it is all digits;
    // otherwise the argument stands.
    if (!timeout.empty() && std::all_of(timeout.begin(), timeout.end(), [](unsigned char c) { return std::isdigit(c); }))
        t.loginTimeout = std::atoi(timeout.c_str());
    switch (KindOf(p)) {
        case ProviderKind::SqlServer:
            t.kind = OdbcTarget::Kind::SqlServer;
            // Kept apart from the finished string because messages must be masked after that
            // string has been wiped.
            t.password = FirstOf(p, {"PWD", "PASSWORD"});
            t.connectionString = SqlServerString(p);
            break;
        case ProviderKind::Oracle:
            t.kind = OdbcTarget::Kind::Oracle;
            t.password = FirstOf(p, {"PASSWORD", "PWD"});
            t.connectionString = OracleString(p);
            break;
        case ProviderKind::Given:
            t.kind = OdbcTarget::Kind::Other;
            t.password = FirstOf(p, {"PWD", "PASSWORD"});
            // Settled before the string is built, since GivenString adds the extension only for a
            // SQLite driver.
            t.sqliteDriver = IsSqliteDriver(p);
            t.connectionString = GivenString(p, t.sqliteDriver);
            break;
        case ProviderKind::Unknown:
            Fail(hr::kUnspecified, "Provider cannot be found. It may not be properly installed.", "IM002", kOdbcSource);
    }
    return t;
}

std::string OdbcConnectionString(const ConnectionParams& p) {
    // No connection is made, so the timeout is irrelevant. The result contains the password, if
    // there is one, and a target that cannot be built throws just as it does when opening.
    return MakeOdbcTarget(p, 0).connectionString;
}

std::unique_ptr<Backend> OpenOdbcBackend(const OdbcTarget& target) {
    auto backend = std::make_unique<OdbcBackend>(target);
    // If this throws, the half-open backend is destroyed on the way out and releases whatever
    // handles it already had.
    backend->Connect();
    return backend;
}

std::unique_ptr<Backend> OpenOdbcBackend(const ConnectionParams& p, int connectTimeoutSeconds) {
    return OpenOdbcBackend(MakeOdbcTarget(p, connectTimeoutSeconds));
}

}  // namespace ado
