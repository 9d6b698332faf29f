// Icon folder, icon files per state, caches and the pictograms shipped with
// the program.
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <filesystem>

#include "controls/commandbar/bar_fixture.h"
#include "controls/commandbar/icon_art.h"

namespace bartest {
namespace {

using controls::DrawOp;
using controls::UtilBriv;

// Checks how the bar finds, chooses and draws icon files. A folder is resolved first, the files
// named after each item's key are looked up in it, and the item's state then selects the normal,
// hover or disabled file that is scaled into the tile. Because a bar remembers its look-ups, the
// tests write their image files before calling BarOnIcons, which creates a bar and loads from the
// private icon folder. The last tests cover the shipped pictograms and the generator that writes
// them.
class BarIcons : public BarTest {
protected:
    std::string IconDir() { return icons_.path(); }
    std::unique_ptr<UtilBriv> BarOnIcons() {
        auto bar = NewBar();
        bar->LoadIconsFromFolder(QString::fromStdString(IconDir()));
        return bar;
    }
    // Returns the first image operation, or null when the element draws none. The pointer goes
    // into the element's own list, so it must not outlive that element or a change to its drawing.
    static const DrawOp* ImageOp(const controls::DisplayElement& e) {
        for (const DrawOp& op : e.drawing)
            if (op.kind == DrawOp::Kind::Image) return &op;
        return nullptr;
    }
    testsupport::TestFolder icons_;
};

TEST_F(BarIcons, ANormalIconAloneSetsIconModeAndIsDrawnScaledAndCentred) {
    WritePng(icons_.file("NUEVO.png"), 100, 50);
    auto bar = BarOnIcons();
    const auto nuevo = bar->Slot(0);
    EXPECT_EQ(nuevo.iconFile.toStdString(), icons_.file("NUEVO.png"));
    EXPECT_TRUE(nuevo.iconOverFile.isEmpty());
    EXPECT_TRUE(nuevo.iconDisFile.isEmpty());
    EXPECT_TRUE(nuevo.iconMode);
    // A PNG is drawn from its file through the bitmap path, so the picture field stays empty.
    EXPECT_TRUE(nuevo.iconPicture.isNull());
    const auto& e = bar->Elements(0);
    EXPECT_TRUE(e.icon.visible);
    EXPECT_FALSE(e.caption.wordWrap);  // caption under the icon
    EXPECT_EQ(e.caption.rect.top(), e.tile.rect.bottom() + 10);
    // 100 x 50 scaled into 42 x 42 pixels keeps its proportions, centred in the 56 x 35 pixel box.
    const DrawOp* image = ImageOp(e.icon);
    ASSERT_NE(image, nullptr);
    // The scale is 42 / 100 = 0.42, which makes the height 50 x 0.42 = 21. The margins are (56 -
    // 42) / 2 = 7 and (35 - 21) / 2 = 7.
    EXPECT_EQ(image->pixelRect, QRect(7, 7, 42, 21));
    EXPECT_EQ(image->image.size(), QSize(42, 21));
    // Other items keep the caption tile.
    EXPECT_FALSE(bar->Slot(1).iconMode);
    EXPECT_FALSE(bar->Elements(1).icon.visible);
}

TEST_F(BarIcons, TheFileForEachState) {
    WritePng(icons_.file("GRABAR.png"), 42, 42, Qt::red);
    // The path keeps the spelling found on disk, which matters on file systems that distinguish
    // case.
    WritePng(icons_.file("grabar_OVER.PNG"), 42, 42, Qt::green);  // names without regard to case
    WritePng(icons_.file("GRABAR_dis.png"), 42, 42, Qt::gray);
    auto bar = BarOnIcons();
    const int g = bar->FindItemIndex("GRABAR");
    const QString normal = QString::fromStdString(icons_.file("GRABAR.png"));
    const QString over = QString::fromStdString(icons_.file("grabar_OVER.PNG"));
    const QString dis = QString::fromStdString(icons_.file("GRABAR_dis.png"));
    EXPECT_EQ(bar->CurrentIconFile(g), normal);
    EXPECT_EQ(bar->Slot(g).iconOverFile, over);
    bar->SetHoverIndex(g);
    EXPECT_EQ(bar->CurrentIconFile(g), over);
    // The files are already 42 x 42, so no scaling blends their colours, and any inner pixel shows
    // which file was drawn.
    EXPECT_EQ(ImageOp(bar->Elements(g).icon)->image.pixelColor(20, 20), QColor(Qt::green));
    bar->SetHoverIndex(-1);
    bar->SetActive("GRABAR");
    // An active item uses the hover file even without the mouse over it.
    EXPECT_EQ(bar->CurrentIconFile(g), over);
    // The item is still active here, so this shows that disabled takes precedence over active.
    bar->SetEnabled(false);
    EXPECT_EQ(bar->CurrentIconFile(g), dis);
    // The bar is enabled again first, so that the next result comes from the item's own state.
    bar->SetEnabled(true);
    bar->SetItemEnabled("GRABAR", false);
    EXPECT_EQ(bar->CurrentIconFile(g), dis);
    EXPECT_EQ(ImageOp(bar->Elements(g).icon)->image.pixelColor(20, 20), QColor(Qt::gray));
    EXPECT_EQ(bar->CurrentIconFile(-1), "");
}

TEST_F(BarIcons, AHoverFileWithoutANormalOneLeavesTheCaptionTile) {
    WritePng(icons_.file("BORRAR_over.png"));
    auto bar = BarOnIcons();
    const auto borrar = bar->Slot(bar->FindItemIndex("BORRAR"));
    EXPECT_FALSE(borrar.iconOverFile.isEmpty());
    EXPECT_TRUE(borrar.iconFile.isEmpty());
    // Icon mode depends on the normal file alone; the hover file is recorded but cannot switch the
    // tile over.
    EXPECT_FALSE(borrar.iconMode);
}

TEST_F(BarIcons, OtherPictureFormatsAreLoadedAsPictures) {
    QImage bmp(30, 30, QImage::Format_RGB32);
    bmp.fill(Qt::blue);
    ASSERT_TRUE(bmp.save(QString::fromStdString(icons_.file("x.bmp")), "BMP"));
    // The PNG loader refuses the bitmap, and the general loader accepts it. A missing file gives a
    // null picture instead of an error.
    EXPECT_TRUE(UtilBriv::PngToPicture(QString::fromStdString(icons_.file("x.bmp"))).isNull());
    EXPECT_FALSE(UtilBriv::LoadPictureFile(QString::fromStdString(icons_.file("x.bmp"))).isNull());
    EXPECT_TRUE(UtilBriv::LoadPictureFile(QString::fromStdString(icons_.file("none.gif"))).isNull());
}

TEST_F(BarIcons, FolderSearchOrder) {
    auto bar = NewBar();
    const std::string data = home_.path();
    // A folder that does not exist is passed over; with nothing in the data
    // folder the icons shipped with the program are used.
    bar->SetImageFolder("/no/such/folder");
    // The property is normalised with a closing slash even when the folder does not exist;
    // existence is only tested when resolving.
    EXPECT_EQ(bar->ImageFolder(), "/no/such/folder/");
    EXPECT_EQ(bar->ResolveIconFolder(), UtilBriv::ShippedIconFolder());
    ASSERT_FALSE(UtilBriv::ShippedIconFolder().isEmpty());
    // The data folder's sub-folders, "img_menu" first.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data + "images/img_menu")));
    EXPECT_EQ(bar->ResolveIconFolder().toStdString(), data + "images/img_menu/");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data + "imagenes/img_menu")));
    EXPECT_EQ(bar->ResolveIconFolder().toStdString(), data + "imagenes/img_menu/");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data + "img_menu")));
    EXPECT_EQ(bar->ResolveIconFolder().toStdString(), data + "img_menu/");
    // An existing ImageFolder comes first.
    bar->SetImageFolder(QString::fromStdString(IconDir()));
    EXPECT_EQ(bar->ResolveIconFolder().toStdString(), IconDir());
}

