/*
 * Runs callables under an error handler whose answer picks what runs next. The RunSteps overloads
 * all reach RunStepsDe, which takes a pointer and a count so that a vector and an initializer_list
 * share one loop. RunStep treats a single step the same way but signals leaving by throwing
 * ExitRoutine, which Routine or an enclosing run absorbs. Wherever a catch-all stands, ExitRoutine
 * is caught before it and RethrowIfUnwind is called first inside it, so neither kind is taken for
 * an error.
 */
#include "platform/vb/resume.h"

#include <exception>

namespace vb {

namespace {

// With three steps and step 1 failing, Retry keeps i at 1, Next makes it 2, At(0) starts over, and
// At(3) ends the loop with completed still true. lastError stays set even when the routine then
// completes.
RoutineResult RunStepsDe(const Step* steps, std::size_t cuantos, const StepErrorHandler& handler) {
    RoutineResult result;
    auto leave = [&](std::size_t at, bool exited) {
        result.completed = false;
        result.exited = exited;
        result.leftAt = at;
        return result;
    };
    for (std::size_t i = 0; i < cuantos;) {
        try {
            steps[i]();
            ++i;
            continue;
        } catch (const ExitRoutine&) {
            return leave(i, true);
        } catch (...) {
            RethrowIfUnwind();
            result.lastError = CurrentError(std::current_exception());
        }
        Resume answer = Resume::Leave();
        // Only ExitRoutine is caught around the handler; its other exceptions leave the loop and
        // reach the caller.
        try {
            answer = handler(result.lastError, i);
        } catch (const ExitRoutine&) {
            return leave(i, true);
        }
        switch (answer.kind()) {
            case Resume::Kind::Retry: continue;
            case Resume::Kind::Next: ++i; continue;
            case Resume::Kind::At: i = answer.step(); continue;
            case Resume::Kind::Leave: return leave(i, false);
        }
    }
    return result;
}

StepErrorHandler SinPaso(const ErrorHandler& handler) {
    // Holds the handler by reference, which is enough because the adapter lives only for the
    // RunStepsDe call it is passed to.
    return [&handler](const ErrObject& e, std::size_t) { return handler(e); };
}

}  // namespace

RoutineResult RunSteps(const std::vector<Step>& steps, const StepErrorHandler& handler) {
    return RunStepsDe(steps.data(), steps.size(), handler);
}

RoutineResult RunSteps(const std::vector<Step>& steps, const ErrorHandler& handler) {
    return RunStepsDe(steps.data(), steps.size(), SinPaso(handler));
}

RoutineResult RunSteps(std::initializer_list<Step> steps, const StepErrorHandler& handler) {
    return RunStepsDe(steps.begin(), steps.size(), handler);
}

RoutineResult RunSteps(std::initializer_list<Step> steps, const ErrorHandler& handler) {
    return RunStepsDe(steps.begin(), steps.size(), SinPaso(handler));
}

void RunStep(const Step& step, const ErrorHandler& handler) {
    for (;;) {
        ErrObject e;
        try {
            step();
            return;
        } catch (const ExitRoutine&) {
            throw;
        } catch (...) {
            RethrowIfUnwind();
            e = CurrentError(std::current_exception());
        }
        const Resume answer = handler(e);
        if (answer.kind() == Resume::Kind::Retry) continue;
        if (answer.kind() == Resume::Kind::Leave) throw ExitRoutine();
        // At ends up here with Next, as there is no list to index.
        return;
    }
}

bool Routine(const Step& body) {
    try {
        body();
        return true;
    } catch (const ExitRoutine&) {
        return false;
    }
}

void ResumeNext(const Step& step) {
    try {
        step();
    } catch (const ExitRoutine&) {
        throw;
    } catch (...) {
        RethrowIfUnwind();
    }
}

void RunStepsResumeNext(const std::vector<Step>& steps) {
    try {
        // The try surrounds the whole loop, so ExitRoutine drops the remaining steps, while
        // ordinary failures end inside ResumeNext.
        for (const Step& step : steps) ResumeNext(step);
    } catch (const ExitRoutine&) {
    }
}

}  // namespace vb
