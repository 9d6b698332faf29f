/*
 * Keeps a picture box's content in an off-screen image, so that repainting the widget is a plain
 * copy of that image. Cls and PaintPicture draw on the image and request a repaint, and paintEvent
 * copies it to the screen. Escalar_Imagen clears the box, computes the fitted rectangle in twips
 * and paints into it.
 */
#include "items/pictures/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

#include "items/pictures/picture_fit.h"
#include "platform/ui/twips.h"

namespace items::imagenes {

namespace {
constexpr float kTwips = static_cast<float>(platform::ui::kTwipsPorPixel);
}

CajaImagen::CajaImagen(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    AjustaSuperficie();
}

void CajaImagen::AjustaSuperficie() {
    // A QImage of zero width or height is null and cannot be painted on, hence the minimum of 1 x
    // 1.
    const QSize tamano = size().expandedTo(QSize(1, 1));
    if (superficie_.size() == tamano) return;
    QImage nueva(tamano, QImage::Format_RGB32);
    nueva.fill(palette().color(backgroundRole()));
    // The old content is copied unscaled from the top-left corner: a larger box gains background
    // at the right and bottom, a smaller one crops.
    if (pintada_) {
        QPainter p(&nueva);
        p.drawImage(QPoint(0, 0), superficie_);
    }
    superficie_ = nueva;
}

void CajaImagen::Cls() {
    AjustaSuperficie();
    superficie_.fill(palette().color(backgroundRole()));
    pintada_ = false;
    update();
}

void CajaImagen::PaintPicture(const QImage& imagen, float x, float y, float ancho, float alto) {
    AjustaSuperficie();
    {
        QPainter p(&superficie_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Twips become pixels at 15 to one, so a width of 1500 covers 100 pixels.
        p.drawImage(QRectF(x / kTwips, y / kTwips, ancho / kTwips, alto / kTwips), imagen);
    }
    pintada_ = true;
    update();
}

void CajaImagen::paintEvent(QPaintEvent* e) {
    {
        // Nothing painted yet: the ground in the box's colour of now (the
        // theme may have changed it since).
        QPainter p(this);
        if (pintada_)
            p.drawImage(QPoint(0, 0), superficie_);
        else
            p.fillRect(rect(), palette().color(backgroundRole()));
    }
    QFrame::paintEvent(e);
}

void CajaImagen::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    AjustaSuperficie();
    // Emitted after the surface has its new size, so a listener can repaint at once.
    emit Redimensionada();
}

void CajaImagen::mouseDoubleClickEvent(QMouseEvent* e) {
    QFrame::mouseDoubleClickEvent(e);
    emit DobleClic();
}

void Escalar_Imagen(const QImage& Imagen, CajaImagen& Destino) {
    if (Imagen.isNull()) return;
    Destino.Cls();
    const float ancho = static_cast<float>(Imagen.width()) * kTwips;
    const float alto = static_cast<float>(Imagen.height()) * kTwips;
    const Encuadre e = EncuadreEnCaja(ancho, alto, static_cast<float>(Destino.width()) * kTwips,
                                      static_cast<float>(Destino.height()) * kTwips);
    Destino.PaintPicture(Imagen, e.x, e.y, e.ancho, e.alto);
}

}  // namespace items::imagenes
