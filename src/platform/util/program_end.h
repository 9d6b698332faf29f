// The one way the program ends itself (an operator's "close the application",
// a failed start-up). Tests replace the ending with one they can observe.
#pragma once

#include <functional>
#include <stdexcept>

#include "platform/vb/error.h"

namespace platform {

// Ends the program with the exit code. Never returns: the installed handler
// either ends the process or throws.
[[noreturn]] void EndProgram(int exitCode = 0);

// Thrown by the test handler so that a test sees the program end.
class ProgramEnded : public std::runtime_error, public vb::Unwind {
public:
    explicit ProgramEnded(int code) : std::runtime_error("program ended"), exitCode(code) {}
    int exitCode;
};

// Installs a handler for EndProgram for the guard's lifetime; the default one
// throws ProgramEnded.
class EndProgramGuard {
public:
    explicit EndProgramGuard(std::function<void(int)> handler = {});
    ~EndProgramGuard();
    EndProgramGuard(const EndProgramGuard&) = delete;
    EndProgramGuard& operator=(const EndProgramGuard&) = delete;
    int calls() const { return calls_; }

private:
    std::function<void(int)> previous_;
    int calls_ = 0;
};

}  // namespace platform
