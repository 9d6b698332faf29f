// Key codes as the suite's key-down and key-up handlers receive them (Windows
// virtual-key codes: Esc 27, Enter 13, F1 112, "A" 65, keypad "0" 96...), and
// the key characters of key-press handlers.
#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace platform::ui {

namespace vbKey {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, Numpad0 = 96,
              Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111, F1 = 112;
}  // namespace vbKey

// The key code of a Qt key; `keypad` for a key of the numeric keypad (digits
// there give 96 to 105). 0 for a key that has none.
int KeyCodeFromQt(int qtKey, bool keypad = false);
int KeyCodeOf(const QKeyEvent& event);

// The shift state of a key event as key handlers receive it: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftOf(const QKeyEvent& event);
int ShiftOf(Qt::KeyboardModifiers modifiers);
// A mouse event as the suite's mouse handlers receive it: the buttons (1
// left, 2 right, 4 middle; the caller says which: the event's button or the
// buttons held), the shift state and the position in twips.
struct MouseArgs {
    int button;
    int shift;
    float x;
    float y;
};
MouseArgs MouseArgsOf(const QMouseEvent& event, Qt::MouseButtons buttons);

// The key character of a key press: Enter 13, Esc 27, Backspace 8, else the
// first character of the text typed (0 when it is none or not ASCII).
int KeyAsciiOf(const QKeyEvent& event);

// A control whose keys its window sees first through the control's own events
// (the key preview): a key the control then leaves, F2 or Esc, must not reach
// the window's own key handler a second time.
void MarcaVistaPrevia(QWidget* control);
// Whether the control, or a control holding it, is so marked.
bool ConVistaPrevia(const QWidget* control);

}  // namespace platform::ui
