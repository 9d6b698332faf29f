// An operator for tests on a real display: every prompt is shown as the
// program shows it (a modal box or dialog running its own event loop), left
// idle for a moment, photographed from the screen, and then answered from a
// ScriptedOperator's script. The pictures let a test see what a person sees:
// a box drawn black, or one flat colour, fails.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include <xcb/xcb.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/qt_operator.h"
#include "platform/ui/scripted_operator.h"
#include "support/forwarding_operator.h"

namespace testsupport {

// The part of the screen a widget covers.
inline QRect EnPantalla(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// The whole screen as the X server holds it: a GetImage of the root window
// over a connection of its own, so that no event of the program's is pumped
// and the picture shows what a person at the screen sees. (xwd, unlike this,
// draws the windows of one program that lie inside another of its windows
// black: it composes per-colormap regions, and every Qt window has its own.)
inline QImage PantallaDesdeAfuera() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return {};
    }
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int w = s->width_in_pixels, h = s->height_in_pixels;
    QImage img;
    if (xcb_get_image_reply_t* r = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0, static_cast<uint16_t>(w),
                             static_cast<uint16_t>(h), ~0u),
            nullptr)) {
        if (r->depth == 24 && xcb_get_image_data_length(r) >= w * h * 4)
            img = QImage(xcb_get_image_data(r), w, h, QImage::Format_RGB32).copy();
        free(r);
    }
    xcb_disconnect(c);
    return img;
}

// The pixels of a top-level window as the screen shows them.
inline QImage DesdePantalla(const QWidget& w) {
    QScreen* pantalla = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect r = w.frameGeometry();
    return pantalla->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// Number of distinct colours of a picture (stops counting at `tope`).
inline int Colores(const QImage& img, int tope = 16) {
    std::set<QRgb> vistos;
    const QImage i = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            vistos.insert(i.pixel(x, y));
            if (static_cast<int>(vistos.size()) >= tope) return tope;
        }
    return static_cast<int>(vistos.size());
}

// Lets the event loop run idle for `ms` milliseconds.
inline void Espera(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class DisplayOperator : public OperadorDelGuion {
public:
    struct Foto {
        std::string que;  // "MsgBox <text>" or the dialog's name
        QImage imagen;
        QRect geometria;
        bool visible = false;
    };

    explicit DisplayOperator(platform::ui::ScriptedOperator& guion, int esperaMs = 1500)
        : OperadorDelGuion(guion), espera_(esperaMs) {}

    const std::vector<Foto>& Fotos() const { return fotos_; }

    int MsgBox(const std::string& text, int style, const std::string& title) override {
        const int respuesta = guion_.MsgBox(text, style, title);
        QMessageBox box(platform::ui::OwnerWindow());
        const std::vector<QPushButton*> botones = platform::ui::SetUpMessageBox(box, text, style, title);
        const std::vector<int> respuestas = platform::ui::ButtonsOfStyle(style);
        Mientras(box, "MsgBox " + text, [&] {
            for (size_t i = 0; i < respuestas.size() && i < botones.size(); ++i)
                if (respuestas[i] == respuesta) botones[i]->click();
            if (box.isVisible()) box.done(0);
        });
        return respuesta;
    }

    int ShowModal(QDialog& dialog, std::string_view name) override {
        int resultado = 0;
        bool contestado = false;
        platform::ui::PlaceOverOwner(dialog);
        const int r = Mientras(dialog, std::string(name), [&] {
            resultado = guion_.ShowModal(dialog, name);
            contestado = true;
            if (dialog.isVisible()) dialog.done(resultado);
        });
        return contestado ? resultado : r;
    }

private:
    // Runs the window's own modal loop as the program does. Another thread
    // waits while the loop sits idle, photographs the screen from outside the
    // process (no event of ours wakes the loop), then hands `contesta` to the
    // loop, which answers the window.
    int Mientras(QDialog& ventana, const std::string& que, std::function<void()> contesta) {
        QImage foto;
        QObject receptor;
        std::thread fotografo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(espera_));
            // On a loaded machine the window may not be painted yet: while the
            // window's place on the screen is one flat colour, look again (the
            // loop still sits idle), for a bounded time.
            // (The place is asked of the window's own thread without blocking:
            // a window that closes itself meanwhile never answers.)
            auto lugar = std::make_shared<std::pair<std::atomic<bool>, QRect>>();
            QMetaObject::invokeMethod(&receptor, [&ventana, lugar] {
                lugar->second = EnPantalla(ventana);
                lugar->first = true;
            }, Qt::QueuedConnection);
            for (int vuelta = 0; vuelta < 50 && !lugar->first; ++vuelta)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            foto = PantallaDesdeAfuera();
            for (int vuelta = 0; vuelta < 100 && lugar->first && !foto.isNull() &&
                                 Colores(foto.copy(lugar->second), 2) < 2;
                 ++vuelta) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                foto = PantallaDesdeAfuera();
            }
            QMetaObject::invokeMethod(&receptor, [&] {
                const QRect cliente = EnPantalla(ventana);
                fotos_.push_back({que, foto.copy(cliente), cliente, ventana.isVisible()});
                contesta();
            }, Qt::QueuedConnection);
        });
        const int r = ventana.exec();
        fotografo.join();
        QApplication::processEvents();
        return r;
    }

    int espera_;
    std::vector<Foto> fotos_;
};

}  // namespace testsupport
