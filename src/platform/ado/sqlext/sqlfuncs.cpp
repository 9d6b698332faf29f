// T-SQL functions and collations for SQLite. Self-contained: this file is
// built into its own library and into the loadable extension.
//
// Errors carry SQL Server's native number as a prefix ("[245] …"); the
// back end turns it into the provider error.
#include "platform/ado/sqlext/sqlfuncs.h"

#include "platform/ado/civil_date.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <string_view>

namespace ado::sqlfuncs {

namespace {

// ---------------------------------------------------------------------------
// Errors

void Error(sqlite3_context* ctx, int native, const std::string& message) {
    // The message comes out as "[8134] Divide by zero error encountered." SQLite copies it, so the
    // local string may go. Callers return right after this call and set no other result.
    const std::string text = "[" + std::to_string(native) + "] " + message;
    sqlite3_result_error(ctx, text.c_str(), static_cast<int>(text.size()));
}

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('\'');
    out.append(s);
    out.push_back('\'');
    return out;
}

// ---------------------------------------------------------------------------
// Text: UTF-8 and the Latin-1 letters

inline uint32_t Decode(const unsigned char*& p, const unsigned char* e) {
    // Reads one character and moves p past it. p must be before e, since the first byte is read
    // unchecked. A stray continuation byte gives U+FFFD and uses up one byte, so a loop over
    // malformed text still advances.
    uint32_t c = *p++;
    if (c < 0x80) return c;
    if (c < 0xC0) return 0xFFFD;
    int n = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : 1);
    // The mask drops the length bits of the lead byte. For ñ, bytes C3 B1, n is 1 and the mask
    // 0x1F, which leaves 3; then 3 << 6 | 0x31 gives 0xF1.
    c &= 0x3Fu >> n;
    while (n-- > 0 && p < e && (*p & 0xC0) == 0x80) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

// The inverse of Decode. The size of the value sets the number of bytes: 0xF1 goes out as C3 B1,
// 0x20AC as E2 82 AC.
void Encode(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

inline uint32_t Upper(uint32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    // 0xF7 is the division sign and not a letter. 0xFF has its capital outside Latin-1, at 0x178.
    // Characters outside these ranges, ß among them, come back unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    return c;
}

inline uint32_t Lower(uint32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Mirrors Upper: 0xD7 is the multiplication sign, and 0x178 goes back to 0xFF.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    return c;
}

// Counts the bytes that start a character and leaves out continuation bytes (10xxxxxx), so "año"
// with its 4 bytes gives 3.
size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Byte offset of character `index` (0-based); s.size() when past the end.
size_t CharOffset(std::string_view s, size_t index) {
    // Steps over a lead byte together with its continuation bytes, so the offset falls between
    // characters. In "año" index 2 gives byte 3.
    size_t i = 0;
    while (i < s.size() && index > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --index;
    }
    return i;
}

// Takes off blanks alone; tabs and line breaks stay, unlike in Trim.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Text(sqlite3_value* v) {
    // The text is asked for before the byte count, because the first call may convert the value
    // and the count must be that of the converted text. The view points into SQLite's buffer and
    // must not outlive the function call. NULL gives an empty view.
    const unsigned char* p = sqlite3_value_text(v);
    if (!p) return {};
    return std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v)));
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because callers pass
    // local strings.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void ResultText(sqlite3_context* ctx, std::string_view s) {
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv) {
    // Callers use this to answer NULL as soon as one argument is NULL, before they convert or
    // check the others.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    }
    return false;
}

// Collation weights: case folded, accents kept apart as a second level,
// Ñ between N and O.
struct Weight {
    // The primary weight orders letters. The secondary tells accents apart and counts only when
    // the primaries of both whole texts agree.
    uint32_t primary;
    uint32_t secondary;
};

inline Weight WeightOf(uint32_t c) {
    // The primary is twice the capital's code, which leaves a free number between neighbours: N is
    // 156, Ñ 157 and O 158. E and é share 138 and differ in the secondary, 0 against 2. Characters
    // not listed below get 0x1000 plus their code, so they sort after all of ASCII.
    if (c < 0x80) {
        if (c >= 'a' && c <= 'z') c -= 32;
        return {c * 2, 0};
    }
    c = Upper(c);
    if (c >= 0xC0 && c <= 0xC5) return {'A' * 2, c - 0xBF};
    switch (c) {
        case 0xC7: return {'C' * 2, 1};
        case 0xC8: case 0xC9: case 0xCA: case 0xCB: return {'E' * 2, c - 0xC7};
        case 0xCC: case 0xCD: case 0xCE: case 0xCF: return {'I' * 2, c - 0xCB};
        case 0xD1: return {'N' * 2 + 1, 0};
        case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: return {'O' * 2, c - 0xD1};
        case 0xD8: return {'O' * 2, 6};
        case 0xD9: case 0xDA: case 0xDB: case 0xDC: return {'U' * 2, c - 0xD8};
        case 0xDD: return {'Y' * 2, 1};
        case 0x178: return {'Y' * 2, 2};
        default: return {0x1000 + c, 0};
    }
}

// SQL Server's default comparison: case-insensitive, accent-sensitive, the
// shorter text padded with blanks.
int CompareText(const unsigned char* a, const unsigned char* ae, const unsigned char* b, const unsigned char* be) {
    // Keeps the first accent difference and returns it only if no letter differs further on. So
    // "éa" comes before "eb": a against b decides, although é alone sorts after e.
    int secondary = 0;
    for (;;) {
        // Fast path over plain ASCII.
        while (a < ae && b < be && *a < 0x80 && *b < 0x80) {
            unsigned ca = *a, cb = *b;
            // Equal bytes need no folding. The loop leaves at a byte of 0x80 or more or at the end
            // of either text, and the general step below goes on from the same place. Both order
            // ASCII the same way, so it does not matter which of them meets a difference.
            if (ca != cb) {
                if (ca >= 'a' && ca <= 'z') ca -= 32;
                if (cb >= 'a' && cb <= 'z') cb -= 32;
                if (ca != cb) return ca < cb ? -1 : 1;
            }
            ++a;
            ++b;
        }
        const bool endA = a >= ae, endB = b >= be;
        if (endA && endB) return secondary;
        // A text that has ended goes on as blanks: "ab" equals "ab  ", and "ab" comes before "abc"
        // because a blank weighs less than c.
        const uint32_t ca = endA ? ' ' : Decode(a, ae);
        const uint32_t cb = endB ? ' ' : Decode(b, be);
        const Weight wa = WeightOf(ca), wb = WeightOf(cb);
        if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
        if (secondary == 0 && wa.secondary != wb.secondary) secondary = wa.secondary < wb.secondary ? -1 : 1;
    }
}

int CollateTsql(void*, int na, const void* a, int nb, const void* b) {
    // Equality by this collation also rules =, GROUP BY and unique indexes on columns that use it:
    // 'ABC' and 'abc ' are one value there.
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    return CompareText(pa, pa + na, pb, pb + nb);
}

// Ignores case but not accents: é matches É and does not match e.
inline bool SameLetter(uint32_t a, uint32_t b) { return a == b || Upper(a) == Upper(b); }

// Finds `what` in `s` from byte `from`, ignoring case; returns the byte offset or npos.
size_t FindNoCase(std::string_view s, std::string_view what, size_t from) {
    // An empty search text counts as not found, which is why CHARINDEX gives 0 for it.
    if (what.empty()) return std::string_view::npos;
    auto base = reinterpret_cast<const unsigned char*>(s.data());
    auto pe = base + s.size();
    auto qb = reinterpret_cast<const unsigned char*>(what.data());
    auto qe = qb + what.size();
    for (size_t i = from; i < s.size(); ++i) {
        // Continuation bytes are passed over, so a match starts at a whole character.
        if ((base[i] & 0xC0) == 0x80) continue;
        const unsigned char* p = base + i;
        const unsigned char* q = qb;
        bool ok = true;
        while (q < qe) {
            if (p >= pe || !SameLetter(Decode(p, pe), Decode(q, qe))) {
                ok = false;
                break;
            }
        }
        if (ok) return i;
    }
    return std::string_view::npos;
}

// ---------------------------------------------------------------------------
// LIKE as SQL Server reads it: % _ [abc] [a-z] [^a], case-insensitive.

struct Like {
    // pe and se are the ends of the pattern and of the text; escape 0 means that there is no
    // escape character.
    const unsigned char* pe;
    const unsigned char* se;
    uint32_t escape;

    // Matches one pattern element at p against character c; advances p past it.
    // Returns -1 when the element is '%'.
    int Element(const unsigned char*& p, uint32_t c) const {
        // Works on the copy q and sets p just before returning. Besides -1 the result is 1 for a
        // match and 0 for none, and Match relies on exactly these values.
        const unsigned char* q = p;
        uint32_t pc = Decode(q, pe);
        // An escape character at the very end of the pattern has nothing to escape and is treated
        // like any other pattern character.
        if (escape && pc == escape && q < pe) {
            uint32_t lit = Decode(q, pe);
            p = q;
            return SameLetter(lit, c);
        }
        if (pc == '%') {
            p = q;
            return -1;
        }
        if (pc == '_') {
            p = q;
            return 1;
        }
        if (pc == '[') {
            const unsigned char* r = q;
            bool negate = false;
            if (r < pe && *r == '^') {
                negate = true;
                ++r;
            }
            bool matched = false;
            bool closed = false;
            bool firstItem = true;
            while (r < pe) {
                // A ] directly after [ or [^ is an ordinary member, so "[]a]" matches ] or a;
                // firstItem keeps it from closing the set.
                if (*r == ']' && !firstItem) {
                    ++r;
                    closed = true;
                    break;
                }
                firstItem = false;
                uint32_t lo = Decode(r, pe);
                uint32_t hi = lo;
                // A - makes a range unless it stands last: "[a-f]" is a range, while "[a-]"
                // matches a or -.
                if (r + 1 < pe && *r == '-' && r[1] != ']') {
                    ++r;
                    hi = Decode(r, pe);
                }
                const uint32_t uc = Upper(c);
                // The range is tried with c as written and again in capitals. For [a-f] and D the
                // first test fails, but D lies between A and F, so it matches.
                if ((c >= lo && c <= hi) || (uc >= Upper(lo) && uc <= Upper(hi))) matched = true;
            }
            // p moves past the set even when c is not in it; negate turns the outcome round for
            // [^a].
            if (closed) {
                p = r;
                return matched != negate;
            }
            // No closing bracket: a plain '['.
        }
        // Also reached from a [ that was not closed. q still stands right behind it, so the rest
        // of the pattern is read as ordinary elements.
        p = q;
        return SameLetter(pc, c);
    }

