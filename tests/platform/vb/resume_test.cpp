#include "platform/vb/resume.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ado/backend.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/program_end.h"

namespace {

using namespace platform::ui;

TEST(CurrentError, TakesNumberDescriptionAndSourceFromWhatWasThrown) {
    auto of = [](auto&& thrower) {
        try {
            thrower();
        } catch (...) {
            return vb::CurrentError(std::current_exception());
        }
        return vb::ErrObject{};
    };
    auto e = of([] { throw vb::Error(13, "Type mismatch", "Articulos"); });
    EXPECT_EQ(e.Number, 13);
    EXPECT_EQ(e.Description, "Type mismatch");
    EXPECT_EQ(e.Source, "Articulos");

    e = of([] { throw ado::Error(ado::hr::kIntegrityViolation, "Violation of PRIMARY KEY constraint"); });
    EXPECT_EQ(e.Number, ado::hr::kIntegrityViolation);
    EXPECT_EQ(e.Description, "Violation of PRIMARY KEY constraint");
    EXPECT_EQ(e.Source, "Microsoft OLE DB Provider for SQL Server");

    e = of([] { throw ado::BackendError({{ado::hr::kErrorsInCommand, "Invalid object name 'X'.", "Proveedor", "42S02", 208}}); });
    EXPECT_EQ(e.Number, ado::hr::kErrorsInCommand);
    EXPECT_EQ(e.Description, "Invalid object name 'X'.");
    EXPECT_EQ(e.Source, "Proveedor");

    e = of([] { throw std::bad_alloc(); });
    EXPECT_EQ(e.Number, 7);
    EXPECT_EQ(e.Description, "Out of memory");

    e = of([] { throw std::out_of_range("posicion fuera de rango"); });
    EXPECT_EQ(e.Number, 5);
    EXPECT_EQ(e.Description, "posicion fuera de rango");

    e = of([] { throw 42; });
    EXPECT_EQ(e.Number, 440);
    EXPECT_EQ(e.Description, "Automation error");

    EXPECT_EQ(vb::CurrentError(nullptr).Number, 0);
}

// A routine of four steps whose second step fails twice and whose third always
// fails; the handler asks the operator, who answers retry, then ignore, then abort.
TEST(RunSteps, HandlerAnswersRetryIgnoreAndLeave) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    op.AnswerMsgBox(vbRetry).TextContains("(11) primero");
    op.AnswerMsgBox(vbIgnore).TextContains("(11) segundo");
    op.AnswerMsgBox(vbAbort).TextContains("(5) siempre");

    std::vector<int> runs(4, 0);
    int failuresOfSecond = 0;
    const std::vector<vb::Step> steps = {
        [&] { ++runs[0]; },
        [&] {
            ++runs[1];
            if (failuresOfSecond < 2) {
                ++failuresOfSecond;
                throw vb::Error(vb::err::kDivisionByZero, failuresOfSecond == 1 ? "primero" : "segundo");
            }
        },
        [&] {
            ++runs[2];
            throw std::runtime_error("siempre");
        },
        [&] { ++runs[3]; },
    };
    const auto handler = [](const vb::ErrObject& e) {
        return MsgBox("Error (" + std::to_string(e.Number) + ") " + e.Description, 18, "Rutina");
    };

    const vb::RoutineResult result = vb::RunSteps(steps, handler);

    EXPECT_EQ(runs, (std::vector<int>{1, 2, 1, 0}));  // retried once, ignored, then left at step 3
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.leftAt, 2u);
    EXPECT_EQ(result.lastError.Number, 5);
    EXPECT_EQ(result.lastError.Description, "siempre");
    EXPECT_TRUE(op.Unexpected().empty());
    EXPECT_TRUE(op.Leftover().empty());

    // Without failures the routine completes and the handler is never asked.
    runs.assign(4, 0);
    const vb::RoutineResult clean = vb::RunSteps({steps[0], steps[1], steps[3]}, handler);
    EXPECT_TRUE(clean.completed);
    EXPECT_EQ(clean.lastError.Number, 0);
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 0, 1}));

    // Resume-next skips the failing step silently and runs the rest.
    runs.assign(4, 0);
    failuresOfSecond = 0;
    vb::RunStepsResumeNext(steps);
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(op.Asked().size(), 3u);
}


