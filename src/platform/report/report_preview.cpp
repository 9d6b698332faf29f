/*
 * Builds a dialog that stacks one framed picture per page in a scroll area, above a row with the
 * file name and the button that closes it. The constructor fills the sheet first, then hands it to
 * the scroll area, and sizes the window last. Of its arguments it keeps the page count and the
 * file name for the accessors; the images live on only as the labels' pixmaps.
 */
#include "platform/report/report_preview.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace platform::report {

VistaPrevia::VistaPrevia(const std::vector<QImage>& paginas, const std::string& titulo, const std::string& archivo,
                         QWidget* parent)
    : QDialog(parent), paginas_(static_cast<int>(paginas.size())), archivo_(archivo) {
    setObjectName(QStringLiteral("frmVistaPrevia"));
    setWindowTitle(QString::fromStdString(titulo));
    // Created without a parent: the scroll area takes the sheet over, and the layouts give the
    // other widgets theirs, so the dialog frees them all.
    auto* hoja = new QWidget;
    auto* columna = new QVBoxLayout(hoja);
    for (size_t i = 0; i < paginas.size(); ++i) {
        auto* pagina = new QLabel;
        pagina->setObjectName(QStringLiteral("lblPagina%1").arg(i + 1));
        pagina->setPixmap(QPixmap::fromImage(paginas[i]));
        pagina->setFrameShape(QFrame::Box);
        columna->addWidget(pagina, 0, Qt::AlignHCenter);
    }
    auto* desplazable = new QScrollArea;
    desplazable->setWidget(hoja);
    desplazable->setAlignment(Qt::AlignHCenter);

    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"));
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botones = new QHBoxLayout;
    auto* archivoTexto = new QLabel(QString::fromStdString(archivo));
    archivoTexto->setObjectName(QStringLiteral("lblArchivo"));
    botones->addWidget(archivoTexto, 1);
    botones->addWidget(cerrar);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(desplazable, 1);
    todo->addLayout(botones);
    AjustaAPantalla();
}

void VistaPrevia::AjustaAPantalla() {
    // As large as a page wants, but inside the screen's free area (without the
    // desktop's panels), its frame and its "Cerrar" in view.
    QSize tam(900, 1000);
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla) {
        resize(tam);
        return;
    }
    const QRect libre = pantalla->availableGeometry();
    const int marco = 40;  // title bar and borders the window manager adds
    // The smaller of both sizes, side by side: a free area of 1366 x 768 at 0,0 gives 900 x 728,
    // moved to 233,20.
    tam = tam.boundedTo(QSize(libre.width() - marco, libre.height() - marco));
    resize(tam);
    move(libre.left() + (libre.width() - tam.width()) / 2, libre.top() + (libre.height() - tam.height() - marco) / 2 + marco / 2);
}

}  // namespace platform::report
