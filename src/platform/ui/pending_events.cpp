#include "platform/ui/pending_events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform::ui {

namespace {
int retenidas = 0;  // one user-interface thread
}

void DejaCorrerEventos() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(retenidas > 0 ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

RetieneEntrada::RetieneEntrada() { ++retenidas; }
RetieneEntrada::~RetieneEntrada() { --retenidas; }

}  // namespace platform::ui
