/*
 * Shows one picture file in a modal dialog that refits it whenever the window changes size or
 * becomes active. MuestraVisor hands over the path, loads the picture and then runs the dialog.
 * Form_Load fills Image1, and Form_Resize draws it into Picture1, so loading, resizing and
 * activation all end in the same fitting step.
 */
#include "items/pictures/picture_viewer.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>

#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_box.h"
#include "platform/ui/operator.h"
#include "platform/ui/twips.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/file_helpers.h"

namespace items::imagenes {

using platform::ui::TwipsToPixels;

FrmImgNew::FrmImgNew(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmImgNew");
    setWindowTitle("Ver imagen");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setWindowIcon(QApplication::windowIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    // Resizing a hidden dialog defers its resize event until it is shown, so Picture1 exists by
    // the time resizeEvent needs it.
    resize(TwipsToPixels(7590), TwipsToPixels(7215));
    Picture1 = new CajaImagen(this);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setPalette(p);
    Picture1->setGeometry(0, 0, TwipsToPixels(7575), TwipsToPixels(7215));
    Picture1->Cls();
}

void FrmImgNew::Form_Load() {
    const std::string ruta = RutaEnDisco(pImagen);
    vb::RunSteps(
        {
            [&] { setWindowTitle(QString::fromStdString(pImagen)); },
            [&] {
                // Emptied first, so a failed or retried load leaves a null image instead of an
                // earlier picture.
                Image1 = QImage();
                if (!session::PuedeAbrirArchivo(ruta)) throw vb::Error(53, "File not found: " + pImagen);
                Image1 = LeeArchivoImagen(ruta);
                if (Image1.isNull()) throw vb::Error(481, "Invalid picture");
            },
            [&] { Form_Resize(); },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, "Load"); });
}

void FrmImgNew::Form_Activate() { Form_Resize(); }

void FrmImgNew::Form_Resize() {
    // The box takes its new size before the picture is fitted into it.
    Picture1->setGeometry(rect());
    Escalar_Imagen(Image1, *Picture1);
}

void FrmImgNew::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void FrmImgNew::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Qt sends ActivationChange on losing activation too; the isActiveWindow test refits only on
    // gaining it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) vb::ResumeNext([&] { Form_Activate(); });
}

void MuestraVisor(const std::string& Ruta, QWidget* Padre) {
    if (Ruta.empty()) return;
    FrmImgNew visor(Padre);
    // The path must be set before Form_Load, which reads it for both the caption and the file.
    visor.pImagen = Ruta;
    visor.Form_Load();
    platform::ui::ShowModal(visor, "FrmImgNew");
}

}  // namespace items::imagenes