    bool Match(const unsigned char* p, const unsigned char* s) const {
        // Matches without recursion. At a % it notes the pattern behind it in starP and the text
        // position in starS; on a later mismatch it goes back there and lets the % take one more
        // character. Remembering the latest % is enough, since an earlier one could only repeat
        // the same tries. For '%ab' on 'aab' the try at the first a fails on the second letter,
        // and the one at the second a succeeds.
        const unsigned char* starP = nullptr;
        const unsigned char* starS = nullptr;
        while (s < se) {
            if (p < pe) {
                const unsigned char* np = p;
                const unsigned char* ns = s;
                uint32_t c = Decode(ns, se);
                int r = Element(np, c);
                if (r < 0) {
                    starP = np;
                    starS = s;
                    p = np;
                    continue;
                }
                if (r == 1) {
                    p = np;
                    s = ns;
                    continue;
                }
            }
            // Without a % before this point there is no other way to match, so the mismatch is
            // final.
            if (!starP) return false;
            p = starP;
            Decode(starS, se);
            s = starS;
        }
        while (p < pe && *p == '%') ++p;
        // The text is used up; whatever is left of the pattern after trailing % signs still wants
        // a character.
        return p == pe;
    }
};

bool LikeMatch(std::string_view pattern, std::string_view text, uint32_t escape) {
    auto p = reinterpret_cast<const unsigned char*>(pattern.data());
    auto s = reinterpret_cast<const unsigned char*>(text.data());
    Like like{p + pattern.size(), s + text.size(), escape};
    return like.Match(p, s);
}

void FnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite calls like(pattern, value) for "value LIKE pattern", which is why the pattern is
    // argv[0].
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    uint32_t escape = 0;
    if (argc == 3) {
        std::string_view esc = Text(argv[2]);
        auto p = reinterpret_cast<const unsigned char*>(esc.data());
        // One character is asked for, not one byte, so ñ will do. The check also gives Decode the
        // byte it needs, as an empty text is refused here with error 506.
        if (CountChars(esc) != 1) return Error(ctx, 506, "The invalid escape character \"" + std::string(esc) +
                                                             "\" was specified in a LIKE predicate.");
        escape = Decode(p, p + esc.size());
    }
    // Trailing blanks of the value do not count (those of the pattern do).
    std::string_view pattern = Text(argv[0]);
    std::string_view value = Text(argv[1]);
    bool match = LikeMatch(pattern, value, escape);
    // 'abc  ' LIKE 'abc' holds through this second try. The value is tried untouched first because
    // a pattern may itself end in blanks, as in 'abc ' LIKE 'abc '.
    if (!match && !value.empty() && value.back() == ' ') match = LikeMatch(pattern, TrimRight(value), escape);
    sqlite3_result_int(ctx, match ? 1 : 0);
}

void FnPatindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::string_view pattern = Text(argv[0]);
    std::string_view text = Text(argv[1]);
    // Without a leading % the pattern has to fit the whole text from its first character, so the
    // answer can be only 1 or 0.
    if (pattern.empty() || pattern.front() != '%') {
        sqlite3_result_int(ctx, LikeMatch(pattern, text, 0) ? 1 : 0);
        return;
    }
    // With the % taken off, the rest is tried at one character after another. i counts bytes and
    // pos characters: for '%b%' on 'ñb' the first try fails, i goes to 2 and pos to 2, and the
    // answer is 2.
    pattern.remove_prefix(1);
    int64_t pos = 1;
    for (size_t i = 0; i <= text.size(); ++pos) {
        if (LikeMatch(pattern, text.substr(i), 0)) {
            if (i == text.size() && !pattern.empty() && pattern != "%") break;
            sqlite3_result_int64(ctx, pos);
            return;
        }
        if (i == text.size()) break;
        i = CharOffset(text.substr(i), 1) + i;
    }
    sqlite3_result_int(ctx, 0);
}

// ---------------------------------------------------------------------------
// Numbers

bool ParseInt(std::string_view t, int64_t& out) {
    t = Trim(t);
    if (t.empty()) {
        out = 0;  // '' converts to 0
        return true;
    }
    bool neg = false;
    size_t i = 0;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        ++i;
    }
    // A sign with no digit after it is no number.
    if (i >= t.size()) return false;
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + static_cast<uint64_t>(t[i] - '0');
        if (v > (1ULL << 63)) return false;
    }
    // 2^63 is in range only with a minus sign. The negation below is done unsigned, so that
    // -9223372036854775808 comes out without signed overflow.
    if (!neg && v > static_cast<uint64_t>(INT64_MAX)) return false;
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

// A decimal number: [sign] digits [. digits] [e [sign] digits] (exponent only when allowed).
bool ParseNumber(std::string_view t, double& out, bool exponent, bool emptyIsZero) {
    // The form is checked by hand before from_chars reads it, since from_chars alone would also
    // take words such as inf and stop quietly at the first odd character.
    t = Trim(t);
    if (t.empty()) {
        out = 0;
        return emptyIsZero;
    }
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    // Digits on either side of the point will do: '.5' and '5.' pass, a lone '.' does not.
    if (digits == 0) return false;
    if (exponent && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t ed = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++ed;
        if (ed == 0) return false;
    }
    if (i != t.size()) return false;
    // from_chars reads '.' whatever the locale.
    if (t.front() == '+') t.remove_prefix(1);
    // from_chars takes a minus but no plus, which is why a plus was cut off just before.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    // '1e999' is refused here and does not turn into infinity.
    if (r.ec == std::errc::result_out_of_range) return false;
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool IsNumericValue(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Text of a real as the server writes a float in a plain conversion.
// Fixed or general notation with '.', whatever the locale.
std::string FormatReal(double d, std::chars_format format, int precision) {
    // 400 bytes hold the largest double in fixed notation: 309 digits, a sign, a point and the 16
    // decimals that FnStr asks for at most.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, format, precision);
    if (r.ec != std::errc()) return "*";
    return std::string(buf, r.ptr);
}

std::string RealText(double d) {
    // Whole numbers below 1e15 are written without point or exponent, so 2.0 gives "2". Other
    // values get up to 15 significant digits, which hides binary residue: 0.1 + 0.2 shows as 0.3.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return FormatReal(d, std::chars_format::fixed, 0);
    return FormatReal(d, std::chars_format::general, 15);
}

// Round half away from zero at `digits` decimals (negative: to tens, hundreds…).
double RoundHalfAway(double x, int digits) {
    if (!std::isfinite(x)) return x;
    const double scale = std::pow(10.0, digits);
    const double v = std::fabs(x) * scale;
    double f = std::floor(v);
    const double frac = v - f;
    if (frac >= 0.5 - 1e-9 * std::max(1.0, v)) f += 1;
    const double r = f / scale;
    return x < 0 ? -r : r;
}

void ResultNumber(sqlite3_context* ctx, double d) {
    // Whole values below 2^53 go back as SQLite integers, and the type matters later: FnDivide
    // cuts the quotient of two integers. Larger values, infinities and NaN fail the test and stay
    // real.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) {
        sqlite3_result_int64(ctx, static_cast<int64_t>(d));
    } else {
        sqlite3_result_double(ctx, d);
    }
}

// Numeric value of an operand for arithmetic; text converts as the server
// converts it to the other operand's type.
bool ToNumber(sqlite3_context* ctx, sqlite3_value* v, bool otherIsInteger, int64_t& i, double& d, bool& isInt) {
    // Fills either i or d, and isInt tells which; the other keeps its former value. On false the
    // error is already set and the caller must return.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            i = sqlite3_value_int64(v);
            isInt = true;
            return true;
        case SQLITE_FLOAT:
            d = sqlite3_value_double(v);
            isInt = false;
            return true;
        default: {
            std::string_view t = Text(v);
            // The other operand decides how text is read. '5' + 1 reads an integer and gives 6,
            // '5.5' + 1 fails with error 245, and '5.5' + 1.0 reads a float.
            if (otherIsInteger) {
                if (ParseInt(t, i)) {
                    isInt = true;
                    return true;
                }
                Error(ctx, 245, "Conversion failed when converting the varchar value " + Quoted(t) +
                                    " to data type int.");
                return false;
            }
            if (ParseNumber(t, d, true, true)) {
                isInt = false;
                return true;
            }
            Error(ctx, 8114, "Error converting data type varchar to float.");
            return false;
        }
    }
}

// ---------------------------------------------------------------------------
// Dates

struct DT {
    // Parsing leans on these defaults: a text with only a time falls on 1900-01-01, and one with
    // only a date on midnight.
    int y = 1900, mo = 1, d = 1, h = 0, mi = 0, s = 0, ms = 0;
};

using civil::CivilFromDays;
using civil::DaysFromCivil;
using civil::DaysInMonth;


bool Valid(const DT& t) {
    // The month is tested before DaysInMonth is called with it. FnDatename and FormatStyle index
    // their month names by t.mo - 1 and depend on dates having passed this check.
    return t.y >= 1 && t.y <= 9999 && t.mo >= 1 && t.mo <= 12 && t.d >= 1 && t.d <= DaysInMonth(t.y, t.mo) &&
           t.h >= 0 && t.h < 24 && t.mi >= 0 && t.mi < 60 && t.s >= 0 && t.s < 60 && t.ms >= 0 && t.ms < 1000;
}

int64_t DaysOf(const DT& t) { return DaysFromCivil(t.y, static_cast<unsigned>(t.mo), static_cast<unsigned>(t.d)); }

int64_t MillisOf(const DT& t) {
    // Milliseconds from 1970-01-01 00:00, negative before it: 1970-01-02 00:00:01 is 86400000 +
    // 1000 = 86401000. The LL constants keep the products in 64 bits.
    return DaysOf(t) * 86400000LL + ((t.h * 60LL + t.mi) * 60 + t.s) * 1000 + t.ms;
}

DT FromMillis(int64_t ms) {
    int64_t days = ms / 86400000LL;
    int64_t rest = ms % 86400000LL;
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder that belongs
    // to the day before. For -1, days goes from 0 to -1 and rest becomes 86399999, which is
    // 1969-12-31 23:59:59.999.
    if (rest < 0) {
        rest += 86400000LL;
        --days;
    }
    DT t;
    CivilFromDays(days, t.y, t.mo, t.d);
    t.h = static_cast<int>(rest / 3600000);
    t.mi = static_cast<int>(rest / 60000 % 60);
    t.s = static_cast<int>(rest / 1000 % 60);
    t.ms = static_cast<int>(rest % 1000);
    return t;
}

