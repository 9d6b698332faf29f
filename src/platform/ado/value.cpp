/*
 * Implements a tagged variant value together with the two types it leans on, a fixed-point amount
 * with four decimals and a date held as a double counting days from 1899-12-30. Value's
 * conversions switch on the type tag and hand the work to Currency and DateTime; the parsers there
 * report bad text as nullopt, which Value turns into a type mismatch error. Currency multiplies,
 * divides and parses in 128 bits and narrows to 64 only after a range check. Dates are built
 * through FromParts and formatted through ToParts, so those two must stay inverse to each other.
 * Value manages the lifetime of its string or byte buffer by hand, so the old content has to be
 * destroyed before CopiaDe or MueveDe builds the new one.
 */
#include "platform/ado/value.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>
#include <ctime>
#include <stdexcept>

#include "platform/ado/civil_date.h"
#include "platform/vb/error.h"

namespace ado {
namespace {

// Being noreturn, these helpers let a value-returning function end in a call to them without a
// return statement.
[[noreturn]] void Overflow() { throw vb::Error(vb::err::kOverflow, "Overflow"); }
[[noreturn]] void TypeMismatch() { throw vb::Error(vb::err::kTypeMismatch, "Type mismatch"); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Rounds n / d to the nearest integer, ties to even.
__int128 DivRoundEven(__int128 n, __int128 d) {
    if (d < 0) { n = -n; d = -d; }
    __int128 q = n / d, r = n % d;
    // Turns truncating division into floor division, so the remainder lies in 0..d-1 and one tie
    // test serves both signs. For -5 / 2, q = -2 and r = -1 become q = -3 and r = 1; that is a tie
    // on an odd q, so the result is -2.
    if (r < 0) { q -= 1; r += d; }
    __int128 twice = 2 * r;
    if (twice > d || (twice == d && (q & 1) != 0)) q += 1;
    return q;
}

int64_t CheckedRaw(__int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) Overflow();
    return static_cast<int64_t>(v);
}

using civil::CivilFromDays;
using civil::DaysFromCivil;
using civil::ValidDate;

constexpr int64_t kOleEpochFromUnix = -25569;  // 1899-12-30 in days from 1970-01-01

// Reads exactly n digits at s[pos].
bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
    // Lets callers probe past the end of a short text and get false. out is written only when all
    // n digits were read.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// "HH:MM[:SS[.fff]]" at the whole of s.
bool ParseTime(std::string_view s, int& h, int& mi, int& sec, int& ms) {
    sec = 0; ms = 0;
    size_t p = 0;
    int hh;
    // Two digits are tried first; "9:05" fails that at the colon and is then read with a one-digit
    // hour.
    if (Digits(s, 0, 2, hh)) p = 2;
    else if (Digits(s, 0, 1, hh)) p = 1;
    else return false;
    if (p >= s.size() || s[p] != ':') return false;
    if (!Digits(s, p + 1, 2, mi)) return false;
    p += 3;
    if (p < s.size()) {
        if (s[p] != ':' || !Digits(s, p + 1, 2, sec)) return false;
        p += 3;
        if (p < s.size()) {
            if (s[p] != '.') return false;
            ++p;
            int scale = 100;
            ms = 0;
            size_t start = p;
            while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
                // The first three digits fill the milliseconds and later ones are consumed but
                // dropped: ".5" gives 500 and ".1239" gives 123.
                if (scale > 0) { ms += (s[p] - '0') * scale; scale /= 10; }
                ++p;
            }
            if (p == start || p != s.size()) return false;
        }
    }
    h = hh;
    // The range test comes after the outputs are written, so their contents mean nothing when the
    // result is false.
    return h < 24 && mi < 60 && sec < 60;
}

std::string FormatDouble(double d) {
    // NaN and infinity have no numeric text, so they raise Overflow.
    if (std::isnan(d) || std::isinf(d)) Overflow();
    // Fifteen significant digits, exponent from 1E+15 on, '.' whatever the locale.
    char buf[48];
    // Fifteen digits hide binary noise: 0.1 + 0.2 comes out as "0.3".
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (auto& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// A whole text read as a number with '.' as decimal point; blanks around allowed.
bool ParseNumber(std::string_view text, double& out) {
    std::string_view t = Trim(text);
    if (t.empty()) return false;
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (t.front() == '+') t.remove_prefix(1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    // The pointer test demands that the whole text was consumed, which rejects "12abc" and "1,5".
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace

// ---- Currency ----

Currency Currency::FromDouble(double v) {
    if (std::isnan(v)) TypeMismatch();
    double scaled = v * static_cast<double>(kScale);
    // The limit is 2^63, checked before any cast because converting an out-of-range double to
    // int64_t is undefined. Infinity also ends here.
    if (!(scaled < 9.2233720368547758e18 && scaled > -9.2233720368547758e18)) Overflow();
    double nearest = std::nearbyint(scaled);
    // Away from a half, the nearest step is the amount; at a half (2.67505) the
    // binary value may sit on either side, so its decimal text decides.
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) > 1e-6)
        return FromRaw(static_cast<int64_t>(nearest));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    // For 2.67505 the text is "2.675050", and Parse settles the tie to even, giving raw 26750. If
    // Parse finds the rounded amount out of range, the binary rounding below is used.
    if (auto c = Parse(std::string_view(buf, static_cast<size_t>(r.ptr - buf)))) return *c;
    return FromRaw(static_cast<int64_t>(std::nearbyint(scaled)));
}

// Returns nullopt both for malformed text and for amounts that do not fit. Digits are accepted on
// either side of the separator, so "5." and ".5" are valid while a lone separator is not; no
// exponent or digit grouping is read.
std::optional<Currency> Currency::Parse(std::string_view text, char decimalSeparator) {
    std::string_view t = Trim(text);
    if (t.empty()) return std::nullopt;
    bool neg = false;
    if (t.front() == '-' || t.front() == '+') { neg = t.front() == '-'; t.remove_prefix(1); }
    __int128 whole = 0;
    size_t i = 0;
    bool any = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        whole = whole * 10 + (t[i] - '0');
        // Stopping here keeps a very long run of digits from overflowing the 128-bit accumulator.
        if (whole > (__int128)INT64_MAX) return std::nullopt;
        any = true;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < t.size() && t[i] == decimalSeparator) {
        ++i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            // Digits past the eighteenth are skipped, which bounds both frac and the power of ten
            // below.
            if (fracDigits < 18) { frac = frac * 10 + (t[i] - '0'); ++fracDigits; }
            any = true;
        }
    }
    if (!any || i != t.size()) return std::nullopt;
    __int128 pow = 1;
    for (int k = 0; k < fracDigits; ++k) pow *= 10;
    // Rounding may carry into the whole part by plain addition: "0.99995" gives 9999.5, which goes
    // to the even 10000, so raw is 10000, or 1.0000.
    __int128 raw = whole * kScale + DivRoundEven(frac * kScale, pow);
    if (neg) raw = -raw;
    if (raw > INT64_MAX || raw < INT64_MIN) return std::nullopt;
    return FromRaw(static_cast<int64_t>(raw));
}

std::string Currency::ToString(char decimalSeparator) const {
    // Widening first lets the lowest int64_t value be negated.
    __int128 v = raw_;
    bool neg = v < 0;
    if (neg) v = -v;
    int64_t whole = static_cast<int64_t>(v / kScale);
    int frac = static_cast<int>(v % kScale);
    std::string s = (neg ? "-" : "") + std::to_string(whole);
    if (frac) {
        char buf[8];
        // The padding keeps the zeros that follow the separator: raw 10500 has frac 500, printed
        // as "0500" and trimmed to "05", so the text is "1.05".
        std::snprintf(buf, sizeof buf, "%04d", frac);
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        s += decimalSeparator;
        s += f;
    }
    return s;
}

Currency Currency::Round(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t step = 1;
    for (int k = decimals; k < 4; ++k) step *= 10;
    int64_t q = raw_ / step, r = raw_ % step;
    // Halves go away from zero. With two decimals, raw 26650 (2.665) has step 100, q 266 and r 50,
    // so q becomes 267 and the result is 2.67.
    if (2 * (r < 0 ? -r : r) >= step) q += (raw_ < 0 ? -1 : 1);
    return FromRaw(q * step);
}

Currency Currency::RoundHalfEven(int decimals) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t step = 1;
    for (int k = decimals; k < 4; ++k) step *= 10;
    int64_t q = raw_ / step;
    const int64_t r = raw_ % step;  // same sign as raw_
    const int64_t twice = 2 * (r < 0 ? -r : r);
    // An exact half moves only an odd q, so 2.665 at two decimals stays at q = 266 and gives 2.66,
    // where Round gives 2.67. The step follows the sign of raw_ because the division truncates
    // toward zero.
    if (twice > step || (twice == step && q % 2 != 0)) q += raw_ < 0 ? -1 : 1;
    int64_t rounded;
    // Rounding up next to the limit of the range can produce a multiple that no longer fits.
    if (__builtin_mul_overflow(q, step, &rounded)) Overflow();
    return FromRaw(rounded);
}