// Steps that record their runs; the ones named in `failing` throw while their
// remaining failure count is above zero.
struct Recorded {
    std::vector<int> runs;
    std::vector<int> failures;
    std::vector<vb::Step> steps;
    explicit Recorded(std::vector<int> failuresPerStep) : runs(failuresPerStep.size(), 0), failures(std::move(failuresPerStep)) {
        for (std::size_t i = 0; i < failures.size(); ++i) {
            steps.push_back([this, i] {
                ++runs[i];
                if (failures[i] > 0) {
                    --failures[i];
                    throw vb::Error(1000 + static_cast<long>(i), "paso " + std::to_string(i));
                }
            });
        }
    }
};

// A handler that knows the failing step can resume at a label: a failure before
// step 3 goes on at step 3, a failure from step 3 on goes past it.
TEST(RunSteps, ResumeAtAStepChosenByTheHandler) {
    const vb::StepErrorHandler alPasoTres = [](const vb::ErrObject&, std::size_t step) {
        return step < 3 ? vb::Resume::At(3) : vb::Resume::Next();
    };
    struct Case {
        std::vector<int> failures;
        std::vector<int> runs;
    } cases[] = {
        {{0, 1, 0, 0, 0}, {1, 1, 0, 1, 1}},  // step 1 fails: step 2 is skipped
        {{1, 0, 0, 0, 0}, {1, 0, 0, 1, 1}},  // step 0 fails: steps 1 and 2 are skipped
        {{0, 0, 0, 1, 0}, {1, 1, 1, 1, 1}},  // the label step itself fails: goes past it
        {{0, 1, 0, 1, 0}, {1, 1, 0, 1, 1}},  // both: no loop at the label
        {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Recorded r(c.failures);
        const vb::RoutineResult result = vb::RunSteps(r.steps, alPasoTres);
        EXPECT_EQ(r.runs, c.runs);
        EXPECT_TRUE(result.completed);
    }

    // The handler sees the failing step's index and its error; a jump backwards
    // runs the steps again, a jump past the end completes the routine.
    Recorded r({0, 0, 1, 0});
    std::vector<std::size_t> seen;
    const auto result = vb::RunSteps(r.steps, [&](const vb::ErrObject& e, std::size_t step) {
        seen.push_back(step);
        EXPECT_EQ(e.Number, 1002);
        return vb::Resume::At(0);
    });
    EXPECT_EQ(seen, std::vector<std::size_t>{2});
    EXPECT_EQ(r.runs, (std::vector<int>{2, 2, 2, 1}));
    EXPECT_TRUE(result.completed);

    Recorded past({1, 0});
    EXPECT_TRUE(vb::RunSteps(past.steps, [](const vb::ErrObject&) { return vb::Resume::At(9); }).completed);
    EXPECT_EQ(past.runs, (std::vector<int>{1, 0}));
}

// ExitRoutine ends the routine where it is thrown, from a step or from the
// handler, without the handler hearing of it.
TEST(RunSteps, ExitRoutineLeavesWithoutAnError) {
    int asked = 0;
    int after = 0;
    const auto counting = [&](const vb::ErrObject&) {
        ++asked;
        return vb::kAnswerIgnore;
    };

    auto fromStep = vb::RunSteps({[] {}, [] { throw vb::ExitRoutine(); }, [&] { ++after; }}, counting);
    EXPECT_FALSE(fromStep.completed);
    EXPECT_TRUE(fromStep.exited);
    EXPECT_EQ(fromStep.leftAt, 1u);
    EXPECT_EQ(fromStep.lastError.Number, 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(after, 0);

    auto fromHandler = vb::RunSteps({[] { throw vb::Error(13, "x"); }, [&] { ++after; }},
                                    [](const vb::ErrObject&) -> vb::Resume { throw vb::ExitRoutine(); });
    EXPECT_FALSE(fromHandler.completed);
    EXPECT_TRUE(fromHandler.exited);
    EXPECT_EQ(fromHandler.lastError.Number, 13);
    EXPECT_EQ(after, 0);

    // A leave answer is not an exit.
    auto left = vb::RunSteps({[] { throw vb::Error(13, "x"); }}, [](const vb::ErrObject&) { return 3; });
    EXPECT_FALSE(left.completed);
    EXPECT_FALSE(left.exited);

    // ResumeNext does not swallow it; RunStepsResumeNext and Routine end there.
    EXPECT_THROW(vb::ResumeNext([] { throw vb::ExitRoutine(); }), vb::ExitRoutine);
    vb::RunStepsResumeNext({[] { throw vb::Error(5, "x"); }, [] { throw vb::ExitRoutine(); }, [&] { ++after; }});
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(vb::Routine([] { vb::ResumeNext([] { throw vb::ExitRoutine(); }); }));
    EXPECT_TRUE(vb::Routine([] { vb::ResumeNext([] { throw vb::Error(5, "x"); }); }));
    EXPECT_THROW(vb::Routine([] { throw vb::Error(5, "x"); }), vb::Error);
}

// RunStep: a single step inside loops and branches; leaving throws ExitRoutine
// up to the enclosing Routine, past the steps in between.
TEST(RunStep, RetryIgnoreAndLeaveTheEnclosingRoutine) {
    std::vector<int> answers = {vb::kAnswerRetry, vb::kAnswerIgnore, 3};
    std::size_t next = 0;
    const vb::ErrorHandler handler = [&](const vb::ErrObject&) { return answers.at(next++); };
    int tries = 0, reached = 0;
    const bool completed = vb::Routine([&] {
        for (int i = 0; i < 3; ++i) {
            vb::RunStep([&] {
                ++tries;
                throw vb::Error(11, "falla");
            }, handler);
            ++reached;
        }
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(tries, 3);    // retried once, ignored, then left
    EXPECT_EQ(reached, 1);  // only the ignored iteration went on
    EXPECT_EQ(next, 3u);

    // Nested in a RunSteps step, it leaves that routine as an exit.
    const auto r = vb::RunSteps({[&] { vb::RunStep([] { throw vb::Error(11, "x"); }, [](const vb::ErrObject&) { return 0; }); },
                                 [&] { ++reached; }},
                                [](const vb::ErrObject&) { return vb::kAnswerIgnore; });
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(reached, 1);
}

// The program's end and an unscripted prompt pass through every runner and
// its handler untouched.
TEST(RunSteps, UnwindPassesThroughUntouched) {
    platform::EndProgramGuard ending;
    int asked = 0;
    const vb::ErrorHandler counting = [&](const vb::ErrObject&) {
        ++asked;
        return vb::kAnswerIgnore;
    };
    const vb::Step ends = [] { platform::EndProgram(7); };
    auto expectEnd = [](const std::function<void()>& run) {
        try {
            run();
            ADD_FAILURE() << "the program's end did not reach the caller";
        } catch (const platform::ProgramEnded& e) {
            EXPECT_EQ(e.exitCode, 7);
        }
    };
    expectEnd([&] { vb::RunSteps({ends}, counting); });
    expectEnd([&] { vb::RunSteps({[] {}, ends}, vb::StepErrorHandler([&](const vb::ErrObject&, std::size_t) { ++asked; return vb::Resume::Next(); })); });
    expectEnd([&] { vb::RunStep(ends, counting); });
    expectEnd([&] { vb::ResumeNext(ends); });
    expectEnd([&] { vb::RunStepsResumeNext({ends}); });
    expectEnd([&] { vb::Routine(ends); });
    // Raised by the handler itself while it handles an ordinary error.
    expectEnd([&] { vb::RunSteps({[] { throw vb::Error(5, "x"); }}, [](const vb::ErrObject&) -> vb::Resume { platform::EndProgram(7); }); });
    EXPECT_EQ(asked, 0);

    ScriptedOperator op;
    OperatorGuard guard(op);
    EXPECT_THROW(vb::RunSteps({[] { MsgBox("sin guion", vbYesNo, "T"); }}, counting), UnscriptedPrompt);
    EXPECT_THROW(vb::RunStepsResumeNext({[] { MsgBox("sin guion", vbYesNo, "T"); }}), UnscriptedPrompt);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(op.Unexpected().size(), 2u);
}

}  // namespace
