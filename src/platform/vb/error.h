// The error object of the suite's routines: a number, a description and a
// source, raised as a C++ exception and caught by the routine that traps it.
#pragma once

#include <stdexcept>
#include <string>

namespace vb {

class Error : public std::runtime_error {
public:
    Error(long number, std::string description, std::string source = {})
        : std::runtime_error(description), number_(number),
          description_(std::move(description)), source_(std::move(source)) {}
    long Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

private:
    long number_;
    std::string description_;
    std::string source_;
};

// Well-known error numbers.
namespace err {
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;
constexpr long kOverflow = 6;
constexpr long kDivisionByZero = 11;
constexpr long kInvalidProcedureCall = 5;
constexpr long kObjectNotSet = 91;
constexpr long kNoSuchMember = 438;  // "Object doesn't support this property or method"
}  // namespace err

// Marks exceptions that end more than the routine they pass through: the
// program's end, a prompt a test did not script. Routines that trap their own
// errors let them go on to their caller.
class Unwind {
public:
    virtual ~Unwind() = default;
};

// Call first in a catch (...) of a routine that traps every error: rethrows
// the exception in flight when it is an Unwind.
void RethrowIfUnwind();

// The Err object as a routine's handler sees it, from whatever was thrown.
struct ErrObject {
    long Number = 0;
    std::string Description;
    std::string Source;
};
ErrObject CurrentError(std::exception_ptr e);

}  // namespace vb
