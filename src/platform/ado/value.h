// Values that travel between the program and the database: the Variant of the
// data layer, a fixed-point currency and a date-time.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

// Fixed-point amount with four decimals in a 64-bit integer.
class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency FromInt(int64_t units) { return FromRaw(units * kScale); }
    // Rounds half to even at the fourth decimal, as a currency conversion does.
    static Currency FromDouble(double v);
    // Reads "[-]digits[sep digits]" with optional blanks around; more than four
    // decimals round half to even. Returns nullopt when the text is not a number.
    static std::optional<Currency> Parse(std::string_view text, char decimalSeparator = '.');

    constexpr int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / kScale; }
    // Plain text with '.' and no trailing zeros ("12.5", "-3", "0.0001").
    std::string ToString(char decimalSeparator = '.') const;
    // Rounded half away from zero to 0..4 decimals.
    Currency Round(int decimals) const;
    // Rounded to 0..4 decimals with ties to the even digit.
    Currency RoundHalfEven(int decimals) const;

    constexpr auto operator<=>(const Currency&) const = default;
    // Sums, differences and products beyond the 64-bit range raise vb::Error 6
    // (overflow), as the currency type does; nothing wraps round.
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(Currency o) const;  // exact product, rounded to four decimals
    Currency operator/(Currency o) const;  // vb::Error 11 on zero
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

private:
    int64_t raw_ = 0;
};

// Date and time as an OLE automation date: days since 1899-12-30, the time as
// the fraction of the day. Arithmetic in days works as it does for the suite.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double oleDate) : ole_(oleDate) {}
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static DateTime Now();  // station clock, local time
    // Accepts 'YYYYMMDD', 'YYYYMMDD HH:MM[:SS]', 'YYYY-MM-DD', 'YYYY-MM-DD[ T]HH:MM[:SS[.fff]]'
    // and 'HH:MM[:SS]' (on 1899-12-30). Rejects impossible dates.
    static std::optional<DateTime> ParseIso(std::string_view text);

    struct Parts { int year, month, day, hour, minute, second, millisecond; };
    Parts ToParts() const;
    double Ole() const { return ole_; }
    DateTime DatePart() const;
    // 'YYYYMMDD' and 'YYYY-MM-DDTHH:MM:SS': the forms written into SQL text.
    std::string ToSqlDate() const;
    std::string ToSqlDateTime() const;
    // 'YYYY-MM-DD HH:MM:SS.fff': the form stored in the embedded database.
    std::string ToStorage() const;
    // dd/mm/yyyy, with " hh:mm:ss" when there is a time.
    std::string ToDisplay() const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    double ole_ = 0;
};

using Bytes = std::vector<uint8_t>;

// The Variant of the data layer. Empty (never assigned) and Null (a database
// NULL) are different values, as in the suite.
class Value {
public:
    enum class Type { Empty, Null, Bool, Int, Double, Currency, Date, String, Bytes };
    struct NullTag {};
    static constexpr NullTag Null{};

    // The held value is a tagged union whose copying and destruction live in
    // value.cpp: every file of the program handles values, and a variant's
    // templates in this header cost each of them more to compile than the
    // rest of its headers together.
    Value() : t_(Type::Empty) {}
    Value(NullTag) : t_(Type::Null) {}
    Value(bool b) : t_(Type::Bool), b_(b) {}
    Value(int i) : t_(Type::Int), i_(i) {}
    Value(long i) : t_(Type::Int), i_(i) {}
    Value(long long i) : t_(Type::Int), i_(i) {}
    Value(double d) : t_(Type::Double), d_(d) {}
    Value(ado::Currency c) : t_(Type::Currency), c_(c) {}
    Value(ado::DateTime d) : t_(Type::Date), f_(d) {}
    Value(std::string s);
    Value(std::string_view s);
    Value(const char* s);
    Value(ado::Bytes b);
    Value(const Value& o);
    // Values of the kinds that hold no text or bytes move and go here, in
    // line: rows of them are moved and dropped by the million.
    Value(Value&& o) noexcept : t_(Type::Empty) {
        if (Simple(o.t_)) CopiaSimple(o);
        else MueveDe(std::move(o));
    }
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept {
        if (this == &o) return *this;
        if (!Simple(t_)) Destruye();
        if (Simple(o.t_)) CopiaSimple(o);
        else MueveDe(std::move(o));
        return *this;
    }
    ~Value() {
        if (!Simple(t_)) Destruye();
    }

    Type type() const { return t_; }
    bool IsEmpty() const { return t_ == Type::Empty; }
    bool IsNull() const { return t_ == Type::Null; }
    bool IsNumeric() const;  // a number, or text that reads whole as a number

    // Conversions as the suite's CStr/CLng/CDbl/CCur/CBool/CDate do.
    // Null and values that cannot convert throw vb::Error 94 / 13.
    std::string ToString() const;     // Empty -> "", Null -> throws 94
    int64_t ToInt() const;            // rounds half to even
    double ToDouble() const;
    ado::Currency ToCurrency() const;
    bool ToBool() const;
    ado::DateTime ToDate() const;
    const ado::Bytes& ToBytes() const;

    // Null and Empty give "" ; everything else ToString(). Never throws.
    std::string AsText() const;

    bool operator==(const Value& o) const;

    // Raw access for the back ends.
    const std::string* StringPtr() const { return t_ == Type::String ? &s_ : nullptr; }
    // Becomes the text (n bytes at p), padded with blanks to `width` when
    // shorter; a value that holds text already keeps its room, so a row read
    // again into the same values allocates nothing.
    void SetText(const char* p, size_t n, size_t width = 0);

private:
    static bool Simple(Type t) { return t != Type::String && t != Type::Bytes; }
    // `o` of a simple kind copied into this value, which holds nothing to free.
    void CopiaSimple(const Value& o) noexcept {
        switch (o.t_) {
            case Type::Bool: b_ = o.b_; break;
            case Type::Int: i_ = o.i_; break;
            case Type::Double: d_ = o.d_; break;
            case Type::Currency: c_ = o.c_; break;
            case Type::Date: f_ = o.f_; break;
            default: break;
        }
        t_ = o.t_;
    }
    void Destruye() noexcept;
    void CopiaDe(const Value& o);
    void MueveDe(Value&& o) noexcept;

    Type t_;
    union {
        bool b_;
        int64_t i_;
        double d_;
        ado::Currency c_;
        ado::DateTime f_;
        std::string s_;
        std::shared_ptr<const ado::Bytes> bytes_;
    };
};

}  // namespace ado
