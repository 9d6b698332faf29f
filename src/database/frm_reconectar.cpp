/*
 * Builds the reconnection window and supplies the pause between two attempts. The buttons only
 * raise Cancelar and Reintentar, so the code that runs the attempts has to read those flags
 * itself, after giving events a chance to run. Espera gives that chance, through a replaceable
 * hook or an event loop of its own.
 */
#include "database/frm_reconectar.h"

#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "database/session_values.h"

namespace database {

FrmReconectar::FrmReconectar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmReconectar");
    setWindowTitle("Intentando reconectar con el servidor...");
    // Design units are divided by 15: 4560 by 1905 becomes 304 by 127 pixels.
    setFixedSize(Px(4560), Px(1905));

    lblMensaje = new QLabel("Intentando reconectar con el servidor...", this);
    lblMensaje->setObjectName("lblMensaje");
    lblMensaje->setGeometry(Px(120), Px(120), Px(4215), Px(615));
    lblMensaje->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMensaje->setWordWrap(true);
    if (QFontDatabase::families().contains("Segoe UI")) {
        QFont f("Segoe UI");
        f.setPointSizeF(9.75);
        lblMensaje->setFont(f);
    }

    prgIntentos = new QProgressBar(this);
    prgIntentos->setObjectName("prgIntentos");
    prgIntentos->setGeometry(0, Px(960), Px(4575), Px(375));
    prgIntentos->setRange(0, 100);

    CmdReintentar = new QPushButton("Reintentar", this);
    CmdReintentar->setObjectName("CmdReintentar");
    CmdReintentar->setGeometry(Px(600), Px(1440), Px(1455), Px(375));
    // Starts disabled, so a new cycle cannot be requested until other code enables the button.
    CmdReintentar->setEnabled(false);

    cmdCancelar = new QPushButton("Cerrar Sistema", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(Px(2400), Px(1440), Px(1455), Px(375));

    // Neither handler closes the window or ends a running pause.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Cancelar = true; });
    connect(CmdReintentar, &QPushButton::clicked, this, [this] { Reintentar = true; });

    // Load: nothing cancelled, no progress, the window theme, centred on the screen.
    Cancelar = false;
    prgIntentos->setValue(0);
    AplicarSkin(*this);
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        // rect() starts at 0,0, so subtracting its centre turns the screen's centre into the
        // window's top left corner.
        move(r.center() - rect().center());
    }
}

std::function<void(FrmReconectar&, int)>& FrmReconectar::EsperaEntreIntentos() {
    static std::function<void(FrmReconectar&, int)> espera;
    return espera;
}

void FrmReconectar::Espera(int ms) {
    // Bound by reference, so the shared hook is tested and called without copying it.
    if (auto& f = EsperaEntreIntentos()) {
        f(*this, ms);
        return;
    }
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    // Blocks for the full time; a button pressed meanwhile sets its flag but does not shorten the
    // wait.
    bucle.exec();
}

}  // namespace database