Currency Currency::operator+(Currency o) const {
    int64_t r;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) Overflow();
    return FromRaw(r);
}

Currency Currency::operator-(Currency o) const {
    int64_t r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r)) Overflow();
    return FromRaw(r);
}

// Using the checked subtraction makes negation of the lowest raw value raise Overflow instead of
// wrapping.
Currency Currency::operator-() const { return Currency() - *this; }

Currency Currency::operator*(Currency o) const {
    // The product of two raw values carries the scale twice, so one factor is divided out: 1.5 *
    // 2.25 is 15000 * 22500 / 10000 = 33750, or 3.375.
    return FromRaw(CheckedRaw(DivRoundEven(static_cast<__int128>(raw_) * o.raw_, kScale)));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) throw vb::Error(vb::err::kDivisionByZero, "Division by zero");
    // Scaling the dividend first keeps four decimals in the quotient: 1 / 3 is 10000 * 10000 /
    // 30000, rounded to 3333, or 0.3333.
    return FromRaw(CheckedRaw(DivRoundEven(static_cast<__int128>(raw_) * kScale, o.raw_)));
}

// ---- DateTime ----

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // The parts are not validated here; the parsing callers check dates with ValidDate and times
    // with ParseTime beforehand.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                   kOleEpochFromUnix;
    double frac = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
    // Before day zero the time is subtracted, because the fraction counts as a magnitude whatever
    // the sign. 1899-12-29 06:00 is -1.25, not -0.75, and ToParts relies on this when it takes
    // fabs of the fraction.
    return DateTime(days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac);
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    // Gives local time, written into the tm above rather than a shared static buffer.
    localtime_r(&t, &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

DateTime::Parts DateTime::ToParts() const {
    double whole = std::trunc(ole_);
    double frac = std::fabs(ole_ - whole);
    // Most times of day have no exact binary fraction; rounding to the millisecond keeps a value
    // just under a full second from showing the second before.
    int64_t ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
    int64_t days = static_cast<int64_t>(whole);
    if (ms >= 86400000) { ms -= 86400000; days += (ole_ < 0 ? -1 : 1); }
    Parts p{};
    CivilFromDays(days + kOleEpochFromUnix, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

DateTime DateTime::DatePart() const {
    Parts p = ToParts();
    // Rebuilding from the parts, instead of truncating ole_, keeps the day in step with the text
    // methods, which also see the value after rounding to milliseconds.
    return FromParts(p.year, p.month, p.day);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    std::string_view s = Trim(text);
    int y, m, d, h = 0, mi = 0, sec = 0, ms = 0;
    std::string_view rest;
    // The size test must come first, since it makes the indexing valid. A text with both dashes in
    // place is committed to this form and does not fall through to the others.
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
        if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, m) || !Digits(s, 8, 2, d)) return std::nullopt;
        rest = s.substr(10);
    } else if (s.size() >= 8 && Digits(s, 0, 4, y) && Digits(s, 4, 2, m) && Digits(s, 6, 2, d) &&
               (s.size() == 8 || s[8] == ' ' || s[8] == 'T')) {
        rest = s.substr(8);
    } else if (ParseTime(s, h, mi, sec, ms)) {
        // A time alone is placed on day zero, so "06:00" becomes 0.25.
        return DateTime(FromParts(1899, 12, 30, h, mi, sec, ms));
    } else {
        return std::nullopt;
    }
    if (!ValidDate(y, m, d)) return std::nullopt;
    if (!rest.empty()) {
        if (rest[0] != ' ' && rest[0] != 'T') return std::nullopt;
        // ParseTime must match everything that is left, so a zone suffix or a trailing "T" with no
        // time makes the parse fail.
        if (!ParseTime(Trim(rest.substr(1)), h, mi, sec, ms)) return std::nullopt;
    }
    return FromParts(y, m, d, h, mi, sec, ms);
}

