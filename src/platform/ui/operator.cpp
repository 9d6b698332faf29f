/*
 * Passes the program's prompts to whichever Operator is current and decodes the packed message box
 * style. An OperatorGuard swaps the shared g_installed pointer for a scope; while that pointer is
 * null, calls reach a QtOperator built on first use. The style functions are used by the operators
 * too, so button order and default button agree everywhere.
 */
#include "platform/ui/operator.h"

#include "platform/ui/qt_operator.h"

namespace platform::ui {
namespace {

// Not owned: the installed operator must outlive its guard.
Operator* g_installed = nullptr;

}  // namespace

std::vector<int> ButtonsOfStyle(int style) {
    // The low three bits pick the set: 292 (256 + 32 + 4) gives 4, Yes and No.
    switch (style & 7) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

std::size_t DefaultButtonOfStyle(int style) {
    // Bits 8 and 9 hold the index: 512 + vbYesNo gives 2, past its two buttons, so 0.
    const std::size_t index = static_cast<std::size_t>((style >> 8) & 3);
    return index < ButtonsOfStyle(style).size() ? index : 0;
}

Operator& CurrentOperator() {
    if (g_installed) return *g_installed;
    static QtOperator qt;
    return qt;
}

// Guards must end in reverse order of creation, or a stale pointer is put back.
OperatorGuard::OperatorGuard(Operator& op) : previous_(g_installed) { g_installed = &op; }

OperatorGuard::~OperatorGuard() { g_installed = previous_; }

int MsgBox(const std::string& text, int style, const std::string& title) {
    return CurrentOperator().MsgBox(text, style, title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return CurrentOperator().InputBox(prompt, title, defaultText).value_or(std::string());
}

std::optional<CalendarDate> DateBox(const std::string& title, const std::optional<CalendarDate>& initial) {
    return CurrentOperator().DateBox(title, initial);
}

std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                          const std::string& initialFolder) {
    return CurrentOperator().OpenFile({title, filter, initialFolder, {}});
}

std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                          const std::string& initialFolder, const std::string& fileName) {
    return CurrentOperator().SaveFile({title, filter, initialFolder, fileName});
}

int ShowModal(QDialog& dialog, std::string_view name) { return CurrentOperator().ShowModal(dialog, name); }

}  // namespace platform::ui
