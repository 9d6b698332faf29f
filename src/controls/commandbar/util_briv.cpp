// UtilBriv: item store, lifecycle, item operations, keys and events, check
// members and the per-key properties.
#include "controls/commandbar/util_briv.h"

#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/commandbar/mod_util_briv_bar.h"
#include "controls/commandbar/util_briv_internal.h"
#include "platform/suite/ini_reader.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/vb/conversions.h"
#include "platform/vb/error.h"

namespace controls {
namespace briv {

// A Bool is handled apart because True counts as -1 in Visual Basic, not 1. ToLong and ToSingle
// follow the same rule.
int ToInteger(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Bool) return v.ToBool() ? -1 : 0;
    return vb::CInt(v.ToDouble());
}

long ToLong(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Bool) return v.ToBool() ? -1 : 0;
    return vb::CLng(v.ToDouble());
}

double ToSingle(const ado::Value& v) {
    if (v.type() == ado::Value::Type::Bool) return v.ToBool() ? -1 : 0;
    return Single(v.ToDouble());
}

}  // namespace briv

using briv::Trim;
using briv::UKey;

namespace {

// The texts are read with fromLatin1, so they have to stay within that character set.
struct DefaultItem {
    const char* key;
    const char* caption;
    const char* toolTip;
};

// The order is significant: entry k belongs to slot k of BaseIconIndex. AddDefaultItem sets no
// picture by key, so an item keeps the one its position already has. The nineteen entries are also
// why the store starts with 18 as its highest index.
constexpr std::array<DefaultItem, 19> kDefaultItems{{
    {"NUEVO", "Nuevo", "Crear nuevo"},
    {"BORRAR", "Borrar", "Borrar actual"},
    {"REPORTE", "Reporte", "Abrir reportes / impresiones"},
    {"CONSULTAR", "Consultar", "Consultar"},
    {"PLANILLA", "Planilla", "Abrir planilla"},
    {"CANCELAR", "Cancelar", "Cancelar edicion en curso"},
    {"GRABAR", "Grabar", "Grabar cambios"},
    {"CERRAR", "Cerrar", "Cerrar formulario"},
    {"CLIENTE", "Cliente", "Seleccionar cliente"},
    {"PEDIDO", "Pedido", "Facturar desde pedido"},
    {"REMITO", "Remito", "Facturar desde remito"},
    {"CAJERO", "Caja", "Opciones de caja"},
    {"UNIDADNEGOCIO", "Unidad de Negocio", "Unidad de negocio"},
    {"IMPORTAR", "Importar", "Importar datos"},
    {"PROCESARIA", "Procesar con I.A.", "Procesar con inteligencia artificial"},
    {"PANTALLA", "Pantalla", "Enviar a pantalla"},
    {"IMPRESORA", "Impresora", "Imprimir"},
    {"COMPARTIR", "Compartir", "Compartir"},
    {"AJUSTES", "Ajustes", "Ajustes"},
}};

}  // namespace

// ---- Construction -------------------------------------------------------------

UtilBriv::UtilBriv(QWidget* parent) : QWidget(parent), measurer_(std::make_shared<QtTextMeasurer>()) {
    // Without tracking, Qt sends mouse moves only while a button is held, which is not enough for
    // hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Tells Qt not to clear the background before painting, so the paint code must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Element 0 as designed.
    elements_.resize(1);
    // This reference must not be used once EnsureCapacity has run below, because adding elements
    // can move the vector's storage.
    ItemElements& e = elements_[0];
    e.tile.rect = QRectF(0, 0, 840, 720);
    e.tile.border = false;
    e.tile.backColor = RGB(52, 52, 52);
    e.icon.border = false;
    e.icon.backColor = RGB(52, 52, 52);
    e.caption.alignment = 2;
    e.caption.opaque = false;
    e.caption.visible = false;
    e.caption.foreColor = RGB(218, 218, 218);
    e.caption.rect = QRectF(0, 0, 840, 400);
    e.badge.alignment = 2;
    e.badge.backColor = RGB(0, 120, 215);
    e.badge.foreColor = RGB(255, 255, 255);
    e.badge.rect = QRectF(0, 0, 210, 210);
    e.badge.visible = false;
    e.badge.font = CaptionFont{QStringLiteral("MS Sans Serif"), 8.25};
    e.bar.visible = false;
    // The numbers rise from tile to icon, which fixes the stacking order within the item.
    for (DisplayElement* d : {&e.tile, &e.bar, &e.caption, &e.badge, &e.icon}) d->z = ++zCounter_;

    // UserControl_Initialize
    EnsureCapacity(18);
    EnsureItemControls(0);
    // The pictures are copied now, before any item operation can replace them on the tiles.
    CaptureBaseIcons();
    ApplyCaptionFont();
    LayoutItems();
}