struct Reader {
    // Only a view, so the text being read must outlive the Reader.
    std::string_view t;
    size_t i = 0;
    bool End() const { return i >= t.size(); }
    bool Is(char c) const { return i < t.size() && t[i] == c; }
    // Reads between minDigits and maxDigits digits.
    bool Num(int& out, int minDigits, int maxDigits) {
        // Stops after maxDigits even if more digits follow, which is how YYYYMMDD is split: "1231"
        // read with a maximum of 2 gives 12 and leaves 31 for the next field. When too few digits
        // are found, i has still moved, so callers give up on false.
        int n = 0, v = 0;
        while (i < t.size() && n < maxDigits && t[i] >= '0' && t[i] <= '9') {
            v = v * 10 + (t[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
};

// HH:MM[:SS[.fff]] [AM|PM]
bool ParseTime(Reader& r, DT& t) {
    // Sets the time fields of t and leaves the date alone. What follows the time is not judged
    // here; callers test r.End() afterwards.
    if (!r.Num(t.h, 1, 2) || !r.Is(':')) return false;
    ++r.i;
    if (!r.Num(t.mi, 2, 2)) return false;
    if (r.Is(':')) {
        ++r.i;
        if (!r.Num(t.s, 2, 2)) return false;
        if (r.Is('.') || r.Is(':')) {
            ++r.i;
            int digits = 0, ms = 0;
            while (!r.End() && r.t[r.i] >= '0' && r.t[r.i] <= '9') {
                // Digits past the third are dropped and missing ones count as zeros: .1234567
                // gives 123 ms and .5 gives 500.
                if (digits < 3) ms = ms * 10 + (r.t[r.i] - '0');
                ++digits;
                ++r.i;
            }
            if (digits == 0) return false;
            for (int k = digits; k < 3; ++k) ms *= 10;
            t.ms = ms;
        }
    }
    // The blanks are given back when no AM or PM follows, so the caller's End() test refuses
    // whatever else stands there.
    size_t save = r.i;
    while (r.Is(' ')) ++r.i;
    if (r.i + 2 <= r.t.size()) {
        char a = static_cast<char>(r.t[r.i] & ~0x20), m = static_cast<char>(r.t[r.i + 1] & ~0x20);
        if ((a == 'A' || a == 'P') && m == 'M') {
            // A 12-hour time needs an hour from 1 to 12. 12 AM becomes 0, 12 PM stays 12 and 1 PM
            // becomes 13.
            if (t.h < 1 || t.h > 12) return false;
            if (a == 'P' && t.h != 12) t.h += 12;
            if (a == 'A' && t.h == 12) t.h = 0;
            r.i += 2;
            return true;
        }
    }
    r.i = save;
    return true;
}

// 'YYYYMMDD', 'YYYYMMDD HH:MM[:SS[.fff]]', 'YYYY-MM-DD', 'YYYY-MM-DD[ T]HH:MM[:SS[.fff]]', 'HH:MM[:SS]'.
bool ParseIso(std::string_view text, DT& t) {
    text = Trim(text);
    t = DT{};
    Reader r{text};
    // A colon in second or third place marks a time on its own, since none of the date forms has
    // one there. Three characters are needed before text[2] may be read.
    if (text.size() >= 3 && (text[1] == ':' || text[2] == ':')) {
        return ParseTime(r, t) && r.End() && Valid(t);
    }
    // Four digits are required, so '15/03/2024' fails at once and ValueToDate can go on to
    // ParseOrdered.
    if (!r.Num(t.y, 4, 4)) return false;
    if (r.Is('-')) {
        ++r.i;
        if (!r.Num(t.mo, 1, 2) || !r.Is('-')) return false;
        ++r.i;
        if (!r.Num(t.d, 1, 2)) return false;
    } else {
        // Without dashes both fields need exactly two digits, as nothing else shows where the
        // month ends.
        if (!r.Num(t.mo, 2, 2) || !r.Num(t.d, 2, 2)) return false;
    }
    if (!r.End()) {
        if (!(r.Is(' ') || r.Is('T'))) return false;
        ++r.i;
        while (r.Is(' ')) ++r.i;
        if (!ParseTime(r, t)) return false;
    }
    // Left-over characters are refused, and Valid refuses days that do not exist, such as
    // 2024-02-30.
    return r.End() && Valid(t);
}

// Day, month and year in the given order ("dmy", "mdy", "ymd") with / - or . between.
bool ParseOrdered(std::string_view text, const char* order, DT& t) {
    text = Trim(text);
    t = DT{};
    Reader r{text};
    int f[3];
    char sep = 0;
    for (int k = 0; k < 3; ++k) {
        const int maxDigits = order[k] == 'y' ? 4 : 2;
        size_t start = r.i;
        if (!r.Num(f[k], 1, maxDigits)) return false;
        // Two-digit years split at 50: 49 is 2049 and 50 is 1950. Years of one or three digits are
        // refused.
        if (order[k] == 'y' && r.i - start == 2) f[k] += f[k] < 50 ? 2000 : 1900;
        else if (order[k] == 'y' && r.i - start != 4) return false;
        if (k < 2) {
            if (!(r.Is('/') || r.Is('-') || r.Is('.'))) return false;
            // Both separators must be the same, so 15/03-2024 is refused.
            if (sep && r.t[r.i] != sep) return false;
            sep = r.t[r.i];
            ++r.i;
        }
    }
    // Sorts the numbers into their fields by the order letters: with "dmy", 15/3/24 gives f = {15,
    // 3, 2024} and so 2024-03-15.
    for (int k = 0; k < 3; ++k) {
        if (order[k] == 'd') t.d = f[k];
        if (order[k] == 'm') t.mo = f[k];
        if (order[k] == 'y') t.y = f[k];
    }
    if (!r.End()) {
        if (!r.Is(' ') && !r.Is('T')) return false;
        while (r.Is(' ') || r.Is('T')) ++r.i;
        if (!ParseTime(r, t)) return false;
    }
    return r.End() && Valid(t);
}

// Any date form the functions read; numbers are days from 1900-01-01.
bool ValueToDate(sqlite3_value* v, DT& t) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: {
            const double days = sqlite3_value_double(v);
            // The limit keeps the product below within 64 bits and stops infinities and NaN; Valid
            // then refuses days outside the years 1 to 9999.
            if (!std::isfinite(days) || std::fabs(days) > 3e6) return false;
            const int64_t base = DaysFromCivil(1900, 1, 1) * 86400000LL;
            // The fraction is the time of day: 1.5 gives 1900-01-02 12:00.
            t = FromMillis(base + static_cast<int64_t>(std::llround(days * 86400000.0)));
            return Valid(t);
        }
        default: {
            std::string_view s = Text(v);
            // The forms beginning with a year are tried first, then day, month, year, so
            // '03/04/2024' is 3 April. ParseOrdered resets t, so nothing of the failed try
            // remains.
            return ParseIso(s, t) || ParseOrdered(s, "dmy", t);
        }
    }
}

std::string Storage(const DT& t) {
    // Fixed widths make this 23 characters long, with the largest unit first, so that order as
    // text is order in time. StoredForm and CollateDate depend on this very shape.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.y, t.mo, t.d, t.h, t.mi, t.s, t.ms);
    return buf;
}

void ResultDate(sqlite3_context* ctx, const DT& t) {
    // Date arithmetic does not check its own results; a date pushed out of the years 1 to 9999 is
    // caught here.
    if (!Valid(t)) return Error(ctx, 517, "Adding a value to a 'datetime' column caused an overflow.");
    ResultText(ctx, Storage(t));
}

void DateError(sqlite3_context* ctx) {
    Error(ctx, 241, "Conversion failed when converting date and/or time from character string.");
}

// 'YYYY-MM-DD HH:MM:SS.fff' or 'YYYY-MM-DD': the stored forms, which sort as bytes.
inline bool StoredForm(const unsigned char* p, int n) {
    // The length test comes first because the positions read below, up to p[19], exist only in a
    // text of that length. Just the separators are checked, not the digits.
    if (n != 23 && n != 10) return false;
    if (p[4] != '-' || p[7] != '-') return false;
    return n == 10 || (p[10] == ' ' && p[13] == ':' && p[16] == ':' && p[19] == '.');
}

int CollateDate(void*, int na, const void* a, int nb, const void* b) {
    auto pa = static_cast<const unsigned char*>(a);
    auto pb = static_cast<const unsigned char*>(b);
    // Two values of the same stored form are compared as bytes, without parsing, which is the
    // usual case when sorting a date column.
    if (na == nb && StoredForm(pa, na) && StoredForm(pb, nb)) {
        const int r = std::memcmp(pa, pb, static_cast<size_t>(na));
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    DT da, db;
    // '2024-01-05' and '2024-01-05 00:00:00.000' differ in length but are the same moment, so they
    // compare equal here. If either text is no date, both are compared as plain text.
    if (ParseIso(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)), da) &&
        ParseIso(std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)), db)) {
        const int64_t ma = MillisOf(da), mb = MillisOf(db);
        return ma < mb ? -1 : (ma > mb ? 1 : 0);
    }
    return CompareText(pa, pa + na, pb, pb + nb);
}

DT Now(bool utc) {
    // A single reading of the clock supplies seconds and milliseconds, so the two cannot disagree.
    // The nanoseconds are cut, not rounded.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    if (utc) gmtime_r(&ts.tv_sec, &tm);
    else localtime_r(&ts.tv_sec, &tm);
    DT t;
    t.y = tm.tm_year + 1900;
    t.mo = tm.tm_mon + 1;
    t.d = tm.tm_mday;
    t.h = tm.tm_hour;
    t.mi = tm.tm_min;
    t.s = tm.tm_sec;
    t.ms = static_cast<int>(ts.tv_nsec / 1000000);
    return t;
}

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Bad };

Part PartOf(std::string_view p) {
    std::string s;
    // Case and outer blanks do not count. The short forms are easily confused: m is the month, mi
    // and n the minute, yy the year and y the day of the year. Bad is left to the callers, which
    // name their own function in error 155.
    for (char c : Trim(p)) s.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (s == "yy" || s == "yyyy" || s == "year") return Part::Year;
    if (s == "qq" || s == "q" || s == "quarter") return Part::Quarter;
    if (s == "mm" || s == "m" || s == "month") return Part::Month;
    if (s == "dy" || s == "y" || s == "dayofyear") return Part::DayOfYear;
    if (s == "dd" || s == "d" || s == "day") return Part::Day;
    if (s == "wk" || s == "ww" || s == "week") return Part::Week;
    if (s == "dw" || s == "w" || s == "weekday") return Part::Weekday;
    if (s == "hh" || s == "hour") return Part::Hour;
    if (s == "mi" || s == "n" || s == "minute") return Part::Minute;
    if (s == "ss" || s == "s" || s == "second") return Part::Second;
    if (s == "ms" || s == "millisecond") return Part::Millisecond;
    return Part::Bad;
}

