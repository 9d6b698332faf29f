/*
 * Draws the side bar's pictograms as vector art and saves them as PNG files. A static table maps
 * each key to a function that paints on the grid with a stroke and an accent colour.
 * DrawSideBarIcon looks the key up, scales the painter from the grid to the wanted size and runs
 * that function in the colours of the state, after a shadow pass unless the state is Disabled.
 * WriteSideBarIcons repeats this for the listed keys in three states. The table and the key list
 * are kept separately, so a new pictogram needs an entry in both.
 */
#include "controls/commandbar/icon_art.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace controls {
namespace {

// Pictograms are drawn on a 64 x 64 grid: light strokes that read on every
// colour style of the bar, with a faint shadow for the lighter styles.
struct Pen {
    // Outline colour; GRABAR, PROCESARIA and AJUSTES also fill small shapes with it.
    QColor stroke;
    QColor accent;
};

// The disabled colours carry an alpha (190 and 120 of 255), so the bar shows through them. Normal
// leaves the switch for the final return, which also serves a value outside the enum.
Pen PenFor(IconState state) {
    switch (state) {
        case IconState::Over: return {QColor(255, 255, 255), QColor(255, 200, 87)};
        case IconState::Disabled: return {QColor(140, 140, 140, 190), QColor(140, 140, 140, 120)};
        case IconState::Normal: break;
    }
    return {QColor(232, 232, 232), QColor(120, 190, 255)};
}

using Art = std::function<void(QPainter&, const Pen&)>;

// Clears the brush as well as setting the pen, so closed shapes drawn next are outlines even after
// Accent. The width is in grid units: 4 becomes 2 pixels in a 32 pixel image.
void Stroke(QPainter& p, const Pen& pen, double width = 4.0) {
    p.setPen(QPen(pen.stroke, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// The reverse of Stroke: shapes drawn next are plain fills. Lines stay invisible until a pen is
// set again.
void Accent(QPainter& p, const Pen& pen) {
    p.setPen(Qt::NoPen);
    p.setBrush(pen.accent);
}

// A rectangle from (x0, y0) to (x1, y1) with its top right corner cut off
// `corte` along each side: a sheet, a disk.
QPainterPath EsquinaCortada(double x0, double y0, double x1, double y1, double corte) {
    // With Document's values (14, 6, 50, 58, 12) the top edge stops at (38, 6) and the right edge
    // starts at (50, 18).
    QPainterPath d;
    d.moveTo(x0, y0);
    d.lineTo(x1 - corte, y0);
    d.lineTo(x1, y0 + corte);
    d.lineTo(x1, y1);
    d.lineTo(x0, y1);
    d.closeSubpath();
    return d;
}

// A sheet with its folded corner.
QPainterPath Document() {
    QPainterPath d = EsquinaCortada(14, 6, 50, 58, 12);
    // The fold is a second, open subpath over the cut corner: 38 is 50 - 12 and 18 is 6 + 12.
    // These points must move with the sheet's size or cut.
    d.moveTo(38, 6);
    d.lineTo(38, 18);
    d.lineTo(50, 18);
    return d;
}

// Built on the first call and kept for the program's life. The keys are upper case and compared
// exactly, so a caller must convert its key first. Each entry sets its own pen and brush before
// drawing, which lets the same function serve the shadow pass and the colour pass.
const std::map<QString, Art>& Arts() {
    static const std::map<QString, Art> arts = {
        {"NUEVO",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawPath(Document());
             Accent(p, pen);
             p.drawEllipse(QPointF(46, 46), 13, 13);
             // The plus sign has a fixed dark colour, the same in all three states. It lies on the
             // accent disc, where the pen's own accent would not show.
             p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(46, 39), QPointF(46, 53));
             p.drawLine(QPointF(39, 46), QPointF(53, 46));
         }},
        {"BORRAR",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawLine(QPointF(10, 16), QPointF(54, 16));
             p.drawPolyline(QPolygonF({QPointF(24, 16), QPointF(26, 8), QPointF(38, 8), QPointF(40, 16)}));
             // The bin narrows from 32 units at the lid (y = 16) to 24 at its foot (y = 58).
             p.drawPolygon(QPolygonF({QPointF(16, 16), QPointF(20, 58), QPointF(44, 58), QPointF(48, 16)}));
             p.setPen(QPen(pen.accent, 3.5, Qt::SolidLine, Qt::RoundCap));
             for (double x : {26.0, 32.0, 38.0}) p.drawLine(QPointF(x, 25), QPointF(x, 50));
         }},
        {"REPORTE",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawPath(Document());
             Accent(p, pen);
             // The three bars stand on y = 52: 40 + 12, 32 + 20 and 26 + 26. Changing a height
             // means changing its y by the same amount.
             p.drawRect(QRectF(20, 40, 6, 12));
             p.drawRect(QRectF(29, 32, 6, 20));
             p.drawRect(QRectF(38, 26, 6, 26));
         }},
        {"CONSULTAR",
         [](QPainter& p, const Pen& pen) {
             Accent(p, pen);
             p.setOpacity(0.35);
             p.drawEllipse(QPointF(27, 27), 15, 15);
             // Back to full opacity before the ring and handle, which would otherwise come out at
             // 35 percent like the lens.
             p.setOpacity(1);
             Stroke(p, pen, 5);
             p.drawEllipse(QPointF(27, 27), 17, 17);
             p.setPen(QPen(pen.stroke, 8, Qt::SolidLine, Qt::RoundCap));
             // The handle starts about 18.4 units from the lens centre (13 across and 13 down),
             // just past the ring's radius of 17.
             p.drawLine(QPointF(40, 40), QPointF(55, 55));
         }},
        {"PLANILLA",
         [](QPainter& p, const Pen& pen) {
             Accent(p, pen);
             // The heading band goes first so that the frame is drawn over its edges. It ends at
             // 10 + 11 = 21, where the first row line runs.
             p.drawRect(QRectF(8, 10, 48, 11));
             Stroke(p, pen);
             p.drawRoundedRect(QRectF(8, 10, 48, 44), 3, 3);
             p.setPen(QPen(pen.stroke, 2.5));
             for (double y : {21.0, 32.0, 43.0}) p.drawLine(QPointF(8, y), QPointF(56, y));
             // The columns at 24 and 40 split the 48 unit frame into three parts of 16.
             for (double x : {24.0, 40.0}) p.drawLine(QPointF(x, 10), QPointF(x, 54));
         }},
        {"CANCELAR",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen, 5);
             p.drawEllipse(QPointF(32, 32), 23, 23);
             p.setPen(QPen(pen.accent, 6, Qt::SolidLine, Qt::RoundCap));
             // The arms reach about 12.7 units from the centre, well inside the circle of radius
             // 23.
             p.drawLine(QPointF(23, 23), QPointF(41, 41));
             p.drawLine(QPointF(41, 23), QPointF(23, 41));
         }},
        {"GRABAR",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawPath(EsquinaCortada(10, 8, 56, 56, 10));
             p.drawRect(QRectF(20, 8, 22, 14));
             Accent(p, pen);
             p.drawRoundedRect(QRectF(18, 34, 30, 18), 2, 2);
             // Still without a pen, so the shutter is a solid block in the stroke colour, inside
             // the outlined rectangle above.
             p.setBrush(pen.stroke);
             p.drawRect(QRectF(34, 11, 5, 8));
         }},
        {"CERRAR",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             // The outline is left open on the right between y = 18 and y = 46, and the arrow at y
             // = 32 passes through that gap.
             p.drawPolyline(QPolygonF({QPointF(34, 18), QPointF(34, 8), QPointF(10, 8), QPointF(10, 56),
                                       QPointF(34, 56), QPointF(34, 46)}));
             p.setPen(QPen(pen.accent, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(22, 32), QPointF(54, 32));
             p.drawPolyline(QPolygonF({QPointF(44, 22), QPointF(55, 32), QPointF(44, 42)}));
         }},
        {"CLIENTE",
         [](QPainter& p, const Pen& pen) {
             Accent(p, pen);
             // The fill's radius of 11 ends beneath the ring, whose 4 unit stroke covers 10 to 14,
             // so no gap shows between them.
             p.drawEllipse(QPointF(32, 20), 11, 11);
             Stroke(p, pen);
             p.drawEllipse(QPointF(32, 20), 12, 12);
             QPainterPath body;
             body.moveTo(10, 58);
             // Both control points lie at y = 36, but the curve itself rises no higher than y =
             // 41.5, halfway along.
             body.cubicTo(10, 36, 54, 36, 54, 58);
             p.drawPath(body);
         }},
        {"PEDIDO",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawRoundedRect(QRectF(12, 10, 40, 48), 3, 3);
             Accent(p, pen);
             p.drawRoundedRect(QRectF(23, 5, 18, 10), 2, 2);
             p.setPen(QPen(pen.accent, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(Qt::NoBrush);
             // These heights must match those of the line loop below, so that each tick stands
             // beside its line. For y = 25 the tick runs (18, 25), (21, 28), (26, 22).
             for (double y : {25.0, 36.0, 47.0}) {
                 p.drawPolyline(QPolygonF({QPointF(18, y), QPointF(21, y + 3), QPointF(26, y - 3)}));
             }
             p.setPen(QPen(pen.stroke, 3, Qt::SolidLine, Qt::RoundCap));
             for (double y : {25.0, 36.0, 47.0}) p.drawLine(QPointF(31, y), QPointF(45, y));
         }},
        {"REMITO",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawRect(QRectF(6, 16, 32, 28));
             // The cab starts and ends on x = 38, the right edge of the cargo box (6 + 32), which
             // serves as its back wall.
             p.drawPolyline(QPolygonF({QPointF(38, 24), QPointF(50, 24), QPointF(58, 34), QPointF(58, 44),
                                       QPointF(38, 44)}));
             Accent(p, pen);
             // The wheels come last because their tops, at y = 42, overlap the lower edge of the
             // truck at y = 44.
             p.drawEllipse(QPointF(18, 48), 6, 6);
             p.drawEllipse(QPointF(48, 48), 6, 6);
         }},
        {"CAJERO",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawRect(QRectF(16, 8, 26, 12));
             // The keyboard widens from 40 units to 48, the width of the drawer below, which
             // begins at the same y = 44.
             p.drawPolygon(QPolygonF({QPointF(12, 24), QPointF(52, 24), QPointF(56, 44), QPointF(8, 44)}));
             p.drawRect(QRectF(8, 44, 48, 12));
             Accent(p, pen);
             for (double x : {18.0, 28.0, 38.0}) p.drawRect(QRectF(x, 30, 6, 6));
             p.drawRect(QRectF(26, 48, 12, 4));
         }},
        {"UNIDADNEGOCIO",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawRect(QRectF(12, 8, 26, 48));
             // Open on the left and below: the tower's wall at x = 38 and the ground line at y =
             // 56 close the shape.
             p.drawPolyline(QPolygonF({QPointF(38, 24), QPointF(54, 24), QPointF(54, 56)}));
             p.drawLine(QPointF(6, 56), QPointF(58, 56));
             Accent(p, pen);
             for (double y : {15.0, 26.0, 37.0})
                 for (double x : {18.0, 28.0}) p.drawRect(QRectF(x, y, 5, 6));
             p.drawRect(QRectF(43, 31, 6, 6));
             p.drawRect(QRectF(43, 42, 6, 6));
         }},
        {"IMPORTAR",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawPolyline(QPolygonF({QPointF(8, 38), QPointF(8, 56), QPointF(56, 56), QPointF(56, 38)}));
             p.setPen(QPen(pen.accent, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(32, 6), QPointF(32, 42));
             p.drawPolyline(QPolygonF({QPointF(20, 30), QPointF(32, 43), QPointF(44, 30)}));
         }},
        {"PROCESARIA",
         [](QPainter& p, const Pen& pen) {
             // Four curves, each with the centre as control point, bend the sides inwards and
             // leave four sharp tips. With centre (26, 34) and r = 22 the tips are (26, 12), (48,
             // 34), (26, 56) and (4, 34).
             auto star = [](QPointF c, double r) {
                 QPainterPath s;
                 s.moveTo(c.x(), c.y() - r);
                 s.quadTo(c, QPointF(c.x() + r, c.y()));
                 s.quadTo(c, QPointF(c.x(), c.y() + r));
                 s.quadTo(c, QPointF(c.x() - r, c.y()));
                 s.quadTo(c, QPointF(c.x(), c.y() - r));
                 return s;
             };
             Accent(p, pen);
             p.drawPath(star(QPointF(26, 34), 22));
             p.setBrush(pen.stroke);
             p.drawPath(star(QPointF(48, 14), 10));
             p.drawPath(star(QPointF(50, 50), 7));
         }},
        {"PANTALLA",
         [](QPainter& p, const Pen& pen) {
             Accent(p, pen);
             p.setOpacity(0.4);
             p.drawRect(QRectF(10, 12, 44, 28));
             // Opacity applies to whatever is drawn next, so it is restored before the frame and
             // stand.
             p.setOpacity(1);
             Stroke(p, pen);
             p.drawRoundedRect(QRectF(6, 8, 52, 36), 3, 3);
             p.drawLine(QPointF(32, 44), QPointF(32, 54));
             p.drawLine(QPointF(20, 56), QPointF(44, 56));
         }},
        {"IMPRESORA",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen);
             p.drawRect(QRectF(18, 6, 28, 16));
             p.drawRoundedRect(QRectF(6, 22, 52, 24), 4, 4);
             // A fully transparent brush paints nothing, so the body's lower edge at y = 46
             // remains visible through the sheet.
             p.setBrush(QColor(0, 0, 0, 0));
             p.drawRect(QRectF(18, 38, 28, 20));
             Accent(p, pen);
             p.drawEllipse(QPointF(49, 30), 3, 3);
             p.setPen(QPen(pen.accent, 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(24, 46), QPointF(40, 46));
             p.drawLine(QPointF(24, 52), QPointF(36, 52));
         }},
        {"COMPARTIR",
         [](QPainter& p, const Pen& pen) {
             Stroke(p, pen, 4);
             // The links are drawn before the discs, which are painted over their ends.
             p.drawLine(QPointF(18, 32), QPointF(46, 16));
             p.drawLine(QPointF(18, 32), QPointF(46, 48));
             Accent(p, pen);
             p.drawEllipse(QPointF(16, 32), 8, 8);
             p.drawEllipse(QPointF(47, 15), 8, 8);
             p.drawEllipse(QPointF(47, 49), 8, 8);
         }},
        {"AJUSTES",
         [](QPainter& p, const Pen& pen) {
             p.save();
             // With the origin at the centre, each rotation turns the next tooth about the middle
             // of the gear; eight steps of 45 degrees close the circle. A tooth spans radius 15 to
             // 27, and the 7 unit ring drawn later (11.5 to 18.5) joins their bases.
             p.translate(32, 32);
             p.setPen(Qt::NoPen);
             p.setBrush(pen.stroke);
             for (int k = 0; k < 8; ++k) {
                 p.drawRoundedRect(QRectF(-5, -27, 10, 12), 2, 2);
                 p.rotate(45);
             }
             // Brings back the grid's origin. Without it the ring's (32, 32) would land on the
             // grid's corner (64, 64).
             p.restore();
             Stroke(p, pen, 7);
             p.drawEllipse(QPointF(32, 32), 15, 15);
             Accent(p, pen);
             p.drawEllipse(QPointF(32, 32), 6, 6);
         }},
    };
    return arts;
}

}  // namespace