UtilBriv::~UtilBriv() { ReleaseImageCaches(); }

// Gives a newly placed control its starting values. Loading the items comes last because it lays
// the bar out, which needs the sizes, orientation and colours set before it.
void UtilBriv::InitProperties() {
    EnsureCapacity(18);
    mItemHeight = 520;
    mTopOffset = 10;
    mItemGap = 0;
    mHorizontalStartPad = 120;
    mHorizontalGap = 120;
    mGroupGap = 0;
    mGroupBreakAfterTag.clear();
    mIconPx = 42;
    // The size in twips is derived from the pixel size: at 15 twips a pixel, 42 pixels are 630.
    // Both members have to change together.
    mIconSize = PixelsToTwips(mIconPx);
    mShowCaptions = true;
    mSoloTitulo = false;
    mHorizontal = false;
    mAutoOrientacion = true;
    mActiveIndex = -1;
    mHoverIndex = -1;
    mEstilo = NormalizeStyle(ContextStyle());
    ApplyColorStyle(mEstilo);
    mImageFolder.clear();
    mDebugMode = false;
    mEstiloVSCode = false;
    mBarEnabled = true;
    mImpresoraCheckable = true;
    mImpresoraChecked = false;
    mCompartirCheckable = false;
    mCompartirChecked = false;
    LoadDefaultItems();
}

// ---- Store ----------------------------------------------------------------------

void UtilBriv::ResizeArrays(int highest) {
    // `highest` is the last valid index, not a count, so 18 gives 19 places. The arrays run in
    // parallel under one item index; a new field per item has to be added here, in ResetItemSlot
    // and in Slot.
    const size_t n = static_cast<size_t>(highest) + 1;
    for (auto* v : {&mTag, &mCaption, &mToolTip, &mIconFile, &mIconOverFile, &mIconDisFile}) v->resize(n);
    for (auto* v : {&mVisible, &mEnabled, &mAttention, &mCheckable, &mChecked, &mIconMode}) v->resize(n, 0);
    mBadge.resize(n, 0);
    mAttentionColor.resize(n, 0);
    mIconPicture.resize(n);
}

// Makes `index` a valid slot. The store never shrinks, and items already present keep their values
// when it grows. Display elements are created only as far as `index`, not for the whole capacity.
void UtilBriv::EnsureCapacity(int index) {
    if (index < 0) return;
    if (mCapacity <= 0) {
        const int highest = index <= 18 ? 18 : index;
        ResizeArrays(highest);
        // The capacity is set before the reset loop because ResetItemSlot ignores an index above
        // it.
        mCapacity = highest;
        EnsureItemControls(index);
        for (int i = 0; i <= mCapacity; ++i) ResetItemSlot(i);
    } else if (index > mCapacity) {
        // Growth goes 18, 37, 75: asking for index 40 passes 37 and stops at 75. Repeated
        // additions therefore seldom resize the arrays.
        int highest = mCapacity;
        while (highest < index) highest = 2 * highest + 1;
        const int old = mCapacity;
        ResizeArrays(highest);
        mCapacity = highest;
        EnsureItemControls(index);
        // Starts after the old capacity, so that existing items are not wiped.
        for (int i = old + 1; i <= mCapacity; ++i) ResetItemSlot(i);
    }
}

// Creates the missing display elements up to `index` and puts all of them, old ones included, back
// to hidden. Callers therefore have to run LayoutItems afterwards to bring the bar back. A
// negative index stands for 18.
void UtilBriv::EnsureItemControls(int index) {
    if (index < 0) index = 18;
    // An index equal to mLoadedUpTo passes this test and hides its whole range again; a smaller
    // one changes nothing.
    if (index < mLoadedUpTo) return;
    for (int i = 1; i <= index; ++i) {
        if (static_cast<size_t>(i) < elements_.size()) continue;
        // New elements are copies of element 0, so font, colours and sizes set there carry over.
        // The drawing is cleared, and fresh z numbers place the copy after all earlier elements.
        ItemElements copy = elements_[0];
        for (DisplayElement* d : {&copy.tile, &copy.bar, &copy.caption, &copy.badge, &copy.icon}) {
            d->drawing.clear();
            d->z = ++zCounter_;
        }
        elements_.push_back(std::move(copy));
    }
    for (int i = 0; i <= index; ++i) {
        ItemElements& e = elements_[i];
        e.tile.visible = false;
        e.tile.border = false;
        e.bar.visible = false;
        e.caption.wordWrap = false;
        e.caption.visible = false;
        e.badge.visible = false;
        e.badge.opaque = true;
        e.badge.alignment = 2;
        e.icon.border = false;
        e.icon.visible = false;
    }
    elements_[0].tile.border = false;
    // Base size and alignment are taken from element 0 once, while still unset, so later changes
    // to the captions do not alter them.
    if (mBaseFontSize <= 0) mBaseFontSize = elements_[0].caption.font.size;
    if (mBaseAlignment == 0) mBaseAlignment = elements_[0].caption.alignment;
    mLoadedUpTo = index;
}

