// Routines that trap their own errors, written as a list of steps.
//
//   auto end = vb::RunSteps({
//       [&] { ... },            // step 0
//       [&] { ... },            // step 1
//   }, [&](const vb::ErrObject& e) { return RegistraError(e, 18, "MiRutina"); });
//
// A step that throws hands its error to the handler, whose answer says how the
// routine goes on (vb::Resume): the error box's answers convert to it, 4 (retry)
// runs that step again, 5 (ignore) goes on with the next step, any other answer
// leaves the routine; Resume::At(n) goes on at step n (a "Resume label").
// A handler that takes the failing step's index as well can choose by it.
//
// Leaving early without an error ("Exit Sub"): a step, or the handler, throws
// vb::ExitRoutine. The nearest enclosing runner (RunSteps, RunStepsResumeNext,
// Routine) ends there and reports it in its result; it is no error, so no
// handler sees it and ResumeNext lets it through.
//
// Exceptions deriving from vb::Unwind (the program's end, a prompt a test did
// not script) pass every runner untouched: the handler never sees them.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/vb/error.h"

namespace vb {

using Step = std::function<void()>;

constexpr int kAnswerRetry = 4;
constexpr int kAnswerIgnore = 5;

// The handler's answer: how the routine goes on after a failed step.
class Resume {
public:
    enum class Kind { Retry, Next, At, Leave };

    // An error box's answer: 4 retry, 5 next, any other leaves.
    Resume(int answer)  // NOLINT(google-explicit-constructor): handlers answer with the box's number
        : kind_(answer == kAnswerRetry ? Kind::Retry : answer == kAnswerIgnore ? Kind::Next : Kind::Leave) {}

    static Resume Retry() { return Resume(Kind::Retry); }
    static Resume Next() { return Resume(Kind::Next); }
    static Resume Leave() { return Resume(Kind::Leave); }
    // Goes on at the step of that index (past the last one: the routine completes).
    static Resume At(std::size_t step) {
        Resume r(Kind::At);
        r.step_ = step;
        return r;
    }

    Kind kind() const { return kind_; }
    std::size_t step() const { return step_; }

private:
    explicit Resume(Kind k) : kind_(k) {}
    Kind kind_;
    std::size_t step_ = 0;
};

using ErrorHandler = std::function<Resume(const ErrObject&)>;
// A handler that is also told the index of the failing step.
using StepErrorHandler = std::function<Resume(const ErrObject&, std::size_t step)>;

// Thrown by a step or a handler to end the routine early; not an error.
class ExitRoutine {};

struct RoutineResult {
    bool completed = true;   // false: left by the handler's answer or by ExitRoutine
    bool exited = false;     // true: ended by ExitRoutine
    std::size_t leftAt = 0;  // index of the step the routine left at
    ErrObject lastError;     // the last error handed to the handler (Number 0: none)
};

// Runs the steps in order under the handler. An exception thrown by the handler
// itself (other than ExitRoutine) goes to the caller.
RoutineResult RunSteps(const std::vector<Step>& steps, const ErrorHandler& handler);
RoutineResult RunSteps(const std::vector<Step>& steps, const StepErrorHandler& handler);
// The steps written in place (`RunSteps({...}, handler)`), run without a copy.
RoutineResult RunSteps(std::initializer_list<Step> steps, const ErrorHandler& handler);
RoutineResult RunSteps(std::initializer_list<Step> steps, const StepErrorHandler& handler);

// One step under the handler, for routines whose steps sit in loops and
// branches: retry runs it again, next (or At) returns, leaving throws
// ExitRoutine, which ends the enclosing Routine or RunSteps.
void RunStep(const Step& step, const ErrorHandler& handler);

// Runs a routine's body; true when it ran to its end, false when it threw
// ExitRoutine. Errors go to the caller.
bool Routine(const Step& body);

// Runs the steps in order; a failing step is skipped and the next one runs.
// ExitRoutine ends the steps.
void RunStepsResumeNext(const std::vector<Step>& steps);
// One step whose failure is skipped (ExitRoutine goes on to the caller).
void ResumeNext(const Step& step);

}  // namespace vb
