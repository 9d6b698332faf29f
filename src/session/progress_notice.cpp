/*
 * Keeps one small notice window alive for the whole program and feeds it text, an animation and a
 * cancel state. A caller opens it with CartelInicio, calls CartelMostrar over and over during the
 * work, and ends with CartelCerrar. The window is built the first time a call needs it and
 * destroyed on closing, so the next call starts with fresh lines and a fresh cancel button. The
 * cancel state has no variable of its own: it is the caption of the button, written by the click
 * and read back by CartelMostrar. The animation and the clicks move only while events are being
 * processed.
 */
#include "session/progress_notice.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "database/session_values.h"
#include "platform/ui/pending_events.h"
#include "platform/ui/qt_operator.h"
#include "platform/vb/resume.h"
#include "platform/ui/twips.h"
#include "platform/util/shared_instance.h"

namespace session {
namespace {

constexpr int kCuadros = 12;

// Frame `n` (0 to 11) of the animation: twelve dots on a ring, the lit one
// moving a step clockwise each frame with a fading tail behind it.
QPixmap CuadroAnimacion(int n, QSize tam) {
    QPixmap px(tam);
    px.fill(Qt::white);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(tam.width() / 2.0, tam.height() / 2.0);
    // The 8 pixels taken off keep the dots, 4.5 in radius, inside the picture: at 73 by 65 pixels
    // the ring has radius 24.5 and the dots reach 29 of the 32.5 available.
    const double radio = std::min(tam.width(), tam.height()) / 2.0 - 8;
    for (int i = 0; i < kCuadros; ++i) {
        // Adding kCuadros keeps the left operand of % from going negative: for n = 2 and i = 5 it
        // gives 9, so that dot was lit nine frames ago.
        const int atras = (n - i + kCuadros) % kCuadros;  // 0: the lit dot
        // The lit dot is the darkest. The one behind it gets 122, the next 134, and the tail stops
        // at 230 so that the oldest dots still show on white.
        const int gris = atras == 0 ? 40 : std::min(230, 110 + atras * 12);
        p.save();
        p.rotate(i * 360.0 / kCuadros);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(gris, gris, std::min(255, gris + 40)));
        p.drawEllipse(QPointF(0, -radio), 4.5, 4.5);
        p.restore();
    }
    return px;
}

}  // namespace

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Lbf_CtrlDisplay"));
    setWindowTitle(QStringLiteral("Procesando Datos"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setProperty(platform::ui::kSinCajasPropias, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(platform::ui::TwipsToPixels(7845), platform::ui::TwipsToPixels(2790));

    const QFont fuente(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    const int tops[3] = {120, 480, 840};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LblCtrol(%1)").arg(i));
        l->setGeometry(0, platform::ui::TwipsToPixels(tops[i]), platform::ui::TwipsToPixels(7815), platform::ui::TwipsToPixels(290));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fuente);
        l->setAutoFillBackground(true);
        l->setPalette(pal);
        LblCtrol[static_cast<std::size_t>(i)] = l;
    }
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(platform::ui::TwipsToPixels(3480), platform::ui::TwipsToPixels(1320), platform::ui::TwipsToPixels(1095), platform::ui::TwipsToPixels(975));
    // The frames are drawn at the label's size, so its geometry has to be set before this.
    for (int i = 0; i < kCuadros; ++i) ImageList1.push_back(CuadroAnimacion(i, Image1->size()));

    CmdDisplayCancelar = new QPushButton(this);
    CmdDisplayCancelar->setObjectName(QStringLiteral("CmdDisplayCancelar"));
    CmdDisplayCancelar->setGeometry(platform::ui::TwipsToPixels(3120), platform::ui::TwipsToPixels(2400), platform::ui::TwipsToPixels(1695), platform::ui::TwipsToPixels(375));
    CmdDisplayCancelar->setAutoFillBackground(true);
    CmdDisplayCancelar->setPalette(pal);
    connect(CmdDisplayCancelar, &QPushButton::clicked, this, [this] { CmdDisplayCancelar_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Form_Load comes last because its steps use the button, the picture label and the frames
    // built above.
    Form_Load();
}

Lbf_CtrlDisplay::~Lbf_CtrlDisplay() = default;

void Lbf_CtrlDisplay::Form_Load() {
    // Each step stands alone: one that fails is skipped and the rest still run, so a skin that
    // cannot be applied does not stop the centring.
    vb::RunStepsResumeNext({
        [&] { database::AplicarSkin(*this); },
        [&] {
            const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
            if (!pantalla) return;
            const QRect r = pantalla->geometry();
            // The screen's own left and top are added so that the notice is also centred on a
            // screen that does not start at 0,0.
            move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
        },
        [&] { CmdDisplayCancelar->setText(QStringLiteral("&Cancelar")); },
        [&] { Image1->setPixmap(ImageList1.at(0)); },
        [&] { setWindowOpacity(200.0 / 255.0); },
    });
}

// The counter goes up before the frame is chosen, hence the - 1: counts 1 to 12 show frames 0 to
// 11, and 12 falls back to 0. At 100 ms a tick, a full turn takes 1.2 seconds.
void Lbf_CtrlDisplay::Timer1_Timer() {
    vb::RunStepsResumeNext({
        [&] { ++cuadro_; },
        [&] { Image1->setPixmap(ImageList1.at(static_cast<std::size_t>(cuadro_ - 1))); },
        [&] {
            if (cuadro_ >= kCuadros) cuadro_ = 0;
        },
    });
}

// CartelMostrar compares this exact caption, so the two texts must change together.
void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { CmdDisplayCancelar->setText(QStringLiteral("Abortado")); }

Dll_Display::Dll_Display() = default;

Dll_Display::~Dll_Display() {
    // A window can only be destroyed while the application exists; at the very
    // end of the process there is nothing left to close.
    if (!QCoreApplication::instance()) {
        (void)ventana_.release();
        return;
    }
    CartelCerrar();
}

std::string Dll_Display::Texto(const ado::Value& v) { return v.IsNull() ? std::string() : v.ToString(); }

Lbf_CtrlDisplay& Dll_Display::Cartel() {
    if (!ventana_) ventana_ = std::make_unique<Lbf_CtrlDisplay>();
    return *ventana_;
}

void Dll_Display::CartelInicio(const std::string& Titulo, bool PermiteCancelar) {
    vb::RunStepsResumeNext({
        [&] { Cartel().Timer1->start(); },
        [&] { Cartel().Timer1->setInterval(100); },
        [&] { Cartel().setWindowTitle(QString::fromStdString(Titulo)); },
        [&] { Cartel().CmdDisplayCancelar->setVisible(PermiteCancelar); },
        [&] { Cartel().setAttribute(Qt::WA_ShowWithoutActivating, !tomaElTeclado_); },
        [&] { Cartel().show(); },
        [&] {
            if (tomaElTeclado_) Cartel().activateWindow();
        },
    });
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<ado::Value>& L1,
                                const std::optional<ado::Value>& l2, const std::optional<ado::Value>& l3) {
    Lbf_CtrlDisplay& w = Cartel();
    const std::optional<ado::Value>* lineas[3] = {&L1, &l2, &l3};
    for (std::size_t i = 0; i < 3; ++i) {
        if (*lineas[i]) w.LblCtrol[i]->setText(QString::fromStdString(Texto(**lineas[i])));
    }
    // Paints at once instead of waiting for the event loop, which may not run while the caller is
    // working.
    w.repaint();
    Cancelado = w.CmdDisplayCancelar->text() == QStringLiteral("Abortado");
    // Runs after Cancelado was set, so a click handled here is reported by the next call.
    platform::ui::DejaCorrerEventos();
}

void Dll_Display::CartelCerrar() {
    if (!ventana_) return;
    vb::RunStepsResumeNext({
        [&] {
            ventana_->Timer1->setInterval(0);
            ventana_->Timer1->stop();
        },
        [&] { ventana_->hide(); },
    });
    // Outside the steps, so the window is destroyed even when stopping the timer or hiding it
    // failed.
    ventana_.reset();
}

void Dll_Display::Siempre_Visible(bool valor) {
    vb::RunStepsResumeNext({[&] {
        Lbf_CtrlDisplay& w = Cartel();
        // Visibility and place are read before the flag changes, because the change hides the
        // window and both have to be restored afterwards.
        const bool visible = w.isVisible();
        const QPoint donde = w.pos();
        w.setWindowFlag(Qt::WindowStaysOnTopHint, valor);  // hides the window
        w.move(donde);
        if (visible) w.show();
    }});
}

Dll_Display& gCartel() { return platform::InstanciaCompartida<Dll_Display>::Obtiene(); }

void LiberaCartel() { platform::InstanciaCompartida<Dll_Display>::Libera(); }

}  // namespace session
