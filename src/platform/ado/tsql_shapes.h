// Rewrites kept by the shape of their text. The program builds most statements
// from a fixed text and the values of the moment, written as quoted literals
// ('...', N'...'); statements of one shape differ only inside their literals,
// and the rewrite copies a literal as it is written. One rewrite per shape,
// with the literals set aside, serves every statement of that shape.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Texts (by their hash) met once lately, for keeping a text's work from its
// second time on: a direct-mapped table, a text pushing out the one that
// shared its slot.
class SeenOnce {
public:
    // True the first time (lately) for `hash`, noted then; false after.
    bool First(size_t hash) {
        size_t& slot = slots_[hash % kSlots];
        const size_t marca = hash | 1;  // the hashes of a slot share their low bit
        if (slot == marca) return false;
        slot = marca;
        return true;
    }

private:
    static constexpr size_t kSlots = 1024;
    std::array<size_t, kSlots> slots_{};  // 0 for none
};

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
    SeenOnce seenOnce_;  // the shapes met once lately
};

}  // namespace ado::tsql
