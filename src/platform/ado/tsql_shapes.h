// Rewrites kept by the shape of their text. The program builds most statements
// from a fixed text and the values of the moment, written as quoted literals
// ('...', N'...'); statements of one shape differ only inside their literals,
// and the rewrite copies a literal as it is written. One rewrite per shape,
// with the literals set aside, serves every statement of that shape.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ado/tsql_dialect.h"

namespace ado::tsql {

// The text with the body of each quoted literal set aside, and the literals
// (each with its quotes, as written), in order. False when the text has none,
// or cannot be read so (an unclosed quote or comment, a control character of
// the marks the shape uses).
struct Shape {
    std::string text;
    std::vector<std::string_view> literals;
};
bool ShapeOf(std::string_view tsql, Shape& out);

// TranslateBatch, the same steps for the same text; a shape is rewritten once
// for all its statements from its second statement on (the first is rewritten
// whole, as many are run only once). A shape whose rewrite does not copy each
// literal as written is rewritten whole each time. Holds at most `capacity`
// shapes, emptied when full.
class ShapeTranslator {
public:
    explicit ShapeTranslator(size_t capacity) : capacity_(capacity) {}
    std::vector<Step> Translate(std::string_view tsql);

private:
    struct Template {
        bool usable = false;
        std::vector<Step> steps;  // literals as marks
    };
    size_t capacity_;
    std::unordered_map<std::string, Template> shapes_;
    std::unordered_set<size_t> seenOnce_;  // hashes of the shapes met once so far
};

}  // namespace ado::tsql
