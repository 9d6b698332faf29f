// UtilBriv: the self-drawn side command bar. A vertical side bar or a
// horizontal strip of command items, each with an icon, a caption, a badge, an
// attention mark and an optional check box. Hosts fill it, switch its items by
// key and receive each command as the signal click(key).
//
// One widget draws every item: the layout computes the rectangles (in twips)
// of each item's display elements, and painting draws them in stacking order.
//
// Construction sets up the empty store (19 slots); the host then calls either
// InitProperties() (a bar placed anew: standard items, style from the family
// INI, no icon files looked up) or ReadProperties() with the bar's stored form
// (an empty PropertyBag for a window that keeps none), which also finds the
// icon folder and loads the icons; windows of the program use the latter.
//
// A change of size lays nothing out by itself; the bar lays out when an
// operation asks for it, and once when it is first shown (a widget gets its
// real size from its window only then).
//
// Icons: an item KEY shows KEY.png (KEY_over.png while hovered or active,
// KEY_dis.png while disabled) from the icon folder, names matched without
// regard to case. The icon folder is the first that exists of: ImageFolder;
// the data folder's "img_menu/", "imagenes/img_menu/", "images/img_menu/";
// the icons shipped with the program (data/icons/ of the source tree found
// above the executable, or <prefix>/share/quendaril/icons/); else the data
// folder's "img_menu/" (missing, so every item shows its caption).
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

#include "controls/commandbar/display_elements.h"
#include "controls/commandbar/property_bag.h"
#include "platform/ado/value.h"

namespace controls {

class UtilBriv : public QWidget {
    Q_OBJECT

public:
    explicit UtilBriv(QWidget* parent = nullptr);
    ~UtilBriv() override;

    // ---- Host storage entry points -------------------------------------------
    void InitProperties();                        // a bar placed anew
    void ReadProperties(const PropertyBag& bag);  // created from its stored form
    void WriteProperties(PropertyBag& bag) const; // the host window is saved

    // ---- Styles ----------------------------------------------------------------
    Q_INVOKABLE void ApplyColorStyle(int nStyle);  // also called by name from the window theme
    void AplicarEstiloVSCode(bool MostrarTitulos, int TamIconoPx);

    // ---- Item sets and operations --------------------------------------------
    void LoadDefaultItems();
    void LoadDefaultItemsReportes();
    void ClearItems();
    bool AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable = false);
    bool SetItemIcon(const QString& BTag, const QString& zFile);
    void SetItemBadge(const QString& BTag, long nCount);
    void SetItemAttention(const QString& BTag, bool bAttention, long nColor = -1);
    bool ItemAttention(const QString& BTag) const;
    void SetItemAviso(const QString& BTag, bool bAviso, long nColor = -1);
    bool ItemAviso(const QString& BTag) const;
    void SetItemVisible(const QString& BTag, bool bVisible);
    bool ItemVisible(const QString& BTag) const;
    void SetItemEnabled(const QString& BTag, bool bEnabled);
    bool ItemEnabled(const QString& BTag) const;
    void SetActive(const QString& BTag);
    // Function keys, by the suite's key codes (27 Esc, 113 F2 ... 121 F10).
    void KeyAnalisis(int KeyCode);
    void LoadVSCodeSample();
    void LoadIconsFromFolder(const QString& zFolder);
    void RefreshIcons();

    // The suite's key code of a Qt key (Esc 27, F1..F12 112..123, Enter 13,
    // letters and digits their upper-case character); 0 for any other key.
    static int KeyCodeFromQt(int qtKey);

    // ---- Per-key properties ----------------------------------------------------
    // Each reads or writes the Enabled or Visible flag of one item key; reading
    // or writing fills an empty bar with the standard items first; writing
    // always gives the change notice.
#define QUENDARIL_UTILBRIV_KEY_PROPERTY(Name)         \
    ado::Value Name##Enabled();                       \
    void Set##Name##Enabled(const ado::Value& value); \
    ado::Value Name##Visible();                       \
    void Set##Name##Visible(const ado::Value& value);
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Nuevo)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Borrar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Reporte)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Consulta)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(consultar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Planilla)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Cancelar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Grabar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Cerrar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Cliente)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Pedido)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Remito)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Cajero)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Caja)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(UnidadNegocio)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Importar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(ProcesarIA)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Pantalla)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Impresora)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Compartir)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Ajustes)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Cambiar)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Change)
    QUENDARIL_UTILBRIV_KEY_PROPERTY(Caus)
