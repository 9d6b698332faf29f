// The events of a text box as the suite's handlers receive them: KeyDown with
// the key code and shift state, KeyPress with the key character, GotFocus and
// LostFocus. Used for the in-place editors that open over a grid's cell.
#pragma once

#include <QObject>

class QLineEdit;

namespace platform::ui {

class EventosEditor : public QObject {
    Q_OBJECT
public:
    explicit EventosEditor(QLineEdit* editor);

signals:
    // A handler that sets the code to 0 swallows the key.
    void KeyDown(int& KeyCode, int Shift);
    // 0 swallows the key; another character is typed in place of the one pressed.
    void KeyPress(int& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QLineEdit* editor_;
};

// The editor's events (made on first use, owned by the editor).
EventosEditor* EventosDe(QLineEdit* editor);

}  // namespace platform::ui
