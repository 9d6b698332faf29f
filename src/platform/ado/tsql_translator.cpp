/*
 * Turns T-SQL text into steps that hold SQLite statements. The constructor lexes the source once,
 * and the methods then work on half-open token ranges [b, e), mostly moving an index i forward as
 * they read. Batch and Single are the entries: OneStatement settles control flow and transactions,
 * StatementEnd finds where a statement stops, and Simple writes it. Expression text is built
 * bottom-up from Emit through EmitSeq, EmitChain, Term, Primary and NameOrCall to Call, which goes
 * back to Emit for its arguments. Three pieces of state link calls that do not pass them along:
 * depth_ for nesting, skipB_ and skipE_ for a clause to leave out, and bareCall_ for a collation
 * to leave off. Input that cannot be read ends in a DialectError.
 */
#include "platform/ado/tsql_translator.h"
#include "platform/util/text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ado::tsql {

namespace {

using lex::K;
using lex::T;

// One level of the rewrite's recursion; past lex::kMaxNesting the statement is
// refused before the stack runs out.
class Nested {
public:
    // The check comes before the count: when the constructor throws, the destructor does not run,
    // so a refused level must not have been added to depth_.
    explicit Nested(int& depth) : depth_(depth) {
        if (depth_ >= lex::kMaxNesting) throw DialectError(lex::kTooDeep);
        ++depth_;
    }
    ~Nested() { --depth_; }
    // A copy would lower the counter a second time when it is destroyed.
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    // The translator's own counter, shared by OneStatement, Emit and the sign case of Primary, so
    // nested statements and nested expressions draw on one limit. The condition of an IF inside
    // another IF is written at the third level: two statements and one Emit.
    int& depth_;
};

// Tells Out::Put which neighbours would run together without a space. Quotes count because 'a' and
// 'b' set side by side would read as one literal with a doubled quote in it; bytes from 0x80 up
// count as parts of names outside ASCII.
bool IsWordChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u >= 0x80 || c == '"' || c == '\'';
}

// Keywords that begin a statement of their own.
bool StartsStatement(K k) {
    // If ends its condition at these words, and StatementEnd falls back on them after handling the
    // ones that depend on context. WITH is not among them, since it also opens hints and options
    // inside a statement; a common table expression after another statement therefore needs a
    // semicolon before it.
    switch (k) {
        case K::SELECT: case K::INSERT: case K::UPDATE: case K::DELETE: case K::CREATE:
        case K::ALTER: case K::DROP: case K::TRUNCATE: case K::IF: case K::BEGIN: case K::COMMIT:
        case K::ROLLBACK: case K::SAVE: case K::USE: case K::GO: case K::PRINT: case K::EXEC:
        case K::EXECUTE: case K::DECLARE: case K::SET: case K::RETURN: case K::WHILE:
        case K::RAISERROR: case K::MERGE: case K::GRANT: case K::REVOKE: case K::DENY:
        case K::WAITFOR: case K::BREAK: case K::CONTINUE: case K::FETCH: case K::OPEN:
        case K::CLOSE: case K::DEALLOCATE:
            return true;
        default:
            return false;
    }
}

// The comparison ignores case. INDEX is not in the list because it takes a value, which
// IsHintGroup has to step over itself.
bool IsHintWord(std::string_view w) {
    static constexpr std::array<std::string_view, 23> kHints = {
        "NOLOCK", "READUNCOMMITTED", "READCOMMITTED", "READCOMMITTEDLOCK", "REPEATABLEREAD",
        "SERIALIZABLE", "HOLDLOCK", "UPDLOCK", "XLOCK", "ROWLOCK", "PAGLOCK", "TABLOCK", "TABLOCKX",
        "NOWAIT", "READPAST", "NOEXPAND", "FORCESEEK", "FORCESCAN", "KEEPIDENTITY", "KEEPDEFAULTS",
        "IGNORE_CONSTRAINTS", "IGNORE_TRIGGERS", "SNAPSHOT"};
    for (auto h : kHints) {
        if (lex::EqualsNoCase(w, h)) return true;
    }
    return false;
}

// The collation a result of a rewritten function carries, so that later comparisons in SQLite
// follow the rules of T-SQL text or dates; CollateFor gives its SQL.
enum class Coll { None, Text, Date };

// Chooses how Call builds the replacement text.
enum class Fn {
    Rename,     // same arguments, another name
    Fixed,      // no arguments: replaced by the target text
    DatePart,   // first argument is a date part word
    // CONVERT(type, value, style): the type comes first and is handed on as a quoted string. The
    // TRY form differs in its target alone.
    Convert,
    TryConvert,
    // CAST(value AS type): written with the same target as CONVERT, so the two parts change
    // places.
    Cast,
    TryCast,
};

struct FnInfo {
    std::string_view name;  // T-SQL name, lower case
    // For Fn::Fixed the whole expression with its parentheses; for the other kinds a bare function
    // name, to which Call adds the argument list.
    std::string_view target;
    Fn kind;
    // Call replaces this for the CONVERT and CAST kinds with the collation of the type they name.
    Coll coll;
};

// Sorted by name.
constexpr FnInfo kFunctions[] = {
    {"ascii", "tsql_ascii", Fn::Rename, Coll::None},
    {"cast", "tsql_convert", Fn::Cast, Coll::None},
    {"ceiling", "tsql_ceiling", Fn::Rename, Coll::None},
    {"char", "tsql_char", Fn::Rename, Coll::Text},
    {"charindex", "tsql_charindex", Fn::Rename, Coll::None},
    {"coalesce", "coalesce", Fn::Rename, Coll::Date},
    {"convert", "tsql_convert", Fn::Convert, Coll::None},
    {"count_big", "count", Fn::Rename, Coll::None},
    {"datalength", "tsql_datalength", Fn::Rename, Coll::None},
    {"dateadd", "tsql_dateadd", Fn::DatePart, Coll::Date},
    {"datediff", "tsql_datediff", Fn::DatePart, Coll::None},
    {"datename", "tsql_datename", Fn::DatePart, Coll::Text},
    {"datepart", "tsql_datepart", Fn::DatePart, Coll::None},
    {"day", "tsql_day", Fn::Rename, Coll::None},
    {"floor", "tsql_floor", Fn::Rename, Coll::None},
    // The suite's own function: the date of a date and time, at midnight.
    {"fn_solo_fecha", "tsql_fn_solo_fecha", Fn::Rename, Coll::Date},
    {"getdate", "tsql_getdate()", Fn::Fixed, Coll::Date},
    {"getutcdate", "tsql_getutcdate()", Fn::Fixed, Coll::Date},
    {"host_name", "tsql_host_name()", Fn::Fixed, Coll::Text},
    {"ident_current", "tsql_ident_current", Fn::Rename, Coll::None},
    {"isdate", "tsql_isdate", Fn::Rename, Coll::None},
    // The type of ISNULL/COALESCE is the type of its arguments: TSQLDATE compares
    // dates as dates and any other text as TSQL does.
    {"isnull", "ifnull", Fn::Rename, Coll::Date},
    {"isnumeric", "tsql_isnumeric", Fn::Rename, Coll::None},
    {"left", "tsql_left", Fn::Rename, Coll::Text},
    {"len", "tsql_len", Fn::Rename, Coll::None},
    {"lower", "tsql_lower", Fn::Rename, Coll::Text},
    {"ltrim", "ltrim", Fn::Rename, Coll::Text},
    {"month", "tsql_month", Fn::Rename, Coll::None},
    {"nchar", "tsql_nchar", Fn::Rename, Coll::Text},
    {"newid", "tsql_newid()", Fn::Fixed, Coll::None},
    {"object_id", "tsql_object_id", Fn::Rename, Coll::None},
    {"patindex", "tsql_patindex", Fn::Rename, Coll::None},
    {"power", "tsql_power", Fn::Rename, Coll::None},
    {"replace", "tsql_replace", Fn::Rename, Coll::Text},
    {"replicate", "tsql_replicate", Fn::Rename, Coll::Text},
    {"reverse", "tsql_reverse", Fn::Rename, Coll::Text},
    {"right", "tsql_right", Fn::Rename, Coll::Text},
    {"round", "tsql_round", Fn::Rename, Coll::None},
    {"rtrim", "rtrim", Fn::Rename, Coll::Text},
    {"scope_identity", "last_insert_rowid()", Fn::Fixed, Coll::None},
    {"space", "tsql_space", Fn::Rename, Coll::Text},
    {"str", "tsql_str", Fn::Rename, Coll::Text},
    {"stuff", "tsql_stuff", Fn::Rename, Coll::Text},
    {"substring", "tsql_substring", Fn::Rename, Coll::Text},
    {"sysdatetime", "tsql_getdate()", Fn::Fixed, Coll::Date},
    {"try_cast", "tsql_try_convert", Fn::TryCast, Coll::None},
    {"try_convert", "tsql_try_convert", Fn::TryConvert, Coll::None},
    {"upper", "tsql_upper", Fn::Rename, Coll::Text},
    {"year", "tsql_year", Fn::Rename, Coll::None},
};