#undef QUENDARIL_UTILBRIV_KEY_PROPERTY

    // ---- Check members ---------------------------------------------------------
    void SetItemCheckable(const QString& BTag, bool bCheckable);
    bool ItemCheckable(const QString& BTag) const;
    void SetItemChecked(const QString& BTag, bool bChecked);
    bool ItemChecked(const QString& BTag) const;
    bool ImpresoraCheckable() const { return mImpresoraCheckable; }
    void SetImpresoraCheckable(bool value);
    bool ImpresoraChecked() const { return mImpresoraChecked; }
    void SetImpresoraChecked(bool value);
    bool CompartirCheckable() const { return mCompartirCheckable; }
    void SetCompartirCheckable(bool value);
    bool CompartirChecked() const { return mCompartirChecked; }
    void SetCompartirChecked(bool value);

    // ---- Layout and look properties (twips unless said) -----------------------
    double GroupGap() const { return mGroupGap; }
    void SetGroupGap(double value);
    QString GroupBreakAfterTag() const { return mGroupBreakAfterTag; }
    void SetGroupBreakAfterTag(const QString& value);
    QString GroupBreakTag() const { return mGroupBreakAfterTag; }
    void SetGroupBreakTag(const QString& value);
    bool SoloTitulo() const { return mSoloTitulo; }
    void SetSoloTitulo(bool value);
    bool ShowCaptions() const { return mShowCaptions; }
    void SetShowCaptions(bool value);
    bool MostrarTitulo() const { return mShowCaptions; }
    void SetMostrarTitulo(bool value);
    ado::Value ConTitulo() const { return ado::Value(mShowCaptions); }
    void SetConTitulo(const ado::Value& value);
    bool Horizontal() const { return mHorizontal; }
    void SetHorizontal(bool value);
    bool ModoHorizontal() const { return mHorizontal; }
    void SetModoHorizontal(bool value);
    bool AutoOrientacion() const { return mAutoOrientacion; }
    void SetAutoOrientacion(bool value);
    ado::Value Enabled() const { return ado::Value(mBarEnabled); }
    void SetEnabled(const ado::Value& value);
    double ItemHeight() const { return mItemHeight; }
    void SetItemHeight(double value);
    double ItemGap() const { return mItemGap; }
    void SetItemGap(double value);
    double ButtonGap() const { return mItemGap; }
    void SetButtonGap(double value);
    double SeparacionBotones() const { return mItemGap; }
    void SetSeparacionBotones(double value);
    double TopOffset() const { return mTopOffset; }
    void SetTopOffset(double value);
    double TopBotones() const { return mTopOffset; }
    void SetTopBotones(double value);
    double HorizontalStartPad() const { return mHorizontalStartPad; }
    void SetHorizontalStartPad(double value);
    double HorizontalGap() const { return mHorizontalGap; }
    void SetHorizontalGap(double value);
    double IconSize() const { return mIconSize; }
    void SetIconSize(double value);
    int IconPx() const { return mIconPx; }
    void SetIconPx(int value);
    int TamanoIcono() const { return mIconPx; }
    void SetTamanoIcono(int value);
    QString ImageFolder() const { return mImageFolder; }
    void SetImageFolder(const QString& value);
    bool DebugMode() const { return mDebugMode; }
    void SetDebugMode(bool value);
    QString ContextUserName() const { return mContextUserName; }
    void SetContextUserName(const QString& value);
    QString ContextDbName() const { return mContextDbName; }
    void SetContextDbName(const QString& value);
    bool EstiloVSCode() const { return mEstiloVSCode; }
    void SetEstiloVSCode(bool value);
    int Estilo() const { return mEstilo; }
    void SetEstilo(int value);
    int Theme() const { return mEstilo; }
    Q_INVOKABLE void SetTheme(int value);  // the value is not used: the family INI decides
    long NormalBackColor() const { return mNormalBackColor; }
    void SetNormalBackColor(long value);
    long ActiveBackColor() const { return mActiveBackColor; }
    void SetActiveBackColor(long value);
    long ActiveBarColor() const { return mActiveBarColor; }
    void SetActiveBarColor(long value);
    void ActualizarBotones();

    // ---- Members by name, as hosts reach them at run time ---------------------
    // Names without regard to case; an unknown name raises vb::Error 438.
    ado::Value GetMember(const QString& name);
    void LetMember(const QString& name, const ado::Value& value);

    // ---- Platform seams ----------------------------------------------------------
    // Twips per screen pixel (0 = the program's rule, platform/ui/twips.h).
    void SetTwipsPerPixel(double twipsPerPixel);
    double TwipsPerPixel() const;
    // Text measuring (Qt font metrics unless replaced).
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

    // ---- Internal operations, public for the window theme, hosts and tests ---
    void BeginUpdate();
    void EndUpdate();
    void LayoutItems();
    void RepaintItem(int index);
    QString FitCaption(int index, const QString& text, double maximumWidth);
    // A caption too wide for one line of a tile without icon, broken at its
    // blanks into lines (joined by line feeds, no-break spaces within each)
    // that fit the width and, together, the height; empty when one line holds
    // it or when a word or the lines do not fit.
    QString WrapCaption(int index, const QString& text, double maximumWidth, double maximumHeight);
    double CaptionTileWidth(int index);
    int CountVisibleItems() const;
    bool HasItemIcon(int index) const;
    int FindItemIndex(const QString& BTag) const;
    bool IsItemUsable(const QString& BTag) const;
    static int BaseIconIndex(const QString& key);
    static bool IsStandardKey(const QString& key);
    static int NormalizeStyle(int n);
    static long ShiftColor(long colour, int amount);
    static bool IsLightColor(long colour);
    static int ClampChannel(int v);
    long StyleBackColor() const;
    long StyleActiveColor() const;
    long PanelBackColor() const;
    long HighlightBackColor() const;
    long SeparatorColor() const;
    double PixelsToTwips(double pixels) const;
    int TwipsToPixels(double twips) const;
    bool ItemCheckableAt(int index) const;
    bool ItemCheckedAt(int index) const;
    void SetItemCheckedAt(int index, bool value);
    // The bar's own check buttons (Impresora, Compartir): a button made plain
    // loses its check; a plain one takes none.
    void SetOwnCheckable(bool& checkable, bool& checked, bool value, const QString& property);
    void SetOwnChecked(const bool& checkable, bool& checked, bool value, const QString& property);
    void SetHoverIndex(int n);
    void ItemClicked(int index);
    void UserControl_LostFocus();
    int ContextStyle() const;
    QString ResolveIconFolder() const;
    QString CurrentIconFile(int index) const;
    static QString NormalizeFolder(const QString& folder);
    static bool FolderExists(const QString& folder);
    QString NormalIconPath(const QString& folder, const QString& key) const;
    QString StateIconPath(const QString& folder, const QString& key, const QString& state) const;
    bool FileExistsCached(const QString& path) const;
    bool GetImageSizeCached(const QString& path, int& width, int& height) const;
    QImage GetScaledBitmapCached(const QString& path, int width, int height) const;
    static QImage LoadPictureFile(const QString& path);
    static QImage PngToPicture(const QString& path);
    // The folder of the icons shipped with the program; empty when not found.
    static QString ShippedIconFolder();

    // ---- State, read-only ------------------------------------------------------
    struct ItemSlot {
        QString tag, caption, toolTip, iconFile, iconOverFile, iconDisFile;
        bool visible = false, enabled = true, attention = false, checkable = false, checked = false,
             iconMode = false;
        long badge = 0, attentionColor = 0;
        QImage iconPicture;
    };
    ItemSlot Slot(int index) const;  // any slot 0 .. Capacity()
    int Count() const { return mCount; }
    int Capacity() const { return mCapacity; }
    int LoadedUpTo() const { return mLoadedUpTo; }
    int ActiveIndex() const { return mActiveIndex; }
    int HoverIndex() const { return mHoverIndex; }
    bool LayoutPending() const { return mLayoutPending; }
    int UpdateDepth() const { return mUpdateDepth; }
    int LayoutCount() const { return layoutCount_; }  // layouts actually run
    double BaseFontSize() const { return mBaseFontSize; }
    const ItemElements& Elements(int index) const { return elements_.at(index); }
    long ControlBackColor() const { return controlBackColor_; }
    const std::vector<DrawOp>& ControlDrawing() const { return controlDrawing_; }
    // The control's size in twips.
    double ControlWidth() const;
    double ControlHeight() const;
    // The item whose element is in front at a point (twips), or -1.
    int ItemAt(const QPointF& twips) const;

