/*
 * Splits T-SQL text into a flat list of tokens and writes identifiers in the form SQLite takes.
 * Lex walks the text once from left to right; a token keeps only its offset and length, so reading
 * its text later needs the same source string. Words are looked up in a keyword table built at
 * compile time. Paired parentheses hold each other's index in the list, so inserting or removing
 * tokens would break the pairs. Text that cannot be split throws DialectError with the offset
 * where the trouble began.
 */
#include "platform/ado/tsql_lexer.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/ado/tsql_dialect.h"

namespace ado::tsql::lex {

namespace {

struct KwEntry {
    std::string_view name;
    K kw;
};

// NULL is a macro, so the enumerator carries an underscore; the table needs the bare word, because
// Keyword compares it with the text of the statement.
constexpr std::string_view KwName(std::string_view n) {
    return n.ends_with('_') ? n.substr(0, n.size() - 1) : n;  // NULL_ -> NULL
}

#define QUENDARIL_TSQL_KW_ENTRY(k) KwEntry{KwName(#k), K::k},
constexpr KwEntry kUnsorted[] = {QUENDARIL_TSQL_KEYWORDS(QUENDARIL_TSQL_KW_ENTRY)};
#undef QUENDARIL_TSQL_KW_ENTRY

constexpr size_t kKeywordCount = sizeof(kUnsorted) / sizeof(kUnsorted[0]);

// The keywords by a hash of their upper-case text, open addressing: every word
// of every statement is looked up.
constexpr size_t kKeywordSlots = 512;
// With at least half of the slots free, probing for a word that is no keyword always reaches an
// empty slot and stops.
static_assert(kKeywordSlots >= 2 * kKeywordCount);

// Expects upper-case text, both when the table is filled and when a word is looked up. The mask
// replaces a modulo and works only while kKeywordSlots is a power of two.
constexpr size_t KeywordHash(std::string_view upper) {
    size_t h = upper.size();
    for (char c : upper) h = h * 31 + static_cast<unsigned char>(c);
    return h & (kKeywordSlots - 1);
}

// Each slot holds an index into kUnsorted, or -1 when free. A keyword whose slot is taken goes to
// the next free one, wrapping from 511 to 0, and Keyword probes in the same order.
constexpr std::array<int16_t, kKeywordSlots> kKeywordTable = [] {
    std::array<int16_t, kKeywordSlots> t{};
    for (auto& slot : t) slot = -1;
    for (size_t k = 0; k < kKeywordCount; ++k) {
        size_t h = KeywordHash(kUnsorted[k].name);
        while (t[h] >= 0) h = (h + 1) & (kKeywordSlots - 1);
        t[h] = static_cast<int16_t>(k);
    }
    return t;
}();

inline bool IsIdentStart(unsigned char c) {
    // Bytes from 0x80 up count as letters, so a name with UTF-8 characters stays one word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '#' || c >= 0x80;
}
inline bool IsIdentChar(unsigned char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '@' || c == '$';
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

[[noreturn]] void Fail(const char* what, size_t pos) {
    throw DialectError(std::string(what) + " at offset " + std::to_string(pos));
}


// The end of a block comment that starts at `i`; block comments nest in T-SQL.
size_t BlockCommentEnd(std::string_view s, size_t i) {
    const size_t n = s.size(), start = i;
    int depth = 0;
    while (i < n) {
        if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') { ++depth; i += 2; continue; }
        if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') {
            i += 2;
            if (--depth == 0) break;
            continue;
        }
        ++i;
    }
    if (depth != 0) Fail("Missing end comment mark '*/'", start);
    return i;
}

// The end of a quoted text or name whose body begins at `i`: past its
// closing mark, a doubled mark standing for itself.
inline size_t QuotedEnd(std::string_view s, size_t i, char close, const char* unclosed, size_t start) {
    // For 'it''s' the body begins at 1; the marks at 3 and 4 are passed as a pair and the one at 6
    // ends the text, giving 7. The start is needed only for the error message.
    const size_t n = s.size();
    for (;;) {
        if (i >= n) Fail(unclosed, start);
        if (s[i] == close) {
            if (i + 1 < n && s[i + 1] == close) { i += 2; continue; }
            return i + 1;
        }
        ++i;
    }
}

inline size_t DigitsEnd(std::string_view s, size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// The end of a number: digits, a fraction, an exponent that has digits.
inline size_t NumberEnd(std::string_view s, size_t i) {
    const size_t n = s.size();
    i = DigitsEnd(s, i);
    if (i < n && s[i] == '.') i = DigitsEnd(s, i + 1);
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        // j looks ahead and i moves only when a digit follows, so 1e3 is one number while 12em
        // gives the number 12 and the word em.
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && IsDigit(s[j])) i = DigitsEnd(s, j);
    }
    return i;
}

inline size_t IdentEnd(std::string_view s, size_t i) {
    while (i < s.size() && IsIdentChar(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// The end of an operator: the two-character ones, else one character (one
// byte of a stray non-ASCII sequence).
inline size_t OpEnd(std::string_view s, size_t i) {
    if (i + 1 < s.size()) {
        const char c = s[i], d = s[i + 1];
        if ((c == '<' && (d == '>' || d == '=')) || (c == '>' && d == '=') ||
            (c == '!' && (d == '=' || d == '<' || d == '>')) || (c == '|' && d == '|'))
            return i + 2;
    }
    return i + 1;
}

}  // namespace

// Only ASCII letters are folded, whatever the locale; other bytes must be identical.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

K Keyword(std::string_view word) {
    // Longer words are refused before the copy, so a keyword of 24 characters or more would need a
    // larger buffer.
    char buf[24];
    if (word.size() >= sizeof(buf) || word.empty()) return K::None;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        buf[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    const std::string_view up(buf, word.size());
    for (size_t h = KeywordHash(up);; h = (h + 1) & (kKeywordSlots - 1)) {
        const int16_t k = kKeywordTable[h];
        if (k < 0) return K::None;
        if (kUnsorted[static_cast<size_t>(k)].name == up) return kUnsorted[static_cast<size_t>(k)].kw;
    }
}

bool IsReserved(K k) {
    // CreateTable uses this answer to tell a column definition from a table constraint, so moving
    // a word between the two groups changes which definitions are read as columns.
    switch (k) {
        case K::None:
        case K::TIES: case K::TRY: case K::CATCH: case K::WORK: case K::INCLUDE: case K::GO:
        case K::APPLY: case K::NULL_: case K::CASE: case K::CAST: case K::CONVERT:
        case K::CURRENT_TIMESTAMP: case K::TEXTIMAGE_ON:
            return false;
        default:
            return true;
    }
}

std::vector<Token> Lex(std::string_view s) {
    std::vector<Token> out;
    out.reserve(s.size() / 4 + 8);
    // Indexes into out of the parentheses still open, the innermost last.
    std::vector<int32_t> open;
    bool space = false;
    const size_t n = s.size();
    size_t i = 0;
    // Stores the token, clears the blank flag and moves i to the token's end, so a branch that
    // calls push must not advance i as well.
    auto push = [&](T type, size_t start, size_t end) {
        Token t{type};
        t.space = space;
        t.pos = static_cast<uint32_t>(start);
        t.len = static_cast<uint32_t>(end - start);
        out.push_back(t);
        space = false;
        i = end;
    };
    while (i < n) {
        const char c = s[i];
        const size_t start = i;
        if (IsBlank(c)) {
            space = true;
            ++i;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            space = true;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i = BlockCommentEnd(s, i);
            space = true;
        } else if (c == '\'') {
            push(T::String, start, QuotedEnd(s, i + 1, '\'', "Unclosed quotation mark", start));
        } else if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') {
            // Tested before plain words, or the N would become an identifier of its own.
            push(T::NString, start, QuotedEnd(s, i + 2, '\'', "Unclosed quotation mark", start));
        } else if (c == '[' || c == '"') {
            push(T::Name, start, QuotedEnd(s, i + 1, c == '[' ? ']' : '"', "Unclosed quoted name", start));
        } else if (c == '@') {
            push(T::Var, start, IdentEnd(s, i + 1 < n && s[i + 1] == '@' ? i + 2 : i + 1));
        } else if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
            // Tested before numbers, or 0x1F would be read as 0 followed by a word. A bare 0x is
            // accepted too.
            size_t e = i + 2;
            while (e < n && std::isxdigit(static_cast<unsigned char>(s[e]))) ++e;
            push(T::Binary, start, e);
        } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]) &&
                                  (out.empty() || space ||
                                   (out.back().type != T::Word && out.back().type != T::Name &&
                                    out.back().type != T::RParen)))) {
            // A dot starts a number as in = .5, but directly after a word, a name or a closing
            // parenthesis it is a separator.
            push(T::Number, start, NumberEnd(s, i));
        } else if (IsIdentStart(static_cast<unsigned char>(c))) {
            push(T::Word, start, IdentEnd(s, i + 1));
            out.back().kw = Keyword(s.substr(start, i - start));
        } else if (c == '(') {
            if (open.size() >= static_cast<size_t>(kMaxNesting)) Fail(kTooDeep, i);
            push(T::LParen, i, i + 1);
            open.push_back(static_cast<int32_t>(out.size() - 1));
        } else if (c == ')') {
            if (open.empty()) Fail("Incorrect syntax near ')'", i);
            push(T::RParen, i, i + 1);
            // For (a) the tokens are 0, 1 and 2, so token 0 gets match 2 and token 2 gets match 0.
            const int32_t o = open.back();
            open.pop_back();
            out[o].match = static_cast<int32_t>(out.size() - 1);
            out.back().match = o;
        } else if (c == ',') {
            push(T::Comma, i, i + 1);
        } else if (c == ';') {
            push(T::Semi, i, i + 1);
        } else if (c == '.') {
            push(T::Dot, i, i + 1);
        } else {
            push(T::Op, start, OpEnd(s, i));
        }
    }
    if (!open.empty()) Fail("Incorrect syntax: unclosed '('", out[open.back()].pos);
    return out;
}

std::string NameText(std::string_view src, const Token& t) {
    std::string_view text = src.substr(t.pos, t.len);
    if (t.type != T::Name) return std::string(text);
    const char close = text.front() == '[' ? ']' : '"';
    std::string out;
    out.reserve(text.size());
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == close && i + 2 < text.size() && text[i + 1] == close) ++i;
    }
    return out;
}

std::string QuoteName(std::string_view name) {
    // A leading digit or any character other than ASCII letters, digits and underscore forces
    // quotes, so #tmp is written in quotes; so is an empty name.
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char ch : name) {
        unsigned char u = static_cast<unsigned char>(ch);
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')) {
            plain = false;
            break;
        }
    }
    return plain ? std::string(name) : DoubleQuoted(name);
}

std::string DoubleQuoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out.push_back('"');
    for (char ch : name) {
        out.push_back(ch);
        if (ch == '"') out.push_back('"');
    }
    out.push_back('"');
    return out;
}

}  // namespace ado::tsql::lex
