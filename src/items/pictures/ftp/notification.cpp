/*
 * Builds the two FTP progress windows and slides the toast in and out beside the taskbar. Each
 * window is held in a static QPointer that creates it on demand and turns null when it is deleted.
 * For placement, the difference between the screen and its available area gives the taskbar's
 * rectangle, which is classified into a side and a thickness, and from these the form's corner is
 * computed. The animation then resizes the form step by step while running pending events, so the
 * form may disappear between steps and is checked after each run.
 */
#include "items/pictures/ftp/notification.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <climits>

#include "platform/ui/pending_events.h"
#include "platform/ui/twips.h"
#include "session/theme.h"

namespace items::ftp {
namespace {

using platform::ui::RectTwips;

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, double x, double y, double ancho, double alto) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(RectTwips(x, y, ancho, alto));
    return l;
}

// The QPointer becomes null by itself when the toast is deleted, so the next Notificacion() builds
// a new one instead of returning a dangling reference.
QPointer<FrmNotificacionRecepcioon>& ToastCompartido() {
    static QPointer<FrmNotificacionRecepcioon> t;
    return t;
}
QPointer<FrmMsg>& MsgCompartido() {
    static QPointer<FrmMsg> m;
    return m;
}

// The form's outer rectangle in twips, set through the window's frame.
struct Marco {
    QWidget& f;
    // Thickness of the window frame on each side: a frame starting at x 100 with its content at
    // 108 gives a left margin of 8. Before the window manager has framed the window the margins
    // can still be 0.
    QMargins Bordes() const {
        const QRect exterior = f.frameGeometry(), interior = f.geometry();
        return {interior.left() - exterior.left(), interior.top() - exterior.top(),
                exterior.right() - interior.right(), exterior.bottom() - interior.bottom()};
    }
    // setGeometry places the content area, not the frame, so the borders are taken off the wanted
    // outer rectangle. Content is kept at least 1 pixel wide and high when the frame alone would
    // fill it.
    void Fija(double left, double top, double ancho, double alto) const {
        const QMargins m = Bordes();
        const QRect r = RectTwips(left, top, ancho, alto);
        f.setGeometry(r.left() + m.left(), r.top() + m.top(), std::max(1, r.width() - m.left() - m.right()),
                      std::max(1, r.height() - m.top() - m.bottom()));
    }
    double Left() const { return platform::ui::PixelsToTwips(f.frameGeometry().left()); }
    double Top() const { return platform::ui::PixelsToTwips(f.frameGeometry().top()); }
    double Ancho() const { return platform::ui::PixelsToTwips(f.frameGeometry().width()); }
    double Alto() const { return platform::ui::PixelsToTwips(f.frameGeometry().height()); }
};

}  // namespace

FrmNotificacionRecepcioon::FrmNotificacionRecepcioon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmNotificacionRecepcioon"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Recepcionando..."));
    resize(RectTwips(0, 0, 6285, 1830).size());
    LblTitulo = Etiqueta(this, "LblTitulo", "Recepcionando informacion de Puntos de Venta", 0, 0, 6255, 255);
    LblInfo = Etiqueta(this, "LblInfo", "...", 0, 360, 6255, 495);
    LblInfo->setWordWrap(true);
    LblProgreso = Etiqueta(this, "LblProgreso", ".", 0, 960, 6255, 255);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setGeometry(RectTwips(0, 1200, 6255, 615));
    pb->setTextVisible(false);
    pb->setRange(0, 100);
    pb->setValue(0);
    session::AplicarSkin(*this, true, -1);
}

// A negative total counts as 0. The range is then 0 to 0, which Qt draws as a busy indicator, and
// AvanzaProgreso leaves it alone.
void FrmNotificacionRecepcioon::IniciaProgreso(int64_t total) {
    total_ = std::max<int64_t>(total, 0);
    pb->setMinimum(0);
    pb->setMaximum(static_cast<int>(std::min<int64_t>(total_, INT_MAX)));
    pb->setValue(0);
}

