// Colour styles of the side bar and the colours of each item state.
#include <gmock/gmock.h>

#include "controls/commandbar/bar_fixture.h"

namespace bartest {
namespace {

using controls::RGB;
using controls::UtilBriv;

// Checks the colours the side bar derives from its style number and from each item's state. A
// style sets the normal, active and bar colours; painting an item shifts them according to whether
// it is active, disabled or under the mouse, and the tests read the outcome from Elements. The
// last test covers a look that writes its own colours and sizes over the style's.
class BarStyle : public BarTest {};

TEST_F(BarStyle, StyleTableAndOutOfRangeNumbers) {
    auto bar = NewBar();
    struct Case {
        int asked, style;
        long normal, active, barColour;
    };
    // Styles run from 1 to 5; the last three rows fall back to style 2, and Estilo reports 2, not
    // the number asked for.
    const Case cases[] = {
        {1, 1, RGB(96, 138, 204), RGB(20, 78, 170), RGB(170, 205, 245)},
        {2, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
        {3, 3, RGB(160, 155, 135), RGB(130, 125, 105), RGB(70, 70, 70)},
        {4, 4, RGB(135, 133, 150), RGB(105, 103, 125), RGB(35, 75, 150)},
        {5, 5, RGB(122, 122, 122), RGB(88, 88, 88), RGB(212, 212, 212)},
        {0, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
        {-3, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
        {6, 2, RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
    };
    for (const Case& c : cases) {
        bar->ApplyColorStyle(c.asked);
        EXPECT_EQ(bar->Estilo(), c.style) << c.asked;
        EXPECT_EQ(bar->NormalBackColor(), c.normal) << c.asked;
        EXPECT_EQ(bar->ActiveBackColor(), c.active) << c.asked;
        EXPECT_EQ(bar->ActiveBarColor(), c.barColour) << c.asked;
        EXPECT_EQ(bar->ControlBackColor(), c.normal) << c.asked;
        // No style is light in its first two columns.
        EXPECT_FALSE(UtilBriv::IsLightColor(c.normal));
        EXPECT_FALSE(UtilBriv::IsLightColor(c.active));
    }
}

TEST_F(BarStyle, ColourHelpers) {
    // Channels shift one by one and stop at the limits: 250 + 16 = 266 becomes 255.
    EXPECT_EQ(UtilBriv::ShiftColor(RGB(250, 10, 128), 16), RGB(255, 26, 144));
    EXPECT_EQ(UtilBriv::ShiftColor(RGB(3, 3, 3), -6), RGB(0, 0, 0));
    EXPECT_FALSE(UtilBriv::IsLightColor(RGB(204, 204, 204)));
    // The limit lies between these two greys.
    EXPECT_TRUE(UtilBriv::IsLightColor(RGB(205, 205, 205)));
    EXPECT_EQ(UtilBriv::ClampChannel(-1), 0);
    EXPECT_EQ(UtilBriv::ClampChannel(256), 255);
}

TEST_F(BarStyle, TitleOnlyWithALightBackgroundUsesTheStyleColours) {
    auto bar = NewBar(200, 400);
    bar->ApplyColorStyle(3);
    bar->SetSoloTitulo(true);
    bar->SetNormalBackColor(RGB(255, 255, 255));
    // White counts as light, so in title-only mode style 3's normal colour replaces the one set by
    // hand.
    EXPECT_EQ(bar->ControlBackColor(), RGB(160, 155, 135));
    const int nuevo = bar->FindItemIndex("NUEVO");
    EXPECT_EQ(bar->Elements(nuevo).caption.backColor, RGB(160, 155, 135));
    bar->SetActive("NUEVO");
    EXPECT_EQ(bar->Elements(nuevo).caption.backColor, RGB(130, 125, 105));
    // The style's normal colour with 28 added to each channel: 160 + 28 = 188.
    EXPECT_EQ(bar->SeparatorColor(), RGB(188, 183, 163));
}

TEST_F(BarStyle, TileColoursPerItemState) {
    struct Case {
        const char* what;
        int style;
        bool active, disabled;
        long tile, captionFore;
    };
    // Disabled takes 6 off each channel of the normal colour, 42 to 36 and 122 to 116. Active
    // takes off 20 in style 5, 122 to 102, but in style 2 changes only the caption's text.
    const Case cases[] = {
        {"idle, style 2", 2, false, false, RGB(42, 42, 42), RGB(255, 255, 255)},
        {"active keeps the idle colour", 2, true, false, RGB(42, 42, 42), RGB(250, 250, 250)},
        {"active in style 5 is darker", 5, true, false, RGB(102, 102, 102), RGB(250, 250, 250)},
        {"disabled, style 2", 2, false, true, RGB(36, 36, 36), RGB(138, 138, 138)},
        {"disabled wins over active", 5, true, true, RGB(116, 116, 116), RGB(138, 138, 138)},
    };
    for (const Case& c : cases) {
        // A new bar per case, so no active or disabled item carries over.
        auto bar = NewBar();
        bar->ApplyColorStyle(c.style);
        if (c.active) bar->SetActive("GRABAR");
        if (c.disabled) bar->SetItemEnabled("GRABAR", false);
        const int i = bar->FindItemIndex("GRABAR");
        bar->RepaintItem(i);
        EXPECT_EQ(bar->Elements(i).tile.backColor, c.tile) << c.what;
        EXPECT_EQ(bar->Elements(i).caption.backColor, c.tile) << c.what;
        EXPECT_EQ(bar->Elements(i).caption.foreColor, c.captionFore) << c.what;
    }
}

TEST_F(BarStyle, ADisabledBarPaintsEveryItemDisabled) {
    auto bar = NewBar();
    bar->ApplyColorStyle(2);
    bar->SetEnabled(false);
    for (int i = 0; i < bar->Count(); ++i) {
        if (!bar->Slot(i).visible) continue;
        // The same 42 - 6 as for one disabled item.
        EXPECT_EQ(bar->Elements(i).tile.backColor, RGB(36, 36, 36)) << i;
        EXPECT_FALSE(bar->Elements(i).tile.enabled) << i;
    }
}

TEST_F(BarStyle, ACheckableItemUnderTheMouseKeepsItsIdleColour) {
    auto bar = NewBar(200, 400);
    bar->ApplyColorStyle(2);
    bar->SetSoloTitulo(true);  // where hover shows a colour of its own
    bar->AddItem("FILTRO", "Filtro", "", true);
    const int filtro = bar->FindItemIndex("FILTRO");
    const int nuevo = bar->FindItemIndex("NUEVO");
    bar->SetHoverIndex(nuevo);
    // In title-only mode hover borrows the style's active colour.
    EXPECT_EQ(bar->Elements(nuevo).caption.backColor, RGB(59, 59, 59));
    bar->SetHoverIndex(filtro);
    // Moving the hover must also repaint the item left behind, or NUEVO would stay at 59.
    EXPECT_EQ(bar->Elements(nuevo).caption.backColor, RGB(42, 42, 42));
    EXPECT_EQ(bar->Elements(filtro).caption.backColor, RGB(42, 42, 42));
}

TEST_F(BarStyle, CodeEditorLook) {
    auto bar = NewBar();
    bar->ApplyColorStyle(4);
    // Set to the opposite of what the look wants, so the check below proves a change.
    bar->SetHorizontal(true);
    bar->SetIconPx(36);
    bar->AplicarEstiloVSCode(false, bar->IconPx());
    EXPECT_TRUE(bar->EstiloVSCode());
    EXPECT_FALSE(bar->Horizontal());
    EXPECT_FALSE(bar->ShowCaptions());
    EXPECT_EQ(bar->ItemHeight(), 600);
    EXPECT_EQ(bar->ItemGap(), 0);
    EXPECT_EQ(bar->IconPx(), 36);
    EXPECT_EQ(bar->NormalBackColor(), RGB(52, 52, 52));
    EXPECT_EQ(bar->ActiveBackColor(), RGB(74, 74, 74));
    EXPECT_EQ(bar->ActiveBarColor(), RGB(255, 255, 255));
    // The number stays 4 although style 4's colours are no longer in force.
    EXPECT_EQ(bar->Estilo(), 4);
    bar->AplicarEstiloVSCode(true, 0);
    EXPECT_EQ(bar->ItemHeight(), 520);
    // A size of 0 gives 42 pixels, not the 36 in force before.
    EXPECT_EQ(bar->IconPx(), 42);
}

}  // namespace
}  // namespace bartest
