#include "app/demo_pictures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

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
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(120, 60, 16, 120);                  // the blade
    return img;
}

// LZW codes of `bits` bits, low bit first, in sub-blocks of at most 255 bytes.
class EscritorLzw {
public:
    explicit EscritorLzw(QByteArray& salida) : salida_(salida) {}
    void Codigo(int codigo, int bits) {
        acumulado_ |= static_cast<uint32_t>(codigo) << cuenta_;
        cuenta_ += bits;
        while (cuenta_ >= 8) {
            Byte(static_cast<char>(acumulado_ & 0xFF));
            acumulado_ >>= 8;
            cuenta_ -= 8;
        }
    }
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
    void Vuelca() {
        salida_.append(static_cast<char>(bloque_.size()));
        salida_.append(bloque_);
        bloque_.clear();
    }
    QByteArray& salida_;
    QByteArray bloque_;
    uint32_t acumulado_ = 0;
    int cuenta_ = 0;
};

void Escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(datos);
}

}  // namespace

QByteArray ComoGif(const QImage& imagen) {
    const QImage ind = imagen.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QVector<QRgb> colores = ind.colorTable();
    colores.resize(256);
    QByteArray g("GIF89a");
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
    g.append('\0');
    g.append(static_cast<char>(8));  // minimum code size
    // Every pixel as a code of its own, the table cleared before it would need
    // wider codes: a plain encoding every reader takes.
    constexpr int kLimpia = 256, kFin = 257, kPorTramo = 250;
    EscritorLzw lzw(g);
    int enTramo = kPorTramo;
    for (int y = 0; y < ind.height(); ++y) {
        const uchar* fila = ind.constScanLine(y);
        for (int x = 0; x < ind.width(); ++x) {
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
        if (!QFileInfo::exists(ruta)) {
            const QImage img = Destornillador(d.fondo, d.mango);
            if (std::string(d.codigo) == "102")
                Escribe(ruta, ComoGif(img));
            else
                img.save(ruta, std::string(d.codigo) == "101" ? "JPG" : "BMP");
        }
        std::string folder = carpeta, destino;
        items::imagenes::GenerarMiniaturas(folder, ruta.toStdString(), d.codigo, 0, destino,
                                           std::string(d.codigo) != "103");
    }
}

}  // namespace app
