/*
 * Implements ADO-style connections, recordsets and fields on top of a Backend. A query's result
 * sets are moved into a RecordsetImpl, which keeps the rows in memory, or are read one row at a
 * time from a RowStream; Fields and Field are thin views that reach into that state by column
 * index. An edit collects in a buffer and goes to the database as generated SQL in Update, which
 * then brings the row in memory into line. Back-end failures that are not swallowed pass through
 * Connection::Raise, which fills the connection's Errors and throws Error.
 */
#include "platform/ado/ado.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/ado/schema_rowsets.h"
#include "platform/ado/sql_text.h"
#include "platform/util/text.h"

namespace ado {
namespace {

const char* const kBofEofText =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.";
const char* const kClosedText = "Operation is not allowed when the object is closed.";
const char* const kOpenText = "Operation is not allowed when the object is open.";
const char* const kUnusableText =
    "The connection cannot be used to perform this operation. It is either closed or invalid in "
    "this context.";
const char* const kSourceAdo = "ADODB.Recordset";

using platform::text::IEquals;

// Quotes an identifier for SQL. A closing bracket inside the name is doubled so that it does not
// end the identifier early: a]b becomes [a]]b].
std::string Bracket(const std::string& name) {
    std::string r = "[";
    for (char c : name) {
        r += c;
        if (c == ']') r += ']';
    }
    return r + "]";
}

}  // namespace

// ---- Errors ----

const ProviderError& Errors::operator[](long i) const {
    if (i < 0 || i >= Count())
        throw Error(hr::kItemNotFound,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal.",
                    "ADODB.Errors");
    return items_[static_cast<size_t>(i)];
}

// ---- Connection ----

struct ConnectionImpl {
    // Stored before an opening is attempted, so it is kept when that fails, and a later Open with
    // an empty string uses it again.
    std::string connectionString;
    long connectionTimeout = 15;
    long commandTimeout = 30;
    long cursorLocation = adUseServer;
    // Null while the connection is closed. There is no separate state flag: State, Dbms and the
    // guards of the other methods test this pointer.
    std::unique_ptr<Backend> backend;
    Errors errors;
};

namespace {

// Client-side recordsets hold every row: a large query allocates tens of
// megabytes that are freed when it closes. Keep freed memory for the next query
// instead of handing it back to the system (and faulting it in again) each time.
void TuneAllocatorOnce() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    });
#endif
}

}  // namespace

Connection::Connection() : impl_(std::make_shared<ConnectionImpl>()) { TuneAllocatorOnce(); }

// Each path ends in a throw, so callers read no result after calling it. The provider's list is
// stored first, so Errors already holds it when the exception is caught; the exception itself
// carries just the first entry.
void Connection::Raise(const BackendError& e) {
    impl_->errors.Replace(e.errors());
    if (e.errors().empty()) throw Error(hr::kUnspecified, "Unspecified error");
    const auto& first = e.errors().front();
    throw Error(first.number, first.description, first.source);
}

void Connection::Open(const std::string& connectionString) {
    if (impl_->backend) throw Error(hr::kObjectOpen, kOpenText, "ADODB.Connection");
    if (!connectionString.empty()) impl_->connectionString = connectionString;
    try {
        impl_->backend = OpenBackend(ConnectionParams::Parse(impl_->connectionString),
                                     static_cast<int>(impl_->connectionTimeout));
        impl_->backend->SetCommandTimeout(static_cast<int>(impl_->commandTimeout));
    } catch (const BackendError& e) {
        // The back end already exists if only SetCommandTimeout failed. Dropping it keeps State
        // closed, so the caller can call Open again.
        impl_->backend.reset();
        Raise(e);
    }
}

// An open transaction is rolled back, not committed. A failing rollback is ignored, because the
// back end is released right after and the connection counts as closed either way.
void Connection::Close() {
    if (!impl_->backend) throw Error(hr::kObjectClosed, kClosedText, "ADODB.Connection");
    try {
        if (impl_->backend->InTransaction()) impl_->backend->RollbackTrans();
    } catch (const BackendError&) {
    }
    impl_->backend.reset();
}

ObjectState Connection::State() const { return impl_->backend ? adStateOpen : adStateClosed; }
std::string Connection::ConnectionString() const { return impl_->connectionString; }
void Connection::SetConnectionString(const std::string& s) {
    if (impl_->backend) throw Error(hr::kObjectOpen, kOpenText, "ADODB.Connection");
    impl_->connectionString = s;
}
long Connection::ConnectionTimeout() const { return impl_->connectionTimeout; }
void Connection::SetConnectionTimeout(long s) { impl_->connectionTimeout = s; }
long Connection::CommandTimeout() const { return impl_->commandTimeout; }
void Connection::SetCommandTimeout(long s) {
    impl_->commandTimeout = s;
    if (impl_->backend) impl_->backend->SetCommandTimeout(static_cast<int>(s));
}
long Connection::GetCursorLocation() const { return impl_->cursorLocation; }
void Connection::SetCursorLocation(long l) { impl_->cursorLocation = l; }

std::string Connection::DefaultDatabase() const {
    return impl_->backend ? impl_->backend->DefaultDatabase() : std::string();
}

