/*
 * Answers the program's prompts from a script, so that tests run without a person. The Answer,
 * Choose, Cancel and OnModal calls queue expectations; each prompt is recorded in asked_ and then
 * takes the front of the queue through Take. A prompt of the wrong kind is noted and throws, while
 * a wrong detail is only noted in unexpected_ and the scripted answer is still given. Standing
 * input box replies sit beside the queue and are not used up. After the run, Unexpected() and
 * Leftover() tell what went wrong and what was never asked.
 */
#include "platform/ui/scripted_operator.h"

#include <QDate>
#include <QDialog>

#include <algorithm>
#include <iostream>

namespace platform::ui {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Day first: year 2024, month 2, day 29 gives "29/2/2024".
std::string DateText(const std::optional<CalendarDate>& d) {
    if (!d) return "none";
    return std::to_string(d->day) + "/" + std::to_string(d->month) + "/" + std::to_string(d->year);
}

// Year and month are tested first, so QDate is asked for the month's length only when both are in
// range. 29/2/2023 fails, as that month has 28 days; 29/2/2024 passes.
bool IsCalendarDay(const CalendarDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= QDate(d.year, d.month, 1).daysInMonth();
}

// Builds the part of a failure line that identifies the prompt, with the details that matter for
// its kind.
std::string Describe(const AskedPrompt& p) {
    std::string d = KindName(p.kind);
    switch (p.kind) {
        case PromptKind::MsgBox:
            d += " " + Quoted(p.text) + " title " + Quoted(p.title) + " style " + std::to_string(p.style);
            break;
        case PromptKind::InputBox:
            d += " " + Quoted(p.text) + " title " + Quoted(p.title) + " default " + Quoted(p.defaultText);
            break;
        case PromptKind::DateBox:
            d += " title " + Quoted(p.title) + " initial " + DateText(p.initialDate);
            break;
        case PromptKind::OpenFile:
        case PromptKind::SaveFile:
            d += " title " + Quoted(p.file.title) + " filter " + Quoted(p.file.filter) + " folder " +
                 Quoted(p.file.initialFolder);
            break;
        case PromptKind::Modal:
            d += " " + Quoted(p.name) + " title " + Quoted(p.title);
            break;
    }
    return d;
}

}  // namespace

std::string KindName(PromptKind kind) {
    switch (kind) {
        case PromptKind::MsgBox: return "MsgBox";
        case PromptKind::InputBox: return "InputBox";
        case PromptKind::DateBox: return "DateBox";
        case PromptKind::OpenFile: return "OpenFile";
        case PromptKind::SaveFile: return "SaveFile";
        case PromptKind::Modal: return "Modal";
    }
    return "?";
}

// Like the setters below, narrows what the expectation accepts and returns the same object, so
// calls can be chained. A condition that is never set is not checked.
ScriptedOperator::Expectation& ScriptedOperator::Expectation::Text(std::string exact) {
    text_ = std::move(exact);
    return *this;
}
ScriptedOperator::Expectation& ScriptedOperator::Expectation::TextContains(std::string part) {
    textPart_ = std::move(part);
    return *this;
}
ScriptedOperator::Expectation& ScriptedOperator::Expectation::Title(std::string exact) {
    title_ = std::move(exact);
    return *this;
}
ScriptedOperator::Expectation& ScriptedOperator::Expectation::Style(int style) {
    style_ = style;
    return *this;
}
ScriptedOperator::Expectation& ScriptedOperator::Expectation::Filter(std::string exact) {
    filter_ = std::move(exact);
    return *this;
}

// Reports to the error stream, because an exception leaving a destructor would end the program.
// Nothing is printed once Unexpected() has been read.
ScriptedOperator::~ScriptedOperator() {
    if (!unexpected_.empty() && !checked_) {
        std::cerr << "ScriptedOperator: unexpected prompts nobody checked:\n";
        for (const std::string& line : unexpected_) std::cerr << "  " << line << "\n";
    }
}

// The reference points into the queue, so it may be used only until a prompt takes this
// expectation out.
ScriptedOperator::Expectation& ScriptedOperator::Push(PromptKind kind) {
    Expectation& e = script_.emplace_back();
    e.kind_ = kind;
    return e;
}

ScriptedOperator::Expectation& ScriptedOperator::AnswerMsgBox(int answer) {
    Expectation& e = Push(PromptKind::MsgBox);
    e.answer_ = answer;
    return e;
}

ScriptedOperator::Expectation& ScriptedOperator::AnswerInputBox(std::string text) {
    Expectation& e = Push(PromptKind::InputBox);
    e.reply_ = std::move(text);
    return e;
}

