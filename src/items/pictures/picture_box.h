// A picture box that keeps what is painted on it (PicLogo, the viewer's
// Picture1), and Escalar_Imagen, which fits a picture into it: one operation
// for every window that shows an article's picture.
#pragma once

#include <QFrame>
#include <QImage>

namespace items::imagenes {

class CajaImagen : public QFrame {
    Q_OBJECT
public:
    explicit CajaImagen(QWidget* parent = nullptr);

    // Clears the drawing surface to the background colour.
    void Cls();
    // Paints the picture stretched into the rectangle given in twips from the
    // box's outer corner.
    void PaintPicture(const QImage& imagen, float x, float y, float ancho, float alto);
    // What the box shows, at its outer size (frame excluded).
    const QImage& Superficie() const { return superficie_; }
    // True when a picture was painted since the last Cls.
    bool Pintada() const { return pintada_; }

signals:
    void DobleClic();
    // The box changed size; what was painted stays at its place.
    void Redimensionada();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // The surface follows the box's size (a hidden box gets its resize event
    // only when shown); what was painted stays at its place.
    void AjustaSuperficie();
    QImage superficie_;
    bool pintada_ = false;
};

// Fits the picture into the box (the picture's size in twips, 15 to a pixel,
// into the box's outer size), centres it and paints it after clearing the box.
// A null picture leaves the box as it was.
void Escalar_Imagen(const QImage& Imagen, CajaImagen& Destino);

}  // namespace items::imagenes
