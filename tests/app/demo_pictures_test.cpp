// The demo pictures: 101 a JPEG, 102 a GIF under ".jpg", 103 a bitmap, each
// with its five bitmap thumbnails; the printed vouchers' authority pictures
// and logo; pictures already there are kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "app/demo_pictures.h"
#include "items/pictures/article_pictures.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace {

// Runs the two writers of demo pictures, each in a temporary home folder, and reads back what they
// left on disk. The format is judged from a file's bytes, since the extension can differ from it.
// Both tests then replace one file and run the writer a second time to see that the replacement
// stays. Lee gives an empty array for a file that cannot be opened, so a missing picture shows up
// as a failed check.
QByteArray Lee(const std::string& ruta) {
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ImagenesDemo, TresFormatosConSusMiniaturas) {
    testsupport::TestFolder hogar;
    // Set before the writer runs, so that the pictures land in this test's folder.
    testsupport::EnvGuard guardia("QUENDARIL_HOME", hogar.path());
    app::EscribeImagenesDemo();
    const std::string c = hogar.file("Imagenes/ImagenesWeb/");
    using items::imagenes::FormatoImagen;
    EXPECT_EQ(items::imagenes::FormatoDeContenido(Lee(c + "101.jpg")), FormatoImagen::Jpeg);
    EXPECT_EQ(items::imagenes::FormatoDeContenido(Lee(c + "102.jpg")), FormatoImagen::Gif);
    EXPECT_EQ(items::imagenes::FormatoDeContenido(Lee(c + "103.bmp")), FormatoImagen::Bmp);
    const QImage gif = items::imagenes::LeeImagen(Lee(c + "102.jpg"));
    ASSERT_EQ(gif.size(), QSize(320, 240));
    EXPECT_EQ(gif.pixelColor(160, 20), QColor(240, 235, 220));  // the ground, kept by the palette
    for (const char* codigo : {"101", "102", "103"})
        for (const std::string& m : items::imagenes::ArchivosMiniaturas(c, codigo)) {
            EXPECT_TRUE(Lee(m).startsWith("BM")) << m;
            EXPECT_FALSE(QImage(QString::fromStdString(m)).isNull()) << m;
        }
    // The picture's 4:3 shape is kept: 320x240 reduced to a width of 300 gives 240 * 300 / 320 =
    // 225.
    EXPECT_EQ(QImage(QString::fromStdString(c + "thumbs4/102.bmp")).size(), QSize(300, 225));

    // A picture already there is kept.
    QFile f(QString::fromStdString(c + "101.jpg"));
    // WriteOnly empties the file first, so only the bitmap's bytes remain under the ".jpg" name; a
    // second run that wrote again would bring the JPEG back.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Lee(c + "103.bmp"));
    f.close();
    app::EscribeImagenesDemo();
    EXPECT_EQ(items::imagenes::FormatoDeContenido(Lee(c + "101.jpg")), FormatoImagen::Bmp);
}

TEST(ImagenesDemo, LasDeLosComprobantesDondeLasBuscaLaImpresion) {
    testsupport::TestFolder hogar;
    testsupport::EnvGuard guardia("QUENDARIL_HOME", hogar.path());
    app::EscribeImagenesComprobantes();
    using items::imagenes::FormatoImagen;
    EXPECT_FALSE(QImage(QString::fromStdString(hogar.file("AFIP.PNG")), "PNG").isNull());
    EXPECT_FALSE(QImage(QString::fromStdString(hogar.file("ARCA.PNG")), "PNG").isNull());
    EXPECT_NE(Lee(hogar.file("AFIP.PNG")), Lee(hogar.file("ARCA.PNG")));
    EXPECT_EQ(items::imagenes::FormatoDeContenido(Lee(hogar.file("Imagenes/ImagenesWeb/logo.jpg"))),
              FormatoImagen::Jpeg);

    // One already there is kept.
    QFile f(QString::fromStdString(hogar.file("AFIP.PNG")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes are no picture at all, so the file is kept because it exists, whatever it holds.
    f.write("propia");
    f.close();
    app::EscribeImagenesComprobantes();
    EXPECT_EQ(Lee(hogar.file("AFIP.PNG")), QByteArray("propia"));
}

}  // namespace