std::string DateTime::ToSqlDate() const {
    Parts p = ToParts();
    char buf[16];
    // The compact yyyymmdd form, which ParseIso reads back through its second branch.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", p.year, p.month, p.day);
    return buf;
}

std::string DateTime::ToSqlDateTime() const {
    Parts p = ToParts();
    char buf[32];
    // Milliseconds are cut off here, not rounded; ToStorage is the form that keeps them.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buf;
}

std::string DateTime::ToStorage() const {
    Parts p = ToParts();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, p.millisecond);
    return buf;
}

std::string DateTime::ToDisplay() const {
    Parts p = ToParts();
    char buf[40];
    bool hasTime = p.hour || p.minute || p.second;
    // Day zero stands for "no date": 0.25 shows as "06:00:00", while exactly 0 has no time either
    // and shows as "30/12/1899". Milliseconds do not count as a time here.
    bool hasDate = std::trunc(ole_) != 0;
    if (!hasDate && hasTime) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    } else if (hasTime) {
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year,
                      p.hour, p.minute, p.second);
    } else {
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    }
    return buf;
}

// ---- Value ----

Value::Value(std::string s) : t_(Type::String), s_(std::move(s)) {}
Value::Value(std::string_view s) : t_(Type::String), s_(s) {}
Value::Value(const char* s) : t_(Type::String), s_(s) {}
Value::Value(ado::Bytes b) : t_(Type::Bytes), bytes_(std::make_shared<const ado::Bytes>(std::move(b))) {}
Value::Value(const Value& o) : t_(Type::Empty) { CopiaDe(o); }

