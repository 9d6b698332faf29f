// Where the window tests leave their pictures: the build folder's
// window_pictures/, made on first use; a widget's picture left there.
#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

// The folder, with its closing slash.
inline QString CarpetaDeFotos() {
    static const QString carpeta = [] {
        const QString c = QString::fromUtf8(QUENDARIL_BUILD_DIR "/window_pictures/");
        QDir().mkpath(c);
        return c;
    }();
    return carpeta;
}

// The widget shown, let paint, and its picture saved in the folder as
// `nombre`.png; false when no picture was taken or it could not be saved.
inline bool GuardaFoto(QWidget& w, const QString& nombre) {
    w.show();
    QApplication::processEvents();
    const QImage imagen = w.grab().toImage();
    return !imagen.isNull() && imagen.save(CarpetaDeFotos() + nombre + ".png", "PNG");
}

}  // namespace testsupport
