/*
 * Converts text between UTF-8 and Windows-1252, and checks or repairs UTF-8. Everything that reads
 * UTF-8 goes through one strict decoder, which moves the position forward even on bad input, so
 * the loops always end. Conversion never fails: what has no counterpart becomes "?" on the way to
 * a single byte, and repair puts U+FFFD in place of bad bytes.
 */
#include "platform/suite/ansi_text.h"

#include <cstdint>

namespace platform::suite {
namespace {

// Code points of the bytes 0x80-0x9F of Windows-1252 (0 where undefined).
constexpr char32_t kAlto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Decodes one UTF-8 sequence at `i`; false (and `i` past the bad byte) when invalid.
bool Decodifica(std::string_view s, size_t& i, char32_t& cp) {
    // The caller must make sure that `i` lies inside the text, and must not use `cp` after a
    // false.
    const auto b0 = static_cast<uint8_t>(s[i]);
    int largo;
    char32_t minimo;
    if (b0 < 0x80) { cp = b0; ++i; return true; }
    // `minimo` is the lowest value that needs this length; it exposes overlong forms such as C0 80
    // for zero.
    if ((b0 & 0xE0) == 0xC0) { largo = 2; cp = b0 & 0x1F; minimo = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { largo = 3; cp = b0 & 0x0F; minimo = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { largo = 4; cp = b0 & 0x07; minimo = 0x10000; }
    else { ++i; return false; }
    if (i + static_cast<size_t>(largo) > s.size()) { ++i; return false; }
    for (int k = 1; k < largo; ++k) {
        const auto b = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
        // Skips only the first byte, so that the one that broke the sequence is read again: E1 41
        // gives one error and then "A".
        if ((b & 0xC0) != 0x80) { ++i; return false; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Surrogate halves and values past the end of Unicode are invalid even when their bytes are
    // well formed.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return false; }
    i += static_cast<size_t>(largo);
    return true;
}

void Codifica(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp >= 0x10000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Utf8AAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp;
        if (!Decodifica(utf8, i, cp)) { out += '?'; continue; }
        // ASCII and 0xA0-0xFF have the same value in both sets; only 0x80-0x9F needs the table,
        // where U+20AC is found at 0 and gives 0x80.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
        char c = '?';
        for (int k = 0; k < 32; ++k) {
            if (kAlto[k] != 0 && kAlto[k] == cp) { c = static_cast<char>(0x80 + k); break; }
        }
        out += c;
    }
    return out;
}

std::string AnsiAUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char ch : ansi) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) out += ch;
        else if (b < 0xA0) Codifica(kAlto[b - 0x80] ? kAlto[b - 0x80] : b, out);
        else Codifica(b, out);
    }
    return out;
}

// An empty text is valid.
bool EsUtf8Valido(std::string_view bytes) {
    size_t i = 0;
    char32_t cp;
    while (i < bytes.size())
        if (!Decodifica(bytes, i, cp)) return false;
    return true;
}

std::string Utf8Reparado(std::string_view bytes) {
    if (EsUtf8Valido(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t desde = i;
        char32_t cp;
        // Good sequences are copied byte for byte. Each bad byte gets its own mark: "a", FF, "b"
        // becomes "a", EF BF BD, "b".
        if (Decodifica(bytes, i, cp)) out.append(bytes.substr(desde, i - desde));
        else Codifica(0xFFFD, out);
    }
    return out;
}

}  // namespace platform::suite
