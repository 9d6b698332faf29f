// UtilGeneral's date selection over the operator's calendar, and the windows'
// set-up calls.
#include "platform/suite/util_general.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/scripted_operator.h"
#include "support/app.h"

namespace {

using platform::suite::UtilGeneral;
using namespace platform::ui;
using testing::IsEmpty;

using testsupport::App;

// The parameter is a locale name. The whole table runs under each one to show that neither reading
// nor writing the date follows the regional settings.
class SeleccionarFechaTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // setlocale returns null when the system lacks the locale. Skipping inside SetUp keeps the
        // test body from running, so that machine reports a skip and not a failure.
        if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << "locale " << GetParam() << " not installed";
    }
    // The locale belongs to the whole process, so later tests need it set back.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(SeleccionarFechaTest, TheChosenDayComesBackAsDayMonthYear) {
    struct Caso {
        std::string antes;                      // the text handed in
        std::optional<CalendarDate> inicial;    // the day the calendar opens on
        std::optional<CalendarDate> elegida;    // the operator's choice; none: cancelled
        std::string despues;
    };
    // Two written forms are understood: day/month/year, and eight digits as year, month, day, so
    // "20240229" opens on 29 February 2024. Text that gives no real day opens the calendar without
    // a starting date and raises no error.
    const std::vector<Caso> casos = {
        {"", std::nullopt, CalendarDate{2026, 3, 9}, "09/03/2026"},
        {"15/08/2025", CalendarDate{2025, 8, 15}, CalendarDate{2025, 8, 16}, "16/08/2025"},
        {"20240229", CalendarDate{2024, 2, 29}, CalendarDate{2024, 2, 29}, "29/02/2024"},
        {"31/02/2026", std::nullopt, CalendarDate{1999, 12, 31}, "31/12/1999"},  // no such day
        {"mañana", std::nullopt, CalendarDate{2030, 1, 1}, "01/01/2030"},
        {"   ", std::nullopt, CalendarDate{2026, 10, 5}, "05/10/2026"},
        {"15/08/2025", CalendarDate{2025, 8, 15}, std::nullopt, ""},  // cancelled: empty
        {"", std::nullopt, std::nullopt, ""},
    };
    for (const Caso& c : casos) {
        // A fresh operator per case starts with no recorded prompts, which lets the checks below
        // expect exactly one.
        ScriptedOperator op;
        OperatorGuard guard(op);
        if (c.elegida) op.AnswerDateBox(*c.elegida);
        else op.CancelDateBox();
        std::string fecha = c.antes;
        // The text is both input and result. Cancelling does not keep the old date: "15/08/2025"
        // comes back empty.
        UtilGeneral().SeleccionarFecha(fecha);
        EXPECT_EQ(fecha, c.despues) << "\"" << c.antes << "\"";
        // ASSERT stops here when the count is wrong, since the next lines index the first prompt.
        ASSERT_EQ(op.Asked().size(), 1u);
        EXPECT_EQ(op.Asked()[0].kind, PromptKind::DateBox);
        EXPECT_EQ(op.Asked()[0].initialDate, c.inicial) << "\"" << c.antes << "\"";
        // Together these two show that the prompts matched the script exactly: none beyond it and
        // no answer left unused.
        EXPECT_THAT(op.Unexpected(), IsEmpty());
        EXPECT_THAT(op.Leftover(), IsEmpty());
    }
}

// "C" exists on every system, so the table runs at least once even where the other locale is
// skipped.
INSTANTIATE_TEST_SUITE_P(Locales, SeleccionarFechaTest, testing::Values("C", "es_AR.UTF-8"));

// Nothing depends on an effect of the set-up calls: the window keeps its
// title, size, children and texts, and no prompt is put.
TEST(UtilGeneral, WindowSetUpCallsLeaveTheWindowAsItWas) {
    // Qt needs its application object before any widget is built, so this comes ahead of the
    // dialog.
    App();
    ScriptedOperator op;
    OperatorGuard guard(op);
    QDialog ventana;
    ventana.setObjectName("frmMA_Articulos");
    ventana.setWindowTitle("Artículos");
    ventana.resize(640, 480);
    // The dialog owns the field and deletes it. Its leading blanks would reveal any trimming or
    // reformatting of the contents.
    auto* campo = new QLineEdit("  12", &ventana);
    // findChildren goes down through all levels. Counted after the field is added, the number
    // changes if a set-up call creates or removes any object in the window.
    const auto hijos = ventana.findChildren<QObject*>().size();
    const QFont fuente = ventana.font();
    const QPalette paleta = ventana.palette();

    UtilGeneral u;
    u.PreparaVentana(ventana, 0);
    u.InicioAplicacion(0);
    u.InicioAplicacion(0, 1);

    EXPECT_EQ(ventana.windowTitle(), "Artículos");
    EXPECT_EQ(ventana.size(), QSize(640, 480));
    EXPECT_EQ(ventana.findChildren<QObject*>().size(), hijos);
    EXPECT_EQ(campo->text(), "  12");
    EXPECT_EQ(ventana.font(), fuente);
    EXPECT_EQ(ventana.palette(), paleta);
    EXPECT_FALSE(ventana.isVisible());
    // No answer was scripted, so a prompt from any of the three calls would show up here.
    EXPECT_TRUE(op.Asked().empty());
}

}  // namespace