void Connection::SetDefaultDatabase(const std::string& name) {
    if (!impl_->backend) throw Error(hr::kConnectionUnusable, kUnusableText, "ADODB.Connection");
    try {
        impl_->backend->SetDefaultDatabase(name);
    } catch (const BackendError& e) {
        Raise(e);
    }
}

Backend* Connection::backend() const { return impl_->backend.get(); }
Errors& Connection::GetErrors() { return impl_->errors; }
const Errors& Connection::GetErrors() const { return impl_->errors; }
std::string Connection::Dbms() const { return impl_->backend ? impl_->backend->Dbms() : std::string(); }

bool Connection::InTransaction() const { return impl_->backend && impl_->backend->InTransaction(); }

// Transactions do not nest here: a second call raises an error, so the level returned is 1.
long Connection::BeginTrans() {
    if (!impl_->backend) throw Error(hr::kConnectionUnusable, kUnusableText, "ADODB.Connection");
    if (impl_->backend->InTransaction())
        throw Error(-2147168237, "Only one transaction can be active on this session.", "ADODB.Connection");
    try {
        impl_->backend->BeginTrans();
    } catch (const BackendError& e) {
        Raise(e);
    }
    return 1;
}

void Connection::CommitTrans() { EndTrans(&Backend::CommitTrans); }

void Connection::RollbackTrans() { EndTrans(&Backend::RollbackTrans); }

void Connection::EndTrans(void (Backend::*end)()) {
    if (!impl_->backend) throw Error(hr::kConnectionUnusable, kUnusableText, "ADODB.Connection");
    if (!impl_->backend->InTransaction())
        throw Error(-2147168242, "No transaction is active.", "ADODB.Connection");
    try {
        (impl_->backend.get()->*end)();
    } catch (const BackendError& e) {
        Raise(e);
    }
}

// ---- Recordset ----

struct RecordsetImpl {
    ObjectState state = adStateClosed;
    long cursorLocation = adUseServer;
    long cursorType = adOpenForwardOnly;
    long lockType = adLockReadOnly;
    long maxRecords = 0;
    std::string source;
    std::optional<Connection> connection;
    std::vector<ColumnInfo> columns;
    RowTable rows;
    // Parallel to rows, one flag per row. Deleted rows stay in place so that indexes and pos
    // remain valid, and deletedCount tells without a scan whether live rows are left.
    std::vector<bool> deleted;
    long deletedCount = 0;
    long pos = 0;  // index into rows; -1 is BOF, rows.size() is EOF
    long editMode = adEditNone;
    long posBeforeAdd = 0;
    std::vector<Value> buffer;
    std::vector<bool> changed;
    std::deque<ResultSet> pending;
    // Streamed: the rows come from `stream` one at a time into `current`;
    // `rows` stays empty and `pos` counts the rows moved past.
    std::unique_ptr<RowStream> stream;
    std::vector<Value> current;
    bool streamed = false;
    bool streamEnd = false;  // past the last row
    bool streamEmpty = false;  // no row at all

    void RequireOpen() const {
        if (state != adStateOpen) throw Error(hr::kObjectClosed, kClosedText, kSourceAdo);
    }
    long Size() const { return static_cast<long>(rows.size()); }
    // Also true when no live row is left, whatever pos is. An empty result therefore has Eof and
    // Bof true together: 0 rows and 0 deleted compare equal.
    bool Eof() const {
        if (streamed) return streamEnd;
        return pos >= Size() || rows.size() == static_cast<size_t>(deletedCount);
    }
    bool Bof() const {
        if (streamed) return streamEmpty;
        return pos < 0 || rows.size() == static_cast<size_t>(deletedCount);
    }
    // False on a row that was deleted but not yet moved away from, even though Eof and Bof may
    // both be false there.
    bool OnRecord() const {
        if (streamed) return !streamEnd;
        return pos >= 0 && pos < Size() && !deleted[static_cast<size_t>(pos)];
    }
    // The current row's values (OnRecord).
    const Value* Current() const {
        return streamed ? current.data() : rows[static_cast<size_t>(pos)].begin();
    }

    // Takes over a complete result and stands on row 0, which is also the EOF position when there
    // are no rows. The name hashes belong to the previous columns, so they are cleared with them.
    void Load(ResultSet&& rs) {
        hashes.clear();
        columns = std::move(rs.columns);
        rows = std::move(rs.rows);
        deleted.assign(rows.size(), false);
        deletedCount = 0;
        pos = 0;
        editMode = adEditNone;
        state = adStateOpen;
        if (cursorLocation == adUseClient) cursorType = adOpenStatic;
    }

    // Opens on a stream, on its first row.
    void LoadStream(std::unique_ptr<RowStream> s) {
        hashes.clear();
        stream = std::move(s);
        streamed = true;
        pos = 0;
        editMode = adEditNone;
        // Whatever the caller had set, a stream is forward only and read only. The editing methods
        // rely on this: they work on rows, which stays empty here, and the read-only lock stops
        // them before they get that far.
        cursorLocation = adUseServer;
        cursorType = adOpenForwardOnly;
        lockType = adLockReadOnly;
        columns.clear();
        // Reading the first row now makes Eof right from the start. streamEmpty is fixed here and
        // keeps its answer after later moves have reached the end.
        streamEnd = !stream->Next(current);
        streamEmpty = streamEnd;
        state = adStateOpen;
    }

