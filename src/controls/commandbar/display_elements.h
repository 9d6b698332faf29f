// The display elements of the side command bar: per item a tile, an icon box,
// a caption, a badge and a bar, kept as regions that one widget draws. Their
// geometry is in twips in the bar's own coordinates; what is drawn on a
// surface (tile, icon box, the bar itself) stays until its back colour is set.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace controls {

// Colours are red + 256 * green + 65536 * blue.
constexpr long RGB(int r, int g, int b) { return static_cast<long>(r) + 256L * g + 65536L * b; }
inline int RedOf(long c) { return static_cast<int>(c & 255); }
inline int GreenOf(long c) { return static_cast<int>((c / 256) & 255); }
inline int BlueOf(long c) { return static_cast<int>((c / 65536) & 255); }

struct CaptionFont {
    QString name = QStringLiteral("Segoe UI");
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont ToQFont() const;
    bool operator==(const CaptionFont&) const = default;
};

// Something drawn on a surface. Coordinates are twips relative to the surface,
// except images, which are placed in pixels.
struct DrawOp {
    enum class Kind { FillBox, Box, Line, Circle, Image };
    Kind kind = Kind::Line;
    QPointF from, to;        // FillBox / Box corners, Line ends
    QPointF centre;          // Circle
    double radius = 0;       // Circle
    long colour = 0;         // line, outline or fill colour
    long fillColour = 0;     // Circle fill
    QImage image;            // Image
    QRect pixelRect;         // Image, pixels relative to the surface

    static DrawOp Make(Kind kind, QPointF from, QPointF to, long colour) {
        DrawOp op;
        op.kind = kind;
        op.from = from;
        op.to = to;
        op.colour = colour;
        return op;
    }
};

struct DisplayElement {
    QRectF rect;                  // twips: left, top, width, height
    bool visible = false;
    bool enabled = true;
    bool opaque = true;           // labels: back colour painted
    bool border = false;          // tiles: single line
    bool wordWrap = false;        // labels
    int alignment = 0;            // labels: 0 left, 1 right, 2 centre
    long backColor = 0;
    long foreColor = 0;
    CaptionFont font;
    QString text;                 // labels
    QString toolTip;
    QString tagText;              // tiles: the element's tag text
    QImage picture;               // tiles and icon boxes: the picture shown at the top-left
    std::vector<DrawOp> drawing;  // surfaces
    uint64_t z = 0;               // stacking order, higher in front
};

struct ItemElements {
    DisplayElement tile;     // PicItem
    DisplayElement icon;     // ImgIcon
    DisplayElement caption;  // LblText
    DisplayElement badge;    // LblBadge
    DisplayElement bar;      // LblBar
};

// Text measuring in twips; the widget measures with Qt's font metrics, tests
// put in fixed metrics.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidth(const CaptionFont& font, const QString& text) const = 0;
    // The height of one line; of text holding line feeds, of its lines as
    // they are laid out one under the other.
    virtual double TextHeight(const CaptionFont& font, const QString& text) const = 0;
};

class QtTextMeasurer final : public TextMeasurer {
public:
    double TextWidth(const CaptionFont& font, const QString& text) const override;
    double TextHeight(const CaptionFont& font, const QString& text) const override;

private:
    // Widths measured before, by font and screen resolution, then by text:
    // the bar measures its captions again whenever an item is repainted.
    struct AnchosDeFuente {
        CaptionFont fuente;
        double dpi;
        QHash<QString, double> porTexto;
    };
    mutable std::vector<AnchosDeFuente> anchos_;
};

}  // namespace controls