// FindFunction searches by halves, and an entry out of order would be missed without any error,
// leaving a T-SQL name in the output. The test is strict, so a name entered twice stops the build
// as well.
constexpr bool SortedByName() {
    for (size_t i = 1; i < std::size(kFunctions); ++i) {
        if (!(kFunctions[i - 1].name < kFunctions[i].name)) return false;
    }
    return true;
}
static_assert(SortedByName(), "kFunctions must stay sorted by name");

// The name must already be in lower case. lower_bound gives the first entry not below it, which
// may be another name: "sum" lands on "sysdatetime", so equality is tested before it counts as
// found. A null result tells Call to keep the function as written.
const FnInfo* FindFunction(std::string_view lowerName) {
    auto it = std::lower_bound(std::begin(kFunctions), std::end(kFunctions), lowerName,
                               [](const FnInfo& f, std::string_view n) { return f.name < n; });
    if (it != std::end(kFunctions) && it->name == lowerName) return &*it;
    return nullptr;
}

// The text begins with a space so that it can be added straight after a closing parenthesis;
// Coll::None gives an empty view, which adds nothing.
std::string_view CollateFor(Coll c) {
    switch (c) {
        case Coll::Text: return " COLLATE TSQL";
        case Coll::Date: return " COLLATE TSQLDATE";
        default: return {};
    }
}

// Collation a converted value gets, from the SQL Server type name.
Coll CollForType(std::string_view type) {
    // Takes the lower-case text made by TypeText and cuts it at the length: "varchar(10)" is
    // compared as "varchar". Without a parenthesis find gives npos and the whole text is kept.
    auto base = type.substr(0, type.find('('));
    if (base == "char" || base == "varchar" || base == "nchar" || base == "nvarchar" || base == "text" ||
        base == "ntext" || base == "sysname") {
        return Coll::Text;
    }
    if (base == "datetime" || base == "smalldatetime" || base == "date" || base == "datetime2" ||
        base == "datetimeoffset") {
        return Coll::Date;
    }
    return Coll::None;
}

// Looks for a digit from 1 to 9 before the exponent: "0.05" is not zero, while "0e5" is, since the
// digits after the e do not change that. Term uses it to keep a plain division when the divisor
// cannot be zero.
bool IsNonZeroNumber(std::string_view text) {
    for (char c : text) {
        if (c >= '1' && c <= '9') return true;
        if (c == 'e' || c == 'E') return false;
    }
    return false;
}

}  // namespace

// Joins one piece of text to the output, adding at most one space. Empty text returns before
// pending is cleared, so a space that is owed waits for the next real piece, and nothing is put
// before the first one.
void Out::Put(std::string_view text, bool space) {
    if (text.empty()) return;
    if (!s.empty()) {
        const char last = s.back();
        const char first = text.front();
        bool need = space || pending;
        if (!need && IsWordChar(last) && IsWordChar(first)) need = true;
        // Two minus signs side by side would open a line comment, and a slash followed by an
        // asterisk a block comment, swallowing the SQL after them.
        if (!need && ((last == '-' && first == '-') || (last == '/' && first == '*'))) need = true;
        if (need && last != ' ') s.push_back(' ');
    }
    s.append(text);
    pending = false;
}

// The source is kept beside its tokens because Original and IsGoLine read the text between tokens,
// which the tokens themselves do not hold.
Translator::Translator(std::string_view src) : src_(src), t_(lex::Lex(src)) {}

bool Translator::IsWord(int i, int e, std::string_view w) const {
    return i < e && t_[i].type == T::Word && lex::EqualsNoCase(Text(i), w);
}

// Copies the source from the start of the first token to the end of the last, so spacing and
// comments between them stay as written. An empty range gives an empty text.
std::string Translator::Original(int b, int e) const {
    if (b >= e) return {};
    const size_t from = t_[b].pos;
    const size_t to = t_[e - 1].pos + t_[e - 1].len;
    return std::string(src_.substr(from, to - from));
}

// Does not return, and CaseEnd relies on that for its last path. An index outside the tokens gives
// the message without the "near" part.
void Translator::Fail(int i, std::string_view what) const {
    std::string msg(what);
    if (i >= 0 && i < Size()) {
        msg += " near '";
        msg += Text(i);
        msg += "'";
    }
    throw DialectError(msg);
}

// ---------------------------------------------------------------------------
// Statements

std::vector<Step> Translator::Batch() {
    std::vector<Step> out;
    int i = 0;
    // Not a block, so an END met at this level is an error instead of a stop.
    Statements(i, Size(), out, false);
    return out;
}

// Reads the source as one statement. Control words and transactions need OneStatement; other text
// goes to Simple as a whole, without StatementEnd, so no keyword inside it can split it.
std::vector<Step> Translator::Single() {
    std::vector<Step> out;
    if (t_.empty()) return out;
    switch (Kw(0, Size())) {
        case K::IF: case K::BEGIN: case K::COMMIT: case K::ROLLBACK: case K::SAVE: case K::GO:
        case K::USE: case K::PRINT: {
            int i = 0;
            OneStatement(i, Size(), out);
            break;
        }
        case K::SET:
            // SET followed by something other than a variable sets a session option, such as SET
            // NOCOUNT ON, which has no work to do here; SET @x = 1 falls through and is written
            // like other statements.
            if (Size() > 1 && t_[1].type != T::Var) {
                Step s;
                s.kind = Step::Kind::Nothing;
                s.original = Original(0, Size());
                out.push_back(std::move(s));
                break;
            }
            [[fallthrough]];
        default: {
            // Semicolons at the end stay out of both the SQL and the original text of the step.
            int e = Size();
            while (e > 0 && t_[e - 1].type == T::Semi) --e;
            Simple(0, e, out);
        }
    }
    return out;
}

