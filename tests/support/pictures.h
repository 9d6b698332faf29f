// Where the window tests leave their pictures: the build folder's
// window_pictures/, made on first use.
#pragma once

#include <QDir>
#include <QString>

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

}  // namespace testsupport
