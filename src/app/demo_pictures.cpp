/*
 * Draws the demo pictures with QPainter and stores them in the data folder, leaving alone the ones
 * already there. The article pictures are written in several formats, one through a small GIF
 * encoder kept here, and thumbnails are then made from each. The voucher pictures and the shop's
 * logo contain text, so a Qt GUI application must exist before they are drawn.
 */
#include "app/demo_pictures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QVector>

#include <string>

#include "items/pictures/article_pictures.h"
#include "platform/util/paths.h"

namespace app {

namespace {

// A screwdriver on a plain ground.
QImage Destornillador(QColor fondo, QColor mango) {
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(fondo);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(mango);
    p.drawRoundedRect(40, 100, 240, 40, 12, 12);  // the handle
    // Drawn after the handle, so the blade covers it where the two cross.
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(120, 60, 16, 120);                  // the blade
    return img;
}

// LZW codes of `bits` bits, low bit first, in sub-blocks of at most 255 bytes.
class EscritorLzw {
public:
    // Keeps a reference, so the output array must outlive the writer, and nothing else may append
    // to it until Cierra.
    explicit EscritorLzw(QByteArray& salida) : salida_(salida) {}
    // New bits go above those still waiting, and full bytes leave from the bottom. With 9-bit
    // codes 256 and then 5, the first emits 0x00 and leaves a single 1 bit; the second makes 5 * 2
    // + 1 = 11, emits 0x0B and leaves two zero bits.
    void Codigo(int codigo, int bits) {
        acumulado_ |= static_cast<uint32_t>(codigo) << cuenta_;
        cuenta_ += bits;
        while (cuenta_ >= 8) {
            Byte(static_cast<char>(acumulado_ & 0xFF));
            acumulado_ >>= 8;
            cuenta_ -= 8;
        }
    }
    // Call once, after the last code. It pads the remaining bits with zeros to a full byte, writes
    // the unfinished sub-block and ends the data with a block of length zero, without which a
    // reader would take the bytes that follow for more data.
    void Cierra() {
        if (cuenta_ > 0) Byte(static_cast<char>(acumulado_ & 0xFF));
        if (!bloque_.isEmpty()) Vuelca();
        salida_.append('\0');
    }

private:
    void Byte(char b) {
        bloque_.append(b);
        if (bloque_.size() == 255) Vuelca();
    }
    // The length goes first in a single byte, which is why Byte empties the block at 255.
    void Vuelca() {
        salida_.append(static_cast<char>(bloque_.size()));
        salida_.append(bloque_);
        bloque_.clear();
    }
    QByteArray& salida_;
    QByteArray bloque_;
    uint32_t acumulado_ = 0;
    // Bits waiting in acumulado_, from 0 to 7 between calls.
    int cuenta_ = 0;
};

// If the file cannot be opened nothing is written and the caller is not told.
void Escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(datos);
}

}  // namespace

QByteArray ComoGif(const QImage& imagen) {
    const QImage ind = imagen.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QVector<QRgb> colores = ind.colorTable();
    // The header announces 256 colours, so a shorter table is filled up with black entries;
    // otherwise readers would take image data for colours.
    colores.resize(256);
    QByteArray g("GIF89a");
    // GIF stores 16-bit numbers low byte first: a width of 320 goes out as 0x40, 0x01.
    const auto palabra = [&](int v) {
        g.append(static_cast<char>(v & 0xFF));
        g.append(static_cast<char>((v >> 8) & 0xFF));
    };
    palabra(ind.width());
    palabra(ind.height());
    g.append(static_cast<char>(0xF7));  // a global table of 256 colours
    g.append('\0');
    g.append('\0');
    for (QRgb c : colores) {
        g.append(static_cast<char>(qRed(c)));
        g.append(static_cast<char>(qGreen(c)));
        g.append(static_cast<char>(qBlue(c)));
    }
    g.append(',');
    palabra(0);
    palabra(0);
    palabra(ind.width());
    palabra(ind.height());
    // No local colour table and no interlacing, so the pixels use the global table and follow from
    // top to bottom.
    g.append('\0');
    // With 8 bits, codes 0 to 255 are the pixels themselves, 256 clears, 257 ends and every code
    // starts 9 bits wide.
    g.append(static_cast<char>(8));  // minimum code size
    // Every pixel as a code of its own, the table cleared before it would need
    // wider codes: a plain encoding every reader takes.
    constexpr int kLimpia = 256, kFin = 257, kPorTramo = 250;
    EscritorLzw lzw(g);
    // Starts as if a run were full, so the very first code is a clear.
    int enTramo = kPorTramo;
    for (int y = 0; y < ind.height(); ++y) {
        const uchar* fila = ind.constScanLine(y);
        for (int x = 0; x < ind.width(); ++x) {
            // A reader adds one table entry per code after the first one since a clear. 250 pixels
            // add 249, numbers 258 to 506, which stays under 512, where codes would grow to 10
            // bits.
            if (enTramo == kPorTramo) {
                lzw.Codigo(kLimpia, 9);
                enTramo = 0;
            }
            lzw.Codigo(fila[x], 9);
            ++enTramo;
        }
    }
    lzw.Codigo(kFin, 9);
    lzw.Cierra();
    g.append(';');
    return g;
}

