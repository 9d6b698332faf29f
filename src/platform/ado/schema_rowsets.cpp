#include "platform/ado/schema_rowsets.h"
#include "platform/util/text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace ado {
namespace {

using platform::text::UCase;

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

ColumnInfo TextColumn(const char* name) {
    ColumnInfo c = ColumnInfoFromTypeName("nvarchar(128)");
    c.name = name;
    return c;
}

ColumnInfo TypedColumn(const char* name, const char* type) {
    ColumnInfo c = ColumnInfoFromTypeName(type);
    c.name = name;
    return c;
}

ProviderError SchemaError(std::string message) {
    ProviderError e;
    e.number = hr::kErrorsInCommand;
    e.description = std::move(message);
    e.source = "Microsoft OLE DB Provider for SQL Server";
    e.sqlState = "42000";
    return e;
}

// Finalizes the statement on the way out of scope, also when a BackendError is thrown; finalizing
// a null statement does nothing.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

std::string Text(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

void Prepare(sqlite3* db, const char* sql, Stmt& s) {
    if (sqlite3_prepare_v2(db, sql, -1, &s.st, nullptr) != SQLITE_OK)
        throw BackendError({SchemaError(sqlite3_errmsg(db))});
}

// A step loop stops at the first code other than SQLITE_ROW. Any but SQLITE_DONE means that rows
// are missing, so the partial list must not be returned.
void Finish(sqlite3* db, int rc) {
    if (rc != SQLITE_DONE) throw BackendError({SchemaError(sqlite3_errmsg(db))});
}

struct Object {
    std::string name;
    std::string type;  // TABLE, VIEW, SYSTEM TABLE
};

std::vector<Object> Objects(sqlite3* db) {
    Stmt s;
    Prepare(db, "SELECT name, type FROM sqlite_schema WHERE type IN ('table','view')", s);
    std::vector<Object> out;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        Object o;
        o.name = Text(s.st, 0);
        // SQLite keeps names beginning with sqlite_ for itself, so sqlite_sequence comes out as
        // SYSTEM TABLE.
        const bool internal = UCase(o.name).rfind("SQLITE_", 0) == 0;
        o.type = Text(s.st, 1) == "view" ? "VIEW" : internal ? "SYSTEM TABLE" : "TABLE";
        out.push_back(std::move(o));
    }
    Finish(db, rc);
    return out;
}

// Callers may pass fewer restrictions than the rowset takes; a missing one reads as no
// restriction. The static gives the returned reference something lasting to point to.
const std::optional<std::string>& At(const std::vector<std::optional<std::string>>& r, size_t i) {
    static const std::optional<std::string> none;
    return i < r.size() ? r[i] : none;
}

}  // namespace

std::size_t SchemaRestrictionCount(long schema) {
    switch (schema) {
        case kSchemaTables:
        case kSchemaColumns: return 4;
        default: return 0;
    }
}

std::vector<ColumnInfo> SchemaRowsetColumns(long schema) {
    if (schema == kSchemaTables)
        return {TextColumn("TABLE_CATALOG"), TextColumn("TABLE_SCHEMA"), TextColumn("TABLE_NAME"),
                TextColumn("TABLE_TYPE")};
    if (schema == kSchemaColumns)
        return {TextColumn("TABLE_CATALOG"),
                TextColumn("TABLE_SCHEMA"),
                TextColumn("TABLE_NAME"),
                TextColumn("COLUMN_NAME"),
                TypedColumn("ORDINAL_POSITION", "int"),
                TypedColumn("COLUMN_HASDEFAULT", "bit"),
                TypedColumn("COLUMN_DEFAULT", "nvarchar(4000)"),
                TypedColumn("IS_NULLABLE", "bit"),
                TypedColumn("DATA_TYPE", "smallint"),
                TypedColumn("CHARACTER_MAXIMUM_LENGTH", "int"),
                TypedColumn("NUMERIC_PRECISION", "smallint"),
                TypedColumn("NUMERIC_SCALE", "smallint")};
    // Does not return, so an unknown schema number leaves as an exception.
    SchemaNotSupported();
}

bool SchemaNameMatches(const std::optional<std::string>& restriction, std::string_view name) {
    if (!restriction) return true;
    return UCase(TrimRight(*restriction)) == UCase(TrimRight(name));
}

