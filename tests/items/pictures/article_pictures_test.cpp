// An article's stored picture and its thumbnail cache: the five fitted bitmaps,
// the stored path in the folder's own form, what counts as a picture, the
// same-file rule, index pictures, codes that name no file, one name per code
// and index, leftover temporaries, removal without regard to case; the stem for the web
// shop, path resolution, and the files the record load looks for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "items/pictures/article_pictures.h"
#include "items/pictures/picture_fixture.h"
#include "platform/util/paths.h"
#include "platform/util/text.h"

namespace {

namespace fs = std::filesystem;
using namespace items::imagenes;
using namespace picturetest;
using platform::ui::vbOK;

class MiniaturasDeArticulo : public ConImagenes {
protected:
    // The stored file and the five thumbnails of a code in the folder.
    std::vector<std::string> Archivos(const std::string& carpeta, const std::string& codigo, int indice = 0) {
        std::vector<std::string> v{CarpetaEnDisco(carpeta) + NombreImagen(codigo, indice) + ".jpg"};
        for (const std::string& m : ArchivosMiniaturas(carpeta, codigo, indice)) v.push_back(m);
        return v;
    }
    std::vector<QSize> Tamanos(const std::string& carpeta, const std::string& codigo) {
        std::vector<QSize> v;
        for (const std::string& m : ArchivosMiniaturas(carpeta, codigo)) {
            EXPECT_TRUE(EsBmp(m)) << m;
            v.push_back(Tamano(m));
        }
        return v;
    }
};

TEST_F(MiniaturasDeArticulo, CincoMiniaturasAjustadasASuCaja) {
    struct Caso {
        int w, h;
        std::vector<QSize> esperadas;
    } casos[] = {
        {1000, 500, {{20, 10}, {60, 30}, {100, 50}, {200, 100}, {300, 150}}},
        {600, 1200, {{12, 24}, {40, 80}, {60, 120}, {120, 240}, {180, 360}}},
        {10, 10, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}},
    };
    const std::string carpeta = fuera_.file("imagenes");  // no separator at its end
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const QByteArray jpeg = Jpeg(c.w, c.h);
        Escribe(fuera_.file("origen.jpg"), jpeg);
        std::string folder = carpeta, destino;
        ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("origen.jpg"), " A1 ", 0, destino, true));
        EXPECT_EQ(folder, carpeta + "/");
        EXPECT_EQ(destino, carpeta + "/A1.jpg");
        EXPECT_EQ(Lee(destino), jpeg);  // byte for byte
        EXPECT_EQ(Tamanos(carpeta, "A1"), c.esperadas);
    }
    // Nothing under a temporary name is left behind.
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

// A folder written the Windows way, relative to the program folder: the stored
// path keeps that form; the files land under the program folder.
TEST_F(MiniaturasDeArticulo, LaRutaGuardadaConservaLaFormaDeLaCarpeta) {
    Escribe(fuera_.file("foto.jpg"), Jpeg(40, 30));
    std::string carpeta = "Imagenes\\ImagenesWeb", destino;
    ASSERT_TRUE(GenerarMiniaturas(carpeta, fuera_.file("foto.jpg"), "A1", 0, destino, true));
    EXPECT_EQ(carpeta, "Imagenes\\ImagenesWeb\\");
    EXPECT_EQ(destino, "Imagenes\\ImagenesWeb\\A1.jpg");
    EXPECT_TRUE(Existe(programa_.file("Imagenes/ImagenesWeb/A1.jpg")));
    EXPECT_EQ(Tamano(programa_.file("Imagenes/ImagenesWeb/thumbs4/A1.bmp")), QSize(40, 30));
    // Without the forced ending the source's own is kept.
    Escribe(fuera_.file("dibujo.bmp"), Bmp(8, 8));
    ASSERT_TRUE(GenerarMiniaturas(carpeta, fuera_.file("dibujo.bmp"), "B2", 0, destino));
    EXPECT_EQ(destino, "Imagenes\\ImagenesWeb\\B2.bmp");
}