// With no reply set, reply_ stays empty, and that is what the program sees as a cancel. The other
// Cancel calls work the same way.
ScriptedOperator::Expectation& ScriptedOperator::CancelInputBox() { return Push(PromptKind::InputBox); }

// Replies are searched in the order added, so the first one for a prompt text wins over later
// ones. An empty reply cancels the box each time.
void ScriptedOperator::AnswerEveryInputBox(std::string prompt, std::optional<std::string> reply) {
    everyInputBox_.emplace_back(std::move(prompt), std::move(reply));
}

ScriptedOperator::Expectation& ScriptedOperator::AnswerDateBox(CalendarDate date) {
    Expectation& e = Push(PromptKind::DateBox);
    e.date_ = date;
    return e;
}

ScriptedOperator::Expectation& ScriptedOperator::CancelDateBox() { return Push(PromptKind::DateBox); }

ScriptedOperator::Expectation& ScriptedOperator::ChooseOpenFile(std::string path) {
    Expectation& e = Push(PromptKind::OpenFile);
    e.reply_ = std::move(path);
    return e;
}

ScriptedOperator::Expectation& ScriptedOperator::CancelOpenFile() { return Push(PromptKind::OpenFile); }

ScriptedOperator::Expectation& ScriptedOperator::ChooseSaveFile(std::string path) {
    Expectation& e = Push(PromptKind::SaveFile);
    e.reply_ = std::move(path);
    return e;
}

ScriptedOperator::Expectation& ScriptedOperator::CancelSaveFile() { return Push(PromptKind::SaveFile); }

ScriptedOperator::Expectation& ScriptedOperator::OnModal(std::string name, ModalScript script) {
    Expectation& e = Push(PromptKind::Modal);
    // An empty name leaves the condition unset, so the script serves whichever window is shown
    // next.
    if (!name.empty()) e.name_ = std::move(name);
    e.modal_ = std::move(script);
    return e;
}

const std::vector<std::string>& ScriptedOperator::Unexpected() const {
    // One reading silences the destructor for failures added later too, so read the list after the
    // last prompt.
    checked_ = true;
    return unexpected_;
}