// An empty slot is hidden but enabled. This touches the item arrays alone; the pictures in
// elements_ stay as they are.
void UtilBriv::ResetItemSlot(int i) {
    if (i < 0 || i > mCapacity) return;
    mTag[i].clear();
    mCaption[i].clear();
    mToolTip[i].clear();
    mIconFile[i].clear();
    mIconOverFile[i].clear();
    mIconDisFile[i].clear();
    mVisible[i] = false;
    mEnabled[i] = true;
    mBadge[i] = 0;
    mAttention[i] = false;
    mAttentionColor[i] = RGB(220, 64, 64);
    mCheckable[i] = false;
    mChecked[i] = false;
    mIconPicture[i] = QImage();
    mIconMode[i] = false;
}

// Returns a copy of the slot's fields. The limit is the capacity, not the item count, so an unused
// slot gives its reset values and an index out of range gives a default ItemSlot.
UtilBriv::ItemSlot UtilBriv::Slot(int i) const {
    ItemSlot s;
    if (i < 0 || i > mCapacity) return s;
    s.tag = mTag[i];
    s.caption = mCaption[i];
    s.toolTip = mToolTip[i];
    s.iconFile = mIconFile[i];
    s.iconOverFile = mIconOverFile[i];
    s.iconDisFile = mIconDisFile[i];
    s.visible = mVisible[i];
    s.enabled = mEnabled[i];
    s.attention = mAttention[i];
    s.checkable = mCheckable[i];
    s.checked = mChecked[i];
    s.iconMode = mIconMode[i];
    s.badge = mBadge[i];
    s.attentionColor = mAttentionColor[i];
    s.iconPicture = mIconPicture[i];
    return s;
}

// Maps a key or one of its other names to its slot: CAJERO and CAJA both give 11, CAMBIAR and
// CHANGE both give 12. The slot indexes mBaseIcons, so the rows must keep the order of
// kDefaultItems.
int UtilBriv::BaseIconIndex(const QString& key) {
    static const std::array<std::vector<const char*>, 19> kSlots{{
        {"NUEVO"},
        {"BORRAR"},
        {"REPORTE"},
        {"CONSULTAR"},
        {"PLANILLA"},
        {"CANCELAR"},
        {"GRABAR"},
        {"CERRAR"},
        {"CLIENTE"},
        {"PEDIDO"},
        {"REMITO"},
        {"CAJERO", "CAJA"},
        {"UNIDADNEGOCIO", "UNIDAD DE NEGOCIO", "CAMBIAR", "CHANGE"},
        {"IMPORTAR"},
        {"PROCESARIA", "PROCESAR IA", "PROCESAR CON IA", "PROCESAR CON I.A."},
        {"PANTALLA"},
        {"IMPRESORA"},
        {"COMPARTIR"},
        {"AJUSTES"},
    }};
    const QString k = UKey(key);
    for (size_t slot = 0; slot < kSlots.size(); ++slot)
        for (const char* name : kSlots[slot])
            if (k == QLatin1String(name)) return static_cast<int>(slot);
    return -1;
}

