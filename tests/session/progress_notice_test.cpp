/*
 * Drives the progress notice through Dll_Display and inspects the window behind it. CartelInicio
 * shows the window, CartelMostrar fills its lines and tells the caller whether to stop, and
 * CartelCerrar destroys it. The cancel state lives in the button's caption: a click turns it into
 * "Abortado", and a later CartelMostrar reads that and sets the caller's flag. Tests close the
 * notices they open because some of them count the notice windows of the whole process.
 */
#include "session/progress_notice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <string>

namespace {

using session::Dll_Display;
using session::Lbf_CtrlDisplay;

// Notice windows that exist now, shown or not.
int VentanasDeCartel() {
    // topLevelWidgets also lists hidden windows, so a notice that was merely hidden and not
    // destroyed would still be counted.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Lbf_CtrlDisplay*>(w)) ++n;
    return n;
}

// Needs an existing window: Ventana() is null once the notice is closed. Lines are numbered from
// 0.
std::string Linea(const Dll_Display& d, int i) {
    return d.Ventana()->LblCtrol[static_cast<std::size_t>(i)]->text().toStdString();
}

TEST(Cartel, TenThousandStepsStoppedByACancelClick) {
    Dll_Display cartel;
    cartel.CartelInicio("Exportando", true);
    Lbf_CtrlDisplay* w = cartel.Ventana();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CmdDisplayCancelar->isVisible());
    EXPECT_EQ(w->CmdDisplayCancelar->text().toStdString(), "&Cancelar");
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 100);

    // The operator clicks while step 2500 lets events run; the caller learns of
    // it at the next step and stops.
    constexpr int kPasos = 10000, kClic = 2500;
    int hechos = 0;
    bool cancelado = false;
    for (int i = 1; i <= kPasos; ++i) {
        // The click is only queued here. It runs when CartelMostrar lets events through, so
        // without that event handling the loop would go on to 10000.
        if (i == kClic) QTimer::singleShot(0, w->CmdDisplayCancelar, &QPushButton::click);
        cartel.CartelMostrar(cancelado, "Procesando articulos", "Paso " + std::to_string(i) + " de 10000");
        if (cancelado) break;
        ++hechos;
    }
    EXPECT_TRUE(cancelado);
    // Step 2500 still counts, because the click arrives during its call and the flag is not yet
    // set on return. Step 2501 sets it, and the loop ends before counting that step, though its
    // text has already been shown.
    EXPECT_EQ(hechos, kClic);
    EXPECT_EQ(Linea(cartel, 1), "Paso 2501 de 10000");
    EXPECT_EQ(w->CmdDisplayCancelar->text().toStdString(), "Abortado");
    EXPECT_TRUE(w->CmdDisplayCancelar->isVisible());

    // Once cancelled, it stays so until the notice is closed.
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);

    cartel.CartelCerrar();
    EXPECT_EQ(cartel.Ventana(), nullptr);
    EXPECT_EQ(VentanasDeCartel(), 0);

    // A new notice starts afresh: empty lines, "&Cancelar", not cancelled.
    cartel.CartelInicio("Otra vez", true);
    EXPECT_EQ(Linea(cartel, 0), "");
    EXPECT_EQ(Linea(cartel, 1), "");
    EXPECT_EQ(cartel.Ventana()->CmdDisplayCancelar->text().toStdString(), "&Cancelar");
    EXPECT_EQ(cartel.Ventana()->Cuadro(), 0);
    cartel.CartelMostrar(cancelado, "x");
    EXPECT_FALSE(cancelado);
    cartel.CartelCerrar();
}

TEST(Cartel, TenThousandStepsWithoutCancelRunToTheEnd) {
    Dll_Display cartel;
    cartel.CartelInicio("Conectando Base de Datos", false);
    EXPECT_FALSE(cartel.Ventana()->CmdDisplayCancelar->isVisible());
    // Starts as true, so that the first call must actively write false or the loop would end at
    // once.
    bool cancelado = true;
    int hechos = 0;
    for (int i = 1; i <= 10000; ++i) {
        cartel.CartelMostrar(cancelado, "Iniciando Aplicacion", "Espere por favor", std::to_string(i));
        if (cancelado) break;
        ++hechos;
    }
    EXPECT_EQ(hechos, 10000);
    EXPECT_EQ(Linea(cartel, 2), "10000");
    cartel.CartelCerrar();
}

TEST(Cartel, LinesGivenReplaceNullClearsMissingKeeps) {
    Dll_Display cartel;
    cartel.CartelInicio("t", false);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, "uno", "dos", "tres");
    // Only the first line is passed, so the second and third must keep "dos" and "tres".
    cartel.CartelMostrar(cancelado, "UNO");
    EXPECT_EQ(Linea(cartel, 0), "UNO");
    EXPECT_EQ(Linea(cartel, 1), "dos");
    EXPECT_EQ(Linea(cartel, 2), "tres");
    // Three different cases in one call: nullopt counts as not given and keeps "UNO", a Null value
    // empties its line, and the number 12 is shown as text.
    cartel.CartelMostrar(cancelado, std::nullopt, ado::Value(ado::Value::Null), ado::Value(12));
    EXPECT_EQ(Linea(cartel, 0), "UNO");
    EXPECT_EQ(Linea(cartel, 1), "");
    EXPECT_EQ(Linea(cartel, 2), "12");

    // Calling CartelInicio again keeps the lines and the cancel state.
    cartel.Ventana()->CmdDisplayCancelar->click();
    cartel.CartelInicio("t2", true);
    EXPECT_EQ(Linea(cartel, 0), "UNO");
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    cartel.CartelCerrar();
}

