// Layout properties of the side bar and its stored form.
#include <gmock/gmock.h>

#include "controls/commandbar/bar_fixture.h"
#include "platform/util/paths.h"
#include "platform/vb/error.h"

namespace bartest {
namespace {

using controls::PropertyBag;
using controls::RGB;
using controls::UtilBriv;
using testing::ElementsAre;
using testing::IsEmpty;

// These tests cover the bar's properties and their journey through a PropertyBag. Setters correct
// their values and send notices, WriteProperties puts the state in a bag, and ReadProperties
// builds a bar from one. Load stands for the creation of a window: it makes a bar and reads the
// bag into it straight away. Reading does not follow the same rules as setting, since some bounds
// are skipped, older property names are accepted, and style, colours and icon folder come from
// elsewhere. Layout is suspended during reading and must be released even when reading fails.
class BarPersistence : public BarTest {
protected:
    // A bar created from a stored form, as a window creates it.
    std::unique_ptr<UtilBriv> Load(const PropertyBag& bag) {
        auto bar = NewBar(70, 400, false);
        bar->ReadProperties(bag);
        return bar;
    }
};

TEST_F(BarPersistence, SettersCorrectOutOfRangeValues) {
    auto bar = NewBar();
    EventLog log(*bar);
    // Values below a floor are raised to it: 480 for the height, -300 for the item and horizontal
    // gaps, 0 for the group gap.
    bar->SetItemHeight(100);
    EXPECT_EQ(bar->ItemHeight(), 480);
    bar->SetItemGap(-500);
    EXPECT_EQ(bar->ItemGap(), -300);
    bar->SetGroupGap(-1);
    EXPECT_EQ(bar->GroupGap(), 0);
    bar->SetHorizontalGap(-301);
    EXPECT_EQ(bar->HorizontalGap(), -300);
    // An icon of 0 pixels is replaced by the default 42, and the size in twips follows: 42 * 15 =
    // 630.
    bar->SetIconPx(0);
    EXPECT_EQ(bar->IconPx(), 42);
    EXPECT_EQ(bar->IconSize(), 630);
    // Earlier notices are dropped so that the empty list below speaks only of the two rejected
    // sizes. Unlike IconPx, IconSize ignores a value of 0 or less: it keeps the old size and
    // notifies nobody.
    log.notices.clear();
    bar->SetIconSize(0);
    bar->SetIconSize(-15);
    EXPECT_EQ(bar->IconSize(), 630);
    EXPECT_THAT(log.notices, IsEmpty());
    // The link works in this direction too: 480 / 15 = 32 pixels.
    bar->SetIconSize(480);
    EXPECT_EQ(bar->IconPx(), 32);
    bar->SetTopOffset(-900);  // no bound
    EXPECT_EQ(bar->TopOffset(), -900);
}

TEST_F(BarPersistence, AliasesNotifyUnderTheNamesUsed) {
    auto bar = NewBar();
    EventLog log(*bar);
    bar->SetSeparacionBotones(40);
    bar->SetTopBotones(20);
    bar->SetTamanoIcono(24);
    bar->SetGroupBreakTag(" cerrar ");
    bar->SetMostrarTitulo(false);
    // The text "True" is converted to a Boolean. It also undoes the False set one line above, as
    // both names act on ShowCaptions.
    bar->SetConTitulo(ado::Value("True"));
    bar->SetModoHorizontal(true);
    // The first three aliases send two notices, the main property's and then their own; the other
    // four send only the name used.
    EXPECT_THAT(log.notices, ElementsAre("ButtonGap", "SeparacionBotones", "TopOffset", "TopBotones", "IconPx",
                                         "TamanoIcono", "GroupBreakTag", "MostrarTitulo", "ConTitulo",
                                         "ModoHorizontal"));
    EXPECT_EQ(bar->ItemGap(), 40);
    EXPECT_EQ(bar->TopOffset(), 20);
    EXPECT_EQ(bar->IconPx(), 24);
    EXPECT_EQ(bar->GroupBreakAfterTag(), "CERRAR");
    EXPECT_TRUE(bar->ShowCaptions());
    EXPECT_TRUE(bar->Horizontal());
    EXPECT_FALSE(bar->AutoOrientacion());
}

TEST_F(BarPersistence, EstiloVSCodeFalseOnlyClearsTheFlag) {
    auto bar = NewBar();
    bar->SetEstiloVSCode(true);
    EXPECT_EQ(bar->NormalBackColor(), RGB(52, 52, 52));
    bar->SetEstiloVSCode(false);
    EXPECT_FALSE(bar->EstiloVSCode());
    EXPECT_EQ(bar->NormalBackColor(), RGB(52, 52, 52));
}

TEST_F(BarPersistence, DisablingTheBarClearsTheHover) {
    auto bar = NewBar();
    // A hover must exist first, or the -1 below would prove nothing.
    bar->SetHoverIndex(0);
    bar->SetEnabled(0);
    EXPECT_FALSE(bar->Enabled().ToBool());
    EXPECT_EQ(bar->HoverIndex(), -1);
}

TEST_F(BarPersistence, ReadingTheStoredForm) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, ado::Value>> stored;
        std::function<void(const UtilBriv&)> check;
    };
    // For the gap, ButtonGap comes first, then SeparacionBotones, then ItemGap. 32767 marks a
    // ButtonGap as absent, so 45 is taken from the next name. An ItemGap of 30 is read as 0 unless
    // ButtonGap confirms it.
    const std::vector<Case> cases = {
        {"defaults", {},
         [](const UtilBriv& b) {
             EXPECT_EQ(b.ItemHeight(), 520);
             EXPECT_EQ(b.ItemGap(), 0);
             EXPECT_EQ(b.TopOffset(), 10);
             // A stored form without icon values gives 32 pixels, whereas a new bar starts with
             // 42.
             EXPECT_EQ(b.IconSize(), 480);  // 15 twips per pixel
             EXPECT_EQ(b.IconPx(), 32);
             EXPECT_TRUE(b.ShowCaptions());
             EXPECT_TRUE(b.AutoOrientacion());
             EXPECT_EQ(b.Count(), 19);
         }},
        {"ItemGap 30 alone is the old default", {{"ItemGap", 30.0}},
         [](const UtilBriv& b) { EXPECT_EQ(b.ItemGap(), 0); }},
        {"ButtonGap 30 is kept", {{"ItemGap", 30.0}, {"ButtonGap", 30.0}},
         [](const UtilBriv& b) { EXPECT_EQ(b.ItemGap(), 30); }},
        {"ButtonGap 32767 counts as absent", {{"ButtonGap", 32767.0}, {"SeparacionBotones", 45.0}},
         [](const UtilBriv& b) { EXPECT_EQ(b.ItemGap(), 45); }},
        {"ItemGap other than 30", {{"ItemGap", 60.0}}, [](const UtilBriv& b) { EXPECT_EQ(b.ItemGap(), 60); }},
        {"ItemGap floor", {{"ItemGap", -900.0}}, [](const UtilBriv& b) { EXPECT_EQ(b.ItemGap(), -300); }},
        {"ItemHeight and GroupGap without bounds", {{"ItemHeight", 300.0}, {"GroupGap", -50.0}},
         [](const UtilBriv& b) {
             // Reading keeps values that the setters would raise to 480 and 0.
             EXPECT_EQ(b.ItemHeight(), 300);
             EXPECT_EQ(b.GroupGap(), -50);
         }},
        {"TopBotones stands for TopOffset", {{"TopBotones", 50.0}},
         [](const UtilBriv& b) { EXPECT_EQ(b.TopOffset(), 50); }},
        {"GroupBreakTag stands for GroupBreakAfterTag", {{"GroupBreakTag", " cerrar "}},
         [](const UtilBriv& b) { EXPECT_EQ(b.GroupBreakAfterTag(), "CERRAR"); }},
        {"MostrarTitulo", {{"MostrarTitulo", false}}, [](const UtilBriv& b) { EXPECT_FALSE(b.ShowCaptions()); }},
        {"ModoHorizontal leaves AutoOrientacion", {{"ModoHorizontal", true}},
         [](const UtilBriv& b) {
             EXPECT_TRUE(b.Horizontal());
             // Here reading differs from SetModoHorizontal, which switches the automatic
             // orientation off.
             EXPECT_TRUE(b.AutoOrientacion());
         }},
        {"TamanoIcono over IconPx", {{"IconPx", 20}, {"TamanoIcono", 36}},
         [](const UtilBriv& b) {
             EXPECT_EQ(b.IconPx(), 36);
             // The size follows the pixels that won: 36 * 15 = 540.
             EXPECT_EQ(b.IconSize(), 540);
         }},
        {"IconPx below 1", {{"IconPx", 0}}, [](const UtilBriv& b) { EXPECT_EQ(b.IconPx(), 42); }},
        {"style, colours and folder stored have no effect",
         {{"Estilo", 5}, {"Theme", 5}, {"NormalBackColor", RGB(1, 2, 3)}, {"ImageFolder", "/otra/"}},
         [](const UtilBriv& b) {
             EXPECT_EQ(b.Estilo(), 1);  // the family INI's for JUAN
             EXPECT_EQ(b.NormalBackColor(), RGB(96, 138, 204));
             EXPECT_EQ(b.ImageFolder().toStdString(), platform::DataFolder() + "img_menu/");
         }},
        {"item states", {{"grabarenabled", false}, {"PlanillaVisible", true}, {"CajaEnabled", true}},
         [](const UtilBriv& b) {
             // Stored names are matched without regard to case.
             EXPECT_FALSE(b.ItemEnabled("GRABAR"));
             EXPECT_TRUE(b.ItemVisible("PLANILLA"));
             // A stored state for a key the bar does not hold must not create an item.
             EXPECT_EQ(b.FindItemIndex("CAJA"), -1);
         }},
        {"check flags and context names",
         {{"ImpresoraCheckable", false}, {"CompartirCheckable", true}, {"CompartirChecked", true},
          {"ContextUserName", "ANA"}, {"DebugMode", true}},
         [](const UtilBriv& b) {
             EXPECT_FALSE(b.ImpresoraCheckable());
             EXPECT_TRUE(b.CompartirChecked());
             EXPECT_EQ(b.ContextUserName(), "ANA");
             EXPECT_EQ(b.Estilo(), 1);  // the style is not taken again for ANA
             EXPECT_TRUE(b.DebugMode());
         }},
        {"the code-editor look", {{"EstiloVSCode", true}, {"ShowCaptions", false}},
         [](const UtilBriv& b) {
             EXPECT_EQ(b.NormalBackColor(), RGB(52, 52, 52));
             // The look brings its own height, so the default of 520 does not remain.
             EXPECT_EQ(b.ItemHeight(), 600);
         }},
    };
    // JUAN's 0 gives the style 1 expected in the cases; ANA's 4 would give 5 and so reveal a style
    // taken again for the stored name.
    WriteIni("[ANAStyles]\nStyles=4\n[JUANStyles]\nStyles=0\n");
    for (const Case& c : cases) {
        PropertyBag bag;
        for (const auto& [name, value] : c.stored) bag.WriteProperty(name, value);
        auto bar = Load(bag);
        SCOPED_TRACE(c.what);
        c.check(*bar);
        // Whatever was stored, each suspension begun while reading has to be ended.
        EXPECT_EQ(bar->UpdateDepth(), 0);
    }
}

