#include "platform/ui/pending_events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

#include <chrono>

namespace platform::ui {

namespace {
int retenidas = 0;  // one user-interface thread

using Reloj = std::chrono::steady_clock;
constexpr auto kIntervalo = std::chrono::milliseconds(2);
Reloj::time_point ultimaVez;  // when the waiting events last ran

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
    ultimaVez = Reloj::now();
}

void DejaCorrerEventosCadaTanto() {
    if (Reloj::now() - ultimaVez < kIntervalo) return;
    DejaCorrerEventos();
}

RetieneEntrada::RetieneEntrada() : Retencion(retenidas) {}

}  // namespace platform::ui