// Appends the steps of statement after statement. In a block it stops with i on the closing END,
// which the caller must step over; otherwise it runs up to e.
void Translator::Statements(int& i, int e, std::vector<Step>& out, bool block) {
    while (i < e) {
        if (t_[i].type == T::Semi) {
            ++i;
            continue;
        }
        const K k = Kw(i, e);
        if (k == K::END) {
            if (block) return;
            Fail(i, "Incorrect syntax");
        }
        // If takes the ELSE that belongs to it, so one found here has no IF before it.
        if (k == K::ELSE) Fail(i, "Incorrect syntax");
        // Moves i by at least one token on each path, as StatementEnd begins its search at i + 1;
        // the loop relies on that to finish.
        OneStatement(i, e, out);
    }
    // The range ran out before the END that a block needs.
    if (block) throw DialectError("Incorrect syntax: BEGIN without END");
}

// GO separates batches only on a line of its own (with an optional count).
bool Translator::IsGoLine(int i, int e) const {
    if (Kw(i, e) != K::GO) return false;
    // Looks at the source between the end of one token and the start of the next, because line
    // breaks are not tokens.
    auto newlineBetween = [&](int a, int b) {
        const size_t from = t_[a].pos + t_[a].len;
        return src_.substr(from, t_[b].pos - from).find('\n') != std::string_view::npos;
    };
    // The first token of the source needs no line break before it. In SELECT 1 GO on one line this
    // test fails, and the word is left to be an alias.
    if (i > 0 && !newlineBetween(i - 1, i)) return false;
    int last = i;
    // A number on the same line is the repeat count, as in GO 5, and the line break must then come
    // after the number.
    if (i + 1 < e && t_[i + 1].type == T::Number && !newlineBetween(i, i + 1)) last = i + 1;
    // Compares with the size of the whole source and not with e, since what else stands on the
    // line does not depend on the range being read.
    return last + 1 >= Size() || newlineBetween(last, last + 1);
}

// Steps over an optional transaction name or variable. Reserved words are refused so that in
// COMMIT SELECT 1 the SELECT stays the next statement; GO is refused by name so that it can still
// separate batches.
int Translator::SkipTransactionName(int i, int e) const {
    if (i < e && (t_[i].type == T::Var ||
                  (t_[i].type == T::Word && !lex::IsReserved(t_[i].kw) && t_[i].kw != K::GO))) {
        return i + 1;
    }
    return i;
}

// Reads the statement at i, appends its steps and leaves i on the token after it. Cases that break
// out of the switch are ordinary SQL and share the last three lines.
void Translator::OneStatement(int& i, int e, std::vector<Step>& out) {
    const Nested nested(depth_);
    const int b = i;
    const K k = Kw(i, e);
    // Makes a step that has a kind and its original text but no SQL, and moves i to `end`, so
    // callers can return at once.
    auto simpleStep = [&](Step::Kind kind, int end) {
        Step s;
        s.kind = kind;
        s.original = Original(b, end);
        out.push_back(std::move(s));
        i = end;
    };
    switch (k) {
        case K::GO: {
            // A GO that shares its line with other text is an ordinary word and is read as part of
            // a statement.
            if (!IsGoLine(i, e)) break;
            int end = i + 1;
            if (end < e && t_[end].type == T::Number) ++end;
            simpleStep(Step::Kind::Nothing, end);
            return;
        }
        case K::BEGIN: {
            // BEGIN opens a transaction, a TRY part or a plain block, and the next word decides
            // which.
            const K k1 = Kw(i + 1, e);
            if (k1 == K::TRAN || k1 == K::TRANSACTION || k1 == K::DISTRIBUTED) {
                int end = i + 2;
                // In BEGIN DISTRIBUTED TRAN t, `end` goes from i + 2 to i + 3 here, and
                // SkipTransactionName then takes it past t.
                if (k1 == K::DISTRIBUTED && (Kw(end, e) == K::TRAN || Kw(end, e) == K::TRANSACTION)) ++end;
                simpleStep(Step::Kind::Begin, SkipTransactionName(end, e));
                return;
            }
            if (k1 == K::TRY) {
                i += 2;
                // The steps go straight into the caller's list, with nothing to mark that they
                // came from a TRY.
                Statements(i, e, out, true);
                ++i;  // END
                if (Kw(i, e) == K::TRY) ++i;
                // The CATCH part runs only after an error; the steps of a batch
                // have no such path, so it is left out.
                if (Kw(i, e) == K::BEGIN && Kw(i + 1, e) == K::CATCH) {
                    i += 2;
                    // The steps are thrown away, but the part still has to be parsed: its own
                    // blocks and CASE expressions hold further ENDs, and skipping to the first one
                    // would stop too early. A syntax error in it is still raised.
                    std::vector<Step> ignored;
                    Statements(i, e, ignored, true);
                    ++i;
                    if (Kw(i, e) == K::CATCH) ++i;
                }
                return;
            }
            ++i;
            // A block adds no step of its own. Under an IF its statements all land in that branch,
            // because `out` is then the list of the branch.
            Statements(i, e, out, true);
            ++i;  // END
            return;
        }
        case K::COMMIT:
        case K::ROLLBACK: {
            int end = i + 1;
            const K k1 = Kw(end, e);
            if (k1 == K::TRAN || k1 == K::TRANSACTION || k1 == K::WORK) ++end;
            end = SkipTransactionName(end, e);
            simpleStep(k == K::COMMIT ? Step::Kind::Commit : Step::Kind::Rollback, end);
            return;
        }
        case K::SAVE:
            simpleStep(Step::Kind::Nothing, StatementEnd(i, e));
            return;
        case K::IF:
            If(i, e, out);
            return;
        case K::SET:
            // SET with a variable is an assignment and goes on to Simple; other forms leave a step
            // that does nothing.
            if (i + 1 < e && t_[i + 1].type == T::Var) break;
            simpleStep(Step::Kind::Nothing, StatementEnd(i, e));
            return;
        case K::USE:
        case K::PRINT:
            simpleStep(Step::Kind::Nothing, StatementEnd(i, e));
            return;
        default:
            break;
    }
    const int end = StatementEnd(i, e);
    Simple(i, end, out);
    i = end;
}

