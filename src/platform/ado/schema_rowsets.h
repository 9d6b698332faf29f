// Schema rowsets as ADO's OpenSchema gives them: the tables rowset
// (adSchemaTables) and the columns rowset (adSchemaColumns), with their column
// names, order and restriction rules shared by every back end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/backend.h"

struct sqlite3;

namespace ado {

constexpr long kSchemaColumns = 4;   // adSchemaColumns
constexpr long kSchemaTables = 20;   // adSchemaTables

// Number of restrictions a rowset takes (catalog, schema, table, type/column);
// 0 for a rowset the data layer does not offer.
std::size_t SchemaRestrictionCount(long schema);

// The columns of a rowset:
//   tables:  TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE
//   columns: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION,
//            COLUMN_HASDEFAULT, COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE,
//            CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE
std::vector<ColumnInfo> SchemaRowsetColumns(long schema);

// A name passes a restriction as it would pass SQL Server's "=": letter case and
// trailing blanks do not count. No restriction lets every name pass.
bool SchemaNameMatches(const std::optional<std::string>& restriction, std::string_view name);

// Sorts rows as ADO does: tables by type, then name; columns by table, then position.
void SortSchemaRows(long schema, ResultSet& rowset);

// The error a back end gives for a rowset it does not offer.
[[noreturn]] void SchemaNotSupported();

// The rowset of an SQLite database. `catalog` is the database's name (the file
// without folder and extension); `isThisDatabase` tells whether a catalog
// restriction names it. Tables and views count as tables ("TABLE", "VIEW"),
// SQLite's own tables as "SYSTEM TABLE"; every object has the schema "dbo".
// Throws BackendError.
ResultSet SqliteSchemaRowset(sqlite3* db, const std::string& catalog, long schema,
                             const std::vector<std::optional<std::string>>& restrictions,
                             const std::function<bool(const std::string&)>& isThisDatabase);

}  // namespace ado
