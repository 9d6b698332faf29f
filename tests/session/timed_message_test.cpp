/*
 * Checks the message dialog that closes itself after a wait in seconds, on its button or on Enter.
 * A scripted operator takes the place of the user: its callback receives the open dialog, inspects
 * or drives it, and returns the modal result. MostrarMensajeTemporal returns once the dialog is
 * done, so the callbacks store what they saw in locals that are checked after the call.
 */
#include "session/timed_message.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <string>

#include "platform/ui/scripted_operator.h"

namespace {

using namespace platform::ui;
using testing::IsEmpty;

// Lets events run until the dialog is hidden or `limiteMs` passed; the
// milliseconds it took, or -1 when it was still open.
qint64 EsperaCierre(QDialog& d, int limiteMs) {
    // Events must be run here because the dialog's own timer cannot fire while the callback holds
    // the thread. A close within the first millisecond gives 0, so callers compare with 0 instead
    // of testing for true.
    QElapsedTimer reloj;
    reloj.start();
    while (d.isVisible() && reloj.elapsed() < limiteMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return d.isVisible() ? -1 : reloj.elapsed();
}

TEST(MostrarMensajeTemporal, ClosesItselfAfterItsWait) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    // Stays at -2 if the callback never ran, which tells that case from -1, a dialog still open at
    // the limit.
    qint64 cerro = -2;
    std::string titulo, mensaje;
    int imagen = -1;
    op.OnModal("FrmMsgBox", [&](QDialog& d) {
        auto& f = static_cast<session::FrmMsgBox&>(d);
        titulo = f.windowTitle().toStdString();
        mensaje = f.LblMensaje->text().toStdString();
        for (int i = 0; i < 5; ++i)
            if (f.Image1[static_cast<std::size_t>(i)]->isVisible()) imagen = i;
        cerro = EsperaCierre(d, 5000);
        return d.result();
    });
    QElapsedTimer reloj;
    reloj.start();
    session::MostrarMensajeTemporal("Grabado correctamente!", 64, "Variantes", 1);
    const qint64 total = reloj.elapsed();

    EXPECT_THAT(op.Unexpected(), IsEmpty());
    EXPECT_EQ(titulo, "Variantes");
    EXPECT_EQ(mensaje, "Grabado correctamente!");
    EXPECT_EQ(imagen, 1);  // information
    ASSERT_GE(cerro, 0) << "the dialog did not close by itself";
    // Slightly under the one second asked for, since Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(total, 950);
    EXPECT_LT(total, 3000);
}

TEST(MostrarMensajeTemporal, ButtonClosesAtOnceBeforeTheWaitEnds) {
    ScriptedOperator op;
    OperatorGuard guard(op);
    qint64 cerro = -2;
    op.OnModal("FrmMsgBox", [&](QDialog& d) {
        auto& f = static_cast<session::FrmMsgBox&>(d);
        EXPECT_EQ(f.CmdAceptar->text().toStdString(), "&Aceptar");
        f.CmdAceptar->click();
        cerro = EsperaCierre(d, 100);
        return d.result();
    });
    QElapsedTimer reloj;
    reloj.start();
    session::MostrarMensajeTemporal("Error de base de datos", 16, "Aviso", 30);
    // Far below the 30 second wait, so it was the button that closed the dialog.
    EXPECT_LT(reloj.elapsed(), 2000);
    EXPECT_GE(cerro, 0);
    EXPECT_THAT(op.Unexpected(), IsEmpty());
}

TEST(MostrarMensajeTemporal, WithoutAWaitItStaysUntilEnter) {
    for (int espera : {0, -3}) {
        ScriptedOperator op;
        OperatorGuard guard(op);
        bool abiertoTrasEspera = false, cerroConEnter = false;
        op.OnModal("FrmMsgBox", [&](QDialog& d) {
            // Waits longer than one second, the shortest wait that can be asked for, so a zero or
            // negative value taken as a wait of one second would show up.
            abiertoTrasEspera = EsperaCierre(d, 1200) < 0;
            // Enter presses the default button.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent delivers the key before it returns, so visibility can be read on the next
            // line.
            QApplication::sendEvent(&d, &enter);
            cerroConEnter = !d.isVisible();
            return d.result();
        });
        session::MostrarMensajeTemporal("Atencion", 48, "Aviso", static_cast<int16_t>(espera));
        EXPECT_TRUE(abiertoTrasEspera) << espera;
        EXPECT_TRUE(cerroConEnter) << espera;
        EXPECT_THAT(op.Unexpected(), IsEmpty());
    }
}

TEST(FrmMsgBox, PictureOfEachStyle) {
    // The whole value is compared, not its parts: 17 is 16 + 1 and still gets picture 4, as does
    // any other value in the list without a picture of its own.
    const std::vector<std::pair<int, int>> casos = {{16, 0}, {64, 1}, {32, 2}, {48, 3}, {0, 4}, {1, 4}, {17, 4}};
    for (const auto& [estilo, imagen] : casos) {
        ScriptedOperator op;
        OperatorGuard guard(op);
        // Counting as well as locating catches a second picture left visible under the right one.
        int visible = -1, cuantas = 0;
        op.OnModal("FrmMsgBox", [&](QDialog& d) {
            auto& f = static_cast<session::FrmMsgBox&>(d);
            for (int i = 0; i < 5; ++i) {
                if (f.Image1[static_cast<std::size_t>(i)]->isVisible()) {
                    visible = i;
                    ++cuantas;
                }
            }
            return 1;
        });
        session::MostrarMensajeTemporal("m", static_cast<int16_t>(estilo), "t", 0);
        EXPECT_EQ(visible, imagen) << estilo;
        EXPECT_EQ(cuantas, 1) << estilo;
    }
}

TEST(FrmMsgBox, LongMessagesWrapInsideTheFixedDialog) {
    session::FrmMsgBox f;
    const QSize tam = f.size();
    f.mensaje = std::string(2000, 'x') + " fin";
    f.Titulo = "Aviso";
    // Copies the fields to the widgets, so it has to follow the assignments.
    f.ActualizarLeyenda();
    EXPECT_EQ(f.windowTitle().toStdString(), "Aviso");
    EXPECT_TRUE(f.LblMensaje->wordWrap());
    EXPECT_EQ(f.size(), tam);
    // Integer division gives 329 by 73 pixels, unchanged by the 2004 characters of text.
    EXPECT_EQ(f.LblMensaje->size(), QSize(4935 / 15, 1095 / 15));
}

}  // namespace