// Builds one IfExists step: a query that gives a row when the condition holds, and a list of steps
// for each branch.
void Translator::If(int& i, int e, std::vector<Step>& out) {
    const int b = i;
    ++i;
    const int c0 = i;
    // The condition runs up to the first keyword that begins a statement.
    int ce = c0;
    // A CASE in the condition has an ELSE and an END of its own. While one is open those words do
    // not end the condition, and its own END lowers the count again.
    int caseDepth = 0;
    while (ce < e) {
        const Token& tk = t_[ce];
        if (tk.type == T::Semi) break;
        if (tk.type == T::Word) {
            if (tk.kw == K::CASE) ++caseDepth;
            else if (tk.kw == K::END && caseDepth > 0) --caseDepth;
            else if (caseDepth == 0 && (StartsStatement(tk.kw) || tk.kw == K::ELSE || tk.kw == K::END)) break;
        }
        // Next passes over a parenthesised group, so the SELECT inside EXISTS (SELECT …) is not
        // taken for the statement after the condition.
        ce = Next(ce);
    }
    if (ce == c0) Fail(b, "Incorrect syntax: IF without a condition");

    Step s;
    s.kind = Step::Kind::IfExists;
    int existsOpen = -1;
    // Notes where the parenthesis of EXISTS opens. NOT is kept in the step's negate flag, and the
    // query itself tests the plain EXISTS.
    if (Kw(c0, e) == K::NOT && Kw(c0 + 1, e) == K::EXISTS && c0 + 2 < e && t_[c0 + 2].type == T::LParen) {
        s.negate = true;
        existsOpen = c0 + 2;
    } else if (Kw(c0, e) == K::EXISTS && c0 + 1 < e && t_[c0 + 1].type == T::LParen) {
        existsOpen = c0 + 1;
    }
    // Holds when the group is the entire condition. In IF NOT EXISTS (…) AND @a = 1 the
    // parenthesis closes before `ce`, so the other branch is taken.
    if (existsOpen >= 0 && t_[existsOpen].match + 1 == ce) {
        s.sql = "SELECT 1 WHERE EXISTS (" + Emit(existsOpen + 1, t_[existsOpen].match) + ")";
    } else {
        // The NOT is part of the text written below, and leaving the flag set would negate the
        // condition twice.
        s.negate = false;
        s.sql = "SELECT 1 WHERE " + Emit(c0, ce);
    }
    i = ce;
    if (i >= e || t_[i].type == T::Semi) Fail(b, "Incorrect syntax: IF without a statement");
    OneStatement(i, e, s.thenSteps);
    // T-SQL allows a semicolon before ELSE, so the search uses an index of its own. When no ELSE
    // follows, i stays put, and the semicolons are left for the caller and out of the original
    // text.
    int j = i;
    while (j < e && t_[j].type == T::Semi) ++j;
    if (Kw(j, e) == K::ELSE) {
        i = j + 1;
        if (i >= e) Fail(j, "Incorrect syntax");
        // ELSE IF needs nothing special: the inner IF becomes a single step in elseSteps.
        OneStatement(i, e, s.elseSteps);
    }
    // Taken last, when i is past both branches, so that the text covers the whole IF.
    s.original = Original(b, i);
    out.push_back(std::move(s));
}

// T-SQL statements need no semicolon between them, so the end is worked out from keywords and what
// stands before them. The result is e, a semicolon, a closing END or ELSE, or the first token of
// the next statement; it is at least i + 1.
int Translator::StatementEnd(int i, int e) const {
    K k0 = Kw(i, e);
    if (k0 == K::CREATE || k0 == K::ALTER) {
        const K k1 = Kw(i + 1, e);
        if (k1 == K::PROC || k1 == K::PROCEDURE || k1 == K::FUNCTION || k1 == K::TRIGGER) {
            // The body runs to the end of the batch.
            for (int j = i + 1; j < e; j = Next(j)) {
                if (IsGoLine(j, e)) return j;
            }
            return e;
        }
    }
    int j = i + 1;
    if (k0 == K::WITH) {
        // Common table expressions: the statement they serve decides the rest.
        for (; j < e; j = Next(j)) {
            const K k = Kw(j, e);
            if (k == K::SELECT || k == K::INSERT || k == K::UPDATE || k == K::DELETE || k == K::MERGE) {
                // The rules below must be those of the real statement. In WITH c AS (…) INSERT
                // INTO t SELECT … the SELECT goes on with the statement because k0 is now INSERT.
                k0 = k;
                ++j;
                break;
            }
            if (t_[j].type == T::Semi) return j;
        }
    }
    // What the statement has had so far, which tells whether a keyword continues it. `prev` is the
    // keyword of the token just before and is cleared by tokens that are not words; `prevComma`
    // says that token was a comma.
    bool sawValues = false, sawSelect = k0 == K::SELECT, sawSet = false;
    int caseDepth = 0;
    K prev = k0;
    bool prevComma = false;
    for (; j < e; j = Next(j)) {
        const Token& tk = t_[j];
        if (tk.type == T::Semi) return j;
        if (tk.type == T::Word) {
            const K k = tk.kw;
            if (k == K::CASE) {
                ++caseDepth;
            } else if (k == K::END) {
                // With no CASE open, this END closes the block around the statement and is left
                // for Statements.
                if (caseDepth == 0) return j;
                --caseDepth;
            } else if (caseDepth == 0) {
                if (k == K::ELSE) return j;
                bool starts = false;
                switch (k) {
                    case K::SELECT:
                        // A SELECT goes on after a set operator, in a cursor's FOR, after a view's
                        // AS, and once as the source of an INSERT. In INSERT INTO t (a) SELECT 1
                        // SELECT 2 the first sets sawSelect, so the second begins a statement.
                        starts = !(prev == K::UNION || prev == K::ALL || prev == K::EXCEPT ||
                                   prev == K::INTERSECT || prev == K::FOR ||
                                   (k0 == K::INSERT && !sawValues && !sawSelect) ||
                                   ((k0 == K::CREATE || k0 == K::ALTER) && prev == K::AS));
                        if (!starts) sawSelect = true;
                        break;
                    case K::INSERT:
                    case K::UPDATE:
                    case K::DELETE:
                        // These words also appear inside others: ON DELETE in a foreign key, FOR
                        // UPDATE in a cursor, THEN UPDATE in a MERGE, and the permissions that
                        // GRANT, REVOKE and DENY list.
                        starts = !(prev == K::ON || prev == K::FOR || prev == K::THEN || prev == K::NOT ||
                                   k0 == K::GRANT || k0 == K::REVOKE || k0 == K::DENY ||
                                   (prevComma && k0 == K::CREATE));
                        break;
                    case K::SET:
                        // An UPDATE owns its first SET, so in UPDATE t SET a = 1 SET NOCOUNT ON
                        // the second begins a statement. ON DELETE SET NULL and the SETs of a
                        // MERGE go on as well.
                        starts = !((k0 == K::UPDATE && !sawSet) || prev == K::DELETE || prev == K::UPDATE ||
                                   k0 == K::MERGE);
                        if (!starts) sawSet = true;
                        break;
                    case K::EXEC:
                    case K::EXECUTE:
                        // INSERT t EXEC p takes its rows from the procedure; once VALUES or a
                        // SELECT has supplied them, EXEC begins a statement.
                        starts = !(k0 == K::INSERT && !sawValues && !sawSelect);
                        break;
                    case K::DROP: {
                        // ALTER TABLE t DROP [COLUMN|CONSTRAINT] x goes on; DROP TABLE… begins.
                        const K k1 = Kw(j + 1, e);
                        starts = !(k0 == K::ALTER && (k1 == K::COLUMN || k1 == K::CONSTRAINT ||
                                                      !lex::IsReserved(k1)));
                        break;
                    }
                    case K::ALTER:
                        // ALTER TABLE t ALTER COLUMN c is still one statement.
                        starts = !(k0 == K::ALTER && Kw(j + 1, e) == K::COLUMN);
                        break;
                    case K::IF:
                        // Lets DROP TABLE IF EXISTS t go on past its IF.
                        starts = !(k0 == K::DROP || k0 == K::CREATE || k0 == K::ALTER);
                        break;
                    default:
                        starts = k == K::GO ? IsGoLine(j, e) : StartsStatement(k);
                        break;
                }
                if (starts) return j;
                // From here on a SELECT or an EXEC after INSERT … VALUES (…) is a statement of its
                // own.
                if (k == K::VALUES) sawValues = true;
            }
            prev = k == K::None ? K::None : k;
            prevComma = false;
        } else {
            prevComma = tk.type == T::Comma;
            prev = K::None;
        }
    }
    return e;
}