Value& Value::operator=(const Value& o) {
    // Without this test, self-assignment would destroy the content it is about to copy.
    if (this != &o) {
        // A copy that throws (no memory) leaves this value Empty.
        Destruye();
        CopiaDe(o);
    }
    return *this;
}

// Reuses the existing string when there is one, so its capacity can serve again. Text shorter than
// width is padded with blanks ("ab" with width 5 gets three), and longer text is not cut.
void Value::SetText(const char* p, size_t n, size_t width) {
    if (t_ != Type::String) {
        Destruye();
        new (&s_) std::string();
        t_ = Type::String;
    }
    s_.assign(p, n);
    if (n < width) s_.append(width - n, ' ');
}

void Value::Destruye() noexcept {
    if (t_ == Type::String) s_.~basic_string();
    else if (t_ == Type::Bytes) bytes_.~shared_ptr();
    // Resetting the tag makes a second call harmless and leaves the value ready for CopiaDe or
    // MueveDe.
    t_ = Type::Empty;
}

// Both expect this value destroyed (Empty).
void Value::CopiaDe(const Value& o) {
    // Simple has to cover every type except String and Bytes, because the else branch below takes
    // whatever remains as Bytes.
    if (Simple(o.t_)) return CopiaSimple(o);
    if (o.t_ == Type::String) new (&s_) std::string(o.s_);
    else new (&bytes_) std::shared_ptr<const ado::Bytes>(o.bytes_);
    // The tag is set last, so if the string copy throws, the value is still Empty and its
    // destructor does not touch an unbuilt member.
    t_ = o.t_;
}