// Describes what is still queued without removing it; an empty result means the whole script was
// used. Standing input box replies are not listed.
std::vector<std::string> ScriptedOperator::Leftover() const {
    std::vector<std::string> lines;
    for (const Expectation& e : script_) {
        std::string line = "unused " + KindName(e.kind_);
        if (e.name_) line += " " + Quoted(*e.name_);
        if (e.text_) line += " text " + Quoted(*e.text_);
        if (e.textPart_) line += " text containing " + Quoted(*e.textPart_);
        if (e.kind_ == PromptKind::MsgBox) line += " answer " + std::to_string(e.answer_);
        if (e.kind_ == PromptKind::DateBox) line += " date " + DateText(e.date_);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Only records. The one place that also throws is the unscripted case in Take.
void ScriptedOperator::Fail(std::string line) { unexpected_.push_back(std::move(line)); }

// Chooses the expectation that answers a prompt and checks its details. The caller must have added
// the prompt to asked_ already, which makes the numbers in the messages start at 1.
ScriptedOperator::Expectation ScriptedOperator::Take(AskedPrompt& prompt) {
    const std::string where = "prompt " + std::to_string(asked_.size()) + ": " + Describe(prompt);
    const bool nextAnswersIt = !script_.empty() && script_.front().kind_ == prompt.kind;
    // Only an exact Text condition can make the next input box expectation unfit; a TextContains
    // condition is left to the checks below.
    const bool nextFits = nextAnswersIt && (!script_.front().text_ || *script_.front().text_ == prompt.text);
    // A standing reply steps in when the next expectation is of another kind or wants another
    // text. If the script waits for "A" and the program asks "B", a standing reply for "B" answers
    // it and the expectation for "A" stays queued.
    if (prompt.kind == PromptKind::InputBox && !nextFits) {
        for (const auto& [text, reply] : everyInputBox_) {
            if (text != prompt.text) continue;
            Expectation standing;
            standing.kind_ = PromptKind::InputBox;
            standing.reply_ = reply;
            return standing;
        }
    }
    // The queue is left untouched here. The line is recorded before the throw, so it still shows
    // in Unexpected() if the program catches the exception.
    if (!nextAnswersIt) {
        std::string line = "unscripted " + where;
        if (!script_.empty()) line += " (next scripted: " + KindName(script_.front().kind_) + ")";
        Fail(line);
        throw UnscriptedPrompt(line);
    }
    // Taken out before the checks, so a failed check still uses it up. For a modal this also means
    // that prompts raised inside its script find the next expectation at the front.
    Expectation e = std::move(script_.front());
    script_.pop_front();

    auto check = [&](const char* what, const std::optional<std::string>& expected, const std::string& actual) {
        if (expected && *expected != actual) {
            Fail(where + ": " + what + " expected " + Quoted(*expected));
        }
    };
    // Details that a kind of prompt does not carry are empty, so a Filter condition on a message
    // box, for example, is reported as a mismatch.
    check("text", e.text_, prompt.text);
    check("title", e.title_, prompt.title);
    check("name", e.name_, prompt.name);
    check("filter", e.filter_, prompt.file.filter);
    if (e.textPart_ && prompt.text.find(*e.textPart_) == std::string::npos) {
        Fail(where + ": text containing " + Quoted(*e.textPart_) + " expected");
    }
    if (e.style_ && *e.style_ != prompt.style) {
        Fail(where + ": style " + std::to_string(*e.style_) + " expected");
    }
    // A Yes/No box offers 6 and 7, so a scripted vbOK (1) is reported, though it is still returned
    // to the program.
    if (prompt.kind == PromptKind::MsgBox) {
        const std::vector<int> buttons = ButtonsOfStyle(prompt.style);
        if (std::find(buttons.begin(), buttons.end(), e.answer_) == buttons.end()) {
            Fail(where + ": scripted answer " + std::to_string(e.answer_) + " is not a button of the box");
        }
    }
    if (prompt.kind == PromptKind::DateBox && e.date_ && !IsCalendarDay(*e.date_)) {
        Fail(where + ": scripted date " + DateText(e.date_) + " is not a day of the calendar");
    }
    return e;
}

// Records a prompt, takes its scripted answer and records the answer given.
ScriptedOperator::Expectation ScriptedOperator::Ask(AskedPrompt prompt) {
    const std::size_t index = asked_.size();
    // Recorded before Take, so a prompt that turns out to be unscripted remains in the list when
    // Take throws.
    asked_.push_back(prompt);
    Expectation e = Take(prompt);
    asked_[index].answer = e.answer_;
    asked_[index].reply = e.reply_;
    asked_[index].date = e.date_;
    return e;
}

int ScriptedOperator::MsgBox(const std::string& text, int style, const std::string& title) {
    return Ask({.kind = PromptKind::MsgBox, .text = text, .title = title, .style = style}).answer_;
}

std::optional<std::string> ScriptedOperator::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText) {
    return Ask({.kind = PromptKind::InputBox, .text = prompt, .title = title, .defaultText = defaultText}).reply_;
}

std::optional<CalendarDate> ScriptedOperator::DateBox(const std::string& title,
                                                     const std::optional<CalendarDate>& initial) {
    return Ask({.kind = PromptKind::DateBox, .title = title, .initialDate = initial}).date_;
}

std::optional<std::string> ScriptedOperator::AskFile(PromptKind kind, const FileDialogRequest& request) {
    // The title is copied out of the request so that the common title check covers file dialogs as
    // well.
    return Ask({.kind = kind, .title = request.title, .file = request}).reply_;
}

std::optional<std::string> ScriptedOperator::OpenFile(const FileDialogRequest& request) {
    return AskFile(PromptKind::OpenFile, request);
}

std::optional<std::string> ScriptedOperator::SaveFile(const FileDialogRequest& request) {
    return AskFile(PromptKind::SaveFile, request);
}

// Does the recording itself instead of calling Ask, because the answer is known only after the
// script has worked in the window.
int ScriptedOperator::ShowModal(QDialog& dialog, std::string_view name) {
    AskedPrompt p;
    p.kind = PromptKind::Modal;
    p.name = std::string(name);
    p.title = dialog.windowTitle().toStdString();
    // The script may raise further prompts, which append to asked_, so this record is found again
    // by its index and not as the last one.
    const std::size_t index = asked_.size();
    asked_.push_back(p);
    const Expectation e = Take(p);

    // As a modal show does: the window is visible while the operator works in it.
    dialog.show();
    int result = 0;
    try {
        // Without a script the window is shown and closed at once with 0, the value of
        // QDialog::Rejected.
        result = e.modal_ ? e.modal_(dialog) : 0;
    } catch (...) {
        // The caller's dialog must not stay on the screen when its script fails. No answer is
        // recorded then.
        dialog.hide();
        throw;
    }
    // Skipped when the script closed the window itself, for instance through its accept(). The
    // code returned is the script's value in either case, not the dialog's own result.
    if (dialog.isVisible()) dialog.done(result);
    if (dialog.isVisible()) dialog.hide();  // a window that refused to close
    asked_[index].answer = result;
    return result;
}

}  // namespace platform::ui