    // On to the stream's next row. Throws BackendError.
    void NextStreamed() {
        try {
            streamEnd = !stream->Next(current);
        } catch (const BackendError&) {
            // After a failed fetch the stream counts as ended, so current is not offered as a
            // valid row.
            streamEnd = true;
            throw;
        }
        ++pos;
    }

    // A stream's columns are its own: a computed one is described from the
    // rows read so far.
    const std::vector<ColumnInfo>& Columns() const { return streamed ? stream->Columns() : columns; }

    // The first column of that name (letter case aside). A wide row (SELECT *
    // of the item table) is looked up through its names' hashes, sorted once:
    // callers read a few dozen fields of every row by name.
    mutable std::vector<std::pair<size_t, long>> hashes;
    std::optional<long> IndexOf(std::string_view name) const {
        const auto& cols = Columns();
        constexpr size_t kPocas = 16;
        if (cols.size() <= kPocas) {
            for (size_t i = 0; i < cols.size(); ++i)
                if (IEquals(cols[i].name, name)) return static_cast<long>(i);
            return std::nullopt;
        }
        const platform::text::HashSinCaso hash;
        // Built at the first lookup and kept until Load, LoadStream or Reset clears it. Code that
        // changes the columns elsewhere would have to clear it too.
        if (hashes.empty()) {
            hashes.reserve(cols.size());
            for (size_t i = 0; i < cols.size(); ++i) hashes.emplace_back(hash(cols[i].name), static_cast<long>(i));
            std::sort(hashes.begin(), hashes.end());
        }
        const size_t h = hash(name);
        // Pairs sort by hash and then by column index, so a search from (h, 0) meets equal names
        // in column order and returns the first, as the plain scan does. IEquals still decides,
        // since different names can share a hash.
        for (auto it = std::lower_bound(hashes.begin(), hashes.end(), std::make_pair(h, 0L));
             it != hashes.end() && it->first == h; ++it)
            if (IEquals(cols[static_cast<size_t>(it->second)].name, name)) return it->second;
        return std::nullopt;
    }

    // Closes without forgetting the settings: source, connection, cursor and lock types and
    // maxRecords stay. NextRecordset depends on this when it raises an error through connection
    // after a Reset.
    void Reset() {
        state = adStateClosed;
        hashes.clear();
        columns.clear();
        rows.clear();
        deleted.clear();
        deletedCount = 0;
        pending.clear();
        editMode = adEditNone;
        buffer.clear();
        changed.clear();
        stream.reset();
        current.clear();
        streamed = false;
        streamEnd = false;
        streamEmpty = false;
    }

    // First live row at or after i (step +1) or at or before i (step -1).
    long Skip(long i, long step) const {
        while (i >= 0 && i < Size() && deleted[static_cast<size_t>(i)]) i += step;
        // With no live row in that direction, i has run out to -1 or Size(), the very values that
        // mean BOF and EOF.
        return i;
    }
};

Recordset::Recordset() : impl_(std::make_shared<RecordsetImpl>()) {}

namespace {

void RequireObject(const std::shared_ptr<RecordsetImpl>& p) {
    if (!p) throw vb::Error(vb::err::kObjectNotSet, "Object variable or With block variable not set");
}

}  // namespace

namespace {

// MaxRecords set on the back end for the length of one opening.
class LimiteDeFilas {
public:
    LimiteDeFilas(Backend& be, long n) : be_(be) { be_.SetMaxRows(n); }
    // Runs on every way out of the opening, exceptions included, so the limit does not carry over
    // to other statements on the same connection. Copying is disabled because a second object
    // would reset it early.
    ~LimiteDeFilas() { be_.SetMaxRows(0); }
    LimiteDeFilas(const LimiteDeFilas&) = delete;
    LimiteDeFilas& operator=(const LimiteDeFilas&) = delete;

private:
    Backend& be_;
};

}  // namespace

Backend& Recordset::PreparaApertura(const std::string& source, const Connection& conn) {
    RequireObject(impl_);
    if (impl_->state == adStateOpen) throw Error(hr::kObjectOpen, kOpenText, kSourceAdo);
    Backend* be = conn.backend();
    if (!be) throw Error(hr::kConnectionUnusable, kUnusableText, kSourceAdo);
    impl_->source = source;
    impl_->connection = conn;
    return *be;
}

void Recordset::Open(const std::string& source, const Connection& conn, long cursorType,
                     long lockType, long /*options*/) {
    Backend& be = PreparaApertura(source, conn);
    // Raise is not const, so it is called on a copy. The copy shares the ConnectionImpl, and the
    // errors show up in the caller's connection.
    Connection c = conn;
    impl_->cursorType = cursorType;
    impl_->lockType = lockType;
    ExecResult r;
    const LimiteDeFilas limite(be, impl_->maxRecords);
    try {
        r = be.Execute(source, true);
    } catch (const BackendError& e) {
        c.Raise(e);
    }
    if (r.sets.empty()) return;  // the statement gave no rows: the recordset stays closed
    // The first result set becomes the current one and the others queue for NextRecordset.
    impl_->Load(std::move(r.sets.front()));
    for (size_t i = 1; i < r.sets.size(); ++i) impl_->pending.push_back(std::move(r.sets[i]));
}