// Day of the week with Sunday = 0.
int WeekdayOf(const DT& t) {
    const int64_t days = DaysOf(t);  // 1970-01-01 was a Thursday
    // Before 1970 days % 7 can be negative; adding 7 mends that, and 4 stands for Thursday. Day 0
    // gives 11 % 7 = 4.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

// The added 1 makes 1 January day 1.
int DayOfYear(const DT& t) { return static_cast<int>(DaysOf(t) - DaysFromCivil(t.y, 1, 1) + 1); }

DT AddMonths(DT t, int64_t months) {
    // Counts months through from year 0, so a carry into another year needs no special case. For
    // 2024-01-31 plus 1 the total is 24288 + 0 + 1 = 24289, which is year 2024 and month 1 + 1 =
    // 2.
    int64_t total = t.y * 12LL + (t.mo - 1) + months;
    t.y = static_cast<int>(total / 12);
    t.mo = static_cast<int>(total % 12) + 1;
    // The day is cut to the length of the new month: 31 January plus one month is 29 February in
    // 2024. A year out of range is left as it is, for ResultDate to refuse.
    if (t.y >= 1 && t.y <= 9999) t.d = std::min(t.d, DaysInMonth(t.y, t.mo));
    return t;
}

bool ArgDate(sqlite3_context* ctx, sqlite3_value* v, DT& t) {
    // On false the error is already set, so callers just return.
    if (ValueToDate(v, t)) return true;
    DateError(ctx);
    return false;
}

void FnGetdate(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, Storage(Now(false))); }
void FnGetutcdate(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, Storage(Now(true))); }

void FnIsdate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    DT t;
    const int type = sqlite3_value_type(argv[0]);
    // Text in a form that ParseIso reads gives 1; numbers and NULL give 0, not NULL.
    sqlite3_result_int(ctx, (type == SQLITE_TEXT && ParseIso(Text(argv[0]), t)) ? 1 : 0);
}

void FnDateadd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Part part = PartOf(Text(argv[0]));
    const double nd = sqlite3_value_double(argv[1]);
    // The bound is that of an int. It also keeps the products below in 64 bits: the largest, in
    // weeks, is about 2147483647 * 604800000, or 1.3e18.
    if (!std::isfinite(nd) || std::fabs(nd) > 2147483647.0) {
        return Error(ctx, 8115, "Arithmetic overflow error converting expression to data type int.");
    }
    // A fraction is cut toward zero, so 1.9 adds 1.
    const int64_t n = static_cast<int64_t>(nd);
    DT t;
    if (!ArgDate(ctx, argv[2], t)) return;
    // Units from the month up go through AddMonths because months differ in length; from the week
    // down a unit is a fixed number of milliseconds. Day of year and weekday add plain days.
    switch (part) {
        case Part::Year: t = AddMonths(t, n * 12); break;
        case Part::Quarter: t = AddMonths(t, n * 3); break;
        case Part::Month: t = AddMonths(t, n); break;
        case Part::DayOfYear: case Part::Day: case Part::Weekday: t = FromMillis(MillisOf(t) + n * 86400000LL); break;
        case Part::Week: t = FromMillis(MillisOf(t) + n * 7 * 86400000LL); break;
        case Part::Hour: t = FromMillis(MillisOf(t) + n * 3600000LL); break;
        case Part::Minute: t = FromMillis(MillisOf(t) + n * 60000LL); break;
        case Part::Second: t = FromMillis(MillisOf(t) + n * 1000LL); break;
        case Part::Millisecond: t = FromMillis(MillisOf(t) + n); break;
        case Part::Bad:
            return Error(ctx, 155, Quoted(Text(argv[0])) + " is not a recognized dateadd option.");
    }
    ResultDate(ctx, t);
}

void FnDatediff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Part part = PartOf(Text(argv[0]));
    DT a, b;
    if (!ArgDate(ctx, argv[1], a) || !ArgDate(ctx, argv[2], b)) return;
    int64_t r = 0;
    const int64_t days = DaysOf(b) - DaysOf(a);
    // Counts the unit boundaries crossed, not the full units elapsed: from 2023-12-31 to
    // 2024-01-01 is one day and also one year. The result is negative when b is earlier than a.
    switch (part) {
        case Part::Year: r = b.y - a.y; break;
        // Numbers the quarters through: the last of 2023 is 2023 * 4 + 3 = 8095 and the first of
        // 2024 is 8096, so the difference is 1.
        case Part::Quarter: r = (b.y * 4LL + (b.mo - 1) / 3) - (a.y * 4LL + (a.mo - 1) / 3); break;
        case Part::Month: r = (b.y * 12LL + b.mo) - (a.y * 12LL + a.mo); break;
        case Part::DayOfYear: case Part::Day: case Part::Weekday: r = days; break;
        case Part::Week: {
            // Week boundaries are Sundays.
            auto week = [](int64_t d) { return (d + 4 >= 0) ? (d + 4) / 7 : -((-(d + 4) + 6) / 7); };
            // Day 0 is a Thursday, so d + 4 reaches a multiple of 7 on Sundays. Saturday
            // 1970-01-03 (d = 2) is in week 0 and Sunday 1970-01-04 (d = 3) in week 1. The
            // lambda's second branch rounds down for days before 1970.
            r = week(DaysOf(b)) - week(DaysOf(a));
            break;
        }
        // Smaller units are left out: from 10:59 to 11:00 is one hour. Minutes and seconds build
        // on the same sum.
        case Part::Hour: r = days * 24 + b.h - a.h; break;
        case Part::Minute: r = (days * 24 + b.h - a.h) * 60 + b.mi - a.mi; break;
        case Part::Second: r = ((days * 24 + b.h - a.h) * 60 + b.mi - a.mi) * 60 + b.s - a.s; break;
        case Part::Millisecond: r = MillisOf(b) - MillisOf(a); break;
        case Part::Bad: return Error(ctx, 155, Quoted(Text(argv[0])) + " is not a recognized datediff option.");
    }
    sqlite3_result_int64(ctx, r);
}

int64_t PartValue(Part part, const DT& t) {
    switch (part) {
        case Part::Year: return t.y;
        case Part::Quarter: return (t.mo - 1) / 3 + 1;
        case Part::Month: return t.mo;
        case Part::DayOfYear: return DayOfYear(t);
        case Part::Day: return t.d;
        case Part::Week: {
            DT jan1 = t;
            jan1.mo = 1;
            jan1.d = 1;
            // Week 1 begins on 1 January and a new week on each Sunday. 2024 began on a Monday,
            // weekday 1: 6 January gives (6 + 1 - 1) / 7 + 1 = 1 and Sunday the 7th gives 7 / 7 +
            // 1 = 2.
            return (DayOfYear(t) + WeekdayOf(jan1) - 1) / 7 + 1;
        }
        case Part::Weekday: return WeekdayOf(t) + 1;  // Sunday = 1 (DATEFIRST 7)
        case Part::Hour: return t.h;
        case Part::Minute: return t.mi;
        case Part::Second: return t.s;
        case Part::Millisecond: return t.ms;
        case Part::Bad: return 0;
    }
    return 0;
}

void FnDatepart(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Part part = PartOf(Text(argv[0]));
    // Stopped before the date is read, so PartValue's 0 for an unknown part does not come out as
    // an answer.
    if (part == Part::Bad) return Error(ctx, 155, Quoted(Text(argv[0])) + " is not a recognized datepart option.");
    DT t;
    if (!ArgDate(ctx, argv[1], t)) return;
    sqlite3_result_int64(ctx, PartValue(part, t));
}

