#include "platform/ui/cell_editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/keys.h"

namespace platform::ui {

EventosEditor::EventosEditor(QLineEdit* editor) : QObject(editor), editor_(editor) {
    setObjectName("EventosEditor");
    editor->installEventFilter(this);
}

bool EventosEditor::eventFilter(QObject* obj, QEvent* e) {
    if (obj != editor_) return false;
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            int codigo = KeyCodeOf(*k);
            if (codigo != 0) {
                emit KeyDown(codigo, ShiftOf(*k));
                if (codigo == 0) return true;
            }
            int ascii = KeyAsciiOf(*k);
            if (ascii == 0) return false;
            const int tecleado = ascii;
            emit KeyPress(ascii);
            if (ascii == 0) return true;
            if (ascii != tecleado) {
                if (ascii >= 32) editor_->insert(QString(QChar(ascii)));
                return true;
            }
            return false;
        }
        case QEvent::FocusIn: emit GotFocus(); return false;
        case QEvent::FocusOut: emit LostFocus(); return false;
        default: return false;
    }
}

EventosEditor* EventosDe(QLineEdit* editor) {
    if (auto* e = editor->findChild<EventosEditor*>("EventosEditor", Qt::FindDirectChildrenOnly)) return e;
    return new EventosEditor(editor);
}

}  // namespace platform::ui