void FrmNotificacionRecepcioon::AvanzaProgreso(int64_t hecho) {
    if (pb->maximum() <= 0) return;
    const int64_t tope = std::clamp<int64_t>(hecho, 0, total_);
    // Totals up to INT_MAX map one byte to one unit. Larger ones are scaled: with a total of
    // 4294967294 and 2147483647 bytes done, half of the maximum gives 1073741823.
    const int valor = total_ <= INT_MAX ? static_cast<int>(tope)
                                        : static_cast<int>(static_cast<double>(tope) / static_cast<double>(total_) * pb->maximum());
    pb->setValue(std::min(valor, pb->maximum()));
}

FrmMsg::FrmMsg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Skarvo"));
    resize(RectTwips(0, 0, 6585, 2100).size());
    lbllinea1 = Etiqueta(this, "lbllinea1", "...", 120, 120, 6375, 255);
    lblArchivo = Etiqueta(this, "lblArchivo", "...", 120, 480, 6375, 255);
    pbTotal = new QProgressBar(this);
    pbTotal->setObjectName(QStringLiteral("pbTotal"));
    pbTotal->setGeometry(RectTwips(120, 1080, 6375, 735));
    pbTotal->setTextVisible(false);
    session::AplicarSkin(*this, true, -1);
}

FrmNotificacionRecepcioon& Notificacion() {
    auto& t = ToastCompartido();
    if (!t) t = new FrmNotificacionRecepcioon();
    return *t;
}
bool NotificacionCargada() { return !ToastCompartido().isNull(); }

FrmMsg& MensajeFtp() {
    auto& m = MsgCompartido();
    if (!m) m = new FrmMsg();
    return *m;
}
bool MensajeFtpCargado() { return !MsgCompartido().isNull(); }

std::optional<Rectangulo> BarraDeTareas(const QRect& pantalla, const QRect& disponible) {
    // QRect's right() and bottom() are the last pixel inside, so 1 is added to get edges just past
    // it. A screen of 1920 x 1080 with 1920 x 1040 available gives B 1080 and b 1040, hence the
    // bar {0, 1040, 1920, 1080}.
    const int L = pantalla.left(), T = pantalla.top(), R = pantalla.right() + 1, B = pantalla.bottom() + 1;
    const int l = disponible.left(), t = disponible.top(), r = disponible.right() + 1, b = disponible.bottom() + 1;
    if (b < B) return Rectangulo{L, b, R, B};
    if (t > T) return Rectangulo{L, T, R, t};
    if (l > L) return Rectangulo{L, T, l, B};
    if (r < R) return Rectangulo{r, T, R, B};
    return std::nullopt;
}

// Continuing that example, left 0 and top 1040 mean the bottom, with an offset of 40 x 15 = 600
// twips. Left and top bars both start at 0, 0, so the right edge tells them apart: {0, 0, 60,
// 1080} is a left bar of 900 twips, {0, 0, 1920, 40} a top bar of 600.
UbicacionBarra ClasificaBarra(const std::optional<Rectangulo>& barra) {
    if (!barra) return {PosicionBarra::Abajo, 0};
    const Rectangulo& b = *barra;
    const int tpp = platform::ui::kTwipsPorPixel;
    if (b.left <= 0 && b.top > 0) return {PosicionBarra::Abajo, (b.bottom - b.top) * tpp};
    if (b.left > 0 && b.top <= 0) return {PosicionBarra::Derecha, (b.right - b.left) * tpp};
    if (b.left <= 0 && b.top <= 0 && b.right < 600) return {PosicionBarra::Izquierda, b.right * tpp};
    if (b.left <= 0 && b.top <= 0 && b.right > 600) return {PosicionBarra::Arriba, (b.bottom - b.top) * tpp};
    return {PosicionBarra::Ninguna, 0};
}

void UbicarNotificacion(QWidget& Form, long Cerrar, uint8_t Opacidad, int Paso, int Ancho, int Alto) {
    // With no screen at all both rectangles stay empty, which yields no taskbar.
    QScreen* s = Form.screen() ? Form.screen() : QGuiApplication::primaryScreen();
    const QRect pantalla = s ? s->geometry() : QRect();
    const QRect disponible = s ? s->availableGeometry() : QRect();
    UbicarNotificacionEn(Form, Cerrar, Opacidad, Paso, Ancho, Alto, pantalla, disponible);
}