// Writes the one statement that fills [b, e). Table and index definitions go to their own methods,
// a few forms that SQLite words differently are rebuilt here, and the rest goes through Emit. An
// empty range gives no step.
void Translator::Simple(int b, int e, std::vector<Step>& out) {
    if (b >= e) return;
    const K k0 = Kw(b, e);
    const K k1 = Kw(b + 1, e);
    if (k0 == K::CREATE) {
        if (k1 == K::TABLE) return CreateTable(b, e, out);
        if (k1 == K::INDEX || k1 == K::UNIQUE || k1 == K::CLUSTERED || k1 == K::NONCLUSTERED) {
            return CreateIndex(b, e, out);
        }
    }
    if (k0 == K::ALTER && k1 == K::TABLE) return AlterTable(b, e, out);
    if (k0 == K::DROP && k1 == K::INDEX) return DropIndex(b, e, out);

    Step s;
    s.original = Original(b, e);
    // The range given to Emit starts on the parenthesis, so the argument list keeps its own pair,
    // and options after it stay out.
    if (k0 == K::RAISERROR && b + 1 < e && t_[b + 1].type == T::LParen) {
        // RAISERROR (text, severity, state) [WITH …]: an error of the batch's
        // own (50000) when the severity is above 10, as SQL Server raises it.
        s.sql = "SELECT tsql_raiserror" + Emit(b + 1, std::min(t_[b + 1].match + 1, e));
        out.push_back(std::move(s));
        return;
    }
    if (k0 == K::TRUNCATE && k1 == K::TABLE) {
        s.sql = "DELETE FROM " + Emit(b + 2, e);
        out.push_back(std::move(s));
        return;
    }
    if (k0 == K::INSERT && k1 != K::INTO && b + 1 < e) {
        // INSERT t … : SQLite wants INTO.
        s.sql = "INSERT INTO " + Emit(b + 1, e);
        out.push_back(std::move(s));
        return;
    }
    if (k0 == K::DELETE) {
        int j = b + 1;
        if (Kw(j, e) == K::FROM) ++j;
        std::string target;
        const int afterTarget = TableName(j, e, target);
        // A second FROM marks the joined form. In DELETE a FROM t a JOIN u ON … the target is the
        // alias a, and the scan finds the table t behind it. When no alias matches, as in DELETE t
        // FROM t JOIN u ON …, `table` keeps the target itself.
        if (Kw(afterTarget, e) == K::FROM) {
            // DELETE a FROM t a JOIN …: the rows of the target that the join yields.
            std::string table = target;
            for (int x = afterTarget + 1; x < e; x = Next(x)) {
                if (Kw(x, e) == K::WHERE) break;
                if (t_[x].type != T::Word && t_[x].type != T::Name) continue;
                if (!(Kw(x, e) == K::None || !lex::IsReserved(Kw(x, e)))) continue;
                std::string name;
                int y = TableName(x, e, name);
                if (Kw(y, e) == K::AS) ++y;
                if (y < e && (t_[y].type == T::Word || t_[y].type == T::Name) &&
                    lex::EqualsNoCase(Name(y), target)) {
                    table = name;
                    break;
                }
                // The loop's Next then goes on at y, the first token after the name just read.
                x = y - 1;
            }
            // SQLite deletes from one table without a join, so the join moves into a subquery that
            // yields row ids. The outer part names the real table; the inner part must use the
            // alias, since that is the name the join knows.
            s.sql = "DELETE FROM " + lex::QuoteName(table) + " WHERE rowid IN (SELECT " + lex::QuoteName(target) +
                    ".rowid FROM " + Emit(afterTarget + 1, e) + ")";
        } else {
            s.sql = "DELETE FROM " + Emit(j, e);
        }
        out.push_back(std::move(s));
        return;
    }
    if (k0 == K::SELECT) {
        // SELECT … INTO t FROM … makes a table from the rows.
        for (int j = b + 1; j < e; j = Next(j)) {
            const K k = Kw(j, e);
            if (k == K::FROM || k == K::UNION || k == K::WHERE) break;
            if (k == K::INTO && j + 1 < e && (t_[j + 1].type == T::Word || t_[j + 1].type == T::Name)) {
                std::string table;
                const int after = TableName(j + 1, e, table);
                const bool temp = !table.empty() && table[0] == '#';
                // INTO stands in the middle of the text to copy, so EmitSeq is told to jump over
                // it. With SELECT a INTO #t FROM u as tokens 0 to 5, the range is [2, 4) and
                // writing goes on at FROM.
                skipB_ = j;
                skipE_ = after;
                s.sql = std::string("CREATE ") + (temp ? "TEMP " : "") + "TABLE " + lex::QuoteName(table) +
                        " AS " + Emit(b, e);
                // No token has the index -1, so this turns the skipping off for the statements
                // that follow.
                skipB_ = skipE_ = -1;
                out.push_back(std::move(s));
                return;
            }
        }
    }
    s.sql = Emit(b, e);
    out.push_back(std::move(s));
}

// ---------------------------------------------------------------------------
// Expressions

std::string Translator::Emit(int b, int e) {
    const Nested nested(depth_);
    // A fresh output, so the text has no leading space and the caller decides what goes around it.
    // An empty range gives an empty text.
    Out o;
    EmitSeq(b, e, o);
    return std::move(o.s);
}

// Tells whether an operand begins at i. EmitSeq asks before it starts a chain, and EmitChain and
// Term ask before they take an operator, so Primary is entered on a token it can read.
bool Translator::PrimaryStart(int i, int e) const {
    if (i >= e) return false;
    const Token& tk = t_[i];
    switch (tk.type) {
        case T::Number: case T::String: case T::NString: case T::Binary: case T::Var: case T::Name:
        case T::LParen:
            return true;
        case T::Word:
            // LEFT and RIGHT are functions before a parenthesis and join words elsewhere.
            if (tk.kw == K::LEFT || tk.kw == K::RIGHT) return i + 1 < e && t_[i + 1].type == T::LParen;
            return !lex::IsReserved(tk.kw);
        case T::Op: {
            const std::string_view op = Text(i);
            // A sign counts when an operand follows it, perhaps after further signs. An asterisk
            // does not, which leaves the one in COUNT(*) to be copied as it is.
            return (op == "-" || op == "+" || op == "~") && PrimaryStart(i + 1, e);
        }
        default:
            return false;
    }
}

