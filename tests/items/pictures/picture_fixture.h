// Pictures for the tests of the picture routines: JPEG, BMP and GIF bytes of a
// given size, a PNG and an icon (no pictures here), files written and read back,
// and the demo database as the main connection with the program folder in a
// scratch folder.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "session/config_fixture.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace picturetest {

// A picture of w x h: a coloured ground with a black bar, so a fitted copy can
// be told from a stretched one.
inline QImage Dibujo(int w, int h, QColor fondo = QColor(40, 120, 200)) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fondo);
    QPainter p(&img);
    p.fillRect(QRect(w / 4, h / 4, w / 2, h / 2), Qt::black);
    return img;
}

inline QByteArray Bytes(const QImage& img, const char* formato) {
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, formato);
    return b;
}

inline QByteArray Jpeg(int w, int h) { return Bytes(Dibujo(w, h), "JPG"); }
inline QByteArray Bmp(int w, int h) { return Bytes(Dibujo(w, h), "BMP"); }
inline QByteArray Png(int w, int h) { return Bytes(Dibujo(w, h), "PNG"); }

// A GIF of 2 x 1 pixels, red and blue.
inline QByteArray Gif2x1() {
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00,
                                 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                 0x02, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x0A, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

// An icon file: its header and one 16 x 16 entry.
inline QByteArray Icono() {
    QByteArray b("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00", 14);
    b.append(Bmp(16, 16).mid(14));
    return b;
}

inline void Escribe(const std::string& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(QString::fromStdString(ruta)).absolutePath());
    QFile f(QString::fromStdString(ruta));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta;
    f.write(datos);
}

inline QByteArray Lee(const std::string& ruta) {
    QFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::ReadOnly)) return "<no existe>";
    return f.readAll();
}

inline bool Existe(const std::string& ruta) { return QFileInfo::exists(QString::fromStdString(ruta)); }

// The size of the picture a file holds; (-1, -1) when it holds none.
inline QSize Tamano(const std::string& ruta) {
    const QImage img(QString::fromStdString(ruta));
    return img.isNull() ? QSize(-1, -1) : img.size();
}

inline bool EsBmp(const std::string& ruta) { return Lee(ruta).startsWith("BM"); }

// The demo database and a scripted operator (every prompt scripted), with the
// program folder in a scratch folder.
class ConImagenes : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", programa_.path());
    }
    void TearDown() override {
        hogar_.reset();
        ConBaseDeDatos::TearDown();
    }
    // A setting of group DATOS (blank: no row).
    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        if (!valor.empty())
            Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                    "')");
        session::ReiniciaConfiguracion();
    }

    testsupport::TestFolder programa_, fuera_;
    std::unique_ptr<testsupport::EnvGuard> hogar_;
};

}  // namespace picturetest