void Recordset::OpenStreaming(const std::string& source, const Connection& conn) {
    Backend& be = PreparaApertura(source, conn);
    Connection c = conn;
    const LimiteDeFilas limite(be, impl_->maxRecords);
    try {
        std::unique_ptr<RowStream> stream = be.OpenStream(source);
        if (!stream) return;  // the statement gave no rows: the recordset stays closed
        impl_->LoadStream(std::move(stream));
    } catch (const BackendError& e) {
        // LoadStream marks the recordset as streamed before it fetches the first row, so an error
        // in that fetch would otherwise leave it half set up.
        impl_->Reset();
        c.Raise(e);
    }
}

void Recordset::Open(const std::string& source, const std::string& connectionString, long cursorType,
                     long lockType, long options) {
    // c ends with this function, but the copy kept in impl_->connection holds the same connection
    // open, also after the recordset is closed.
    Connection c;
    c.Open(connectionString);
    Open(source, c, cursorType, lockType, options);
}

void Recordset::Close() {
    RequireObject(impl_);
    impl_->RequireOpen();
    impl_->Reset();
}

ObjectState Recordset::State() const {
    RequireObject(impl_);
    return impl_->state;
}

long Recordset::GetCursorLocation() const { RequireObject(impl_); return impl_->cursorLocation; }
void Recordset::SetCursorLocation(long l) {
    RequireObject(impl_);
    if (impl_->state == adStateOpen) throw Error(hr::kObjectOpen, kOpenText, kSourceAdo);
    impl_->cursorLocation = l;
}
long Recordset::MaxRecords() const { RequireObject(impl_); return impl_->maxRecords; }
void Recordset::SetMaxRecords(long n) {
    RequireObject(impl_);
    if (impl_->state == adStateOpen) throw Error(hr::kObjectOpen, kOpenText, kSourceAdo);
    impl_->maxRecords = n > 0 ? n : 0;
}
long Recordset::GetCursorType() const { RequireObject(impl_); return impl_->cursorType; }
long Recordset::GetLockType() const { RequireObject(impl_); return impl_->lockType; }
void Recordset::SetCursorType(long t) {
    RequireObject(impl_);
    if (impl_->state == adStateOpen) throw Error(hr::kObjectOpen, kOpenText, kSourceAdo);
    impl_->cursorType = t;
}
void Recordset::SetLockType(long t) {
    RequireObject(impl_);
    if (impl_->state == adStateOpen) throw Error(hr::kObjectOpen, kOpenText, kSourceAdo);
    impl_->lockType = t;
}
std::string Recordset::Source() const { RequireObject(impl_); return impl_->source; }
Connection Recordset::ActiveConnection() const {
    RequireObject(impl_);
    if (!impl_->connection) throw vb::Error(vb::err::kObjectNotSet, "Object variable or With block variable not set");
    return *impl_->connection;
}

bool Recordset::Eof() const {
    RequireObject(impl_);
    impl_->RequireOpen();
    return impl_->Eof();
}

bool Recordset::Bof() const {
    RequireObject(impl_);
    impl_->RequireOpen();
    return impl_->Bof();
}

long Recordset::RecordCount() const {
    RequireObject(impl_);
    if (impl_->state != adStateOpen || impl_->streamed) return -1;
    return impl_->Size() - impl_->deletedCount;
}

long Recordset::AbsolutePosition() const {
    RequireObject(impl_);
    impl_->RequireOpen();
    if (impl_->streamed) return -1;  // adPosUnknown
    // Tested before BOF and EOF, because without live rows both are true. The results -1, -2 and
    // -3 are ADO's adPosUnknown, adPosBOF and adPosEOF.
    if (impl_->rows.size() == static_cast<size_t>(impl_->deletedCount)) return -1;
    if (impl_->Bof()) return -2;
    if (impl_->Eof()) return -3;
    // Counted from 1 over live rows only: on row 3 with row 1 deleted, rows 0, 2 and 3 count and
    // the position is 3.
    long live = 0;
    for (long i = 0; i <= impl_->pos; ++i)
        if (!impl_->deleted[static_cast<size_t>(i)]) ++live;
    return live;
}

// Runs before each move. Moving away saves a pending edit, so a move can run an INSERT or UPDATE
// and throw its error; the requested move has then not happened.
void Recordset::AntesDeMover() {
    RequireObject(impl_);
    impl_->RequireOpen();
    if (impl_->editMode != adEditNone) Update();
}

namespace {

[[noreturn]] void NoBackward() {
    throw Error(-2147217884 /* 0x80040E24 */, "Rowset does not support fetching backward.", kSourceAdo);
}

}  // namespace

void Recordset::SetAbsolutePosition(long position) {
    AntesDeMover();
    if (impl_->streamed) NoBackward();
    // The inverse of AbsolutePosition: with row 1 deleted, position 2 lands on row 2. Zero,
    // negative numbers and numbers above the live count match no row and end in the error, with
    // pos unchanged.
    long live = 0;
    for (long i = 0; i < impl_->Size(); ++i) {
        if (impl_->deleted[static_cast<size_t>(i)]) continue;
        if (++live == position) { impl_->pos = i; return; }
    }
    throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
}

