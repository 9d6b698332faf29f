/*
 * Ends the process, or hands the exit code to a replaceable handler and then unwinds the caller
 * with ProgramEnded. A guard swaps the handler in and puts the former one back, so guards nest
 * when destroyed in reverse order.
 */
#include "platform/util/program_end.h"

#include <QCoreApplication>
#include <cstdlib>

namespace platform {
namespace {

std::function<void(int)>& Handler() {
    static std::function<void(int)> handler;
    return handler;
}

}  // namespace

void EndProgram(int exitCode) {
    if (auto& h = Handler()) {
        h(exitCode);
        throw ProgramEnded(exitCode);  // a handler that returns still ends the caller's work
    }
    // This only asks the event loop to leave; std::exit does the ending.
    if (QCoreApplication::instance()) QCoreApplication::exit(exitCode);
    std::exit(exitCode);
}

EndProgramGuard::EndProgramGuard(std::function<void(int)> handler) : previous_(Handler()) {
    Handler() = [this, handler](int code) {
        ++calls_;
        if (handler) handler(code);
        throw ProgramEnded(code);
    };
}

EndProgramGuard::~EndProgramGuard() { Handler() = previous_; }

}  // namespace platform
