// Values that travel between the program and the database: the Variant of the
// data layer, a fixed-point currency and a date-time.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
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

    Value() = default;
    Value(NullTag) : v_(NullV{}) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<int64_t>(i)) {}
    Value(long i) : v_(static_cast<int64_t>(i)) {}
    Value(long long i) : v_(static_cast<int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(ado::Currency c) : v_(c) {}
    Value(ado::DateTime d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(ado::Bytes b) : v_(std::make_shared<const ado::Bytes>(std::move(b))) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool IsEmpty() const { return type() == Type::Empty; }
    bool IsNull() const { return type() == Type::Null; }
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
    const std::string* StringPtr() const { return std::get_if<std::string>(&v_); }

private:
    struct NullV { bool operator==(const NullV&) const { return true; } };
    std::variant<std::monostate, NullV, bool, int64_t, double, ado::Currency, ado::DateTime,
                 std::string, std::shared_ptr<const ado::Bytes>> v_;
};

}  // namespace ado