void Recordset::MoveFirst() {
    AntesDeMover();
    if (impl_->streamed) {
        if (impl_->streamEmpty) throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
        // On a stream MoveFirst succeeds only while the first row is still current, where it has
        // nothing to do. pos counts the rows passed.
        if (impl_->pos != 0)
            throw Error(-2147217896 /* 0x80040E18 */, "Rowset position cannot be restarted.", kSourceAdo);
        return;
    }
    if (impl_->rows.size() == static_cast<size_t>(impl_->deletedCount))
        throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
    impl_->pos = impl_->Skip(0, +1);
}

void Recordset::MoveLast() {
    AntesDeMover();
    if (impl_->streamed) NoBackward();
    if (impl_->rows.size() == static_cast<size_t>(impl_->deletedCount))
        throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
    impl_->pos = impl_->Skip(impl_->Size() - 1, -1);
}

void Recordset::MoveNext() {
    AntesDeMover();
    if (impl_->Eof()) throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
    if (impl_->streamed) {
        try {
            impl_->NextStreamed();
        } catch (const BackendError& e) {
            impl_->connection->Raise(e);
        }
        return;
    }
    // With rows 0 to 3 and row 2 deleted, a step from row 1 lands on row 3 and the next one on 4,
    // which is Size() and so EOF. From BOF the step starts at row 0.
    impl_->pos = impl_->Skip(impl_->pos + 1, +1);
    if (impl_->pos > impl_->Size()) impl_->pos = impl_->Size();
}

void Recordset::MovePrevious() {
    AntesDeMover();
    if (impl_->streamed) NoBackward();
    if (impl_->Bof()) throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
    // Leading deleted rows are passed as well, so from the first live row this arrives at -1,
    // which is BOF.
    impl_->pos = impl_->Skip(impl_->pos - 1, -1);
    if (impl_->pos < -1) impl_->pos = -1;
}

// Goes row by row, with the checks of a single move at each step. A move too far stops halfway:
// from the last row, Move(3) reaches EOF in step one and throws in step two.
void Recordset::Move(long n) {
    if (n > 0) for (long i = 0; i < n; ++i) MoveNext();
    else for (long i = 0; i < -n; ++i) MovePrevious();
}

Fields Recordset::GetFields() const {
    RequireObject(impl_);
    // Fields and Field hold a plain pointer that does not keep the state alive, so they must not
    // be used once the last Recordset sharing it is gone.
    return Fields(impl_.get());
}

long Fields::Count() const {
    return rs_->state == adStateOpen ? static_cast<long>(rs_->Columns().size()) : 0;
}

std::optional<long> Fields::IndexOf(std::string_view name) const { return rs_->IndexOf(name); }

Field Fields::operator[](long index) const {
    rs_->RequireOpen();
    if (index < 0 || index >= Count())
        throw Error(hr::kItemNotFound,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal.",
                    kSourceAdo);
    return Field(rs_, index);
}

Field Fields::operator[](std::string_view name) const {
    rs_->RequireOpen();
    auto i = IndexOf(name);
    if (!i)
        throw Error(hr::kItemNotFound,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal.",
                    kSourceAdo);
    return Field(rs_, *i);
}

const std::string& Field::Name() const { return rs_->Columns()[static_cast<size_t>(index_)].name; }
DataType Field::Type() const { return rs_->Columns()[static_cast<size_t>(index_)].type; }
long Field::DefinedSize() const { return rs_->Columns()[static_cast<size_t>(index_)].definedSize; }
int Field::Precision() const { return rs_->Columns()[static_cast<size_t>(index_)].precision; }
int Field::NumericScale() const { return rs_->Columns()[static_cast<size_t>(index_)].numericScale; }

// During an edit the buffer is read, so callers see their own unsaved values, and after AddNew no
// current row is needed. The reference points into that storage: a move, Update or Close can
// change or invalidate it, so copy a value that must last.
const Value& Field::GetValue() const {
    rs_->RequireOpen();
    if (rs_->editMode != adEditNone) return rs_->buffer[static_cast<size_t>(index_)];
    if (!rs_->OnRecord()) throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
    return rs_->Current()[index_];
}

Value Field::OriginalValue() const {
    rs_->RequireOpen();
    // Taken from the stored row and not from the buffer, so a value changed with SetValue still
    // shows its old content here until Update.
    if (!rs_->OnRecord()) return Value();
    return rs_->Current()[index_];
}

long Field::ActualSize() const {
    const Value& v = GetValue();
    if (v.IsNull() || v.IsEmpty()) return 0;
    if (v.type() == Value::Type::Bytes) return static_cast<long>(v.ToBytes().size());
    if (v.type() == Value::Type::String) return static_cast<long>(v.StringPtr()->size());
    return DefinedSize();
}

void Field::SetValue(const Value& v) {
    rs_->RequireOpen();
    if (rs_->lockType == adLockReadOnly)
        throw Error(-2147217895 /* 0x80040E19 */,
                    "Current Recordset does not support updating. This may be a limitation of the "
                    "provider, or of the selected locktype.",
                    kSourceAdo);
    // The first change starts the edit by copying the whole row. Unchanged columns can then be
    // read from the buffer too, and the old values stay in rows for the WHERE clause in Update.
    if (rs_->editMode == adEditNone) {
        if (!rs_->OnRecord()) throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
        const auto row = rs_->rows[static_cast<size_t>(rs_->pos)];
        rs_->buffer.assign(row.begin(), row.end());
        rs_->changed.assign(rs_->columns.size(), false);
        rs_->editMode = adEditInProgress;
    }
    rs_->buffer[static_cast<size_t>(index_)] = v;
    rs_->changed[static_cast<size_t>(index_)] = true;
}

