/*
 * Checks the seam through which the program asks its user something: message boxes, input boxes,
 * file dialogs and modal windows go to the current operator, which OperatorGuard replaces for a
 * scope. With a ScriptedOperator, answers are queued first and prompts then take them from the
 * front; Asked, Unexpected and Leftover show afterwards what happened. The tests of the Qt side
 * check how style numbers and filter strings become buttons and name filters, which window owns a
 * box, and that waiting is refused on the offscreen platform.
 */
#include "platform/ui/operator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_operator.h"
#include "platform/ui/scripted_operator.h"
#include "support/app.h"

namespace {

using namespace platform::ui;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using testsupport::App;

// A small window of the program: a name field and an "Aceptar" button.
class NameDialog : public QDialog {
public:
    NameDialog() {
        setWindowTitle("Nombre");
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        ok = new QPushButton("Aceptar", this);
        layout->addWidget(field);
        layout->addWidget(ok);
        // An empty field makes the click do nothing and leaves the window open. The modal test
        // below relies on this to have a window that refuses to close.
        connect(ok, &QPushButton::clicked, this, [this] {
            if (!field->text().isEmpty()) accept();
        });
    }
    // Both widgets are children of the dialog, which deletes them. They are public so that a modal
    // script can type and click as a user would.
    QLineEdit* field;
    QPushButton* ok;
};

TEST(ScriptedOperator, AnswersInOrderAndRecordsEveryPrompt) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    // The expectations chained to an answer are checked when a prompt takes that answer, not here.
    op.AnswerMsgBox(vbNo).Text("¿Desea grabar?").Title("Articulos").Style(vbYesNo + vbQuestion);
    op.AnswerInputBox("abc").TextContains("password");
    op.CancelInputBox();
    op.ChooseOpenFile("/tmp/base.mdb").Filter("Base de Datos de Microsoft Access |*.MDB");
    op.CancelSaveFile();
    // This sum is 2 + 16 = 18, the bare number that the last MsgBox call below passes.
    op.AnswerMsgBox(vbRetry).Style(vbAbortRetryIgnore + vbCritical);

    EXPECT_EQ(MsgBox("¿Desea grabar?", vbYesNo + vbQuestion, "Articulos"), vbNo);
    EXPECT_EQ(InputBox("ingrese el password:", "Password Access", "x"), "abc");
    // The caller can't tell a cancel from an empty reply; the record can, since asked[2].reply is
    // nullopt.
    EXPECT_EQ(InputBox("Cantidad"), "");  // a cancelled input box gives the empty text
    EXPECT_EQ(OpenFileDialog("Buscar Base de Datos", "Base de Datos de Microsoft Access |*.MDB", "/tmp"),
              std::optional<std::string>("/tmp/base.mdb"));
    EXPECT_EQ(SaveFileDialog("Exportar", "Excel|*.xlsx", {}, "lista.xlsx"), std::nullopt);
    EXPECT_EQ(MsgBox("Ha ocurrido el Siguiente Error (5) x", 18, "t"), vbRetry);

    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_THAT(op.Leftover(), IsEmpty());
    const auto& asked = op.Asked();
    ASSERT_THAT(asked, SizeIs(6));
    EXPECT_EQ(asked[0].kind, PromptKind::MsgBox);
    EXPECT_EQ(asked[0].answer, vbNo);
    EXPECT_EQ(asked[1].kind, PromptKind::InputBox);
    EXPECT_EQ(asked[1].title, "Password Access");
    EXPECT_EQ(asked[1].defaultText, "x");
    EXPECT_EQ(asked[1].reply, std::optional<std::string>("abc"));
    EXPECT_EQ(asked[2].reply, std::nullopt);
    EXPECT_EQ(asked[3].file.initialFolder, "/tmp");
    EXPECT_EQ(asked[4].kind, PromptKind::SaveFile);
    EXPECT_EQ(asked[4].file.fileName, "lista.xlsx");
    EXPECT_EQ(asked[5].style, 18);
}