// These seven keys are the ones AddDefaultItem shows at once; the other default items start hidden
// until the host makes them visible.
bool UtilBriv::IsStandardKey(const QString& key) {
    const QString k = UKey(key);
    for (const char* s : {"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "CANCELAR", "GRABAR", "CERRAR"})
        if (k == QLatin1String(s)) return true;
    return false;
}

// IMPRESORA and COMPARTIR keep their check state in members of their own, because it is also a
// property of the control; other items use the arrays. ItemCheckedAt and SetItemCheckedAt must
// split the keys in the same way.
bool UtilBriv::ItemCheckableAt(int i) const {
    if (!InUse(i)) return false;
    const QString k = mTag[i].toUpper();
    if (k == QLatin1String("IMPRESORA")) return mImpresoraCheckable;
    if (k == QLatin1String("COMPARTIR")) return mCompartirCheckable;
    return mCheckable[i];
}

bool UtilBriv::ItemCheckedAt(int i) const {
    if (!InUse(i)) return false;
    const QString k = mTag[i].toUpper();
    if (k == QLatin1String("IMPRESORA")) return mImpresoraChecked;
    if (k == QLatin1String("COMPARTIR")) return mCompartirChecked;
    return mChecked[i];
}

// Does not ask whether the item is checkable; ItemClicked and SetItemChecked test that before
// calling.
void UtilBriv::SetItemCheckedAt(int i, bool value) {
    if (!InUse(i)) return;
    const QString k = mTag[i].toUpper();
    if (k == QLatin1String("IMPRESORA")) mImpresoraChecked = value;
    else if (k == QLatin1String("COMPARTIR")) mCompartirChecked = value;
    else mChecked[i] = value;
}

void UtilBriv::CaptureBaseIcons() {
    // Runs once. A second capture would pick up pictures that ApplyBaseIcon or the report set has
    // since moved to other tiles.
    if (mBaseIconsReady) return;
    mBaseIcons.assign(19, QImage());
    for (int k = 0; k <= 18; ++k)
        if (static_cast<size_t>(k) < elements_.size()) mBaseIcons[k] = elements_[k].tile.picture;
    mBaseIconsReady = true;
}

// Puts the picture belonging to the key on the tile at `index`, wherever that item stands in the
// bar. A key without a slot leaves the tile's picture unchanged.
void UtilBriv::ApplyBaseIcon(int index, const QString& key) {
    if (index < 0 || index > mCapacity) return;
    if (!mBaseIconsReady) CaptureBaseIcons();
    const int slot = BaseIconIndex(key);
    if (slot >= 0 && static_cast<size_t>(index) < elements_.size()) elements_[index].tile.picture = mBaseIcons[slot];
}

void UtilBriv::AddDefaultItem(const QString& key, const QString& caption, const QString& toolTip) {
    // mCount is the index the new item will take, so this makes room for exactly that one. No
    // search for an existing key is made here; LoadDefaultItems clears the store first.
    EnsureCapacity(mCount);
    const int i = mCount;
    ++mCount;
    EnsureItemControls(i);
    const QString tileText = static_cast<size_t>(i) < elements_.size() ? Trim(elements_[i].tile.tagText) : QString();
    mTag[i] = key;
    mCaption[i] = tileText.isEmpty() ? caption : tileText;
    mToolTip[i] = toolTip;
    mVisible[i] = IsStandardKey(key);
    mEnabled[i] = true;
    mBadge[i] = 0;
    if (static_cast<size_t>(i) < elements_.size()) elements_[i].tile.tagText = caption;
}

void UtilBriv::LoadDefaultItems() {
    // Has to come first, since AddDefaultItem appends at mCount and would otherwise add the set
    // behind the old items.
    ClearItems();
    for (const auto& d : kDefaultItems)
        AddDefaultItem(QString::fromLatin1(d.key), QString::fromLatin1(d.caption), QString::fromLatin1(d.toolTip));
    mActiveIndex = -1;
    LayoutItems();
}

// Replaces the whole set with the five items of a report window. Unlike the full set, all five are
// visible from the start.
void UtilBriv::LoadDefaultItemsReportes() {
    struct Report {
        // Index into mBaseIcons of the item's picture, needed because the item's place in this set
        // differs: PANTALLA stands at 0 here but its picture is in slot 15.
        int slot;
        DefaultItem item;
    };
    static const std::array<Report, 5> kReport{{
        {15, {"PANTALLA", "Pantalla", "Enviar a pantalla"}},
        {16, {"IMPRESORA", "Impresora", "Imprimir"}},
        {3, {"CONSULTAR", "Consultar", "Consultar"}},
        {17, {"COMPARTIR", "Compartir", "Compartir"}},
        {7, {"CERRAR", "Cerrar", "Cerrar formulario"}},
    }};
    if (!mBaseIconsReady) CaptureBaseIcons();
    std::array<QImage, 5> pictures;
    for (size_t k = 0; k < kReport.size(); ++k) pictures[k] = mBaseIcons[kReport[k].slot];
    // Goes over the full capacity, not just five slots, so that leftovers of a longer earlier set
    // are reset as well.
    for (int s = 0; s <= mCapacity; ++s) {
        ResetItemSlot(s);
        if (s >= 5) continue;
        EnsureItemControls(s);
        const DefaultItem& d = kReport[s].item;
        mTag[s] = QString::fromLatin1(d.key);
        mCaption[s] = QString::fromLatin1(d.caption);
        mToolTip[s] = QString::fromLatin1(d.toolTip);
        mVisible[s] = true;
        mEnabled[s] = true;
        mBadge[s] = 0;
        if (static_cast<size_t>(s) < elements_.size()) {
            elements_[s].tile.picture = pictures[s];
            elements_[s].tile.tagText = mCaption[s];
        }
    }
    // The items were written straight to slots 0 to 4, so the count is set by hand.
    mCount = 5;
    mActiveIndex = -1;
    mHoverIndex = -1;
    LayoutItems();
}

// Reads the font name for the current user and database: ANA and VENTAS lead to key "Font" in
// section ANA_VENTASFont. A failed read or a blank value ends in Segoe UI.
void UtilBriv::ApplyCaptionFont() {
    QString name;
    try {
        const std::string user = briv::S(briv::Q(ModUtilBrivBar::UsuarioDeContexto()).toUpper());
        const std::string db = briv::S(briv::Q(ModUtilBrivBar::BaseDeContexto()).toUpper());
        name = Trim(briv::Q(ModUtilBrivBar::LeerIni(platform::suite::kIniFamilia, user + "_" + db + "Font", "Font",
                                                   "Segoe UI")));
    } catch (...) {
        vb::RethrowIfUnwind();
        name.clear();
    }
    if (name.isEmpty()) name = QStringLiteral("Segoe UI");
    // Only elements loaded so far are changed; later ones get the name by being copied from
    // element 0.
    for (int i = 0; i <= mLoadedUpTo && static_cast<size_t>(i) < elements_.size(); ++i)
        elements_[i].caption.font.name = name;
}

// Calls may be nested. A layout left pending meanwhile runs once, at the EndUpdate that brings the
// depth back to zero.
void UtilBriv::BeginUpdate() { ++mUpdateDepth; }

void UtilBriv::EndUpdate() {
    // The test keeps an extra EndUpdate from pushing the depth below zero, which would upset the
    // next pair.
    if (mUpdateDepth > 0) --mUpdateDepth;
    if (mUpdateDepth == 0 && mLayoutPending) {
        mLayoutPending = false;
        LayoutItems();
    }
}

double UtilBriv::TwipsPerPixel() const {
    // Zero or a negative value in SetTwipsPerPixel means that the platform's own factor is used
    // again.
    if (twipsPerPixel_ > 0) return twipsPerPixel_;
    return platform::ui::kTwipsPorPixel;
}

void UtilBriv::SetTwipsPerPixel(double twipsPerPixel) {
    twipsPerPixel_ = twipsPerPixel;
    update();
}

void UtilBriv::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    // A null measurer brings back the Qt one, so measurer_ always points to something.
    measurer_ = measurer ? std::move(measurer) : std::make_shared<QtTextMeasurer>();
}

double UtilBriv::PixelsToTwips(double pixels) const { return briv::Single(pixels * TwipsPerPixel()); }

int UtilBriv::TwipsToPixels(double twips) const {
    const double tpp = TwipsPerPixel();
    // Written as a negation so that a NaN factor is refused too, not just zero and below.
    if (!(tpp > 0)) return 0;
    // In the default rounding mode halves go to the even number: at 15 twips a pixel, 630 gives 42
    // and 37.5 (2.5 pixels) gives 2.
    return static_cast<int>(std::nearbyint(twips / tpp));
}

double UtilBriv::ControlWidth() const { return width() * TwipsPerPixel(); }
double UtilBriv::ControlHeight() const { return height() * TwipsPerPixel(); }

void UtilBriv::UserControl_LostFocus() {
    mHoverIndex = -1;
    mActiveIndex = -1;
    LayoutItems();
}

// ---- Item interface ---------------------------------------------------------------

int UtilBriv::FindItemIndex(const QString& BTag) const {
    // The search covers the items in use, not the spare slots, and ignores case. An empty key
    // never matches, and the first item wins if a key occurs twice.
    const QString k = UKey(BTag);
    if (k.isEmpty()) return -1;
    for (int i = 0; i < mCount; ++i)
        if (mTag[i].toUpper() == k) return i;
    return -1;
}

bool UtilBriv::IsItemUsable(const QString& BTag) const {
    const int i = FindItemIndex(BTag);
    return i >= 0 && mVisible[i] && mEnabled[i];
}

void UtilBriv::ClearItems() {
    // Spare slots are reset too, while the capacity and the display elements are kept for the next
    // items.
    for (int s = 0; s <= mCapacity; ++s) ResetItemSlot(s);
    mCount = 0;
    mActiveIndex = -1;
    mHoverIndex = -1;
    LayoutItems();
}

// Adds an item at the end or, if the key is already present, updates that item in its place. An
// update shows the item again but keeps its enabled state, badge and attention mark. An empty key
// is refused.
bool UtilBriv::AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable) {
    const QString key = Trim(BTag);
    if (key.isEmpty()) return false;
    int i = FindItemIndex(key);
    const bool isNew = i < 0;
    if (isNew) {
        EnsureCapacity(mCount);
        i = mCount;
        ++mCount;
        EnsureItemControls(i);
    }
    mTag[i] = key;
    ApplyBaseIcon(i, key);
    mCaption[i] = BCaption;
    // A blank tooltip is replaced by the caption.
    mToolTip[i] = Trim(BToolTip).isEmpty() ? BCaption : BToolTip;
    mVisible[i] = true;
    if (isNew) mEnabled[i] = true;
    const QString folder = ResolveIconFolder();
    const QString upper = key.toUpper();
    mIconFile[i] = NormalIconPath(folder, upper);
    mIconOverFile[i] = StateIconPath(folder, upper, QStringLiteral("over"));
    mIconDisFile[i] = StateIconPath(folder, upper, QStringLiteral("dis"));
    LoadItemIcon(i);
    LayoutItems();
    // Finds the item by its key, so it has to come after mTag is set. For IMPRESORA and COMPARTIR
    // it changes the control's own check members, and passing false also clears a check that was
    // set.
    SetItemCheckable(key, bCheckable);
    return true;
}