void UbicarNotificacionEn(QWidget& Form, long Cerrar, uint8_t Opacidad, int Paso, int Ancho, int Alto,
                          const QRect& pantalla, const QRect& disponible) {
    // Running pending events can delete the form. This pointer notices it, and after each run it
    // must be tested before Form or m is used again.
    QPointer<QWidget> form(&Form);
    const Marco m{Form};
    const auto barra = BarraDeTareas(pantalla, disponible);
    const UbicacionBarra u = ClasificaBarra(barra);
    double ancho = m.Ancho(), alto = m.Alto();
    // With a taskbar the caller's size is the starting size of the animation; without one the
    // form's present size is used.
    if (barra) {
        ancho = Ancho;
        alto = Alto;
        m.Fija(m.Left(), m.Top(), ancho, alto);
    }
    Form.setWindowOpacity(Opacidad / 255.0);
    const bool arriba = u.posicion == PosicionBarra::Arriba;

    if (Cerrar != 0) {
        // The top is tracked here in twips instead of being read back from the window, so pixel
        // rounding does not add up over the steps.
        double top = m.Top();
        // Height shrinks by Paso and, unless the bar is at the top, the top moves down as much, so
        // the bottom edge stays put. From 1830 with Paso 100 it takes 14 steps to reach 430, below
        // 520. The counter ends the loop even when Paso is 0.
        for (int i = 0; i <= 1000 && form; ++i) {
            if (alto < 520) break;
            platform::ui::DejaCorrerEventos();
            if (!form) return;
            alto -= Paso;
            if (!arriba) top += Paso;
            m.Fija(m.Left(), top, ancho, alto);
        }
        if (!form) return;
        Form.hide();
        // The caller's reference is invalid from here on. For the shared toast,
        // NotificacionCargada() now answers false.
        delete &Form;
        return;
    }

    const double anchoPantalla = platform::ui::PixelsToTwips(pantalla.width());
    const double altoPantalla = platform::ui::PixelsToTwips(pantalla.height());
    const double x0 = platform::ui::PixelsToTwips(pantalla.left()), y0 = platform::ui::PixelsToTwips(pantalla.top());
    double left = m.Left(), top = m.Top();
    // For a 1920 x 1080 screen at 0, 0 with a 40 pixel bar at the bottom, a form of 6285 x 300
    // twips goes to left 28800 - 6285 = 22515 and top 16200 - 300 - 600 = 15300.
    switch (u.posicion) {
        case PosicionBarra::Abajo:
            left = x0 + anchoPantalla - ancho;
            top = y0 + altoPantalla - alto - u.desplazamiento;
            break;
        case PosicionBarra::Derecha:
            left = x0 + anchoPantalla - ancho - u.desplazamiento;
            top = y0 + altoPantalla - alto;
            break;
        case PosicionBarra::Izquierda:
            left = x0 + u.desplazamiento;
            top = y0 + altoPantalla - alto;
            break;
        case PosicionBarra::Arriba:
            left = x0 + anchoPantalla - ancho;
            top = y0 + u.desplazamiento;
            break;
        case PosicionBarra::Ninguna:
            break;
    }
    m.Fija(left, top, ancho, alto);
    if (!Form.testAttribute(Qt::WA_ShowWithoutActivating)) Form.setAttribute(Qt::WA_ShowWithoutActivating);
    if (!(Form.windowFlags() & Qt::WindowStaysOnTopHint)) Form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Read after the flag change above, because changing window flags hides a visible window in
    // Qt; such a form counts as new and is placed again once shown.
    const bool nueva = !Form.isVisible();
    Form.show();
    // Once shown (and the window manager has framed it) the frame is known:
    // the outer rectangle again.
    if (nueva) {
        platform::ui::DejaCorrerEventos();
        if (!form) return;
        m.Fija(left, top, ancho, alto);
    }
    // Grows until the height passes 1515 twips, the reverse of closing: from 300 with Paso 100 it
    // takes 13 steps to 1600. A form already taller than that appears at full size at once.
    for (int i = 0; i <= 1000 && form; ++i) {
        if (alto > 1515) break;
        platform::ui::DejaCorrerEventos();
        if (!form) return;
        alto += Paso;
        if (!arriba) top -= Paso;
        m.Fija(left, top, ancho, alto);
    }
}

}  // namespace items::ftp
