// UtilBriv: layout and look properties, the stored form, and the members by
// name that hosts reach at run time.
#include <QHash>

#include <functional>

#include "controls/commandbar/mod_util_briv_bar.h"
#include "controls/commandbar/util_briv.h"
#include "controls/commandbar/util_briv_internal.h"
#include "platform/suite/ini_reader.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"

namespace controls {

using briv::Q;
using briv::S;
using briv::Single;
using briv::Trim;

namespace {

// The item states of the stored form: name and the key it drives.
struct StateName {
    // Stem of the stored property names: "Nuevo" gives "NuevoEnabled" and "NuevoVisible". Its
    // spelling, including the lower case of "consultar", is part of the stored form, so changing
    // it changes what is written and looked up.
    const char* name;
    // Passed to ItemEnabled, ItemVisible and their setters to find the item.
    const char* key;
};

// WriteProperties and ReadProperties both loop over this table, so an entry added here is stored
// and restored without further code there.
constexpr StateName kItemStates[] = {
    {"Nuevo", "NUEVO"},       {"Borrar", "BORRAR"},           {"Reporte", "REPORTE"},   {"consultar", "CONSULTAR"},
    {"Planilla", "PLANILLA"}, {"Cancelar", "CANCELAR"},       {"Grabar", "GRABAR"},     {"Cerrar", "CERRAR"},
    {"Cliente", "CLIENTE"},   {"Pedido", "PEDIDO"},           {"Remito", "REMITO"},     {"Cajero", "CAJERO"},
    {"Caja", "CAJA"},         {"UnidadNegocio", "UNIDADNEGOCIO"}, {"Importar", "IMPORTAR"}, {"ProcesarIA", "PROCESARIA"},
    {"Pantalla", "PANTALLA"}, {"Impresora", "IMPRESORA"},     {"Compartir", "COMPARTIR"}, {"Ajustes", "AJUSTES"},
    {"Cambiar", "CAMBIAR"},   {"Change", "CHANGE"},           {"Caus", "CAUS"},
};

// Raises values below the limit and leaves the others alone: with a limit of -300, -500 becomes
// -300 and -20 stays.
double AtLeast(double v, double low) { return v < low ? low : v; }

}  // namespace

// The style number follows from the user name and the database name together, so a change to
// either one has to apply it again.
int UtilBriv::ContextStyle() const {
    const int n = ModUtilBrivBar::EstiloDeContexto(S(mContextUserName), S(mContextDbName));
    return NormalizeStyle(n);
}

// ---- Layout and look properties ---------------------------------------------------

void UtilBriv::SetGroupGap(double value) {
    // Negative gaps become 0. The order used here recurs in the setters below: store the value,
    // lay out with it, then notify.
    mGroupGap = Single(AtLeast(value, 0));
    LayoutItems();
    Notify(QStringLiteral("GroupGap"));
}

void UtilBriv::SetGroupBreakAfterTag(const QString& value) {
    // Trimmed and upper-cased just as ReadProperties does, so " caja " is held as "CAJA" however
    // it arrives.
    mGroupBreakAfterTag = Trim(value).toUpper();
    LayoutItems();
    Notify(QStringLiteral("GroupBreakAfterTag"));
}

// A second name for the field behind GroupBreakAfterTag; only the name in the notification
// differs.
void UtilBriv::SetGroupBreakTag(const QString& value) {
    mGroupBreakAfterTag = Trim(value).toUpper();
    LayoutItems();
    Notify(QStringLiteral("GroupBreakTag"));
}

void UtilBriv::SetSoloTitulo(bool value) {
    mSoloTitulo = value;
    LayoutItems();
    Notify(QStringLiteral("SoloTitulo"));
}

void UtilBriv::SetShowCaptions(bool value) {
    mShowCaptions = value;
    LayoutItems();
    Notify(QStringLiteral("ShowCaptions"));
}

// Shares mShowCaptions with ShowCaptions and ConTitulo. Setting one changes what all three store,
// but only the name used is notified.
void UtilBriv::SetMostrarTitulo(bool value) {
    mShowCaptions = value;
    LayoutItems();
    Notify(QStringLiteral("MostrarTitulo"));
}

void UtilBriv::SetConTitulo(const ado::Value& value) {
    mShowCaptions = value.ToBool();
    LayoutItems();
    Notify(QStringLiteral("ConTitulo"));
}

void UtilBriv::SetHorizontal(bool value) {
    mHorizontal = value;
    // A direction set by hand switches the automatic choice off. To have it on again,
    // SetAutoOrientacion(true) must be called after this.
    mAutoOrientacion = false;
    LayoutItems();
    Notify(QStringLiteral("Horizontal"));
}

void UtilBriv::SetModoHorizontal(bool value) {
    mHorizontal = value;
    mAutoOrientacion = false;
    LayoutItems();
    Notify(QStringLiteral("ModoHorizontal"));
}

void UtilBriv::SetAutoOrientacion(bool value) {
    mAutoOrientacion = value;
    LayoutItems();
    Notify(QStringLiteral("AutoOrientacion"));
}

void UtilBriv::SetEnabled(const ado::Value& value) {
    mBarEnabled = value.ToBool();
    // A disabled bar must not keep an item hovered. The index is reset directly, and the layout
    // that follows works with the new value.
    if (!mBarEnabled) mHoverIndex = -1;
    LayoutItems();
    Notify(QStringLiteral("Enabled"));
}

void UtilBriv::SetItemHeight(double value) {
    // The lower limit is 480 twips, which is 32 pixels at 96 DPI; a height of 300 is stored as
    // 480.
    mItemHeight = Single(AtLeast(value, 480));
    LayoutItems();
    Notify(QStringLiteral("ItemHeight"));
}

void UtilBriv::SetItemGap(double value) {
    // The gap may be negative, but not below -300. SetButtonGap writes the same field with the
    // same limit.
    mItemGap = Single(AtLeast(value, -300));
    LayoutItems();
    Notify(QStringLiteral("ItemGap"));
}

void UtilBriv::SetButtonGap(double value) {
    mItemGap = Single(AtLeast(value, -300));
    LayoutItems();
    Notify(QStringLiteral("ButtonGap"));
}

// Goes through SetButtonGap, so one call lays out once and notifies twice: ButtonGap first, then
// SeparacionBotones.
void UtilBriv::SetSeparacionBotones(double value) {
    SetButtonGap(value);
    Notify(QStringLiteral("SeparacionBotones"));
}

void UtilBriv::SetTopOffset(double value) {
    // No limit is applied here, so negative offsets are kept as given.
    mTopOffset = Single(value);
    LayoutItems();
    Notify(QStringLiteral("TopOffset"));
}

// Listeners get TopOffset first and TopBotones second, after a single layout.
void UtilBriv::SetTopBotones(double value) {
    SetTopOffset(value);
    Notify(QStringLiteral("TopBotones"));
}

void UtilBriv::SetHorizontalStartPad(double value) {
    mHorizontalStartPad = Single(AtLeast(value, -300));
    LayoutItems();
    Notify(QStringLiteral("HorizontalStartPad"));
}

void UtilBriv::SetHorizontalGap(double value) {
    mHorizontalGap = Single(AtLeast(value, -300));
    LayoutItems();
    Notify(QStringLiteral("HorizontalGap"));
}

void UtilBriv::SetIconSize(double value) {
    // Written as a negation so that NaN is refused along with zero and negative sizes. The call
    // then ends without a layout or a notification.
    if (!(value > 0)) return;
    mIconSize = Single(value);
    const int px = TwipsToPixels(mIconSize);
    // If the conversion yields no positive pixel count, 42 pixels is used, the same fallback as in
    // SetIconPx.
    mIconPx = px > 0 ? px : 42;
    LayoutItems();
    Notify(QStringLiteral("IconSize"));
}

void UtilBriv::SetIconPx(int value) {
    // Here the pixel count leads and the twips size is derived from it. Zero or a negative count
    // is not refused as in SetIconSize: -5 becomes 42, and mIconSize is computed from that 42.
    mIconPx = value > 0 ? value : 42;
    mIconSize = PixelsToTwips(mIconPx);
    LayoutItems();
    Notify(QStringLiteral("IconPx"));
}

// Notifies IconPx and then TamanoIcono, both after one layout.
void UtilBriv::SetTamanoIcono(int value) {
    SetIconPx(value);
    Notify(QStringLiteral("TamanoIcono"));
}

void UtilBriv::SetImageFolder(const QString& value) {
    mImageFolder = NormalizeFolder(value);
    RefreshIcons();
    Notify(QStringLiteral("ImageFolder"));
}

void UtilBriv::SetDebugMode(bool value) {
    mDebugMode = value;
    Notify(QStringLiteral("DebugMode"));
}

void UtilBriv::SetContextUserName(const QString& value) {
    // The name must be stored before ContextStyle runs, because the style is worked out from the
    // stored fields.
    mContextUserName = Trim(value);
    ApplyColorStyle(ContextStyle());
    Notify(QStringLiteral("ContextUserName"));
}

void UtilBriv::SetContextDbName(const QString& value) {
    mContextDbName = Trim(value);
    ApplyColorStyle(ContextStyle());
    Notify(QStringLiteral("ContextDbName"));
}

void UtilBriv::SetEstiloVSCode(bool value) {
    mEstiloVSCode = value;
    // Only switching on applies the look, with the current caption setting and icon size.
    // Switching off clears the flag and lays out again, but nothing here undoes what was applied.
    if (value) AplicarEstiloVSCode(mShowCaptions, mIconPx);
    LayoutItems();
    Notify(QStringLiteral("EstiloVSCode"));
}

void UtilBriv::SetEstilo(int value) {
    // This choice lasts until the next change of user or database name or the next SetTheme, each
    // of which applies the context's style again.
    ApplyColorStyle(NormalizeStyle(value));
    Notify(QStringLiteral("Estilo"));
}

// The number passed in is ignored: the call applies the style of the current user and database
// names, whatever theme is asked for.
void UtilBriv::SetTheme(int) {
    ApplyColorStyle(ContextStyle());
    Notify(QStringLiteral("Theme"));
}

void UtilBriv::SetNormalBackColor(long value) {
    mNormalBackColor = value;
    // Of the three colour setters, only this one also renews the control's own background, which
    // paintEvent fills before anything else.
    SetControlBackColor(PanelBackColor());
    LayoutItems();
    Notify(QStringLiteral("NormalBackColor"));
}

void UtilBriv::SetActiveBackColor(long value) {
    mActiveBackColor = value;
    LayoutItems();
    Notify(QStringLiteral("ActiveBackColor"));
}

void UtilBriv::SetActiveBarColor(long value) {
    mActiveBarColor = value;
    LayoutItems();
    Notify(QStringLiteral("ActiveBarColor"));
}

void UtilBriv::ActualizarBotones() {
    // The steps are separate, in the manner of VB's On Error Resume Next, so that trouble with the
    // font does not hold up the icons or the layout. The layout comes last because it follows from
    // both.
    vb::RunStepsResumeNext({
        [this] { ApplyCaptionFont(); },
        [this] { RefreshIcons(); },
        [this] { LayoutItems(); },
    });
}

// ---- Stored form -------------------------------------------------------------------

void UtilBriv::WriteProperties(PropertyBag& bag) const {
    // Values and their defaults both go through the same conversion, so the bag compares like with
    // like when it looks for a value equal to its default.
    auto single = [](double v) { return ado::Value(Single(v)); };
    auto text = [](const QString& s) { return ado::Value(S(s)); };
    bag.WriteProperty("Enabled", mBarEnabled, true);
    bag.WriteProperty("ShowCaptions", mShowCaptions, true);
    bag.WriteProperty("SoloTitulo", mSoloTitulo, false);
    // One field is written under each of its names, so a reader that knows just one of them finds
    // the value. ReadProperties decides which name wins when they differ.
    bag.WriteProperty("MostrarTitulo", mShowCaptions, true);
    bag.WriteProperty("ConTitulo", mShowCaptions, true);
    bag.WriteProperty("Horizontal", mHorizontal, false);
    bag.WriteProperty("ModoHorizontal", mHorizontal, false);
    bag.WriteProperty("AutoOrientacion", mAutoOrientacion, true);
    bag.WriteProperty("ItemHeight", single(mItemHeight), single(520));
    // An omitted gap means 0 here, while ReadProperties asks with 30 as its default and maps that
    // back to 0; the two sides have to change together.
    bag.WriteProperty("ItemGap", single(mItemGap), single(0));
    bag.WriteProperty("ButtonGap", single(mItemGap), single(0));
    bag.WriteProperty("SeparacionBotones", single(mItemGap), single(0));
    bag.WriteProperty("TopOffset", single(mTopOffset), single(10));
    bag.WriteProperty("TopBotones", single(mTopOffset), single(10));
    bag.WriteProperty("HorizontalStartPad", single(mHorizontalStartPad), single(120));
    bag.WriteProperty("HorizontalGap", single(mHorizontalGap), single(120));
    bag.WriteProperty("GroupGap", single(mGroupGap), single(0));
    bag.WriteProperty("GroupBreakAfterTag", text(mGroupBreakAfterTag), ado::Value(""));
    bag.WriteProperty("GroupBreakTag", text(mGroupBreakAfterTag), ado::Value(""));
    bag.WriteProperty("IconSize", single(mIconSize), single(480));
    // Agrees with the IconSize default above: 480 twips at 15 per pixel are 32 pixels.
    bag.WriteProperty("IconPx", mIconPx, 32);
    bag.WriteProperty("TamanoIcono", mIconPx, 32);
    bag.WriteProperty("Estilo", mEstilo, 2);
    bag.WriteProperty("Theme", mEstilo, 2);
    bag.WriteProperty("NormalBackColor", mNormalBackColor, RGB(52, 52, 52));
    bag.WriteProperty("ActiveBackColor", mActiveBackColor, RGB(64, 64, 64));
    bag.WriteProperty("ActiveBarColor", mActiveBarColor, RGB(255, 255, 255));
    bag.WriteProperty("ImageFolder", text(mImageFolder), ado::Value(""));
    bag.WriteProperty("ContextUserName", text(mContextUserName), ado::Value(""));
    bag.WriteProperty("ContextDbName", text(mContextDbName), ado::Value(""));
    bag.WriteProperty("DebugMode", mDebugMode, false);
    bag.WriteProperty("EstiloVSCode", mEstiloVSCode, false);
    bag.WriteProperty("ImpresoraCheckable", mImpresoraCheckable, true);
    bag.WriteProperty("ImpresoraChecked", mImpresoraChecked, false);
    bag.WriteProperty("CompartirCheckable", mCompartirCheckable, false);
    bag.WriteProperty("CompartirChecked", mCompartirChecked, false);
    // Item states, always written.
    for (const auto& s : kItemStates) {
        const QString key = QString::fromLatin1(s.key);
        bag.WriteProperty(std::string(s.name) + "Enabled", ItemEnabled(key));
        bag.WriteProperty(std::string(s.name) + "Visible", ItemVisible(key));
    }
}

// Fills the fields directly instead of through the setters, which would lay out and notify once
// per property. The work runs between BeginUpdate and EndUpdate, with one layout at the end.
void UtilBriv::ReadProperties(const PropertyBag& bag) {
    auto read = [&](const char* name, const ado::Value& def) { return bag.ReadProperty(name, def); };
    BeginUpdate();
    try {
        mBarEnabled = read("Enabled", true).ToBool();
        mShowCaptions = read("ShowCaptions", true).ToBool();
        mSoloTitulo = read("SoloTitulo", false).ToBool();
        // Each later name takes the value so far as its default, so the last name present wins:
        // ShowCaptions true with ConTitulo false ends as false.
        mShowCaptions = read("MostrarTitulo", mShowCaptions).ToBool();
        mShowCaptions = read("ConTitulo", mShowCaptions).ToBool();
        mHorizontal = read("Horizontal", false).ToBool();
        // ModoHorizontal wins over Horizontal in the same way.
        mHorizontal = read("ModoHorizontal", mHorizontal).ToBool();
        mAutoOrientacion = read("AutoOrientacion", true).ToBool();
        mItemHeight = briv::ToSingle(read("ItemHeight", 520.0));

        // The default 30 doubles as the sign that ItemGap is absent, just as 32767 does for the
        // two other names.
        const double g = briv::ToSingle(read("ItemGap", 30.0));
        double fromAlias = briv::ToSingle(read("ButtonGap", 32767.0));
        // SeparacionBotones is consulted only when ButtonGap is absent, so ButtonGap wins if both
        // are stored.
        if (fromAlias == 32767) fromAlias = briv::ToSingle(read("SeparacionBotones", 32767.0));
        // ButtonGap 45 gives 45 whatever ItemGap says; ItemGap 20 alone gives 20. With no gap
        // stored, g is 30 and the result is 0. An ItemGap of 30 alone also gives 0, but
        // WriteProperties stores 30 under the other names too, so it comes back as 30.
        mItemGap = fromAlias != 32767 ? fromAlias : (g == 30 ? 0 : g);
        mItemGap = AtLeast(mItemGap, -300);

        const double topBotones = briv::ToSingle(read("TopBotones", 10.0));
        // Here the first name wins: TopBotones is only the default for TopOffset and counts when
        // that one is absent.
        mTopOffset = briv::ToSingle(read("TopOffset", topBotones));
        mHorizontalStartPad = AtLeast(briv::ToSingle(read("HorizontalStartPad", 120.0)), -300);
        mHorizontalGap = AtLeast(briv::ToSingle(read("HorizontalGap", 120.0)), -300);
        mGroupGap = briv::ToSingle(read("GroupGap", 0.0));
        const std::string breakTag = read("GroupBreakTag", "").ToString();
        // GroupBreakTag counts only when GroupBreakAfterTag is absent.
        mGroupBreakAfterTag = Trim(Q(read("GroupBreakAfterTag", breakTag).ToString())).toUpper();

        mIconSize = briv::ToSingle(read("IconSize", 480.0));
        // The pixel count falls back step by step: IconSize converted to pixels, then IconPx, then
        // TamanoIcono, where the last one present wins.
        mIconPx = briv::ToInteger(read("IconPx", TwipsToPixels(mIconSize)));
        mIconPx = briv::ToInteger(read("TamanoIcono", mIconPx));
        if (mIconPx < 1) mIconPx = 42;
        // Derived from the final pixel count so that both fields agree. At 15 twips per pixel, a
        // stored IconSize of 480 with TamanoIcono 24 ends as 24 pixels and 360 twips.
        mIconSize = PixelsToTwips(mIconPx);

        mEstilo = NormalizeStyle(ContextStyle());
        ApplyColorStyle(mEstilo);
        SetControlBackColor(PanelBackColor());

        // Icon folder: "PathSistema" of the family INI (the program folder by default).
        const std::string program = ModUtilBrivBar::CarpetaDelPrograma();
        std::string path = Trim(Q(ModUtilBrivBar::LeerIni(platform::suite::kIniFamilia, "KemaGestion",
                                                          "PathSistema", program)))
                               .toStdString();
        // The program folder is the default for a missing entry, and this line uses it for an
        // entry that is blank after trimming as well.
        if (path.empty()) path = program;
        const QString folder = Q(ModUtilBrivBar::AgregarBarra(path));
        // The last character of the folder decides which separator ends the subfolder, so one path
        // does not mix both kinds: "C:\App\" gives "C:\App\img_menu\", and "/app/" gives
        // "/app/img_menu/".
        const bool windowsForm = folder.endsWith(QLatin1Char('\\'));
        mImageFolder = folder + (windowsForm ? QStringLiteral("img_menu\\") : QStringLiteral("img_menu/"));

        mContextUserName = Q(read("ContextUserName", "").ToString());
        mContextDbName = Q(read("ContextDbName", "").ToString());
        mDebugMode = read("DebugMode", false).ToBool();
        mEstiloVSCode = read("EstiloVSCode", false).ToBool();
        mImpresoraCheckable = read("ImpresoraCheckable", true).ToBool();
        mImpresoraChecked = read("ImpresoraChecked", false).ToBool();
        mCompartirCheckable = read("CompartirCheckable", false).ToBool();
        mCompartirChecked = read("CompartirChecked", false).ToBool();
        // Has to follow the reading of the captions and the icon size, which it takes as
        // arguments.
        if (mEstiloVSCode) AplicarEstiloVSCode(mShowCaptions, mIconPx);

        // Runs before the loop because the loop addresses the items by key.
        EnsureDefaultItems();
        for (const auto& s : kItemStates) {
            const QString key = QString::fromLatin1(s.key);
            // The item's present state is the default, so a bag without this entry leaves the item
            // as it is.
            SetItemEnabled(key, bag.ReadProperty(std::string(s.name) + "Enabled", ItemEnabled(key)).ToBool());
            SetItemVisible(key, bag.ReadProperty(std::string(s.name) + "Visible", ItemVisible(key)).ToBool());
        }
        LayoutItems();
    } catch (...) {
        // The suspension ends also when a stored value cannot be read; the error goes to the host.
        EndUpdate();
        throw;
    }
    // Stands outside the try block, so an error thrown from here does not reach the handler and
    // end the suspension a second time.
    EndUpdate();
    RefreshIcons();
}

// ---- Members by name --------------------------------------------------------------

namespace {

// The control is a parameter of both functions, not captured, so one table serves all instances.
struct Member {
    std::function<ado::Value(UtilBriv&)> get;
    std::function<void(UtilBriv&, const ado::Value&)> let;
};

// Built on the first call and kept for the life of the program. Callers must look names up in
// lower case, because that is how the keys are stored.
const QHash<QString, Member>& Members() {
    static const QHash<QString, Member> members = [] {
        QHash<QString, Member> m;
        // insert replaces an entry with the same key, so of two names that differ only in case the
        // later one would win.
        auto add = [&m](const char* name, Member member) { m.insert(QString::fromLatin1(name).toLower(), member); };
        using V = ado::Value;
        // These helpers are captured by value below, since the stored functions outlive the lambda
        // that builds the table.
        auto boolean = [](const V& v) { return v.ToBool(); };
        auto text = [](const V& v) { return Q(v.ToString()); };

// KEY_MEMBERS(Nuevo) registers "nuevoenabled" and "nuevovisible" and calls NuevoEnabled,
// SetNuevoEnabled and the matching Visible pair. Names are pasted exactly as written, so an item
// needs all four methods in that spelling.
#define KEY_MEMBERS(Name)                                                                                      \
    add(#Name "Enabled", {[](UtilBriv& b) { return b.Name##Enabled(); },                                     \
                          [](UtilBriv& b, const V& v) { b.Set##Name##Enabled(v); }});                        \
    add(#Name "Visible", {[](UtilBriv& b) { return b.Name##Visible(); },                                     \
                          [](UtilBriv& b, const V& v) { b.Set##Name##Visible(v); }});
        // This list is separate from kItemStates: an item needs a line here to be reached by name
        // and an entry there to be stored.
        KEY_MEMBERS(Nuevo)
        KEY_MEMBERS(Borrar)
        KEY_MEMBERS(Reporte)
        KEY_MEMBERS(Consulta)
        KEY_MEMBERS(consultar)
        KEY_MEMBERS(Planilla)
        KEY_MEMBERS(Cancelar)
        KEY_MEMBERS(Grabar)
        KEY_MEMBERS(Cerrar)
        KEY_MEMBERS(Cliente)
        KEY_MEMBERS(Pedido)
        KEY_MEMBERS(Remito)
        KEY_MEMBERS(Cajero)
        KEY_MEMBERS(Caja)
        KEY_MEMBERS(UnidadNegocio)
        KEY_MEMBERS(Importar)
        KEY_MEMBERS(ProcesarIA)
        KEY_MEMBERS(Pantalla)
        KEY_MEMBERS(Impresora)
        KEY_MEMBERS(Compartir)
        KEY_MEMBERS(Ajustes)
        KEY_MEMBERS(Cambiar)
        KEY_MEMBERS(Change)
        KEY_MEMBERS(Caus)
#undef KEY_MEMBERS

#define BOOL_MEMBER(Name)                                                                                 \
    add(#Name, {[](UtilBriv& b) { return V(b.Name()); },                                                \
                [boolean](UtilBriv& b, const V& v) { b.Set##Name(boolean(v)); }});
#define SINGLE_MEMBER(Name)                                                                               \
    add(#Name, {[](UtilBriv& b) { return V(b.Name()); },                                                \
                [](UtilBriv& b, const V& v) { b.Set##Name(briv::ToSingle(v)); }});
#define INTEGER_MEMBER(Name)                                                                              \
    add(#Name, {[](UtilBriv& b) { return V(b.Name()); },                                                \
                [](UtilBriv& b, const V& v) { b.Set##Name(briv::ToInteger(v)); }});
#define LONG_MEMBER(Name)                                                                                 \
    add(#Name, {[](UtilBriv& b) { return V(b.Name()); },                                                \
                [](UtilBriv& b, const V& v) { b.Set##Name(briv::ToLong(v)); }});
#define TEXT_MEMBER(Name)                                                                                 \
    add(#Name, {[](UtilBriv& b) { return V(S(b.Name())); },                                             \
                [text](UtilBriv& b, const V& v) { b.Set##Name(text(v)); }});

        BOOL_MEMBER(ImpresoraCheckable)
        BOOL_MEMBER(ImpresoraChecked)
        BOOL_MEMBER(CompartirCheckable)
        BOOL_MEMBER(CompartirChecked)
        SINGLE_MEMBER(GroupGap)
        TEXT_MEMBER(GroupBreakAfterTag)
        TEXT_MEMBER(GroupBreakTag)
        BOOL_MEMBER(SoloTitulo)
        BOOL_MEMBER(ShowCaptions)
        BOOL_MEMBER(MostrarTitulo)
        add("ConTitulo", {[](UtilBriv& b) { return b.ConTitulo(); }, [](UtilBriv& b, const V& v) { b.SetConTitulo(v); }});
        BOOL_MEMBER(Horizontal)
        BOOL_MEMBER(ModoHorizontal)
        BOOL_MEMBER(AutoOrientacion)
        add("Enabled", {[](UtilBriv& b) { return b.Enabled(); }, [](UtilBriv& b, const V& v) { b.SetEnabled(v); }});
        // The value is converted first and then passes through the setter, so its limits hold here
        // too: ItemHeight set to 100 by name ends as 480.
        SINGLE_MEMBER(ItemHeight)
        SINGLE_MEMBER(ItemGap)
        SINGLE_MEMBER(ButtonGap)
        SINGLE_MEMBER(SeparacionBotones)
        SINGLE_MEMBER(TopOffset)
        SINGLE_MEMBER(TopBotones)
        SINGLE_MEMBER(HorizontalStartPad)
        SINGLE_MEMBER(HorizontalGap)
        SINGLE_MEMBER(IconSize)
        INTEGER_MEMBER(IconPx)
        INTEGER_MEMBER(TamanoIcono)
        TEXT_MEMBER(ImageFolder)
        BOOL_MEMBER(DebugMode)
        TEXT_MEMBER(ContextUserName)
        TEXT_MEMBER(ContextDbName)
        BOOL_MEMBER(EstiloVSCode)
        INTEGER_MEMBER(Estilo)
        INTEGER_MEMBER(Theme)
        LONG_MEMBER(NormalBackColor)
        LONG_MEMBER(ActiveBackColor)
        LONG_MEMBER(ActiveBarColor)
#undef BOOL_MEMBER
#undef SINGLE_MEMBER
#undef INTEGER_MEMBER
#undef LONG_MEMBER
#undef TEXT_MEMBER
        return m;
    }();
    return members;
}

// 438 is the VB run-time error number for this message. Being noreturn, the function tells the
// compiler that callers go on only with a valid iterator.
[[noreturn]] void NoSuchMember() { throw vb::Error(438, "Object doesn't support this property or method"); }

}  // namespace

// Blanks around the name and its case do not matter: " itemgap " finds ItemGap. An unknown or
// empty name raises the error before the control is touched.
ado::Value UtilBriv::GetMember(const QString& name) {
    const auto& members = Members();
    const auto it = members.constFind(Trim(name).toLower());
    if (it == members.constEnd()) NoSuchMember();
    return it->get(*this);
}

void UtilBriv::LetMember(const QString& name, const ado::Value& value) {
    const auto& members = Members();
    const auto it = members.constFind(Trim(name).toLower());
    if (it == members.constEnd()) NoSuchMember();
    // Runs the same public setter as a direct call, with its layout and notifications.
    it->let(*this, value);
}

}  // namespace controls
