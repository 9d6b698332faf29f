// The waiting window events let run at most once in an interval: a pass by
// either call starts the interval again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>

#include "platform/ui/pending_events.h"

namespace {

using namespace std::chrono_literals;
using platform::ui::DejaCorrerEventos;
using platform::ui::DejaCorrerEventosCada;

// Counts the events it is sent.
class Receptor : public QObject {
public:
    int recibidos = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++recibidos;
        return true;
    }
};

void Envia(Receptor& r) { QCoreApplication::postEvent(&r, new QEvent(QEvent::User)); }

TEST(EventosPendientes, CadaIntervaloDejaCorrerUnaVezYLaPasadaLoReinicia) {
    Receptor r;
    Envia(r);
    DejaCorrerEventos();
    ASSERT_EQ(r.recibidos, 1);

    // Within the interval since that pass: the event waits.
    Envia(r);
    DejaCorrerEventosCada(1h);
    EXPECT_EQ(r.recibidos, 1);
    // Once the interval is over it runs, and the interval starts again.
    DejaCorrerEventosCada(0ms);
    EXPECT_EQ(r.recibidos, 2);
    Envia(r);
    DejaCorrerEventosCada(1h);
    EXPECT_EQ(r.recibidos, 2);
    // A plain pass never waits.
    DejaCorrerEventos();
    EXPECT_EQ(r.recibidos, 3);
}

}  // namespace
