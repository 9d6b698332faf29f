// The picture viewer: a relative path resolved under the program folder with
// the caption left as stored, the picture fitted as the window grows and
// shrinks (never beyond its own size), activation, and a file that is missing
// or no picture through the error box of its load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "items/pictures/picture_box.h"
#include "items/pictures/picture_fixture.h"
#include "items/pictures/picture_viewer.h"

namespace {

using namespace picturetest;
using items::imagenes::FrmImgNew;

QRect Pintado(const items::imagenes::CajaImagen& caja) {
    const QImage& s = caja.Superficie();
    const QColor fondo = caja.palette().color(caja.backgroundRole());
    QRect r;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixelColor(x, y) != fondo) r |= QRect(x, y, 1, 1);
    return r;
}

// The painted rectangle, to a pixel (a centre at a half pixel falls either way).
MATCHER_P(CercaDe, r, "") {
    return std::abs(arg.x() - r.x()) <= 1 && std::abs(arg.y() - r.y()) <= 1 &&
           std::abs(arg.width() - r.width()) <= 1 && std::abs(arg.height() - r.height()) <= 1;
}

class Visor : public ConImagenes {};

TEST_F(Visor, RutaRelativaYTamanos) {
    Escribe(programa_.file("Imagenes/ImagenesWeb/101.jpg"), Jpeg(200, 100));
    FrmImgNew v;
    v.pImagen = "Imagenes\\ImagenesWeb\\101.jpg";
    v.Form_Load();
    EXPECT_EQ(v.windowTitle().toStdString(), "Imagenes\\ImagenesWeb\\101.jpg");
    EXPECT_EQ(v.size(), QSize(506, 481));
    EXPECT_THAT(Pintado(*v.Picture1), CercaDe(QRect(153, 190, 200, 100)));
    v.show();
    QApplication::processEvents();
    // Larger: the picture keeps its own size, centred.
    v.resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(v.Picture1->size(), QSize(900, 700));
    EXPECT_THAT(Pintado(*v.Picture1), CercaDe(QRect(350, 300, 200, 100)));
    // Smaller: it shrinks with its proportions.
    v.resize(100, 300);
    QApplication::processEvents();
    EXPECT_THAT(Pintado(*v.Picture1), CercaDe(QRect(0, 125, 100, 50)));
    // Activation fits it again without growing the window.
    v.Form_Activate();
    EXPECT_EQ(v.size(), QSize(100, 300));
    EXPECT_THAT(Pintado(*v.Picture1), CercaDe(QRect(0, 125, 100, 50)));
}

// A file that is not there or is no picture: the error box under "Load";
// ignore opens the window empty, abort ends the load.
TEST_F(Visor, ArchivoQueFaltaONoEsImagen) {
    Escribe(fuera_.file("otra.png"), Png(10, 10));
    struct Caso {
        std::string ruta;
        const char* texto;
        int respuesta;
    } casos[] = {
        {fuera_.file("no-esta.jpg"), "(53)", 5},
        {fuera_.file("otra.png"), "(481)", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        op_.AnswerMsgBox(c.respuesta).TextContains(c.texto);
        FrmImgNew v;
        v.pImagen = c.ruta;
        v.Form_Load();
        EXPECT_EQ(v.windowTitle().toStdString(), c.ruta);
        EXPECT_TRUE(v.Image1.isNull());
        EXPECT_FALSE(v.Picture1->Pintada());
        EXPECT_THAT(op_.Asked().back().title, testing::HasSubstr("Load"));
    }
}

}  // namespace