void Value::MueveDe(Value&& o) noexcept {
    switch (o.t_) {
        // The source keeps its tag and a moved-from but live member, which its own destructor
        // still has to release.
        case Type::String: new (&s_) std::string(std::move(o.s_)); break;
        case Type::Bytes: new (&bytes_) std::shared_ptr<const ado::Bytes>(std::move(o.bytes_)); break;
        default: CopiaDe(o); return;
    }
    t_ = o.t_;
}

bool Value::IsNumeric() const {
    switch (type()) {
        case Type::Empty: case Type::Bool: case Type::Int: case Type::Double: case Type::Currency:
            return true;
        case Type::String: {
            double d;
            return ParseNumber(s_, d);
        }
        default:
            return false;
    }
}

std::string Value::ToString() const {
    switch (type()) {
        case Type::Empty: return {};
        case Type::Null: throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
        case Type::Bool: return b_ ? "True" : "False";
        case Type::Int: return std::to_string(i_);
        case Type::Double: return FormatDouble(d_);
        case Type::Currency: return c_.ToString();
        case Type::Date: return f_.ToDisplay();
        case Type::String: return s_;
        case Type::Bytes: TypeMismatch();
    }
    TypeMismatch();
}

std::string Value::AsText() const {
    // Null and bytes become an empty text here, where ToString raises an error. Other errors still
    // pass through, such as Overflow for a NaN Double.
    if (IsNull() || type() == Type::Bytes) return {};
    return ToString();
}

double Value::ToDouble() const {
    switch (type()) {
        case Type::Empty: return 0;
        case Type::Null: throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
        // True is -1, as in VB, so ToInt and ToCurrency give -1 for it too.
        case Type::Bool: return b_ ? -1 : 0;
        case Type::Int: return static_cast<double>(i_);
        case Type::Double: return d_;
        case Type::Currency: return c_.ToDouble();
        case Type::Date: return f_.Ole();
        case Type::String: {
            double d;
            if (!ParseNumber(s_, d)) TypeMismatch();
            return d;
        }
        case Type::Bytes: break;
    }
    TypeMismatch();
}

int64_t Value::ToInt() const {
    switch (type()) {
        case Type::Int: return i_;
        case Type::Currency: {
            int64_t raw = c_.Raw();
            // Works on the raw integer with ties to even: 2.5 gives 2 and 3.5 gives 4.
            return static_cast<int64_t>(DivRoundEven(raw, ado::Currency::kScale));
        }
        case Type::String: {
            std::string_view t = Trim(s_);
            int64_t i;
            auto r = std::from_chars(t.data(), t.data() + t.size(), i);
            // Whole-number text is read directly because a double cannot hold every integer above
            // 2^53. Other text, such as "2.5", "1e3" or "+5", goes on to the double path.
            if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return i;
            break;
        }
        default: break;
    }
    double d = ToDouble();
    double r = std::nearbyint(d);
    // The upper bound is exclusive and the lower inclusive, since -2^63 fits in int64_t and 2^63
    // does not. The negated form also sends NaN to Overflow.
    if (!(r < 9.2233720368547758e18 && r >= -9.2233720368547758e18)) Overflow();
    return static_cast<int64_t>(r);
}