bool UtilBriv::SetItemIcon(const QString&, const QString&) { return false; }

void UtilBriv::SetItemBadge(const QString& BTag, long nCount) {
    const int i = FindItemIndex(BTag);
    if (i < 0) return;
    // Negative counts are stored as 0.
    mBadge[i] = nCount < 0 ? 0 : nCount;
    // Painted and placed again, so that the badge text and the surface marks follow.
    RepaintItem(i);
}

void UtilBriv::SetItemAttention(const QString& BTag, bool bAttention, long nColor) {
    const int i = FindItemIndex(BTag);
    if (i < 0) return;
    mAttention[i] = bAttention;
    // A colour of -1 means "keep the one the item has", which is RGB(220, 64, 64) after a reset.
    if (nColor != -1) mAttentionColor[i] = nColor;
    RepaintItem(i);
}

bool UtilBriv::ItemAttention(const QString& BTag) const {
    const int i = FindItemIndex(BTag);
    return i >= 0 && mAttention[i];
}

void UtilBriv::SetItemAviso(const QString& BTag, bool bAviso, long nColor) { SetItemAttention(BTag, bAviso, nColor); }

bool UtilBriv::ItemAviso(const QString& BTag) const { return ItemAttention(BTag); }

void UtilBriv::SetItemVisible(const QString& BTag, bool bVisible) {
    const int i = FindItemIndex(BTag);
    if (i < 0 || static_cast<bool>(mVisible[i]) == bVisible) return;
    mVisible[i] = bVisible;
    // An item coming into view has its icon loaded again; one being hidden cannot remain the
    // active item.
    if (bVisible) ReloadItemIcon(i);
    else if (i == mActiveIndex) mActiveIndex = -1;
    LayoutItems();
}