void Field::AppendChunk(const Value& data) {
    // Old and new data are joined apart, and the result is Bytes whatever the parts were: text
    // contributes its characters as bytes, Null and Empty contribute nothing.
    Bytes joined;
    const auto addTo = [&joined](const Value& v) {
        if (v.type() == Value::Type::Bytes) {
            const Bytes& b = v.ToBytes();
            joined.insert(joined.end(), b.begin(), b.end());
        } else if (!v.IsNull() && !v.IsEmpty()) {
            const std::string s = v.ToString();
            joined.insert(joined.end(), s.begin(), s.end());
        }
    };
    addTo(GetValue());
    addTo(data);
    SetValue(Value(std::move(joined)));
}

long Recordset::GetEditMode() const {
    RequireObject(impl_);
    impl_->RequireOpen();
    return impl_->editMode;
}

void Recordset::AddNew() {
    RequireObject(impl_);
    impl_->RequireOpen();
    if (impl_->lockType == adLockReadOnly)
        throw Error(-2147217895,
                    "Current Recordset does not support updating. This may be a limitation of the "
                    "provider, or of the selected locktype.",
                    kSourceAdo);
    if (impl_->editMode != adEditNone) Update();
    impl_->posBeforeAdd = impl_->pos;
    // The new row exists only in the buffer until Update. Columns not set stay out of the INSERT,
    // so the database's defaults apply to them although they read as Null here.
    impl_->buffer.assign(impl_->columns.size(), Value::Null);
    impl_->changed.assign(impl_->columns.size(), false);
    impl_->editMode = adEditAdd;
}

void Recordset::CancelUpdate() {
    RequireObject(impl_);
    impl_->RequireOpen();
    if (impl_->editMode == adEditAdd) impl_->pos = impl_->posBeforeAdd;
    impl_->editMode = adEditNone;
    impl_->buffer.clear();
    impl_->changed.clear();
}

namespace {

// A value as a literal of the connection's SQL.
std::string Literal(const Value& v, bool sqlite) {
    using T = Value::Type;
    switch (v.type()) {
        case T::Empty: case T::Null: return "NULL";
        case T::Bool: return v.ToBool() ? "1" : "0";
        case T::Int: case T::Double: case T::Currency: return v.ToString();
        case T::Date: {
            auto p = v.ToDate().ToParts();
            char buf[40];
            // Fixed width with zero padding and a T between date and time, so the text does not
            // depend on the locale: 7:08:09 and 10 milliseconds end in T07:08:09.010.
            std::snprintf(buf, sizeof buf, "'%04d-%02d-%02dT%02d:%02d:%02d.%03d'", p.year, p.month,
                          p.day, p.hour, p.minute, p.second, p.millisecond);
            return buf;
        }
        case T::String: {
            return TextLiteral(*v.StringPtr(), !sqlite);
        }
        case T::Bytes: {
            // T-SQL's form on every back end: the SQLite back end's rewrite
            // turns it into its own blob literal.
            static const char* hex = "0123456789ABCDEF";
            std::string r = "0x";
            for (uint8_t b : v.ToBytes()) { r += hex[b >> 4]; r += hex[b & 15]; }
            return r;
        }
    }
    return "NULL";
}

// The one table the recordset's columns come from.
std::string BaseTable(const RecordsetImpl& rs) {
    std::string table;
    for (const auto& c : rs.columns) {
        // Columns without a base table are passed over. A second table turns the name into \x01,
        // which matches no later table name, so the mark stays to the end and the update is
        // refused below.
        if (c.baseTable.empty()) continue;
        if (table.empty()) table = c.baseTable;
        else if (!IEquals(table, c.baseTable)) table = "\x01";
    }
    if (table.empty() || table == "\x01")
        throw Error(hr::kUnspecified,
                    "Insufficient base table information for updating or refreshing.", kSourceAdo);
    return table;
}

// Builds the condition that finds a row again by its old values. With the whole primary key among
// the columns, just the key is compared: a key Id with the old value 7 gives [Id] = 7. Otherwise
// the table's other comparable columns are used as well.
std::string KeyCondition(const RecordsetImpl& rs, Backend& be, const std::string& table, const Value* original,
                         bool sqlite) {
    std::vector<std::string> keys = be.PrimaryKey(table);
    std::string where;
    auto add = [&](size_t i) {
        const ColumnInfo& c = rs.columns[i];
        if (!where.empty()) where += " AND ";
        // Null needs IS NULL, since a comparison with = NULL is true for no row.
        const Value& v = original[i];
        where += Bracket(c.baseColumn.empty() ? c.name : c.baseColumn);
        where += (v.IsNull() || v.IsEmpty()) ? " IS NULL" : " = " + Literal(v, sqlite);
    };
    bool allKeys = !keys.empty();
    std::vector<size_t> keyIdx;
    for (const auto& k : keys) {
        bool found = false;
        for (size_t i = 0; i < rs.columns.size(); ++i) {
            const auto& c = rs.columns[i];
            if (IEquals(c.baseTable, table) && IEquals(c.baseColumn.empty() ? c.name : c.baseColumn, k)) {
                keyIdx.push_back(i);
                found = true;
                break;
            }
        }
        // One missing key column is enough to give up on the key, because part of a key could
        // match several rows.
        if (!found) allKeys = false;
    }
    if (allKeys) {
        for (size_t i : keyIdx) add(i);
    } else {
        for (size_t i = 0; i < rs.columns.size(); ++i) {
            const auto& c = rs.columns[i];
            if (!IEquals(c.baseTable, table)) continue;
            // SQL Server cannot compare its text, ntext and image types with =, so long columns
            // stay out of the condition.
            if (c.type == adLongVarChar || c.type == adLongVarWChar || c.type == adLongVarBinary) continue;
            add(i);
        }
    }
    return where;
}

}  // namespace

