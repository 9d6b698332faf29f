// The T-SQL -> SQLite rewriter behind TranslateBatch / TranslateStatement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/tsql_dialect.h"
#include "platform/ado/tsql_lexer.h"

namespace ado::tsql {

// Output text with the source's spacing: a blank goes where the source had
// one (or where two words would otherwise run together).
struct Out {
    std::string s;
    bool pending = false;

    void Put(std::string_view text, bool space);
    void Raw(std::string_view text) { s.append(text); }
};

class Translator {
public:
    explicit Translator(std::string_view src);

    // Every statement of the batch, in order.
    std::vector<Step> Batch();
    // The whole text taken as one statement.
    std::vector<Step> Single();

private:
    using Token = lex::Token;
    using T = lex::T;
    using K = lex::K;

    struct Operand {
        enum Kind { Other, Number, String } kind = Other;
        std::string text;
    };

    // --- tokens ---
    int Size() const { return static_cast<int>(t_.size()); }
    std::string_view Text(int i) const { return src_.substr(t_[i].pos, t_[i].len); }
    K Kw(int i, int e) const { return i < e && t_[i].type == T::Word ? t_[i].kw : K::None; }
    bool IsOp(int i, int e, std::string_view op) const { return i < e && t_[i].type == T::Op && Text(i) == op; }
    bool IsWord(int i, int e, std::string_view w) const;
    int Next(int i) const { return t_[i].type == T::LParen ? t_[i].match + 1 : i + 1; }
    std::string Original(int b, int e) const;
    std::string Name(int i) const { return lex::NameText(src_, t_[i]); }
    [[noreturn]] void Fail(int i, std::string_view what) const;

    // --- statements (tsql_translator.cpp) ---
    void Statements(int& i, int e, std::vector<Step>& out, bool block);
    void OneStatement(int& i, int e, std::vector<Step>& out);
    int StatementEnd(int i, int e) const;
    int SkipTransactionName(int i, int e) const;
    bool IsGoLine(int i, int e) const;
    void Simple(int b, int e, std::vector<Step>& out);
    void If(int& i, int e, std::vector<Step>& out);

    // --- expressions (tsql_translator.cpp) ---
    std::string Emit(int b, int e);
    void EmitSeq(int b, int e, Out& o);
    int EmitSelect(int i, int e, Out& o);
    bool PrimaryStart(int i, int e) const;
    int EmitChain(int i, int e, Out& o);
    Operand Term(int& i, int e);
    Operand Primary(int& i, int e);
    Operand NameOrCall(int& i, int e);
    Operand Call(const std::string& lowerName, int open, std::string nameText);
    std::string TypeText(int b, int e) const;
    std::vector<std::pair<int, int>> Args(int open) const;
    bool IsHintGroup(int open) const;
    std::string NamePart(int i) const;
    int CaseEnd(int i, int e) const;

    // --- schema statements (tsql_schema.cpp) ---
    void CreateTable(int b, int e, std::vector<Step>& out);
    void AlterTable(int b, int e, std::vector<Step>& out);
    void CreateIndex(int b, int e, std::vector<Step>& out);
    void DropIndex(int b, int e, std::vector<Step>& out);
    struct ColumnOut {
        std::string sql;
        std::vector<Step> extra;  // steps that must follow (identity triggers…)
    };
    ColumnOut Column(int b, int e, const std::string& table, bool forAlter, bool identityKey);
    // A column's data type from `j` (left past it): its lower-case base name,
    // the type as written and its length (-1 none, 0 max).
    struct ColumnType {
        std::string base, written;
        long length = -1;
    };
    ColumnType ColumnTypeAt(int& j, int e);
    // A column's constraints from `j` to `e`, as written and in order.
    struct ColumnConstraints {
        std::vector<std::string> cons;
        int pkIndex = -1;
        bool notNull = false, identity = false, hasDefault = false;
        long long seed = 1;
    };
    ColumnConstraints ColumnConstraintsAt(int j, int e, const std::string& col);
    std::string DefaultText(int b, int e);
    std::string TableConstraint(int b, int e);
    bool ColumnConstraintStart(int i, int e) const;
    int TableName(int i, int e, std::string& name) const;

    std::string_view src_;
    std::vector<Token> t_;
    bool bareCall_ = false;  // the next call is a whole argument of a text function
    int skipB_ = -1;         // tokens [skipB_, skipE_) are left out of the output
    int skipE_ = -1;
    int depth_ = 0;          // nesting of the rewrite's recursion, at most lex::kMaxNesting
};

}  // namespace ado::tsql