TEST_F(BarPersistence, ReadingSuspendsTheLayoutForItsWholeLength) {
    auto bar = NewBar(70, 400, false);
    // Only the difference is checked, as the bar may have been laid out before.
    const int before = bar->LayoutCount();
    PropertyBag bag;
    bag.WriteProperty("PlanillaVisible", true);
    bag.WriteProperty("ClienteVisible", true);
    bag.WriteProperty("ItemHeight", 600.0);
    bar->ReadProperties(bag);
    // Three stored properties would cause more layouts if each one triggered its own.
    EXPECT_EQ(bar->LayoutCount(), before + 2);  // the held-back layout, then the icons'
}

TEST_F(BarPersistence, AStoredValueThatCannotBeReadStopsTheReadingWithTheSuspensionEnded) {
    auto bar = NewBar(70, 400, false);
    PropertyBag bag;
    // The text is no number, so the conversion raises error 13, a type mismatch.
    bag.WriteProperty("ItemHeight", "alto");
    try {
        bar->ReadProperties(bag);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 13);
    }
    // A depth left above zero would hold back every later layout of this bar.
    EXPECT_EQ(bar->UpdateDepth(), 0);
    EXPECT_FALSE(bar->LayoutPending());
    bar->SetItemGap(10);  // lays out again at once
    EXPECT_FALSE(bar->LayoutPending());
}