TEST_F(BarIcons, FoldersAreNormalised) {
    EXPECT_EQ(UtilBriv::NormalizeFolder("  /srv/iconos "), "/srv/iconos/");
    EXPECT_EQ(UtilBriv::NormalizeFolder("/srv/iconos/"), "/srv/iconos/");
    // The separator added is the kind the path already uses, so a backslash path ends in a
    // backslash.
    EXPECT_EQ(UtilBriv::NormalizeFolder("C:\\Sistema\\img_menu"), "C:\\Sistema\\img_menu\\");
    // A blank path stays empty; adding a slash would turn it into the root folder.
    EXPECT_EQ(UtilBriv::NormalizeFolder("   "), "");
    EXPECT_FALSE(UtilBriv::FolderExists(""));
}

TEST_F(BarIcons, LookUpsAreRememberedForTheLifeOfTheBar) {
    auto bar = BarOnIcons();
    EXPECT_FALSE(bar->Slot(0).iconMode);
    WritePng(icons_.file("NUEVO.png"));  // created after the first look-up
    // A failed look-up is remembered too, and refreshing does not discard it. Only a new bar sees
    // the file.
    bar->RefreshIcons();
    EXPECT_FALSE(bar->Slot(0).iconMode);
    auto fresh = BarOnIcons();
    EXPECT_TRUE(fresh->Slot(0).iconMode);

    const QString path = QString::fromStdString(icons_.file("NUEVO.png"));
    int w = 0, h = 0;
    EXPECT_TRUE(fresh->GetImageSizeCached(path, w, h));
    EXPECT_EQ(QSize(w, h), QSize(100, 50));
    WritePng(icons_.file("NUEVO.png"), 10, 10);
    // The file is now 10 x 10, yet the size first read is returned.
    EXPECT_TRUE(fresh->GetImageSizeCached(path, w, h));
    EXPECT_EQ(QSize(w, h), QSize(100, 50));
    // A zero width gives a null bitmap, so callers have to check the result.
    EXPECT_TRUE(fresh->GetScaledBitmapCached(path, 0, 20).isNull());
    EXPECT_EQ(fresh->GetScaledBitmapCached(path, 20, 10).size(), QSize(20, 10));
}

