// CREATE TABLE, ALTER TABLE, CREATE/DROP INDEX with SQL Server types, written
// for SQLite. Columns keep their SQL Server type as declared type (the back end
// reads it back to describe fields) and get the checks and collations that make
// SQLite behave as the server does:
//   text types      COLLATE TSQL, CONSTRAINT "len_<col>" CHECK (length("<col>") <= n)
//   integer types   CONSTRAINT "num_<col>" CHECK (typeof("<col>") IN ('integer','real','null'))
//   decimal types   CONSTRAINT "dec_<col>" CHECK (typeof("<col>") IN ('integer','real','null'))
//   date types      <type> TEXT COLLATE TSQLDATE, CONSTRAINT "date_<col>" CHECK ("<col>" IS NULL OR tsql_isdate("<col>"))
#include <algorithm>
#include <cstdlib>

#include "platform/ado/tsql_translator.h"
#include "platform/ado/sql_text.h"
#include "platform/util/text.h"

namespace ado::tsql {

namespace {

using lex::K;
using lex::T;

// Always double-quoted, for names we build text around.
std::string DQ(std::string_view name) { return lex::DoubleQuoted(name); }

// For places where a name is a value and not an identifier, such as the table name stored in
// sqlite_sequence.
std::string SqlText(std::string_view text) { return ado::TextLiteral(text); }

// Types of one group share their collation, affinity and checks. Guid columns get the text
// collation but no length check; Other columns get none of these.
enum class Cat { Text, Integer, Decimal, Date, Guid, Other };

// Expects the lower-case name that ColumnTypeAt puts in base, without length or precision. A type
// not listed, such as varbinary, falls to Other.
Cat Category(const std::string& base) {
    if (base == "char" || base == "varchar" || base == "nchar" || base == "nvarchar" || base == "text" ||
        base == "ntext" || base == "sysname" || base == "xml" || base == "character" ||
        base == "national") {
        return Cat::Text;
    }
    if (base == "int" || base == "integer" || base == "smallint" || base == "tinyint" || base == "bigint" ||
        base == "bit") {
        return Cat::Integer;
    }
    if (base == "decimal" || base == "numeric" || base == "money" || base == "smallmoney" || base == "float" ||
        base == "real" || base == "dec" || base == "double") {
        return Cat::Decimal;
    }
    if (base == "datetime" || base == "smalldatetime" || base == "date" || base == "datetime2" ||
        base == "datetimeoffset") {
        return Cat::Date;
    }
    if (base == "uniqueidentifier") return Cat::Guid;
    return Cat::Other;
}

// The kind stays Exec, the default of Step. The triggers, updates and seeds that Column adds pass
// an empty original, as no statement of the batch asked for them by itself.
Step ExecStep(std::string sql, std::string original) {
    Step s;
    s.sql = std::move(sql);
    s.original = std::move(original);
    return s;
}

}  // namespace

// Reads a name with optional qualifiers from token i and returns the index after it. Only the last
// part is kept: for mydb..Orders the first dot is passed because another dot follows, and the
// second one replaces mydb with Orders. DropIndex reads index names with it as well.
int Translator::TableName(int i, int e, std::string& name) const {
    if (i >= e || (t_[i].type != T::Word && t_[i].type != T::Name)) Fail(i, "Incorrect syntax: name expected");
    name = Name(i);
    int j = i + 1;
    while (j < e && t_[j].type == T::Dot) {
        if (j + 1 < e && t_[j + 1].type == T::Dot) {
            ++j;
            continue;
        }
        if (j + 1 < e && (t_[j + 1].type == T::Word || t_[j + 1].type == T::Name)) {
            name = Name(j + 1);
            j += 2;
            continue;
        }
        break;
    }
    return j;
}

// Tells ColumnConstraintsAt where a DEFAULT value or the tail of a REFERENCES clause ends; a
// constraint word missing here would be swallowed by the clause before it. NOT counts only before
// NULL or FOR, and WITH only before a parenthesis.
bool Translator::ColumnConstraintStart(int i, int e) const {
    switch (Kw(i, e)) {
        case K::CONSTRAINT: case K::NULL_: case K::PRIMARY: case K::UNIQUE: case K::CHECK:
        case K::REFERENCES: case K::FOREIGN: case K::COLLATE: case K::IDENTITY: case K::ROWGUIDCOL:
        case K::DEFAULT:
            return true;
        case K::NOT:
            return Kw(i + 1, e) == K::NULL_ || Kw(i + 1, e) == K::FOR;
        case K::WITH:
            return i + 1 < e && t_[i + 1].type == T::LParen;
        default:
            return false;
    }
}

// Writes the value in tokens b to e as a DEFAULT clause. SQLite takes only a literal or a signed
// number without parentheses, so 0, 'x', NULL and -1 stay bare while a call such as getdate() is
// wrapped.
std::string Translator::DefaultText(int b, int e) {
    if (b >= e) Fail(b - 1, "Incorrect syntax: default value expected");
    // True only when one pair encloses the whole value: (1) qualifies, but in (1)+(2) the first
    // pair closes early and the sum is wrapped as an expression below.
    if (t_[b].type == T::LParen && t_[b].match + 1 == e) {
        return "DEFAULT (" + Emit(b + 1, t_[b].match) + ")";
    }
    const bool literal =
        e == b + 1 ? (t_[b].type == T::Number || t_[b].type == T::String || t_[b].type == T::NString ||
                      Kw(b, e) == K::NULL_)
                   : (e == b + 2 && t_[b].type == T::Op && t_[b + 1].type == T::Number);
    if (literal) return "DEFAULT " + Emit(b, e);
    return "DEFAULT (" + Emit(b, e) + ")";
}

// Reads a data type at j and leaves j on the first token after it. The base, in lower case,
// decides how the column behaves; the written text becomes the declared type.
Translator::ColumnType Translator::ColumnTypeAt(int& j, int e) {
    if (j >= e || (t_[j].type != T::Word && t_[j].type != T::Name)) Fail(j, "Incorrect syntax: data type expected");
    ColumnType t;
    t.base = platform::text::LCase(Name(j));
    t.written = Name(j);
    ++j;
    // A second word belongs to the declared type only: double precision keeps double as its base.
    while (IsWord(j, e, "PRECISION") || IsWord(j, e, "VARYING")) {
        t.written += " " + std::string(Text(j));
        ++j;
    }
    if (j < e && t_[j].type == T::LParen) {
        const int close = t_[j].match;
        t.written += "(";
        for (int k = j + 1; k < close; ++k) t.written += Text(k);
        t.written += ")";
        // Only a single number between the parentheses is a length. For decimal(18,4) the closing
        // one is four tokens on, not two, so length is left alone. Zero stands for max and is what
        // Column tests to put the type in quotes.
        if (close == j + 2 && t_[j + 1].type == T::Number) t.length = std::atol(std::string(Text(j + 1)).c_str());
        else if (close == j + 2 && IsWord(j + 1, e, "max")) t.length = 0;
        j = close + 1;
    }
    const std::string& base = t.base;
    // SQL Server reads a column declared char or varchar without a length as one character long. A
    // negative length here means that none was found.
    if (t.length < 0 && (base == "char" || base == "varchar" || base == "nchar" || base == "nvarchar")) t.length = 1;
    // sysname is SQL Server's alias for nvarchar(128).
    if (base == "sysname") t.length = 128;
    return t;
}

// Reads everything after the data type. Constraints that SQLite shares go to cons as text in the
// order written; identity and NOT NULL come back as flags, because Column decides whether and how
// to write them. Each case has to move j forward or fail, or the loop would not end.
Translator::ColumnConstraints Translator::ColumnConstraintsAt(int j, int e, const std::string& col) {
    ColumnConstraints c;
    std::vector<std::string>& cons = c.cons;
    std::string pendingName;
    // A constraint as written, after the name given to it.
    auto add = [&](const std::string& text) {
        cons.push_back(pendingName + text);
        pendingName.clear();
    };
    while (j < e) {
        const K k = Kw(j, e);
        switch (k) {
            case K::IDENTITY:
                c.identity = true;
                ++j;
                if (j < e && t_[j].type == T::LParen) {
                    const int close = t_[j].match;
                    if (j + 1 < close) {
                        std::string seedText;
                        // A negative seed is two tokens, a sign and a number, so the texts up to
                        // the first comma are joined before conversion: IDENTITY(-5,1) gives -5.
                        for (int x = j + 1; x < close && t_[x].type != T::Comma; ++x) seedText += Text(x);
                        c.seed = std::atoll(seedText.c_str());
                    }
                    j = close + 1;
                }
                continue;
            case K::NOT:
                if (Kw(j + 1, e) == K::NULL_) {
                    c.notNull = true;
                    // NOT FOR REPLICATION has no counterpart in SQLite; its three words are passed
                    // over.
                    j += 2;
                } else if (Kw(j + 1, e) == K::FOR && IsWord(j + 2, e, "REPLICATION")) {
                    j += 3;
                } else {
                    Fail(j, "Incorrect syntax");
                }
                continue;
            case K::NULL_:
                // A SQLite column accepts nulls unless told otherwise, so nothing is written.
                ++j;
                continue;
            case K::CONSTRAINT:
                if (j + 1 >= e) Fail(j, "Incorrect syntax");
                pendingName = "CONSTRAINT " + NamePart(j + 1) + " ";
                j += 2;
                continue;
            case K::PRIMARY:
                if (Kw(j + 1, e) != K::KEY) Fail(j, "Incorrect syntax");
                j += 2;
                while (Kw(j, e) == K::CLUSTERED || Kw(j, e) == K::NONCLUSTERED || Kw(j, e) == K::ASC ||
                       Kw(j, e) == K::DESC) {
                    ++j;
                }
                // Taken before add appends the entry, so it is the entry's index; Column uses it
                // to put AUTOINCREMENT directly after PRIMARY KEY.
                c.pkIndex = static_cast<int>(cons.size());
                add("PRIMARY KEY");
                continue;
            case K::UNIQUE:
                ++j;
                while (Kw(j, e) == K::CLUSTERED || Kw(j, e) == K::NONCLUSTERED) ++j;
                add("UNIQUE");
                continue;
            case K::DEFAULT: {
                int x = j + 1;
                // NULL also starts a constraint, so without this test DEFAULT NULL would end
                // before its value.
                if (Kw(x, e) == K::NULL_) {
                    ++x;
                } else {
                    while (x < e && !ColumnConstraintStart(x, e)) x = Next(x);
                }
                add(DefaultText(j + 1, x));
                c.hasDefault = true;
                j = x;
                continue;
            }
            case K::CHECK:
                ++j;
                if (Kw(j, e) == K::NOT && Kw(j + 1, e) == K::FOR) j += 3;
                if (j >= e || t_[j].type != T::LParen) Fail(j, "Incorrect syntax: CHECK needs a condition");
                add("CHECK (" + Emit(j + 1, t_[j].match) + ")");
                j = t_[j].match + 1;
                continue;
            case K::FOREIGN:
                if (Kw(j + 1, e) != K::KEY) Fail(j, "Incorrect syntax");
                // The two words only introduce REFERENCES, which the next round handles; SQLite
                // does not take them in a column definition.
                j += 2;
                continue;
            case K::REFERENCES: {
                std::string ref;
                const int x = TableName(j + 1, e, ref);
                std::string text = "REFERENCES " + lex::QuoteName(ref);
                // What follows the table name, such as (id) ON DELETE CASCADE, is kept up to the
                // next constraint.
                int y = x;
                while (y < e && !ColumnConstraintStart(y, e)) y = Next(y);
                if (y > x) text += " " + Emit(x, y);
                add(text);
                j = y;
                continue;
            }
            case K::COLLATE:
                j += 2;  // ours replaces it
                continue;
            case K::ROWGUIDCOL:
                ++j;
                continue;
            case K::WITH:
                if (j + 1 < e && t_[j + 1].type == T::LParen) {
                    j = t_[j + 1].match + 1;
                    continue;
                }
                Fail(j, "Incorrect syntax");
            default:
                // These words are not in the keyword list, so they are compared as text.
                if (IsWord(j, e, "SPARSE") || IsWord(j, e, "PERSISTED") || IsWord(j, e, "FILESTREAM")) {
                    ++j;
                    continue;
                }
                Fail(j, "Incorrect syntax in the definition of column " + col);
        }
    }
    return c;
}

namespace {

// The checks that keep a column's values what its type stores.
void AppendTypeCheck(std::string& sql, Cat cat, const std::string& base, long length, const std::string& col) {
    // NULL passes each of these checks: typeof gives 'null', the date and tinyint tests name it,
    // and length(NULL) <= n is NULL, which a CHECK accepts. Refusing nulls is left to NOT NULL.
    const std::string q = DQ(col);
    switch (cat) {
        case Cat::Text:
            // A length of 0 is max, which sets no limit.
            if (length > 0)
                sql += " CONSTRAINT " + DQ("len_" + col) + " CHECK (length(" + q + ") <= " + std::to_string(length) + ")";
            break;
        case Cat::Integer:
            sql += " CONSTRAINT " + DQ("num_" + col) + " CHECK (typeof(" + q + ") IN ('integer','real','null')";
            if (base == "tinyint") sql += " AND (" + q + " IS NULL OR " + q + " BETWEEN 0 AND 255)";
            sql += ")";
            break;
        case Cat::Decimal:
            sql += " CONSTRAINT " + DQ("dec_" + col) + " CHECK (typeof(" + q + ") IN ('integer','real','null'))";
            break;
        case Cat::Date:
            sql += " CONSTRAINT " + DQ("date_" + col) + " CHECK (" + q + " IS NULL OR tsql_isdate(" + q + "))";
            break;
        default:
            break;
    }
}

// Dates are kept in one stored form ('YYYY-MM-DD HH:MM:SS.fff') whatever form
// they were written in, char(n) is padded with blanks and a bit is 0 or 1
// (True written as -1 is 1), as the server stores them: triggers after every
// insert and update of the column, and the rows already stored when it is
// added.
void AppendNormalization(std::vector<Step>& extra, const std::string& table, const std::string& col, Cat cat,
                         const std::string& base, long length, bool forAlter) {
    // Only dates, bits and fixed-length text get triggers; for other types nothing is added.
    const bool fixedText = (base == "char" || base == "nchar") && length > 0;
    if (cat != Cat::Date && !fixedText && base != "bit") return;
    const std::string q = DQ(col), tq = DQ(table);
    // The type is passed as text: a char column of length 10 uses 'char(10)', while a date or a
    // bit uses its bare name.
    const std::string convType = fixedText ? base + "(" + std::to_string(length) + ")" : base;
    const std::string conv = "tsql_convert('" + convType + "', NEW." + q + ")";
    // The explicit COLLATE BINARY overrides the column's own collation, under which two spellings
    // of one value could compare equal and never be rewritten. A value already in stored form
    // makes the condition false, so it is not updated again.
    const std::string when = " FOR EACH ROW WHEN NEW." + q + " IS NOT NULL AND NEW." + q + " <> " + conv +
                             " COLLATE BINARY BEGIN UPDATE " + tq + " SET " + q + " = " + conv +
                             " WHERE rowid = NEW.rowid; END";
    extra.push_back(
        ExecStep("CREATE TRIGGER " + DQ("norm_" + table + "_" + col + "_ins") + " AFTER INSERT ON " + tq + when, {}));
    extra.push_back(ExecStep(
        "CREATE TRIGGER " + DQ("norm_" + table + "_" + col + "_upd") + " AFTER UPDATE OF " + q + " ON " + tq + when,
        {}));
    // Rows that existed before the column was added do not pass through the insert trigger, so the
    // default they now show is converted here.
    if (forAlter) {
        extra.push_back(ExecStep("UPDATE " + tq + " SET " + q + " = tsql_convert('" + convType + "', " + q +
                                     ") WHERE " + q + " IS NOT NULL",
                                 {}));
    }
}

// An identity column that is not the row id: numbered from the row id after
// each insert (and, when added, on the rows stored).
void AppendIdentity(std::vector<Step>& extra, const std::string& table, const std::string& col, long long seed,
                    bool forAlter) {
    const std::string q = DQ(col), tq = DQ(table);
    // With a seed of 100 the value is NEW.rowid + 99, so the row with rowid 1 gets 100.
    std::string value = "NEW.rowid";
    if (seed != 1) value += " + " + std::to_string(seed - 1);
    if (forAlter) {
        extra.push_back(ExecStep(
            "UPDATE " + tq + " SET " + q + " = rowid" + (seed != 1 ? " + " + std::to_string(seed - 1) : std::string()),
            {}));
    }
    // The trigger acts only on a null, so a number given in the insert is kept. AlterTable drops
    // it by this name, as it does the two norm_ triggers, so the names must agree in both places.
    extra.push_back(ExecStep("CREATE TRIGGER " + DQ("identity_" + table + "_" + col) + " AFTER INSERT ON " + tq +
                                 " FOR EACH ROW WHEN NEW." + q + " IS NULL BEGIN UPDATE " + tq + " SET " + q + " = " +
                                 value + " WHERE rowid = NEW.rowid; END",
                             {}));
}

}  // namespace

// Turns one column definition, tokens b to e, into its SQL text plus the steps that must run once
// the column exists. There are three outcomes: a computed column, the self-numbering row id, or an
// ordinary column with its collation, checks and triggers. The caller decides identityKey, since
// that depends on the other definitions of the table.
Translator::ColumnOut Translator::Column(int b, int e, const std::string& table, bool forAlter, bool identityKey) {
    ColumnOut c;
    if (t_[b].type != T::Word && t_[b].type != T::Name) Fail(b, "Incorrect syntax: column name expected");
    const std::string col = Name(b);
    const std::string colOut = NamePart(b);
    int j = b + 1;

    if (Kw(j, e) == K::AS) {
        // Computed column.
        int end = e;
        // Without the word SQLite computes the column when it is read instead of storing it.
        if (IsWord(end - 1, e, "PERSISTED")) --end;
        // SQLite requires parentheses around the expression. (a + b) already has them; (a) + (b)
        // starts and ends with one but is not a single group, so it is wrapped.
        const bool group = t_[j + 1].type == T::LParen && t_[j + 1].match + 1 == end;
        const std::string expr = Emit(j + 1, end);
        c.sql = colOut + " AS " + (group ? expr : "(" + expr + ")");
        return c;
    }

    const ColumnType type = ColumnTypeAt(j, e);
    const Cat cat = Category(type.base);
    ColumnConstraints k = ColumnConstraintsAt(j, e, col);

    // SQLite makes a column an alias of the row id only when its type is exactly INTEGER, and
    // allows AUTOINCREMENT only there, so int or bigint is not kept. For id int IDENTITY(1,1)
    // PRIMARY KEY the result is id INTEGER PRIMARY KEY AUTOINCREMENT.
    if (k.identity && identityKey && cat == Cat::Integer && !forAlter) {
        // The column numbers itself as SQLite's row id.
        c.sql = colOut + " INTEGER";
        if (k.pkIndex >= 0) {
            k.cons[k.pkIndex] += " AUTOINCREMENT";
        } else {
            // The key is declared on the table or not at all; in the first case CreateTable leaves
            // out the table's own clause.
            k.cons.insert(k.cons.begin(), "PRIMARY KEY AUTOINCREMENT");
        }
        for (const auto& s : k.cons) c.sql += " " + s;
        // SQLite gives the next row a number above the one in sqlite_sequence, so a seed of 100
        // stores 99. Temporary tables have their own sequence table in the temp schema.
        if (k.seed != 1) {
            const bool temp = !table.empty() && table[0] == '#';
            c.extra.push_back(ExecStep(std::string("INSERT INTO ") + (temp ? "temp" : "main") +
                                           ".sqlite_sequence (name, seq) VALUES (" + SqlText(table) + ", " +
                                           std::to_string(k.seed - 1) + ")",
                                       {}));
        }
        return c;
    }

    // SQLite reads only numbers between the parentheses of a type: "varchar(max)"
    // goes in quotes, which the declared type does not keep.
    c.sql = colOut + " " + (type.length == 0 ? DQ(type.written) : type.written);
    // A declared type such as datetime alone would have NUMERIC affinity and turn text that looks
    // like a number into one; TEXT in the type prevents that.
    if (cat == Cat::Date) c.sql += " TEXT";
    // Amounts keep REAL affinity so that a whole amount stored as 100 still
    // divides as an amount (100 / 3 is 33.33…, not 33): "decimal REAL(18,4)".
    if (cat == Cat::Decimal && type.length != 0) {
        // The search starts after the column name, which may itself contain a parenthesis when it
        // is quoted.
        size_t open = c.sql.find('(', colOut.size());
        if (open == std::string::npos) c.sql += " REAL";
        else c.sql.insert(open, " REAL");
    }
    if (cat == Cat::Text || cat == Cat::Guid) c.sql += " COLLATE TSQL";
    if (cat == Cat::Date) c.sql += " COLLATE TSQLDATE";
    // SQLite cannot add a NOT NULL column without a default; an identity column
    // gets its value after the insert.
    if (k.notNull && !k.identity && !(forAlter && !k.hasDefault)) c.sql += " NOT NULL";
    for (const auto& s : k.cons) c.sql += " " + s;
    AppendTypeCheck(c.sql, cat, type.base, type.length, col);
    AppendNormalization(c.extra, table, col, cat, type.base, type.length, forAlter);
    if (k.identity) AppendIdentity(c.extra, table, col, k.seed, forAlter);
    return c;
}

std::string Translator::TableConstraint(int b, int e) {
    // Copies the constraint without the parts SQLite does not know. In PRIMARY KEY CLUSTERED (id)
    // WITH (FILLFACTOR = 80) ON [PRIMARY], the kept stretches are PRIMARY KEY and (id).
    Out o;
    int chunk = b;  // tokens kept since the last one left out
    auto leaveOut = [&](int from, int to) {
        // Writes the tokens kept so far, then restarts the kept stretch after the part left out
        // and returns that index as the new position.
        EmitSeq(chunk, from, o);
        o.pending = true;
        chunk = to;
        return to;
    };
    int j = b;
    while (j < e) {
        const K k = Kw(j, e);
        if (k == K::CLUSTERED || k == K::NONCLUSTERED) {
            j = leaveOut(j, j + 1);
        } else if (k == K::WITH && j + 1 < e && t_[j + 1].type == T::LParen) {
            j = leaveOut(j, t_[j + 1].match + 1);
        } else if (k == K::ON && j + 1 < e && Kw(j + 1, e) != K::DELETE && Kw(j + 1, e) != K::UPDATE) {
            // ON before DELETE or UPDATE is a foreign key action and stays; any other ON names a
            // filegroup, or a partition scheme with its column in parentheses.
            int to = j + 2;  // ON [PRIMARY]
            if (to < e && t_[to].type == T::LParen) to = t_[to].match + 1;
            j = leaveOut(j, std::min(to, e));
        } else if (k == K::NOT && Kw(j + 1, e) == K::FOR) {
            j = leaveOut(j, std::min(j + 3, e));
        } else {
            j = Next(j);
        }
    }
    // Writes the stretch after the last part left out, or the whole constraint when nothing was.
    EmitSeq(chunk, e, o);
    return std::move(o.s);
}

// Works in two passes over the definitions: the first finds the identity column and the primary
// key, the second writes the text. They cannot be merged, because a key declared at the end of the
// table decides how an earlier column is written.
void Translator::CreateTable(int b, int e, std::vector<Step>& out) {
    std::string table;
    const int i = TableName(b + 2, e, table);
    if (i >= e || t_[i].type != T::LParen) {
        // Without a column list there are no types to rewrite, so the statement takes the general
        // path.
        out.push_back(ExecStep(Emit(b, e), Original(b, e)));
        return;
    }
    const bool temp = !table.empty() && table[0] == '#';
    const auto defs = Args(i);

    // Which column, if any, becomes the self-numbering row id.
    std::string identityCol;
    bool identityInlinePk = false, tablePk = false, otherInlinePk = false;
    std::vector<std::string> pkCols;
    for (const auto& [db, de] : defs) {
        int d = db;
        // Steps over CONSTRAINT and its name, so that the kind of constraint is seen.
        if (Kw(d, de) == K::CONSTRAINT) d += 2;
        if (Kw(d, de) == K::PRIMARY) {
            tablePk = true;
            for (int x = d; x < de; x = Next(x)) {
                if (t_[x].type == T::LParen) {
                    for (const auto& [cb, ce] : Args(x)) {
                        // Lower case, so that the comparison with identityCol ignores how each
                        // place spells the name.
                        if (cb < ce) pkCols.push_back(platform::text::LCase(Name(cb)));
                    }
                    break;
                }
            }
            continue;
        }
        if (Kw(d, de) != K::None && lex::IsReserved(Kw(d, de))) continue;  // UNIQUE, CHECK, FOREIGN…
        bool identity = false, pk = false;
        for (int x = db + 1; x < de; x = Next(x)) {
            if (Kw(x, de) == K::IDENTITY) identity = true;
            if (Kw(x, de) == K::PRIMARY) pk = true;
        }
        // Only the first identity column can become the row id. Its key is noted apart from the
        // keys of other columns, which would rule it out.
        if (identity && identityCol.empty()) {
            identityCol = platform::text::LCase(Name(db));
            identityInlinePk = pk;
        } else if (pk) {
            otherInlinePk = true;
        }
    }
    // The identity column becomes the row id when it is the key itself, when the table's key is
    // that one column, or when there is no key at all. With PRIMARY KEY (id, line), or a key on
    // another column, it stays ordinary and a trigger numbers it.
    const bool identityKey =
        !identityCol.empty() &&
        (identityInlinePk || (tablePk && pkCols.size() == 1 && pkCols[0] == identityCol) ||
         (!tablePk && !otherInlinePk));

    std::string sql = std::string("CREATE ") + (temp ? "TEMP " : "") + "TABLE " + lex::QuoteName(table) + " (";
    // Steps of the columns, held back until the table has been created.
    std::vector<Step> extra;
    bool first = true;
    for (const auto& [db, de] : defs) {
        if (db >= de) Fail(i, "Incorrect syntax: empty column definition");
        int d = db;
        if (Kw(d, de) == K::CONSTRAINT) d += 2;
        const K k = Kw(d, de);
        std::string piece;
        if (k == K::PRIMARY || k == K::UNIQUE || k == K::CHECK || k == K::FOREIGN) {
            // Column has already written PRIMARY KEY beside the identity column, and SQLite
            // accepts only one per table.
            if (k == K::PRIMARY && identityKey && !identityInlinePk) continue;  // the row id is the key
            piece = TableConstraint(db, de);
        } else if (k == K::INDEX) {
            continue;  // inline index definitions: not kept
        } else {
            ColumnOut c = Column(db, de, table, false, identityKey && platform::text::LCase(Name(db)) == identityCol);
            piece = std::move(c.sql);
            for (auto& s : c.extra) extra.push_back(std::move(s));
        }
        // Some definitions are skipped, so the comma depends on whether a piece was written and
        // not on the position in the list.
        if (!first) sql += ", ";
        sql += piece;
        first = false;
    }
    sql += ")";
    out.push_back(ExecStep(std::move(sql), Original(b, e)));
    // Triggers need their table, and the sequence table exists only after a table with
    // AUTOINCREMENT has been created, so these steps follow the CREATE TABLE.
    for (auto& s : extra) out.push_back(std::move(s));
}

// Handles ADD and DROP item by item, as SQLite changes one column per ALTER TABLE; one statement
// can therefore give several steps. Changes to constraints that SQLite cannot make become a
// Nothing step, which still carries the original text.
void Translator::AlterTable(int b, int e, std::vector<Step>& out) {
    std::string table;
    int j = TableName(b + 2, e, table);
    const std::string tq = lex::QuoteName(table);
    const std::string original = Original(b, e);
    auto nothing = [&] {
        // SQLite cannot change the constraints of an existing table.
        Step s;
        s.kind = Step::Kind::Nothing;
        s.original = original;
        out.push_back(std::move(s));
    };
    // WITH CHECK or WITH NOCHECK before ADD says whether stored rows are tested; it is passed
    // over.
    if (Kw(j, e) == K::WITH && (Kw(j + 1, e) == K::CHECK || Kw(j + 1, e) == K::NOCHECK)) j += 2;
    const K k = Kw(j, e);
    // CHECK CONSTRAINT and NOCHECK CONSTRAINT switch a constraint on or off, which SQLite cannot
    // do for a single one.
    if (k == K::CHECK || k == K::NOCHECK) return nothing();
    if (k == K::ADD) {
        ++j;
        std::vector<std::pair<int, int>> items;
        int start = j;
        for (int x = j; x < e; x = Next(x)) {
            if (t_[x].type == T::Comma) {
                items.emplace_back(start, x);
                start = x + 1;
            }
        }
        // The last item has no comma after it.
        items.emplace_back(start, e);
        for (const auto& [ib, ie] : items) {
            if (ib >= ie) Fail(j, "Incorrect syntax");
            int d = ib;
            std::string name;
            if (Kw(d, ie) == K::CONSTRAINT) {
                if (d + 1 >= ie) Fail(d, "Incorrect syntax");
                name = NamePart(d + 1);
                d += 2;
            }
            const K ik = Kw(d, ie);
            if (ik == K::PRIMARY || ik == K::UNIQUE) {
                // A key added later: a unique index keeps the rows unique.
                int x = d;
                while (x < ie && t_[x].type != T::LParen) ++x;
                if (x >= ie) Fail(d, "Incorrect syntax: column list expected");
                // An index needs a name, so an unnamed primary key on Orders becomes pk_Orders.
                if (name.empty()) name = DQ((ik == K::PRIMARY ? "pk_" : "uq_") + table);
                out.push_back(ExecStep("CREATE UNIQUE INDEX " + name + " ON " + tq + " (" +
                                           Emit(x + 1, t_[x].match) + ")",
                                       original));
                continue;
            }
            if (ik == K::FOREIGN || ik == K::CHECK || ik == K::DEFAULT) {
                nothing();
                continue;
            }
            // SQLite cannot add a primary key column, so identityKey is false and an added
            // identity column is numbered by a trigger.
            ColumnOut c = Column(ib, ie, table, true, false);
            // The column has to exist before the steps in c.extra, which update it and create
            // triggers on it.
            out.push_back(ExecStep("ALTER TABLE " + tq + " ADD COLUMN " + c.sql, original));
            for (auto& s : c.extra) out.push_back(std::move(s));
        }
        return;
    }
    if (k == K::DROP) {
        ++j;
        if (Kw(j, e) == K::CONSTRAINT) return nothing();
        if (Kw(j, e) == K::COLUMN) ++j;
        bool any = false;
        for (int x = j; x < e; x = Next(x)) {
            if (t_[x].type == T::Comma) continue;
            // Moves to EXISTS, and the loop's own step then passes it. The words are not handed on
            // to SQLite.
            if (Kw(x, e) == K::IF && Kw(x + 1, e) == K::EXISTS) {
                ++x;
                continue;
            }
            if (t_[x].type != T::Word && t_[x].type != T::Name) Fail(x, "Incorrect syntax");
            // The triggers made for the column go first: SQLite keeps a used column.
            const std::string col = Name(x);
            // Built exactly as AppendNormalization and AppendIdentity build them. Many columns
            // have no such trigger, hence IF EXISTS.
            for (const std::string& trigger : {"norm_" + table + "_" + col + "_ins", "norm_" + table + "_" + col + "_upd",
                                               "identity_" + table + "_" + col}) {
                out.push_back(ExecStep("DROP TRIGGER IF EXISTS " + DQ(trigger), original));
            }
            out.push_back(ExecStep("ALTER TABLE " + tq + " DROP COLUMN " + NamePart(x), original));
            any = true;
        }
        if (!any) Fail(j, "Incorrect syntax: column name expected");
        return;
    }
    // Other forms of ALTER TABLE are only rewritten token by token.
    out.push_back(ExecStep(Emit(b, e), original));
}

// Keeps uniqueness, the key columns and a WHERE filter, and leaves out what only concerns storage
// on the server. CREATE UNIQUE NONCLUSTERED INDEX ix ON dbo.t (a) INCLUDE (b) ON [PRIMARY] becomes
// a unique index ix on t with the column a.
void Translator::CreateIndex(int b, int e, std::vector<Step>& out) {
    int j = b + 1;
    bool unique = false;
    // The words may come in any order here; only UNIQUE changes the result.
    while (Kw(j, e) == K::UNIQUE || Kw(j, e) == K::CLUSTERED || Kw(j, e) == K::NONCLUSTERED) {
        if (Kw(j, e) == K::UNIQUE) unique = true;
        ++j;
    }
    if (Kw(j, e) != K::INDEX || j + 2 >= e) Fail(j, "Incorrect syntax");
    const int nameTok = j + 1;
    j += 2;
    if (Kw(j, e) != K::ON) Fail(j, "Incorrect syntax: ON expected");
    std::string table;
    j = TableName(j + 1, e, table);
    if (j >= e || t_[j].type != T::LParen) Fail(j, "Incorrect syntax: column list expected");
    std::string sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + NamePart(nameTok) + " ON " +
                      lex::QuoteName(table) + " (" + Emit(j + 1, t_[j].match) + ")";
    j = t_[j].match + 1;
    while (j < e) {
        if (IsWord(j, e, "INCLUDE") && j + 1 < e && t_[j + 1].type == T::LParen) {
            // Included columns are not part of the key, so leaving them out does not change what a
            // unique index refuses.
            j = t_[j + 1].match + 1;
        } else if (Kw(j, e) == K::WHERE) {
            // The filter runs up to WITH or ON, which begin the storage options.
            int x = j + 1;
            while (x < e && !(Kw(x, e) == K::WITH || Kw(x, e) == K::ON)) x = Next(x);
            sql += " WHERE " + Emit(j + 1, x);
            j = x;
        } else if (Kw(j, e) == K::WITH && j + 1 < e && t_[j + 1].type == T::LParen) {
            j = t_[j + 1].match + 1;
        } else if (Kw(j, e) == K::ON) {
            // Passes ON and the filegroup name, then the column in parentheses that a partition
            // scheme takes.
            j += 2;
            if (j < e && t_[j].type == T::LParen) j = t_[j].match + 1;
        } else {
            Fail(j, "Incorrect syntax");
        }
    }
    out.push_back(ExecStep(std::move(sql), Original(b, e)));
}

// Accepts both DROP INDEX ix ON t and DROP INDEX t.ix, and lists of them. Each index gets its own
// step, as SQLite drops one per statement, and IF EXISTS is repeated on each.
void Translator::DropIndex(int b, int e, std::vector<Step>& out) {
    int j = b + 2;
    bool ifExists = false;
    if (Kw(j, e) == K::IF && Kw(j + 1, e) == K::EXISTS) {
        ifExists = true;
        j += 2;
    }
    const std::string original = Original(b, e);
    while (j < e) {
        std::string index;
        j = TableName(j, e, index);  // t.ix: the last part names the index
        if (Kw(j, e) == K::ON) {
            // An index name is unique within a SQLite schema, so the table is read only to get
            // past it.
            std::string ignored;
            j = TableName(j + 1, e, ignored);
        }
        out.push_back(ExecStep(std::string("DROP INDEX ") + (ifExists ? "IF EXISTS " : "") + lex::QuoteName(index),
                               original));
        if (j < e && t_[j].type == T::Comma) ++j;
        else if (j < e) Fail(j, "Incorrect syntax");
    }
}

}  // namespace ado::tsql