ado::Currency Value::ToCurrency() const {
    switch (type()) {
        case Type::Currency: return c_;
        case Type::Int: {
            __int128 raw = static_cast<__int128>(i_) * ado::Currency::kScale;
            return ado::Currency::FromRaw(CheckedRaw(raw));
        }
        case Type::String: {
            // Parsing the decimal text directly avoids a detour through binary double.
            if (auto c = ado::Currency::Parse(s_)) return *c;
            TypeMismatch();
        }
        default: return ado::Currency::FromDouble(ToDouble());
    }
}

bool Value::ToBool() const {
    if (type() == Type::Bool) return b_;
    if (type() == Type::String) {
        std::string_view t = Trim(s_);
        auto ieq = [](std::string_view a, std::string_view b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
            return true;
        };
        if (ieq(t, "true") || ieq(t, "verdadero")) return true;
        if (ieq(t, "false") || ieq(t, "falso")) return false;
    }
    // Remaining text must be a number, so "0" is false, "2" is true and other words raise a type
    // mismatch; Null raises its own error.
    return ToDouble() != 0;
}

ado::DateTime Value::ToDate() const {
    switch (type()) {
        case Type::Date: return f_;
        case Type::Null: throw vb::Error(vb::err::kInvalidUseOfNull, "Invalid use of Null");
        case Type::String: {
            const std::string& s = s_;
            if (auto d = ado::DateTime::ParseIso(s)) return *d;
            // dd/mm/yyyy [hh:mm[:ss]], the form shown to people
            std::string_view t = Trim(s);
            int d, m, y;
            // The size test protects the indexing, and ValidDate runs only after all three fields
            // have been read.
            if (t.size() >= 10 && t[2] == '/' && t[5] == '/' && Digits(t, 0, 2, d) &&
                Digits(t, 3, 2, m) && Digits(t, 6, 4, y) && ValidDate(y, m, d)) {
                int h = 0, mi = 0, sec = 0, ms = 0;
                std::string_view rest = Trim(t.substr(10));
                if (rest.empty() || ParseTime(rest, h, mi, sec, ms))
                    return ado::DateTime::FromParts(y, m, d, h, mi, sec, ms);
            }
            TypeMismatch();
        }
        case Type::Bytes: TypeMismatch();
        // Numbers are taken as day counts: 1.5 is 1899-12-31 12:00, and Empty gives day zero.
        default: return ado::DateTime(ToDouble());
    }
}

const ado::Bytes& Value::ToBytes() const {
    // The reference points into the shared buffer, so it lasts only while some Value still holds
    // that buffer.
    if (t_ == Type::Bytes) return *bytes_;
    TypeMismatch();
}

bool Value::operator==(const Value& o) const {
    auto numeric = [](Type t) { return t == Type::Int || t == Type::Double || t == Type::Currency; };
    if (numeric(type()) && numeric(o.type())) {
        // One Double is enough to compare both sides as double; otherwise Int and Currency meet as
        // fixed-point amounts, so 1 equals 1.0000.
        if (type() == Type::Double || o.type() == Type::Double) return ToDouble() == o.ToDouble();
        return ToCurrency() == o.ToCurrency();
    }
    // Outside the three numeric types nothing is converted: Empty differs from 0 and from "", and
    // True differs from -1.
    if (type() != o.type()) return false;
    switch (t_) {
        // Two Nulls are equal here, unlike in SQL.
        case Type::Empty: case Type::Null: return true;
        case Type::Bool: return b_ == o.b_;
        case Type::Date: return f_ == o.f_;
        case Type::String: return s_ == o.s_;
        // Compares the contents, so separate buffers with the same bytes are equal.
        case Type::Bytes: return *bytes_ == *o.bytes_;
        default: return false;  // the numbers were compared above
    }
}

}  // namespace ado