// BMP, JPEG and GIF are pictures by their content whatever their ending; a PNG,
// an icon or a JPEG cut short is none: nothing is copied and the stored picture
// stays as it was, with no message.
TEST_F(MiniaturasDeArticulo, SoloBmpJpegYGifPorSuContenido) {
    const std::string carpeta = fuera_.file("img/");
    struct Caso {
        const char* nombre;
        QByteArray datos;
        bool imagen;
    } casos[] = {
        {"bmp.jpg", Bmp(30, 20), true},
        {"gif.jpg", Gif2x1(), true},
        {"jpeg.bin", Jpeg(30, 20), true},
        {"png.jpg", Png(30, 20), false},
        {"icono.ico", Icono(), false},
        {"cortado.jpg", Jpeg(300, 200).left(Jpeg(300, 200).size() / 2), false},
        {"vacio.jpg", QByteArray(), false},
        {"texto.jpg", QByteArray("no soy una imagen"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray anterior = Jpeg(12, 12);
        Escribe(carpeta + "A1.jpg", anterior);
        Escribe(carpeta + "thumbs4/A1.bmp", Bmp(3, 3));
        Escribe(fuera_.file(c.nombre), c.datos);
        std::string folder = carpeta, destino;
        EXPECT_EQ(GenerarMiniaturas(folder, fuera_.file(c.nombre), "A1", 0, destino, true), c.imagen);
        EXPECT_EQ(Lee(carpeta + "A1.jpg"), c.imagen ? c.datos : anterior);
        EXPECT_EQ(Tamano(carpeta + "thumbs4/A1.bmp") == QSize(3, 3), !c.imagen);
        if (c.datos == Gif2x1()) EXPECT_EQ(Tamano(carpeta + "thumbs0/A1.bmp"), QSize(2, 1));
    }
}

// The source that already is the stored file (the same text, or the same file
// written relative and absolute) is not copied; its thumbnails are rebuilt. A
// name differing in letter case is another file on this system and is copied.
TEST_F(MiniaturasDeArticulo, ElMismoArchivoNoSeCopia) {
    const std::string absoluta = programa_.file("Imagenes/ImagenesWeb/A1.jpg");
    const auto hace = fs::file_time_type::clock::now() - std::chrono::hours(48);
    const std::vector<std::string> mismos = {"Imagenes\\ImagenesWeb\\A1.jpg", absoluta,
                                             programa_.file("Imagenes/ImagenesWeb/../ImagenesWeb/A1.jpg")};
    for (const std::string& origen : mismos) {
        SCOPED_TRACE(origen);
        Escribe(absoluta, Jpeg(50, 40));
        fs::last_write_time(absoluta, hace);
        fs::remove_all(programa_.file("Imagenes/ImagenesWeb/thumbs4"));
        std::string carpeta = "Imagenes\\ImagenesWeb\\", destino;
        ASSERT_TRUE(GenerarMiniaturas(carpeta, origen, "A1", 0, destino, true));
        EXPECT_EQ(fs::last_write_time(absoluta), hace);
        EXPECT_EQ(Tamano(programa_.file("Imagenes/ImagenesWeb/thumbs4/A1.bmp")), QSize(50, 40));
    }
    Escribe(programa_.file("Imagenes/ImagenesWeb/a1.JPG"), Jpeg(7, 7));
    std::string carpeta = "Imagenes\\ImagenesWeb\\", destino;
    ASSERT_TRUE(GenerarMiniaturas(carpeta, "Imagenes\\ImagenesWeb\\a1.JPG", "A1", 0, destino, true));
    EXPECT_EQ(Tamano(absoluta), QSize(7, 7));
}

// A picture of another index has its own file and its own thumbnails.
TEST_F(MiniaturasDeArticulo, IndiceTres) {
    const std::string carpeta = fuera_.file("img/");
    Escribe(fuera_.file("foto.jpg"), Jpeg(40, 40));
    Escribe(fuera_.file("propia.jpg"), Jpeg(5, 5));
    std::string folder = carpeta, destino;
    ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("propia.jpg"), "A1", 0, destino, true));
    ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("foto.jpg"), "A1", 3, destino, true));
    EXPECT_EQ(destino, carpeta + "A1~3.jpg");
    EXPECT_EQ(Tamano(carpeta + "thumbs2/A1~3.bmp"), QSize(40, 40));
    EXPECT_EQ(Tamano(carpeta + "thumbs2/A1.bmp"), QSize(5, 5));
    Escribe(carpeta + "A1~3.PNG", Png(2, 2));
    BorrarImagenesArticulo(carpeta, "A1", 3);
    EXPECT_FALSE(Existe(carpeta + "A1~3.jpg"));
    EXPECT_FALSE(Existe(carpeta + "A1~3.PNG"));
    for (const std::string& m : ArchivosMiniaturas(carpeta, "A1", 3)) EXPECT_FALSE(Existe(m)) << m;
    for (const std::string& m : Archivos(carpeta, "A1")) EXPECT_TRUE(Existe(m)) << m;
}

