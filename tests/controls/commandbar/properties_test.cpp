// Per-key properties, check members and the members reached by name.
#include <gmock/gmock.h>

#include "controls/commandbar/bar_fixture.h"
#include "platform/vb/error.h"

namespace bartest {
namespace {

using controls::UtilBriv;
using testing::ElementsAre;
using testing::IsEmpty;

class BarProperties : public BarTest {};

TEST_F(BarProperties, KeyPropertiesOfKeysTheBarDoesNotHold) {
    auto bar = NewBar();
    EventLog log(*bar);
    for (const char* name : {"CajaEnabled", "CambiarVisible", "ChangeEnabled", "CausVisible"}) {
        EXPECT_FALSE(bar->GetMember(name).ToBool()) << name;
        bar->LetMember(name, true);
        EXPECT_FALSE(bar->GetMember(name).ToBool()) << name;
    }
    EXPECT_THAT(log.notices, ElementsAre("CajaEnabled", "CambiarVisible", "ChangeEnabled", "CausVisible"));
    EXPECT_EQ(bar->Count(), 19);
}

TEST_F(BarProperties, AnEmptiedBarIsRefilledOnFirstUse) {
    auto bar = NewBar();
    bar->ClearItems();
    EXPECT_TRUE(bar->NuevoEnabled().ToBool());
    EXPECT_EQ(bar->Count(), 19);

    bar->ClearItems();
    bar->SetGrabarVisible(false);  // writing refills first too
    EXPECT_EQ(bar->Count(), 19);
    EXPECT_FALSE(bar->ItemVisible("GRABAR"));

    // A bar a host filled itself is not refilled.
    bar->ClearItems();
    bar->AddItem("CONSULTAR", "Consultar", "F5 Consultar");
    bar->AddItem("CANCELAR", "Cancelar", "ESC Cancelar");
    bar->AddItem("GRABAR", "Grabar", "F2 Grabar");
    EXPECT_FALSE(bar->NuevoEnabled().ToBool());
    EXPECT_EQ(bar->Count(), 3);
}

TEST_F(BarProperties, TwoNamesForTheLookupItem) {
    auto bar = NewBar();
    bar->SetConsultaEnabled(false);
    EXPECT_FALSE(bar->consultarEnabled().ToBool());
    bar->SetconsultarEnabled(1);  // any number other than zero is True
    EXPECT_TRUE(bar->ConsultaEnabled().ToBool());
    bar->LetMember("CONSULTAVISIBLE", 0);  // by name, any case
    EXPECT_FALSE(bar->GetMember("consultarVisible").ToBool());
}

TEST_F(BarProperties, WritingTheSameValueStillNotifiesButRedrawsNothing) {
    auto bar = NewBar();
    EventLog log(*bar);
    const auto z = bar->Elements(0).caption.z;
    const int layouts = bar->LayoutCount();
    bar->SetNuevoEnabled(true);
    EXPECT_THAT(log.notices, ElementsAre("NuevoEnabled"));
    EXPECT_EQ(bar->Elements(0).caption.z, z);
    EXPECT_EQ(bar->LayoutCount(), layouts);
    bar->SetNuevoEnabled(false);
    EXPECT_GT(bar->Elements(0).caption.z, z);  // the item was painted again
    EXPECT_EQ(bar->LayoutCount(), layouts);    // without a layout
}

TEST_F(BarProperties, AValueThatIsNotABooleanIsAnErrorAndNothingChanges) {
    auto bar = NewBar();
    EventLog log(*bar);
    try {
        bar->LetMember("NuevoEnabled", "quizas");
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 13);
    }
    EXPECT_TRUE(bar->ItemEnabled("NUEVO"));
    EXPECT_THAT(log.notices, IsEmpty());
    bar->LetMember("NuevoEnabled", "False");
    EXPECT_FALSE(bar->ItemEnabled("NUEVO"));
}

TEST_F(BarProperties, UnknownMembersAreTheNoSuchMemberError) {
    auto bar = NewBar();
    try {
        bar->LetMember("StyleBar", 1);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 438);
    }
    EXPECT_THROW(bar->GetMember("Visible"), vb::Error);
}

TEST_F(BarProperties, CheckMembers) {
    auto bar = NewBar();
    EventLog log(*bar);
    // IMPRESORA keeps its flags bar-wide.
    bar->SetItemChecked("IMPRESORA", true);
    EXPECT_TRUE(bar->ItemChecked("impresora"));
    bar->SetItemCheckable(" impresora", false);
    EXPECT_FALSE(bar->ImpresoraCheckable());
    EXPECT_FALSE(bar->ImpresoraChecked());
    EXPECT_THAT(log.notices, IsEmpty());  // the check members give no notice

    // Without an IMPRESORA item SetItemCheckable does nothing; the property still works.
    bar->LoadVSCodeSample();
    bar->SetImpresoraCheckable(true);
    bar->SetImpresoraChecked(true);
    bar->SetItemCheckable("IMPRESORA", false);
    EXPECT_TRUE(bar->ImpresoraCheckable());
    EXPECT_TRUE(bar->ImpresoraChecked());
    bar->SetImpresoraCheckable(false);
    EXPECT_FALSE(bar->ImpresoraChecked());
    EXPECT_THAT(log.notices, ElementsAre("ImpresoraCheckable", "ImpresoraChecked", "ImpresoraCheckable"));

    // A checked flag cannot be set while not checkable.
    log.notices.clear();
    bar->SetCompartirChecked(true);
    EXPECT_FALSE(bar->CompartirChecked());
    EXPECT_THAT(log.notices, IsEmpty());
    bar->SetCompartirCheckable(true);
    bar->SetCompartirChecked(true);
    EXPECT_TRUE(bar->CompartirChecked());
    EXPECT_THAT(log.notices, ElementsAre("CompartirCheckable", "CompartirChecked"));

    // Per-item flags for every other key.
    bar->SetItemChecked("FILES", true);
    EXPECT_FALSE(bar->ItemChecked("FILES"));
    bar->SetItemCheckable("files", true);
    bar->SetItemChecked("FILES", true);
    EXPECT_TRUE(bar->ItemChecked("FILES"));
    bar->SetItemCheckable("FILES", false);
    EXPECT_FALSE(bar->ItemChecked("FILES"));
    EXPECT_FALSE(bar->ItemCheckable("NOEXISTE"));
    EXPECT_FALSE(bar->ItemChecked("NOEXISTE"));
}

TEST_F(BarProperties, HostsSwitchTheEditingCommands) {
    // An item window entering editing, as its hosts do, then a key press.
    auto bar = NewBar();
    bar->LetMember("NuevoEnabled", false);
    bar->LetMember("CancelarEnabled", true);
    bar->LetMember("BorrarEnabled", true);
    bar->LetMember("GrabarEnabled", true);
    bar->LetMember("CerrarEnabled", false);
    EventLog log(*bar);
    bar->KeyAnalisis(114);
    bar->KeyAnalisis(113);
    // Leaving editing from inside the click handler, as the windows do.
    QObject::connect(bar.get(), &UtilBriv::click, [&](const QString&) {
        bar->SetCancelarEnabled(false);
        bar->SetCerrarEnabled(true);
    });
    bar->KeyAnalisis(27);
    bar->KeyAnalisis(27);
    EXPECT_THAT(log.events, ElementsAre("click:GRABAR", "click:CANCELAR", "click:CERRAR"));
}

}  // namespace
}  // namespace bartest
