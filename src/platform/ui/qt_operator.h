// The operator at the screen: Qt's dialogs with the suite's Spanish captions.
#pragma once

#include "platform/vb/error.h"

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/operator.h"

class QCalendarWidget;
class QPushButton;

namespace platform::ui {

// Raised when a prompt would wait on a screen nobody looks at (no application
// object, or the offscreen platform).
class NoOperatorError : public std::runtime_error, public vb::Unwind {
public:
    using std::runtime_error::runtime_error;
};

// Caption of the button that gives an answer: "Aceptar", "Cancelar", "Anular",
// "Reintentar", "Omitir", "Sí", "No".
std::string ButtonCaption(int answer);
QMessageBox::Icon IconOfStyle(int style);
// Answer given by Esc or the window's close button; 0 when the box cannot be
// left that way (Yes/No, Abort/Retry/Ignore).
int EscapeAnswerOfStyle(int style);
// Text of the box: the suite's CR LF and lone CR become line breaks.
QString BoxText(const std::string& text);
// The suite's file filter ("Descripcion|*.a;*.b|Todos|*.*") as Qt name filters
// ("Descripcion (*.a *.b)", "Todos (*.*)").
QStringList QtNameFilters(const std::string& filter);

// The window a box or dialog belongs to: the modal dialog or window in use,
// else the program's window last shown (a box raised while no window of the
// program is active still opens over it); null when none is shown. A window
// that never takes the focus, or one marked with the property below (a
// progress notice, also the start-up's, which takes the keyboard), owns nothing.
QWidget* OwnerWindow();
inline constexpr char kSinCajasPropias[] = "SinCajasPropias";
// `dialog` moved over its owner's window, centred on it and kept on the
// screen, unless it already lies within that window. With no owner it opens
// where the last box or dialog placed here was when it closed (a box raised
// just after the login window closed opens over it), else at the centre of
// the screen. The position is set explicitly, so a window manager keeps it.
void PlaceOverOwner(QWidget& dialog);

// Sets a message box up for a style and places it over its owner; gives its
// buttons in the order of ButtonsOfStyle(style).
std::vector<QPushButton*> SetUpMessageBox(QMessageBox& box, const std::string& text, int style,
                                          const std::string& title);
// The answer of the button the operator pressed on a box set up as above.
int AnswerOfClicked(const QMessageBox& box, const std::vector<QPushButton*>& buttons, int style);

// The calendar of DateBox: a month calendar opened on `initial` (today when
// none or not a day of the calendar) with "Aceptar" and "Cancelar"; a double
// click or Enter on a day accepts it.
class DateDialog : public QDialog {
    Q_OBJECT
public:
    DateDialog(const std::string& title, const std::optional<CalendarDate>& initial, QWidget* parent = nullptr);
    QCalendarWidget* Calendar() const { return calendar_; }
    CalendarDate Selected() const;

private:
    QCalendarWidget* calendar_ = nullptr;
};

class QtOperator : public Operator {
public:
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<CalendarDate> DateBox(const std::string& title,
                                        const std::optional<CalendarDate>& initial) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    int ShowModal(QDialog& dialog, std::string_view name) override;
};

}  // namespace platform::ui
