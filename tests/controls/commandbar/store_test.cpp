// Item store, standard sets and lifecycle of the side bar.
#include <gmock/gmock.h>

#include "controls/commandbar/bar_fixture.h"

namespace bartest {
namespace {

using controls::UtilBriv;

// Checks how the side bar keeps its items: what a new bar holds, how the store grows, what a
// reload keeps and when changes reach the screen. Each test builds its own bar, so no state passes
// between them. Slot gives the stored data of an index and Elements what is drawn for it; a resize
// or a batched change moves the elements only once a layout runs.
class BarStore : public BarTest {};

TEST_F(BarStore, ANewBarHoldsNineteenItemsAndShowsTheSevenStandardOnes) {
    auto bar = NewBar();
    EXPECT_EQ(bar->Count(), 19);
    // Capacity and LoadedUpTo are highest indexes, not counts: 19 items fill slots 0 to 18.
    EXPECT_EQ(bar->Capacity(), 18);
    EXPECT_EQ(bar->LoadedUpTo(), 18);
    std::vector<std::string> shown;
    for (int i = 0; i < bar->Count(); ++i)
        if (bar->Slot(i).visible) shown.push_back(bar->Slot(i).caption.toStdString());
    EXPECT_THAT(shown, testing::ElementsAre("Nuevo", "Borrar", "Reporte", "Consultar", "Cancelar", "Grabar", "Cerrar"));
    // Hidden items keep their slot, so a slot index is not a position on screen.
    EXPECT_EQ(bar->Slot(4).tag, "PLANILLA");
    EXPECT_FALSE(bar->Slot(4).visible);
    EXPECT_EQ(bar->Slot(11).caption, "Caja");
    EXPECT_EQ(bar->Slot(14).toolTip, "Procesar con inteligencia artificial");
    // Only shown items have their elements on screen.
    EXPECT_TRUE(bar->Elements(0).tile.visible);
    EXPECT_FALSE(bar->Elements(4).tile.visible);
    EXPECT_FALSE(bar->Elements(4).caption.visible);
}

TEST_F(BarStore, TheStoreGrowsGeometricallyAndKeepsEarlierItems) {
    auto bar = NewBar();
    bar->ClearItems();
    for (int i = 0; i < 19; ++i) bar->AddItem(QString("K%1").arg(i), QString("Item %1").arg(i), {});
    EXPECT_EQ(bar->Capacity(), 18);
    bar->AddItem("K19", "Item 19", {});
    // The twentieth item needs index 19, past the limit of 18, so the store doubles from 19 slots
    // to 38: 2 * 18 + 1 = 37.
    EXPECT_EQ(bar->Capacity(), 37);
    EXPECT_EQ(bar->LoadedUpTo(), 19);
    for (int i = 20; i < 39; ++i) bar->AddItem(QString("K%1").arg(i), QString("Item %1").arg(i), {});
    EXPECT_EQ(bar->Count(), 39);
    // Index 38 is again one too many: 2 * 37 + 1 = 75.
    EXPECT_EQ(bar->Capacity(), 75);
    EXPECT_EQ(bar->Slot(0).caption, "Item 0");
    EXPECT_EQ(bar->Slot(19).caption, "Item 19");
    EXPECT_EQ(bar->Slot(38).tag, "K38");
    // Slots past the items are reset.
    EXPECT_TRUE(bar->Slot(60).tag.isEmpty());
    EXPECT_TRUE(bar->Slot(60).enabled);
    EXPECT_EQ(bar->Slot(60).attentionColor, controls::RGB(220, 64, 64));
}

TEST_F(BarStore, BaseIconSlotsByKey) {
    // Keys match whole, trimmed and in any case; several names may share a slot, and an unknown
    // key gives -1.
    const std::vector<std::pair<QString, int>> cases = {
        {"NUEVO", 0},         {" caja ", 11},          {"CAJERO", 11},     {"Cambiar", 12},
        {"change", 12},       {"Unidad de Negocio", 12}, {"procesar con i.a.", 14}, {"AJUSTES", 18},
        {"PLANILLA", 4},      {"CARGARAPIDA", -1},     {"", -1},           {"NUEVO2", -1},
    };
    for (const auto& [key, slot] : cases) EXPECT_EQ(UtilBriv::BaseIconIndex(key), slot) << key.toStdString();
    EXPECT_TRUE(UtilBriv::IsStandardKey(" cerrar "));
    EXPECT_FALSE(UtilBriv::IsStandardKey("PLANILLA"));
}

TEST_F(BarStore, ReportSetAndTheStandardSetLoadedAfterIt) {
    auto bar = NewBar();
    bar->LoadDefaultItemsReportes();
    EXPECT_EQ(bar->Count(), 5);
    EXPECT_EQ(bar->ActiveIndex(), -1);
    const char* keys[] = {"PANTALLA", "IMPRESORA", "CONSULTAR", "COMPARTIR", "CERRAR"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->Slot(i).tag, keys[i]);
        EXPECT_TRUE(bar->Slot(i).visible);
        EXPECT_TRUE(bar->Slot(i).iconFile.isEmpty());
    }
    // Capacity is itself a valid index, so the loop includes it; nothing of the 19 earlier items
    // may linger past the five.
    for (int i = 5; i <= bar->Capacity(); ++i) {
        EXPECT_TRUE(bar->Slot(i).tag.isEmpty()) << i;
        EXPECT_FALSE(bar->Slot(i).visible) << i;
    }
    // The tiles keep the report captions as their tag text.
    bar->LoadDefaultItems();
    EXPECT_EQ(bar->Slot(0).tag, "NUEVO");
    // The reload replaces the tags but keeps the captions of the slots the report set filled; slot
    // 5 was empty, so it gets its own.
    EXPECT_EQ(bar->Slot(0).caption, "Pantalla");
    EXPECT_EQ(bar->Slot(1).caption, "Impresora");
    EXPECT_EQ(bar->Slot(4).caption, "Cerrar");
    EXPECT_EQ(bar->Slot(5).caption, "Cancelar");
}

TEST_F(BarStore, ThePrinterItemIsCheckableThroughTheBarWideFlag) {
    auto bar = NewBar();
    const int impresora = bar->FindItemIndex("IMPRESORA");
    EXPECT_FALSE(bar->Slot(impresora).checkable);
    EXPECT_TRUE(bar->ItemCheckableAt(impresora));
    EXPECT_FALSE(bar->ItemCheckableAt(bar->FindItemIndex("COMPARTIR")));
    bar->SetItemCheckedAt(impresora, true);
    EXPECT_TRUE(bar->ImpresoraChecked());
    // The printer's state lives in the bar, so code that reads the slot's own field misses it.
    EXPECT_FALSE(bar->Slot(impresora).checked);
    EXPECT_FALSE(bar->ItemCheckableAt(-1));
    // One past the last index, 18: outside the items the answer is false.
    EXPECT_FALSE(bar->ItemCheckedAt(19));
}

TEST_F(BarStore, UpdatesNestAndCollapseIntoOneLayout) {
    auto bar = NewBar();
    const int before = bar->LayoutCount();
    bar->BeginUpdate();
    bar->BeginUpdate();
    bar->SetItemVisible("PLANILLA", true);
    bar->SetItemVisible("CLIENTE", true);
    bar->EndUpdate();
    // One BeginUpdate is still open, so the layout is only marked as due; the outer EndUpdate runs
    // it once.
    EXPECT_TRUE(bar->LayoutPending());
    EXPECT_EQ(bar->LayoutCount(), before);
    bar->EndUpdate();
    EXPECT_FALSE(bar->LayoutPending());
    EXPECT_EQ(bar->LayoutCount(), before + 1);
    bar->EndUpdate();  // unbalanced: nothing happens
    EXPECT_EQ(bar->UpdateDepth(), 0);
    EXPECT_EQ(bar->LayoutCount(), before + 1);
}

TEST_F(BarStore, ResizingMovesNothingUntilTheNextLayout) {
    auto bar = NewBar(70, 400);
    const QRectF before = bar->Elements(1).tile.rect;
    bar->resize(400, 70);
    EXPECT_EQ(bar->Elements(1).tile.rect, before);
    bar->LayoutItems();  // now a horizontal strip
    EXPECT_NE(bar->Elements(1).tile.rect, before);
}

TEST_F(BarStore, LosingTheFocusClearsHoverAndActive) {
    auto bar = NewBar();
    // Both indexes first leave -1, or the checks below would prove nothing.
    bar->SetActive("GRABAR");
    bar->SetHoverIndex(0);
    bar->UserControl_LostFocus();
    EXPECT_EQ(bar->ActiveIndex(), -1);
    EXPECT_EQ(bar->HoverIndex(), -1);
}

TEST_F(BarStore, TwipsAndPixels) {
    auto bar = NewBar();
    EXPECT_DOUBLE_EQ(bar->PixelsToTwips(42), 630);
    EXPECT_EQ(bar->TwipsToPixels(630), 42);
    EXPECT_EQ(bar->TwipsToPixels(22.5), 2);   // 1.5 -> 2
    EXPECT_EQ(bar->TwipsToPixels(37.5), 2);   // 2.5 -> 2 (halves to even)
    // In twips: 42 pixels at 15 each.
    EXPECT_EQ(bar->IconSize(), 630);
}

}  // namespace
}  // namespace bartest
