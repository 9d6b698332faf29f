/*
 * Copies a text once, adding an apostrophe after each one found: it's becomes 'it''s', or N'it''s'
 * when national.
 */
#include "platform/ado/sql_text.h"

namespace ado {

std::string DoubleApostrophes(std::string_view text) {
    std::string r;
    r.reserve(text.size() + 2);
    for (char c : text) {
        r += c;
        if (c == '\'') r += '\'';
    }
    return r;
}

std::string TextLiteral(std::string_view text, bool national) {
    return (national ? "N'" : "'") + DoubleApostrophes(text) + "'";
}

}  // namespace ado
