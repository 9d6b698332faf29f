// Layout of the side bar into rectangles (twips), badges, marks and caption
// fitting, with fixed text metrics (100 twips per character).
#include <gmock/gmock.h>

#include "controls/commandbar/bar_fixture.h"

namespace bartest {
namespace {

using controls::DrawOp;
using controls::RGB;
using controls::UtilBriv;

// These tests check the geometry the bar computes, without painting anything. A test builds a bar,
// changes its size, items or properties, and reads the result from Elements, which holds the tile,
// caption, badge, icon and bar of each item, or from the list of drawing operations. The setters
// lay the bar out again before they return, so the checks follow directly. BarWith makes plain
// bars of an exact size, while NewBar supplies the standard items. Expected coordinates are in
// twips and rely on the fixed text width, so a change to a margin or gap shows up as an exact
// difference.
class BarLayout : public BarTest {
protected:
    // A bar of the given size in twips (10 twips per pixel) holding `n` items.
    std::unique_ptr<UtilBriv> BarWith(int n, double widthTw, double heightTw) {
        auto bar = NewBar();
        bar->SetTwipsPerPixel(10);
        // The widget is sized in pixels, so the twips are divided by the 10 set above: 3000 twips
        // become 300 pixels.
        bar->resize(static_cast<int>(widthTw / 10), static_cast<int>(heightTw / 10));
        // A new bar already holds its standard items, which would shift every position counted
        // below.
        bar->ClearItems();
        for (int i = 0; i < n; ++i) bar->AddItem(QString("K%1").arg(i), QString("Item%1").arg(i), {});
        return bar;
    }
    // Hidden items are left out, so the list has one entry per tile shown, in item order.
    static std::vector<double> Tops(const UtilBriv& bar) {
        std::vector<double> tops;
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Slot(i).visible) tops.push_back(bar.Elements(i).tile.rect.top());
        return tops;
    }
    static std::vector<double> Lefts(const UtilBriv& bar) {
        std::vector<double> lefts;
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Slot(i).visible) lefts.push_back(bar.Elements(i).tile.rect.left());
        return lefts;
    }
};

TEST_F(BarLayout, OrientationFollowsTheShape) {
    struct Case {
        double w, h;
        bool horizontal;
    };
    // The square case fixes the boundary: equal width and height count as horizontal.
    for (const Case& c : {Case{3000, 2000, true}, Case{2000, 3000, false}, Case{2000, 2000, true}}) {
        auto bar = BarWith(3, c.w, c.h);
        if (c.horizontal) {
            // The tiles advance by 960 twips: 120, 1080, 2040.
            EXPECT_THAT(Lefts(*bar), testing::ElementsAre(120, 1080, 2040)) << c.w << "x" << c.h;
            EXPECT_THAT(Tops(*bar), testing::Each(-50.0));
            // Below the strip the control is filled with the separator colour.
            ASSERT_EQ(bar->ControlDrawing().size(), 1u);
            EXPECT_EQ(bar->ControlDrawing()[0].from, QPointF(0, 975));
        } else {
            EXPECT_THAT(Lefts(*bar), testing::Each(120.0)) << c.w << "x" << c.h;
            EXPECT_EQ(Tops(*bar).front(), 90);
            ASSERT_EQ(bar->ControlDrawing().size(), 1u);
            EXPECT_EQ(bar->ControlDrawing()[0].from, QPointF(1020, 0));
            EXPECT_EQ(bar->ControlDrawing()[0].colour, UtilBriv::ShiftColor(bar->PanelBackColor(), 28));
        }
    }
    // A fixed orientation wins over the shape.
    auto bar = BarWith(3, 3000, 2000);
    bar->SetHorizontal(false);
    // Setting the orientation by hand also switches the automatic choice off; at 3000 by 2000 the
    // shape alone would have given a row.
    EXPECT_FALSE(bar->AutoOrientacion());
    EXPECT_THAT(Lefts(*bar), testing::Each(120.0));
}