TEST(ScriptedOperator, ReportsUnscriptedPromptsAndFailedExpectations) {
    ScriptedOperator op;
    OperatorGuard guard(op);

    // Nothing scripted: the prompt throws and is recorded.
    EXPECT_THROW(MsgBox("Sin guion", vbOKOnly, "t"), UnscriptedPrompt);

    // Another kind than the next scripted answer: same, and the answer stays.
    op.AnswerMsgBox(vbOK);
    // A prompt of the wrong kind must not use up the answer, or the MsgBox after it would find the
    // queue empty.
    EXPECT_THROW(InputBox("Codigo"), UnscriptedPrompt);
    EXPECT_THAT(op.Leftover(), ElementsAre(HasSubstr("MsgBox")));

    // Expectations that do not hold are recorded, the scripted answer is still given.
    EXPECT_EQ(MsgBox("Texto real", vbOKOnly, "Titulo real"), vbOK);
    // One prompt breaks four rules at once: text, title, style (4 expected, 0 given), and an
    // answer, vbYes = 6, that a box with just an OK button can't return. Each gets its own entry
    // below.
    op.AnswerMsgBox(vbYes).Text("otro").Title("otro").Style(vbYesNo);
    EXPECT_EQ(MsgBox("Texto real", vbOKOnly, "Titulo real"), vbYes);

    // Two throwing prompts and four failed checks make the six entries. The numbers count prompts
    // that threw as well, so the second MsgBox is prompt 4.
    EXPECT_THAT(op.Unexpected(),
                ElementsAre(HasSubstr("unscripted prompt 1: MsgBox \"Sin guion\""),
                            HasSubstr("unscripted prompt 2: InputBox \"Codigo\""),
                            AllOf(HasSubstr("prompt 4"), HasSubstr("text expected \"otro\"")),
                            HasSubstr("title expected \"otro\""), HasSubstr("style 4 expected"),
                            HasSubstr("answer 6 is not a button of the box")));
    EXPECT_THAT(op.Leftover(), IsEmpty());
    EXPECT_THAT(op.Asked(), SizeIs(4));
}

TEST(ScriptedOperator, AStandingAnswerServesItsPromptWheneverTheScriptDoesNot) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    // The nullopt stands for a cancel, which InputBox hands to its caller as the empty text.
    op.AnswerEveryInputBox("Codigo", std::nullopt);
    op.AnswerInputBox("7").Text("Codigo");  // the script still comes first for its own prompt
    op.AnswerInputBox("x");                 // an unchecked answer is the script's too
    // The queue is tried first: "7", then "x", and with the script used up the standing answer
    // serves the next two calls.
    EXPECT_EQ(InputBox("Codigo"), "7");
    EXPECT_EQ(InputBox("Codigo"), "x");
    EXPECT_EQ(InputBox("Codigo"), "");
    EXPECT_EQ(InputBox("Codigo"), "");
    // Other prompts are not covered.
    EXPECT_THROW(InputBox("Cantidad"), UnscriptedPrompt);
    EXPECT_EQ(op.Unexpected().size(), 1u);
    // Four prompts for "Codigo" and the one that threw. The standing answer stays in force but
    // does not count as left over.
    EXPECT_EQ(op.Asked().size(), 5u);
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
}

TEST(ScriptedOperator, GuardRestoresThePreviousOperator) {
    ScriptedOperator outer, inner;
    {
        OperatorGuard a(outer);
        outer.AnswerMsgBox(vbOK);
        outer.AnswerMsgBox(vbCancel);
        {
            // Guards nest like a stack. While `b` lives, prompts go to `inner` and the queue of
            // `outer` is untouched, so its vbOK is still first in line afterwards.
            OperatorGuard b(inner);
            inner.AnswerMsgBox(vbIgnore);
            EXPECT_EQ(MsgBox("x", vbAbortRetryIgnore), vbIgnore);
        }
        EXPECT_EQ(MsgBox("y"), vbOK);
        EXPECT_EQ(&CurrentOperator(), &outer);
        EXPECT_EQ(MsgBox("z", vbOKCancel), vbCancel);
    }
    // With both guards gone, prompts are back with the operator that was current before them, a
    // QtOperator.
    EXPECT_NE(dynamic_cast<QtOperator*>(&CurrentOperator()), nullptr);
    EXPECT_THAT(outer.Unexpected(), IsEmpty());
    EXPECT_THAT(inner.Unexpected(), IsEmpty());
}

