// The operator's input during a stock posting: a key typed on the X server
// while the posting runs reaches its field once the posting has returned,
// never inside it.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/pending_events.h"
#include "support/x_input.h"
#include "vouchers/stock/stock_posting_fixture.h"

namespace {

using posteostocktest::ConPosteo;

// Records whether the posting had returned when a key reached the field.
class Testigo : public QObject {
public:
    explicit Testigo(const bool& devuelto) : devuelto_(devuelto) {}
    std::vector<bool> llegadas;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) llegadas.push_back(devuelto_);
        return false;
    }

private:
    const bool& devuelto_;
};

TEST_F(ConPosteo, LaTeclaDelOperadorEsperaAQueTermine) {
    QLineEdit campo;
    campo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&campo));
    campo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&campo));
    campo.setFocus();
    QApplication::processEvents();
    bool devuelto = false;
    Testigo testigo(devuelto);
    campo.installEventFilter(&testigo);
    testsupport::MarcasDeEntrada marcas;
    QCoreApplication::instance()->installNativeEventFilter(&marcas);
    testsupport::EntradaX x;
    Grilla({{{0, "1"}, {8, "2"}}, {{0, "2"}, {8, "1"}}});

    // The key is typed the first time the posting lets events run; the
    // posting goes on once the key waits in the program's queue (the mark
    // sent after it has come).
    bool tecleada = false;
    QTimer::singleShot(0, [&] {
        x.Tecla(testsupport::EntradaX::KeysymDe(QChar('x')));
        x.Sincroniza(static_cast<uint32_t>(campo.winId()), 1);
        QElapsedTimer t;
        t.start();
        while (marcas.ultima.load() != 1 && t.elapsed() < 5000) platform::ui::DejaCorrerEventos();
        tecleada = marcas.ultima.load() == 1;
    });
    vouchers::ClsCmnCptes::ArgumentosStock a = Args();
    a.MuestraCartel = true;
    a.DejaCorrerEventos = platform::ui::DejaCorrerEventos;
    Postea("RM", "000100000990X", a);
    devuelto = true;
    EXPECT_FALSE(a.HayError);
    EXPECT_TRUE(tecleada) << "the posting let no events run, or the key never came";
    EXPECT_TRUE(testigo.llegadas.empty()) << "no key during the posting";

    QElapsedTimer t;
    t.start();
    while (testigo.llegadas.empty() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::instance()->removeNativeEventFilter(&marcas);
    EXPECT_EQ(testigo.llegadas, std::vector<bool>{true});
    EXPECT_EQ(campo.text(), "x");
}

}  // namespace