TEST_F(BarLayout, VerticalGapsShrinkWithTheHeight) {
    struct Case {
        int items;
        std::vector<double> tops;
    };
    // 3000 high, TopOffset 10, tiles 520 high with 400 for the caption.
    const Case cases[] = {
        {4, {90, 1010, 1930, 2850}},  // the gap would be -276.7: none
        {2, {90, 1030}},              // room enough: the preferred 20
        {1, {90}},
    };
    // One step is tile plus caption plus gap. With four items it is 520 + 400 + 0 = 920, so 90
    // leads to 1010; with two it is 520 + 400 + 20 = 940, so 90 leads to 1030. A negative gap is
    // raised to zero, so the last tile may start at 2850 and run past the height of 3000.
    for (const Case& c : cases) {
        auto bar = BarWith(c.items, 1000, 3000);
        EXPECT_EQ(Tops(*bar), c.tops) << c.items << " items";
    }
    auto bar = BarWith(2, 1000, 3000);
    bar->SetShowCaptions(false);
    // Without captions the 400 twips and the preferred gap both go: 90 + 520 = 610. An ItemGap of
    // 100 then gives 710.
    EXPECT_THAT(Tops(*bar), testing::ElementsAre(90, 610));
    bar->SetItemGap(100);
    EXPECT_THAT(Tops(*bar), testing::ElementsAre(90, 710));
}

TEST_F(BarLayout, GroupGapAfterTheBreakKey) {
    auto bar = NewBar(70, 900);
    bar->AddItem("CARGARAPIDA", "Carga Rapida", "CARGA RAPIDA");
    const int cerrar = bar->FindItemIndex("CERRAR");
    const int carga = bar->FindItemIndex("CARGARAPIDA");
    // The distance is measured before the break is set, so the check below isolates the group gap
    // from the ordinary spacing.
    const double plain = bar->Elements(carga).tile.rect.top() - bar->Elements(cerrar).tile.rect.top();
    // The key is trimmed and put in upper case before it is compared with the items.
    bar->SetGroupBreakAfterTag(" cerrar ");
    EXPECT_EQ(bar->GroupBreakAfterTag(), "CERRAR");
    bar->SetGroupGap(460);
    EXPECT_EQ(bar->Elements(carga).tile.rect.top() - bar->Elements(cerrar).tile.rect.top(), plain + 460);
    // Items before the break do not move.
    EXPECT_EQ(bar->Elements(0).tile.rect.top(), 90);
}

TEST_F(BarLayout, HiddenItemsAndItemsPastTheCountAreNotShown) {
    auto bar = NewBar();
    bar->SetItemVisible("BORRAR", false);
    const int borrar = bar->FindItemIndex("BORRAR");
    // All five elements of the item have to go, since each carries its own visible flag.
    for (const auto* e : {&bar->Elements(borrar).tile, &bar->Elements(borrar).caption, &bar->Elements(borrar).badge,
                          &bar->Elements(borrar).icon, &bar->Elements(borrar).bar})
        EXPECT_FALSE(e->visible);
    // The next visible item takes its place.
    const double reporte = bar->Elements(bar->FindItemIndex("REPORTE")).tile.rect.top();
    const double consultar = bar->Elements(bar->FindItemIndex("CONSULTAR")).tile.rect.top();
    // Equal steps from the first item to REPORTE and from there to CONSULTAR show that BORRAR
    // leaves no hole.
    EXPECT_EQ(reporte - bar->Elements(0).tile.rect.top(), consultar - reporte);
    bar->ClearItems();
    // The elements stay loaded after the items are cleared, hence the inclusive limit LoadedUpTo
    // instead of Count, which no longer covers them.
    for (int i = 0; i <= bar->LoadedUpTo(); ++i) EXPECT_FALSE(bar->Elements(i).tile.visible) << i;
    EXPECT_EQ(bar->ItemAt(QPointF(500, 300)), -1);
}

TEST_F(BarLayout, Badges) {
    auto bar = NewBar();
    const int i = bar->FindItemIndex("GRABAR");
    // This is a reference, so it shows the state after each later call; the tile rectangle below
    // is a copy taken once.
    const auto& badge = bar->Elements(i).badge;
    const QRectF tile = bar->Elements(i).tile.rect;
    struct Case {
        long count, stored;
        const char* text;
        bool visible;
    };
    // The stored count and the text differ on purpose: 250 is kept as 250 and only shown as 99+,
    // the cap starting at 100. A negative count is stored as 0 and hides the badge.
    for (const Case& c : {Case{250, 250, "99+", true}, Case{100, 100, "99+", true}, Case{99, 99, "99", true},
                          Case{1, 1, "1", true}, Case{0, 0, "", false}, Case{-5, 0, "", false}}) {
        bar->SetItemBadge("grabar", c.count);
        EXPECT_EQ(bar->Slot(i).badge, c.stored) << c.count;
        EXPECT_EQ(badge.text, c.text) << c.count;
        EXPECT_EQ(badge.visible, c.visible) << c.count;
    }
    bar->SetItemBadge("GRABAR", 3);
    // The badge starts 315 twips before the tile's right edge and is 240 wide, which leaves 75 at
    // the right, the same as at the top.
    EXPECT_EQ(badge.rect, QRectF(tile.left() + tile.width() - 315, tile.top() + 75, 240, 225));
    EXPECT_EQ(badge.backColor, RGB(0, 120, 215));
    // The badge needs a higher z than the caption, or the text could cover it.
    EXPECT_GT(badge.z, bar->Elements(i).caption.z);
}