// Writes the buffered edit to the database first and to rows afterwards. If the statement or a
// step before it throws, editMode and buffer are untouched, so the caller can correct the values
// and call again, or use CancelUpdate. Without an edit it does nothing.
void Recordset::Update() {
    RequireObject(impl_);
    RecordsetImpl& rs = *impl_;
    rs.RequireOpen();
    if (rs.editMode == adEditNone) return;
    Connection conn = ActiveConnection();
    Backend* be = conn.backend();
    if (!be) throw Error(hr::kConnectionUnusable, kUnusableText, kSourceAdo);
    const bool sqlite = be->Dbms() == "SQLite";
    const std::string table = BaseTable(rs);
    auto columnName = [&](size_t i) {
        const auto& c = rs.columns[i];
        // An aliased column is written under the table's own name: Total AS T becomes [Total].
        return Bracket(c.baseColumn.empty() ? c.name : c.baseColumn);
    };
    std::string sql;
    if (rs.editMode == adEditAdd) {
        std::string cols, vals;
        for (size_t i = 0; i < rs.columns.size(); ++i) {
            if (!rs.changed[i] || !IEquals(rs.columns[i].baseTable, table)) continue;
            if (!cols.empty()) { cols += ", "; vals += ", "; }
            cols += columnName(i);
            vals += Literal(rs.buffer[i], sqlite);
        }
        sql = cols.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                           : "INSERT INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
    } else {
        std::string set;
        for (size_t i = 0; i < rs.columns.size(); ++i) {
            if (!rs.changed[i] || !IEquals(rs.columns[i].baseTable, table)) continue;
            if (!set.empty()) set += ", ";
            set += columnName(i) + " = " + Literal(rs.buffer[i], sqlite);
        }
        // With no column to write the edit ends without a statement, because an UPDATE with an
        // empty SET is not valid SQL.
        if (set.empty()) {
            rs.editMode = adEditNone;
            return;
        }
        // The condition takes its values from rows and not from the buffer, so the row is found
        // even if the edit changes its key.
        sql = "UPDATE " + table + " SET " + set + " WHERE " +
              KeyCondition(rs, *be, table, rs.rows[static_cast<size_t>(rs.pos)].begin(), sqlite);
    }
    ExecResult r;
    try {
        r = be->Execute(sql, false);
    } catch (const BackendError& e) {
        conn.Raise(e);
    }
    // Checked for edits only, since an INSERT has no row to find. The edit stays open with its
    // buffer.
    if (rs.editMode == adEditInProgress && r.recordsAffected == 0)
        throw Error(-2147217864, "Row cannot be located for updating. Some values may have been changed since it was last read.", kSourceAdo);
    // Stored values come back in the column's own kind (text into a money column
    // is read back as an amount).
    for (size_t i = 0; i < rs.columns.size(); ++i) {
        if (!rs.changed[i]) continue;
        try {
            // A value that cannot be converted stays as the caller set it. The database has
            // already accepted the statement, so this is not treated as an error.
            rs.buffer[i] = ConvertToColumnType(rs.columns[i], rs.buffer[i]);
        } catch (const BackendError&) {
        }
    }
    if (rs.editMode == adEditAdd) {
        std::vector<std::string> keys = be->PrimaryKey(table);
        if (keys.size() == 1) {
            // The generated key is fetched only for a single-column key that the caller did not
            // set. It goes into the buffer before the row moves to rows, because later updates and
            // deletes find the row by it. If the back end throws, the key stays Null.
            if (auto k = Fields(&rs).IndexOf(keys.front()); k && !rs.changed[static_cast<size_t>(*k)]) {
                try {
                    rs.buffer[static_cast<size_t>(*k)] = be->LastIdentity();
                } catch (const BackendError&) {
                }
            }
        }
        rs.rows.push_back(std::move(rs.buffer));
        rs.deleted.push_back(false);
        rs.pos = rs.Size() - 1;
    } else {
        auto row = rs.rows[static_cast<size_t>(rs.pos)];
        std::move(rs.buffer.begin(), rs.buffer.end(), row.begin());
    }
    rs.buffer.clear();
    rs.changed.clear();
    rs.editMode = adEditNone;
}

