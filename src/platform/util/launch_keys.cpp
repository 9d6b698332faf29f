#include "platform/util/launch_keys.h"

#include <cctype>

namespace platform {
namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Characters that may continue a key's name; bytes of non-ASCII letters count too.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) || c == '_';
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
        if (end < commandLine.size() && IsNameChar(commandLine[end])) continue;  // a longer key

        const std::size_t semicolon = commandLine.find(';', end);
        if (semicolon == std::string::npos) return std::string();
        std::string value;
        std::size_t start = end;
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

std::string LaunchKey(const std::string& commandLine, const std::string& key, EqualsInValue equals) {
    return FindLaunchKey(commandLine, key, equals).value_or(std::string());
}

}  // namespace platform
