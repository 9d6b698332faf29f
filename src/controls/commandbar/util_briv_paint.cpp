// UtilBriv: drawing the display elements, and the mouse, focus and tooltip
// handling that turns into hover, clicks and the click events.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

#include "controls/commandbar/util_briv.h"

namespace controls {
namespace {

// Paints the bar from display elements that are already laid out in twips, and answers pointer and
// tooltip events from the same elements. VisibleElements merges them into one z-ordered list;
// paintEvent walks it from back to front and ItemAt from front to back, so the pointer finds what
// was painted on top. Positions change between twips and pixels through TwipsPerPixel, when
// painting and when an event arrives. Press and release share pressedIndex_, which turns the two
// events into one click. The text measurer works in twips too and caches widths by font and DPI.
QColor ToQColor(long c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

enum class ElementKind { Tile, Icon, Caption, Badge, Bar };

// Points into the elements it was built from, so a list of these must not outlive a change to that
// vector; painting and hit testing each build a fresh one.
struct Placed {
    const DisplayElement* element;
    ElementKind kind;
    int item;
};

// Falls back to 96 without a screen or with a DPI that is not positive, so callers can divide by
// the result.
double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

QFont CaptionFont::ToQFont() const {
    QFont f(name);
    // Qt does not accept a point size of zero or less, so 8 stands in for it.
    f.setPointSizeF(size > 0 ? size : 8);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// Pixels become twips at 1440 per inch: a text 20 pixels wide at 96 DPI gives 20 * 1440 / 96 =
// 300.
double QtTextMeasurer::TextWidth(const CaptionFont& font, const QString& text) const {
    const double dpi = ScreenDpi();
    // The DPI is part of the key, so widths measured before a change of screen scaling are not
    // reused.
    auto f = std::find_if(anchos_.begin(), anchos_.end(),
                          [&](const AnchosDeFuente& a) { return a.fuente == font && a.dpi == dpi; });
    if (f == anchos_.end()) {
        // Bounds the cache by dropping it whole. This leaves f invalid until the insert below
        // assigns it again.
        if (anchos_.size() >= 16) anchos_.clear();
        f = anchos_.insert(anchos_.end(), AnchosDeFuente{font, dpi, {}});
    }
    if (const auto it = f->porTexto.constFind(text); it != f->porTexto.cend()) return *it;
    const double ancho = QFontMetricsF(font.ToQFont()).horizontalAdvance(text) * 1440.0 / dpi;
    // Only this font's texts are dropped at 512; the other fonts keep theirs.
    if (f->porTexto.size() >= 512) f->porTexto.clear();
    f->porTexto.insert(text, ancho);
    return ancho;
}

// Nothing is cached here. No wrap flag is passed for multi-line text, so the huge rectangle does
// not break lines by itself.
double QtTextMeasurer::TextHeight(const CaptionFont& font, const QString& text) const {
    const QFontMetricsF fm(font.ToQFont());
    // Lines after the first are a line spacing apart, leading included.
    const double pixels = text.contains(QLatin1Char('\n'))
                              ? fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text).height()
                              : fm.height();
    return pixels * 1440.0 / ScreenDpi();
}

namespace {

std::vector<Placed> VisibleElements(const std::vector<ItemElements>& elements) {
    std::vector<Placed> out;
    for (size_t i = 0; i < elements.size(); ++i) {
        const ItemElements& e = elements[i];
        const int item = static_cast<int>(i);
        if (e.tile.visible) out.push_back({&e.tile, ElementKind::Tile, item});
        if (e.icon.visible) out.push_back({&e.icon, ElementKind::Icon, item});
        if (e.caption.visible) out.push_back({&e.caption, ElementKind::Caption, item});
        if (e.badge.visible) out.push_back({&e.badge, ElementKind::Badge, item});
        if (e.bar.visible) out.push_back({&e.bar, ElementKind::Bar, item});
    }
    // The sort must be stable: at equal z the order of insertion decides, first by item, then
    // tile, icon, caption, badge, bar.
    std::stable_sort(out.begin(), out.end(),
                     [](const Placed& a, const Placed& b) { return a.element->z < b.element->z; });
    return out;
}

void DrawOps(QPainter& p, const std::vector<DrawOp>& ops, const QPointF& originPx, double tpp) {
    // Points are twips relative to the origin, which is in pixels: with tpp 15, (150, 300) lands
    // 10 right of and 20 below it.
    auto px = [&](const QPointF& t) { return originPx + t / tpp; };
    for (const DrawOp& op : ops) {
        switch (op.kind) {
            // The two corners may come in any order; normalized() turns a negative width or height
            // around.
            case DrawOp::Kind::FillBox:
                p.fillRect(QRectF(px(op.from), px(op.to)).normalized(), ToQColor(op.colour));
                break;
            case DrawOp::Kind::Box:
                p.setPen(QPen(ToQColor(op.colour), 1));
                // A circle drawn earlier leaves its brush set, which would otherwise fill this
                // box.
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(px(op.from), px(op.to)).normalized());
                break;
            case DrawOp::Kind::Line:
                p.setPen(QPen(ToQColor(op.colour), 1.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(px(op.from), px(op.to));
                break;
            case DrawOp::Kind::Circle:
                p.setPen(QPen(ToQColor(op.colour), 1));
                p.setBrush(ToQColor(op.fillColour));
                p.drawEllipse(px(op.centre), op.radius / tpp, op.radius / tpp);
                break;
            // Unlike the other operations, the image rectangle is already in pixels and is not
            // divided by tpp.
            case DrawOp::Kind::Image:
                p.drawImage(QRectF(originPx + QPointF(op.pixelRect.topLeft()), QSizeF(op.pixelRect.size())),
                            op.image);
                break;
        }
    }
}

}  // namespace

void UtilBriv::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double tpp = TwipsPerPixel();
    p.fillRect(rect(), ToQColor(controlBackColor_));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DrawOps(p, controlDrawing_, QPointF(0, 0), tpp);

    for (const Placed& placed : VisibleElements(elements_)) {
        const DisplayElement& e = *placed.element;
        const QRectF r(e.rect.left() / tpp, e.rect.top() / tpp, e.rect.width() / tpp, e.rect.height() / tpp);
        if (r.width() <= 0 || r.height() <= 0) continue;
        // The save and restore pair keeps the clip, pen, font and render hints of one element from
        // reaching the next.
        p.save();
        p.setClipRect(r);
        switch (placed.kind) {
            case ElementKind::Tile:
            case ElementKind::Icon:
                p.fillRect(r, ToQColor(e.backColor));
                // The picture is not stretched to the element; whatever reaches beyond r is cut
                // off by the clip.
                if (!e.picture.isNull()) p.drawImage(r.topLeft(), e.picture);
                DrawOps(p, e.drawing, r.topLeft(), tpp);
                if (e.border) {
                    p.setRenderHint(QPainter::Antialiasing, false);
                    p.setPen(QPen(QColor(0, 0, 0), 1));
                    p.setBrush(Qt::NoBrush);
                    // A one-pixel outline reaches one pixel past the rectangle's right and bottom,
                    // where the clip would hide it, so the rectangle is made smaller.
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
                break;
            case ElementKind::Caption:
            case ElementKind::Badge: {
                if (e.opaque) p.fillRect(r, ToQColor(e.backColor));
                QFont font = e.font.ToQFont();
                // The size falls in half points and stops at 5 even if the text is still too wide:
                // from 6 it tries 5.5, then 5.
                if (placed.kind == ElementKind::Badge) {
                    // A badge's font may be wider here than where it was chosen: shrink it to fit.
                    while (font.pointSizeF() > 5 && QFontMetricsF(font).horizontalAdvance(e.text) > r.width() - 1)
                        font.setPointSizeF(font.pointSizeF() - 0.5);
                }
                p.setFont(font);
                p.setPen(ToQColor(e.enabled ? e.foreColor : RGB(120, 120, 120)));
                int flags = Qt::AlignVCenter;
                flags |= e.alignment == 2 ? Qt::AlignHCenter : e.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft;
                if (e.wordWrap) flags |= Qt::TextWordWrap;
                p.drawText(r, flags, e.text);
                break;
            }
            case ElementKind::Bar:
                p.fillRect(r, ToQColor(e.backColor));
                break;
        }
        p.restore();
    }
}

// Takes twips and returns an index into the elements, or -1 over empty space. Disabled items are
// found too; callers that care must check.
int UtilBriv::ItemAt(const QPointF& twips) const {
    const std::vector<Placed> placed = VisibleElements(elements_);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->element->rect.contains(twips)) return it->item;
    return -1;
}

void UtilBriv::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedIndex_ = ItemAt(event->position() * TwipsPerPixel());
    QWidget::mousePressEvent(event);
}

void UtilBriv::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int index = ItemAt(event->position() * TwipsPerPixel());
        const int pressed = pressedIndex_;
        // Cleared before ItemClicked runs, so a handler that causes further mouse events does not
        // meet the old press.
        pressedIndex_ = -1;
        // The test for index >= 0 matters: a press and a release both on empty space give -1 and
        // -1, which are equal.
        if (index >= 0 && index == pressed) ItemClicked(index);
    }
    QWidget::mouseReleaseEvent(event);
}

