// Function keys, mouse clicks, hover and the item operations of the side bar.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "controls/commandbar/bar_fixture.h"
#include "platform/ui/operator.h"
#include "platform/ui/scripted_operator.h"
#include "platform/util/program_end.h"

namespace bartest {
namespace {

using controls::UtilBriv;
using testing::ElementsAre;
using testing::IsEmpty;

// Drives the side bar through its key handler, synthetic mouse events and item methods, and
// compares the signals EventLog collected, in order, with those expected. Keys and clicks both end
// in the click signal, but by different rules: a key looks up fixed commands and leaves the active
// item alone, while a mouse click needs an enabled bar, can toggle a checkable item and makes the
// item active. Each test builds its own bar, because visibility, enabled state, hover and active
// item persist between calls.
class BarEvents : public BarTest {};

TEST_F(BarEvents, FunctionKeysRaiseTheCommandOfAUsableItem) {
    struct Case {
        const char* what;
        int keyCode;
        std::function<void(UtilBriv&)> setUp;
        std::vector<std::string> events;
    };
    const auto none = [](UtilBriv&) {};
    // Esc tries CANCELAR first and falls back to CERRAR when that item is hidden or disabled; the
    // other keys have no fallback. Disabling the whole bar does not stop keys, only the state of
    // the item does.
    const std::vector<Case> cases = {
        {"Esc", 27, none, {"click:CANCELAR"}},
        {"Esc, CANCELAR hidden", 27, [](UtilBriv& b) { b.SetItemVisible("CANCELAR", false); }, {"click:CERRAR"}},
        {"Esc, CANCELAR disabled", 27, [](UtilBriv& b) { b.SetItemEnabled("CANCELAR", false); }, {"click:CERRAR"}},
        {"Esc, neither usable", 27,
         [](UtilBriv& b) {
             b.SetItemEnabled("CANCELAR", false);
             b.SetItemVisible("CERRAR", false);
         },
         {}},
        {"F2", 113, none, {"click:GRABAR"}},
        {"F3", 114, none, {"click:NUEVO"}},
        {"F3, NUEVO disabled", 114, [](UtilBriv& b) { b.SetItemEnabled("NUEVO", false); }, {}},
        {"F4", 115, none, {"click:REPORTE"}},
        {"F5", 116, none, {"click:CONSULTAR"}},
        {"F6, PLANILLA hidden as in the standard set", 117, none, {}},
        {"F6, PLANILLA shown", 117, [](UtilBriv& b) { b.SetItemVisible("PLANILLA", true); }, {"click:PLANILLA"}},
        {"F10", 121, none, {"click:BORRAR"}},
        {"F2 on a disabled bar", 113, [](UtilBriv& b) { b.SetEnabled(false); }, {"click:GRABAR"}},
        {"F2 with a lower-case key added by a host", 113,
         [](UtilBriv& b) {
             // The signal carries the upper-case command although the item was added as "grabar",
             // so handlers can compare against one spelling.
             b.ClearItems();
             b.AddItem("grabar", "Grabar", "F2 Grabar");
         },
         {"click:GRABAR"}},
        {"F7", 118, none, {}},
        {"F8", 119, none, {}},
        {"F9", 120, none, {}},
        {"F11", 122, none, {}},
        {"F12", 123, none, {}},
        {"Enter", 13, none, {}},
    };
    for (const Case& c : cases) {
        auto bar = NewBar();
        c.setUp(*bar);
        // The log is connected after setUp, so signals raised while preparing the bar are not
        // counted.
        EventLog log(*bar);
        bar->KeyAnalisis(c.keyCode);
        EXPECT_EQ(log.events, c.events) << c.what;
        EXPECT_EQ(bar->ActiveIndex(), -1) << c.what;  // keys never make an item active
    }
}

TEST_F(BarEvents, QtKeysMapToTheSuiteKeyCodes) {
    // Function keys run on from 112 for F1, so F2 is 113 and F10 is 112 + 9 = 121.
    EXPECT_EQ(UtilBriv::KeyCodeFromQt(Qt::Key_Escape), 27);
    EXPECT_EQ(UtilBriv::KeyCodeFromQt(Qt::Key_F2), 113);
    EXPECT_EQ(UtilBriv::KeyCodeFromQt(Qt::Key_F10), 121);
    EXPECT_EQ(UtilBriv::KeyCodeFromQt(Qt::Key_Return), 13);
    EXPECT_EQ(UtilBriv::KeyCodeFromQt(Qt::Key_Tab), 9);
    // A key outside the map gives 0. Passing its Qt value 124 through would put it among the
    // function-key codes.
    EXPECT_EQ(UtilBriv::KeyCodeFromQt(Qt::Key_Bar), 0);
}

TEST_F(BarEvents, AnErrorInTheHandlerReachesTheKeyCallerButNotTheMouse) {
    auto bar = NewBar();
    QObject::connect(bar.get(), &UtilBriv::click, [](const QString&) { throw std::runtime_error("handler"); });
    EXPECT_THROW(bar->KeyAnalisis(113), std::runtime_error);
    const int grabar = bar->FindItemIndex("GRABAR");
    EXPECT_NO_THROW(Click(*bar, CentreOf(*bar, grabar)));
    // The item is active even though its handler threw.
    EXPECT_EQ(bar->ActiveIndex(), grabar);
}

// A command run from the click handler may end the program or, in a test, ask
// an unscripted question: both leave the mouse handling and reach the caller.
TEST_F(BarEvents, TheProgramsEndAndAnUnscriptedPromptPassTheMouseClick) {
    auto bar = NewBar();
    const int grabar = bar->FindItemIndex("GRABAR");
    platform::ui::ScriptedOperator op;
    platform::ui::OperatorGuard guardia(op);
    auto conexion = QObject::connect(bar.get(), &UtilBriv::click, [](const QString&) {
        platform::ui::MsgBox("Desea grabar?", platform::ui::vbYesNo, "Articulos");
    });
    // The exception must cross the release event, hence ClickThrowing instead of Click.
    EXPECT_THROW(ClickThrowing(*bar, CentreOf(*bar, grabar)), platform::ui::UnscriptedPrompt);
    EXPECT_EQ(op.Unexpected().size(), 1u);
    // Slots run in the order they were connected. Left in place, this one would raise its prompt
    // again before the next handler could end the program.
    QObject::disconnect(conexion);

    platform::EndProgramGuard fin;
    QObject::connect(bar.get(), &UtilBriv::click, [](const QString&) { platform::EndProgram(3); });
    try {
        // Calling ItemClicked directly keeps Qt's event dispatch out of the exception's way.
        bar->ItemClicked(grabar);
        ADD_FAILURE() << "the program's end stayed in the bar";
    } catch (const platform::ProgramEnded& e) {
        EXPECT_EQ(e.exitCode, 3);
    }
    EXPECT_EQ(fin.calls(), 1);
}

TEST_F(BarEvents, AMouseClickOnAUsableItemMakesItActiveAndRaisesClick) {
    auto bar = NewBar();
    EventLog log(*bar);
    const int grabar = bar->FindItemIndex("GRABAR");
    Click(*bar, CentreOf(*bar, grabar));
    EXPECT_THAT(log.events, ElementsAre("click:GRABAR"));
    EXPECT_EQ(bar->ActiveIndex(), grabar);
    // A click on the caption of another item counts for that item.
    const int nuevo = bar->FindItemIndex("NUEVO");
    // The caption has its own rectangle outside the centre of the tile, and both lead to the same
    // item.
    Click(*bar, bar->Elements(nuevo).caption.rect.center());
    EXPECT_THAT(log.events, ElementsAre("click:GRABAR", "click:NUEVO"));
    EXPECT_EQ(bar->ActiveIndex(), nuevo);
    // Pressing on one item and releasing on another is no click.
    Mouse(*bar, QEvent::MouseButtonPress, CentreOf(*bar, grabar));
    // The two log entries from before must remain the only ones.
    Mouse(*bar, QEvent::MouseButtonRelease, CentreOf(*bar, nuevo));
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(BarEvents, ClicksThatDoNothing) {
    struct Case {
        const char* what;
        std::function<void(UtilBriv&)> setUp;
    };
    const std::vector<Case> cases = {
        {"disabled item", [](UtilBriv& b) { b.SetItemEnabled("GRABAR", false); }},
        {"hidden item", [](UtilBriv& b) { b.SetItemVisible("GRABAR", false); }},
        {"disabled bar", [](UtilBriv& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        auto bar = NewBar();
        const int grabar = bar->FindItemIndex("GRABAR");
        // The position is taken before setUp, because hiding an item can move the ones after it.
        const QPointF where = CentreOf(*bar, grabar);
        c.setUp(*bar);
        EventLog log(*bar);
        Click(*bar, where);  // a hidden item's place may belong to the next item by now
        // This second attempt goes by index, so it reaches the unusable item itself whatever now
        // lies under the old position.
        bar->ItemClicked(grabar);
        // The log need not be empty: after hiding GRABAR, the click may land on its neighbour and
        // rightly report that one.
        EXPECT_THAT(log.events, testing::Not(testing::Contains("click:GRABAR"))) << c.what;
        EXPECT_NE(bar->ActiveIndex(), grabar) << c.what;
    }
    auto bar = NewBar();
    EventLog log(*bar);
    // The standard set has 19 items, indexes 0 to 18, so 19 is the first index past the end.
    for (int index : {-1, 19, 400}) bar->ItemClicked(index);
    EXPECT_THAT(log.events, IsEmpty());
}

TEST_F(BarEvents, ACheckableItemTogglesBeforeItsClick) {
    auto bar = NewBar();
    // The last argument makes the item checkable. IMPRESORA is already checkable in the standard
    // set and only has to be shown.
    bar->AddItem("FILTRO", "Filtro", "", true);
    bar->SetItemVisible("IMPRESORA", true);
    EventLog log(*bar);
    const int filtro = bar->FindItemIndex("FILTRO");
    Click(*bar, CentreOf(*bar, filtro));
    Click(*bar, CentreOf(*bar, filtro));
    Click(*bar, CentreOf(*bar, bar->FindItemIndex("IMPRESORA")));
    // The check signal comes first and carries the new state, so a click handler already sees the
    // toggled value.
    EXPECT_THAT(log.events, ElementsAre("check:FILTRO=1", "click:FILTRO", "check:FILTRO=0", "click:FILTRO",
                                        "check:IMPRESORA=1", "click:IMPRESORA"));
    EXPECT_TRUE(bar->ImpresoraChecked());
    EXPECT_EQ(bar->ActiveIndex(), bar->FindItemIndex("IMPRESORA"));
    // Keys never toggle.
    bar->SetItemVisible("CANCELAR", false);
    // With both Esc commands hidden the key has no target and must not fall through to a checkable
    // item.
    bar->SetItemVisible("CERRAR", false);
    log.events.clear();
    bar->KeyAnalisis(27);
    EXPECT_THAT(log.events, IsEmpty());
}

TEST_F(BarEvents, HoverFollowsTheMouseOverUsableItems) {
    auto bar = NewBar();
    const int nuevo = bar->FindItemIndex("NUEVO");
    const int borrar = bar->FindItemIndex("BORRAR");
    Mouse(*bar, QEvent::MouseMove, CentreOf(*bar, nuevo));
    EXPECT_EQ(bar->HoverIndex(), nuevo);
    bar->SetItemEnabled("BORRAR", false);
    // Moving onto a disabled item clears the hover instead of leaving it on the previous item.
    Mouse(*bar, QEvent::MouseMove, CentreOf(*bar, borrar));
    EXPECT_EQ(bar->HoverIndex(), -1);
    Mouse(*bar, QEvent::MouseMove, CentreOf(*bar, nuevo));
    // At 15 twips per pixel this is a third of a pixel from the corner, outside the items.
    Mouse(*bar, QEvent::MouseMove, QPointF(5, 5));  // the bar's own surface
    EXPECT_EQ(bar->HoverIndex(), -1);
    // Disabling the hovered item clears the hover; hiding the active one clears only the active.
    bar->SetHoverIndex(nuevo);
    bar->SetItemEnabled("NUEVO", false);
    EXPECT_EQ(bar->HoverIndex(), -1);
    const int reporte = bar->FindItemIndex("REPORTE");
    bar->SetActive("GRABAR");
    // Hover and active sit on different items here, so the test can tell which of the two is
    // cleared.
    bar->SetHoverIndex(reporte);
    bar->SetItemVisible("GRABAR", false);
    EXPECT_EQ(bar->ActiveIndex(), -1);
    EXPECT_EQ(bar->HoverIndex(), reporte);
    // A disabled bar hovers nothing.
    bar->SetEnabled(false);
    bar->SetHoverIndex(bar->FindItemIndex("CERRAR"));
    EXPECT_EQ(bar->HoverIndex(), -1);
}

TEST_F(BarEvents, AddItemAppendsOrUpdatesByKey) {
    auto bar = NewBar();
    bar->SetItemEnabled("NUEVO", false);
    bar->SetItemVisible("NUEVO", false);
    // The key is trimmed and compared without regard to case, so this updates slot 0 instead of
    // adding a twentieth item. The tag takes the new spelling, and the hidden item is shown again.
    EXPECT_TRUE(bar->AddItem("  nuevo ", "Alta", "  "));
    EXPECT_EQ(bar->Count(), 19);
    const auto nuevo = bar->Slot(0);
    EXPECT_EQ(nuevo.tag, "nuevo");
    EXPECT_EQ(nuevo.caption, "Alta");
    EXPECT_EQ(nuevo.toolTip, "Alta");  // a blank tooltip takes the caption
    EXPECT_TRUE(nuevo.visible);
    EXPECT_FALSE(nuevo.enabled);       // an existing item keeps its state
    // An empty or blank key is refused before anything is stored, as the unchanged count shows.
    EXPECT_FALSE(bar->AddItem("", "x", "x"));
    EXPECT_FALSE(bar->AddItem("   ", "x", "x"));
    EXPECT_EQ(bar->Count(), 19);
    EXPECT_TRUE(bar->AddItem("CARGARAPIDA", "Carga Rapida", "CARGA RAPIDA"));
    EXPECT_EQ(bar->Count(), 20);
    // A new key goes to the end, index 19, and starts enabled.
    EXPECT_EQ(bar->Slot(19).toolTip, "CARGA RAPIDA");
    EXPECT_TRUE(bar->Slot(19).enabled);
    EXPECT_FALSE(bar->SetItemIcon("GRABAR", "/tmp/x.png"));
}

TEST_F(BarEvents, LookupsOfUnknownKeysAreFalseAndSettersDoNothing) {
    auto bar = NewBar();
    for (const QString& key : {QString("NOEXISTE"), QString(""), QString("  ")}) {
        EXPECT_FALSE(bar->ItemVisible(key));
        EXPECT_FALSE(bar->ItemEnabled(key));
        EXPECT_FALSE(bar->ItemAttention(key));
        EXPECT_FALSE(bar->ItemAviso(key));
        // Setters must not create an item for a key they cannot find; the count after the loop
        // checks this.
        bar->SetItemVisible(key, true);
        bar->SetItemBadge(key, 4);
        bar->SetActive(key);
    }
    EXPECT_EQ(bar->Count(), 19);
    EXPECT_EQ(bar->ActiveIndex(), -1);
    bar->SetActive("PLANILLA");  // hidden: not usable
    EXPECT_EQ(bar->ActiveIndex(), -1);
}

TEST_F(BarEvents, SampleAndHostItemSets) {
    auto bar = NewBar();
    // Loading the sample replaces the standard items rather than adding to them.
    bar->LoadVSCodeSample();
    std::vector<std::string> tags;
    for (int i = 0; i < bar->Count(); ++i) tags.push_back(bar->Slot(i).tag.toStdString());
    EXPECT_THAT(tags, ElementsAre("FILES", "SEARCH", "GIT", "RUN", "EXT", "AI"));
    EXPECT_FALSE(bar->ItemCheckable("FILES"));

    // The quick-creation dialog's bar: three items, its keys reach it.
    bar->ClearItems();
    bar->AddItem("CONSULTAR", "Consultar", "F5 Consultar");
    bar->AddItem("CANCELAR", "Cancelar", "ESC Cancelar");
    bar->AddItem("GRABAR", "Grabar", "F2 Grabar");
    EventLog log(*bar);
    bar->KeyAnalisis(27);
    // F3 stands for NUEVO, which this bar does not have, so only the Esc click is logged.
    bar->KeyAnalisis(114);
    EXPECT_THAT(log.events, ElementsAre("click:CANCELAR"));
}

}  // namespace
}  // namespace bartest
