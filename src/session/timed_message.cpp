/*
 * Shows a small fixed-size modal notice that ends by its button or by a timer, both through
 * accept(). A caller puts the caption, text and seconds into public fields; Cargar copies the
 * first two into the widgets, and the first showEvent starts the countdown from the third. Cargar
 * does its work once per dialog, so the fields must be filled before it runs.
 * MostrarMensajeTemporal follows that order and then shows one of five pictures stacked in the
 * same place.
 */
#include "session/timed_message.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

#include <memory>

#include "database/session_values.h"
#include "platform/ui/operator.h"
#include "platform/vb/resume.h"
#include "platform/ui/twips.h"

namespace session {
namespace {


// The general notice picture: a speech bubble with an exclamation mark.
QPixmap Globo(QSize tam) {
    QPixmap px(tam);
    // A new pixmap has undefined contents, so without this fill stray pixels could show around the
    // bubble.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cuerpo(4, 4, tam.width() - 8, tam.height() * 0.7);
    p.setPen(QPen(QColor(40, 80, 140), 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawRoundedRect(cuerpo, 10, 10);
    // The tail's upper corners lie one pixel inside the body so that the two shapes join. In a 68
    // by 60 picture the body is 42 high and ends at y 46, the tail starts at 45 and its tip is at
    // 56.
    const QPointF cola[3] = {{cuerpo.left() + 14, cuerpo.bottom() - 1},
                             {cuerpo.left() + 10, tam.height() - 4.0},
                             {cuerpo.left() + 30, cuerpo.bottom() - 1}};
    p.drawPolygon(cola, 3);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(static_cast<int>(cuerpo.height() * 0.7));
    p.setFont(f);
    p.drawText(cuerpo, Qt::AlignCenter, QStringLiteral("!"));
    return px;
}

}  // namespace

// The style is compared whole: 16 gives 0, but 17, an icon value plus a button value, gives 4. The
// results index Image1, so they must keep the order in which the constructor fills it.
int ImagenDeEstilo(int estilo) {
    switch (estilo) {
        case platform::ui::vbCritical: return 0;
        case platform::ui::vbInformation: return 1;
        case platform::ui::vbQuestion: return 2;
        case platform::ui::vbExclamation: return 3;
        default: return 4;
    }
}

FrmMsgBox::FrmMsgBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMsgBox"));
    setWindowTitle(QStringLiteral("Aviso al operador"));
    setWindowFlags((windowFlags() | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    setFixedSize(platform::ui::TwipsToPixels(6720), platform::ui::TwipsToPixels(2010));

    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
                                              QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning};
    const QSize tam(platform::ui::TwipsToPixels(1020), platform::ui::TwipsToPixels(900));
    for (int i = 0; i < 5; ++i) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        img->setGeometry(platform::ui::TwipsToPixels(120), platform::ui::TwipsToPixels(240), tam.width(), tam.height());
        img->setScaledContents(true);
        img->setPixmap(i < 4 ? style()->standardIcon(iconos[i]).pixmap(tam) : Globo(tam));
        img->setVisible(i == 4);
        Image1[static_cast<std::size_t>(i)] = img;
    }

    LblMensaje = new QLabel(QStringLiteral("Atencion!"), this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(platform::ui::TwipsToPixels(1440), platform::ui::TwipsToPixels(120), platform::ui::TwipsToPixels(4935), platform::ui::TwipsToPixels(1095));
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(platform::ui::TwipsToPixels(1320), platform::ui::TwipsToPixels(1320) - 1, platform::ui::TwipsToPixels(6480) - platform::ui::TwipsToPixels(1320), 2);

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(platform::ui::TwipsToPixels(2040), platform::ui::TwipsToPixels(1440), platform::ui::TwipsToPixels(3375), platform::ui::TwipsToPixels(495));
    CmdAceptar->setDefault(true);
    CmdAceptar->setAutoDefault(true);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { accept(); });

    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    // A coarse timer may be off by 5 percent, half a second in ten; the precise one aims at the
    // millisecond.
    espera_->setTimerType(Qt::PreciseTimer);
    connect(espera_, &QTimer::timeout, this, [this] { accept(); });
}

FrmMsgBox::~FrmMsgBox() = default;

void FrmMsgBox::Cargar() {
    if (cargado_) return;
    // Set before the steps run, so a step that fails is not tried again when the dialog is shown.
    // Later changes to Titulo or mensaje need ActualizarLeyenda.
    cargado_ = true;
    vb::RunStepsResumeNext({
        [&] {
            const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
            if (!pantalla) return;
            // The screen's own origin counts when there are several: on one that starts at x 1920
            // and is 1920 wide, a 448-wide dialog goes to 1920 + 736 = 2656.
            const QRect r = pantalla->geometry();
            move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
        },
        [&] { setWindowTitle(QString::fromStdString(Titulo)); },
        [&] { LblMensaje->setText(QString::fromStdString(mensaje)); },
        [&] { database::AplicarSkin(*this); },
    });
}

void FrmMsgBox::ActualizarLeyenda() {
    setWindowTitle(QString::fromStdString(Titulo));
    LblMensaje->setText(QString::fromStdString(mensaje));
    // Paints at once instead of waiting for the event loop, so the new text shows even while the
    // caller is busy.
    LblMensaje->repaint();
}

void FrmMsgBox::showEvent(QShowEvent* e) {
    Cargar();
    QDialog::showEvent(e);
    // Hiding the dialog and showing it again does not restart the wait.
    if (!activado_) {
        activado_ = true;
        Form_Activate();
    }
}

// The wait runs on a monotonic timer, so a wait across midnight or a clock
// change still lasts its seconds; the dialog stays usable meanwhile, and the
// button ends it at once.
void FrmMsgBox::Form_Activate() {
    if (Espera > 0) espera_->start(static_cast<int>(Espera) * 1000);
}

void MostrarMensajeTemporal(const std::string& mensaje, int16_t estilo, const std::string& titulo, int16_t espera) {
    // The dialog has no parent; this pointer destroys it, with its child widgets and timer, when
    // the function ends.
    auto dlg = std::make_unique<FrmMsgBox>();
    FrmMsgBox& f = *dlg;
    vb::RunStepsResumeNext({
        [&] {
            f.mensaje = mensaje;
            f.Titulo = titulo;
            f.Espera = espera;
        },
        [&] {
            f.Cargar();  // the first touch of a picture loads the dialog
            // Also hides the general picture, which the constructor leaves visible, so that just
            // the chosen one shows.
            for (QLabel* img : f.Image1) img->setVisible(false);
        },
        [&] { f.Image1.at(static_cast<std::size_t>(ImagenDeEstilo(estilo)))->setVisible(true); },
        [&] { platform::ui::ShowModal(f, "FrmMsgBox"); },
    });
}

}  // namespace session