// A key listed here but absent from Arts() would draw as a null image, whose save fails and makes
// WriteSideBarIcons return an empty list.
QStringList SideBarIconKeys() {
    return {QStringLiteral("NUEVO"),     QStringLiteral("BORRAR"),     QStringLiteral("REPORTE"),
            QStringLiteral("CONSULTAR"), QStringLiteral("PLANILLA"),   QStringLiteral("CANCELAR"),
            QStringLiteral("GRABAR"),    QStringLiteral("CERRAR"),     QStringLiteral("CLIENTE"),
            QStringLiteral("PEDIDO"),    QStringLiteral("REMITO"),     QStringLiteral("CAJERO"),
            QStringLiteral("UNIDADNEGOCIO"), QStringLiteral("IMPORTAR"), QStringLiteral("PROCESARIA"),
            QStringLiteral("PANTALLA"),  QStringLiteral("IMPRESORA"),  QStringLiteral("COMPARTIR"),
            QStringLiteral("AJUSTES")};
}

// The key matches in any case, but blanks around it are not removed. A size of zero or less gives
// a null image, the same result as an unknown key.
QImage DrawSideBarIcon(const QString& key, IconState state, int px) {
    const auto& arts = Arts();
    const auto it = arts.find(key.toUpper());
    if (it == arts.end() || px <= 0) return {};
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(px / 64.0, px / 64.0);
    const Pen pen = PenFor(state);
    if (state != IconState::Disabled) {
        // A faint shadow keeps the strokes readable on the light styles.
        p.save();
        // The shift is in grid units because the scale is already set: at 128 pixels it is 1.6 by
        // 2.4 pixels. Saving and restoring keep the shift, pens and opacity of this pass out of
        // the colour pass.
        p.translate(0.8, 1.2);
        it->second(p, Pen{QColor(0, 0, 0, 70), QColor(0, 0, 0, 50)});
        p.restore();
    }
    it->second(p, pen);
    // Painting has to be finished before the image is handed over.
    p.end();
    return image;
}

// Nineteen keys in three states make 57 files, and existing ones are replaced. The first failure
// ends the run with an empty list, though the files saved before it stay on disk.
QStringList WriteSideBarIcons(const QString& folder, int px) {
    if (!QDir().mkpath(folder)) return {};
    QStringList written;
    const QString dir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& key : SideBarIconKeys()) {
        const std::pair<IconState, const char*> states[] = {
            {IconState::Normal, ""}, {IconState::Over, "_over"}, {IconState::Disabled, "_dis"}};
        for (const auto& [state, suffix] : states) {
            // For the folder "out", NUEVO in the Over state becomes "out/NUEVO_over.png".
            const QString file = dir + key + QLatin1String(suffix) + QStringLiteral(".png");
            if (!DrawSideBarIcon(key, state, px).save(file, "PNG")) return {};
            written << file;
        }
    }
    return written;
}

}  // namespace controls