TEST_F(BarLayout, AttentionMarkIsADotWithoutACountAndTheBadgeColourWithOne) {
    auto bar = NewBar();
    const int i = bar->FindItemIndex("GRABAR");
    const auto& e = bar->Elements(i);
    bar->SetItemAttention("GRABAR", true);
    EXPECT_FALSE(e.badge.visible);
    std::vector<DrawOp> circles;
    for (const DrawOp& op : e.tile.drawing)
        if (op.kind == DrawOp::Kind::Circle) circles.push_back(op);
    ASSERT_EQ(circles.size(), 2u);
    // The centre lies 98 twips from the right and from the top. With a radius of 70 that leaves 28
    // twips to both edges.
    const double x = e.tile.rect.width() - 98;
    // Order matters in the drawing list: the shadow is 10 twips further right and down and has to
    // be painted before the dot that covers it.
    EXPECT_EQ(circles[0].centre, QPointF(x + 10, 108));  // the shadow first
    EXPECT_EQ(circles[0].fillColour, UtilBriv::ShiftColor(e.tile.backColor, -45));
    EXPECT_EQ(circles[1].centre, QPointF(x, 98));
    EXPECT_EQ(circles[1].radius, 70);
    EXPECT_EQ(circles[1].fillColour, RGB(220, 64, 64));

    bar->SetItemAttention("GRABAR", true, RGB(0, 160, 0));
    // SetItemAviso works on the same mark as SetItemAttention, so the green given above must
    // survive this call.
    bar->SetItemAviso("GRABAR", true);  // no colour: the previous one stays
    EXPECT_EQ(bar->Slot(i).attentionColor, RGB(0, 160, 0));
    EXPECT_TRUE(bar->ItemAviso("grabar"));

    // With a count the mark moves into the badge: the badge takes the green in place of its usual
    // blue, and the dot is no longer drawn.
    bar->SetItemBadge("GRABAR", 3);
    EXPECT_TRUE(e.badge.visible);
    EXPECT_EQ(e.badge.text, "3");
    EXPECT_EQ(e.badge.backColor, RGB(0, 160, 0));
    EXPECT_TRUE(std::none_of(e.tile.drawing.begin(), e.tile.drawing.end(),
                             [](const DrawOp& op) { return op.kind == DrawOp::Kind::Circle; }));

    // The count is cleared first and the mark second; once both are gone nothing may be left in
    // the tile's drawing.
    bar->SetItemBadge("GRABAR", 0);
    bar->SetItemAttention("GRABAR", false);
    EXPECT_TRUE(e.tile.drawing.empty());
}

TEST_F(BarLayout, CheckBoxMarks) {
    auto bar = NewBar();
    bar->AddItem("FILTRO", "Filtro", "", true);
    const int i = bar->FindItemIndex("FILTRO");
    const auto& tile = bar->Elements(i).tile;
    // Drawing coordinates are relative to the tile, so X is derived from the tile's width and not
    // from its position in the bar.
    const double X = tile.rect.width() - 244;
    // The lines are collected anew at each call, because checking the item changes the tile's
    // drawing.
    auto lines = [&] {
        std::vector<DrawOp> out;
        for (const DrawOp& op : tile.drawing)
            if (op.kind == DrawOp::Kind::Line) out.push_back(op);
        return out;
    };
    ASSERT_EQ(lines().size(), 2u);  // the faint mark of an unchecked box
    EXPECT_EQ(lines()[0].colour, UtilBriv::ShiftColor(tile.backColor, 34));
    EXPECT_EQ(lines()[0].from, QPointF(X + 44, 14 + 126));
    bar->SetItemChecked("FILTRO", true);
    // Each tick consists of two lines, so three ticks make six. Entries 0 and 1 are the darker
    // shadow, and white begins at entry 2.
    ASSERT_EQ(lines().size(), 6u);  // shadow and two white strokes
    EXPECT_EQ(lines()[0].colour, UtilBriv::ShiftColor(tile.backColor, -55));
    EXPECT_EQ(lines()[1].to, QPointF(X + 179, 14 + 61));
    EXPECT_EQ(lines()[2].colour, RGB(255, 255, 255));
}