void EscribeImagenesDemo() {
    const std::string carpeta = platform::DataFolder() + "Imagenes/ImagenesWeb/";
    if (!QDir().mkpath(QString::fromStdString(carpeta))) return;
    struct Demo {
        const char* codigo;
        const char* archivo;
        QColor fondo, mango;
    };
    const Demo demos[] = {{"101", "101.jpg", QColor(230, 230, 240), QColor(200, 40, 40)},
                          {"102", "102.jpg", QColor(240, 235, 220), QColor(230, 180, 20)},
                          {"103", "103.bmp", QColor(225, 240, 225), QColor(40, 120, 200)}};
    for (const Demo& d : demos) {
        const QString ruta = QString::fromStdString(carpeta) + d.archivo;
        // Only the picture itself is kept if present; the thumbnails below are requested on every
        // call.
        if (!QFileInfo::exists(ruta)) {
            const QImage img = Destornillador(d.fondo, d.mango);
            // 102 gets GIF bytes although its file is named .jpg, while 101 is a real JPEG and 103
            // a BMP.
            if (std::string(d.codigo) == "102")
                Escribe(ruta, ComoGif(img));
            else
                img.save(ruta, std::string(d.codigo) == "101" ? "JPG" : "BMP");
        }
        // Fresh copies for each picture, so whatever the call does to them does not reach carpeta
        // or the next round.
        std::string folder = carpeta, destino;
        items::imagenes::GenerarMiniaturas(folder, ruta.toStdString(), d.codigo, 0, destino,
                                           std::string(d.codigo) != "103");
    }
}

void EscribeImagenesComprobantes() {
    const QString datos = QString::fromStdString(platform::DataFolder());
    const QString imagenes = datos + "Imagenes/ImagenesWeb/";
    // Without this folder nothing is written, not even the authority pictures, which go directly
    // into the data folder.
    if (!QDir().mkpath(imagenes)) return;
    // The authority's picture: its name in white on its colour, as the forms
    // print it beside the QR code.
    const auto autoridad = [](const QString& nombre, QColor color) {
        QImage img(240, 96, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(4, 4, 232, 88, 10, 10);
        p.setPen(Qt::white);
        QFont letra("Sans", 30, QFont::Bold);
        p.setFont(letra);
        p.drawText(QRect(4, 4, 232, 60), Qt::AlignCenter, nombre);
        letra.setPointSize(9);
        letra.setBold(false);
        // The painter holds its own copy of the font, so the smaller size counts only once it is
        // set again.
        p.setFont(letra);
        p.drawText(QRect(4, 60, 232, 28), Qt::AlignCenter, "Comprobante Autorizado");
        return img;
    };
    if (!QFileInfo::exists(datos + "AFIP.PNG")) autoridad("AFIP", QColor(0, 84, 147)).save(datos + "AFIP.PNG", "PNG");
    if (!QFileInfo::exists(datos + "ARCA.PNG")) autoridad("ARCA", QColor(0, 122, 94)).save(datos + "ARCA.PNG", "PNG");
    // The hardware store's logo: a nut and the firm's name.
    if (!QFileInfo::exists(imagenes + "logo.jpg")) {
        QImage img(360, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 4));
        p.setBrush(QColor(230, 140, 30));
        const QPointF hexagono[] = {{60, 15}, {103, 37}, {103, 83}, {60, 105}, {17, 83}, {17, 37}};
        p.drawPolygon(hexagono, 6);
        p.setBrush(Qt::white);
        // The white circle over the hexagon's centre (60, 60) makes the hole of the nut.
        p.drawEllipse(QPointF(60, 60), 18, 18);
        p.setPen(QColor(40, 40, 40));
        p.setFont(QFont("Sans", 24, QFont::Bold));
        p.drawText(QRect(120, 20, 235, 80), Qt::AlignVCenter | Qt::AlignLeft, "Ferreteria\nQuendaril");
        img.save(imagenes + "logo.jpg", "JPG");
    }
}

}  // namespace app