void SortSchemaRows(long schema, ResultSet& rowset) {
    auto text = [](const Value& v) { return UCase(v.AsText()); };
    // Comparing type before name puts SYSTEM TABLE first, then TABLE, then VIEW.
    if (schema == kSchemaTables) {
        rowset.rows.StableSort([&](RowTable::Row a, RowTable::Row b) {
            return std::make_pair(text(a[3]), text(a[2])) < std::make_pair(text(b[3]), text(b[2]));
        });
    } else if (schema == kSchemaColumns) {
        rowset.rows.StableSort([&](RowTable::Row a, RowTable::Row b) {
            const std::string ta = text(a[2]), tb = text(b[2]);
            if (ta != tb) return ta < tb;
            // Positions are compared as numbers, so column 10 follows column 9 and not column 1.
            return a[4].ToInt() < b[4].ToInt();
        });
    }
}

void SchemaNotSupported() {
    ProviderError e;
    e.number = hr::kNotSupported;
    e.description = "Object or provider is not capable of performing requested operation.";
    e.source = "ADODB.Connection";
    throw BackendError({e});
}

ResultSet SqliteSchemaRowset(sqlite3* db, const std::string& catalog, long schema,
                             const std::vector<std::optional<std::string>>& r,
                             const std::function<bool(const std::string&)>& isThisDatabase) {
    ResultSet out;
    out.columns = SchemaRowsetColumns(schema);
    out.rows.SetWidth(out.columns.size());
    // A catalog or schema that does not match is no error: the caller gets the columns with no
    // rows.
    if (const auto& cat = At(r, 0); cat && !isThisDatabase(*cat)) return out;
    if (!SchemaNameMatches(At(r, 1), "dbo")) return out;

    std::vector<Object> objects = Objects(db);
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const Object& o) { return !SchemaNameMatches(At(r, 2), o.name); }),
                  objects.end());

    if (schema == kSchemaTables) {
        for (const auto& o : objects) {
            if (!SchemaNameMatches(At(r, 3), o.type)) continue;
            out.rows.push_back({Value(catalog), Value("dbo"), Value(o.name), Value(o.type)});
        }
        SortSchemaRows(schema, out);
        return out;
    }

    Stmt s;
    Prepare(db, "SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)", s);
    for (const auto& o : objects) {
        // A statement that has been stepped must be reset before SQLite accepts a new binding.
        sqlite3_reset(s.st);
        sqlite3_bind_text(s.st, 1, o.name.c_str(), static_cast<int>(o.name.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            const std::string column = Text(s.st, 1);
            if (!SchemaNameMatches(At(r, 3), column)) continue;
            const std::string declared = Text(s.st, 2);
            // SQLite allows columns without a declared type, as in many views; they are described
            // as nvarchar(4000).
            ColumnInfo info = ColumnInfoFromTypeName(declared.empty() ? "nvarchar(4000)" : declared);
            const bool hasDefault = sqlite3_column_type(s.st, 4) != SQLITE_NULL;
            // A primary key column counts as not nullable even where NOT NULL was not written.
            const bool nullable = sqlite3_column_int(s.st, 3) == 0 && sqlite3_column_int(s.st, 5) == 0;
            const bool text = info.type == adChar || info.type == adWChar || info.type == adVarChar ||
                              info.type == adVarWChar || info.type == adLongVarChar ||
                              info.type == adLongVarWChar;
            // Precision and scale are given for these types and are NULL for the rest; a
            // numericScale of 255 also comes out as NULL.
            const bool numeric = info.type == adSmallInt || info.type == adInteger || info.type == adSingle ||
                                 info.type == adDouble || info.type == adCurrency || info.type == adTinyInt ||
                                 info.type == adBigInt || info.type == adNumeric || info.type == adDecimal;
            // The order of values must follow SchemaRowsetColumns. SQLite numbers columns from 0
            // and ORDINAL_POSITION from 1, hence cid + 1.
            out.rows.push_back({
                Value(catalog),
                Value("dbo"),
                Value(o.name),
                Value(column),
                Value(static_cast<long long>(sqlite3_column_int64(s.st, 0) + 1)),
                Value(hasDefault),
                hasDefault ? Value(Text(s.st, 4)) : Value(Value::Null),
                Value(nullable),
                Value(static_cast<long long>(info.type)),
                text && info.definedSize > 0 ? Value(static_cast<long long>(info.definedSize)) : Value(Value::Null),
                numeric ? Value(static_cast<long long>(info.precision)) : Value(Value::Null),
                numeric && info.numericScale != 255 ? Value(static_cast<long long>(info.numericScale))
                                                     : Value(Value::Null),
            });
        }
        Finish(db, rc);
    }
    SortSchemaRows(schema, out);
    return out;
}

}  // namespace ado
