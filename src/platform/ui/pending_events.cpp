#include "platform/ui/pending_events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

namespace platform::ui {

namespace {
int retenidas = 0;  // one user-interface thread

// A mouse button is down: its press is still being delivered (the focus it
// moves runs the check of the control left before the press reaches its
// target), or it is being held. Its release waits for the press.
bool BotonPulsado() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::mouseButtons() != Qt::NoButton;
}
}  // namespace

void DejaCorrerEventos() {
    if (!QCoreApplication::instance()) return;
    const bool retener = retenidas > 0 || BotonPulsado();
    QCoreApplication::processEvents(retener ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

RetieneEntrada::RetieneEntrada() : Retencion(retenidas) {}

}  // namespace platform::ui
