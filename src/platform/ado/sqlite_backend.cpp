// The embedded SQLite back end. Statements arrive as T-SQL, are rewritten step
// by step and run on one SQLite handle; failures come back as the errors SQL
// Server's provider would raise for the same statement.
#include "platform/ado/sqlite_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "platform/ado/schema_rowsets.h"
#include "platform/ado/sqlext/sqlfuncs.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ado/batch_runner.h"
#include "platform/ado/tsql_dialect.h"
#include "platform/ado/tsql_shapes.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace ado {
namespace {

constexpr const char* kSource = "Microsoft OLE DB Provider for SQL Server";

ProviderError MakeError(long native, std::string message, std::string sqlState, long hresult) {
    ProviderError e;
    e.number = hresult;
    e.description = std::move(message);
    e.source = kSource;
    e.sqlState = std::move(sqlState);
    e.nativeError = native;
    return e;
}

// SQL state and HRESULT SQL Server's provider gives with a native error number.
ProviderError ErrorForNative(long native, std::string message) {
    static const struct {
        long native;
        const char* sqlState;
        long hresult;
    } kEstados[] = {
        {2627, "23000", hr::kIntegrityViolation}, {2601, "23000", hr::kIntegrityViolation},
        {515, "23000", hr::kIntegrityViolation},  {547, "23000", hr::kIntegrityViolation},
        {8152, "22001", hr::kDataOverflow},       {245, "22018", hr::kConversion},
        {8114, "22018", hr::kConversion},         {8115, "22003", hr::kConversion},
        {241, "22007", hr::kConversion},          {8134, "22012", hr::kErrorsInCommand},
        {208, "42S02", hr::kErrorsInCommand},     {207, "42S22", hr::kErrorsInCommand},
        {2714, "42S01", hr::kErrorsInCommand},    {1222, "HYT00", hr::kErrorsInCommand},
        {11, "08S01", hr::kUnspecified},          {4060, "42000", hr::kUnspecified},
        {3906, "25000", hr::kErrorsInCommand},
    };
    for (const auto& e : kEstados)
        if (e.native == native) return MakeError(native, std::move(message), e.sqlState, e.hresult);
    return MakeError(native, std::move(message), "42000", hr::kErrorsInCommand);
}

using platform::text::IEquals;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// --- A small reader over statement text, enough to tell what a statement does
// and to which table, for the wording of error messages.

size_t SkipBlanks(std::string_view s, size_t i) {
    for (;;) {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ';')) ++i;
        if (s.substr(i, 2) == "--") {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.substr(i, 2) == "/*") {
            size_t e = s.find("*/", i + 2);
            i = e == std::string_view::npos ? s.size() : e + 2;
        } else {
            return i;
        }
    }
}

std::string UpperWord(std::string_view s, size_t& i) {
    i = SkipBlanks(s, i);
    std::string w;
    while (i < s.size() && IsWordChar(s[i])) {
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        ++i;
    }
    return w;
}