void FnDatename(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    static const char* kMonths[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                    "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Sunday stands first because WeekdayOf counts from Sunday = 0.
    static const char* kDays[] = {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"};
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const Part part = PartOf(Text(argv[0]));
    if (part == Part::Bad) return Error(ctx, 155, Quoted(Text(argv[0])) + " is not a recognized datename option.");
    DT t;
    if (!ArgDate(ctx, argv[1], t)) return;
    // Month and weekday have names; the other parts come back as their number in text. The index
    // is in range because ArgDate accepts valid dates alone.
    if (part == Part::Month) return ResultText(ctx, std::string(kMonths[t.mo - 1]));
    if (part == Part::Weekday) return ResultText(ctx, std::string(kDays[WeekdayOf(t)]));
    ResultText(ctx, std::to_string(PartValue(part, t)));
}

// The suite's DBO.FN_SOLO_FECHA: the day of a date and time, its time cut.
void FnSoloFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    DT t;
    if (!ArgDate(ctx, argv[0], t)) return;
    // The result keeps the full stored form, ending in 00:00:00.000, so it still sorts and
    // compares with other stored dates.
    t.h = t.mi = t.s = t.ms = 0;
    ResultDate(ctx, t);
}

// The part is fixed when the code is compiled, so tsql_year, tsql_month and tsql_day take just the
// date and need no name parsing.
template <Part P>
void FnDatePiece(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    DT t;
    if (!ArgDate(ctx, argv[0], t)) return;
    sqlite3_result_int64(ctx, PartValue(P, t));
}

// ---------------------------------------------------------------------------
// Conversion

struct TypeSpec {
    // The kind picks the method that Convert hands the value to; with Other the value passes
    // through unchanged.
    enum Kind { Other, Text, Integer, Number, Date };
    std::string base;
    long a = -1;  // length or precision; 0 for max
    long b = -1;  // scale
    Kind kind = Other;
};

TypeSpec ParseType(std::string_view text) {
    TypeSpec t;
    // "decimal(10, 2)" gives base decimal, a 10 and b 2; "varchar(max)" gives a 0. Plain "varchar"
    // leaves a at -1, and ConvertToText needs to tell these two apart.
    size_t open = text.find('(');
    std::string_view base = Trim(text.substr(0, open));
    for (char c : base) t.base.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
    if (open != std::string_view::npos) {
        std::string_view args = text.substr(open + 1);
        if (!args.empty() && args.back() == ')') args.remove_suffix(1);
        size_t comma = args.find(',');
        std::string_view first = Trim(args.substr(0, comma));
        if (first.size() == 3 && (first[0] | 0x20) == 'm' && (first[1] | 0x20) == 'a' && (first[2] | 0x20) == 'x') {
            t.a = 0;
        } else {
            t.a = std::atol(std::string(first).c_str());
        }
        if (comma != std::string_view::npos) t.b = std::atol(std::string(Trim(args.substr(comma + 1))).c_str());
    }
    const std::string& n = t.base;
    if (n == "char" || n == "varchar" || n == "nchar" || n == "nvarchar" || n == "text" || n == "ntext" ||
        n == "sysname")
        t.kind = TypeSpec::Text;
    else if (n == "int" || n == "integer" || n == "bigint" || n == "smallint" || n == "tinyint" || n == "bit")
        t.kind = TypeSpec::Integer;
    else if (n == "float" || n == "real" || n == "money" || n == "smallmoney" || n == "decimal" || n == "numeric" ||
             n == "dec")
        t.kind = TypeSpec::Number;
    else if (n == "datetime" || n == "smalldatetime" || n == "date" || n == "datetime2" || n == "datetimeoffset")
        t.kind = TypeSpec::Date;
    return t;
}

// The target type of a CONVERT, its first argument: read once per statement
// where that argument is constant (kept as the call's auxiliary data).
TypeSpec ConvertType(sqlite3_context* ctx, sqlite3_value* arg) {
    // The kept value is copied out, because SQLite owns it and may drop it.
    if (const auto* kept = static_cast<const TypeSpec*>(sqlite3_get_auxdata(ctx, 0))) return *kept;
    TypeSpec t = ParseType(Text(arg));
    // SQLite may call the deleter at once, even during this call, so the local t is returned and
    // not the object just handed over.
    sqlite3_set_auxdata(ctx, 0, new TypeSpec(t), [](void* p) { delete static_cast<TypeSpec*>(p); });
    return t;
}

// The date-only styles written field by field: the fields' order ('d', 'm',
// 'y'), the separator (none for 0) and whether the year has four digits;
// false for another style.
bool DateOnlyStyle(int style, const char*& order, char& sep, bool& year4) {
    switch (style) {
        case 1: case 101: order = "mdy"; sep = '/'; break;
        case 2: case 102: order = "ymd"; sep = '.'; break;
        case 3: case 103: order = "dmy"; sep = '/'; break;
        case 4: case 104: order = "dmy"; sep = '.'; break;
        case 5: case 105: order = "dmy"; sep = '-'; break;
        case 10: case 110: order = "mdy"; sep = '-'; break;
        case 11: case 111: order = "ymd"; sep = '/'; break;
        case 12: case 112: order = "ymd"; sep = 0; break;
        // Style 23 has a four-digit year although it is below 100, so it returns before the rule
        // that follows the switch.
        case 23: order = "ymd"; sep = '-'; year4 = true; return true;
        default: return false;
    }
    // Adding 100 to a style asks for the century: 3 gives 15/03/24 and 103 gives 15/03/2024.
    year4 = style >= 100;
    return true;
}

// A number in at least `width` digits, as printf's "%0*d" writes it.
void AppendPadded(std::string& out, int v, int width) {
    // Widths 2 and 4 with a fitting value are written digit by digit below; a value that does not
    // fit goes through snprintf, which lets it grow wider. Callers pass no other widths.
    if (v < 0 || (width == 2 && v > 99) || (width == 4 && v > 9999)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        out += buf;
        return;
    }
    if (width == 4) {
        out += static_cast<char>('0' + v / 1000);
        out += static_cast<char>('0' + v / 100 % 10);
    }
    // Both widths share the last two digits: 7 in width 2 gives "07", and 2024 in width 4 has "20"
    // before this and "24" from here.
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

// Date to text in one of SQL Server's CONVERT styles.
bool FormatStyle(const DT& t, int style, std::string& out) {
    static const char* kMon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    const int yy = t.y % 100;
    const char* order = nullptr;
    char sep = 0;
    bool year4 = false;
    // The date-only styles end here, without snprintf; styles that carry a time go on to the
    // switch.
    if (DateOnlyStyle(style, order, sep, year4)) {
        out.clear();
        for (int k = 0; k < 3; ++k) {
            if (k && sep) out += sep;
            if (order[k] == 'd') AppendPadded(out, t.d, 2);
            else if (order[k] == 'm') AppendPadded(out, t.mo, 2);
            else if (year4) AppendPadded(out, t.y, 4);
            else AppendPadded(out, yy, 2);
        }
        return true;
    }
    switch (style) {
        case 0: case 100: {
            // Hour 0 and hour 12 both show as 12, and 13 as 1. Day and hour are padded with a
            // blank, not a zero: "Mar  5 2024  1:07PM".
            int h12 = t.h % 12 == 0 ? 12 : t.h % 12;
            std::snprintf(buf, sizeof buf, "%s %2d %04d %2d:%02d%s", kMon[t.mo - 1], t.d, t.y, h12, t.mi,
                          t.h < 12 ? "AM" : "PM");
            break;
        }
        case 1: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.mo, t.d, yy); break;
        case 101: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.mo, t.d, t.y); break;
        case 2: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", yy, t.mo, t.d); break;
        case 102: std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", t.y, t.mo, t.d); break;
        case 3: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.d, t.mo, yy); break;
        case 103: std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.d, t.mo, t.y); break;
        case 4: std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", t.d, t.mo, yy); break;
        case 104: std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.d, t.mo, t.y); break;
        case 5: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", t.d, t.mo, yy); break;
        case 105: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.d, t.mo, t.y); break;
        case 8: case 108: case 24: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.h, t.mi, t.s); break;
        case 10: std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", t.mo, t.d, yy); break;
        case 110: std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.mo, t.d, t.y); break;
        case 11: std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", yy, t.mo, t.d); break;
        case 111: std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", t.y, t.mo, t.d); break;
        case 12: std::snprintf(buf, sizeof buf, "%02d%02d%02d", yy, t.mo, t.d); break;
        case 112: std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.y, t.mo, t.d); break;
        case 14: case 114: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d", t.h, t.mi, t.s, t.ms); break;
        case 20: case 120:
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.y, t.mo, t.d, t.h, t.mi, t.s);
            break;
        case 21: case 25: case 121:
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.y, t.mo, t.d, t.h, t.mi, t.s, t.ms);
            break;
        case 23: std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.y, t.mo, t.d); break;
        case 126: case 127:
            // Milliseconds are written only when there are some, so a whole second ends without a
            // point.
            if (t.ms) {
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.y, t.mo, t.d, t.h, t.mi, t.s,
                              t.ms);
            } else {
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.y, t.mo, t.d, t.h, t.mi, t.s);
            }
            break;
        default:
            return false;
    }
    out = buf;
    return true;
}

// Text to date by CONVERT style (-1: no style).
bool ParseStyle(std::string_view text, int style, DT& t) {
    switch (style) {
        // The style settles what 03/04/2024 means: 4 March with 101, 3 April with 103.
        case 1: case 101: case 10: case 110: return ParseOrdered(text, "mdy", t);
        case 3: case 103: case 4: case 104: case 5: case 105: return ParseOrdered(text, "dmy", t);
        // '20240315' has no separators, so ParseOrdered refuses it and ParseIso reads it in the
        // second try.
        case 2: case 102: case 11: case 111: return ParseOrdered(text, "ymd", t) || ParseIso(text, t);
        // With no style, or one not listed, the forms beginning with a year go first and day,
        // month, year is the fallback, as in ValueToDate.
        default: return ParseIso(text, t) || ParseOrdered(text, "dmy", t);
    }
}

// A failed conversion: the server's error, or NULL for TRY_CONVERT.
struct FalloConversion {
    sqlite3_context* ctx;
    bool tryOnly;
    void operator()(int native, const std::string& msg) const {
        // Only sets the result; the caller must return after it, which is why it is called as
        // "return fail(...)".
        if (tryOnly) sqlite3_result_null(ctx);
        else Error(ctx, native, msg);
    }
};

// To a text type: a number as the server writes it, a date in the asked
// style, cut to the type's length (a number that does not fit shows as '*'),
// char(n) padded with blanks.
void ConvertToText(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v, int vt, int style) {
    const std::string& base = type.base;
    std::string out;
    DT t;
    if (vt == SQLITE_FLOAT) {
        out = RealText(sqlite3_value_double(v));
    } else if (vt == SQLITE_TEXT && style >= 0 && ParseIso(Text(v), t) && FormatStyle(t, style, out)) {
        // a date written in the asked style
    } else {
        // Reached by integers, by text without a style and by text that is no date or has an
        // unknown style.
        out = std::string(Text(v));
    }
    long length = type.a;
    if (base == "sysname") length = 128;
    // Without a length the text is cut at 30 characters. A length of 0, from (max), sets no limit,
    // and neither do text and ntext without a length.
    if (length < 0 && base != "text" && base != "ntext") length = 30;
    // Lengths are in characters, and the cut goes through CharOffset so that it does not split
    // one: 'año' as varchar(2) is 'añ'. 123 as varchar(2) becomes '*', since cut digits would show
    // another number.
    if (length > 0 && CountChars(out) > static_cast<size_t>(length)) {
        if (vt != SQLITE_TEXT && vt != SQLITE_BLOB) {
            // A number that does not fit shows as '*'.
            out = "*";
        } else {
            out.resize(CharOffset(out, static_cast<size_t>(length)));
        }
    }
    // Runs after the cut, so a '*' is padded too. Plain char is padded to the default 30.
    if ((base == "char" || base == "nchar") && length > 0) {
        size_t n = CountChars(out);
        if (n < static_cast<size_t>(length)) out.append(static_cast<size_t>(length) - n, ' ');
    }
    return ResultText(ctx, out);
}

// To an integer type or bit, checked against the type's range.
void ConvertToInteger(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v, int vt,
                      const FalloConversion& fail) {
    const std::string& base = type.base;
    int64_t i = 0;
    if (vt == SQLITE_INTEGER) {
        i = sqlite3_value_int64(v);
    } else if (vt == SQLITE_FLOAT) {
        double d = std::trunc(sqlite3_value_double(v));
        if (base == "bit") {
            i = d != 0;
        } else {
            // Written as a negated comparison so that NaN, which compares false with everything,
            // is refused as well. The bound lies just inside the 64-bit range, so the cast below
            // is defined.
            if (!(std::fabs(d) < 9.2e18)) {
                return fail(8115, "Arithmetic overflow error converting expression to data type " + base + ".");
            }
            i = static_cast<int64_t>(d);
        }
    } else {
        std::string_view s = Text(v);
        if (base == "bit") {
            std::string_view tr = Trim(s);
            double d;
            if (tr.size() == 4 && (tr[0] | 0x20) == 't' && (tr[1] | 0x20) == 'r' && (tr[2] | 0x20) == 'u' &&
                (tr[3] | 0x20) == 'e') {
                i = 1;
            } else if (tr.size() == 5 && (tr[0] | 0x20) == 'f' && (tr[1] | 0x20) == 'a') {
                i = 0;
            } else if (ParseNumber(tr, d, false, true)) {
                i = d != 0;
            } else {
                return fail(245, "Conversion failed when converting the varchar value " + Quoted(s) +
                                     " to data type bit.");
            }
        } else if (!ParseInt(s, i)) {
            return fail(245, "Conversion failed when converting the varchar value " + Quoted(s) +
                                 " to data type " + base + ".");
        }
    }
    // An integer other than 0 becomes 1, so 5 as bit is 1.
    if (base == "bit") i = i != 0;
    // bigint and bit need no test, as their values fit already. int and integer fall to the last
    // branch; 300 as tinyint is refused with error 8115.
    const bool fits = base == "bigint" || base == "bit" ||
                      (base == "tinyint" ? (i >= 0 && i <= 255)
                       : base == "smallint" ? (i >= -32768 && i <= 32767)
                                             : (i >= INT32_MIN && i <= INT32_MAX));
    if (!fits) return fail(8115, "Arithmetic overflow error converting expression to data type " + base + ".");
    return sqlite3_result_int64(ctx, i);
}

