/*
 * Turns a command's text, type and parameters into one SQL string and runs it on the command's
 * connection. Statement() picks the form: a SELECT over a table name, an EXEC call with its
 * parameters, a replacement query when the embedded database is asked for a known procedure, or
 * the text with its markers filled in. Parameter values reach the SQL only through
 * ParameterLiteral, and names that are joined to it unquoted first pass IsPlainName. Problems
 * found while building the text are thrown through Refuse before the database is called.
 */
#include "platform/ado/command.h"
#include "platform/util/text.h"

#include <cctype>
#include <string_view>


namespace ado {
namespace {

// Stored procedures of the suite's database as statements the embedded
// database runs; "@Name" stands for the parameter of that name.
struct StandIn {
    // Compared without case, after StripBrackets has removed the brackets and the owner.
    const char* procedure;
    const char* statement;
};
constexpr StandIn kStandIns[] = {
    // One configuration value by key.
    {"sp1_getCfg", "SELECT VALOR AS Valor, VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE = @Campo"},
};

bool EmbeddedDatabase(const Connection& c) {
    const std::string dbms = platform::text::UCase(c.Dbms());
    return dbms.find("SQLITE") != std::string::npos;
}

// Doubling each apostrophe keeps the value inside its literal: O'Neil becomes 'O''Neil'.
std::string Quoted(std::string_view s) {
    std::string r = "'";
    for (char c : s) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r + "'";
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$';
}

// A procedure or table name: plain words, optionally bracketed, joined by ".".
bool IsPlainName(std::string_view n) {
    // The name goes into the SQL without quoting, so the scan must use up the whole text. "dbo.[My
    // Table]" passes, while an empty name, "[]", "dbo." and "a b" fail.
    if (n.empty()) return false;
    size_t i = 0;
    while (i < n.size()) {
        if (n[i] == '[') {
            const size_t end = n.find(']', i + 1);
            if (end == std::string_view::npos || end == i + 1) return false;
            // Blanks are allowed inside brackets; an apostrophe, a semicolon or a second opening
            // bracket is not.
            for (size_t k = i + 1; k < end; ++k)
                if (n[k] == '\'' || n[k] == ';' || n[k] == '[') return false;
            i = end + 1;
        } else {
            const size_t start = i;
            while (i < n.size() && IsNameChar(n[i])) ++i;
            if (i == start) return false;
        }
        if (i < n.size()) {
            if (n[i] != '.' || i + 1 == n.size()) return false;
            ++i;
        }
    }
    return true;
}

std::string StripBrackets(std::string_view n) {
    std::string r;
    for (char c : n)
        if (c != '[' && c != ']') r += c;
    // Only the last part counts: "[dbo].[sp1_getCfg]" gives "sp1_getCfg".
    const size_t dot = r.rfind('.');
    return dot == std::string::npos ? r : r.substr(dot + 1);
}

[[noreturn]] void Refuse(long number, const std::string& text) { throw Error(number, text, "ADODB.Command"); }

// Replaces each "?" outside quotes, brackets and comments with the next literal.
std::string BindMarkers(const std::string& sql, const std::vector<Parameter>& ps) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '[') {
            const char close = c == '[' ? ']' : c;
            size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == close) {
                    // A doubled quote belongs to the text, so the scan goes on past it: in 'it''s
                    // ?' the marker stays as written. A bracketed name ends at its first closing
                    // bracket.
                    if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.append(sql, i, j - i + 1);
            i = j;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const size_t j = sql.find('\n', i);
            const size_t e = j == std::string::npos ? sql.size() : j;
            out.append(sql, i, e - i);
            // The loop's own increment then lands on the line break, which is copied as an
            // ordinary character.
            i = e - 1;
        } else if (c == '?') {
            // Markers take parameters strictly by position and names are not looked at. Too few
            // parameters is an error; those left over are ignored.
            if (next >= ps.size()) Refuse(-2147217904, "No value given for one or more required parameters.");
            out += ParameterLiteral(ps[next++]);
        } else {
            out += c;
        }
    }
    return out;
}

// Replaces each "@Name" word of a stand-in statement with its parameter's literal.
std::string BindNames(const std::string& sql, const std::vector<Parameter>& ps) {
    std::string out;
    for (size_t i = 0; i < sql.size();) {
        if (sql[i] == '@') {
            size_t j = i + 1;
            while (j < sql.size() && IsNameChar(sql[j])) ++j;
            // The view keeps the "@", so it is compared with the parameter's name including that
            // sign. If two parameters share a name, the later one wins, because the search does
            // not stop at a match.
            const std::string_view name(sql.data() + i, j - i);
            const Parameter* found = nullptr;
            for (const auto& p : ps)
                if (platform::text::IEquals(p.Name, name)) found = &p;
            if (!found) Refuse(-2147217904, "No value given for one or more required parameters.");
            out += ParameterLiteral(*found);
            i = j;
        } else {
            out += sql[i++];
        }
    }
    return out;
}

}  // namespace