TEST_F(BarPersistence, IconFolderFromTheFamilyIni) {
    WriteIni("[KemaGestion]\nPathSistema=D:\\Sistema\n");
    // An empty bag is enough, as the folder comes from the INI. Each Load makes a new bar, so it
    // sees the file just written. The separators added match the path: backslashes here, slashes
    // for /srv/kema.
    EXPECT_EQ(Load(PropertyBag())->ImageFolder(), "D:\\Sistema\\img_menu\\");
    WriteIni("[KemaGestion]\nPathSistema= /srv/kema \n");
    EXPECT_EQ(Load(PropertyBag())->ImageFolder(), "/srv/kema/img_menu/");
    WriteIni("[KemaGestion]\nOtra=1\n");
    // Without PathSistema the program's data folder is used.
    EXPECT_EQ(Load(PropertyBag())->ImageFolder().toStdString(), platform::DataFolder() + "img_menu/");
}

TEST_F(BarPersistence, WritingTheStoredForm) {
    auto bar = NewBar();
    PropertyBag bag;
    bar->WriteProperties(bag);
    // A new bar: 42 pixels differ from the stored defaults (480 twips, 32 pixels).
    EXPECT_EQ(bag.ReadProperty("IconSize").ToDouble(), 630);
    EXPECT_EQ(bag.ReadProperty("IconPx").ToInt(), 42);
    EXPECT_EQ(bag.ReadProperty("TamanoIcono").ToInt(), 42);
    // Properties at their stored default are left out, because reading an absent name yields that
    // same default.
    for (const char* omitted : {"Enabled", "ShowCaptions", "ItemHeight", "ItemGap", "TopOffset", "GroupGap",
                                "GroupBreakAfterTag", "ImpresoraCheckable", "DebugMode"})
        EXPECT_FALSE(bag.Contains(omitted)) << omitted;
    // Item states are always written; keys the bar does not hold as False.
    EXPECT_TRUE(bag.ReadProperty("NuevoEnabled").ToBool());
    EXPECT_FALSE(bag.ReadProperty("PlanillaVisible").ToBool());
    // The value read above is False, and this check shows that it was really written as an entry.
    EXPECT_TRUE(bag.Contains("PlanillaVisible"));
    EXPECT_FALSE(bag.ReadProperty("CajaEnabled").ToBool());
    EXPECT_TRUE(bag.Contains("causvisible"));
    EXPECT_FALSE(bag.Contains("ConsultaEnabled"));  // stored as consultarEnabled
    EXPECT_TRUE(bag.Contains("consultarEnabled"));
    // Names are kept in lower case, which is why the mixed spellings above find their entries.
    for (const auto& [name, value] : bag.Entries())
        EXPECT_EQ(name, QString::fromStdString(name).toLower().toStdString());
}

