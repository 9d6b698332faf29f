// UtilBriv: colour styles, layout of the items into rectangles (twips), and the
// per-item painting state (colours, fonts, texts, marks).
#include <algorithm>
#include <cmath>

#include "controls/commandbar/util_briv.h"
#include "controls/commandbar/util_briv_internal.h"

namespace controls {

using briv::Trim;
using briv::UKey;

namespace {

// One colour style: the tile at rest, the active tile and the active bar.
struct StyleRow {
    long normal, active, bar;
};

// Styles are numbered from 1 and the rows from 0, so style 2, the default for numbers out of
// range, is the second row. Pass a number through NormalizeStyle before indexing.
constexpr StyleRow kStyles[5] = {
    {RGB(96, 138, 204), RGB(20, 78, 170), RGB(170, 205, 245)},
    {RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
    {RGB(160, 155, 135), RGB(130, 125, 105), RGB(70, 70, 70)},
    {RGB(135, 133, 150), RGB(105, 103, 125), RGB(35, 75, 150)},
    {RGB(122, 122, 122), RGB(88, 88, 88), RGB(212, 212, 212)},
};

// Keeps a caption that was already fitted or broken into lines from being wrapped again at its
// blanks when it is drawn.
QString WithNoBreakSpaces(QString s) { return s.replace(QLatin1Char(' '), briv::kNoBreakSpace); }

}  // namespace

// ---- Colour styles -----------------------------------------------------------------

int UtilBriv::NormalizeStyle(int n) { return n >= 1 && n <= 5 ? n : 2; }

int UtilBriv::ClampChannel(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Adds the same amount to the three channels; a negative amount darkens. Each channel stops at its
// limit, so 250 shifted by 28 gives 255 and does not spill into the next channel.
long UtilBriv::ShiftColor(long colour, int amount) {
    return RGB(ClampChannel(RedOf(colour) + amount), ClampChannel(GreenOf(colour) + amount),
               ClampChannel(BlueOf(colour) + amount));
}

// Weighs the channels by perceived brightness, in whole numbers. A grey of 204 gives exactly 204
// and is not light; a grey of 205 is.
bool UtilBriv::IsLightColor(long colour) {
    return (299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour)) / 1000 > 204;
}

long UtilBriv::StyleBackColor() const { return kStyles[NormalizeStyle(mEstilo) - 1].normal; }
long UtilBriv::StyleActiveColor() const { return kStyles[NormalizeStyle(mEstilo) - 1].active; }

// In title-only mode a light background is replaced by the style's own colour, because RenderItem
// writes enabled captions in white or nearly white.
long UtilBriv::PanelBackColor() const {
    if (mSoloTitulo && IsLightColor(mNormalBackColor)) return StyleBackColor();
    return mNormalBackColor;
}

// Outside title-only mode the highlight equals the normal background. In title-only mode one light
// colour of the pair is enough to switch to the style's active colour.
long UtilBriv::HighlightBackColor() const {
    if (!mSoloTitulo) return mNormalBackColor;
    if (IsLightColor(mNormalBackColor) || IsLightColor(mActiveBackColor)) return StyleActiveColor();
    return mActiveBackColor;
}

long UtilBriv::SeparatorColor() const { return ShiftColor(PanelBackColor(), 28); }

void UtilBriv::ApplyColorStyle(int nStyle) {
    const int s = NormalizeStyle(nStyle);
    mEstilo = s;
    mNormalBackColor = kStyles[s - 1].normal;
    mActiveBackColor = kStyles[s - 1].active;
    mActiveBarColor = kStyles[s - 1].bar;
    // LayoutItems sets this colour too, but returns early while an update is open. Setting it here
    // makes the new background show without waiting for the layout.
    SetControlBackColor(PanelBackColor());
    LayoutItems();
}

// Overrides the three colours but leaves mEstilo as it was, so StyleBackColor and the style 5
// rules in RenderItem still follow the earlier style. A size of 0 or less becomes 42 pixels.
void UtilBriv::AplicarEstiloVSCode(bool MostrarTitulos, int TamIconoPx) {
    mEstiloVSCode = true;
    mHorizontal = false;
    mShowCaptions = MostrarTitulos;
    // The look keeps the bar's icon size (its callers pass the current IconPx).
    mIconPx = TamIconoPx > 0 ? TamIconoPx : 42;
    // Derived from mIconPx, so the pixel size has to be settled first.
    mIconSize = PixelsToTwips(mIconPx);
    mItemHeight = MostrarTitulos ? 520 : 600;
    mItemGap = 0;
    mNormalBackColor = RGB(52, 52, 52);
    mActiveBackColor = RGB(74, 74, 74);
    mActiveBarColor = RGB(255, 255, 255);
    LayoutItems();
}

// Also erases what was drawn on the control, so the separator strip must be drawn after this call.
void UtilBriv::SetControlBackColor(long colour) {
    controlBackColor_ = colour;
    controlDrawing_.clear();
    update();
}

// Clears the element's drawing along with the colour change. Icons, check boxes and dots therefore
// have to be drawn after it, which is why RenderItem runs before PlaceItem.
void UtilBriv::SetSurfaceBackColor(DisplayElement& e, long colour) {
    e.backColor = colour;
    e.drawing.clear();
}

// The counter keeps growing, so the element raised last lies on top, across items as well as
// within one.
void UtilBriv::BringToFront(DisplayElement& e) { e.z = ++zCounter_; }

double UtilBriv::TextWidthOf(const CaptionFont& f, const QString& text) const { return measurer_->TextWidth(f, text); }
double UtilBriv::TextHeightOf(const CaptionFont& f, const QString& text) const {
    return measurer_->TextHeight(f, text);
}

// ---- Layout ----------------------------------------------------------------------------

int UtilBriv::CountVisibleItems() const {
    int n = 0;
    for (int i = 0; i < mCount; ++i)
        if (mVisible[i]) ++n;
    return n;
}

// True for a loaded icon file or for a tag that has a base icon. RenderItem uses this wider test,
// while PlaceItem looks at mIconMode alone.
bool UtilBriv::HasItemIcon(int index) const {
    if (!InUse(index)) return false;
    if (mIconMode[index]) return true;
    return BaseIconIndex(mTag[index]) >= 0;
}

// Positions the items along one axis, or hands over to LayoutTitleOnly. The first element must
// exist, because its tile gives the width used for the whole row or column.
void UtilBriv::LayoutItems() {
    if (mUpdateDepth >= 1) {
        // During an update the request is just noted, so a batch of changes does not lay the bar
        // out again for each one.
        mLayoutPending = true;
        return;
    }
    ++layoutCount_;
    SetControlBackColor(PanelBackColor());
    if (mSoloTitulo) {
        LayoutTitleOnly();
        update();
        return;
    }

    const DisplayElement& tile0 = elements_[0].tile;
    const double tileW = tile0.rect.width() > 0 ? tile0.rect.width() : 540;
    const double tileH = mItemHeight > 0 ? mItemHeight : (tile0.rect.height() > 0 ? tile0.rect.height() : 480);
    const double W = ControlWidth(), H = ControlHeight();
    // With automatic orientation, a control as wide as it is high counts as horizontal.
    const bool horizontal = mAutoOrientacion ? W >= H : mHorizontal;

    // The part of the control beyond the bar's own thickness, 975 when horizontal or 1020 when
    // vertical, is filled with the separator colour.
    if (horizontal && H > 975) {
        controlDrawing_.push_back(DrawOp::Make(DrawOp::Kind::FillBox, QPointF(0, 975), QPointF(W, H), SeparatorColor()));
    } else if (!horizontal && W > 1020) {
        controlDrawing_.push_back(DrawOp::Make(DrawOp::Kind::FillBox, QPointF(1020, 0), QPointF(W, H), SeparatorColor()));
    }

    double x = mHorizontalStartPad;
    double y = mTopOffset + 80;
    double step;
    if (horizontal) {
        step = tileW + mHorizontalGap + mItemGap;
    } else if (mShowCaptions) {
        const int n = CountVisibleItems();
        double gap = 20;
        // Spreads the items when the height is short; the test also avoids dividing by zero for a
        // single item. With 5 items of height 520, a top offset of 0 and a control height of 4800,
        // 60 is left for 4 gaps, so the gap drops from 20 to 15. A negative remainder gives a gap
        // of 0, and spare room does not widen it past 20.
        if (n > 1) {
            const double a = (H - 60 - (mTopOffset + 80) - n * tileH - n * 400.0) / (n - 1);
            if (a < 20) gap = a;
            if (gap < 0) gap = 0;
        }
        step = tileH + 400 + gap + mItemGap;
    } else {
        step = tileH + mItemGap;
    }

    const QString groupKey = UKey(mGroupBreakAfterTag);
    // Runs over the loaded elements rather than the items in use, so that elements left over from
    // removed items are hidden. A hidden item takes no space, since x and y do not advance for it.
    for (int i = 0; i <= mLoadedUpTo; ++i) {
        ItemElements& e = elements_[i];
        if (i >= mCount || !mVisible[i]) {
            e.tile.visible = e.bar.visible = e.caption.visible = e.badge.visible = e.icon.visible = false;
            continue;
        }
        e.tile.rect = horizontal ? QRectF(x, mTopOffset - 60, tileW, tileH) : QRectF(120, y, tileW, tileH);
        e.bar.rect = QRectF(e.tile.rect.left(), e.tile.rect.top(), 60, tileH);
        // The tile rectangle is set before these two calls because PlaceItem derives the other
        // rectangles from it. RenderItem goes first, as it clears the surfaces on which PlaceItem
        // draws.
        RenderItem(i);
        PlaceItem(i);
        // The extra gap is added after the item whose tag matches, so it shifts the items that
        // follow and not the matching one.
        const double advance = step + (mGroupGap > 0 && !groupKey.isEmpty() && mTag[i].toUpper() == groupKey
                                           ? mGroupGap
                                           : 0);
        if (horizontal) x += advance;
        else y += advance;
    }
    update();
}

// Flows the captions from left to right in rows, like words in a paragraph, with tiles, icons,
// bars and badges hidden.
void UtilBriv::LayoutTitleOnly() {
    double h = mItemHeight / 2;
    if (h <= 0) h = 300;
    // Half the item height, kept between 255 and 420: an item height of 520 gives 260, 400 gives
    // 255 and 1000 gives 420.
    h = std::min(std::max(h, 255.0), 420.0);
    double g = mItemGap + 90;
    if (g < 15) g = 15;
    double usable = ControlWidth() - 90;
    if (usable < 690) usable = 690;
    double x = 90, y = 45;
    for (int i = 0; i <= mLoadedUpTo; ++i) {
        ItemElements& e = elements_[i];
        if (InUse(i) && mVisible[i]) {
            // Must come before the width is measured, because it sets the caption font that
            // CaptionTileWidth measures with.
            RenderItem(i);
            double w = CaptionTileWidth(i);
            if (w > usable - 90) w = usable - 90;
            // Testing x > 90 keeps the first item of a row from wrapping, so no row is left empty.
            // With a usable width of 1910, widths of 780 and a gap of 90, items start at 90 and
            // 960; a third at 1830 would end at 2610 and moves to the next row.
            if (x > 90 && x + w > usable) {
                x = 90;
                y += h + 30;
            }
            e.tile.rect = QRectF(x, y, w, h);
            e.caption.rect = QRectF(x, y, w, h);
            e.caption.wordWrap = false;
            e.caption.text = WithNoBreakSpaces(FitCaption(i, mCaption[i], e.caption.rect.width() - 30));
            e.caption.visible = true;
            BringToFront(e.caption);
            e.bar.visible = e.badge.visible = e.tile.visible = false;
            x += w + g;
        } else {
            e.tile.visible = e.bar.visible = e.caption.visible = e.badge.visible = false;
        }
        e.icon.visible = false;
    }
}

// Text width plus 420 of padding, but at least 780: a text of 300 gives 780 and one of 500 gives
// 920. As a side effect the tile takes over the caption's font.
double UtilBriv::CaptionTileWidth(int index) {
    if (index < 0 || static_cast<size_t>(index) >= elements_.size() || index > mCapacity) return 780;
    ItemElements& e = elements_[index];
    e.tile.font = e.caption.font;
    const double w = TextWidthOf(e.tile.font, mCaption[index]) + 420;
    // A NaN width would pass the first comparison, so it needs the separate finite test.
    return w < 780 || !std::isfinite(w) ? 780 : w;
}

// Turns line breaks into blanks and returns the text whole if it fits. Otherwise it drops
// characters from the end until the rest plus "..." fits. An empty text stays empty. An index
// outside the elements is measured with a default font.
QString UtilBriv::FitCaption(int index, const QString& text, double maximumWidth) {
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s = Trim(s);
    if (s.isEmpty()) return {};
    CaptionFont font;
    if (index >= 0 && static_cast<size_t>(index) < elements_.size()) {
        elements_[index].tile.font = elements_[index].caption.font;
        font = elements_[index].tile.font;
    }
    if (TextWidthOf(font, s) <= maximumWidth) return s;
    for (qsizetype n = s.size(); n >= 1; --n) {
        const QString candidate = s.left(n) + QStringLiteral("...");
        if (TextWidthOf(font, candidate) <= maximumWidth) return candidate;
    }
    // Reached when not even one character fits; the dots are returned though they may be wider
    // than the limit.
    return QStringLiteral("...");
}

// Breaks a caption into lines at its blanks, filling each line as far as it goes. An empty result
// means "use one line": the text already fits, a single word is too wide, or the lines are too
// high together. PlaceItem then turns to FitCaption.
QString UtilBriv::WrapCaption(int index, const QString& text, double maximumWidth, double maximumHeight) {
    QString s = text;
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s = Trim(s);
    if (s.isEmpty() || index < 0 || static_cast<size_t>(index) >= elements_.size()) return {};
    const CaptionFont font = elements_[index].caption.font;
    if (TextWidthOf(font, s) <= maximumWidth) return {};
    QStringList lines;
    QString line;
    for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (TextWidthOf(font, word) > maximumWidth) return {};
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (TextWidthOf(font, longer) <= maximumWidth) {
            line = longer;
        } else {
            // The blanks inside a finished line become no-break spaces, so that the word wrap of
            // the caption respects the breaks chosen here.
            lines.push_back(WithNoBreakSpaces(line));
            line = word;
        }
    }
    lines.push_back(WithNoBreakSpaces(line));
    const QString wrapped = lines.join(QLatin1Char('\n'));
    return TextHeightOf(font, wrapped) <= maximumHeight ? wrapped : QString();
}

// Redraws one item within the rectangles of the last layout. Changes that affect position or size,
// such as visibility or item height, need LayoutItems instead.
void UtilBriv::RepaintItem(int index) {
    if (!InUse(index) || !mVisible[index]) return;
    RenderItem(index);
    PlaceItem(index);
    update();
}

// Sets the colours, fonts, badge and visibility of an item from its state. Geometry is left to
// PlaceItem, which has to follow because the tile and icon drawings are cleared here.
void UtilBriv::RenderItem(int i) {
    if (static_cast<size_t>(i) >= elements_.size()) return;
    ItemElements& e = elements_[i];
    const bool titleOnly = mSoloTitulo;
    const bool checkable = ItemCheckableAt(i);
    // Checkable items show their state by the tick, so they take neither the active nor the hover
    // colour.
    const bool active = !checkable && i == mActiveIndex;
    const bool hovered = !checkable && i == mHoverIndex;
    const bool enabled = mEnabled[i] && mBarEnabled;
    const bool withIcon = !titleOnly && HasItemIcon(i);

    const long p = PanelBackColor();
    const long h = HighlightBackColor();
    long c = active || hovered ? h : p;
    // Style 5 marks the active item with a darker shade of the panel and leaves a hovered one
    // plain. With its own panel grey of 122 the active tile becomes 102.
    if (mEstilo == 5) {
        if (active) c = ShiftColor(p, -20);
        else if (hovered) c = p;
    }
    // Comes last so that a disabled item looks disabled even when it is active or hovered.
    if (!enabled) c = ShiftColor(p, -6);

    SetSurfaceBackColor(e.tile, c);
    e.bar.backColor = mActiveBarColor;
    e.bar.visible = false;

    e.tile.toolTip = e.caption.toolTip = e.badge.toolTip = e.icon.toolTip = mToolTip[i];

    e.caption.opaque = true;
    e.caption.backColor = c;
    // Taken from the first caption before its size is overwritten below. Sizes are then computed
    // from this base, so the +2 for items without an icon does not build up from one render to the
    // next.
    if (mBaseFontSize <= 0) mBaseFontSize = elements_[0].caption.font.size;
    e.caption.font.size = mBaseFontSize;
    e.caption.alignment = mBaseAlignment;
    if (enabled) e.caption.foreColor = active ? RGB(250, 250, 250) : RGB(255, 255, 255);
    else e.caption.foreColor = titleOnly ? RGB(155, 155, 155) : RGB(138, 138, 138);
    e.caption.font.bold = false;
    e.caption.font.italic = false;
    if (!withIcon) {
        e.caption.font.size = mBaseFontSize + 2;
        e.caption.alignment = 2;
    }

    const long badge = mBadge[i];
    // A count of 0 or less gives no text, 7 gives "7", and anything from 100 up gives "99+" so
    // that it fits the small badge.
    e.badge.text = badge >= 100 ? QStringLiteral("99+") : badge >= 1 ? QString::number(badge) : QString();
    const QPointF badgePos = e.badge.rect.topLeft();
    if (mAttention[i] && badge > 0) {
        e.badge.opaque = true;
        e.badge.backColor = mAttentionColor[i];
        e.badge.font = CaptionFont{QStringLiteral("MS Sans Serif"), 8.25};
        e.badge.rect = QRectF(badgePos, QSizeF(240, 225));
    } else if (mAttention[i]) {
        e.badge.opaque = false;
        e.badge.text = briv::kBullet;
        e.badge.foreColor = mAttentionColor[i];
        e.badge.font = CaptionFont{QStringLiteral("Arial"), 16, true};
        e.badge.rect = QRectF(badgePos, QSizeF(210, 210));
    } else {
        e.badge.opaque = true;
        e.badge.backColor = RGB(0, 120, 215);
        e.badge.font = CaptionFont{QStringLiteral("MS Sans Serif"), 8.25};
        e.badge.rect = QRectF(badgePos, QSizeF(240, 225));
    }

    e.tile.visible = mVisible[i];
    e.tile.enabled = enabled;
    e.tile.border = !withIcon;

    e.badge.enabled = enabled;
    e.badge.foreColor = enabled ? RGB(255, 255, 255) : RGB(120, 120, 120);

    // This wipes the painted icon; PaintItemIcon, called from PlaceItem, draws it again.
    SetSurfaceBackColor(e.icon, c);
    e.icon.enabled = enabled;
    if (titleOnly) {
        e.tile.visible = e.icon.visible = e.bar.visible = false;
    } else {
        e.icon.visible = mVisible[i] && mIconMode[i];
    }
}

// Derives the caption, bar, badge and icon rectangles from the tile rectangle and then draws the
// icon and marks. In title-only mode PlaceTitleItem does the work instead.
void UtilBriv::PlaceItem(int i) {
    if (mSoloTitulo) {
        PlaceTitleItem(i);
        return;
    }
    if (static_cast<size_t>(i) >= elements_.size()) return;
    ItemElements& e = elements_[i];
    const double L = e.tile.rect.left(), T = e.tile.rect.top(), Wd = e.tile.rect.width(), Ht = e.tile.rect.height();

    // At least 400, the same caption height that LayoutItems reserves in its step; a larger font
    // raises it.
    const double lineHeight = std::max(400.0, TextHeightOf(e.tile.font, QStringLiteral("Ag")) + 45);
    // With an icon the caption goes below the tile and can be switched off. Without one it covers
    // the tile and is shown regardless of mShowCaptions, as the item would otherwise have no
    // label.
    if (mIconMode[i]) {
        e.caption.rect = QRectF(L, T + Ht + 10, Wd, lineHeight);
        e.caption.wordWrap = false;
        e.caption.visible = mShowCaptions;
    } else {
        e.caption.rect = QRectF(L, T, Wd, Ht);
        e.caption.wordWrap = true;
        e.caption.alignment = 2;
        e.caption.visible = true;
    }
    // A tile without icon has room for more than one line: a caption too
    // wide for one is broken at its blanks rather than cut.
    const double room = e.caption.rect.width() - 20;
    const QString lines = mIconMode[i] ? QString() : WrapCaption(i, mCaption[i], room, e.caption.rect.height());
    e.caption.text = !lines.isEmpty() ? lines : WithNoBreakSpaces(FitCaption(i, mCaption[i], room));

    // Reaches down to the caption's bottom edge, so it spans tile and text together when the
    // caption lies below.
    e.bar.rect = QRectF(L - 80, T, 60, e.caption.rect.bottom() - T);

    if (mAttention[i] && mBadge[i] < 1) e.badge.rect = QRectF(L + Wd - 210, T + 60, 180, 180);
    else e.badge.rect = QRectF(L + Wd - 315, T + 75, 240, 225);
    e.badge.visible = mBadge[i] > 0;

    // The icon rectangle must be set before painting, because PaintItemIcon centres the picture in
    // it. The check box and the dot come after, since painting the icon clears that drawing.
    e.icon.rect = QRectF(L, T, Wd, Ht);
    if (mIconMode[i]) PaintItemIcon(i);

    DrawCheckBox(i, e.tile.backColor);
    DrawAttentionDot(i, e.tile.backColor);

    // The order of these calls is the stacking order: icon, caption, badge, then the bar on top.
    BringToFront(e.icon);
    BringToFront(e.caption);
    BringToFront(e.badge);
    BringToFront(e.bar);
}

// Keeps the caption rectangle given by LayoutTitleOnly and refits the text to it, so a changed
// caption is cut or extended in place until the next layout.
void UtilBriv::PlaceTitleItem(int i) {
    if (!InUse(i) || static_cast<size_t>(i) >= elements_.size()) return;
    ItemElements& e = elements_[i];
    e.caption.wordWrap = false;
    e.caption.text = WithNoBreakSpaces(FitCaption(i, mCaption[i], e.caption.rect.width() - 30));
    e.caption.visible = mVisible[i];
    BringToFront(e.caption);
    e.bar.visible = e.badge.visible = e.tile.visible = e.icon.visible = false;
}

// ---- Icons and marks ---------------------------------------------------------------

void UtilBriv::PaintItemIcon(int i) {
    if (!InUse(i) || !mIconMode[i] || static_cast<size_t>(i) >= elements_.size()) return;
    QString file = CurrentIconFile(i);
    if (file.isEmpty()) file = mIconFile[i];
    if (file.isEmpty()) return;
    const double target = PixelsToTwips(mIconPx);
    // PNG files go through the size and scaled caches. If that fails, or for other formats, the
    // picture is loaded directly, with mIconPicture as the last resort.
    if (file.toLower().endsWith(QLatin1String(".png")) && DrawIconGdiPlus(i, file, target, target)) return;

    QImage picture = LoadPictureFile(file);
    if (picture.isNull()) picture = mIconPicture[i];
    if (picture.isNull()) return;
    DisplayElement& box = elements_[i].icon;
    double pw = PixelsToTwips(picture.width()), ph = PixelsToTwips(picture.height());
    if (pw <= 0 || ph <= 0) return;
    const double boxW = target > 0 ? target : box.rect.width();
    const double boxH = target > 0 ? target : box.rect.height();
    // Pictures are shrunk to fit but not enlarged. For a target of 32 pixels, a 64 x 32 picture
    // gets the factor 0.5 and becomes 32 x 16, while a 16 x 16 one keeps its size.
    if (pw > boxW || ph > boxH) {
        const double r = std::min(boxW / pw, boxH / ph);
        pw *= r;
        ph *= r;
    }
    box.drawing.clear();
    const double left = std::max(0.0, (box.rect.width() - pw) / 2);
    const double top = std::max(0.0, (box.rect.height() - ph) / 2);
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    // Position and size are relative to the icon box, not to the control, and are kept at 1 pixel
    // or more so that the scaling below gets a valid size.
    op.pixelRect = QRect(TwipsToPixels(left), TwipsToPixels(top), std::max(1, TwipsToPixels(pw)),
                         std::max(1, TwipsToPixels(ph)));
    op.image = picture.scaled(op.pixelRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    box.drawing.push_back(std::move(op));
}

// Draws the file centred in the item's icon box and returns false when it cannot. The old drawing
// is cleared only once the new picture is ready, so a failure leaves the box untouched for the
// caller's fallback.
bool UtilBriv::DrawIconGdiPlus(int i, const QString& path, double width, double height) {
    if (i < 0 || i > mCapacity || static_cast<size_t>(i) >= elements_.size()) return false;
    if (!FileExistsCached(path)) return false;
    int iw = 0, ih = 0;
    if (!GetImageSizeCached(path, iw, ih)) return false;
    DisplayElement& box = elements_[i].icon;
    const int boxW = TwipsToPixels(box.rect.width());
    const int boxH = TwipsToPixels(box.rect.height());
    int tw = TwipsToPixels(width), th = TwipsToPixels(height);
    if (tw < 1) tw = boxW;
    if (th < 1) th = boxH;
    // A box without a size, such as one not laid out yet, has nowhere to centre the picture.
    if (boxW <= 0 || boxH <= 0) return false;
    int nw = iw, nh = ih;
    // Fits by width first and switches to height if the result is still too tall. In a target of
    // 42 x 42, 128 x 64 becomes 42 x 21, and 64 x 128 becomes 21 x 42.
    if (iw > tw || ih > th) {
        double r = static_cast<double>(tw) / iw;
        if (ih * r > th) r = static_cast<double>(th) / ih;
        nw = static_cast<int>(std::lround(iw * r));
        nh = static_cast<int>(std::lround(ih * r));
    }
    // Rounding can bring a very flat picture to 0: 1000 x 5 scaled to a width of 42 has a height
    // of 0.21. GetScaledBitmapCached refuses a size of 0, so 1 is the minimum.
    nw = std::max(1, nw);
    nh = std::max(1, nh);
    const int x = std::max(0, (boxW - nw) / 2);
    const int y = std::max(0, (boxH - nh) / 2);
    const QImage scaled = GetScaledBitmapCached(path, nw, nh);
    if (scaled.isNull()) return false;
    box.drawing.clear();
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.image = scaled;
    op.pixelRect = QRect(x, y, nw, nh);
    box.drawing.push_back(std::move(op));
    return true;
}

// Appends the box and tick to the drawing without clearing it, so it relies on RenderItem having
// emptied the surface; otherwise the marks would pile up. The colour c is the tile's background.
void UtilBriv::DrawCheckBox(int i, long c) {
    if (!ItemCheckableAt(i) || static_cast<size_t>(i) >= elements_.size()) return;
    // The marks go on the surface that is in front: the icon box in icon mode, the bare tile
    // otherwise.
    DisplayElement& surface = mIconMode[i] ? elements_[i].icon : elements_[i].tile;
    // Leaves 14 at the right, as at the top: on a width of 540 the box runs from 296 to 526. A
    // narrow surface starts it at 0.
    const double X = std::max(0.0, surface.rect.width() - 244);
    const double Y = 14;
    auto line = [&](double x1, double y1, double x2, double y2, long colour) {
        surface.drawing.push_back(DrawOp::Make(DrawOp::Kind::Line, QPointF(x1, y1), QPointF(x2, y2), colour));
    };
    // Painted first, 4 wider than the box on every side, so that the icon does not show through
    // it.
    surface.drawing.push_back(DrawOp::Make(DrawOp::Kind::FillBox, QPointF(X - 4, 10), QPointF(X + 234, 248), c));
    surface.drawing.push_back(
        DrawOp::Make(DrawOp::Kind::Box, QPointF(X, Y), QPointF(X + 230, Y + 230), RGB(238, 238, 238)));
    if (ItemCheckedAt(i)) {
        const long shadow = ShiftColor(c, -55);
        line(X + 45, Y + 127, X + 85, Y + 167, shadow);
        line(X + 85, Y + 167, X + 179, Y + 61, shadow);
        // Two white strokes, one on either side of the shadow line, make the tick thicker. An
        // unticked box gets a faint tick in a lighter shade of the background instead.
        for (int d : {-1, 1}) {
            line(X + 45 + d, Y + 127 + d, X + 85 + d, Y + 167 + d, RGB(255, 255, 255));
            line(X + 85 + d, Y + 167 + d, X + 179 + d, Y + 61 + d, RGB(255, 255, 255));
        }
    } else {
        const long faint = ShiftColor(c, 34);
        line(X + 44, Y + 126, X + 84, Y + 166, faint);
        line(X + 84, Y + 166, X + 178, Y + 60, faint);
    }
}

// Marks an item that wants attention but has no count; from a count of 1 up, the badge carries the
// attention colour instead. Like the check box, it is appended to the existing drawing.
void UtilBriv::DrawAttentionDot(int i, long c) {
    if (!InUse(i) || !mAttention[i] || mBadge[i] >= 1 || static_cast<size_t>(i) >= elements_.size()) return;
    DisplayElement& surface = mIconMode[i] ? elements_[i].icon : elements_[i].tile;
    // The minimum equals the radius, so the dot is not cut at the left edge. On a width of 540 its
    // centre is at 442, and the shadow ends at 522.
    const double x = std::max(70.0, surface.rect.width() - 98);
    const double y = 98;
    DrawOp shadow;
    shadow.kind = DrawOp::Kind::Circle;
    shadow.centre = QPointF(x + 10, y + 10);
    shadow.radius = 70;
    shadow.colour = shadow.fillColour = ShiftColor(c, -45);
    surface.drawing.push_back(shadow);
    // Copies kind and radius from the shadow, and is added second so that it covers the shadow
    // except for the rim at the lower right.
    DrawOp dot = shadow;
    dot.centre = QPointF(x, y);
    dot.colour = dot.fillColour = mAttentionColor[i];
    surface.drawing.push_back(dot);
}

}  // namespace controls
