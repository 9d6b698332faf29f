// Column types, value conversion by column type, connection strings and the
// choice of back end.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/ado/backend.h"
#include "platform/ado/odbc_backend.h"
#include "platform/ado/sqlite_backend.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"

namespace ado {
namespace {

using platform::text::UCase;

// The result is a view into the caller's text, so that text must outlive it. The cast to unsigned
// char is needed because isspace is undefined for negative char values, which accented letters can
// produce. All-blank input ends as an empty view.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Must stay noreturn: several cases of ConvertToColumnType end in this call with no break, and
// would run into the next case if it came back.
[[noreturn]] void ConversionFailure(long native, std::string message) {
    ProviderError e;
    e.number = hr::kConversion;
    e.nativeError = native;
    // 241 is the failed date conversion and takes the datetime format state; the other numbers
    // passed here, 245 and 8114, share the invalid character value state.
    e.sqlState = native == 241 ? "22007" : "22018";
    e.description = std::move(message);
    e.source = "Microsoft OLE DB Provider for SQL Server";
    throw BackendError({e});
}

[[noreturn]] void ConnectFailure(std::string message, std::string sqlState = "08001") {
    ProviderError e;
    e.number = hr::kUnspecified;
    e.description = std::move(message);
    e.source = "Microsoft OLE DB Provider for SQL Server";
    e.sqlState = std::move(sqlState);
    throw BackendError({e});
}

// Server names that stand for a folder of SQLite files instead of a SQL Server:
// "(embedded)" is the data folder; QUENDARIL_SQLITE_SERVERS adds "NAME=folder;…",
// where NAME may carry a port as SQL Server writes it ("host,1433"): a server
// with a port matches only a name with the same port.
std::string ServerKey(std::string_view server) {
    // Upper-cases the name and removes blanks around the first comma, so "host , 1433" and
    // "HOST,1433" give the same key. A name without a port keeps no comma and so differs from one
    // that has it.
    std::string s = UCase(TrimView(server));
    if (size_t comma = s.find(','); comma != std::string::npos)
        s = std::string(TrimView(std::string_view(s).substr(0, comma))) + "," +
            std::string(TrimView(std::string_view(s).substr(comma + 1)));
    return s;
}

// Returns nullopt when the server is not mapped to a folder, which sends OpenBackend to ODBC. Both
// the requested name and the names in the map go through ServerKey, so case and blanks do not
// matter. The environment variable is read again on each call.
std::optional<std::string> EmbeddedServerFolder(const std::string& server) {
    const std::string s = ServerKey(server);
    if (s == "(EMBEDDED)") return platform::DataFolder();
    if (const char* map = std::getenv("QUENDARIL_SQLITE_SERVERS"); map && *map) {
        // The map has the same "name=value;" shape as a connection string, so the same parser
        // serves, quoting included. With two entries for one server the first wins.
        for (const auto& [name, value] : ConnectionParams::Parse(map).items) {
            if (ServerKey(name) != s) continue;
            std::string folder = value;
            // OpenBackend appends the file name directly, so the folder has to end in a slash. An
            // empty folder stays empty; adding a slash would turn it into the root directory.
            if (!folder.empty() && folder.back() != '/') folder += '/';
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace

// SQL Server reports a repeated key as 2627 (constraint) or 2601 (unique index), and the number is
// enough.
bool ClaveDuplicada(const ProviderError& e) {
    if (e.nativeError == 2627 || e.nativeError == 2601) return true;
    constexpr long kRestriccionSqlite = 19;  // SQLITE_CONSTRAINT
    // SQLite's code 19 also covers NOT NULL, CHECK and foreign key failures, so the message text
    // has to tell a duplicate apart from those.
    return e.nativeError == kRestriccionSqlite &&
           (e.description.find("UNIQUE constraint failed") != std::string::npos ||
            e.description.find("PRIMARY KEY constraint failed") != std::string::npos);
}

// True when a lock or a timeout stopped the work: SQL Server's 1222 is a lock request timeout, and
// HYT00 and HYT01 are the ODBC timeout states.
bool BaseOcupada(const ProviderError& e) {
    if (e.nativeError == 1222 || e.sqlState == "HYT00" || e.sqlState == "HYT01") return true;
    constexpr long kOcupadaSqlite = 5, kBloqueadaSqlite = 6;  // SQLITE_BUSY, SQLITE_LOCKED
    // Numbers as small as 5 and 6 are not distinctive by themselves, so they count only together
    // with SQLite's own message.
    return (e.nativeError == kOcupadaSqlite || e.nativeError == kBloqueadaSqlite) &&
           (e.description.find("database is locked") != std::string::npos ||
            e.description.find("database table is locked") != std::string::npos);
}

// Splits a declared type into name and arguments, then maps the name to an ADO type. For
// "decimal(10,2)" the name is DECIMAL, a is 10 and b is 2, giving adNumeric with precision 10 and
// scale 2. An unknown or empty name is described as wide text of 4000.
ColumnInfo ColumnInfoFromTypeName(std::string_view declared) {
    ColumnInfo c;
    std::string_view d = TrimView(declared);
    // Name: letters up to a blank or '('.
    size_t end = 0;
    while (end < d.size() && d[end] != '(' && d[end] != ' ') ++end;
    std::string name = UCase(d.substr(0, end));
    // -1 means the argument was not written and -2 in a means "max". Text that is not a number
    // parses as 0, which the a > 0 tests below treat like a missing length.
    long a = -1, b = -1;
    if (size_t open = d.find('('); open != std::string_view::npos) {
        std::string inner(d.substr(open + 1, d.find(')', open) - open - 1));
        if (UCase(TrimView(inner)) == "MAX") a = -2;
        else {
            a = std::strtol(inner.c_str(), nullptr, 10);
            if (size_t comma = inner.find(','); comma != std::string::npos)
                b = std::strtol(inner.c_str() + comma + 1, nullptr, 10);
        }
    }
    // Shared by the four character types. "max" selects the long type whatever isFixed says; a
    // missing or zero length becomes 1, so plain "varchar" is described as varchar(1).
    auto text = [&](DataType fixed, DataType var, DataType lng, bool isFixed) {
        if (a == -2) { c.type = lng; c.definedSize = 2147483647; return; }
        c.type = isFixed ? fixed : var;
        c.definedSize = a > 0 ? a : 1;
    };
    auto num = [&](DataType t, long size, int precision) {
        c.type = t; c.definedSize = size; c.precision = precision; c.numericScale = 255;
    };
    if (name == "INT" || name == "INTEGER") num(adInteger, 4, 10);
    else if (name == "BIGINT") num(adBigInt, 8, 19);
    else if (name == "SMALLINT") num(adSmallInt, 2, 5);
    else if (name == "TINYINT") num(adTinyInt, 1, 3);
    else if (name == "BIT") num(adBoolean, 2, 255);
    else if (name == "MONEY") num(adCurrency, 8, 19);
    else if (name == "SMALLMONEY") num(adCurrency, 4, 10);
    else if (name == "FLOAT" || name == "DOUBLE") num(adDouble, 8, 15);
    else if (name == "REAL") num(adSingle, 4, 7);
    else if (name == "DECIMAL" || name == "NUMERIC") {
        c.type = adNumeric; c.definedSize = 19;
        c.precision = a > 0 ? static_cast<int>(a) : 18;
        c.numericScale = b >= 0 ? static_cast<int>(b) : 0;
    } else if (name == "DATETIME" || name == "DATETIME2" || name == "DATE") {
        c.type = adDBTimeStamp; c.definedSize = 16; c.precision = 23; c.numericScale = 3;
    } else if (name == "SMALLDATETIME") {
        c.type = adDBTimeStamp; c.definedSize = 16; c.precision = 16; c.numericScale = 0;
    } else if (name == "CHAR" || name == "CHARACTER") text(adChar, adVarChar, adLongVarChar, true);
    else if (name == "VARCHAR") text(adChar, adVarChar, adLongVarChar, false);
    else if (name == "NCHAR") text(adWChar, adVarWChar, adLongVarWChar, true);
    else if (name == "NVARCHAR") text(adWChar, adVarWChar, adLongVarWChar, false);
    else if (name == "TEXT") { c.type = adLongVarChar; c.definedSize = 2147483647; }
    else if (name == "NTEXT") { c.type = adLongVarWChar; c.definedSize = 1073741823; }
    else if (name == "IMAGE" || name == "BLOB") { c.type = adLongVarBinary; c.definedSize = 2147483647; }
    else if (name == "BINARY") { c.type = adBinary; c.definedSize = a > 0 ? a : 1; }
    else if (name == "VARBINARY") {
        if (a == -2) { c.type = adLongVarBinary; c.definedSize = 2147483647; }
        else { c.type = adVarBinary; c.definedSize = a > 0 ? a : 1; }
    } else if (name == "UNIQUEIDENTIFIER") { c.type = adGUID; c.definedSize = 16; }
    else if (name == "TIMESTAMP" || name == "ROWVERSION") { c.type = adBinary; c.definedSize = 8; }
    else { c.type = adVarWChar; c.definedSize = 4000; }
    return c;
}

// Takes one value of a column with no declared type and updates what is known about it. Returns
// true when the description changed, so a caller can tell whether Describe would now give
// something different. Null and Empty values say nothing about the type and are skipped.
bool ComputedColumn::See(Value& v) {
    const Value::Type t = v.type();
    if (t == Value::Type::Null || t == Value::Type::Empty) return false;
    bool changed = false;
    // The first real value fixes the kind; later values of another type do not replace it.
    if (kind == Value::Type::Null) {
        kind = t;
        changed = true;
    }
    if (t == Value::Type::Int) {
        // In a column already known as floating point, whole numbers are rewritten in place as
        // doubles so that the caller's value agrees with the described type.
        if (kind == Value::Type::Double) {
            v = Value(v.ToDouble());
        } else if (!wide) {
            const int64_t n = v.ToInt();
            // One value outside 32 bits, such as 3000000000, makes the whole column bigint, and it
            // stays so.
            if (n < INT32_MIN || n > INT32_MAX) wide = changed = true;
        }
    } else if (const std::string* s = v.StringPtr(); s && s->size() > longest) {
        longest = s->size();
        // A longer text matters to the description only in a text column; in other kinds the
        // length is noted but not reported as a change.
        changed = changed || kind == Value::Type::String;
    }
    return changed;
}

// Replaces the type details of c with those gathered by See, keeping its name, base table, base
// column and nullability. For kinds not listed in the switch c is left untouched.
void ComputedColumn::Describe(ColumnInfo& c) const {
    ColumnInfo described;
    switch (kind) {
        case Value::Type::Int:
            described = ColumnInfoFromTypeName(wide ? "bigint" : "int");
            break;
        case Value::Type::Double:
            described = ColumnInfoFromTypeName("float");
            break;
        case Value::Type::String:
            described = ColumnInfoFromTypeName("nvarchar(4000)");
            // The size becomes the longest text seen instead of the 4000 of the type name: if the
            // longest value has 12 characters in storage, the size is 12.
            described.definedSize = static_cast<long>(longest);
            break;
        case Value::Type::Bytes:
            described = ColumnInfoFromTypeName("varbinary(max)");
            break;
        default:
            return;  // no value to go by: left as text
    }
    described.name = std::move(c.name);
    described.baseTable = std::move(c.baseTable);
    described.baseColumn = std::move(c.baseColumn);
    described.nullable = c.nullable;
    c = std::move(described);
}

// Every row must be seen before describing, since a late value can widen the type or the length.
// See may also rewrite values in the rows. Each row needs a value at index i.
void DescribeComputedColumn(ResultSet& set, size_t i) {
    ComputedColumn seen;
    for (size_t r = 0; r < set.rows.size(); ++r) seen.See(set.rows[r][i]);
    seen.Describe(set.columns[i]);
}

// Turns a value as the back end delivered it into the type the column declares. Null and Empty
// both come out as Null; a value that cannot be converted to a numeric, bit or date type throws
// BackendError through ConversionFailure.
Value ConvertToColumnType(const ColumnInfo& col, Value raw) {
    using T = Value::Type;
    const T t = raw.type();
    if (t == T::Null || t == T::Empty) return Value::Null;
    switch (col.type) {
        case adChar: case adWChar: {
            std::string s = t == T::String ? std::move(*const_cast<std::string*>(raw.StringPtr()))
                                           : raw.ToString();
            // Fixed-width text comes back padded to its width, as SQL Server gives it.
            if (static_cast<long>(s.size()) < col.definedSize) s.append(col.definedSize - s.size(), ' ');
            return Value(std::move(s));
        }
        case adVarChar: case adVarWChar: case adLongVarChar: case adLongVarWChar: case adGUID:
            if (t == T::String) return raw;
            if (t == T::Bytes) {
                const auto& b = raw.ToBytes();
                return Value(std::string(b.begin(), b.end()));
            }
            return Value(raw.ToString());
        case adInteger: case adSmallInt: case adTinyInt: case adBigInt:
            if (t == T::Int) return raw;
            // Fractions are cut toward zero, not rounded: 3.9 gives 3 and -3.9 gives -3. Numeric
            // text follows the same rule.
            if (t == T::Double) return Value(static_cast<long long>(std::trunc(raw.ToDouble())));
            if (t == T::String && raw.IsNumeric())
                return Value(static_cast<long long>(std::trunc(raw.ToDouble())));
            ConversionFailure(245, "Conversion failed when converting the varchar value '" +
                                       raw.AsText() + "' to data type int.");
        case adBoolean:
            if (t == T::Int || t == T::Double || (t == T::String && raw.IsNumeric()))
                return Value(raw.ToDouble() != 0);
            ConversionFailure(245, "Conversion failed when converting the varchar value '" +
                                       raw.AsText() + "' to data type bit.");
        case adCurrency:
            if (t == T::Int || t == T::Double || (t == T::String && raw.IsNumeric()))
                return Value(raw.ToCurrency());
            ConversionFailure(8114, "Error converting data type varchar to money.");
        case adNumeric: case adDecimal:
            if (t == T::Int || t == T::Double || (t == T::String && raw.IsNumeric())) {
                // Currency holds four decimals, so decimal(10,2) fits it exactly, while
                // decimal(18,6) needs a double to keep its last two digits.
                if (col.numericScale <= 4) return Value(raw.ToCurrency());
                return Value(raw.ToDouble());
            }
            ConversionFailure(8114, "Error converting data type varchar to numeric.");
        case adDouble: case adSingle:
            if (t == T::Int || t == T::Double || (t == T::String && raw.IsNumeric()))
                return Value(raw.ToDouble());
            ConversionFailure(8114, "Error converting data type varchar to float.");
        case adDBTimeStamp: case adDate:
            if (t == T::String) {
                // Text that does not parse as an ISO date leaves the if chain and reaches the
                // failure below. Numbers are taken as DateTime's own numeric form.
                if (auto d = DateTime::ParseIso(*raw.StringPtr())) return Value(*d);
            } else if (t == T::Date) {
                return raw;
            } else if (t == T::Double || t == T::Int) {
                return Value(DateTime(raw.ToDouble()));
            }
            ConversionFailure(241, "Conversion failed when converting date and/or time from character string.");
        case adBinary: case adVarBinary: case adLongVarBinary:
            if (t == T::Bytes) return raw;
            if (t == T::String) {
                const std::string& s = *raw.StringPtr();
                return Value(Bytes(s.begin(), s.end()));
            }
            return raw;
        default:
            return raw;
    }
}

// Names are stored in upper case by Parse, so only the key asked for is converted here. The first
// of several equal names wins, and def is used only when the name is absent: a name present with
// an empty value returns the empty text.
std::string ConnectionParams::Get(std::string_view key, std::string_view def) const {
    std::string k = UCase(key);
    for (const auto& [name, value] : items)
        if (name == k) return value;
    return std::string(def);
}

bool ConnectionParams::Has(std::string_view key) const {
    std::string k = UCase(key);
    return std::any_of(items.begin(), items.end(), [&](const auto& kv) { return kv.first == k; });
}

// Reads "name=value;" pairs in order, keeping repeated names and the untouched text in raw. Names
// are trimmed and upper-cased, which Get and Has rely on.
ConnectionParams ConnectionParams::Parse(const std::string& s) {
    ConnectionParams p;
    p.raw = s;
    size_t i = 0;
    while (i < s.size()) {
        size_t eq = s.find('=', i);
        size_t semi = s.find(';', i);
        // The next '=' belongs to a later piece when a ';' comes first. In "a;b=1" the '=' is at 3
        // and the ';' at 1, so reading resumes at "b".
        if (eq == std::string::npos || (semi != std::string::npos && semi < eq)) {
            if (semi == std::string::npos) break;
            i = semi + 1;  // a piece without '=' is ignored
            continue;
        }
        std::string key = UCase(TrimView(std::string_view(s).substr(i, eq - i)));
        size_t v = eq + 1;
        while (v < s.size() && s[v] == ' ') ++v;
        std::string value;
        // A value in braces or quotes may contain ';' and keeps its inner blanks: "X={a;b};Y=1"
        // gives X the value "a;b". Without a closing mark the value runs to the end of the text.
        if (v < s.size() && (s[v] == '{' || s[v] == '"' || s[v] == '\'')) {
            char close = s[v] == '{' ? '}' : s[v];
            size_t e = s.find(close, v + 1);
            if (e == std::string::npos) e = s.size();
            value = s.substr(v + 1, e - v - 1);
            // Whatever stands between the closing mark and the next ';' is dropped.
            size_t next = s.find(';', e);
            i = next == std::string::npos ? s.size() : next + 1;
        } else {
            size_t e = s.find(';', v);
            if (e == std::string::npos) e = s.size();
            value = std::string(TrimView(std::string_view(s).substr(v, e - v)));
            i = e + 1;
        }
        if (!key.empty()) p.items.emplace_back(std::move(key), std::move(value));
    }
    return p;
}

// Chooses the back end from PROVIDER, and for SQL Server providers also from the server name.
// Prefix tests let versioned names such as "SQLNCLI11" match. Combinations not handled here end in
// a BackendError.
std::unique_ptr<Backend> OpenBackend(const ConnectionParams& p, int connectTimeoutSeconds) {
    std::string provider = UCase(p.Get("PROVIDER"));
    if (provider == "SQLITE") return OpenSqliteBackend(p, connectTimeoutSeconds);

    if (provider == "SQLOLEDB" || provider.rfind("SQLNCLI", 0) == 0 || provider == "MSOLEDBSQL") {
        // DATA SOURCE is consulted only when SERVER is absent, not when it is empty.
        std::string server = p.Get("SERVER", p.Get("DATA SOURCE"));
        if (auto folder = EmbeddedServerFolder(server)) {
            std::string db = p.Get("DATABASE", p.Get("INITIAL CATALOG"));
            // A database name is a plain name inside the server's folder.
            bool plain = !db.empty() && db.find('/') == std::string::npos &&
                         db.find('\\') == std::string::npos && db != "." && db != "..";
            // The name becomes part of a file path, so an empty one, one with a slash or
            // backslash, or a dot name is refused before a path is built. The message is the one
            // SQL Server gives for a database it cannot open.
            if (!plain) ConnectFailure("Cannot open database \"" + db + "\" requested by the login. The login failed.", "42000");
            ConnectionParams lite;
            // Only the provider and the file path are passed on; the other settings of the
            // original string do not reach SQLite. Folder "/datos/" and database "Ventas" give
            // "/datos/Ventas.db". items and raw must describe the same file.
            lite.items = {{"PROVIDER", "SQLite"}, {"DATA SOURCE", *folder + db + ".db"}};
            lite.raw = "Provider=SQLite;Data Source=" + *folder + db + ".db;";
            return OpenSqliteBackend(lite, connectTimeoutSeconds);
        }
        return OpenOdbcBackend(p, connectTimeoutSeconds);
    }
    // Without a PROVIDER, a DRIVER or DSN entry is what marks the string as an ODBC one.
    if (provider.rfind("ORAOLEDB", 0) == 0 || provider == "MSDAORA" || provider == "MSDASQL" ||
        (provider.empty() && (p.Has("DRIVER") || p.Has("DSN")))) {
        return OpenOdbcBackend(p, connectTimeoutSeconds);
    }
    if (provider.rfind("MICROSOFT.JET", 0) == 0 || provider.rfind("MICROSOFT.ACE", 0) == 0)
        ConnectFailure("Las bases de datos de Access no estan disponibles en este sistema.", "IM002");
    ConnectFailure("Provider cannot be found. It may not be properly installed.", "IM002");
}

}  // namespace ado