TEST_F(BarPersistence, AWindowSavedAndCreatedAgainKeepsItsBar) {
    auto bar = NewBar();
    bar->SetItemHeight(600);
    // 30 is the delicate value: an ItemGap of 30 alone would be read back as 0, so the gap
    // survives only if the stored form also carries it as ButtonGap.
    bar->SetButtonGap(30);
    bar->SetGroupBreakAfterTag("cerrar");
    bar->SetGroupGap(460);
    bar->SetIconPx(36);
    bar->SetSoloTitulo(true);
    bar->SetHorizontal(true);
    bar->SetItemEnabled("BORRAR", false);
    bar->SetItemVisible("PLANILLA", true);
    bar->SetItemVisible("CERRAR", false);
    bar->SetCompartirCheckable(true);
    PropertyBag bag;
    bar->WriteProperties(bag);

    auto copy = Load(bag);
    EXPECT_EQ(copy->ItemHeight(), 600);
    EXPECT_EQ(copy->ItemGap(), 30);
    EXPECT_EQ(copy->GroupBreakAfterTag(), "CERRAR");
    EXPECT_EQ(copy->GroupGap(), 460);
    EXPECT_EQ(copy->IconPx(), 36);
    EXPECT_TRUE(copy->SoloTitulo());
    EXPECT_TRUE(copy->Horizontal());
    // The automatic choice was switched off by SetHorizontal and has to be stored as well, or the
    // copy would follow its shape again.
    EXPECT_FALSE(copy->AutoOrientacion());
    EXPECT_TRUE(copy->CompartirCheckable());
    // The list mixes changed keys with untouched ones, so a state written under the wrong key
    // would show.
    for (const char* key : {"NUEVO", "BORRAR", "PLANILLA", "CERRAR", "GRABAR", "AJUSTES"}) {
        EXPECT_EQ(copy->ItemEnabled(key), bar->ItemEnabled(key)) << key;
        EXPECT_EQ(copy->ItemVisible(key), bar->ItemVisible(key)) << key;
    }
    // Written again, the form is the same but for the icon folder, which comes from the family INI.
    PropertyBag again;
    copy->WriteProperties(again);
    // The folder is removed under its lower-case name, the form in which the bag holds it; all the
    // other entries must match exactly.
    auto withoutFolder = [](const PropertyBag& b) {
        auto entries = b.Entries();
        std::erase_if(entries, [](const auto& e) { return e.first == "imagefolder"; });
        return entries;
    };
    EXPECT_EQ(withoutFolder(again), withoutFolder(bag));
    EXPECT_EQ(again.ReadProperty("ImageFolder").ToString(), platform::DataFolder() + "img_menu/");
}

}  // namespace
}  // namespace bartest
