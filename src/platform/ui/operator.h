// The operator seam: every question the program puts to the person at the
// screen goes through here (message boxes, input boxes, file dialogs and modal
// windows), to the Operator that is current. The program runs with QtOperator;
// tests install a ScriptedOperator (scripted_operator.h) with OperatorGuard.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QDialog;

namespace platform::ui {

// Message box styles: buttons + icon + default button.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

// Message box answers.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The answers of a style's buttons, in the order they are shown
// (vbAbortRetryIgnore gives {3, 4, 5}). Unknown button sets show OK alone.
std::vector<int> ButtonsOfStyle(int style);
// 0-based index of the default button of a style; the first button when the
// style names a button the set does not have.
std::size_t DefaultButtonOfStyle(int style);

// A day of the calendar (year 1 to 9999, month 1 to 12).
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CalendarDate&) const = default;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;         // "Descripcion|*.ext|Otra|*.a;*.b"
    std::string initialFolder;  // empty: the dialog's own choice
    std::string fileName;       // proposed name (save dialogs)
};

class Operator {
public:
    virtual ~Operator() = default;
    // The answer code of the button pressed (vbOK … vbNo).
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
    // The text typed, or nullopt when the operator cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // The day chosen on a calendar that opens on `initial` (today when none), or
    // nullopt when the operator cancelled.
    virtual std::optional<CalendarDate> DateBox(const std::string& title,
                                                const std::optional<CalendarDate>& initial) = 0;
    // The chosen path, or nullopt when the operator cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    // Shows a window of the program modally and gives its result code. `name` is
    // the window's name in the program ("frmAcceso"), by which tests script it.
    virtual int ShowModal(QDialog& dialog, std::string_view name) = 0;
};

// The operator now in charge: the one installed last, else the Qt operator.
Operator& CurrentOperator();

// Installs `op` as the current operator for a scope and puts the previous one
// back when the scope ends.
class OperatorGuard {
public:
    explicit OperatorGuard(Operator& op);
    ~OperatorGuard();
    OperatorGuard(const OperatorGuard&) = delete;
    OperatorGuard& operator=(const OperatorGuard&) = delete;

private:
    Operator* previous_;
};

// The program's calls, all forwarded to CurrentOperator().
int MsgBox(const std::string& text, int style = vbOKOnly, const std::string& title = {});
// As the suite's InputBox: the empty text when the operator cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {},
                     const std::string& defaultText = {});
std::optional<CalendarDate> DateBox(const std::string& title = {},
                                    const std::optional<CalendarDate>& initial = std::nullopt);
std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                          const std::string& initialFolder = {});
std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                          const std::string& initialFolder = {},
                                          const std::string& fileName = {});
int ShowModal(QDialog& dialog, std::string_view name);

}  // namespace platform::ui