// Copies a range in order: operands go to EmitChain, SELECT to EmitSelect, and other tokens are
// written as they stand or dropped. Comparisons are copied here, so a = b + 1 is two chains with
// the = between them.
void Translator::EmitSeq(int b, int e, Out& o) {
    int i = b;
    while (i < e) {
        if (i == skipB_) {
            i = skipE_;
            // The dropped tokens held the space between their neighbours; this asks Put for one.
            o.pending = true;
            continue;
        }
        const Token& tk = t_[i];
        if (PrimaryStart(i, e)) {
            i = EmitChain(i, e, o);
            continue;
        }
        switch (tk.type) {
            case T::Word:
                switch (tk.kw) {
                    case K::WITH:
                        // Drops table hints, which SQLite does not have. The WITH of a common
                        // table expression fails this test and is copied.
                        if (i + 1 < e && t_[i + 1].type == T::LParen && IsHintGroup(i + 1)) {
                            i = t_[i + 1].match + 1;
                            o.pending = true;
                            continue;
                        }
                        break;
                    case K::SELECT:
                        i = EmitSelect(i, e, o);
                        continue;
                    case K::OPTION:
                        // Query hints have no SQLite form and are dropped with their parentheses.
                        if (i + 1 < e && t_[i + 1].type == T::LParen) {
                            i = t_[i + 1].match + 1;
                            o.pending = true;
                            continue;
                        }
                        break;
                    case K::COLLATE:
                        if (i + 1 < e && (t_[i + 1].type == T::Word || t_[i + 1].type == T::Name)) {
                            const std::string name = platform::text::LCase(Name(i + 1));
                            o.Put(Text(i), tk.space);
                            // Names that ask for case or byte order become BINARY and others TSQL:
                            // Latin1_General_CS_AS holds "_cs" once lowered, while
                            // Latin1_General_CI_AS does not. "binary" itself is SQLite's own name.
                            const bool exact = name.find("_cs") != std::string::npos || name.find("_bin") != std::string::npos ||
                                               name == "binary";
                            o.Put(exact ? "BINARY" : "TSQL", true);
                            i += 2;
                            continue;
                        }
                        break;
                    default:
                        break;
                }
                o.Put(Text(i), tk.space);
                ++i;
                continue;
            case T::Op: {
                const std::string_view op = Text(i);
                // SQLite lacks !< and !>. Not less than is the same as at least, and not greater
                // than the same as at most.
                if (op == "!<") o.Put(">=", tk.space);
                else if (op == "!>") o.Put("<=", tk.space);
                else o.Put(op, tk.space);
                ++i;
                continue;
            }
            default:
                o.Put(Text(i), tk.space);
                ++i;
                continue;
        }
    }
}

// SELECT [ALL|DISTINCT] TOP n [PERCENT] [WITH TIES] …: the limit moves to the
// end of this SELECT (after its ORDER BY).
int Translator::EmitSelect(int i, int e, Out& o) {
    // SELECT TOP 5 a FROM t ORDER BY a comes out as SELECT a FROM t ORDER BY a LIMIT 5. Without a
    // TOP just the word SELECT is written, and EmitSeq reads on from the next token.
    int j = i + 1;
    const K k1 = Kw(j, e);
    const int top = (k1 == K::DISTINCT || k1 == K::ALL) ? j + 1 : j;
    if (Kw(top, e) != K::TOP || top + 1 >= e) {
        o.Put(Text(i), t_[i].space);
        return i + 1;
    }
    std::string limit;
    int after = top + 1;
    if (t_[after].type == T::LParen) {
        // The parentheses stay, since TOP (@n + 1) may hold an expression.
        limit = "(" + Emit(after + 1, t_[after].match) + ")";
        after = t_[after].match + 1;
    } else if (t_[after].type == T::Number || t_[after].type == T::Var) {
        limit = std::string(Text(after));
        ++after;
    } else {
        Fail(after, "Incorrect syntax");
    }
    if (Kw(after, e) == K::PERCENT) {
        // TOP 100 PERCENT means every row; other percentages have no SQLite form.
        limit.clear();
        ++after;
    }
    if (Kw(after, e) == K::WITH && Kw(after + 1, e) == K::TIES) after += 2;

    // The end of this SELECT: the end of the range or a set operator.
    int end = after;
    while (end < e) {
        const K k = Kw(end, e);
        if (k == K::UNION || k == K::EXCEPT || k == K::INTERSECT) break;
        end = Next(end);
    }
    // SQLite does not take a LIMIT before a set operator, so a limited SELECT followed by one is
    // wrapped: SELECT * FROM (SELECT a FROM t LIMIT 5) UNION SELECT b FROM u.
    const bool compound = end < e && !limit.empty();
    if (compound) o.Put("SELECT * FROM (", t_[i].space);
    o.Put(Text(i), compound ? false : t_[i].space);
    if (top != j) o.Put(Text(j), t_[j].space);
    o.pending = true;
    // Writes into the same output and stops before the set operator, so that the LIMIT lands after
    // this SELECT's own ORDER BY.
    EmitSeq(after, end, o);
    if (!limit.empty()) o.Put("LIMIT " + limit, true);
    if (compound) o.Raw(")");
    return end;
}

// Reads operands joined by + - & | ^ from left to right, as T-SQL gives these one precedence, and
// puts the finished text out once. The operand's kind says what is known of its type and so which
// form a + can take.
int Translator::EmitChain(int i, int e, Out& o) {
    const bool space = t_[i].space;
    Operand acc = Term(i, e);
    while (i < e && t_[i].type == T::Op) {
        const std::string_view op = Text(i);
        const bool additive = op == "+" || op == "-" || op == "&" || op == "|" || op == "^";
        // A comparison, or an operator without an operand after it, ends the chain and is left for
        // EmitSeq.
        if (!additive || !PrimaryStart(i + 1, e)) break;
        const bool opSpace = t_[i].space;
        ++i;
        const bool rhsSpace = t_[i].space;
        Operand rhs = Term(i, e);
        if (op == "+") {
            if (acc.kind == Operand::Number && rhs.kind == Operand::Number) {
                acc.text += (opSpace ? " + " : "+");
                if (!opSpace && rhsSpace) acc.text += ' ';
                acc.text += rhs.text;
                // No longer a lone number, so a further + goes to tsql_add: 1 + 2 + x gives
                // tsql_add(1 + 2, x).
                acc.kind = Operand::Other;
            } else if (acc.kind == Operand::String && rhs.kind == Operand::String) {
                // Two literals are joined with SQLite's own operator. The kind stays String, so
                // 'a' + 'b' + 'c' becomes 'a' || 'b' || 'c'.
                acc.text += " || " + rhs.text;
            } else {
                // In T-SQL + adds numbers or joins texts by the type of its operands. Here the
                // types are not known until the statement runs, so the choice is left to the
                // function.
                acc.text = "tsql_add(" + acc.text + ", " + rhs.text + ")";
                acc.kind = Operand::Other;
            }
        } else if (op == "-") {
            acc.text += opSpace ? " -" : "-";
            // A space on either side of the minus in the source leaves one after it, which keeps a
            // - -1 from turning into the start of a comment.
            acc.text += rhsSpace || opSpace ? " " : "";
            acc.text += rhs.text;
            acc.kind = Operand::Other;
        } else if (op == "^") {
            // SQLite has no exclusive or: the bits in either operand less the bits in both give
            // it. For 6 ^ 3 that is 7 - 2 = 5. Each operand is written twice.
            acc.text = "((" + acc.text + ") | (" + rhs.text + ")) - ((" + acc.text + ") & (" + rhs.text + "))";
            acc.text = "(" + acc.text + ")";
            acc.kind = Operand::Other;
        } else {
            // SQLite binds & and | more loosely than + and -, so the parentheses keep the T-SQL
            // order: 4 & 6 - 2 is (4 & 6) - 2 = 2, where SQLite alone would take 4 & 4 = 4.
            acc.text = "(" + acc.text + " " + std::string(op) + " " + rhs.text + ")";
            acc.kind = Operand::Other;
        }
    }
    o.Put(acc.text, space);
    return i;
}

