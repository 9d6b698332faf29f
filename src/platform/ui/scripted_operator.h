// An operator that answers from a script, for tests.
//
//   ScriptedOperator op;
//   OperatorGuard guard(op);                       // op answers every prompt in this scope
//   op.AnswerMsgBox(vbYes).Text("¿Desea grabar?").Style(vbYesNo + vbQuestion);
//   op.AnswerInputBox("12");
//   op.AnswerDateBox({2026, 3, 9});                // or CancelDateBox()
//   op.OnModal("frmAcceso", [](QDialog& d) { ...fill fields, click a button...; return d.result(); });
//   RunTheCodeUnderTest();
//   EXPECT_THAT(op.Unexpected(), testing::IsEmpty());   // nothing unscripted or mismatched
//   EXPECT_THAT(op.Leftover(), testing::IsEmpty());     // every scripted answer was used
//
// Prompts are answered in script order. A prompt with no scripted answer, or of
// another kind than the next scripted one, is recorded in Unexpected() and
// throws UnscriptedPrompt; the code under test may swallow that exception, so
// the test must check Unexpected(). A scripted answer whose expectations (text,
// title, style, name) do not hold is recorded in Unexpected() and still given,
// so the run goes on as scripted. Asked() keeps every prompt with its answer.
#pragma once

#include "platform/vb/error.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/operator.h"

namespace platform::ui {

enum class PromptKind { MsgBox, InputBox, DateBox, OpenFile, SaveFile, Modal };
std::string KindName(PromptKind kind);

// Thrown at a prompt the script does not answer.
class UnscriptedPrompt : public std::logic_error, public vb::Unwind {
public:
    using std::logic_error::logic_error;
};

// A prompt as it was put to the operator, with the answer given.
struct AskedPrompt {
    PromptKind kind = PromptKind::MsgBox;
    std::string text;         // message or input prompt
    std::string title;        // box, dialog or window title
    int style = 0;            // message box style
    std::string defaultText;  // input box default
    FileDialogRequest file;   // file dialogs
    std::string name;         // modal window's name
    int answer = 0;           // message box answer, modal result; 0 when unanswered
    std::optional<std::string> reply;  // input text or chosen path; nullopt: cancelled or unanswered
    std::optional<CalendarDate> initialDate;  // date box: the day the calendar opened on
    std::optional<CalendarDate> date;         // date box: the day chosen; nullopt: cancelled or unanswered
};

class ScriptedOperator : public Operator {
public:
    using ModalScript = std::function<int(QDialog&)>;

    // What a scripted answer expects of its prompt; every check is optional.
    class Expectation {
    public:
        Expectation& Text(std::string exact);
        Expectation& TextContains(std::string part);
        Expectation& Title(std::string exact);
        Expectation& Style(int style);
        Expectation& Filter(std::string exact);  // file dialogs

    private:
        friend class ScriptedOperator;
        PromptKind kind_ = PromptKind::MsgBox;
        std::optional<std::string> text_, textPart_, title_, filter_, name_;
        std::optional<int> style_;
        int answer_ = 0;
        std::optional<std::string> reply_;
        std::optional<CalendarDate> date_;
        ModalScript modal_;
    };

    ScriptedOperator() = default;
    ~ScriptedOperator() override;
    ScriptedOperator(const ScriptedOperator&) = delete;
    ScriptedOperator& operator=(const ScriptedOperator&) = delete;

    // Script, in the order the prompts will come.
    Expectation& AnswerMsgBox(int answer);
    Expectation& AnswerInputBox(std::string text);
    Expectation& CancelInputBox();
    // A date box: the day chosen (it must be a day of the calendar), or cancelled.
    Expectation& AnswerDateBox(CalendarDate date);
    Expectation& CancelDateBox();
    Expectation& ChooseOpenFile(std::string path);
    Expectation& CancelOpenFile();
    Expectation& ChooseSaveFile(std::string path);
    Expectation& CancelSaveFile();
    // The modal window `name` (empty: any) is shown and handed to `script`, whose
    // return value is the window's result. A window the script leaves open is
    // closed with that result afterwards.
    Expectation& OnModal(std::string name, ModalScript script);
    // Every input box asking exactly `prompt` that the script does not answer
    // next gets `reply` (nullopt: cancelled), as often as it comes.
    void AnswerEveryInputBox(std::string prompt, std::optional<std::string> reply);

    const std::vector<AskedPrompt>& Asked() const { return asked_; }
    // Unscripted prompts and failed expectations, one line each.
    const std::vector<std::string>& Unexpected() const;
    // Scripted answers no prompt has used, one line each.
    std::vector<std::string> Leftover() const;

    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<CalendarDate> DateBox(const std::string& title,
                                        const std::optional<CalendarDate>& initial) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    int ShowModal(QDialog& dialog, std::string_view name) override;

private:
    Expectation& Push(PromptKind kind);
    // Records the prompt in Asked() and answers it as Take does.
    Expectation Ask(AskedPrompt prompt);
    std::optional<std::string> AskFile(PromptKind kind, const FileDialogRequest& request);
    // Takes the next scripted answer for `prompt` (recorded in Asked()), checking
    // its expectations; throws UnscriptedPrompt when there is none for it.
    Expectation Take(AskedPrompt& prompt);
    void Fail(std::string line);

    std::deque<Expectation> script_;
    std::vector<std::pair<std::string, std::optional<std::string>>> everyInputBox_;
    std::vector<AskedPrompt> asked_;
    std::vector<std::string> unexpected_;
    mutable bool checked_ = false;
};

}  // namespace platform::ui
