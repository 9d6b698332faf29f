// The waiting events let run every so often: a read right after they ran
// leaves them waiting, the first read once the interval has passed lets them
// run, and each run starts the interval again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <thread>

#include "platform/ui/pending_events.h"

namespace {

class Marca : public QObject {
public:
    int recibidos = 0;

protected:
    void customEvent(QEvent* e) override {
        if (e->type() == QEvent::User) ++recibidos;
    }
};

TEST(EventosPendientes, CadaTantoCorrenCuandoPasoElIntervalo) {
    using Reloj = std::chrono::steady_clock;
    Marca m;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const auto antes = Reloj::now();
        platform::ui::DejaCorrerEventos();
        QCoreApplication::postEvent(&m, new QEvent(QEvent::User));
        platform::ui::DejaCorrerEventosCadaTanto();
        // Only when nothing held this thread up between the two calls.
        if (Reloj::now() - antes < std::chrono::milliseconds(1)) {
            EXPECT_EQ(m.recibidos, vuelta);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        platform::ui::DejaCorrerEventosCadaTanto();
        EXPECT_EQ(m.recibidos, vuelta + 1);
    }
}

}  // namespace
