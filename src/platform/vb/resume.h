// Routines that trap their own errors, written as a list of steps.
//
//   auto end = vb::RunSteps({
//       [&] { ... },            // step 1
//       [&] { ... },            // step 2
//   }, [&](const vb::ErrObject& e) { return RegistraError(e, 18, "MiRutina"); });
//
// A step that throws hands its error to the handler: answer 4 (retry) runs that
// step again, 5 (ignore) goes on with the next step, any other answer leaves the
// routine. RunStepsResumeNext skips failing steps without asking anybody.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/vb/error.h"

namespace vb {

using Step = std::function<void()>;
using ErrorHandler = std::function<int(const ErrObject&)>;

constexpr int kAnswerRetry = 4;
constexpr int kAnswerIgnore = 5;

struct RoutineResult {
    bool completed = true;   // false: the handler's answer left the routine
    std::size_t leftAt = 0;  // index of the failing step the routine left at
    ErrObject lastError;     // the last error handed to the handler (Number 0: none)
};

// Runs the steps in order under the handler. An exception thrown by the handler
// itself goes to the caller.
RoutineResult RunSteps(const std::vector<Step>& steps, const ErrorHandler& handler);

// Runs the steps in order; a failing step is skipped and the next one runs.
void RunStepsResumeNext(const std::vector<Step>& steps);
// One step whose failure is skipped.
void ResumeNext(const Step& step);

}  // namespace vb