signals:
    void click(const QString& BTag);
    void CheckClick(const QString& BTag, bool Checked);
    // A property was changed under this name; the host's stored form must be saved.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Store (item model and lifecycle)
    void EnsureCapacity(int index);
    void EnsureItemControls(int index);
    void ResetItemSlot(int index);
    void CaptureBaseIcons();
    void ApplyBaseIcon(int index, const QString& key);
    void AddDefaultItem(const QString& key, const QString& caption, const QString& toolTip);
    void ApplyCaptionFont();
    void ResizeArrays(int highest);
    bool InUse(int index) const { return index >= 0 && index < mCount; }
    void BringToFront(DisplayElement& e);

    // Layout and painting
    void LayoutTitleOnly();
    void RenderItem(int index);
    void PlaceItem(int index);
    void PlaceTitleItem(int index);
    void PaintItemIcon(int index);
    bool DrawIconGdiPlus(int index, const QString& path, double width, double height);
    void DrawCheckBox(int index, long backColour);
    void DrawAttentionDot(int index, long backColour);
    void SetControlBackColor(long colour);
    void SetSurfaceBackColor(DisplayElement& e, long colour);
    double TextWidthOf(const CaptionFont& f, const QString& text) const;
    double TextHeightOf(const CaptionFont& f, const QString& text) const;

    // Icons
    void LoadItemIcon(int index);
    void ShowBaseIcon(int index);
    void ReloadItemIcon(int index);
    void ReleaseImageCaches();
    QString FindFileNoCase(const QString& folder, const QString& name) const;

    // Key properties and notices
    void EnsureDefaultItems();
    ado::Value GetKeyEnabled(const QString& key);
    ado::Value GetKeyVisible(const QString& key);
    void LetKeyEnabled(const QString& key, const ado::Value& value, const QString& propertyName);
    void LetKeyVisible(const QString& key, const ado::Value& value, const QString& propertyName);
    void Notify(const QString& name) { emit PropertyChanged(name); }

    // Per-item arrays, indices 0 .. mCapacity
    std::vector<QString> mTag, mCaption, mToolTip, mIconFile, mIconOverFile, mIconDisFile;
    std::vector<char> mVisible, mEnabled, mAttention, mCheckable, mChecked, mIconMode;
    std::vector<long> mBadge, mAttentionColor;
    std::vector<QImage> mIconPicture;

    // Display elements, 0 .. mLoadedUpTo
    std::vector<ItemElements> elements_;
    uint64_t zCounter_ = 0;
    long controlBackColor_ = RGB(52, 52, 52);
    std::vector<DrawOp> controlDrawing_;

    int mCount = 0;
    int mCapacity = 0;
    int mLoadedUpTo = 0;
    double mItemHeight = 520;
    double mTopOffset = 10;
    double mItemGap = 0;
    double mHorizontalStartPad = 120;
    double mHorizontalGap = 120;
    double mGroupGap = 0;
    QString mGroupBreakAfterTag;
    int mIconPx = 42;
    double mIconSize = 0;
    bool mShowCaptions = true;
    bool mSoloTitulo = false;
    bool mHorizontal = false;
    bool mAutoOrientacion = true;
    int mActiveIndex = -1;
    int mHoverIndex = -1;
    long mNormalBackColor = RGB(42, 42, 42);
    long mActiveBackColor = RGB(59, 59, 59);
    long mActiveBarColor = RGB(204, 204, 204);
    int mEstilo = 2;
    bool mEstiloVSCode = false;
    bool mBarEnabled = true;
    QString mImageFolder;
    bool mDebugMode = false;
    QString mContextUserName, mContextDbName;
    bool mImpresoraCheckable = true;
    bool mImpresoraChecked = false;
    bool mCompartirCheckable = false;
    bool mCompartirChecked = false;
    double mBaseFontSize = 0;
    int mBaseAlignment = 0;
    std::vector<QImage> mBaseIcons;
    bool mBaseIconsReady = false;
    int mUpdateDepth = 0;
    bool mLayoutPending = false;
    int layoutCount_ = 0;
    bool laidOutOnShow_ = false;

    double twipsPerPixel_ = 0;
    std::shared_ptr<const TextMeasurer> measurer_;
    int pressedIndex_ = -1;

    // Image caches: existence, size and scaled images per path (and size).
    mutable QHash<QString, bool> mFileExistsCache;
    mutable QHash<QString, QSize> mImageSizeCache;
    mutable QHash<QString, QImage> mScaledCache;
    mutable QHash<QString, QStringList> folderListingCache_;
};

}  // namespace controls