bool UtilBriv::ItemVisible(const QString& BTag) const {
    const int i = FindItemIndex(BTag);
    return i >= 0 && mVisible[i];
}

void UtilBriv::SetItemEnabled(const QString& BTag, bool bEnabled) {
    const int i = FindItemIndex(BTag);
    if (i < 0 || static_cast<bool>(mEnabled[i]) == bEnabled) return;
    mEnabled[i] = bEnabled;
    // A disabled item may be neither active nor hovered, so both marks are dropped before it is
    // repainted.
    if (!bEnabled) {
        if (i == mActiveIndex) mActiveIndex = -1;
        if (i == mHoverIndex) mHoverIndex = -1;
    }
    RepaintItem(i);
}

bool UtilBriv::ItemEnabled(const QString& BTag) const {
    const int i = FindItemIndex(BTag);
    return i >= 0 && mEnabled[i];
}

void UtilBriv::SetActive(const QString& BTag) {
    // An unknown, hidden or disabled key leaves the present active item alone. No click is emitted
    // here.
    if (!IsItemUsable(BTag)) return;
    mActiveIndex = FindItemIndex(BTag);
    LayoutItems();
}

// Turns a key press into the command of a bar item and emits it as a click. The codes are in the
// numbering that KeyCodeFromQt gives, not Qt's own, so a Qt key has to be converted first. Other
// codes do nothing.
void UtilBriv::KeyAnalisis(int KeyCode) {
    QString command;
    switch (KeyCode) {
        case 27: command = QStringLiteral("CANCELAR"); break;
        case 113: command = QStringLiteral("GRABAR"); break;
        case 114: command = QStringLiteral("NUEVO"); break;
        case 115: command = QStringLiteral("REPORTE"); break;
        case 116: command = QStringLiteral("CONSULTAR"); break;
        case 117: command = QStringLiteral("PLANILLA"); break;
        case 121: command = QStringLiteral("BORRAR"); break;
        default: return;
    }
    // CANCELAR alone has a substitute: when it is hidden or disabled, the same key gives CERRAR if
    // that is usable. For any other command an unusable item means that nothing is emitted.
    if (command == QLatin1String("CANCELAR") && !IsItemUsable(command))
        command = IsItemUsable(QStringLiteral("CERRAR")) ? QStringLiteral("CERRAR") : QString();
    else if (!IsItemUsable(command))
        command.clear();
    // The signal is emitted directly, not through ItemClicked, so the active item and the check
    // states stay as they were.
    if (!command.isEmpty()) emit click(command.toUpper());
}