// To float, money or decimal: rounded to the type's scale, checked against its
// precision.
void ConvertToNumber(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v, int vt,
                     const FalloConversion& fail) {
    const std::string& base = type.base;
    const bool isFloat = base == "float" || base == "real";
    const bool isMoney = base == "money" || base == "smallmoney";
    double d = 0;
    if (vt == SQLITE_INTEGER) {
        d = static_cast<double>(sqlite3_value_int64(v));
    } else if (vt == SQLITE_FLOAT) {
        d = sqlite3_value_double(v);
    } else {
        std::string s(Trim(Text(v)));
        if (isMoney) {
            // Money text may carry a leading $ and commas: '$1,234.50' is read as 1234.50.
            if (!s.empty() && s[0] == '$') s.erase(0, 1);
            std::string plain;
            for (char c : s) {
                if (c != ',') plain.push_back(c);
            }
            s = plain;
        }
        // Only float text may have an exponent. An empty text is 0 for float and money but an
        // error for decimal.
        if (!ParseNumber(s, d, isFloat, isFloat || isMoney)) {
            return fail(8114, std::string("Error converting data type varchar to ") +
                                  (isFloat ? "float." : isMoney ? "money." : "numeric."));
        }
    }
    if (isFloat) return sqlite3_result_double(ctx, d);
    // Money counts as 4 decimals out of 19 digits. A decimal without arguments is taken as
    // decimal(18, 0).
    const long scale = isMoney ? 4 : (type.b >= 0 ? type.b : 0);
    const long precision = isMoney ? 19 : (type.a > 0 ? type.a : 18);
    d = RoundHalfAway(d, static_cast<int>(scale));
    // precision - scale digits may stand before the point. decimal(5, 2) leaves 3, so 999.99 fits
    // and 1000 is refused. The test comes after the rounding because rounding can add a digit:
    // 999.996 becomes 1000.
    if (std::fabs(d) >= std::pow(10.0, static_cast<double>(precision - scale))) {
        return fail(8115, "Arithmetic overflow error converting " + std::string(vt == SQLITE_TEXT ? "varchar" : "numeric") +
                              " to data type numeric.");
    }
    // With no decimals the result goes back as an integer where ResultNumber can do so.
    if (scale == 0) return ResultNumber(ctx, d);
    return sqlite3_result_double(ctx, d);
}

// To a date type, in its stored form (smalldatetime to the nearest minute).
void ConvertToDate(sqlite3_context* ctx, const TypeSpec& type, sqlite3_value* v, int vt, int style,
                   const FalloConversion& fail) {
    const std::string& base = type.base;
    DT t;
    // The style matters for text only; a number is read as days from 1900-01-01.
    bool ok = vt == SQLITE_TEXT ? ParseStyle(Text(v), style, t) : ValueToDate(v, t);
    if (!ok) return fail(241, "Conversion failed when converting date and/or time from character string.");
    // A date is stored in the 10-character form, which StoredForm also accepts.
    if (base == "date") {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.y, t.mo, t.d);
        return ResultText(ctx, std::string(buf));
    }
    if (base == "smalldatetime") {
        int64_t ms = MillisOf(t);
        ms = (ms + 30000) / 60000 * 60000;
        t = FromMillis(ms);
    }
    return ResultText(ctx, Storage(t));
}

void Convert(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool tryOnly) {
    // A NULL value gives NULL whatever the type, before the type is read.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const TypeSpec type = ConvertType(ctx, argv[0]);
    // A style that is missing or NULL becomes -1, which ConvertToText and ParseStyle take as none
    // given.
    const int style = (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) ? sqlite3_value_int(argv[2]) : -1;
    sqlite3_value* v = argv[1];
    const int vt = sqlite3_value_type(v);
    const FalloConversion fail{ctx, tryOnly};
    switch (type.kind) {
        case TypeSpec::Text: return ConvertToText(ctx, type, v, vt, style);
        case TypeSpec::Integer: return ConvertToInteger(ctx, type, v, vt, fail);
        case TypeSpec::Number: return ConvertToNumber(ctx, type, v, vt, fail);
        case TypeSpec::Date: return ConvertToDate(ctx, type, v, vt, style, fail);
        default:
            // uniqueidentifier, binary types, sql_variant…: the value as it is.
            sqlite3_result_value(ctx, v);
    }
}

void FnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Convert(ctx, argc, argv, false); }
void FnTryConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Convert(ctx, argc, argv, true); }

// ---------------------------------------------------------------------------
// Operators

// T-SQL '+': concatenation of texts, sum of numbers, a number added to a
// text converts the text; a date plus a number adds days.
void FnAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    const bool na = IsNumericValue(a), nb = IsNumericValue(b);
    // Two values that are not numbers are joined even if they look like numbers: '1' + '2' gives
    // '12'.
    if (!na && !nb) {
        std::string_view x = Text(a), y = Text(b);
        std::string out;
        out.reserve(x.size() + y.size());
        out.append(x).append(y);
        return ResultText(ctx, out);
    }
    if (na != nb) {
        // A date in its stored form plus days.
        sqlite3_value* textV = na ? b : a;
        sqlite3_value* numV = na ? a : b;
        std::string_view s = Text(textV);
        DT t;
        // The dash in fifth place is asked for because ParseIso also reads plain digits:
        // '20240315' + 1 must be the sum 20240316, while '2024-03-15' + 1 is the next day.
        if (s.size() >= 10 && s[4] == '-' && ParseIso(s, t)) {
            const double days = sqlite3_value_double(numV);
            return ResultDate(ctx, FromMillis(MillisOf(t) + static_cast<int64_t>(std::llround(days * 86400000.0))));
        }
    }
    int64_t ia = 0, ib = 0;
    double da = 0, db = 0;
    bool ia_int = false, ib_int = false;
    // Each operand is converted by the type of the other, so both types are looked up before the
    // first conversion.
    const bool bInt = sqlite3_value_type(b) == SQLITE_INTEGER;
    const bool aInt = sqlite3_value_type(a) == SQLITE_INTEGER;
    if (!ToNumber(ctx, a, bInt, ia, da, ia_int)) return;
    if (!ToNumber(ctx, b, aInt, ib, db, ib_int)) return;
    if (ia_int && ib_int) {
        int64_t r;
        // A sum that does not fit in 64 bits is returned as a real, at the cost of its last
        // digits.
        if (!__builtin_add_overflow(ia, ib, &r)) return sqlite3_result_int64(ctx, r);
        return sqlite3_result_double(ctx, static_cast<double>(ia) + static_cast<double>(ib));
    }
    const double x = ia_int ? static_cast<double>(ia) : da;
    const double y = ib_int ? static_cast<double>(ib) : db;
    sqlite3_result_double(ctx, x + y);
}

// One body serves / and %, so both convert their operands and refuse zero in the same way.
template <bool Modulo>
void FnDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    int64_t ia = 0, ib = 0;
    double da = 0, db = 0;
    bool ai = false, bi = false;
    const bool bInt = sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
    const bool aInt = sqlite3_value_type(argv[0]) == SQLITE_INTEGER;
    if (!ToNumber(ctx, argv[0], bInt, ia, da, ai)) return;
    if (!ToNumber(ctx, argv[1], aInt, ib, db, bi)) return;
    // bi tells which of ib and db was filled. The other still holds its initial 0, so testing both
    // without looking at bi would refuse every division.
    if ((bi && ib == 0) || (!bi && db == 0)) return Error(ctx, 8134, "Divide by zero error encountered.");
    if (ai && bi) {
        if (ia == INT64_MIN && ib == -1) return sqlite3_result_double(ctx, -static_cast<double>(ia));
        return sqlite3_result_int64(ctx, Modulo ? ia % ib : ia / ib);
    }
    const double x = ai ? static_cast<double>(ia) : da;
    const double y = bi ? static_cast<double>(ib) : db;
    // One real operand makes the division real: 7 / 2 gives 3 above, 7 / 2.0 gives 3.5 here. fmod
    // takes the sign of the first operand, as % does for integers.
    sqlite3_result_double(ctx, Modulo ? std::fmod(x, y) : x / y);
}

// ---------------------------------------------------------------------------
// Text functions

void FnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Trailing blanks do not count, and the rest is counted in characters: 'año  ' gives 3.
    sqlite3_result_int64(ctx, static_cast<int64_t>(CountChars(TrimRight(Text(argv[0])))));
}

void FnDatalength(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL: return sqlite3_result_null(ctx);
        case SQLITE_INTEGER: {
            int64_t v = sqlite3_value_int64(argv[0]);
            // SQLite does not keep the declared type, so the size is taken from the value: 4 when
            // it fits an int, otherwise 8.
            return sqlite3_result_int(ctx, (v >= INT32_MIN && v <= INT32_MAX) ? 4 : 8);
        }
        case SQLITE_FLOAT: return sqlite3_result_int(ctx, 8);
        case SQLITE_BLOB: return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
        // Text gives its characters and not its UTF-8 bytes, so 'año' is 3 although it takes 4
        // bytes here.
        default: return sqlite3_result_int64(ctx, static_cast<int64_t>(CountChars(Text(argv[0]))));
    }
}

bool LengthArg(sqlite3_context* ctx, sqlite3_value* v, const char* fn, int64_t& n) {
    // A length of 0 is accepted. On false error 537 is already set and the caller must return.
    n = sqlite3_value_int64(v);
    if (n < 0) {
        Error(ctx, 537, std::string("Invalid length parameter passed to the ") + fn + " function.");
        return false;
    }
    return true;
}

void FnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    int64_t n;
    if (!LengthArg(ctx, argv[1], "left", n)) return;
    std::string_view s = Text(argv[0]);
    // CharOffset stops at the end of the text, so a length beyond it gives the whole text.
    ResultText(ctx, s.substr(0, CharOffset(s, static_cast<size_t>(n))));
}

void FnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    int64_t n;
    if (!LengthArg(ctx, argv[1], "right", n)) return;
    std::string_view s = Text(argv[0]);
    const size_t chars = CountChars(s);
    // Must come before the subtraction below, which is unsigned and would wrap round for a length
    // greater than the text.
    if (static_cast<size_t>(n) >= chars) return ResultText(ctx, s);
    ResultText(ctx, s.substr(CharOffset(s, chars - static_cast<size_t>(n))));
}