// Removal finds names without regard to case and touches only the article's own.
TEST_F(MiniaturasDeArticulo, BorrarSoloLoDelArticulo) {
    const std::string carpeta = fuera_.file("img/");
    for (const char* n : {"AB.JPG", "ab.jpeg", "Ab.Gif", "ab.png", "AB.bmp", "thumbs0/ab.BMP", "thumbs4/AB.bmp"})
        Escribe(carpeta + n, "x");
    for (const char* n : {"AB1.jpg", "AB_1.jpg", "xAB.jpg", "AB.jpg.bak", "thumbs0/AB1.bmp", "AB.txt"})
        Escribe(carpeta + n, "x");
    BorrarImagenesArticulo(carpeta, " ab ", 0);
    std::vector<std::string> quedan;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        if (e.is_regular_file()) quedan.push_back(fs::relative(e.path(), carpeta).string());
    EXPECT_THAT(quedan, testing::UnorderedElementsAre("AB1.jpg", "AB_1.jpg", "xAB.jpg", "AB.jpg.bak",
                                                      "thumbs0/AB1.bmp", "AB.txt"));
}

// A code that cannot name a file inside the folder gets no file and removes none.
TEST_F(MiniaturasDeArticulo, CodigosQueNoNombranArchivo) {
    const std::string carpeta = fuera_.file("img/sub/");
    Escribe(fuera_.file("foto.jpg"), Jpeg(10, 10));
    Escribe(fuera_.file("img/x.jpg"), "x");
    for (const std::string& codigo : {std::string(""), std::string("   "), std::string(".."), std::string("."),
                                      std::string("../x"), std::string("a/b"), std::string("a\\b"),
                                      std::string("a\nb"), std::string("a\0b", 3), std::string("a\tb"),
                                      std::string("a\x7f")}) {
        SCOPED_TRACE(codigo);
        std::string folder = carpeta, destino;
        EXPECT_FALSE(GenerarMiniaturas(folder, fuera_.file("foto.jpg"), codigo, 0, destino, true));
        BorrarImagenesArticulo(fuera_.file("img/sub/"), codigo, 0);
    }
    EXPECT_FALSE(Existe(carpeta));
    EXPECT_TRUE(Existe(fuera_.file("img/x.jpg")));
}

// No two pairs of code and index share a file: article 8's second picture and
// article 8_1's first, or the codes written with "~", each keep their own.
TEST(NombreDeImagen, UnNombrePorCodigoEIndice) {
    const struct {
        const char* codigo;
        int indice;
        const char* nombre;
    } casos[] = {
        {"8", 0, "8"},          {" 8 ", 1, "8~1"},     {"8_1", 0, "8_1"},     {"8~1", 0, "8~7E1"},
        {"8~", 1, "8~7E~1"},    {"8~7E", 0, "8~7E7E"}, {"8", 10, "8~10"},     {"8~1", 0, "8~7E1"},
        {"AB.12", 0, "AB.12"},  {"8", -1, ""},         {"a\nb", 0, ""},
    };
    std::map<std::string, std::pair<std::string, int>> vistos;
    for (const auto& c : casos) {
        EXPECT_EQ(NombreImagen(c.codigo, c.indice), c.nombre) << c.codigo << " " << c.indice;
        if (*c.nombre == '\0') continue;
        const auto par = std::make_pair(platform::text::Trim(c.codigo), c.indice);
        const auto [it, nuevo] = vistos.emplace(c.nombre, par);
        EXPECT_TRUE(nuevo || it->second == par) << c.nombre;
    }
}