int UtilBriv::KeyCodeFromQt(int qtKey) { return platform::ui::KeyCodeFromQt(qtKey); }

void UtilBriv::LoadVSCodeSample() {
    ClearItems();
    AddItem(QStringLiteral("FILES"), QStringLiteral("Files"), QStringLiteral("Explorador"));
    AddItem(QStringLiteral("SEARCH"), QStringLiteral("Search"), QStringLiteral("Busqueda"));
    AddItem(QStringLiteral("GIT"), QStringLiteral("Source"), QStringLiteral("Control de codigo"));
    AddItem(QStringLiteral("RUN"), QStringLiteral("Run"), QStringLiteral("Run y debug"));
    AddItem(QStringLiteral("EXT"), QStringLiteral("Ext"), QStringLiteral("Extensiones"));
    AddItem(QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("Asistente"));
}

void UtilBriv::LoadIconsFromFolder(const QString& zFolder) {
    SetImageFolder(NormalizeFolder(zFolder));
    RefreshIcons();
}

// Moves the hover mark. A disabled bar or an index outside the items counts as -1, no item.
void UtilBriv::SetHoverIndex(int n) {
    if (!mBarEnabled || n < -1 || n >= mCount) n = -1;
    if (n == mHoverIndex) return;
    const int old = mHoverIndex;
    // Changed before the repaints, so that the old item is drawn without the mark and the new one
    // with it. Either index can be -1, which RepaintItem has to accept.
    mHoverIndex = n;
    RepaintItem(old);
    RepaintItem(n);
}

// Handles a click on an item in a fixed order: toggle the check, emit CheckClick, mark the item
// active, emit click. A disabled bar or a hidden or disabled item ignores the click.
void UtilBriv::ItemClicked(int index) {
    if (!mBarEnabled || index < 0 || index >= mCount || !mVisible[index] || !mEnabled[index]) return;
    // Copied before any signal is emitted, because a handler may change the items while this
    // method still needs the key.
    const QString key = mTag[index].toUpper();
    try {
        if (ItemCheckableAt(index)) {
            const bool checked = !ItemCheckedAt(index);
            // Stored before the signal, so a handler that asks ItemChecked sees the same state as
            // the argument.
            SetItemCheckedAt(index, checked);
            emit CheckClick(key, checked);
        }
        const int previous = mActiveIndex;
        mActiveIndex = index;
        if (previous != index) RepaintItem(previous);
        RepaintItem(index);
        emit click(key);
    } catch (...) {
        // A failing handler of the host does not reach the mouse handling; the
        // program's end and a test's unscripted prompt do.
        vb::RethrowIfUnwind();
    }
}

// ---- Check members --------------------------------------------------------------

void UtilBriv::SetItemCheckable(const QString& BTag, bool bCheckable) {
    // Whichever place holds the state, removing the checkable mark also clears the check, so that
    // no item stays checked without being checkable.
    const int i = FindItemIndex(BTag);
    if (i < 0) return;
    const QString k = mTag[i].toUpper();
    if (k == QLatin1String("IMPRESORA")) {
        mImpresoraCheckable = bCheckable;
        if (!bCheckable) mImpresoraChecked = false;
    } else if (k == QLatin1String("COMPARTIR")) {
        mCompartirCheckable = bCheckable;
        if (!bCheckable) mCompartirChecked = false;
    } else {
        mCheckable[i] = bCheckable;
        if (!bCheckable) mChecked[i] = false;
    }
    RepaintItem(i);
}

bool UtilBriv::ItemCheckable(const QString& BTag) const {
    const int i = FindItemIndex(BTag);
    return i >= 0 && ItemCheckableAt(i);
}

void UtilBriv::SetItemChecked(const QString& BTag, bool bChecked) {
    const int i = FindItemIndex(BTag);
    // A request for an item that is not checkable is dropped without any sign to the caller.
    if (i < 0 || !ItemCheckableAt(i)) return;
    SetItemCheckedAt(i, bChecked);
    RepaintItem(i);
}

bool UtilBriv::ItemChecked(const QString& BTag) const {
    const int i = FindItemIndex(BTag);
    return i >= 0 && ItemCheckedAt(i);
}

void UtilBriv::SetImpresoraCheckable(bool value) {
    SetOwnCheckable(mImpresoraCheckable, mImpresoraChecked, value, QStringLiteral("ImpresoraCheckable"));
}

