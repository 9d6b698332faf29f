/*
 * Translates Qt key and mouse events into the numbers the suite's handlers expect. Key codes come
 * from the key and its keypad flag, while key characters come mostly from the typed text, so one
 * press can give a code and no character. The preview mark is separate: a dynamic property on a
 * widget, looked up through its parents.
 */
#include "platform/ui/keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/twips.h"

namespace platform::ui {

int KeyCodeFromQt(int k, bool keypad) {
    // Qt numbers digits and capital letters by their ASCII values, which are also the virtual-key
    // codes: 5 gives 53, or 96 + 5 = 101 on the keypad.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? vbKey::Numpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKey::F1 + (k - Qt::Key_F1);
    // Keypad keys not listed here, such as Enter or the arrows, go on to the general switch and
    // share the main keys' codes. The same signs typed off the keypad end there with 0.
    if (keypad) {
        switch (k) {
            case Qt::Key_Asterisk: return vbKey::Multiply;
            case Qt::Key_Plus: return vbKey::Add;
            case Qt::Key_Minus: return vbKey::Subtract;
            case Qt::Key_Period: case Qt::Key_Comma: return vbKey::Decimal;
            case Qt::Key_Slash: return vbKey::Divide;
            default: break;
        }
    }
    switch (k) {
        case Qt::Key_Backspace: return vbKey::Back;
        case Qt::Key_Tab: case Qt::Key_Backtab: return vbKey::Tab;
        case Qt::Key_Return: case Qt::Key_Enter: return vbKey::Return;
        case Qt::Key_Shift: return vbKey::Shift;
        case Qt::Key_Control: return vbKey::Control;
        case Qt::Key_Alt: return vbKey::Menu;
        case Qt::Key_Pause: return vbKey::Pause;
        case Qt::Key_CapsLock: return vbKey::Capital;
        case Qt::Key_Escape: return vbKey::Escape;
        case Qt::Key_Space: return vbKey::Space;
        case Qt::Key_PageUp: return vbKey::PageUp;
        case Qt::Key_PageDown: return vbKey::PageDown;
        case Qt::Key_End: return vbKey::End;
        case Qt::Key_Home: return vbKey::Home;
        case Qt::Key_Left: return vbKey::Left;
        case Qt::Key_Up: return vbKey::Up;
        case Qt::Key_Right: return vbKey::Right;
        case Qt::Key_Down: return vbKey::Down;
        case Qt::Key_Insert: return vbKey::Insert;
        case Qt::Key_Delete: return vbKey::Delete;
        default: return 0;
    }
}

int KeyCodeOf(const QKeyEvent& e) {
    return KeyCodeFromQt(e.key(), e.modifiers().testFlag(Qt::KeypadModifier));
}

int ShiftOf(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int ShiftOf(const QKeyEvent& e) { return ShiftOf(e.modifiers()); }

MouseArgs MouseArgsOf(const QMouseEvent& e, Qt::MouseButtons b) {
    // Bits add up when several buttons are held: left and right give 3.
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const QPointF p = e.position();
    return {button, ShiftOf(e.modifiers()), static_cast<float>(PixelsToTwips(p.x())),
            static_cast<float>(PixelsToTwips(p.y()))};
}

int KeyAsciiOf(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Backspace: return 8;
        // Delete types no character (the desktop's text for it is DEL, 127).
        case Qt::Key_Delete: return 0;
        // Tab and Shift+Tab move the focus; they type no character, and a
        // character filter must not be able to keep them in a field.
        case Qt::Key_Tab: case Qt::Key_Backtab: return 0;
        default: break;
    }
    const QString t = e.text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    // A non-ASCII character gives 0 rather than a truncated code: "é" is 233, so it yields 0.
    return c < 128 ? static_cast<int>(c) : 0;
}

namespace {
constexpr const char* kVistaPrevia = "VistaPreviaVentana";
}

void MarcaVistaPrevia(QWidget* control) {
    if (control) control->setProperty(kVistaPrevia, true);
}

bool ConVistaPrevia(const QWidget* control) {
    // The window itself is still checked, then the walk stops, so a mark on a dialog's parent
    // window doesn't reach the dialog's controls. A null control gives false.
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kVistaPrevia).toBool()) return true;
    return false;
}

}  // namespace platform::ui
