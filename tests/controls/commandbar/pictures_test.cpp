// Pictures of the side bar in each of the five colour styles, drawn offscreen
// into <build>/side_bar_pictures/ for a person to look at: a vertical bar as
// the item windows set it up (icons, hover, active, disabled, badge, attention
// mark, check box), a horizontal strip and the title-only buttons.
#include <gmock/gmock.h>

#include <QDir>
#include <QPainter>
#include <QPixmap>

#include "controls/commandbar/bar_fixture.h"

namespace bartest {
namespace {

using controls::PropertyBag;
using controls::UtilBriv;

class BarPictures : public BarTest {
protected:
    // A bar created from an empty stored form, as a window creates it, with
    // Qt's own text metrics and the icons shipped with the program.
    std::unique_ptr<UtilBriv> HostBar(int style, int w, int h) {
        auto bar = std::make_unique<UtilBriv>();
        bar->SetTwipsPerPixel(15);
        bar->resize(w, h);
        bar->ReadProperties(PropertyBag());
        bar->SetEstilo(style);
        return bar;
    }
    static QColor Colour(long c) { return QColor(controls::RedOf(c), controls::GreenOf(c), controls::BlueOf(c)); }
};

TEST_F(BarPictures, OneBarPerColourStyle) {
    const QString folder = QString::fromUtf8(QUENDARIL_BUILD_DIR "/side_bar_pictures/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int style = 1; style <= 5; ++style) {
        auto side = HostBar(style, 68, 760);
        side->SetGroupBreakAfterTag("CERRAR");
        side->SetGroupGap(460);
        side->AddItem("CARGARAPIDA", "Carga Rapida", "CARGA RAPIDA");
        side->SetItemVisible("PLANILLA", true);
        side->SetItemVisible("IMPRESORA", true);
        side->SetItemChecked("IMPRESORA", true);
        side->SetItemEnabled("BORRAR", false);
        side->SetItemBadge("CONSULTAR", 3);
        side->SetItemAttention("REPORTE", true);
        side->SetActive("NUEVO");
        side->SetHoverIndex(side->FindItemIndex("GRABAR"));

        auto strip = HostBar(style, 520, 64);
        strip->LoadDefaultItemsReportes();
        strip->SetTopOffset(110);
        strip->RefreshIcons();
        strip->SetItemBadge("PANTALLA", 120);

        auto titles = HostBar(style, 520, 130);
        titles->SetSoloTitulo(true);
        titles->SetItemVisible("PLANILLA", true);
        titles->SetActive("GRABAR");
        titles->SetItemEnabled("BORRAR", false);

        QImage picture(620, 780, QImage::Format_RGB32);
        picture.fill(QColor(236, 236, 236));
        QPainter p(&picture);
        p.drawPixmap(10, 10, side->grab());
        p.drawPixmap(90, 10, strip->grab());
        p.drawPixmap(90, 90, titles->grab());
        p.setPen(Qt::black);
        p.drawText(QRect(90, 240, 520, 20), Qt::AlignLeft, QString("Estilo %1").arg(style));
        p.end();

        const QString file = folder + QString("side_bar_style_%1.png").arg(style);
        ASSERT_TRUE(picture.save(file, "PNG")) << file.toStdString();

        // What the picture shows: the style's colour around the items, and icons drawn on the tiles.
        const QImage saved(file);
        ASSERT_EQ(saved.size(), QSize(620, 780));
        EXPECT_EQ(saved.pixelColor(12, 12), Colour(side->PanelBackColor())) << style;
        const QRectF tile = side->Elements(side->FindItemIndex("GRABAR")).tile.rect;
        const QRect tilePx(10 + static_cast<int>(tile.left() / 15), 10 + static_cast<int>(tile.top() / 15),
                           static_cast<int>(tile.width() / 15), static_cast<int>(tile.height() / 15));
        int drawn = 0;
        for (int y = tilePx.top(); y < tilePx.bottom(); ++y)
            for (int x = tilePx.left(); x < tilePx.right(); ++x)
                if (saved.pixelColor(x, y) != Colour(side->Elements(side->FindItemIndex("GRABAR")).tile.backColor))
                    ++drawn;
        EXPECT_GT(drawn, 100) << "no icon on the GRABAR tile in style " << style;
    }
}

}  // namespace
}  // namespace bartest