void UtilBriv::SetImpresoraChecked(bool value) {
    SetOwnChecked(mImpresoraCheckable, mImpresoraChecked, value, QStringLiteral("ImpresoraChecked"));
}

void UtilBriv::SetCompartirCheckable(bool value) {
    SetOwnCheckable(mCompartirCheckable, mCompartirChecked, value, QStringLiteral("CompartirCheckable"));
}

void UtilBriv::SetCompartirChecked(bool value) {
    SetOwnChecked(mCompartirCheckable, mCompartirChecked, value, QStringLiteral("CompartirChecked"));
}

// Shared by the IMPRESORA and COMPARTIR properties; the references choose whose members are
// written. Unlike SetItemCheckable it works even when the bar has no such item, and it reports the
// property as changed.
void UtilBriv::SetOwnCheckable(bool& checkable, bool& checked, bool value, const QString& property) {
    checkable = value;
    if (!value) checked = false;
    LayoutItems();
    Notify(property);
}

void UtilBriv::SetOwnChecked(const bool& checkable, bool& checked, bool value, const QString& property) {
    // Leaves before Notify, so a refused change is not announced.
    if (!checkable) return;
    checked = value;
    LayoutItems();
    Notify(property);
}

// ---- Per-key properties -----------------------------------------------------------

void UtilBriv::EnsureDefaultItems() {
    // Reading or writing a per-key property on an empty bar first loads the default set. The
    // getters can therefore alter the control, which is why they are not const.
    if (mCount <= 0) LoadDefaultItems();
}

ado::Value UtilBriv::GetKeyEnabled(const QString& key) {
    EnsureDefaultItems();
    // A key that no item has reads as False; no error is raised.
    return ado::Value(ItemEnabled(key));
}

ado::Value UtilBriv::GetKeyVisible(const QString& key) {
    EnsureDefaultItems();
    return ado::Value(ItemVisible(key));
}

void UtilBriv::LetKeyEnabled(const QString& key, const ado::Value& value, const QString& propertyName) {
    EnsureDefaultItems();
    // Converted before anything is set, so a value that cannot become a Bool leaves the item
    // untouched. The notification below goes out even if the state was already the same or the key
    // has no item.
    const bool b = value.ToBool();
    SetItemEnabled(key, b);
    Notify(propertyName);
}

void UtilBriv::LetKeyVisible(const QString& key, const ado::Value& value, const QString& propertyName) {
    EnsureDefaultItems();
    const bool b = value.ToBool();
    SetItemVisible(key, b);
    Notify(propertyName);
}

// Writes four methods for each name. (Nuevo, "NUEVO") gives NuevoEnabled, SetNuevoEnabled,
// NuevoVisible and SetNuevoVisible, and the setters notify as "NuevoEnabled" and "NuevoVisible".
// The name forms the methods and the notification, while the key selects the item.
#define QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Name, Key)                                               \
    ado::Value UtilBriv::Name##Enabled() { return GetKeyEnabled(QStringLiteral(Key)); }             \
    void UtilBriv::Set##Name##Enabled(const ado::Value& value) {                                    \
        LetKeyEnabled(QStringLiteral(Key), value, QStringLiteral(#Name "Enabled"));                 \
    }                                                                                               \
    ado::Value UtilBriv::Name##Visible() { return GetKeyVisible(QStringLiteral(Key)); }             \
    void UtilBriv::Set##Name##Visible(const ado::Value& value) {                                    \
        LetKeyVisible(QStringLiteral(Key), value, QStringLiteral(#Name "Visible"));                 \
    }

// Two names may share a key: Consulta and consultar both act on CONSULTAR, yet each notifies under
// its own name. CAJA, CAMBIAR, CHANGE and CAUS are not in the default set, and the other names
// known to BaseIconIndex play no part in the item search, so these properties act only on an item
// added with exactly that key.
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Nuevo, "NUEVO")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Borrar, "BORRAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Reporte, "REPORTE")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Consulta, "CONSULTAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(consultar, "CONSULTAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Planilla, "PLANILLA")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Cancelar, "CANCELAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Grabar, "GRABAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Cerrar, "CERRAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Cliente, "CLIENTE")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Pedido, "PEDIDO")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Remito, "REMITO")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Cajero, "CAJERO")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Caja, "CAJA")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(UnidadNegocio, "UNIDADNEGOCIO")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Importar, "IMPORTAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(ProcesarIA, "PROCESARIA")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Pantalla, "PANTALLA")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Impresora, "IMPRESORA")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Compartir, "COMPARTIR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Ajustes, "AJUSTES")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Cambiar, "CAMBIAR")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Change, "CHANGE")
QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL(Caus, "CAUS")
#undef QUENDARIL_UTILBRIV_KEY_PROPERTY_IMPL

}  // namespace controls