// Reads operands joined by * / %, which bind tighter than the operators of EmitChain. The result
// grows from the left, so a * b / c becomes tsql_div(a * b, c).
Translator::Operand Translator::Term(int& i, int e) {
    Operand acc = Primary(i, e);
    while (i < e && t_[i].type == T::Op) {
        const std::string_view op = Text(i);
        if (!(op == "*" || op == "/" || op == "%") || !PrimaryStart(i + 1, e)) break;
        const bool opSpace = t_[i].space;
        ++i;
        const bool rhsSpace = t_[i].space;
        Operand rhs = Primary(i, e);
        // A divisor known not to be zero keeps the plain operator: a / 2 stays, while a / b
        // becomes tsql_div(a, b) and a / 0 becomes tsql_div(a, 0).
        if (op != "*" && !(rhs.kind == Operand::Number && IsNonZeroNumber(rhs.text))) {
            // SQLite gives NULL where SQL Server stops with a division by zero.
            acc.text = std::string(op == "/" ? "tsql_div(" : "tsql_mod(") + acc.text + ", " + rhs.text + ")";
        } else {
            acc.text += opSpace ? " " : "";
            acc.text += op;
            acc.text += rhsSpace ? " " : "";
            acc.text += rhs.text;
        }
        acc.kind = Operand::Other;
    }
    return acc;
}

// Reads one operand and leaves i after it. Callers have asked PrimaryStart first, which also
// vouches for the token after a sign.
Translator::Operand Translator::Primary(int& i, int e) {
    const Token& tk = t_[i];
    Operand r;
    switch (tk.type) {
        case T::Op: {
            // Signs can be stacked and each one recurses, so each counts as a level.
            const Nested nested(depth_);
            const std::string_view op = Text(i);
            ++i;
            const bool space = t_[i].space;
            Operand inner = Primary(i, e);
            r.text = std::string(op) + (space ? " " : "") + inner.text;
            // A signed number is still a number, so -1 + 2 keeps its plain + and a / -2 its plain
            // division.
            r.kind = inner.kind == Operand::Number ? Operand::Number : Operand::Other;
            return r;
        }
        case T::Number:
            r.kind = Operand::Number;
            r.text = std::string(Text(i++));
            return r;
        case T::String:
            r.kind = Operand::String;
            r.text = std::string(Text(i++));
            return r;
        case T::NString:
            r.kind = Operand::String;
            // Drops the N, which SQLite's literals do not have; the quoted part is copied
            // unchanged.
            r.text = std::string(Text(i++).substr(1));
            return r;
        case T::Binary: {
            std::string_view hex = Text(i++).substr(2);
            r.text = "X'";
            // A blob literal needs an even number of digits, so a zero goes in front: 0xABC
            // becomes X'0ABC'.
            if (hex.size() % 2) r.text += '0';
            r.text.append(hex);
            r.text += '\'';
            return r;
        }
        case T::Var: {
            const std::string_view v = Text(i++);
            // Two server variables have a counterpart in SQLite; other variables keep their name.
            if (lex::EqualsNoCase(v, "@@IDENTITY")) r.text = "last_insert_rowid()";
            else if (lex::EqualsNoCase(v, "@@ROWCOUNT")) r.text = "changes()";
            else r.text = std::string(v);
            return r;
        }
        case T::LParen: {
            const int close = t_[i].match;
            r.text = "(" + Emit(i + 1, close) + ")";
            i = close + 1;
            return r;
        }
        case T::Word:
        case T::Name:
            break;
        default:
            Fail(i, "Incorrect syntax");
    }
    if (tk.type == T::Word) {
        // Plain words alone are tested here; a bracketed [case] is a name and goes on to
        // NameOrCall.
        switch (tk.kw) {
            case K::CASE: {
                const int end = CaseEnd(i, e);
                r.text = std::string(Text(i)) + " " + Emit(i + 1, end) + " " + std::string(Text(end));
                i = end + 1;
                return r;
            }
            case K::NULL_:
                r.text = std::string(Text(i++));
                return r;
            case K::CURRENT_TIMESTAMP:
                ++i;
                // It has no parentheses and so does not pass through Call; the date collation is
                // added by hand.
                r.text = "tsql_getdate() COLLATE TSQLDATE";
                return r;
            default:
                break;
        }
    }
    return NameOrCall(i, e);
}

std::string Translator::NamePart(int i) const {
    // A name that was quoted in the source stays quoted, so [order] becomes "order" and cannot be
    // read as a keyword.
    if (t_[i].type == T::Name) {
        return lex::DoubleQuoted(Name(i));
    }
    return lex::QuoteName(Text(i));
}

// A dotted name (owner parts and db..table dropped), or a function call.
Translator::Operand Translator::NameOrCall(int& i, int e) {
    // Parts: token index, -1 for an empty part (db..table), -2 for '*'.
    int parts[8];
    int count = 0;
    parts[count++] = i;
    int j = i + 1;
    // The count guards the array, as a pass adds at most one part. For db..t the parts are the
    // token of db, -1 and the token of t.
    while (j < e && t_[j].type == T::Dot && count < 8) {
        if (j + 1 < e && t_[j + 1].type == T::Dot) {
            parts[count++] = -1;
            ++j;
            continue;
        }
        if (j + 1 < e && (t_[j + 1].type == T::Word || t_[j + 1].type == T::Name)) {
            parts[count++] = j + 1;
            j += 2;
            continue;
        }
        if (j + 1 < e && t_[j + 1].type == T::Op && Text(j + 1) == "*") {
            parts[count++] = -2;
            j += 2;
        } else {
            ++j;  // a stray trailing dot stays out
        }
        break;
    }
    int first = 0;
    // Drops everything up to the last empty part or dbo: db..t and dbo.t both give t, and
    // dbo.t.col gives t.col. The loop stops before the last part, so a name is left even when that
    // part is itself dbo.
    for (int p = 0; p < count - 1; ++p) {
        if (parts[p] == -1 || (parts[p] >= 0 && lex::EqualsNoCase(Name(parts[p]), "dbo"))) first = p + 1;
    }
    i = j;
    Operand r;
    const bool call = i < e && t_[i].type == T::LParen;
    if (call && IsHintGroup(i)) {
        // FROM t (nolock)
        i = t_[i].match + 1;
    } else if (call && first == count - 1 && parts[first] >= 0) {
        const int open = i;
        i = t_[open].match + 1;
        // A plain word is kept as it stands, without quoting, for the case where Call does not
        // know the function and writes the name back.
        std::string written = t_[parts[first]].type == T::Word ? std::string(Text(parts[first]))
                                                                : NamePart(parts[first]);
        return Call(platform::text::LCase(Name(parts[first])), open, std::move(written));
    }
    for (int p = first; p < count; ++p) {
        if (p > first) r.text += '.';
        if (parts[p] == -2) r.text += '*';
        else if (parts[p] >= 0) r.text += NamePart(parts[p]);
    }
    return r;
}