TEST_F(BarLayout, CaptionsCoverTilesWithoutIconsAndFitTheirWidth) {
    auto bar = NewBar();
    bar->AddItem("CARGARAPIDA", "Carga Rapida", "CARGA RAPIDA");
    const int carga = bar->FindItemIndex("CARGARAPIDA");
    const auto& e = bar->Elements(carga);
    EXPECT_EQ(e.caption.rect, e.tile.rect);
    EXPECT_TRUE(e.caption.wordWrap);
    EXPECT_TRUE(e.tile.border);  // no icon of any kind
    // A tile without an icon has room for larger text, two sizes above the base; a tile with an
    // icon keeps the base size.
    EXPECT_EQ(e.caption.font.size, bar->BaseFontSize() + 2);
    // 840 wide, 20 margin: eight characters a line; 520 high: two lines.
    EXPECT_EQ(e.caption.text, "Carga\nRapida");
    const int nuevo = bar->FindItemIndex("NUEVO");
    EXPECT_FALSE(bar->Elements(nuevo).tile.border);  // a key with a base icon
    EXPECT_EQ(bar->Elements(nuevo).caption.font.size, bar->BaseFontSize());
    bar->AddItem("ESPACIO", "a b", "");
    // A blank that stays within a line becomes a no-break space, so word wrapping cannot split the
    // line at another place than the one calculated.
    EXPECT_EQ(bar->Elements(bar->FindItemIndex("ESPACIO")).caption.text, QString("a") + QChar(0xA0) + "b");
}

// A tile without icon breaks a caption too wide for one line at its blanks;
// one that still does not fit (a word too wide, more lines than the tile
// holds) is cut as on one line. A caption under an icon keeps one line.
TEST_F(BarLayout, CaptionsOfTilesWithoutIconsWrapWhenTheyFit) {
    const QString nb(QChar(0xA0));
    struct Case {
        QString caption;
        QString shown;  // 820 twips a line (8 characters), two lines in 520
    };
    // At eight characters a line, "Ver la" takes six and "lista" goes to the second line. "Un dos
    // tres cuatro" would need "Un dos", "tres" and "cuatro", one line too many, so it is cut as a
    // single line: five characters plus three dots fill the eight.
    const Case cases[] = {
        {"Grabar", "Grabar"},
        {" Carga  Rapida ", "Carga\nRapida"},
        {"Ver la lista", "Ver" + nb + "la\nlista"},
        {"Un dos tres cuatro", "Un" + nb + "do..."},  // three lines
        {"Consultarlos ya", "Consu..."},              // a word wider than the tile
    };
    auto bar = NewBar();
    int n = 0;
    for (const Case& c : cases) {
        const QString key = QString("TEXTO%1").arg(++n);
        bar->AddItem(key, c.caption, {});
        const auto& e = bar->Elements(bar->FindItemIndex(key));
        EXPECT_EQ(e.caption.text, c.shown) << c.caption.toStdString();
        EXPECT_EQ(e.caption.rect, e.tile.rect);
    }

    testsupport::TestFolder iconos;
    // The image is named after the item's key, and that is how the item added below finds its
    // icon.
    WritePng(iconos.file("ICONO.png"));
    auto conIcono = NewBar();
    conIcono->SetImageFolder(QString::fromStdString(iconos.path()));
    conIcono->AddItem("ICONO", "Carga Rapida", {});
    const int i = conIcono->FindItemIndex("ICONO");
    // Without icon mode the caption would wrap into two lines, so the next check would mean
    // nothing.
    ASSERT_TRUE(conIcono->Slot(i).iconMode);
    EXPECT_EQ(conIcono->Elements(i).caption.text, "Carga...");
}

