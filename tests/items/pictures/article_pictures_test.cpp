// An article's stored picture and thumbnails: made, refused for codes that
// would leave the folder, and removed by code.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

#include "items/pictures/article_pictures.h"
#include "support/test_db.h"

namespace {

namespace fs = std::filesystem;
using namespace items::imagenes;

class Imagenes : public testing::Test {
protected:
    void SetUp() override {
        QImage img(300, 120, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(QString::fromStdString(origen_)));
    }
    testsupport::TestFolder carpeta_, fuera_;
    const std::string origen_ = fuera_.file("foto.png");
};

TEST_F(Imagenes, StoredCopyAndFiveThumbnails) {
    std::string destino;
    ASSERT_TRUE(GenerarMiniaturas(carpeta_.path(), origen_, " 42 ", 0, destino, true));
    const auto archivos = ArchivosImagen(carpeta_.path(), "42", 0);
    EXPECT_EQ(destino, archivos[0]);
    EXPECT_EQ(fs::path(destino).filename(), "42.jpg");
    for (int i = 0; i < 5; ++i) {
        const QImage mini(QString::fromStdString(archivos[static_cast<size_t>(i) + 1]));
        ASSERT_FALSE(mini.isNull()) << i;
        EXPECT_EQ(std::max(mini.width(), mini.height()), std::min(kLadosMiniaturas[i], 300)) << i;
    }
    // Another index, its own files.
    ASSERT_TRUE(GenerarMiniaturas(carpeta_.path(), origen_, "42", 2, destino, false));
    EXPECT_EQ(fs::path(destino).filename(), "42_2.png");
}

TEST_F(Imagenes, CodesThatLeaveTheFolderAndUnreadablePicturesMakeNothing) {
    std::string destino = "sin tocar";
    for (const char* codigo : {"../x", "a/b", "a\\b", "..", "  "}) {
        EXPECT_FALSE(CodigoApto(codigo)) << codigo;
        EXPECT_FALSE(GenerarMiniaturas(carpeta_.path(), origen_, codigo, 0, destino, true)) << codigo;
    }
    std::ofstream(fuera_.file("roto.jpg")) << "no es una imagen";
    EXPECT_FALSE(GenerarMiniaturas(carpeta_.path(), fuera_.file("roto.jpg"), "42", 0, destino, true));
    EXPECT_EQ(destino, "sin tocar");
    EXPECT_TRUE(fs::is_empty(carpeta_.path()));
    EXPECT_TRUE(CodigoApto("A.B-1"));
}

TEST_F(Imagenes, RemovalTakesTheArticlesFilesOnly) {
    std::string destino;
    ASSERT_TRUE(GenerarMiniaturas(carpeta_.path(), origen_, "42", 0, destino, true));
    ASSERT_TRUE(GenerarMiniaturas(carpeta_.path(), origen_, "421", 0, destino, true));
    ASSERT_TRUE(GenerarMiniaturas(carpeta_.path(), origen_, "42", 1, destino, true));
    std::ofstream(carpeta_.file("42.png")) << "x";
    BorrarImagenesArticulo(carpeta_.path(), "42", 0);
    for (const auto& a : ArchivosImagen(carpeta_.path(), "42", 0)) EXPECT_FALSE(fs::exists(a)) << a;
    EXPECT_FALSE(fs::exists(carpeta_.file("42.png")));
    for (const auto& a : ArchivosImagen(carpeta_.path(), "421", 0)) EXPECT_TRUE(fs::exists(a)) << a;
    for (const auto& a : ArchivosImagen(carpeta_.path(), "42", 1)) EXPECT_TRUE(fs::exists(a)) << a;
    BorrarImagenesArticulo(carpeta_.path(), "..", 0);  // refused, nothing happens
    EXPECT_TRUE(fs::exists(ArchivosImagen(carpeta_.path(), "421", 0)[0]));
}

}  // namespace
