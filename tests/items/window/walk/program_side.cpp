/*
 * Logs each prompt before handing it to QtOperator, so the entry is already there while the box is
 * still open. One mutex guards the log, since the clerk's thread reads it while the window's
 * thread adds to it. Apart from the log, an event filter moves the activation between top-level
 * windows as they show and hide.
 */
#include "items/window/walk/program_side.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QString>

namespace itemstest::paseo {

// A copy, so the caller can go through it while new prompts are logged.
std::vector<OperadorDelPaseo::Aviso> OperadorDelPaseo::Avisos() {
    std::lock_guard<std::mutex> l(m_);
    return avisos_;
}

// Entries are only appended, so a count taken before a step is the index of the first prompt after
// it: with 3 logged, the step's own start at index 3.
size_t OperadorDelPaseo::Cuantos() {
    std::lock_guard<std::mutex> l(m_);
    return avisos_.size();
}

int OperadorDelPaseo::MsgBox(const std::string& text, int style, const std::string& title) {
    Anota("MsgBox", text, style);
    return QtOperator::MsgBox(text, style, title);
}

std::optional<std::string> OperadorDelPaseo::InputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText) {
    Anota("InputBox", prompt);
    return QtOperator::InputBox(prompt, title, defaultText);
}

std::optional<platform::ui::CalendarDate> OperadorDelPaseo::DateBox(
    const std::string& title, const std::optional<platform::ui::CalendarDate>& i) {
    Anota("DateBox", title);
    return QtOperator::DateBox(title, i);
}

std::optional<std::string> OperadorDelPaseo::OpenFile(const platform::ui::FileDialogRequest& r) {
    Anota("OpenFile", r.title);
    return QtOperator::OpenFile(r);
}

std::optional<std::string> OperadorDelPaseo::SaveFile(const platform::ui::FileDialogRequest& r) {
    Anota("SaveFile", r.title);
    return QtOperator::SaveFile(r);
}

int OperadorDelPaseo::ShowModal(QDialog& dialog, std::string_view name) {
    Anota("ShowModal", std::string(name));
    // Set before the dialog shows, so it can be told by name once open; the view need not end in a
    // null, hence the explicit length.
    dialog.setProperty("NombreModal", QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    return QtOperator::ShowModal(dialog, name);
}

void OperadorDelPaseo::Anota(const char* tipo, const std::string& texto, int estilo) {
    std::lock_guard<std::mutex> l(m_);
    avisos_.push_back({accion.load(), tipo, texto, estilo});
}

// Returns false on every path: the event still reaches its window.
bool Escritorio::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType t = w->windowType();
    if (t == Qt::Popup || t == Qt::ToolTip || t == Qt::SplashScreen || t == Qt::Desktop ||
        w->testAttribute(Qt::WA_ShowWithoutActivating))
        return false;
    if (e->type() == QEvent::Show) {
        w->activateWindow();
    } else {
        // Queued, so the active window is judged after the hide is done; the guarded pointer is
        // copied because the main window may be gone by then.
        QPointer<QWidget> p = principal_;
        QMetaObject::invokeMethod(
            qApp,
            [p] {
                QWidget* activa = QApplication::activeWindow();
                if (activa && activa->isVisible()) return;
                // A modal box comes first: it blocks input to the main window.
                if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) m->activateWindow();
                else if (p && p->isVisible()) p->activateWindow();
            },
            Qt::QueuedConnection);
    }
    return false;
}

}  // namespace itemstest::paseo
