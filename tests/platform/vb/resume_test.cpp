#include "platform/vb/resume.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ado/backend.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"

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

}  // namespace