// A name, quoted or not; "schema.name" gives the last part.
std::string ReadName(std::string_view s, size_t& i) {
    std::string name;
    for (;;) {
        i = SkipBlanks(s, i);
        name.clear();
        if (i >= s.size()) return name;
        char open = s[i];
        if (open == '"' || open == '[' || open == '`') {
            char close = open == '[' ? ']' : open;
            ++i;
            while (i < s.size()) {
                if (s[i] == close) {
                    if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                        name += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += s[i++];
            }
        } else {
            while (i < s.size() && IsWordChar(s[i])) name += s[i++];
        }
        if (i < s.size() && s[i] == '.') {
            ++i;
            continue;
        }
        return name;
    }
}

struct Shape {
    std::string verb;    // INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, SELECT…
    std::string object;  // TABLE, INDEX, VIEW after CREATE/DROP/ALTER
    std::string table;   // the table the statement writes, when it names one
};

Shape ShapeOf(std::string_view sql) {
    Shape sh;
    size_t i = 0;
    sh.verb = UpperWord(sql, i);
    if (sh.verb == "REPLACE") sh.verb = "INSERT";
    auto skipConflictClause = [&] {
        size_t j = i;
        if (UpperWord(sql, j) == "OR") {
            UpperWord(sql, j);
            i = j;
        }
    };
    if (sh.verb == "INSERT") {
        skipConflictClause();
        size_t j = i;
        if (UpperWord(sql, j) == "INTO") i = j;
        sh.table = ReadName(sql, i);
    } else if (sh.verb == "UPDATE") {
        skipConflictClause();
        sh.table = ReadName(sql, i);
    } else if (sh.verb == "DELETE") {
        size_t j = i;
        if (UpperWord(sql, j) == "FROM") i = j;
        sh.table = ReadName(sql, i);
    } else if (sh.verb == "CREATE" || sh.verb == "DROP" || sh.verb == "ALTER") {
        std::string w = UpperWord(sql, i);
        while (w == "UNIQUE" || w == "TEMP" || w == "TEMPORARY" || w == "VIRTUAL") w = UpperWord(sql, i);
        sh.object = w;
        if (w == "TABLE") {
            size_t j = i;
            if (UpperWord(sql, j) == "IF") {
                UpperWord(sql, j);  // [NOT]
                if (UpperWord(sql, j) == "EXISTS") i = j;
            }
            sh.table = ReadName(sql, i);
        } else if (w == "INDEX") {
            ReadName(sql, i);  // the index
            size_t j = i;
            if (UpperWord(sql, j) == "ON") sh.table = ReadName(sql, j);
        }
    }
    return sh;
}

// Text of a name given in a SQLite message, without a schema prefix.
std::string WithoutSchema(std::string_view name) {
    if (StartsWith(name, "main.")) name.remove_prefix(5);
    else if (StartsWith(name, "temp.")) name.remove_prefix(5);
    return std::string(name);
}

std::string AfterLastDot(std::string_view name) {
    size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

// The last token of a statement, for "Incorrect syntax near" on text that ends too soon.
std::string LastToken(std::string_view sql) {
    size_t e = sql.size();
    while (e > 0 && (std::isspace(static_cast<unsigned char>(sql[e - 1])) || sql[e - 1] == ';')) --e;
    size_t b = e;
    while (b > 0 && !std::isspace(static_cast<unsigned char>(sql[b - 1]))) --b;
    return std::string(sql.substr(b, e - b));
}

// "[245] Conversion failed…" from one of our functions: native number and text.
bool SplitNativePrefix(std::string_view msg, long& native, std::string& rest) {
    if (msg.size() < 4 || msg[0] != '[') return false;
    size_t close = msg.find(']');
    if (close == std::string_view::npos || close == 1 || close > 10) return false;
    for (size_t k = 1; k < close; ++k)
        if (!std::isdigit(static_cast<unsigned char>(msg[k]))) return false;
    if (close + 1 >= msg.size() || msg[close + 1] != ' ') return false;
    native = std::strtol(std::string(msg.substr(1, close - 1)).c_str(), nullptr, 10);
    rest = std::string(msg.substr(close + 2));
    return true;
}

// The length given to sqlite3_prepare for text that ends in a NUL (a
// std::string's), counting it: SQLite then reads the text in place instead of
// copying it first.
int WithTerminator(size_t length) { return static_cast<int>(length + 1); }

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

std::string QuoteName(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// "[dbo].[Tabla]", "dbo.Tabla", "base..Tabla", "\"Tabla\"" -> "Tabla".
std::string PlainTableName(std::string_view table) {
    std::string_view s = table;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    size_t i = 0;
    std::string name = ReadName(s, i);
    return name.empty() ? std::string(s) : name;
}

// How a column's values are read: as stored, as an amount, as variable-length
// text (stored text taken as it is), as fixed-width text (stored text padded
// to the width), as a date (stored text read in place), or brought to the
// declared type.
enum class Read : char { Raw, Convert, Amount, Text, Fixed, Date };

// Amounts stored as REAL are nearly always within a hair of a four-decimal
// value. For those the result is the one Currency::FromDouble gives (six-decimal
// text rounded half to even at the fourth), without the text round trip: below
// 1e9 the product is off by less than 1e-3 of a unit of the fourth decimal.
bool NearFourDecimals(double d, int64_t& raw) {
    if (!(d > -1e9 && d < 1e9)) return false;
    const double scaled = d * static_cast<double>(Currency::kScale);
    const double k = std::nearbyint(scaled);
    if (std::fabs(scaled - k) >= 0.01) return false;
    raw = static_cast<int64_t>(k);
    return true;
}

class SqliteBackend final : public Backend {
public:
    SqliteBackend(sqlite3* db, std::string file) : db_(db), file_(std::move(file)) {
        std::filesystem::path p(file_);
        dbName_ = p.stem().string();
        if (sqlite_faults::Active()) breaksAtOpen_ = sqlite_faults::LinkBreaks(FaultKey());
        SetSharedFile(FaultKey());
    }
    ~SqliteBackend() override {
        HoldStreams();
        guardadas_.clear();
        sqlite3_close_v2(db_);
    }

    ExecResult Execute(const std::string& tsqlText, bool wantRows) override {
        RequireAlive();
        const std::shared_ptr<const std::vector<tsql::Step>> steps = Traduccion(tsqlText);
        BatchCallbacks cb;
        cb.exec = [this](const std::string& sql, bool rows) { return Run(sql, rows); };
        cb.transaction = [this](tsql::Step::Kind k) {
            switch (k) {
                case tsql::Step::Kind::Begin: BeginTrans(); break;
                case tsql::Step::Kind::Commit: CommitTrans(); break;
                case tsql::Step::Kind::Rollback: RollbackTrans(); break;
                default: break;
            }
        };
        return RunBatch(*steps, cb, wantRows);
    }

    // One SELECT (or other statement that only reads) streams from its
    // statement; anything else runs whole.
    std::unique_ptr<RowStream> OpenStream(const std::string& tsqlText) override {
        RequireAlive();
        const std::shared_ptr<const std::vector<tsql::Step>> steps = Traduccion(tsqlText);
        if (steps->size() != 1 || steps->front().kind != tsql::Step::Kind::Exec) return Backend::OpenStream(tsqlText);
        const std::string& sql = steps->front().sql;
        Stmt st = TomaGuardada(sql);
        if (!st) {
            sqlite3_stmt* raw = nullptr;
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v2(db_, sql.c_str(), WithTerminator(sql.size()), &raw, &tail);
            st.reset(raw);
            // A failure is told as the whole run tells it.
            const bool alone = rc == SQLITE_OK && st && tail &&
                               SkipBlanks(sql, static_cast<size_t>(tail - sql.c_str())) >= sql.size();
            if (!alone || sqlite3_column_count(st.get()) == 0 || !sqlite3_stmt_readonly(st.get())) {
                st.reset();
                return Backend::OpenStream(tsqlText);
            }
        }
        if (sqlite_faults::Active()) sqlite_faults::StatementStarting(FaultKey(), InTransaction());
        RequireAlive();
        if (long native = 0; sqlite_faults::Active() && sqlite_faults::TakeStatementFault(FaultKey(), InTransaction(), native)) {
            DevuelveGuardada(sql, std::move(st));
            throw BackendError({ErrorForNative(native, "Statement refused (simulated fault " +
                                                           std::to_string(native) + ").")});
        }
        // The first step before the columns are described: a statement made
        // (or kept) before another connection changed the schema is made
        // again there, and its columns are then the ones the tables have now.
        const int primerPaso = sqlite3_step(st.get());
        if (primerPaso != SQLITE_ROW && primerPaso != SQLITE_DONE) {
            BackendError error = Failure(primerPaso, sql);
            DevuelveGuardada(sql, std::move(st));
            throw error;
        }
        return std::make_unique<Stream>(*this, std::move(st), sql, primerPaso);
    }

    // The statement of a streamed read kept from an earlier read of the same
    // text, or none: a lookup or a listing run again is not parsed again.
    Stmt TomaGuardada(const std::string& sql) {
        for (auto it = guardadas_.rbegin(); it != guardadas_.rend(); ++it)
            if (it->sql == sql) {
                Stmt st = std::move(it->st);
                guardadas_.erase(std::next(it).base());
                return st;
            }
        return {};
    }

    // A streamed read's statement kept, reset, for the next read of its text;
    // the oldest goes past kGuardadas.
    void DevuelveGuardada(const std::string& sql, Stmt st) noexcept {
        if (!st) return;
        sqlite3_reset(st.get());
        try {
            if (guardadas_.size() >= kGuardadas) guardadas_.erase(guardadas_.begin());
            guardadas_.push_back({sql, std::move(st)});
        } catch (const std::bad_alloc&) {
            // Not kept: finalized with `st`.
        }
    }

    // A batch's rewrite: the one made before for the same text, or made now
    // (from the rewrite of its shape when statements of that shape came
    // before: the same lookup for another code). Statements a window repeats
    // for every record (settings, the item table's layout) are rewritten once.
    // A text is kept from its second run on: the many run once (a code in
    // each) would only push the others out.
    std::shared_ptr<const std::vector<tsql::Step>> Traduccion(const std::string& tsqlText) {
        if (const auto it = traducciones_.find(tsqlText); it != traducciones_.end()) return it->second;
        std::shared_ptr<const std::vector<tsql::Step>> steps;
        try {
            steps = std::make_shared<const std::vector<tsql::Step>>(
                tsqlText.size() > kTextoGuardado ? tsql::TranslateBatch(tsqlText) : formas_.Translate(tsqlText));
        } catch (const tsql::DialectError& e) {
            throw BackendError(DialectFailure(e.what(), tsqlText));
        }
        if (tsqlText.size() > kTextoGuardado) return steps;  // a script, seldom run again
        if (vistasUnaVez_.First(std::hash<std::string>{}(tsqlText))) return steps;
        if (traducciones_.size() >= kTraduccionesGuardadas) traducciones_.clear();
        traducciones_.emplace(tsqlText, steps);
        return steps;
    }

    // Transactions nest as @@TRANCOUNT does: an inner BEGIN only counts, the
    // outermost COMMIT commits, any ROLLBACK undoes everything.
    void BeginTrans() override {
        RequireAlive();
        SyncTranCount();
        if (tranCount_ == 0) Control("BEGIN IMMEDIATE");
        ++tranCount_;
    }

    // The end of a transaction needs one open: refused as SQL Server words it.
    void RequireOpenTransaction(long native, const char* verb) {
        RequireAlive();
        SyncTranCount();
        if (tranCount_ == 0)
            throw BackendError({ErrorForNative(native, std::string("The ") + verb +
                                                           " TRANSACTION request has no corresponding BEGIN TRANSACTION.")});
    }

    void CommitTrans() override {
        RequireOpenTransaction(3902, "COMMIT");
        if (tranCount_ > 1) {
            --tranCount_;
            return;
        }
        Control("COMMIT");
        tranCount_ = 0;
    }

    void RollbackTrans() override {
        RequireOpenTransaction(3903, "ROLLBACK");
        tranCount_ = 0;
        guardadas_.clear();  // they may read what the transaction made
        Control("ROLLBACK");
    }

    bool InTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }

    std::vector<std::string> PrimaryKey(const std::string& table) override {
        RequireAlive();
        std::string sql = "PRAGMA table_info(" + QuoteName(PlainTableName(table)) + ")";
        std::vector<std::pair<int, std::string>> keys;
        Stmt st = Prepare(sql);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            int pk = sqlite3_column_int(st.get(), 5);
            if (pk > 0) keys.emplace_back(pk, reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
        }
        if (rc != SQLITE_DONE) throw Failure(sqlite3_extended_errcode(db_), sql);
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> names;
        names.reserve(keys.size());
        for (auto& k : keys) names.push_back(std::move(k.second));
        return names;
    }

    Value LastIdentity() override {
        return Value(static_cast<long long>(sqlite3_last_insert_rowid(db_)));
    }

    void SetDefaultDatabase(const std::string& name) override {
        std::string plain = PlainTableName(name);
        if (IEquals(plain, dbName_) || IEquals(plain, std::filesystem::path(file_).filename().string()))
            return;
        std::error_code ec1, ec2;
        auto a = std::filesystem::weakly_canonical(plain, ec1);
        auto b = std::filesystem::weakly_canonical(file_, ec2);
        if (!plain.empty() && !ec1 && !ec2 && a == b) return;
        throw BackendError({ErrorForNative(
            911, "Database '" + name + "' does not exist. Make sure that the name is entered correctly.")});
    }

    std::string DefaultDatabase() const override { return dbName_; }

    void SetCommandTimeout(int seconds) override {
        // 0 means no limit, as for ADO's CommandTimeout.
        long long ms = seconds <= 0 ? INT_MAX : static_cast<long long>(seconds) * 1000;
        sqlite3_busy_timeout(db_, static_cast<int>(std::min<long long>(ms, INT_MAX)));
    }

    std::string Dbms() const override { return "SQLite"; }
    bool Alive() const override { return alive_ && !BrokenByFault(); }

    ResultSet Schema(long schema, const std::vector<std::optional<std::string>>& restrictions) override {
        RequireAlive();
        return SqliteSchemaRowset(db_, dbName_, schema, restrictions, [this](const std::string& catalog) {
            try {
                SetDefaultDatabase(catalog);  // accepts exactly the names of this database
                return true;
            } catch (const BackendError&) {
                return false;
            }
        });
    }

private:
    void RequireAlive() {
        if (alive_ && BrokenByFault()) alive_ = false;
        if (!alive_) throw BackendError({LinkBroken()});
    }

    // A link broken on purpose by a test (sqlite_faults.h).
    bool BrokenByFault() const {
        return sqlite_faults::Active() && sqlite_faults::LinkBreaks(FaultKey()) > breaksAtOpen_;
    }

    const std::string& FaultKey() const {
        if (faultKey_.empty()) faultKey_ = sqlite_faults::Key(file_);
        return faultKey_;
    }

    static ProviderError LinkBroken() {
        return ErrorForNative(11, "General network error. Check your network documentation.");
    }

    void SyncTranCount() {
        if (sqlite3_get_autocommit(db_)) tranCount_ = 0;
        else if (tranCount_ == 0) tranCount_ = 1;
    }

    void Control(const char* sql) {
        HoldStreamsOnDatabase();
        char* msg = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
        sqlite3_free(msg);
        if (rc != SQLITE_OK) throw Failure(sqlite3_extended_errcode(db_), sql);
    }

    Stmt Prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), WithTerminator(sql.size()), &raw, nullptr);
        Stmt st(raw);
        if (rc != SQLITE_OK) throw Failure(sqlite3_extended_errcode(db_), sql);
        return st;
    }

    // Runs the text of one step; it may hold several SQLite statements.
    StatementResult Run(const std::string& sql, bool wantRows) {
        if (sqlite_faults::Active()) sqlite_faults::StatementStarting(FaultKey(), InTransaction());
        RequireAlive();
        StatementResult out;
        const char* p = sql.c_str();
        const char* end = p + sql.size();
        while (p < end) {
            sqlite3_stmt* raw = nullptr;
            const char* tail = end;
            int rc = sqlite3_prepare_v2(db_, p, WithTerminator(static_cast<size_t>(end - p)), &raw, &tail);
            Stmt st(raw);
            if (rc != SQLITE_OK) throw Failure(sqlite3_extended_errcode(db_), std::string_view(p, end - p));
            std::string_view text(p, static_cast<size_t>(tail - p));
            if (tail <= p) break;
            p = tail;
            if (!st) continue;  // only blanks or a comment
            RunStatement(st.get(), text, wantRows, out);
        }
        return out;
    }

    void RunStatement(sqlite3_stmt* st, std::string_view text, bool wantRows, StatementResult& out) {
        if (long native = 0; sqlite_faults::Active() && sqlite_faults::TakeStatementFault(FaultKey(), InTransaction(), native))
            throw BackendError({ErrorForNative(native, "Statement refused (simulated fault " +
                                                           std::to_string(native) + ").")});
        // A change (or a read inside a transaction's step) is not seen by an
        // open stream: those hold their rows first.
        if (!sqlite3_stmt_readonly(st)) HoldStreamsOnDatabase();
        const int ncol = sqlite3_column_count(st);
        if (ncol == 0 || !wantRows) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) throw Failure(rc, text);
            if (ncol == 0 && !sqlite3_stmt_readonly(st) && ChangesRows(text))
                out.changes = (out.changes < 0 ? 0 : out.changes) + sqlite3_changes(db_);
            if (ncol == 0 && !sqlite3_stmt_readonly(st) && ChangesSchema(text)) {
                nullables_.clear();
                tablaNullables_ = nullptr;
                guardadas_.clear();
            }
            return;
        }

        // Described after the first step: a statement made before another
        // connection changed the schema is made again there. A failure there
        // is told before describing reads anything that would replace its
        // message.
        int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Failure(rc, text);
        const size_t columnas = static_cast<size_t>(sqlite3_column_count(st));
        ResultSet rs;
        rs.columns.resize(columnas);
        std::vector<Read> how(columnas, Read::Raw);
        Describe(st, rs.columns, how);
        rs.rows.SetWidth(columnas);

        const size_t limite = maxRows_ > 0 ? static_cast<size_t>(maxRows_) : SIZE_MAX;
        while (rc == SQLITE_ROW) {
            Value* row = rs.rows.AddRow();
            try {
                ReadRow(st, rs.columns, how, row);
            } catch (...) {
                rs.rows.PopRow();
                throw;
            }
            if (rs.rows.size() >= limite) break;
            rc = sqlite3_step(st);
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw Failure(rc, text);
        DescribeComputed(rs, how);
        if (!out.rows) out.rows = std::move(rs);
    }

    // One row of `st` into `out` (a value per column), each value read as
    // `how` says.
    static void ReadRow(sqlite3_stmt* st, const std::vector<ColumnInfo>& columns, const std::vector<Read>& how,
                        Value* out) {
        const int ncol = static_cast<int>(columns.size());
        for (int i = 0; i < ncol; ++i) {
            const size_t c = static_cast<size_t>(i);
            const int tipo = sqlite3_column_type(st, i);
            switch (how[c]) {
                case Read::Raw:
                    ReadValueInto(st, i, tipo, out[c]);
                    continue;
                case Read::Text:
                case Read::Fixed:
                    if (tipo == SQLITE_TEXT) {
                        // Fixed-width text comes back padded to its width, as SQL Server gives it.
                        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                        out[c].SetText(t, static_cast<size_t>(sqlite3_column_bytes(st, i)),
                                       how[c] == Read::Fixed ? static_cast<size_t>(columns[c].definedSize) : 0);
                        continue;
                    }
                    [[fallthrough]];
                case Read::Date:
                    if (how[c] == Read::Date && tipo == SQLITE_TEXT) {
                        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                        const auto d =
                            DateTime::ParseIso(std::string_view(t, static_cast<size_t>(sqlite3_column_bytes(st, i))));
                        if (d) {
                            out[c] = Value(*d);
                            continue;
                        }
                    }
                    [[fallthrough]];
                case Read::Amount:
                    if (how[c] == Read::Amount && tipo == SQLITE_FLOAT) {
                        int64_t raw;
                        if (NearFourDecimals(sqlite3_column_double(st, i), raw)) {
                            out[c] = Value(Currency::FromRaw(raw));
                            continue;
                        }
                    }
                    [[fallthrough]];
                case Read::Convert: {
                    if (tipo == SQLITE_NULL) {
                        out[c] = Value(Value::Null);
                        continue;
                    }
                    out[c] = Convert(columns[c], ReadValue(st, i, tipo));
                    continue;
                }
            }
        }
    }

    // A query's rows stepped from its statement as they are asked for.
    class Stream final : public RowStream {
    public:
        // `primerPaso`: what the statement's first step, taken already, gave
        // (SQLITE_ROW or SQLITE_DONE).
        Stream(SqliteBackend& be, Stmt st, std::string text, int primerPaso)
            : RowStream(&be, std::vector<ColumnInfo>(static_cast<size_t>(sqlite3_column_count(st.get()))),
                        be.maxRows_),
              be_(be), st_(std::move(st)), text_(std::move(text)), how_(columns_.size(), Read::Raw),
              primerPaso_(primerPaso) {
            be.Describe(st_.get(), columns_, how_);
            for (size_t i = 0; i < how_.size(); ++i)
                if (how_[i] == Read::Raw) MarkComputed(i);
        }
        ~Stream() override { Release(); }

    private:
        bool Fetch(std::vector<Value>& row) override {
            const int rc = primerPaso_ >= 0 ? primerPaso_ : sqlite3_step(st_.get());
            primerPaso_ = -1;
            if (rc == SQLITE_ROW) {
                ReadRow(st_.get(), columns_, how_, row.data());
                return true;
            }
            if (rc == SQLITE_DONE) return false;
            throw be_.Failure(rc, text_);
        }
        void Release() noexcept override {
            if (st_) be_.DevuelveGuardada(text_, std::move(st_));
        }

        SqliteBackend& be_;
        Stmt st_;
        std::string text_;
        std::vector<Read> how_;
        int primerPaso_;
    };

    // A stored value brought to its column's type; an amount too large for the
    // type fails as SQL Server's conversion does.
    static Value Convert(const ColumnInfo& column, Value v) {
        try {
            return ConvertToColumnType(column, std::move(v));
        } catch (const vb::Error& e) {
            if (e.Number() == vb::err::kOverflow)
                throw BackendError({ErrorForNative(
                    8115, "Arithmetic overflow error converting expression to data type " +
                              std::string(column.type == adCurrency ? "money" : "numeric") + ".")});
            throw BackendError({ErrorForNative(245, "Conversion failed when converting the value of column '" +
                                                        column.name + "'.")});
        }
    }

    // As ReadValue, text kept in the room `v` had.
    static void ReadValueInto(sqlite3_stmt* st, int i, int tipo, Value& v) {
        if (tipo == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            v.SetText(t, static_cast<size_t>(sqlite3_column_bytes(st, i)));
            return;
        }
        v = ReadValue(st, i, tipo);
    }

    // Column i as stored; `tipo` its sqlite3_column_type.
    static Value ReadValue(sqlite3_stmt* st, int i, int tipo) {
        switch (tipo) {
            case SQLITE_INTEGER:
                return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
            case SQLITE_FLOAT:
                return Value(sqlite3_column_double(st, i));
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                return Value(std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, i))));
            }
            case SQLITE_BLOB: {
                const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(st, i));
                return Value(Bytes(b, b + sqlite3_column_bytes(st, i)));
            }
            default:
                return Value(Value::Null);
        }
    }

    // Column descriptions from the declared types; columns with none (computed
    // ones) are described after the rows are read, from their values.
    void Describe(sqlite3_stmt* st, std::vector<ColumnInfo>& cols, std::vector<Read>& how) {
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            ColumnInfo& c = cols[static_cast<size_t>(i)];
            const char* decl = sqlite3_column_decltype(st, i);
            if (decl && *decl) {
                auto tipo = declaredTypes_.find(std::string_view(decl));
                if (tipo == declaredTypes_.end()) tipo = declaredTypes_.emplace(decl, DeclaredType(decl)).first;
                c.type = tipo->second.info.type;
                c.definedSize = tipo->second.info.definedSize;
                c.precision = tipo->second.info.precision;
                c.numericScale = tipo->second.info.numericScale;
                how[static_cast<size_t>(i)] = tipo->second.how;
            }
            const char* name = sqlite3_column_name(st, i);
            c.name = name ? name : "";
            c.nullable = true;
            const char* table = sqlite3_column_table_name(st, i);
            const char* origin = sqlite3_column_origin_name(st, i);
            if (table && origin) {
                c.baseTable = table;
                c.baseColumn = origin;
                c.nullable = Nullable(sqlite3_column_database_name(st, i), table, origin);
            }
        }
    }

    // A declared type's description, and how its values are read.
    struct Declarado {
        ColumnInfo info;
        Read how;
    };
    static Declarado DeclaredType(const char* decl) {
        const ColumnInfo c = ColumnInfoFromTypeName(decl);
        const bool amount =
            c.type == adCurrency || ((c.type == adNumeric || c.type == adDecimal) && c.numericScale <= 4);
        const bool texto = c.type == adVarChar || c.type == adVarWChar || c.type == adLongVarChar ||
                           c.type == adLongVarWChar || c.type == adGUID;
        const bool fijo = (c.type == adChar || c.type == adWChar) && c.definedSize > 0;
        const bool fecha = c.type == adDate || c.type == adDBTimeStamp;
        return {c, amount  ? Read::Amount
                   : texto ? Read::Text
                   : fijo  ? Read::Fixed
                   : fecha ? Read::Date
                           : Read::Convert};
    }

    // Whether a table's column takes NULL, looked up once per column until
    // this connection changes the schema (each lookup walks the table's
    // columns: repeated for every column of every statement it costs more
    // than many a statement).
    bool Nullable(const char* base, const char* table, const char* column) {
        // By table, then by column; the columns of a statement mostly come
        // from one table, whose entry is kept at hand between them.
        const std::string_view b = base ? base : "", t = table;
        if (!tablaNullables_ || tablaNullables_->base != b || tablaNullables_->tabla != t) {
            auto it = nullables_.find(t);
            if (it == nullables_.end()) it = nullables_.try_emplace(std::string(t)).first;
            auto& bases = it->second;
            const auto esta = std::find_if(bases.begin(), bases.end(), [&](const auto& n) { return n->base == b; });
            if (esta != bases.end()) {
                tablaNullables_ = esta->get();
            } else {
                bases.push_back(std::make_unique<NullablesDeTabla>());
                bases.back()->base = b;
                bases.back()->tabla = t;
                tablaNullables_ = bases.back().get();
            }
        }
        auto& columnas = tablaNullables_->columnas;
        if (const auto it = columnas.find(std::string_view(column)); it != columnas.end()) return it->second;
        bool nullable = true;
        int notNull = 0, primaryKey = 0, autoinc = 0;
        if (sqlite3_table_column_metadata(db_, base, table, column, nullptr, nullptr, &notNull, &primaryKey,
                                          &autoinc) == SQLITE_OK)
            nullable = !notNull && !primaryKey;
        columnas.emplace(column, nullable);
        return nullable;
    }

    static void DescribeComputed(ResultSet& rs, const std::vector<Read>& how) {
        for (size_t i = 0; i < rs.columns.size(); ++i)
            if (how[i] == Read::Raw) DescribeComputedColumn(rs, i);
    }

    static bool ChangesRows(std::string_view text) {
        size_t i = 0;
        std::string verb = UpperWord(text, i);
        return verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "REPLACE" || verb == "WITH";
    }

    static bool ChangesSchema(std::string_view text) {
        size_t i = 0;
        std::string verb = UpperWord(text, i);
        return verb == "CREATE" || verb == "ALTER" || verb == "DROP";
    }

    // The rewrite refused the text: word it as SQL Server's parser would,
    // naming the token the rewrite points at.
    // An unclosed quote gives two errors, 105 and then 102, as on SQL Server.
    static std::vector<ProviderError> DialectFailure(std::string_view msg, std::string_view tsqlText) {
        size_t offset = std::string_view::npos;
        if (size_t at = msg.rfind(" at offset "); at != std::string_view::npos)
            offset = std::strtoul(std::string(msg.substr(at + 11)).c_str(), nullptr, 10);
        if (StartsWith(msg, "Unclosed quotation mark") && offset < tsqlText.size()) {
            std::string rest(tsqlText.substr(offset + 1));
            return {ErrorForNative(105, "Unclosed quotation mark after the character string '" + rest + "'."),
                    ErrorForNative(102, "Incorrect syntax near '" + rest + "'.")};
        }
        std::string token;
        if (size_t near = msg.find("near '"); near != std::string_view::npos) {
            size_t close = msg.find('\'', near + 6);
            token = std::string(msg.substr(near + 6, close == std::string_view::npos ? close : close - near - 6));
        } else if (offset < tsqlText.size()) {
            size_t e = offset;
            while (e < tsqlText.size() && IsWordChar(tsqlText[e])) ++e;
            token = std::string(tsqlText.substr(offset, std::max<size_t>(e - offset, 1)));
        } else {
            token = LastToken(tsqlText);
        }
        return {ErrorForNative(102, "Incorrect syntax near '" + token + "'.")};
    }

    BackendError Failure(int code, std::string_view sql) {
        std::string msg = sqlite3_errmsg(db_);
        return BackendError({Translate(code, msg, sql)});
    }

    // The error SQL Server would give for what SQLite reported.
    ProviderError Translate(int code, const std::string& msg, std::string_view sql) {
        long native = 0;
        std::string rest;
        if (SplitNativePrefix(msg, native, rest)) return ErrorForNative(native, std::move(rest));

        const int primary = code & 0xff;
        switch (primary) {
            case SQLITE_CONSTRAINT:
                return Constraint(code, msg, sql);
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return ErrorForNative(1222, "Lock request time out period exceeded.");
            case SQLITE_IOERR:
            case SQLITE_CANTOPEN:
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                alive_ = false;
                return LinkBroken();
            case SQLITE_MISMATCH:
                return ErrorForNative(245, "Conversion failed when converting the varchar value to data type int.");
            case SQLITE_READONLY:
                return ErrorForNative(3906, "Failed to update database \"" + dbName_ +
                                                "\" because the database is read-only.");
            case SQLITE_ERROR:
                return CompileError(msg, sql);
            default:
                return ErrorForNative(0, msg);
        }
    }

    ProviderError CompileError(const std::string& msg, std::string_view sql) {
        std::string_view m = msg;
        auto between = [&](std::string_view prefix, std::string_view suffix, std::string& out) {
            if (!StartsWith(m, prefix) || m.size() < prefix.size() + suffix.size()) return false;
            if (m.substr(m.size() - suffix.size()) != suffix) return false;
            out = std::string(m.substr(prefix.size(), m.size() - prefix.size() - suffix.size()));
            return true;
        };
        std::string x;
        if (between("near \"", "\": syntax error", x))
            return ErrorForNative(102, "Incorrect syntax near '" + x + "'.");
        if (m == "incomplete input")
            return ErrorForNative(102, "Incorrect syntax near '" + LastToken(sql) + "'.");
        if (between("unrecognized token: \"", "\"", x)) {
            if (!x.empty() && x.front() == '\'')
                return ErrorForNative(105, "Unclosed quotation mark after the character string '" + x.substr(1) + "'.");
            return ErrorForNative(102, "Incorrect syntax near '" + x + "'.");
        }
        if (between("no such table: ", "", x)) {
            x = WithoutSchema(x);
            Shape sh = ShapeOf(sql);
            if (sh.verb == "DROP" && sh.object == "TABLE")
                return ErrorForNative(3701, "Cannot drop the table '" + x +
                                                "', because it does not exist or you do not have permission.");
            return ErrorForNative(208, "Invalid object name '" + x + "'.");
        }
        if (between("no such view: ", "", x))
            return ErrorForNative(3701, "Cannot drop the view '" + WithoutSchema(x) +
                                            "', because it does not exist or you do not have permission.");
        if (between("no such index: ", "", x))
            return ErrorForNative(3701, "Cannot drop the index '" + WithoutSchema(x) +
                                            "', because it does not exist or you do not have permission.");
        if (between("no such column: ", "", x))
            return ErrorForNative(207, "Invalid column name '" + AfterLastDot(x) + "'.");
        if (StartsWith(m, "table ")) {
            size_t at = m.find(" has no column named ");
            if (at != std::string_view::npos)
                return ErrorForNative(207, "Invalid column name '" +
                                               std::string(m.substr(at + std::strlen(" has no column named "))) + "'.");
            if (m.find(" columns but ") != std::string_view::npos)
                return ErrorForNative(213, "Column name or number of supplied values does not match table definition.");
        }
        if (between("ambiguous column name: ", "", x))
            return ErrorForNative(209, "Ambiguous column name '" + AfterLastDot(x) + "'.");
        if (between("no such function: ", "", x))
            return ErrorForNative(195, "'" + x + "' is not a recognized built-in function name.");
        for (std::string_view kind : {"table ", "view "}) {
            if (between(kind, " already exists", x)) {
                if (x.size() >= 2 && x.front() == '"' && x.back() == '"') x = x.substr(1, x.size() - 2);
                return ErrorForNative(2714, "There is already an object named '" + WithoutSchema(x) +
                                                "' in the database.");
            }
        }
        if (between("index ", " already exists", x)) {
            Shape sh = ShapeOf(sql);
            return ErrorForNative(1913, "The operation failed because an index or statistics with name '" +
                                            WithoutSchema(x) + "' already exists on table '" + sh.table + "'.");
        }
        if (between("duplicate column name: ", "", x)) {
            Shape sh = ShapeOf(sql);
            return ErrorForNative(2705, "Column names in each table must be unique. Column name '" + x +
                                            "' in table '" + sh.table + "' is specified more than once.");
        }
        if (m.find(" values for ") != std::string_view::npos) {
            long values = std::strtol(msg.c_str(), nullptr, 10);
            long columns = std::strtol(msg.c_str() + msg.find(" values for ") + 12, nullptr, 10);
            if (values < columns)
                return ErrorForNative(109, "There are more columns in the INSERT statement than values specified in the "
                                           "VALUES clause. The number of values in the VALUES clause must match the number "
                                           "of columns specified in the INSERT statement.");
            return ErrorForNative(110, "There are fewer columns in the INSERT statement than values specified in the "
                                       "VALUES clause. The number of values in the VALUES clause must match the number "
                                       "of columns specified in the INSERT statement.");
        }
        if (m == "cannot commit - no transaction is active")
            return ErrorForNative(3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
        if (m == "cannot rollback - no transaction is active")
            return ErrorForNative(3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
        return ErrorForNative(0, msg);
    }

    // "UNIQUE constraint failed: T.a, T.b" -> table T, columns a, b.
    static void ConstraintColumns(std::string_view m, std::string& table, std::vector<std::string>& columns) {
        size_t colon = m.find(": ");
        if (colon == std::string_view::npos) return;
        std::string_view list = m.substr(colon + 2);
        while (!list.empty()) {
            size_t comma = list.find(", ");
            std::string_view item = list.substr(0, comma);
            size_t dot = item.find('.');
            if (dot != std::string_view::npos) {
                if (table.empty()) table = std::string(item.substr(0, dot));
                columns.emplace_back(item.substr(dot + 1));
            } else {
                columns.emplace_back(item);
            }
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 2);
        }
    }

    ProviderError Constraint(int code, const std::string& msg, std::string_view sql) {
        std::string_view m = msg;
        Shape sh = ShapeOf(sql);
        const std::string verb = sh.verb.empty() ? std::string("INSERT") : sh.verb;
        switch (code) {
            case SQLITE_CONSTRAINT_PRIMARYKEY: {
                std::string table;
                std::vector<std::string> cols;
                ConstraintColumns(m, table, cols);
                if (table.empty()) table = sh.table;
                return ErrorForNative(2627, "Violation of PRIMARY KEY constraint 'PK_" + table +
                                                "'. Cannot insert duplicate key in object 'dbo." + table + "'.");
            }
            case SQLITE_CONSTRAINT_UNIQUE: {
                std::string table, index;
                std::vector<std::string> cols;
                if (StartsWith(m, "UNIQUE constraint failed: index '")) {
                    index = std::string(m.substr(std::strlen("UNIQUE constraint failed: index '")));
                    if (!index.empty() && index.back() == '\'') index.pop_back();
                    table = sh.table;
                } else {
                    ConstraintColumns(m, table, cols);
                    index = UniqueIndexName(table, cols);
                }
                return ErrorForNative(2601, "Cannot insert duplicate key row in object 'dbo." + table +
                                                "' with unique index '" + index + "'.");
            }
            case SQLITE_CONSTRAINT_NOTNULL: {
                std::string table;
                std::vector<std::string> cols;
                ConstraintColumns(m, table, cols);
                std::string column = cols.empty() ? std::string() : cols.front();
                return ErrorForNative(515, "Cannot insert the value NULL into column '" + column + "', table '" +
                                               (table.empty() ? sh.table : table) +
                                               "'; column does not allow nulls. " +
                                               (verb == "UPDATE" ? "UPDATE" : "INSERT") + " fails.");
            }
            case SQLITE_CONSTRAINT_CHECK: {
                std::string name;
                if (size_t colon = m.find(": "); colon != std::string_view::npos) name = m.substr(colon + 2);
                return CheckFailure(name, sh);
            }
            case SQLITE_CONSTRAINT_FOREIGNKEY:
                return ForeignKeyFailure(sh);
            default:
                // A trigger's RAISE or anything else the engine refuses.
                return ErrorForNative(code == SQLITE_CONSTRAINT_TRIGGER ? 50000 : 547, msg);
        }
    }

    ProviderError CheckFailure(const std::string& name, const Shape& sh) {
        auto hasPrefix = [&](std::string_view p) {
            return name.size() > p.size() && IEquals(std::string_view(name).substr(0, p.size()), p);
        };
        if (hasPrefix("len_")) return ErrorForNative(8152, "String or binary data would be truncated.");
        if (hasPrefix("num_"))
            return ErrorForNative(245, "Conversion failed when converting the varchar value to data type " +
                                           ColumnTypeName(sh.table, name.substr(4), "int") + ".");
        if (hasPrefix("dec_")) {
            std::string type = ColumnTypeName(sh.table, name.substr(4), "numeric");
            if (type == "decimal") type = "numeric";
            if (type == "real") type = "float";
            return ErrorForNative(8114, "Error converting data type varchar to " + type + ".");
        }
        if (hasPrefix("date_"))
            return ErrorForNative(241, "Conversion failed when converting date and/or time from character string.");
        std::string text = "The " + (sh.verb.empty() ? std::string("INSERT") : sh.verb) +
                           " statement conflicted with the CHECK constraint \"" + name +
                           "\". The conflict occurred in database \"" + dbName_ + "\"";
        if (!sh.table.empty()) text += ", table \"dbo." + sh.table + "\"";
        return ErrorForNative(547, text + ".");
    }

    ProviderError ForeignKeyFailure(const Shape& sh) {
        // SQLite does not say which key failed; name the other table when only
        // one is involved.
        std::string verb = sh.verb.empty() ? std::string("INSERT") : sh.verb;
        std::vector<std::string> parents;
        if (!sh.table.empty()) parents = Strings("PRAGMA foreign_key_list(" + QuoteName(sh.table) + ")", 2);
        bool reference = verb == "DELETE" || (verb == "UPDATE" && parents.empty());
        std::vector<std::string> others;
        if (reference) {
            for (const auto& t : Strings("SELECT name FROM sqlite_schema WHERE type = 'table'", 0))
                for (const auto& p : Strings("PRAGMA foreign_key_list(" + QuoteName(t) + ")", 2))
                    if (IEquals(p, sh.table)) others.push_back(t);
        } else {
            others = parents;
        }
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end(), [](const auto& a, const auto& b) { return IEquals(a, b); }),
                     others.end());
        std::string text = "The " + verb + " statement conflicted with the " +
                           (reference ? "REFERENCE" : "FOREIGN KEY") + " constraint. The conflict occurred in database \"" +
                           dbName_ + "\"";
        if (others.size() == 1) text += ", table \"dbo." + others.front() + "\"";
        return ErrorForNative(547, text + ".");
    }

    // Declared type of a column, lower-case, without its size ("int", "money").
    std::string ColumnTypeName(const std::string& table, const std::string& column, const char* fallback) {
        const char* decl = nullptr;
        if (table.empty() ||
            sqlite3_table_column_metadata(db_, nullptr, table.c_str(), column.c_str(), &decl, nullptr, nullptr,
                                          nullptr, nullptr) != SQLITE_OK ||
            !decl)
            return fallback;
        std::string t;
        for (const char* c = decl; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
            t += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        return t.empty() ? std::string(fallback) : t;
    }

    // Name of the unique index of a table over exactly these columns.
    std::string UniqueIndexName(const std::string& table, const std::vector<std::string>& cols) {
        if (table.empty()) return {};
        Stmt list;
        sqlite3_stmt* raw = nullptr;
        std::string sql = "PRAGMA index_list(" + QuoteName(table) + ")";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return {};
        list.reset(raw);
        while (sqlite3_step(list.get()) == SQLITE_ROW) {
            if (!sqlite3_column_int(list.get(), 2)) continue;
            std::string index = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 1));
            std::vector<std::string> icols = Strings("PRAGMA index_info(" + QuoteName(index) + ")", 2);
            if (icols.size() == cols.size() &&
                std::equal(icols.begin(), icols.end(), cols.begin(), [](const auto& a, const auto& b) { return IEquals(a, b); }))
                return index;
        }
        return {};
    }

    // One text column of every row of a query; empty when it fails.
    std::vector<std::string> Strings(const std::string& sql, int column) {
        std::vector<std::string> out;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return out;
        Stmt st(raw);
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st.get(), column);
            out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        return out;
    }

    sqlite3* db_;
    std::string file_;
    std::string dbName_;
    // Column descriptions by declared type, and NULL-ness by database, table
    // and column (Describe).
    struct HashVista {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Declarado, HashVista, std::equal_to<>> declaredTypes_;
    struct NullablesDeTabla {
        std::string base, tabla;
        std::unordered_map<std::string, bool, HashVista, std::equal_to<>> columnas;
    };
    // By table, then database (found without making a key).
    std::unordered_map<std::string, std::vector<std::unique_ptr<NullablesDeTabla>>, HashVista, std::equal_to<>>
        nullables_;
    NullablesDeTabla* tablaNullables_ = nullptr;                   // the table looked up last
    // The rewrite of each batch text seen lately (it depends on the text
    // alone), texts up to kTextoGuardado long; emptied when it holds
    // kTraduccionesGuardadas of them.
    static constexpr size_t kTraduccionesGuardadas = 256, kTextoGuardado = 4096;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<tsql::Step>>> traducciones_;
    tsql::SeenOnce vistasUnaVez_;  // the texts rewritten once lately
    // The rewrites by shape: statements that differ only in their literals.
    tsql::ShapeTranslator formas_{kTraduccionesGuardadas};
    // The statements of the last streamed reads, reset, the newest last
    // (TomaGuardada); gone when this connection changes the schema.
    struct Guardada {
        std::string sql;
        Stmt st;
    };
    static constexpr size_t kGuardadas = 16;
    std::vector<Guardada> guardadas_;
    bool alive_ = true;
    int tranCount_ = 0;
    mutable std::string faultKey_;  // test faults only
    uint64_t breaksAtOpen_ = 0;
};

