// Keys held while the program shows something else: every key that reaches a
// window meanwhile is kept, in its order, and typed into the field that has
// the focus in the window they were meant for; none reaches the window that
// was on screen, and a window never shown gets none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "platform/ui/held_keys.h"

namespace {

using platform::ui::TeclasRetenidas;

// A key pressed and released on a window, as the window system hands it over.
void Teclea(QWindow* w, char c) {
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
        QCoreApplication::sendEvent(w, &e);
    }
}

struct VentanaConCampo {
    QWidget ventana;
    QLineEdit* campo = new QLineEdit(&ventana);
    VentanaConCampo() {
        auto* l = new QVBoxLayout(&ventana);
        l->addWidget(campo);
    }
};

TEST(TeclasRetenidas, LlegaEnOrdenAlCampoDeLaVentanaQueLasEsperaba) {
    VentanaConCampo aviso;  // what is on screen while the keys are typed
    aviso.ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aviso.ventana));
    VentanaConCampo principal;
    principal.campo->setFocus();
    {
        TeclasRetenidas teclas;
        for (char c : {'1', '0'}) Teclea(aviso.ventana.windowHandle(), c);
        principal.ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal.ventana));
        Teclea(aviso.ventana.windowHandle(), '1');
        teclas.Suelta(principal.ventana);
        EXPECT_EQ(principal.campo->text().toStdString(), "101");
        // Held again after the hand-over, until the next one.
        Teclea(aviso.ventana.windowHandle(), '7');
        EXPECT_EQ(principal.campo->text().toStdString(), "101");
        teclas.Suelta(principal.ventana);
    }
    EXPECT_EQ(principal.campo->text().toStdString(), "1017");
    EXPECT_EQ(aviso.campo->text().toStdString(), "");
    // Gone with the holder: keys go where they are sent.
    aviso.campo->setFocus();
    Teclea(aviso.ventana.windowHandle(), '5');
    EXPECT_EQ(aviso.campo->text().toStdString(), "5");
}

TEST(TeclasRetenidas, UnaVentanaQueNoSeMostroNoRecibeNada) {
    VentanaConCampo aviso;
    aviso.ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aviso.ventana));
    VentanaConCampo nunca;
    TeclasRetenidas teclas;
    Teclea(aviso.ventana.windowHandle(), '3');
    teclas.Suelta(nunca.ventana);
    EXPECT_EQ(nunca.campo->text().toStdString(), "");
    EXPECT_EQ(aviso.campo->text().toStdString(), "");
}

}  // namespace