TEST(Cartel, OnlyTheExactCaptionAbortadoCancels) {
    Dll_Display cartel;
    cartel.CartelInicio("t", true);
    bool cancelado = true;
    // Each caption differs from "Abortado" in one way: the case, a trailing blank or an added "&".
    // A comparison that trimmed or ignored case would cancel here.
    for (const char* caption : {"abortado", "Abortado ", "&Abortado"}) {
        cartel.Ventana()->CmdDisplayCancelar->setText(caption);
        cartel.CartelMostrar(cancelado);
        EXPECT_FALSE(cancelado) << caption;
    }
    cartel.CartelCerrar();
}

TEST(Cartel, CloseWhenNeverOpenedAndTwice) {
    // The counts below are taken relative to this number, so windows that existed before do not
    // disturb them.
    const int antes = VentanasDeCartel();
    Dll_Display cartel;
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.Ventana(), nullptr);
    EXPECT_EQ(VentanasDeCartel(), antes);

    cartel.CartelInicio("t", false);
    EXPECT_EQ(VentanasDeCartel(), antes + 1);
    cartel.CartelCerrar();
    cartel.CartelCerrar();
    EXPECT_EQ(VentanasDeCartel(), antes);

    // Lines fed without an open notice go to a window that is not shown.
    bool cancelado = true;
    // This call creates the window without showing it, and also resets the flag, which was true.
    // The later CartelInicio shows that window with the line already in it.
    cartel.CartelMostrar(cancelado, "sin cartel");
    ASSERT_NE(cartel.Ventana(), nullptr);
    EXPECT_FALSE(cartel.Ventana()->isVisible());
    EXPECT_FALSE(cancelado);
    cartel.CartelInicio("ahora", false);
    EXPECT_TRUE(cartel.Ventana()->isVisible());
    EXPECT_EQ(Linea(cartel, 0), "sin cartel");
    cartel.CartelCerrar();
    EXPECT_EQ(VentanasDeCartel(), antes);
}

TEST(Cartel, AnimationCyclesTwelveFramesOnItsTimer) {
    Dll_Display cartel;
    cartel.CartelInicio("t", false);
    Lbf_CtrlDisplay* w = cartel.Ventana();
    ASSERT_EQ(w->ImageList1.size(), 12u);
    // The first picture is shown before any tick. Cuadro() gives the index that the next tick will
    // show, not the one on display.
    EXPECT_EQ(w->Image1->pixmap().toImage(), w->ImageList1[0].toImage());
    for (int tick = 1; tick <= 13; ++tick) {
        // Emits the timer's signal directly instead of waiting 100 ms for each tick. Tick 1 shows
        // picture 0 and leaves Cuadro() at 1, tick 12 shows picture 11 and wraps it to 0, and tick
        // 13 shows picture 0 again.
        QMetaObject::invokeMethod(w->Timer1, "timeout");
        const int cuadro = (tick - 1) % 12;  // frames 1..12, then 1 again
        EXPECT_EQ(w->Image1->pixmap().toImage(), w->ImageList1[static_cast<std::size_t>(cuadro)].toImage()) << tick;
        EXPECT_EQ(w->Cuadro(), tick % 12) << tick;
    }
    // Frames differ from one another.
    EXPECT_NE(w->ImageList1[0].toImage(), w->ImageList1[1].toImage());
    cartel.CartelCerrar();
}

TEST(Cartel, SharedNoticeIsCreatedOnFirstUseAndReleased) {
    session::Dll_Display& a = session::gCartel();
    EXPECT_EQ(&a, &session::gCartel());
    a.CartelInicio("Buscando Numero disponible", false);
    EXPECT_NE(a.Ventana(), nullptr);
    // Releasing also removes the open window. The reference taken above is not used after this
    // point.
    session::LiberaCartel();
    EXPECT_EQ(VentanasDeCartel(), 0);
    session::LiberaCartel();  // nothing to release
}

// A notice over a working window leaves it the keyboard; one told to take it
// (the start-up's) is shown to take it, every time it opens until told not to.
TEST(Cartel, KeyboardOnlyWhenTold) {
    Dll_Display cartel;
    cartel.CartelInicio("t", false);
    EXPECT_TRUE(cartel.Ventana()->testAttribute(Qt::WA_ShowWithoutActivating));
    cartel.CartelCerrar();
    cartel.TomaElTeclado(true);
    // Opened twice because the choice belongs to the Dll_Display and must survive the destruction
    // of its window.
    for (int vez = 0; vez < 2; ++vez) {
        cartel.CartelInicio("Conectando Base de Datos", false);
        EXPECT_FALSE(cartel.Ventana()->testAttribute(Qt::WA_ShowWithoutActivating)) << vez;
        cartel.CartelCerrar();
    }
    cartel.TomaElTeclado(false);
    cartel.CartelInicio("t", false);
    EXPECT_TRUE(cartel.Ventana()->testAttribute(Qt::WA_ShowWithoutActivating));
    cartel.CartelCerrar();
}

TEST(Cartel, AlwaysOnTopNeitherMovesNorHides) {
    Dll_Display cartel;
    cartel.CartelInicio("t", false);
    Lbf_CtrlDisplay* w = cartel.Ventana();
    // Recorded before the change because Qt hides a visible window when its flags are changed, and
    // it has to be shown again at the same place and size.
    const QPoint donde = w->pos();
    const QSize tam = w->size();
    cartel.Siempre_Visible(true);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), donde);
    EXPECT_EQ(w->size(), tam);
    cartel.Siempre_Visible(false);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    cartel.CartelCerrar();
}

}  // namespace