// Named as SQL Server names a database: the file's name without its folder and extension.
[[noreturn]] void CannotOpen(const std::string& file) {
    const std::string name = std::filesystem::path(file).stem().string();
    throw BackendError({ErrorForNative(
        4060, "Cannot open database \"" + name + "\" requested by the login. The login failed.")});
}

bool IsTrue(const std::string& v) {
    return v == "1" || IEquals(v, "true") || IEquals(v, "yes") || IEquals(v, "si");
}

}  // namespace

std::unique_ptr<Backend> OpenSqliteBackend(const ConnectionParams& p, int connectTimeoutSeconds) {
    std::string file = p.Get("DATA SOURCE");
    if (file.empty()) file = p.Get("DATABASE");
    const bool create = IsTrue(p.Get("CREATE"));
    const bool memory = file == ":memory:";
    if (file.empty()) CannotOpen(file);
    // A server that does not answer, set by a test (sqlite_faults.h).
    if (!memory && sqlite_faults::Active() && sqlite_faults::TakeFailedOpen(sqlite_faults::Key(file))) {
        throw BackendError({MakeError(
            17, "[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.", "08001",
            hr::kUnspecified)});
    }
    if (!memory) {
        std::error_code ec;
        auto status = std::filesystem::status(file, ec);
        if (std::filesystem::is_directory(status)) CannotOpen(file);
        if (!create && !std::filesystem::exists(status)) CannotOpen(file);
    }

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        CannotOpen(file);
    }
    sqlite3_extended_result_codes(db, 1);
    // 0 waits without limit, as ADO's ConnectionTimeout does.
    sqlite3_busy_timeout(db, connectTimeoutSeconds <= 0 || connectTimeoutSeconds > INT_MAX / 1000
                                 ? INT_MAX
                                 : connectTimeoutSeconds * 1000);
    auto backend = std::make_unique<SqliteBackend>(db, file);  // owns the handle from here

    if (sqlfuncs::Register(db) != SQLITE_OK) CannotOpen(file);
    // Reading the schema here tells a file that is not a database at once.
    char* msg = nullptr;
    int rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON; SELECT count(*) FROM sqlite_schema;", nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw BackendError({MakeError(0, "Login timeout expired", "HYT00", hr::kUnspecified)});
        CannotOpen(file);
    }
    backend->SetCommandTimeout(30);
    return backend;
}

}  // namespace ado
