/*
 * Queues copies of key events in an application-wide filter and replays them, oldest first,
 * through sendEvent, which runs that same filter again.
 */
#include "platform/ui/held_keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

TeclasRetenidas::TeclasRetenidas() { qApp->installEventFilter(this); }

TeclasRetenidas::~TeclasRetenidas() { qApp->removeEventFilter(this); }

void TeclasRetenidas::Suelta(QWidget& ventana) {
    QWindow* destino = ventana.window()->windowHandle();
    while (!retenidas_.empty()) {
        std::unique_ptr<QEvent> e = std::move(retenidas_.front());
        retenidas_.pop_front();
        if (!destino) continue;
        // Marks the event being replayed so the filter lets it through; otherwise it would be
        // queued again and this loop would never end.
        actual_ = e.get();
        QCoreApplication::sendEvent(destino, e.get());
        actual_ = nullptr;
    }
}

bool TeclasRetenidas::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    if (e == actual_ || !objeto->isWindowType() || QApplication::activeModalWidget()) return false;
    // Qt owns the original only during delivery, so a copy is kept.
    retenidas_.emplace_back(static_cast<QKeyEvent*>(e)->clone());
    return true;
}

}  // namespace platform::ui