Parameter Command::CreateParameter(std::string name, long type, long direction, long size, Value value) {
    Parameter p;
    p.Name = std::move(name);
    p.Type = type;
    p.Direction = direction;
    p.Size = size;
    p.value = std::move(value);
    return p;
}

std::string ParameterLiteral(const Parameter& p) {
    using T = Value::Type;
    const Value& v = p.value;
    switch (v.type()) {
        case T::Empty:
        case T::Null:
            return "NULL";
        case T::Bool:
            return v.ToBool() ? "1" : "0";
        case T::Int:
            return std::to_string(v.ToInt());
        case T::Double: {
            // The text may carry a decimal comma, which SQL would read as a separator between two
            // values.
            std::string s = v.ToString();
            for (char& c : s)
                if (c == ',') c = '.';
            return s;
        }
        case T::Currency:
            return v.ToCurrency().ToString('.');
        case T::Date: {
            const auto d = v.ToDate();
            const auto t = d.ToParts();
            // A time of exactly midnight is written as a date alone.
            return Quoted(t.hour || t.minute || t.second || t.millisecond ? d.ToSqlDateTime() : d.ToSqlDate());
        }
        case T::String: {
            std::string s = v.ToString();
            const bool fixed = p.Type == adChar || p.Type == adWChar;
            // Cutting and filling come before quoting, so doubled apostrophes do not count towards
            // Size. With Size 3, "abcd" becomes 'abc'; a fixed-length "a" is filled with two
            // blanks. A Size of 0 leaves the text as it is.
            if (p.Size > 0 && static_cast<long>(s.size()) > p.Size) s.resize(static_cast<size_t>(p.Size));
            if (fixed && p.Size > 0 && static_cast<long>(s.size()) < p.Size) s.append(static_cast<size_t>(p.Size) - s.size(), ' ');
            return Quoted(s);
        }
        case T::Bytes: {
            static const char* hex = "0123456789ABCDEF";
            std::string s = "0x";
            for (uint8_t b : v.ToBytes()) {
                // High half first: the byte 47 gives "2F".
                s += hex[b >> 4];
                s += hex[b & 15];
            }
            return s;
        }
    }
    return "NULL";
}

std::string Command::Statement() const {
    // Checked for each command type, before any text is built.
    for (const auto& p : parameters_)
        if (p.Direction != adParamInput) Refuse(3708, "Parameter object is improperly defined. Inconsistent or incomplete information was provided.");
    switch (type_) {
        case adCmdTable:
            if (!IsPlainName(text_)) Refuse(hr::kErrorsInCommand, "Invalid object name '" + text_ + "'.");
            return "SELECT * FROM " + text_;
        case adCmdStoredProc: {
            if (!IsPlainName(text_)) Refuse(hr::kErrorsInCommand, "Could not find stored procedure '" + text_ + "'.");
            // A procedure with no replacement here falls through to the ordinary EXEC form.
            if (hasConnection_ && EmbeddedDatabase(connection_)) {
                const std::string plain = StripBrackets(text_);
                for (const auto& s : kStandIns)
                    if (platform::text::IEquals(plain, s.procedure)) return BindNames(s.statement, parameters_);
            }
            std::string sql = "EXEC " + text_;
            for (size_t i = 0; i < parameters_.size(); ++i) {
                const auto& p = parameters_[i];
                sql += i == 0 ? " " : ", ";
                if (!p.Name.empty()) {
                    const std::string name = p.Name[0] == '@' ? p.Name : "@" + p.Name;
                    // The name is written as SQL, not as a literal, so it must be plain; "@"
                    // counts as a name character.
                    if (!IsPlainName(name)) Refuse(3708, "Parameter object is improperly defined.");
                    sql += name + " = ";
                }
                sql += ParameterLiteral(p);
            }
            return sql;
        }
        default:
            // Types other than table and procedure, adCmdUnknown among them, are treated as
            // statement text.
            return BindMarkers(text_, parameters_);
    }
}

Recordset Command::Execute(long* recordsAffected) {
    // Tested ahead of Statement(), so a closed connection is reported before a faulty parameter.
    if (!hasConnection_ || connection_.State() != adStateOpen)
        Refuse(hr::kConnectionUnusable,
               "Requested operation requires an OLE DB Session object, which is not supported by the current provider.");
    return connection_.Execute(Statement(), recordsAffected);
}

}  // namespace ado
