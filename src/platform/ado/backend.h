// What a database back end gives the data layer: it runs T-SQL text (rewriting
// it for its own dialect where needed) and hands back fully fetched results,
// or a query's rows one at a time as its reader asks for them.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ado/row_table.h"
#include "platform/ado/value.h"

namespace ado {

// ADO data type codes.
enum DataType : int {
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6,
    adDate = 7, adBoolean = 11, adVariant = 12, adDecimal = 14, adTinyInt = 17, adBigInt = 20,
    adGUID = 72, adBinary = 128, adChar = 129, adWChar = 130, adNumeric = 131,
    adDBTimeStamp = 135, adVarChar = 200, adLongVarChar = 201, adVarWChar = 202,
    adLongVarWChar = 203, adVarBinary = 204, adLongVarBinary = 205,
};

// Field description, as SQL Server's provider would report it for the column's
// declared type.
struct ColumnInfo {
    std::string name;
    DataType type = adVarWChar;
    long definedSize = 0;
    int precision = 255;
    int numericScale = 255;
    bool nullable = true;
    std::string baseTable;   // empty when the column is computed
    std::string baseColumn;
};

// Maps a SQL Server type name ("varchar(25)", "money", "decimal(18,4)", "datetime"…)
// to the ADO description. Unknown names give adVarWChar.
ColumnInfo ColumnInfoFromTypeName(std::string_view declared);

// Brings a value read from a back end (integer, real, text, bytes or Null) to
// the kind the column's ADO type gives: datetime text to DateTime, money and
// small-scale decimals to Currency, bit to Bool, numbers in text columns to text.
// Throws BackendError (native 241 / 8114) when the stored value does not convert.
Value ConvertToColumnType(const ColumnInfo& column, Value raw);

struct ResultSet {
    std::vector<ColumnInfo> columns;
    RowTable rows;
};

// What the values of a column no database declared (a computed SQLite column)
// tell of it, as they are read: int or bigint as wide as they need, float
// (whole numbers in it made reals), nvarchar as long as the longest text,
// varbinary(max). A column of Nulls is left as it is.
struct ComputedColumn {
    Value::Type kind = Value::Type::Null;
    bool wide = false;
    size_t longest = 1;
    // Takes note of one value (a whole number in a float column becomes a
    // real); true when the description changes with it.
    bool See(Value& v);
    // `c` described from the values seen so far; its name and base kept.
    void Describe(ColumnInfo& c) const;
};

// Describes column i of a fetched set from all the values it holds (ComputedColumn).
void DescribeComputedColumn(ResultSet& set, size_t i);

struct ExecResult {
    std::vector<ResultSet> sets;  // one per statement that returned rows
    long recordsAffected = -1;    // sum over the statements that changed rows; -1 when none did
};

// One provider error, as ADO's Error object shows it.
struct ProviderError {
    long number = 0;          // the HRESULT ADO gives (see ado::hr)
    std::string description;
    std::string source;
    std::string sqlState;
    long nativeError = 0;     // SQL Server's own number (2627, 515, 8152…)
};

// True when the error is a key refusing a second row with its values: SQL
// Server's 2627 (primary key or unique constraint) or 2601 (unique index),
// as both back ends number them, or the refusal as the SQLite ODBC driver
// words it under SQLite's own number.
bool ClaveDuplicada(const ProviderError& e);

// True when the database did not answer in time because another connection
// held what the statement needed: SQL Server's lock time-out (1222, as the
// embedded back end numbers SQLite's busy and locked states too), a command
// time-out (SQLSTATE HYT00 or HYT01), or the SQLite ODBC driver's "database is
// locked" and "database table is locked" under SQLite's own numbers.
bool BaseOcupada(const ProviderError& e);

// Thrown by a back end; carries every error of the failing call.
class BackendError : public std::exception {
public:
    explicit BackendError(std::vector<ProviderError> errors) : errors_(std::move(errors)) {}
    const std::vector<ProviderError>& errors() const { return errors_; }
    const char* what() const noexcept override {
        return errors_.empty() ? "database error" : errors_.front().description.c_str();
    }
    // Rows produced before the failure, for batches that go on after an error.
    ExecResult partial;

private:
    std::vector<ProviderError> errors_;
};

// Parsed connection string: keys are upper-cased and trimmed ("DATABASE =" -> "DATABASE").
struct ConnectionParams {
    std::string raw;
    std::vector<std::pair<std::string, std::string>> items;
    std::string Get(std::string_view key, std::string_view def = {}) const;
    bool Has(std::string_view key) const;
    static ConnectionParams Parse(const std::string& connectionString);
};

class Backend;

// A query's rows read from its statement as the reader asks for them. While
// it is open the connection that opened it keeps track of it: before that
// connection runs anything the open statement would get in the way of (on
// SQLite a change or a transaction's step, on any connection of this thread
// to the same file; through ODBC any other call, since a driver such as
// FreeTDS keeps one statement active per connection), the stream reads the
// rest of its rows into memory and lets its statement go (Hold). Its reader
// sees the same rows either way.
class RowStream {
public:
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;
    virtual ~RowStream();