void Recordset::Delete() {
    RequireObject(impl_);
    RecordsetImpl& rs = *impl_;
    rs.RequireOpen();
    if (rs.lockType == adLockReadOnly)
        throw Error(-2147217895,
                    "Current Recordset does not support updating. This may be a limitation of the "
                    "provider, or of the selected locktype.",
                    kSourceAdo);
    // A row still being added is not in the database, so deleting it means dropping the buffer. An
    // edit in progress is dropped too, and the stored row is what gets deleted.
    if (rs.editMode == adEditAdd) { CancelUpdate(); return; }
    rs.editMode = adEditNone;
    if (!rs.OnRecord()) throw Error(hr::kBofEof, kBofEofText, kSourceAdo);
    Connection conn = ActiveConnection();
    Backend* be = conn.backend();
    if (!be) throw Error(hr::kConnectionUnusable, kUnusableText, kSourceAdo);
    const std::string table = BaseTable(rs);
    std::string sql = "DELETE FROM " + table + " WHERE " +
                      KeyCondition(rs, *be, table, rs.rows[static_cast<size_t>(rs.pos)].begin(), be->Dbms() == "SQLite");
    ExecResult r;
    try {
        r = be->Execute(sql, false);
    } catch (const BackendError& e) {
        conn.Raise(e);
    }
    if (r.recordsAffected == 0)
        throw Error(-2147217864, "Row cannot be located for updating. Some values may have been changed since it was last read.", kSourceAdo);
    // The row is only marked, and pos stays on it. Reading a field now raises the error for a
    // missing current record until the caller moves; MoveNext carries on with the next live row.
    rs.deleted[static_cast<size_t>(rs.pos)] = true;
    ++rs.deletedCount;
}

// Returns the next result set as a new recordset and closes this one. The new one takes over the
// rest of the queue, so further calls go to it: of three sets, the first call returns set 2 with
// set 3 pending. When no set is left the result is Nothing().
Recordset Recordset::NextRecordset() {
    RequireObject(impl_);
    if (impl_->stream) {
        try {
            // A stream's later results are collected from the stream itself, which has to happen
            // before Reset drops it.
            impl_->pending = impl_->stream->TakeFollowing();
        } catch (const BackendError& e) {
            impl_->Reset();
            impl_->connection->Raise(e);
        }
    }
    if (impl_->pending.empty()) {
        if (impl_->state == adStateOpen) impl_->Reset();
        return Nothing();
    }
    Recordset next;
    next.impl_->cursorLocation = impl_->cursorLocation;
    next.impl_->lockType = impl_->lockType;
    next.impl_->connection = impl_->connection;
    next.impl_->source = impl_->source;
    ResultSet set = std::move(impl_->pending.front());
    impl_->pending.pop_front();
    next.impl_->Load(std::move(set));
    // Must come before Reset, which clears pending.
    next.impl_->pending = std::move(impl_->pending);
    impl_->Reset();
    return next;
}

Recordset Connection::Execute(const std::string& sql, long* recordsAffected, long /*options*/) {
    if (!impl_->backend) throw Error(hr::kConnectionUnusable, kUnusableText, "ADODB.Connection");
    ExecResult r;
    try {
        r = impl_->backend->Execute(sql, true);
    } catch (const BackendError& e) {
        // The count is filled in even when the call throws, from the partial result that the
        // exception carries.
        if (recordsAffected) *recordsAffected = e.partial.recordsAffected;
        Raise(e);
    }
    if (recordsAffected) *recordsAffected = r.recordsAffected;
    Recordset rs;
    rs.impl_->connection = *this;
    rs.impl_->source = sql;
    rs.impl_->cursorLocation = impl_->cursorLocation;
    // Without result sets the recordset returned is closed. With them it is read only, as lockType
    // keeps its default.
    if (!r.sets.empty()) {
        rs.impl_->Load(std::move(r.sets.front()));
        for (size_t i = 1; i < r.sets.size(); ++i) rs.impl_->pending.push_back(std::move(r.sets[i]));
    }
    return rs;
}

Recordset Connection::OpenSchema(long schema, const std::vector<Value>& restrictions) {
    if (!impl_->backend) throw Error(hr::kConnectionUnusable, kUnusableText, "ADODB.Connection");
    // A count of 0 means that this schema is not offered. More restrictions than the count are
    // refused, fewer are accepted.
    const std::size_t allowed = SchemaRestrictionCount(schema);
    if (allowed == 0)
        throw Error(3251, "Object or provider is not capable of performing requested operation.",
                    "ADODB.Connection");
    if (restrictions.size() > allowed)
        throw Error(3001,
                    "Arguments are of the wrong type, are out of acceptable range, or are in conflict with "
                    "one another.",
                    "ADODB.Connection");
    std::vector<std::optional<std::string>> r;
    r.reserve(restrictions.size());
    for (const Value& v : restrictions) {
        // Empty and Null become an absent restriction, which stays distinct from an empty string.
        if (v.IsEmpty() || v.IsNull()) r.emplace_back();
        else r.emplace_back(v.ToString());
    }
    ResultSet set;
    try {
        set = impl_->backend->Schema(schema, r);
    } catch (const BackendError& e) {
        Raise(e);
    }
    Recordset rs;
    rs.impl_->connection = *this;
    // Set before Load, which turns a client-side cursor into a static one.
    rs.impl_->cursorLocation = adUseClient;
    rs.impl_->lockType = adLockReadOnly;
    rs.impl_->Load(std::move(set));
    return rs;
}

}  // namespace ado
