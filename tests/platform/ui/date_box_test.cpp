// The date prompt of the operator seam: scripted answers, and the calendar
// dialog the Qt operator shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/operator.h"
#include "platform/ui/qt_operator.h"
#include "platform/ui/scripted_operator.h"
#include "support/app.h"

namespace {

using namespace platform::ui;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using testsupport::App;

// OperatorGuard makes `op` the operator behind the free DateBox and InputBox functions for this
// scope. One queue serves both kinds of prompt, so the calls below have to follow the order of the
// script.
TEST(ScriptedOperator, DateBoxAnswersAndCancelsInScriptOrder) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    op.AnswerDateBox({2026, 3, 9}).Title("Vencimiento");
    op.CancelDateBox();
    op.AnswerInputBox("x");

    // The second argument is just the day the box opens on. It goes to initialDate in the record,
    // while the scripted 9/3/2026 is what the caller gets back.
    EXPECT_EQ(DateBox("Vencimiento", CalendarDate{2025, 12, 31}), (CalendarDate{2026, 3, 9}));
    EXPECT_EQ(DateBox("Otra"), std::nullopt);
    EXPECT_EQ(InputBox("p"), "x");

    ASSERT_THAT(op.Asked(), SizeIs(3));
    EXPECT_EQ(op.Asked()[0].kind, PromptKind::DateBox);
    EXPECT_EQ(op.Asked()[0].initialDate, (CalendarDate{2025, 12, 31}));
    EXPECT_EQ(op.Asked()[0].date, (CalendarDate{2026, 3, 9}));
    // A cancelled prompt is still recorded. Its empty date marks the cancel, and its empty
    // initialDate shows that the caller gave no day.
    EXPECT_EQ(op.Asked()[1].initialDate, std::nullopt);
    EXPECT_EQ(op.Asked()[1].date, std::nullopt);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
}

TEST(ScriptedOperator, DateBoxMismatchesAreReported) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    op.AnswerDateBox({2026, 2, 30});  // not a day of the calendar
    op.AnswerInputBox("x");
    op.AnswerDateBox({2026, 1, 1}).Title("Desde");

    (void)DateBox("t");
    // The first DateBox used up the 30/2/2026 answer. This one throws without taking the InputBox
    // answer, which is why the next line can still receive "x".
    EXPECT_THROW((void)DateBox("t"), UnscriptedPrompt);  // the next answer is an input box
    EXPECT_EQ(InputBox("p"), "x");
    EXPECT_EQ(DateBox("Hasta"), (CalendarDate{2026, 1, 1}));  // given although the title differs

    const auto& unexpected = op.Unexpected();
    // Four prompts leave three entries, in the order they were asked: the InputBox in between
    // matched its answer and adds nothing.
    ASSERT_THAT(unexpected, SizeIs(3));
    EXPECT_THAT(unexpected[0], HasSubstr("not a day of the calendar"));
    EXPECT_THAT(unexpected[1], testing::AllOf(HasSubstr("unscripted prompt"), HasSubstr("DateBox"),
                                              HasSubstr("next scripted: InputBox")));
    EXPECT_THAT(unexpected[2], HasSubstr("title expected \"Desde\""));
    EXPECT_THAT(op.Leftover(), IsEmpty());

    // No guard is needed here, since Leftover reads the queue without a prompt being raised. The
    // date is written day first and unpadded, so {2026, 5, 1} reads 1/5/2026.
    ScriptedOperator left;
    left.AnswerDateBox({2026, 5, 1});
    EXPECT_THAT(left.Leftover(), testing::ElementsAre("unused DateBox date 1/5/2026"));
}

TEST(QtOperator, DateDialogOpensOnTheGivenDayAndAcceptsTheChosenOne) {
    App();
    {
        DateDialog d("Fecha", CalendarDate{2024, 2, 29});
        EXPECT_EQ(d.windowTitle(), "Fecha");
        EXPECT_EQ(d.Selected(), (CalendarDate{2024, 2, 29}));
        // The spy counts just the emissions after its construction, so it has to exist before the
        // day is activated.
        QSignalSpy accepted(&d, &QDialog::accepted);
        d.Calendar()->setSelectedDate(QDate(2024, 3, 15));
        emit d.Calendar()->activated(QDate(2024, 3, 15));  // a double click or Enter on the day
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Selected(), (CalendarDate{2024, 3, 15}));
    }
    {
        const QDate today = QDate::currentDate();
        // No day at all and a day that does not exist (2025 has no 29 February, unlike 2024 above)
        // both open on today.
        for (const std::optional<CalendarDate>& initial :
             {std::optional<CalendarDate>{}, std::optional<CalendarDate>{CalendarDate{2025, 2, 29}}}) {
            DateDialog d("", initial);
            EXPECT_EQ(d.Selected(), (CalendarDate{today.year(), today.month(), today.day()}));
        }
    }
    {
        DateDialog d("Fecha", CalendarDate{2026, 7, 1});
        QPushButton* cancel = nullptr;
        QPushButton* ok = nullptr;
        // The buttons are found by caption. A changed caption leaves a null pointer, and the
        // ASSERTs stop the test before it is used.
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            if (b->text() == "Cancelar") cancel = b;
            if (b->text() == "Aceptar") ok = b;
        }
        ASSERT_NE(cancel, nullptr);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
}

// With nobody there to close a dialog, a wait would hang the run, so the operator has to throw
// instead.
TEST(QtOperator, DateBoxRefusesToWaitOnTheOffscreenPlatform) {
    App();
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs QT_QPA_PLATFORM=offscreen";
    QtOperator qt;
    EXPECT_THROW((void)qt.DateBox("Fecha", std::nullopt), NoOperatorError);
}

}  // namespace
