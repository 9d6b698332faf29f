/*
 * Joins the program's arguments into one text, finds a key's value in it by a left-to-right scan,
 * and tells whether a value would bring in a key of its own once written into such a text. Lookup
 * and test share the letter comparison and the rule for name characters, but the test is broader:
 * "@Caja9" is reported by it, while a lookup of "@Caja" passes over it because the digit continues
 * the name.
 */
#include "platform/util/launch_keys.h"

#include <cctype>

namespace platform {
namespace {

// The casts matter: std::tolower is undefined for negative values, which a plain char above 0x7F
// can have.
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Characters that may continue a key's name; bytes of non-ASCII letters count too.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
}

// A letter continues a word: "@Cajas" is not "@Caja". Bytes of non-ASCII letters count too.
bool IsLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string CommandLineText(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

std::optional<std::string> FindLaunchKey(const std::string& commandLine, const std::string& key,
                                         EqualsInValue equals) {
    if (key.empty() || key.size() > commandLine.size()) return std::nullopt;
    for (std::size_t pos = 0; pos + key.size() <= commandLine.size(); ++pos) {
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) same = SameLetter(commandLine[pos + i], key[i]);
        if (!same) continue;
        const std::size_t end = pos + key.size();
        // Looking for "@Usuario" in "@UsuarioLogeado=x;@Usuario=y;" skips the first hit because
        // "L" follows it, and goes on to the second.
        if (end < commandLine.size() && IsNameChar(commandLine[end])) continue;  // a longer key

        const std::size_t semicolon = commandLine.find(';', end);
        // The key counts as present here, so the result is empty text and not nullopt.
        if (semicolon == std::string::npos) return std::string();
        std::string value;
        std::size_t start = end;
        // With "@Password = a=b;" the text after the key is " = a=b". Kept steps over the blank
        // and the first "=" and yields "a=b"; Removed drops both signs and yields "ab".
        if (equals == EqualsInValue::Kept) {
            while (start < semicolon && IsBlank(commandLine[start])) ++start;
            if (start < semicolon && commandLine[start] == '=') ++start;
            value = commandLine.substr(start, semicolon - start);
        } else {
            for (std::size_t i = start; i < semicolon; ++i) {
                if (commandLine[i] != '=') value += commandLine[i];
            }
        }
        std::size_t first = 0, last = value.size();
        while (first < last && IsBlank(value[first])) ++first;
        while (last > first && IsBlank(value[last - 1])) --last;
        return value.substr(first, last - first);
    }
    return std::nullopt;
}

const std::vector<std::string>& SuiteLaunchKeys() {
    // Every entry must begin with "@": AddsLaunchKeys compares from the second character on and
    // takes the first as matched.
    static const std::vector<std::string> keys = {
        "@LlamadaInterna", "@Borrador", "@LlamadaPrecios", "@Cod",  "@Server",          "@DbName",
        "@Usuario",        "@Password", "@UsuarioLogeado", "@ParametroAdicional", "@Menu", "@Caja",
    };
    return keys;
}

bool AddsLaunchKeys(const std::string& value) {
    if (value.find(';') != std::string::npos) return true;
    for (std::size_t at = value.find('@'); at != std::string::npos; at = value.find('@', at + 1)) {
        // "@name=": a key of any name.
        std::size_t end = at + 1;
        while (end < value.size() && IsNameChar(value[end])) ++end;
        // At least one name character is required, so a bare "@=" does not count as a key.
        if (end > at + 1) {
            std::size_t next = end;
            while (next < value.size() && IsBlank(value[next])) ++next;
            if (next < value.size() && value[next] == '=') return true;
        }
        // "@" and a key the suite reads, whatever follows it but a letter.
        for (const std::string& key : SuiteLaunchKeys()) {
            if (at + key.size() > value.size()) continue;
            bool same = true;
            for (std::size_t i = 1; i < key.size() && same; ++i) same = SameLetter(value[at + i], key[i]);
            if (!same) continue;
            const std::size_t after = at + key.size();
            if (after == value.size() || !IsLetter(value[after])) return true;
        }
    }
    return false;
}

std::string LaunchKey(const std::string& commandLine, const std::string& key, EqualsInValue equals) {
    return FindLaunchKey(commandLine, key, equals).value_or(std::string());
}

}  // namespace platform
