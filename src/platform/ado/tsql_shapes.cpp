#include "platform/ado/tsql_shapes.h"

#include <array>
#include <functional>
#include <utility>

namespace ado::tsql {

namespace {

// A literal set aside is marked '\x01Q<n>' (n its place): the shape's text
// holds no other \x01, and a rewrite that changed a literal's text (its case)
// would change its mark too.
constexpr char kMark = '\x01';

// The end of a quoted text or name whose body begins at `i` (past its closing
// mark, a doubled mark standing for itself), or npos when it is not closed.
size_t QuotedEnd(std::string_view s, size_t i, char close) {
    for (; i < s.size(); ++i) {
        if (s[i] != close) continue;
        if (i + 1 < s.size() && s[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}

// The end of a block comment that starts at `i` (they nest), or npos.
size_t BlockCommentEnd(std::string_view s, size_t i) {
    int depth = 0;
    while (i < s.size()) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            ++depth;
            i += 2;
        } else if (s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/') {
            i += 2;
            if (--depth == 0) return i;
        } else {
            ++i;
        }
    }
    return std::string_view::npos;
}

// `s` with each mark replaced by its literal.
std::string Fill(const std::string& s, const std::vector<std::string_view>& literals) {
    std::string out;
    size_t from = 0;
    for (size_t p = s.find(kMark); p != std::string::npos; p = s.find(kMark, p + 1)) {
        if (p == 0 || s[p - 1] != '\'' || p + 2 >= s.size() || s[p + 1] != 'Q') continue;
        size_t q = p + 2, k = 0;
        while (q < s.size() && s[q] >= '0' && s[q] <= '9') k = k * 10 + static_cast<size_t>(s[q++] - '0');
        if (q == p + 2 || q >= s.size() || s[q] != '\'' || k >= literals.size()) continue;
        if (out.empty()) out.reserve(s.size() + 32);
        out.append(s, from, p - 1 - from);
        out.append(literals[k]);
        from = q + 1;
        p = q;
    }
    if (from == 0) return s;
    out.append(s, from);
    return out;
}

std::vector<Step> Fill(const std::vector<Step>& steps, const std::vector<std::string_view>& literals) {
    std::vector<Step> out;
    out.reserve(steps.size());
    for (const Step& m : steps) {
        Step s;
        s.kind = m.kind;
        s.sql = Fill(m.sql, literals);
        s.original = Fill(m.original, literals);
        s.negate = m.negate;
        s.thenSteps = Fill(m.thenSteps, literals);
        s.elseSteps = Fill(m.elseSteps, literals);
        out.push_back(std::move(s));
    }
    return out;
}

bool Same(const std::vector<Step>& a, const std::vector<Step>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Step &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.sql != y.sql || x.original != y.original || x.negate != y.negate ||
            !Same(x.thenSteps, y.thenSteps) || !Same(x.elseSteps, y.elseSteps))
            return false;
    }
    return true;
}

}  // namespace

// Read as the T-SQL lexer reads it: comments and quoted names are passed over,
// a quote anywhere else opens a literal.
bool ShapeOf(std::string_view s, Shape& out) {
    static constexpr auto kStarts = [] {
        std::array<bool, 256> t{};
        for (const unsigned char c : {'-', '/', '[', '"', '\''}) t[c] = true;
        return t;
    }();
    out.text.clear();
    out.literals.clear();
    if (s.find(kMark) != std::string_view::npos) return false;
    size_t copied = 0, i = 0;
    while (i < s.size()) {
        while (i < s.size() && !kStarts[static_cast<unsigned char>(s[i])]) ++i;
        if (i == s.size()) break;
        const char c = s[i];
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            i = s.find('\n', i);
            if (i == std::string_view::npos) i = s.size();
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i = BlockCommentEnd(s, i);
        } else if (c == '[' || c == '"') {
            i = QuotedEnd(s, i + 1, c == '[' ? ']' : '"');
        } else if (c == '\'') {
            const size_t end = QuotedEnd(s, i + 1, '\'');
            if (end == std::string_view::npos) return false;
            if (out.text.empty()) out.text.reserve(s.size());
            out.text.append(s.substr(copied, i - copied));
            out.text += '\'';
            out.text += kMark;
            out.text += 'Q';
            out.text += std::to_string(out.literals.size());
            out.text += '\'';
            out.literals.push_back(s.substr(i, end - i));
            copied = i = end;
        } else {
            ++i;
        }
        if (i == std::string_view::npos) return false;
    }
    if (out.literals.empty()) return false;
    out.text.append(s.substr(copied));
    return true;
}

std::vector<Step> ShapeTranslator::Translate(std::string_view tsql) {
    Shape shape;
    if (!ShapeOf(tsql, shape)) return TranslateBatch(tsql);
    if (const auto it = shapes_.find(shape.text); it != shapes_.end()) {
        if (it->second.usable) return Fill(it->second.steps, shape.literals);
        return TranslateBatch(tsql);
    }
    std::vector<Step> steps = TranslateBatch(tsql);
    if (seenOnce_.First(std::hash<std::string>{}(shape.text))) return steps;
    // Kept only when the marks' rewrite, its literals put back, is the
    // rewrite of the text itself: a mark the rewrite changed stays unfilled.
    Template t;
    try {
        std::vector<Step> marked = TranslateBatch(shape.text);
        t.usable = Same(Fill(marked, shape.literals), steps);
        if (t.usable) t.steps = std::move(marked);
    } catch (const DialectError&) {
        t.usable = false;
    }
    if (shapes_.size() >= capacity_) shapes_.clear();
    shapes_.emplace(std::move(shape.text), std::move(t));
    return steps;
}

}  // namespace ado::tsql
