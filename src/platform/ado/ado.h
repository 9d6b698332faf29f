// The part of ADO the program uses: Connection with its Errors collection,
// client-side Recordset with Fields, updatable through the table's key.
// Connection and Recordset are handles: copies refer to the same object, as
// object variables do in the suite.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/backend.h"
#include "platform/ado/value.h"
#include "platform/vb/error.h"

namespace ado {

enum ObjectState : long { adStateClosed = 0, adStateOpen = 1 };
enum CursorLocation : long { adUseServer = 2, adUseClient = 3 };
enum CursorType : long { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType : long { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum EditMode : long { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };

// An error raised by the data layer (the Err object of a failing ADO call).
class Error : public vb::Error {
public:
    Error(long number, std::string description, std::string source = "Microsoft OLE DB Provider for SQL Server")
        : vb::Error(number, std::move(description), std::move(source)) {}
};

class Errors {
public:
    long Count() const { return static_cast<long>(items_.size()); }
    const ProviderError& operator[](long i) const;  // throws Error 3265 out of range
    const ProviderError& Item(long i) const { return (*this)[i]; }
    void Clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    // Used by the connection: replaces the collection with a new set.
    void Replace(std::vector<ProviderError> e) { items_ = std::move(e); }

private:
    std::vector<ProviderError> items_;
};

class Recordset;
struct ConnectionImpl;

class Connection {
public:
    Connection();  // a new, closed connection

    void Open(const std::string& connectionString = {});  // throws Error
    void Close();
    ObjectState State() const;

    std::string ConnectionString() const;
    void SetConnectionString(const std::string& s);
    long ConnectionTimeout() const;
    void SetConnectionTimeout(long seconds);
    long CommandTimeout() const;
    void SetCommandTimeout(long seconds);
    long GetCursorLocation() const;
    void SetCursorLocation(long location);
    std::string DefaultDatabase() const;
    void SetDefaultDatabase(const std::string& name);  // throws Error

    // Runs a statement or batch; the first result set (or a closed recordset).
    Recordset Execute(const std::string& sql, long* recordsAffected = nullptr, long options = -1);

    long BeginTrans();     // nesting level, 1
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;

    Errors& GetErrors();
    const Errors& GetErrors() const;

    // "SQLite", "Microsoft SQL Server", "Oracle"; empty when closed.
    std::string Dbms() const;

    // A schema rowset of the provider: adSchemaTables (20) or adSchemaColumns (4),
    // with ADO's column names and restrictions (catalog, schema, table, then type
    // or column); an Empty or Null restriction restricts nothing. Read-only, static.
    Recordset OpenSchema(long schema, const std::vector<Value>& restrictions = {});

    bool SameAs(const Connection& o) const { return impl_ == o.impl_; }
    Backend* backend() const;  // null when closed

private:
    friend class Recordset;
    [[noreturn]] void Raise(const BackendError& e);
    // Commits or rolls back the open transaction; refused without one.
    void EndTrans(void (Backend::*end)());
    std::shared_ptr<ConnectionImpl> impl_;
};

struct RecordsetImpl;

class Field {
public:
    const std::string& Name() const;
    const Value& GetValue() const;      // throws Error 3021 at BOF/EOF
    void SetValue(const Value& v);      // while editing; throws Error 3219 otherwise
    // Adds the bytes (or the text) of `data` to the end of the field's value,
    // as SetValue does: a Null or Empty value starts from nothing.
    void AppendChunk(const Value& data);
    Value OriginalValue() const;
    DataType Type() const;
    long DefinedSize() const;
    long ActualSize() const;
    int Precision() const;
    int NumericScale() const;
    operator const Value&() const { return GetValue(); }
    Field& operator=(const Value& v) { SetValue(v); return *this; }

private:
    friend class Recordset;
    friend class Fields;
    Field(RecordsetImpl* rs, long index) : rs_(rs), index_(index) {}
    RecordsetImpl* rs_;
    long index_;
};

class Fields {
public:
    long Count() const;
    Field operator[](long index) const;             // throws Error 3265
    Field operator[](std::string_view name) const;  // case-insensitive; throws Error 3265
    Field Item(long index) const { return (*this)[index]; }
    Field Item(std::string_view name) const { return (*this)[name]; }
    std::optional<long> IndexOf(std::string_view name) const;

private:
    friend class Recordset;
    explicit Fields(RecordsetImpl* rs) : rs_(rs) {}
    RecordsetImpl* rs_;
};

class Recordset {
public:
    Recordset();  // a new, closed recordset
    static Recordset Nothing() { return Recordset(nullptr); }
    bool IsNothing() const { return !impl_; }

    // Opens a query on a connection (client-side: every row is fetched).
    void Open(const std::string& source, const Connection& activeConnection,
              long cursorType = adOpenForwardOnly, long lockType = adLockReadOnly, long options = -1);
    // Opens a query whose rows are read from its statement as the caller
    // moves, none copied ahead: forward only and read only. RecordCount and
    // AbsolutePosition give -1; MoveFirst is allowed on the first row only
    // (0x80040E18 after it), MoveLast, MovePrevious, Move back and
    // AbsolutePosition's setter fail with 0x80040E24. A statement's failure
    // while the rows are read is raised by the MoveNext that meets it, which
    // leaves the recordset at EOF. For callers that only walk forward.
    void OpenStreaming(const std::string& source, const Connection& activeConnection);
    // Opens on a new connection made from a connection string.
    void Open(const std::string& source, const std::string& connectionString,
              long cursorType = adOpenForwardOnly, long lockType = adLockReadOnly, long options = -1);
    void Close();
    ObjectState State() const;

    long GetCursorLocation() const;
    void SetCursorLocation(long location);
    long GetCursorType() const;
    void SetCursorType(long cursorType);  // before Open
    long GetLockType() const;
    void SetLockType(long lockType);      // before Open
    std::string Source() const;
    Connection ActiveConnection() const;
    // Rows an Open fetches at most (0: all); kept across Close, set while closed.
    long MaxRecords() const;
    void SetMaxRecords(long n);  // throws Error 3705 while open

    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;   // -1 when closed
    long AbsolutePosition() const;  // 1-based; -2 (adPosBOF) / -3 (adPosEOF)
    void SetAbsolutePosition(long position);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long n);

    Fields GetFields() const;
    Field operator()(std::string_view name) const { return GetFields()[name]; }
    Field operator()(long index) const { return GetFields()[index]; }

    // Updatable recordsets (lock type other than read-only).
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    long GetEditMode() const;

    // Next result set of a batch; Nothing when there is none.
    Recordset NextRecordset();

    bool SameAs(const Recordset& o) const { return impl_ == o.impl_; }

private:
    friend class Connection;
    friend class Field;
    explicit Recordset(std::nullptr_t) {}
    // A closed recordset on an open connection, its source and connection
    // set: the connection's back end. Throws Error otherwise.
    Backend& PreparaApertura(const std::string& source, const Connection& conn);
    // Before the current row changes: an open recordset, its edit saved.
    void AntesDeMover();
    std::shared_ptr<RecordsetImpl> impl_;
};

}  // namespace ado