TEST_F(BarIcons, ShowingAHiddenItemLoadsItsIcon) {
    WritePng(icons_.file("PLANILLA.png"));
    auto bar = BarOnIcons();
    const int planilla = bar->FindItemIndex("PLANILLA");
    EXPECT_FALSE(bar->Slot(planilla).iconMode);  // hidden: files named, icon not loaded
    EXPECT_FALSE(bar->Slot(planilla).iconFile.isEmpty());
    // Showing the item is enough to load its icon; the folder is not loaded again by the test.
    bar->SetItemVisible("PLANILLA", true);
    EXPECT_TRUE(bar->Slot(planilla).iconMode);
    EXPECT_TRUE(bar->Elements(planilla).icon.visible);
}

TEST_F(BarIcons, ThePictogramsShippedWithTheProgram) {
    const QString folder = QString::fromUtf8(QUENDARIL_SOURCE_DIR "/data/icons/");
    ASSERT_EQ(controls::SideBarIconKeys().size(), 19);
    for (const QString& key : controls::SideBarIconKeys()) {
        // The index of an icon is its position in the key list, so the two must keep the same
        // order.
        EXPECT_EQ(UtilBriv::BaseIconIndex(key), controls::SideBarIconKeys().indexOf(key));
        for (const char* suffix : {"", "_over", "_dis"}) {
            const QString file = folder + key + suffix + ".png";
            // The reader takes format and size from the file's content, so a file with the wrong
            // type under a .png name would be noticed.
            QImageReader reader(file);
            EXPECT_EQ(reader.format(), "png") << file.toStdString();
            EXPECT_EQ(reader.size(), QSize(64, 64)) << file.toStdString();
        }
        // Each state is drawn differently.
        EXPECT_NE(controls::DrawSideBarIcon(key, controls::IconState::Normal, 32),
                  controls::DrawSideBarIcon(key, controls::IconState::Disabled, 32));
    }
    // A key outside the list has no pictogram and gives a null image.
    EXPECT_TRUE(controls::DrawSideBarIcon("CARGARAPIDA", controls::IconState::Normal, 32).isNull());

    // A bar with nothing in the data folder shows them.
    auto bar = NewBar();
    // NewBar points the bar at an existing empty folder, which would win the search. Clearing it
    // lets the search reach the shipped icons.
    bar->SetImageFolder("");
    for (int i = 0; i < bar->Count(); ++i) {
        // Hidden items have not loaded their icon yet, so icon mode is not expected of them.
        if (!bar->Slot(i).visible) continue;
        EXPECT_TRUE(bar->Slot(i).iconMode) << bar->Slot(i).tag.toStdString();
        EXPECT_TRUE(bar->Slot(i).iconFile.startsWith(UtilBriv::ShippedIconFolder()));
    }
}

TEST_F(BarIcons, TheGeneratorWritesEveryFile) {
    const QStringList written = controls::WriteSideBarIcons(QString::fromStdString(icons_.path()), 48);
    // 19 keys in three states make 57 files.
    EXPECT_EQ(written.size(), 57);
    EXPECT_EQ(QImage(QString::fromStdString(icons_.file("AJUSTES_over.png"))).size(), QSize(48, 48));
}

}  // namespace
}  // namespace bartest