    // The columns; a computed one is described from the rows read so far.
    const std::vector<ColumnInfo>& Columns() const { return columns_; }
    // The next row into `row` (made as wide as the columns); false past the
    // last. Throws BackendError where the statement fails; the stream then
    // ends there.
    bool Next(std::vector<Value>& row);
    // Reads the rest of the rows into memory and lets the statement go; a
    // failure is kept for the Next that reaches it.
    void Hold();
    // The result sets that followed this one in its batch: the rest of this
    // one is read (Hold) and set aside first. Throws a failure kept by Hold.
    std::deque<ResultSet> TakeFollowing();

protected:
    // `owner` null: the stream needs nothing of a connection (rows in memory).
    RowStream(Backend* owner, std::vector<ColumnInfo> columns, long maxRows);
    // One row from the statement; false at its end. Throws BackendError.
    virtual bool Fetch(std::vector<Value>& row) = 0;
    // After the last row, with the statement still held: reads what followed
    // in the batch into `following_`. Throws BackendError for a failure there.
    virtual void Finish() {}
    // Lets the statement go; called once, after the end, a failure or a Hold.
    virtual void Release() noexcept {}
    // Computed columns (no declared type) described as their values come.
    void SeeComputed(std::vector<Value>& row);
    void MarkComputed(size_t column);

    std::vector<ColumnInfo> columns_;
    std::deque<ResultSet> following_;

private:
    friend class Backend;
    void End();
    void Detach() noexcept;

    Backend* owner_;
    long limit_;
    long read_ = 0;
    bool ended_ = false;
    bool holding_ = false;
    RowTable held_;
    size_t nextHeld_ = 0;
    std::optional<BackendError> failure_;
    std::vector<std::pair<size_t, ComputedColumn>> computed_;
};

// A result set already in memory handed out as a stream.
std::unique_ptr<RowStream> StreamOfRows(ResultSet set, std::deque<ResultSet> following = {});

class Backend {
public:
    Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend();
    // Runs a T-SQL statement or batch. Throws BackendError.
    virtual ExecResult Execute(const std::string& tsql, bool wantRows) = 0;
    // Opens a query whose rows are read as the caller moves, when the text is
    // one statement that returns rows; other text runs whole as Execute runs
    // it and its first result set is handed out from memory. Null when the
    // text gives no rows. Throws BackendError.
    virtual std::unique_ptr<RowStream> OpenStream(const std::string& tsql);
    // Every open stream of this connection reads the rest of its rows into
    // memory and lets its statement go.
    void HoldStreams();
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual bool InTransaction() const = 0;
    // Key columns of a table, for writing back through an updatable recordset.
    virtual std::vector<std::string> PrimaryKey(const std::string& table) = 0;
    // Value of an identity column after an insert through a recordset.
    virtual Value LastIdentity() = 0;
    virtual void SetDefaultDatabase(const std::string& name) = 0;
    virtual std::string DefaultDatabase() const = 0;
    virtual void SetCommandTimeout(int seconds) = 0;
    // "SQLite", "Microsoft SQL Server", "Oracle"…
    virtual std::string Dbms() const = 0;
    // False once the link is known to be broken.
    virtual bool Alive() const = 0;
    // Rows a query's result keeps at most (ADO's MaxRecords; 0: all). The
    // recordset sets it around one Execute; the back end stops fetching there.
    void SetMaxRows(long n) { maxRows_ = n > 0 ? n : 0; }
    long MaxRows() const { return maxRows_; }
    // A schema rowset (schema_rowsets.h: adSchemaTables 20, adSchemaColumns 4) with
    // its restrictions in ADO's order; nullopt restricts nothing. Throws BackendError.
    virtual ResultSet Schema(long schema, const std::vector<std::optional<std::string>>& restrictions) = 0;

protected:
    // Names the database file this connection reads, so that a change made
    // through another connection of this thread to it first holds the
    // streams open here (HoldStreamsOnDatabase).
    void SetSharedFile(std::string key) { sharedFile_ = std::move(key); }
    // HoldStreams on every connection of this thread to this one's file.
    void HoldStreamsOnDatabase();
    bool StreamsOpen() const { return !streams_.empty(); }

    long maxRows_ = 0;

private:
    friend class RowStream;
    std::vector<RowStream*> streams_;
    std::string sharedFile_;
    std::thread::id thread_;
};

// Opens the back end a connection string names. Throws BackendError.
//   Provider=SQLite;Data Source=<file>            embedded SQLite
//   PROVIDER=SQLOLEDB;Server=…;Database =…;UId=…;Pwd=…   SQL Server through ODBC (FreeTDS)
//   Provider=OraOLEDB.Oracle.1;Data Source=…;User Id=…;Password=…   Oracle through ODBC
//   Driver=…;… or DSN=…;…                        any ODBC data source as given
std::unique_ptr<Backend> OpenBackend(const ConnectionParams& params, int connectTimeoutSeconds);

// HRESULTs and ADO error numbers the suite tests.
namespace hr {
constexpr long kErrorsInCommand = -2147217900;      // 0x80040E14
constexpr long kIntegrityViolation = -2147217873;   // 0x80040E2F
constexpr long kConversion = -2147217913;           // 0x80040E07
constexpr long kDataOverflow = -2147217833;         // 0x80040E57 (string data truncated)
constexpr long kUnspecified = -2147467259;          // 0x80004005 (link broken, login failed)
constexpr long kNotSupported = -2147217837;         // 0x80040E53
constexpr long kBofEof = 3021;
constexpr long kItemNotFound = 3265;
constexpr long kNotAllowed = 3219;
constexpr long kObjectOpen = 3705;
constexpr long kObjectClosed = 3704;
constexpr long kConnectionUnusable = 3709;
constexpr long kNoConnection = -2147221503;         // 0x80040001, application-defined
}  // namespace hr

}  // namespace ado
