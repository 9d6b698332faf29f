// Writes the side bar's pictograms (KEY.png, KEY_over.png, KEY_dis.png) into
// the folder given, 64 pixels square.
#include <QGuiApplication>

#include <cstdio>

#include "controls/commandbar/icon_art.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: side_bar_icons <folder>\n");
        return 2;
    }
    const QStringList written = controls::WriteSideBarIcons(QString::fromLocal8Bit(argv[1]), 64);
    if (written.isEmpty()) {
        std::fprintf(stderr, "side_bar_icons: cannot write into %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld files written\n", static_cast<long long>(written.size()));
    return 0;
}