TEST_F(MiniaturasDeArticulo, ElOrdenNoHaceCompartirArchivos) {
    const std::string carpeta = fuera_.file("img/");
    Escribe(fuera_.file("de8.jpg"), Jpeg(10, 10));
    Escribe(fuera_.file("de8_1.jpg"), Jpeg(30, 30));
    std::string folder = carpeta, destino;
    ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("de8.jpg"), "8", 0, destino, true));
    ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("de8.jpg"), "8", 1, destino, true));
    // A later article "8_1" gets its first picture: 8's pictures stay.
    ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("de8_1.jpg"), "8_1", 0, destino, true));
    for (int indice : {0, 1}) {
        const std::vector<std::string> suyos = Archivos(carpeta, "8", indice);
        EXPECT_EQ(Tamano(suyos[0]), QSize(10, 10)) << suyos[0];
        for (size_t i = 1; i < suyos.size(); ++i) EXPECT_TRUE(Existe(suyos[i])) << suyos[i];
    }
    EXPECT_EQ(Tamano(carpeta + "thumbs4/8_1.bmp"), QSize(30, 30));
    EXPECT_EQ(Tamano(carpeta + "thumbs4/8.bmp"), QSize(10, 10));
    // Removing 8_1's picture leaves 8's two.
    BorrarImagenesArticulo(carpeta, "8_1", 0);
    for (const std::string& m : Archivos(carpeta, "8_1")) EXPECT_FALSE(Existe(m)) << m;
    for (int indice : {0, 1})
        for (const std::string& m : Archivos(carpeta, "8", indice)) EXPECT_TRUE(Existe(m)) << m;
}

// Hidden temporaries a stopped program left: those older than a day go when
// the picture folder is next written; a younger one may be another save's.
TEST_F(MiniaturasDeArticulo, TemporalesViejosSeBorranAlEscribir) {
    const std::string carpeta = fuera_.file("img/");
    const auto antes = fs::file_time_type::clock::now() - std::chrono::hours(25);
    const std::vector<std::string> viejos{carpeta + ".101.jpg.nuevo-a1B2c3", carpeta + "thumbs4/.101.bmp.nuevo-zzzzzz"};
    const std::vector<std::string> quedan{carpeta + ".102.jpg.nuevo-q1w2e3",   // a day has not passed
                                          carpeta + "101.jpg.nuevo-a1B2c3",    // not hidden: not ours
                                          carpeta + ".notas.nuevo-largo123"};  // not six characters
    for (const std::string& v : viejos) {
        Escribe(v, "x");
        fs::last_write_time(v, antes);
    }
    for (const std::string& q : quedan) Escribe(q, "x");
    fs::last_write_time(quedan[1], antes);
    fs::last_write_time(quedan[2], antes);
    Escribe(fuera_.file("foto.jpg"), Jpeg(10, 10));
    std::string folder = carpeta, destino;
    ASSERT_TRUE(GenerarMiniaturas(folder, fuera_.file("foto.jpg"), "7", 0, destino, true));
    for (const std::string& v : viejos) EXPECT_FALSE(Existe(v)) << v;
    for (const std::string& q : quedan) EXPECT_TRUE(Existe(q)) << q;
}

// The picture folder's parent is missing: the folders cannot be made, the copy
// fails with its message and no thumbnail is written.
TEST_F(MiniaturasDeArticulo, SinLaCarpetaPadre) {
    Escribe(fuera_.file("foto.jpg"), Jpeg(10, 10));
    const std::string carpeta = fuera_.file("no/existe/Imagenes");
    op_.AnswerMsgBox(vbOK).Text("No se pudo cargar la imagen " + fuera_.file("foto.jpg") + "\r\nen " + carpeta +
                                "/A1.jpg");
    std::string folder = carpeta, destino;
    EXPECT_FALSE(GenerarMiniaturas(folder, fuera_.file("foto.jpg"), "A1", 0, destino, true));
    EXPECT_FALSE(Existe(fuera_.file("no")));
    // A source that is not there: the same message.
    op_.AnswerMsgBox(vbOK).TextContains("No se pudo cargar la imagen /no/hay.jpg");
    folder = fuera_.file("img");
    EXPECT_FALSE(GenerarMiniaturas(folder, "/no/hay.jpg", "A1", 0, destino, true));
}

// Prepared files stay under hidden names until applied; discarded, nothing is left.
TEST_F(MiniaturasDeArticulo, PreparadasHastaAplicarse) {
    const std::string carpeta = fuera_.file("img/");
    Escribe(fuera_.file("foto.jpg"), Jpeg(10, 10));
    {
        std::string folder = carpeta;
        MiniaturasPreparadas p = PreparaMiniaturas(folder, fuera_.file("foto.jpg"), "A1", 0, true);
        EXPECT_TRUE(p.Listo);
        EXPECT_FALSE(Existe(carpeta + "A1.jpg"));
        p.Descarta();
    }
    long archivos = 0;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) archivos += e.is_regular_file();
    EXPECT_EQ(archivos, 0);
    std::string folder = carpeta;
    MiniaturasPreparadas p = PreparaMiniaturas(folder, fuera_.file("foto.jpg"), "A1", 0, true);
    p.Aplica();
    EXPECT_TRUE(Existe(carpeta + "A1.jpg"));
    EXPECT_TRUE(Existe(carpeta + "thumbs0/A1.bmp"));
}

