// Tokens of T-SQL text, for the SQLite rewrite. Blanks and comments are not
// kept as tokens: each token only records whether something separated it from
// the one before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ado::tsql::lex {

// Nesting (parentheses, CASE, BEGIN, IF, signs) deeper than this, far beyond
// any real statement, is refused with kTooDeep instead of recursing further.
inline constexpr int kMaxNesting = 256;
inline constexpr const char* kTooDeep = "The statement nests too deep (more than 256 levels)";

enum class T : uint8_t {
    Word,     // identifier or keyword, possibly with # or @ inside (#tmp)
    Name,     // [bracketed] or "double-quoted" identifier
    String,   // 'text'
    NString,  // N'text'
    Number,   // 12, 1.5, .5, 1e3
    Binary,   // 0x1F
    Var,      // @x, @@IDENTITY
    Op,       // + - * / % = < > <> != <= >= !< !> & | ^ ~ and anything else
    LParen,
    RParen,
    Comma,
    Semi,
    Dot,
};

#define QUENDARIL_TSQL_KEYWORDS(X)                                                              \
    X(ADD) X(ALL) X(ALTER) X(AND) X(ANY) X(APPLY) X(AS) X(ASC) X(BEGIN) X(BETWEEN) X(BREAK)      \
    X(BY) X(CASE) X(CAST) X(CATCH) X(CHECK) X(CLOSE) X(CLUSTERED) X(COLLATE) X(COLUMN)           \
    X(COMMIT) X(CONSTRAINT) X(CONTINUE) X(CONVERT) X(CREATE) X(CROSS) X(CURRENT_TIMESTAMP)       \
    X(CURSOR) X(DEALLOCATE) X(DECLARE) X(DEFAULT) X(DELETE) X(DENY) X(DESC) X(DISTINCT)          \
    X(DISTRIBUTED) X(DROP) X(ELSE) X(END) X(ESCAPE) X(EXCEPT) X(EXEC) X(EXECUTE) X(EXISTS)       \
    X(FETCH) X(FOR) X(FOREIGN) X(FROM) X(FULL) X(FUNCTION) X(GO) X(GRANT) X(GROUP) X(HAVING)    \
    X(IDENTITY) X(IF) X(IN) X(INCLUDE) X(INDEX) X(INNER) X(INSERT) X(INTERSECT) X(INTO) X(IS)    \
    X(JOIN) X(KEY) X(LEFT) X(LIKE) X(MERGE) X(NOCHECK) X(NONCLUSTERED) X(NOT) X(NULL_) X(OF)      \
    X(ON) X(OPEN) X(OPTION) X(OR) X(ORDER) X(OUTER) X(OVER) X(PERCENT) X(PIVOT) X(PRIMARY)      \
    X(PRINT) X(PROC) X(PROCEDURE) X(RAISERROR) X(REFERENCES) X(REPLICATION) X(RETURN)           \
    X(REVOKE) X(RIGHT) X(ROLLBACK) X(ROWGUIDCOL) X(SAVE) X(SELECT) X(SET) X(SOME) X(TABLE)      \
    X(TEXTIMAGE_ON) X(THEN) X(TIES) X(TOP) X(TRAN) X(TRANSACTION) X(TRIGGER) X(TRUNCATE)        \
    X(TRY) X(UNION) X(UNIQUE) X(UNPIVOT) X(UPDATE) X(USE) X(VALUES) X(VIEW) X(WAITFOR) X(WHEN)  \
    X(WHERE) X(WHILE) X(WITH) X(WORK)

enum class K : uint8_t {
    None,
#define QUENDARIL_TSQL_KW_ENUM(k) k,
    QUENDARIL_TSQL_KEYWORDS(QUENDARIL_TSQL_KW_ENUM)
#undef QUENDARIL_TSQL_KW_ENUM
};

struct Token {
    T type;
    K kw = K::None;       // for words
    bool space = false;   // blank or comment before it
    uint32_t pos = 0;
    uint32_t len = 0;
    int32_t match = -1;   // for parentheses: index of the other one
};

// Splits T-SQL into tokens and pairs the parentheses. Throws DialectError for
// unclosed quotes, comments or parentheses.
std::vector<Token> Lex(std::string_view sql);

// Keyword of a word (K::None when it is not one of ours).
K Keyword(std::string_view word);

// True for keywords that never stand for a column or table name.
bool IsReserved(K k);

// Identifier text without its quotes ([a]]b] -> a]b, "a""b" -> a"b); words as written.
std::string NameText(std::string_view src, const Token& t);

// Identifier written for SQLite: plain words as they are, anything else in double quotes.
std::string QuoteName(std::string_view name);
// Always in double quotes, inner quotes doubled.
std::string DoubleQuoted(std::string_view name);

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace ado::tsql::lex