TEST_F(BarLayout, FitCaptionWithFixedMetrics) {
    auto bar = NewBar();
    struct Case {
        QString text;
        double width;
        QString fitted;
    };
    // The dots count towards the width: four characters need 400, so 399 leaves only the dots. The
    // carriage return and the line feed each become a blank, which makes "Linea1  Linea2" 14
    // characters or 1400 twips. Outer blanks are removed before measuring, so "Consultar" needs
    // 900 and fits in 1000.
    const Case cases[] = {
        {"Grabar", 820, "Grabar"},
        {"ABCDEFGH", 800, "ABCDEFGH"},  // exactly the width
        {"Consultar", 820, "Consu..."},
        {"  Consultar  ", 1000, "Consultar"},
        {"Linea1\r\nLinea2", 2000, "Linea1  Linea2"},
        {"Linea1\r\nLinea2", 820, "Linea..."},
        {"   ", 820, ""},
        {"", 820, ""},
        {"Consultar", 399, "..."},  // not even one character with the dots
        {"Consultar", 400, "C..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar->FitCaption(0, c.text, c.width), c.fitted) << c.text.toStdString() << " in " << c.width;
}

TEST_F(BarLayout, TitleOnlyButtonsWrapIntoRows) {
    auto bar = NewBar(200, 400);  // 3000 x 6000 twips
    bar->SetSoloTitulo(true);
    // Visible: Nuevo, Borrar, Reporte, Consultar, Cancelar, Grabar, Cerrar.
    struct Expect {
        const char* key;
        double x, y, w;
    };
    // Width: characters * 100 + 420, at least 780; rows 260 high (ItemHeight / 2) and 30 apart.
    const Expect expected[] = {
        {"NUEVO", 90, 45, 920},     {"BORRAR", 1100, 45, 1020}, {"REPORTE", 90, 335, 1120},
        {"CONSULTAR", 1300, 335, 1320}, {"CANCELAR", 90, 625, 1220}, {"GRABAR", 1400, 625, 1020},
        {"CERRAR", 90, 915, 1020},
    };
    // NUEVO has five letters: 500 + 420 = 920. BORRAR follows at 90 + 920 + 90 = 1100 and ends at
    // 2120. REPORTE would start at 2210 and end at 3330, past the limit of 2910, so it opens a new
    // row at 45 + 260 + 30 = 335.
    for (const Expect& x : expected) {
        const auto& e = bar->Elements(bar->FindItemIndex(x.key));
        EXPECT_EQ(e.caption.rect, QRectF(x.x, x.y, x.w, 260)) << x.key;
        // In this mode the caption element alone is the button, so tile and icon have to be
        // hidden.
        EXPECT_TRUE(e.caption.visible) << x.key;
        EXPECT_FALSE(e.tile.visible) << x.key;
        EXPECT_FALSE(e.icon.visible) << x.key;
        EXPECT_FALSE(e.caption.wordWrap) << x.key;
    }
    // Every button stays within the usable width 3000 - 90.
    for (int i = 0; i < bar->Count(); ++i) {
        if (bar->Slot(i).visible) {
            EXPECT_LE(bar->Elements(i).caption.rect.right(), 2910) << i;
        }
    }
    // A long caption is cut to the usable width less 90.
    bar->AddItem("LARGO", QString(40, 'x'), "");
    const auto& largo = bar->Elements(bar->FindItemIndex("LARGO")).caption;
    // Forty characters would need 4420 twips; the limit is 2910 - 90 = 2820. The 24 letters and
    // three dots take 2700 of it.
    EXPECT_EQ(largo.rect.width(), 2820);
    EXPECT_EQ(largo.text, QString(24, 'x') + "...");
    // Leaving title-only mode brings tiles back.
    bar->SetSoloTitulo(false);
    EXPECT_TRUE(bar->Elements(0).tile.visible);
}

TEST_F(BarLayout, ClicksHitTheElementInFront) {
    auto bar = NewBar();
    const int grabar = bar->FindItemIndex("GRABAR");
    EXPECT_EQ(bar->ItemAt(bar->Elements(grabar).tile.rect.center()), grabar);
    // This point lies above the first tile, which starts at 90, so no item is hit.
    EXPECT_EQ(bar->ItemAt(QPointF(10, 10)), -1);
    bar->SetItemBadge("GRABAR", 2);
    // The badge lies in front of the tile, yet a click on it must lead to the same item.
    EXPECT_EQ(bar->ItemAt(bar->Elements(grabar).badge.rect.center()), grabar);
}

}  // namespace
}  // namespace bartest