// Splits the arguments at their commas into half-open token ranges. Next passes over inner groups,
// so the commas of a nested call do not count.
std::vector<std::pair<int, int>> Translator::Args(int open) const {
    std::vector<std::pair<int, int>> out;
    const int close = t_[open].match;
    int start = open + 1;
    for (int j = open + 1; j < close; j = Next(j)) {
        if (t_[j].type == T::Comma) {
            out.emplace_back(start, j);
            start = j + 1;
        }
    }
    // Empty parentheses give no argument, but a comma at the end gives an empty last one, which
    // Call then refuses.
    if (start < close || !out.empty()) out.emplace_back(start, close);
    return out;
}

// Gives the type in lower case without spaces inside its parentheses, so DECIMAL(10, 2) becomes
// decimal(10,2). CollForType and the SQL functions receive it in this form.
std::string Translator::TypeText(int b, int e) const {
    std::string out;
    int j = b;
    for (; j < e && (t_[j].type == T::Word || t_[j].type == T::Name); ++j) {
        if (!out.empty()) out += ' ';
        out += platform::text::LCase(Name(j));
    }
    if (j < e && t_[j].type == T::LParen) {
        out += '(';
        for (int k = j + 1; k < t_[j].match; ++k) out += platform::text::LCase(Text(k));
        out += ')';
        j = t_[j].match + 1;
    }
    // Tokens left over mean that the range held more than a type.
    if (out.empty() || j != e) Fail(b, "Incorrect syntax: data type expected");
    return out;
}

Translator::Operand Translator::Call(const std::string& lowerName, int open, std::string nameText) {
    // Read and cleared at once, so that the flag speaks of this call and not of the calls inside
    // its arguments.
    const bool bare = bareCall_;
    bareCall_ = false;
    const int close = t_[open].match;
    const FnInfo* fn = FindFunction(lowerName);
    Operand r;
    if (!fn) {
        // Not ours: the call as written (COUNT(*), SUM(x), coalesce(…), t (a, b) of an INSERT…).
        r.text = std::move(nameText);
        if (t_[open].space) r.text += ' ';
        // The arguments go through Emit as one range, so the asterisk of COUNT(*) and the DISTINCT
        // of COUNT(DISTINCT a) need no care.
        r.text += "(" + Emit(open + 1, close) + ")";
        return r;
    }
    const auto args = Args(open);
    auto argText = [&](size_t k) {
        const auto [b, e] = args[k];
        // A call that is a whole argument of one of ours needs no collation of its own.
        if (b < e && (t_[b].type == T::Word || t_[b].type == T::Name) &&
            b + 1 < e && t_[b + 1].type == T::LParen && t_[b + 1].match + 1 == e) {
            // LEN(UPPER(a)) becomes tsql_len(tsql_upper(a)), without a COLLATE after the inner
            // call.
            bareCall_ = true;
        }
        std::string s = Emit(b, e);
        // Cleared again in case nothing in the argument reached Call.
        bareCall_ = false;
        if (s.empty()) Fail(open, "Incorrect syntax: empty argument");
        return s;
    };
    Coll coll = fn->coll;
    switch (fn->kind) {
        case Fn::Fixed:
            r.text = std::string(fn->target);
            break;
        case Fn::Rename: {
            r.text = std::string(fn->target) + "(";
            for (size_t k = 0; k < args.size(); ++k) {
                if (k) r.text += ", ";
                r.text += argText(k);
            }
            r.text += ")";
            break;
        }
        case Fn::DatePart: {
            if (args.empty()) Fail(open, "Incorrect syntax: date part expected");
            r.text = std::string(fn->target) + "(";
            const auto [pb, pe] = args[0];
            // A lone word here is a date part and not a column, so it is passed as text:
            // DATEADD(day, 1, d) becomes tsql_dateadd('day', 1, d) COLLATE TSQLDATE.
            if (pe == pb + 1 && (t_[pb].type == T::Word || t_[pb].type == T::Name)) {
                r.text += "'" + platform::text::LCase(Name(pb)) + "'";
            } else {
                r.text += argText(0);
            }
            for (size_t k = 1; k < args.size(); ++k) r.text += ", " + argText(k);
            r.text += ")";
            break;
        }
        case Fn::Convert:
        case Fn::TryConvert: {
            if (args.size() < 2) Fail(open, "Incorrect syntax: CONVERT needs a type and a value");
            const std::string type = TypeText(args[0].first, args[0].second);
            // CONVERT(varchar(10), d, 103) becomes tsql_convert('varchar(10)', d, 103), and the
            // type then adds COLLATE TSQL.
            r.text = std::string(fn->target) + "('" + type + "', " + argText(1);
            if (args.size() > 2) r.text += ", " + argText(2);
            r.text += ")";
            coll = CollForType(type);
            break;
        }
        case Fn::Cast:
        case Fn::TryCast: {
            int as = -1;
            for (int j = open + 1; j < close; j = Next(j)) {
                // The last AS outside inner parentheses is kept; in CAST(CAST(a AS int) AS
                // varchar) the inner one is passed over with its group.
                if (Kw(j, close) == K::AS) as = j;
            }
            if (as < 0 || as == open + 1) Fail(open, "Incorrect syntax: CAST needs AS");
            const std::string type = TypeText(as + 1, close);
            r.text = std::string(fn->target) + "('" + type + "', " + Emit(open + 1, as) + ")";
            coll = CollForType(type);
            break;
        }
    }
    // Left off when the call is the whole argument of another rewritten function.
    if (!bare) r.text += CollateFor(coll);
    return r;
}

// Tells (nolock) from an argument or column list. One word that is not a hint makes it false, as
// in t (a, b), and so do empty parentheses, without which GETDATE() would lose its call.
bool Translator::IsHintGroup(int open) const {
    const int close = t_[open].match;
    bool any = false;
    for (int j = open + 1; j < close; j = Next(j)) {
        const Token& tk = t_[j];
        if (tk.type == T::Comma) continue;
        if (tk.type != T::Word) return false;
        if (tk.kw == K::INDEX) {
            any = true;
            if (j + 1 < close && t_[j + 1].type == T::LParen) ++j;  // INDEX(ix): Next skips the group
            if (j + 2 < close && t_[j + 1].type == T::Op && Text(j + 1) == "=") j += 2;  // INDEX = ix
            continue;
        }
        if (!IsHintWord(Text(j))) return false;
        any = true;
    }
    return any;
}

// Finds the END of the CASE at i and returns its index. A CASE inside raises the depth, so its END
// is not taken; one in parentheses is passed over by Next.
int Translator::CaseEnd(int i, int e) const {
    int depth = 0;
    for (int j = i + 1; j < e; j = Next(j)) {
        const K k = Kw(j, e);
        if (k == K::CASE) ++depth;
        else if (k == K::END) {
            if (depth == 0) return j;
            --depth;
        }
    }
    Fail(i, "Incorrect syntax: CASE without END");
}

}  // namespace ado::tsql