void UtilBriv::mouseMoveEvent(QMouseEvent* event) {
    const int index = ItemAt(event->position() * TwipsPerPixel());
    // The range check comes first because it guards the two array reads after it.
    const bool usable = index >= 0 && index < mCount && mVisible[index] && mEnabled[index];
    SetHoverIndex(usable ? index : -1);
    QWidget::mouseMoveEvent(event);
}

void UtilBriv::leaveEvent(QEvent* event) {
    // The pointer left the bar: nothing stays hovered.
    SetHoverIndex(-1);
    QWidget::leaveEvent(event);
}

void UtilBriv::focusOutEvent(QFocusEvent* event) {
    UserControl_LostFocus();
    QWidget::focusOutEvent(event);
}

void UtilBriv::showEvent(QShowEvent* event) {
    // A widget gets its size from its window when first shown; lay out at that size.
    if (!laidOutOnShow_) {
        // Set before the layout, so a show event arriving during it does not start another. Later
        // shows keep the layout they find.
        laidOutOnShow_ = true;
        LayoutItems();
    }
    QWidget::showEvent(event);
}

bool UtilBriv::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAt(QPointF(help->pos()) * TwipsPerPixel());
        // The tip comes from the item's tile even when the pointer is over its icon, caption or
        // badge.
        const QString tip = index >= 0 ? elements_[index].tile.toolTip : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // Ignoring the event lets Qt offer the tooltip request to the parent widget.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace controls