TEST(ScriptedOperator, ModalScriptWorksOnTheRealWindow) {
    App();
    ScriptedOperator op;
    OperatorGuard guard(op);

    // The script fills the field and presses the button, as the operator would.
    NameDialog named;
    bool wasVisible = false;
    // The callback runs while the window is shown, and the number it returns becomes the result of
    // ShowModal. Here the click has already accepted the dialog, so d.result() passes that on.
    op.OnModal("frmNombre", [&](QDialog& d) {
        wasVisible = d.isVisible();
        // A cast to a reference throws std::bad_cast if the window is of another class, so a
        // script can't go on with the wrong window.
        auto& w = dynamic_cast<NameDialog&>(d);
        w.field->setText("ACME");
        w.ok->click();
        return d.result();
    }).Title("Nombre");
    EXPECT_EQ(ShowModal(named, "frmNombre"), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(named.isVisible());
    EXPECT_EQ(named.field->text(), "ACME");

    // The window refuses to close on an empty field; the script's code still
    // ends the modal show, and the window is closed with that result.
    NameDialog empty;
    int finished = -1;
    // Connected before the show, to prove that ending it from the script still emits finished with
    // the returned result, as code that listens for it expects.
    QObject::connect(&empty, &QDialog::finished, [&](int r) { finished = r; });
    op.OnModal("frmNombre", [](QDialog& d) {
        dynamic_cast<NameDialog&>(d).ok->click();
        EXPECT_TRUE(d.isVisible());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ShowModal(empty, "frmNombre"), QDialog::Rejected);
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(finished, QDialog::Rejected);

    // A prompt raised from inside the window is answered in script order too.
    NameDialog nested;
    // An empty name accepts whatever window comes. The window's own entry must leave the queue
    // before its callback runs, because the MsgBox inside takes the entry after it.
    op.OnModal("", [](QDialog&) { return MsgBox("¿Seguro?", vbYesNo) == vbYes ? 1 : 0; });
    op.AnswerMsgBox(vbYes);
    EXPECT_EQ(ShowModal(nested, "frmOtro"), 1);

    // A window under another name is a failed expectation.
    NameDialog other;
    // The callback still runs under the wrong name; the mismatch is just recorded.
    op.OnModal("frmNombre", [](QDialog&) { return 0; });
    ShowModal(other, "frmDistinto");

    EXPECT_THAT(op.Unexpected(), ElementsAre(HasSubstr("name expected \"frmNombre\"")));
    // Four windows and one box. A window is recorded when it opens, so frmOtro at index 2 comes
    // before the box raised inside it at index 3.
    ASSERT_THAT(op.Asked(), SizeIs(5));
    EXPECT_EQ(op.Asked()[0].name, "frmNombre");
    EXPECT_EQ(op.Asked()[0].answer, QDialog::Accepted);
    EXPECT_EQ(op.Asked()[2].name, "frmOtro");
    EXPECT_EQ(op.Asked()[3].kind, PromptKind::MsgBox);
}

// One style number with what it must produce. `captions` and `answers` run in parallel in button
// order, `defaultIndex` is a position in them, and `escape` is an answer, with 0 meaning that
// Escape has no button.
struct StyleCase {
    int style;
    std::vector<std::string> captions;
    std::vector<int> answers;
    std::size_t defaultIndex;
    int escape;
    QMessageBox::Icon icon;
};

TEST(QtOperator, MessageBoxButtonsAndAnswersFollowTheStyle) {
    App();
    // A style adds up a button set, an icon and a default button. For example, 3 + 48 + 512 = 563
    // is Yes/No/Cancel with a warning icon and the third button, index 2, as default.
    const StyleCase cases[] = {
        {vbOKOnly, {"Aceptar"}, {vbOK}, 0, vbOK, QMessageBox::NoIcon},
        {vbOKCancel + vbQuestion, {"Aceptar", "Cancelar"}, {vbOK, vbCancel}, 0, vbCancel, QMessageBox::Question},
        {18, {"Anular", "Reintentar", "Omitir"}, {vbAbort, vbRetry, vbIgnore}, 0, 0, QMessageBox::Critical},
        {vbYesNoCancel + vbExclamation + vbDefaultButton3, {"Sí", "No", "Cancelar"}, {vbYes, vbNo, vbCancel}, 2,
         vbCancel, QMessageBox::Warning},
        {vbYesNo + vbInformation + vbDefaultButton2, {"Sí", "No"}, {vbYes, vbNo}, 1, 0, QMessageBox::Information},
        {vbRetryCancel + vbCritical, {"Reintentar", "Cancelar"}, {vbRetry, vbCancel}, 0, vbCancel,
         QMessageBox::Critical},
        // A default button the set does not have falls back to the first one.
        {vbYesNo + vbDefaultButton3, {"Sí", "No"}, {vbYes, vbNo}, 0, 0, QMessageBox::NoIcon},
        // Modal flags above the default-button bits change nothing here.
        {vbOKOnly + 4096 + vbInformation, {"Aceptar"}, {vbOK}, 0, vbOK, QMessageBox::Information},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        EXPECT_EQ(ButtonsOfStyle(c.style), c.answers);
        EXPECT_EQ(DefaultButtonOfStyle(c.style), c.defaultIndex);
        EXPECT_EQ(EscapeAnswerOfStyle(c.style), c.escape);

        // A click ends the box, so each button is tried on a fresh one.
        for (std::size_t press = 0; press < c.answers.size(); ++press) {
            QMessageBox box;
            // The returned buttons must be in the order of `answers`, since the same index is used
            // for both. The text mixes two kinds of line break, and both have to become a plain
            // \n.
            const auto buttons = SetUpMessageBox(box, "Linea 1\r\nLinea 2\rLinea 3", c.style, "Titulo");
            ASSERT_EQ(buttons.size(), c.captions.size());
            for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->text().toStdString(), c.captions[i]);
            EXPECT_EQ(box.defaultButton(), buttons[c.defaultIndex]);
            // Finds the button by its answer: for Yes/No/Cancel, vbCancel is at position 2, so
            // buttons[2] is expected. Sets without a Cancel or a lone OK expect no escape button.
            EXPECT_EQ(box.escapeButton(), c.escape ? buttons[std::find(c.answers.begin(), c.answers.end(), c.escape) -
                                                             c.answers.begin()]
                                                   : nullptr);
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.text(), "Linea 1\nLinea 2\nLinea 3");
            EXPECT_EQ(box.windowTitle(), "Titulo");
            // show() returns at once, unlike exec(), so the test itself can click and then read
            // the answer.
            box.show();
            buttons[press]->click();
            EXPECT_FALSE(box.isVisible());  // every button ends the box
            EXPECT_EQ(AnswerOfClicked(box, buttons, c.style), c.answers[press]);
        }
    }
}