// RAISERROR(text, severity, state, …): above severity 10 the batch's own
// error 50000 with the text; informational ones pass.
void FnRaiserror(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // A call without a severity counts as 16, so it raises the error.
    const int64_t severidad = argc > 1 ? sqlite3_value_int64(argv[1]) : 16;
    if (severidad <= 10) return sqlite3_result_null(ctx);
    Error(ctx, 50000, argc > 0 ? std::string(Text(argv[0])) : std::string());
}

void FnSubstring(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    int64_t len;
    if (!LengthArg(ctx, argv[2], "substring", len)) return;
    const int64_t start = sqlite3_value_int64(argv[1]);
    std::string_view s = Text(argv[0]);
    // Characters from `start` (1-based) to start + len - 1, clipped to the text.
    int64_t from = start, to = start + len;  // [from, to)
    // A start before the text uses up part of the length: SUBSTRING('abcd', 0, 3) covers positions
    // 0 to 2 and gives 'ab'.
    if (from < 1) from = 1;
    if (to <= from) return ResultText(ctx, std::string_view());
    const size_t b = CharOffset(s, static_cast<size_t>(from - 1));
    // Counts on from b instead of starting over, hence the + b to get back to an offset in s.
    const size_t e = CharOffset(s.substr(b), static_cast<size_t>(to - from)) + b;
    ResultText(ctx, s.substr(b, e - b));
}

void FnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::string_view what = Text(argv[0]);
    std::string_view s = Text(argv[1]);
    int64_t start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    // A start of 0 or less searches from the beginning, and keeps start - 1 from going negative.
    if (start < 1) start = 1;
    const size_t from = CharOffset(s, static_cast<size_t>(start - 1));
    const size_t at = FindNoCase(s, what, from);
    if (at == std::string_view::npos) return sqlite3_result_int(ctx, 0);
    // Turns the byte offset into a position in characters: 'o' in 'año' is at byte 3, with 2
    // characters before it, so the answer is 3. A start position does not change the count, which
    // runs from the beginning of the text.
    sqlite3_result_int64(ctx, static_cast<int64_t>(CountChars(s.substr(0, at)) + 1));
}

// In bytes: 16,777,216. FnReplicate, FnSpace and FnReplace compare with it and fail with SQLite's
// "too big" error beyond it.
constexpr int64_t kMaxText = 1 << 24;

void FnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int64_t n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_null(ctx);
    std::string_view s = Text(argv[0]);
    if (static_cast<int64_t>(s.size()) * n > kMaxText) return sqlite3_result_error_toobig(ctx);
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) out.append(s);
    ResultText(ctx, out);
}

void FnSpace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int64_t n = sqlite3_value_int64(argv[0]);
    if (n < 0) return sqlite3_result_null(ctx);
    if (n > kMaxText) return sqlite3_result_error_toobig(ctx);
    ResultText(ctx, std::string(static_cast<size_t>(n), ' '));
}

// One body for UPPER and LOWER; the direction is fixed at compile time.
template <bool ToUpper>
void FnCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    std::string_view s = Text(argv[0]);
    std::string out;
    out.reserve(s.size());
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    auto e = p + s.size();
    while (p < e) {
        // ASCII is folded in place. Other characters are decoded, folded by Upper or Lower and
        // encoded again, and those without a case come out as they went in.
        if (*p < 0x80) {
            char c = static_cast<char>(*p++);
            if (ToUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (!ToUpper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            out.push_back(c);
            continue;
        }
        const uint32_t c = Decode(p, e);
        Encode(ToUpper ? Upper(c) : Lower(c), out);
    }
    ResultText(ctx, out);
}

void FnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    std::string_view s = Text(argv[0]);
    std::string_view what = Text(argv[1]);
    std::string_view with = Text(argv[2]);
    // An empty search text leaves the text as it is; FindNoCase would not find it either.
    if (what.empty()) return ResultText(ctx, s);
    std::string out;
    size_t pos = 0;
    for (;;) {
        // The search goes on in the source behind the last match and not in the output, so
        // replacing 'a' by 'aa' comes to an end.
        const size_t at = FindNoCase(s, what, pos);
        if (at == std::string_view::npos) break;
        out.append(s.substr(pos, at - pos)).append(with);
        // The match may differ in case (and so in bytes) from `what`.
        auto p = reinterpret_cast<const unsigned char*>(s.data()) + at;
        auto pe = reinterpret_cast<const unsigned char*>(s.data()) + s.size();
        // A match has as many characters as what, so p is moved on by that count to find where it
        // ends.
        for (size_t n = CountChars(what); n > 0; --n) Decode(p, pe);
        pos = static_cast<size_t>(p - reinterpret_cast<const unsigned char*>(s.data()));
        if (static_cast<int64_t>(out.size()) > kMaxText) return sqlite3_result_error_toobig(ctx);
    }
    out.append(s.substr(pos));
    ResultText(ctx, out);
}

void FnStuff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // AnyNull would be wrong here: a NULL replacement is allowed and simply removes the
    // characters.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
        sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        return sqlite3_result_null(ctx);
    }
    std::string_view s = Text(argv[0]);
    const int64_t start = sqlite3_value_int64(argv[1]);
    const int64_t len = sqlite3_value_int64(argv[2]);
    const size_t chars = CountChars(s);
    // A start outside the text or a negative length gives NULL and no error.
    if (start < 1 || static_cast<size_t>(start) > chars || len < 0) return sqlite3_result_null(ctx);
    const size_t b = CharOffset(s, static_cast<size_t>(start - 1));
    // For STUFF('abcdef', 2, 3, 'X') b is 1 and e is 3 + 1 = 4, so 'a', 'X' and 'ef' make 'aXef'.
    // A length past the end removes everything from start on.
    const size_t e = CharOffset(s.substr(b), static_cast<size_t>(len)) + b;
    std::string out(s.substr(0, b));
    if (argc > 3 && sqlite3_value_type(argv[3]) != SQLITE_NULL) out.append(Text(argv[3]));
    out.append(s.substr(e));
    ResultText(ctx, out);
}

void FnReverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    std::string_view s = Text(argv[0]);
    std::string out;
    out.reserve(s.size());
    size_t end = s.size();
    while (end > 0) {
        // Goes back to the lead byte and copies the character whole, since turning its bytes round
        // would break the UTF-8: 'añ' gives 'ña'.
        size_t b = end - 1;
        while (b > 0 && (static_cast<unsigned char>(s[b]) & 0xC0) == 0x80) --b;
        out.append(s.substr(b, end - b));
        end = b;
    }
    ResultText(ctx, out);
}

// STR(x [, length [, decimals]]): right-aligned, '*' when it does not fit.
void FnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    double d;
    if (IsNumericValue(argv[0])) {
        d = sqlite3_value_double(argv[0]);
    } else if (!ParseNumber(Text(argv[0]), d, true, false)) {
        return Error(ctx, 8114, "Error converting data type varchar to float.");
    }
    const int64_t len = argc > 1 ? sqlite3_value_int64(argv[1]) : 10;
    int64_t dec = argc > 2 ? sqlite3_value_int64(argv[2]) : 0;
    // Lengths outside 1 to 8000 and negative decimals give NULL. This also bounds the padding and
    // the row of '*' below.
    if (len <= 0 || len > 8000 || dec < 0) return sqlite3_result_null(ctx);
    if (dec > 16) dec = 16;
    std::string out;
    // Gives up decimals one at a time until the text fits. STR(123.456, 6, 3) needs 7 places, so
    // it is rounded again to 2 decimals and gives '123.46'.
    for (;; --dec) {
        out = FormatReal(RoundHalfAway(d, static_cast<int>(dec)), std::chars_format::fixed, static_cast<int>(dec));
        if (static_cast<int64_t>(out.size()) <= len || dec == 0) break;
    }
    // Still too long without decimals: the whole width is filled with '*', so STR(12345, 3) gives
    // '***'.
    if (static_cast<int64_t>(out.size()) > len) out.assign(static_cast<size_t>(len), '*');
    else out.insert(0, static_cast<size_t>(len) - out.size(), ' ');
    ResultText(ctx, out);
}

// Windows-1252 characters 0x80-0x9F.
constexpr uint16_t kCp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void FnAscii(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    std::string_view s = Text(argv[0]);
    // Besides being the answer for an empty text, this gives Decode the byte it needs.
    if (s.empty()) return sqlite3_result_null(ctx);
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    const uint32_t c = Decode(p, p + s.size());
    // Below 0x80 and from 0xA0 to 0xFF the Unicode number is also the Windows-1252 code; only the
    // 32 codes between need the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return sqlite3_result_int(ctx, static_cast<int>(c));
    for (int i = 0; i < 32; ++i) {
        // The place in the table gives the code: 0x20AC is entry 0, so it answers 0x80, or 128. A
        // character not in the table falls through to '?'.
        if (kCp1252[i] == c) return sqlite3_result_int(ctx, 0x80 + i);
    }
    sqlite3_result_int(ctx, '?');
}

void FnChar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int64_t n = sqlite3_value_int64(argv[0]);
    if (n < 0 || n > 255) return sqlite3_result_null(ctx);
    std::string out;
    // The same table read the other way round from FnAscii, so CHAR(128) gives U+20AC.
    Encode(n >= 0x80 && n < 0xA0 ? kCp1252[n - 0x80] : static_cast<uint32_t>(n), out);
    ResultText(ctx, out);
}

void FnNchar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int64_t n = sqlite3_value_int64(argv[0]);
    if (n < 0 || n > 0x10FFFF) return sqlite3_result_null(ctx);
    std::string out;
    // Takes the Unicode number as it is, without the Windows-1252 table that FnChar uses.
    Encode(static_cast<uint32_t>(n), out);
    ResultText(ctx, out);
}

void FnNewid(sqlite3_context* ctx, int, sqlite3_value**) {
    // One generator per thread, seeded once, so connections on different threads need no lock.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    uint64_t hi = rng(), lo = rng();
    // The 4 lands as the first digit of the third group. The variant below sets the top two bits
    // of lo to 10, so the fourth group begins with 8, 9, A or B.
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                       // version 4
    lo = (lo & ~(0xC000ULL << 48)) | (0x8000ULL << 48);       // variant
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    ResultText(ctx, std::string(buf));
}

void FnIsnumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    // NULL answers 0 and not NULL, unlike in most functions here.
    if (type == SQLITE_NULL) return sqlite3_result_int(ctx, 0);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
    std::string_view t = Trim(Text(argv[0]));
    if (!t.empty() && t.front() == '$') t.remove_prefix(1);
    if (t == "." || t == "-" || t == "+" || t == "$" || t == ",") return sqlite3_result_int(ctx, 1);
    std::string plain;
    for (size_t i = 0; i < t.size(); ++i) {
        // find gives the first point, or npos, which is greater than any i. '1,234.5' becomes
        // '1234.5' and counts as a number; in '1.2,3' the comma stays and the parse fails.
        if (t[i] == ',' && t.find('.') > i) continue;  // thousands separators before the point
        plain.push_back(t[i]);
    }
    double d;
    sqlite3_result_int(ctx, ParseNumber(plain, d, true, false) ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Numbers

void FnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const int digits = static_cast<int>(sqlite3_value_int64(argv[1]));
    const bool truncate = argc > 2 && sqlite3_value_int64(argv[2]) != 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const int64_t v = sqlite3_value_int64(argv[0]);
        // An integer has no decimals to round.
        if (digits >= 0) return sqlite3_result_int64(ctx, v);
        // 10^19 does not fit in 64 bits, so the loop below must not be asked for it.
        if (digits < -18) return sqlite3_result_int64(ctx, 0);
        int64_t p = 1;
        for (int i = 0; i < -digits; ++i) p *= 10;
        // For ROUND(1250, -2) p is 100, q is 1200 and the rest 50; 50 * 2 reaches 100, so q goes
        // up to 1300. The rest takes the sign of v, and -1250 gives -1300.
        int64_t q = v / p * p;
        const int64_t rest = v - q;
        if (!truncate && (rest >= 0 ? rest : -rest) * 2 >= p) q += v < 0 ? -p : p;
        return sqlite3_result_int64(ctx, q);
    }
    double d = 0;
    if (IsNumericValue(argv[0])) {
        d = sqlite3_value_double(argv[0]);
    } else if (!ParseNumber(Text(argv[0]), d, true, false)) {
        return Error(ctx, 8114, "Error converting data type varchar to float.");
    }
    // A third argument other than 0 cuts instead of rounding: ROUND(2.789, 2, 1) goes through
    // 278.9 to 278 and gives 2.78.
    if (truncate) {
        const double scale = std::pow(10.0, digits);
        d = std::trunc(d * scale) / scale;
    } else {
        d = RoundHalfAway(d, digits);
    }
    sqlite3_result_double(ctx, d);
}

// One body for FLOOR and CEILING: -1.5 gives -2 and -1.
template <bool Floor>
void FnFloorCeil(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (type == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    double d;
    if (type == SQLITE_FLOAT) {
        d = sqlite3_value_double(argv[0]);
    } else if (!ParseNumber(Text(argv[0]), d, true, false)) {
        return Error(ctx, 8114, "Error converting data type varchar to float.");
    }
    // The outcome is whole, so ResultNumber returns it as an integer where it is small enough.
    ResultNumber(ctx, Floor ? std::floor(d) : std::ceil(d));
}

void FnPower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const double r = std::pow(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]));
    // An integer base keeps an integer result, so POWER(2, -1) is 0.5 cut to 0. Results too large
    // for 64 bits stay real, because the cast would not be defined for them.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && std::fabs(r) < 9.2e18) {
        return sqlite3_result_int64(ctx, static_cast<int64_t>(r));
    }
    sqlite3_result_double(ctx, r);
}

// ---------------------------------------------------------------------------
// Catalog

std::string BareName(std::string_view name) {
    // "[dbo].[T]", "dbo.T", "db..T" -> "T"
    size_t dot = name.rfind('.');
    // Cutting at the last point drops database and owner, so the lookups below search by the
    // object's own name.
    if (dot != std::string_view::npos) name = name.substr(dot + 1);
    name = Trim(name);
    if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"'))) {
        name = name.substr(1, name.size() - 2);
    }
    return std::string(name);
}

bool QueryInt(sqlite3* db, const char* sql, const std::string& arg, int64_t& out) {
    sqlite3_stmt* st = nullptr;
    // A statement that cannot be prepared counts as not found and raises no error. FnIdentCurrent
    // needs this, since sqlite_sequence does not exist until the database has an AUTOINCREMENT
    // table.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    // A query without a parameter is passed with an empty arg and gets no binding.
    if (!arg.empty()) sqlite3_bind_text(st, 1, arg.c_str(), static_cast<int>(arg.size()), SQLITE_TRANSIENT);
    bool found = false;
    // NULL in the first column also counts as not found, as max(rowid) gives for an empty table.
    // out is then left unset, so callers read it only after true.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
        out = sqlite3_column_int64(st, 0);
        found = true;
    }
    sqlite3_finalize(st);
    return found;
}

void FnObjectId(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const std::string name = BareName(Text(argv[0]));
    int64_t id;
    // Temporary objects have row numbers of their own in another catalogue; the added 1000000000
    // keeps them apart from those of the main database. The main one is searched first.
    if (QueryInt(db, "SELECT rowid FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", name, id) ||
        QueryInt(db, "SELECT rowid + 1000000000 FROM sqlite_temp_master WHERE name = ?1 COLLATE NOCASE", name, id)) {
        return sqlite3_result_int64(ctx, id);
    }
    sqlite3_result_null(ctx);
}

void FnIdentCurrent(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const std::string name = BareName(Text(argv[0]));
    int64_t id;
    // sqlite_sequence holds the highest number given out, which stays even after the row is
    // deleted. A table not listed there falls back to its highest rowid.
    if (QueryInt(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1 COLLATE NOCASE", name, id)) {
        return sqlite3_result_int64(ctx, id);
    }
    // A table name cannot be bound as a parameter, so it is written into the statement in double
    // quotes, with the quotes inside it doubled.
    std::string quoted = "\"";
    for (char c : name) {
        quoted.push_back(c);
        if (c == '"') quoted.push_back('"');
    }
    quoted += "\"";
    const std::string sql = "SELECT max(rowid) FROM " + quoted;
    if (QueryInt(db, sql.c_str(), std::string(), id)) return sqlite3_result_int64(ctx, id);
    // Neither way found a number: the table is empty or does not exist.
    sqlite3_result_null(ctx);
}

void FnHostName(sqlite3_context* ctx, int, sqlite3_value**) {
    // The buffer is zeroed and one byte held back, so the name is terminated even if it was cut. A
    // failed call gives an empty text.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) buf[0] = 0;
    ResultText(ctx, std::string(buf));
}

struct FunctionDef {
    const char* name;
    int args;
    bool pure;  // deterministic and harmless: usable in CHECK, DEFAULT and indexes
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite tells functions apart by name and argument count, so a function with optional arguments
// has one entry per count; -1 takes any number. The two "like" entries take the place of SQLite's
// own function and so change the LIKE operator on the connection.
const FunctionDef kFunctions[] = {
    {"like", 2, true, FnLike},
    {"like", 3, true, FnLike},
    {"tsql_patindex", 2, true, FnPatindex},
    {"tsql_getdate", 0, false, FnGetdate},
    {"tsql_getutcdate", 0, false, FnGetutcdate},
    {"tsql_isdate", 1, true, FnIsdate},
    {"tsql_dateadd", 3, true, FnDateadd},
    {"tsql_datediff", 3, true, FnDatediff},
    {"tsql_datepart", 2, true, FnDatepart},
    {"tsql_datename", 2, true, FnDatename},
    {"tsql_year", 1, true, FnDatePiece<Part::Year>},
    {"tsql_month", 1, true, FnDatePiece<Part::Month>},
    {"tsql_day", 1, true, FnDatePiece<Part::Day>},
    {"tsql_fn_solo_fecha", 1, true, FnSoloFecha},
    {"tsql_convert", 2, true, FnConvert},
    {"tsql_convert", 3, true, FnConvert},
    {"tsql_try_convert", 2, true, FnTryConvert},
    {"tsql_try_convert", 3, true, FnTryConvert},
    {"tsql_add", 2, true, FnAdd},
    {"tsql_div", 2, true, FnDivide<false>},
    {"tsql_mod", 2, true, FnDivide<true>},
    {"tsql_len", 1, true, FnLen},
    {"tsql_datalength", 1, true, FnDatalength},
    {"tsql_left", 2, true, FnLeft},
    {"tsql_right", 2, true, FnRight},
    {"tsql_substring", 3, true, FnSubstring},
    {"tsql_charindex", 2, true, FnCharindex},
    {"tsql_charindex", 3, true, FnCharindex},
    {"tsql_replicate", 2, true, FnReplicate},
    {"tsql_space", 1, true, FnSpace},
    {"tsql_upper", 1, true, FnCase<true>},
    {"tsql_lower", 1, true, FnCase<false>},
    {"tsql_replace", 3, true, FnReplace},
    {"tsql_stuff", 4, true, FnStuff},
    {"tsql_reverse", 1, true, FnReverse},
    {"tsql_str", 1, true, FnStr},
    {"tsql_str", 2, true, FnStr},
    {"tsql_str", 3, true, FnStr},
    {"tsql_ascii", 1, true, FnAscii},
    {"tsql_char", 1, true, FnChar},
    {"tsql_nchar", 1, true, FnNchar},
    {"tsql_newid", 0, false, FnNewid},
    {"tsql_isnumeric", 1, true, FnIsnumeric},
    {"tsql_round", 2, true, FnRound},
    {"tsql_round", 3, true, FnRound},
    {"tsql_floor", 1, true, FnFloorCeil<true>},
    {"tsql_ceiling", 1, true, FnFloorCeil<false>},
    {"tsql_power", 2, true, FnPower},
    {"tsql_object_id", 1, false, FnObjectId},
    {"tsql_ident_current", 1, false, FnIdentCurrent},
    {"tsql_host_name", 0, false, FnHostName},
    {"tsql_raiserror", -1, false, FnRaiserror},
};

}  // namespace

// Functions and collations belong to one connection, so this must run for each handle that uses
// them. It stops at the first failure and returns that code; what was registered before stays.
int Register(sqlite3* db) {
    int rc = sqlite3_create_collation_v2(db, "TSQL", SQLITE_UTF8, nullptr, CollateTsql, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_create_collation_v2(db, "TSQLDATE", SQLITE_UTF8, nullptr, CollateDate, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& f : kFunctions) {
        int flags = SQLITE_UTF8;
        // Pure functions may be used in indexes and worked out once for constant arguments. The
        // clock and NEWID change from call to call, so they are marked innocuous alone, which
        // still lets a schema use them, for instance in a DEFAULT. The rest get neither mark.
        if (f.pure) flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        else if (f.fn == FnGetdate || f.fn == FnGetutcdate || f.fn == FnNewid) flags |= SQLITE_INNOCUOUS;
        rc = sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace ado::sqlfuncs
