// Fitting a picture into a box: the proportional cut, the twips fits with
// their place in the box, and the painting of a fitted picture.
#include <gtest/gtest.h>

#include <QImage>

#include "items/pictures/picture_box.h"
#include "items/pictures/picture_fit.h"

namespace {

using namespace items::imagenes;

TEST(AjusteDeImagen, RedimensionProporcional) {
    float total = 4000, parte = 3000;
    RedimensionProporcional(total, parte, 1345);
    EXPECT_FLOAT_EQ(total, 2655);
    EXPECT_FLOAT_EQ(parte, 1991.25f);
    total = 0, parte = 50;  // no total: the part goes to 0
    RedimensionProporcional(total, parte, 10);
    EXPECT_FLOAT_EQ(total, -10);
    EXPECT_FLOAT_EQ(parte, 0);
}

// Twips into the panel's box of 2655 x 2535 and others: the fitted size and
// where it is painted.
TEST(AjusteDeImagen, EncuadresEnTwips) {
    struct Caso {
        float w, h, cw, ch;
        float ancho, alto, x, y;
    } casos[] = {
        {4000, 3000, 2655, 2535, 2655, 1991.25f, 0, 271.875f},     // cut by width
        {1000, 3000, 2655, 2535, 845, 2535, 905, 0},               // cut by height
        {3000, 2900, 2655, 1000, 1034.483f, 1000, 810.259f, 0},    // width, then height
        {500, 400, 2655, 2535, 500, 400, 1077.5f, 1067.5f},        // fits: never enlarged
        {3000, 3000, 2655, 2535, 2535, 2535, 60, 0},               // square: width first, then height
        {2655, 2535, 2655, 2535, 2655, 2535, 0, 0},                // exactly the box
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Encuadre e = EncuadreEnCaja(c.w, c.h, c.cw, c.ch);
        EXPECT_NEAR(e.ancho, c.ancho, 0.01);
        EXPECT_NEAR(e.alto, c.alto, 0.01);
        EXPECT_NEAR(e.x, c.x, 0.01);
        EXPECT_NEAR(e.y, c.y, 0.01);
    }
    // A square larger than the box is cut by width first.
    float w = 0, h = 0;
    AjustaImagen(300, 300, 200, 250, w, h);
    EXPECT_FLOAT_EQ(w, 200);
    EXPECT_FLOAT_EQ(h, 200);
}

TEST(AjusteDeImagen, EscalarImagenPintaCentradoYNoAgranda) {
    CajaImagen caja;
    caja.setFrameShape(QFrame::NoFrame);
    caja.resize(177, 169);  // 2655 x 2535 twips
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(Qt::red);
    Escalar_Imagen(foto, caja);
    ASSERT_TRUE(caja.Pintada());
    const QImage& s = caja.Superficie();
    const QColor fondo = caja.palette().color(caja.backgroundRole());
    // 177 x 132.75 at y 18.125: painted rows from 18 to 150.
    EXPECT_EQ(s.pixelColor(88, 84), QColor(Qt::red));
    EXPECT_EQ(s.pixelColor(88, 10), fondo);
    EXPECT_EQ(s.pixelColor(88, 160), fondo);
    EXPECT_EQ(s.pixelColor(1, 84), QColor(Qt::red));

    // A small picture keeps its size, centred.
    QImage chica(20, 10, QImage::Format_RGB32);
    chica.fill(Qt::blue);
    Escalar_Imagen(chica, caja);
    EXPECT_EQ(s.pixelColor(88, 84), QColor(Qt::blue));
    EXPECT_EQ(s.pixelColor(70, 84), fondo);
    EXPECT_EQ(s.pixelColor(88, 75), fondo);

    // An empty picture leaves what was painted.
    Escalar_Imagen(QImage(), caja);
    EXPECT_EQ(caja.Superficie().pixelColor(88, 84), QColor(Qt::blue));
    caja.Cls();
    EXPECT_FALSE(caja.Pintada());
    EXPECT_EQ(caja.Superficie().pixelColor(88, 84), fondo);
}

}  // namespace
