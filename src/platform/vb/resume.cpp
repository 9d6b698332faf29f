#include "platform/vb/resume.h"

#include <exception>

namespace vb {

RoutineResult RunSteps(const std::vector<Step>& steps, const ErrorHandler& handler) {
    RoutineResult result;
    for (std::size_t i = 0; i < steps.size();) {
        try {
            steps[i]();
            ++i;
            continue;
        } catch (...) {
            RethrowIfUnwind();
            result.lastError = CurrentError(std::current_exception());
        }
        const int answer = handler(result.lastError);
        if (answer == kAnswerRetry) continue;
        if (answer == kAnswerIgnore) {
            ++i;
            continue;
        }
        result.completed = false;
        result.leftAt = i;
        return result;
    }
    return result;
}

void ResumeNext(const Step& step) {
    try {
        step();
    } catch (...) {
        RethrowIfUnwind();
    }
}

void RunStepsResumeNext(const std::vector<Step>& steps) {
    for (const Step& step : steps) ResumeNext(step);
}

}  // namespace vb