// Bars separate descriptions from patterns, and semicolons separate patterns, which Qt wants
// divided by spaces. A closing bar adds no filter, a string without bars is taken as patterns
// alone, and an empty pattern becomes *.
TEST(QtOperator, SuiteFileFiltersBecomeQtNameFilters) {
    const std::pair<std::string, QStringList> filters[] = {
        {"", {}},
        {"Base de Datos de Microsoft Access |*.MDB", {"Base de Datos de Microsoft Access (*.MDB)"}},
        {"Excel|*.xls|Todos los archivos|*.*", {"Excel (*.xls)", "Todos los archivos (*.*)"}},
        {"Imagenes|*.jpg;*.bmp; *.gif|", {"Imagenes (*.jpg *.bmp *.gif)"}},
        {"*.txt;*.csv", {"*.txt *.csv"}},
        {"Sin patron|", {"Sin patron (*)"}},
    };
    for (const auto& [suite, qt] : filters) {
        SCOPED_TRACE(suite);
        EXPECT_EQ(QtNameFilters(suite), qt);
    }

}

TEST(QtOperator, RefusesToWaitOnTheOffscreenPlatform) {
    App();
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs QT_QPA_PLATFORM=offscreen";
    QtOperator qt;
    // Called on the operator directly, without a guard, so that the refusal tested is its own.
    EXPECT_THROW(qt.MsgBox("x", vbOKOnly, "t"), NoOperatorError);
    QDialog dialog;
    EXPECT_THROW(qt.ShowModal(dialog, "frm"), NoOperatorError);
}

}  // namespace

namespace {

// A box belongs to the program's window in use, never to a progress notice,
// not even one that has the keyboard (the start-up's).
TEST(QtOperator, UnAvisoNoEsDuenoDeLasCajas) {
    QWidget ventana;
    ventana.resize(400, 300);
    ventana.show();
    QWidget aviso(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    // This property is what rules the notice out as an owner; being visible and active would
    // otherwise make it the natural choice.
    aviso.setProperty(platform::ui::kSinCajasPropias, true);
    aviso.resize(200, 80);
    aviso.show();
    aviso.activateWindow();
    // Lets the activation arrive before it is checked. If the notice were not the active window,
    // the test would not cover the case it is for.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &aviso);
    EXPECT_EQ(platform::ui::OwnerWindow(), &ventana);
    ventana.hide();
    // With the notice as the one window still shown, the answer is no owner at all rather than the
    // notice.
    EXPECT_EQ(platform::ui::OwnerWindow(), nullptr);
}

}  // namespace