TEST(NombresDeImagen, NormalizaNombreImagen) {
    const std::pair<const char*, const char*> casos[] = {
        {"AB.12", "AB_12"},       {"foto.a.jpg", "foto_a.jpg"}, {"x.jpeg", "x"},     {"ABC.JPG", "ABC_JPG"},
        {"a.b.gif", "a_b.gif"},   {"A.1", "A_1"},               {"101", "101"},      {"p.png", "p.png"},
        {"q.bmp", "q.bmp"},       {"xjpeg", "xjpeg"},           {"a.b.jpg ", "a_b_jpg "}, {"", ""},
    };
    for (const auto& [nombre, esperado] : casos) EXPECT_EQ(NormalizaNombreImagen(nombre), esperado) << nombre;
}

TEST_F(MiniaturasDeArticulo, RutaAbsoluta) {
    const std::string p = programa_.path();
    const std::pair<std::string, std::string> casos[] = {
        {"Imagenes\\ImagenesWeb\\", p + "Imagenes/ImagenesWeb/"},
        {"Imagenes\\ImagenesWeb\\0001.jpg", p + "Imagenes/ImagenesWeb/0001.jpg"},
        {"/srv/Fotos", "/srv/Fotos/"},
        {"Mis.Fotos", p + "Mis.Fotos"},  // a dot: taken as a file
        {"ab", ""},
        {"", ""},
        {"\\\\servidor\\fotos\\a.jpg", "//servidor/fotos/a.jpg"},  // no mapping configured
    };
    for (const auto& [ruta, absoluta] : casos) EXPECT_EQ(RutaAbsoluta(ruta), absoluta) << ruta;
    Configura("MapeoRutas", "\\\\servidor\\fotos=/mnt/fotos");
    EXPECT_EQ(RutaAbsoluta("\\\\servidor\\fotos\\a.jpg"), "/mnt/fotos/a.jpg");
    // A file without an ending is still a file on disk.
    EXPECT_EQ(RutaEnDisco("fotos\\sin_final"), p + "fotos/sin_final");
    EXPECT_EQ(CarpetaEnDisco(""), p);
}

TEST(CargaDeImagen, ArchivosBuscadosEnOrden) {
    auto c = CandidatosImagen("/img", "101", true);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].ruta, "/img/thumbs4/101.bmp");
    EXPECT_TRUE(c[0].miniatura);
    EXPECT_EQ(c[1].ruta, "/img/thumbs4/101.jpg");
    EXPECT_EQ(c[2].ruta, "/img/101.bmp");
    EXPECT_FALSE(c[2].miniatura);
    EXPECT_EQ(c[3].ruta, "/img/101.jpg");
    // Without a stored picture path only the full pictures are looked for.
    c = CandidatosImagen("/img/", "101", false);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].ruta, "/img/101.bmp");
    // A code that would leave the folder finds nothing.
    for (const char* malo : {"../x", "a/b", "a\\b", "..", "a\nb"})
        EXPECT_TRUE(CandidatosImagen("/img", malo, true).empty());
    // A code holding "~": its own name first, then the one it was stored under before.
    c = CandidatosImagen("/img", "A~1", true);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].ruta, "/img/thumbs4/A~7E1.bmp");
    EXPECT_EQ(c[3].ruta, "/img/A~7E1.jpg");
    EXPECT_EQ(c[4].ruta, "/img/A~1.bmp");
    EXPECT_EQ(c[5].ruta, "/img/A~1.jpg");
    EXPECT_FALSE(c[5].miniatura);
}

TEST(CargaDeImagen, NombreDeArchivoSinMayusculas) {
    testsupport::TestFolder carpeta;
    std::ofstream(carpeta.file("Abc.JPG")) << "x";
    std::ofstream(carpeta.file("abc.jpg.x")) << "x";
    EXPECT_EQ(BuscaArchivoSinMayusculas(carpeta.path(), "abc.jpg"), carpeta.path() + "Abc.JPG");
    EXPECT_EQ(BuscaArchivoSinMayusculas(carpeta.path(), "otro.jpg"), carpeta.path() + "otro.jpg");
    std::ofstream(carpeta.file("abc.jpg")) << "x";
    EXPECT_EQ(BuscaArchivoSinMayusculas(carpeta.path(), "abc.jpg"), carpeta.path() + "abc.jpg");
}

}  // namespace
