// What a clerk can read of a window's page, measured on the screen: controls
// drawn over one another, boxes with no caption beside them and no heading
// above them, and texts not shown whole.
#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "support/display_operator.h"

namespace itemstest {

namespace detalle {

inline QRect Global(const QWidget* w) { return testsupport::EnPantalla(*w); }

// The part of a control its frames let show.
inline QRect Visible(const QWidget* w) {
    QRect r = Global(w);
    for (const QWidget* p = w->parentWidget(); p && !w->isWindow(); p = p->parentWidget()) {
        r = r.intersected(Global(p));
        if (p->isWindow()) break;
    }
    return r;
}

// A control under an opaque panel laid over it (a later sibling of one of its
// frames, as the browse grid over the tabs) is out of sight.
inline bool Tapado(const QWidget* w) {
    const QRect r = Global(w);
    for (const QWidget* a = w; a && !a->isWindow(); a = a->parentWidget()) {
        const QWidget* padre = a->parentWidget();
        if (!padre) break;
        const QObjectList& hermanos = padre->children();
        for (qsizetype i = hermanos.indexOf(const_cast<QWidget*>(a)) + 1; i < hermanos.size(); ++i) {
            auto* h = qobject_cast<const QWidget*>(hermanos[i]);
            if (h && h->isVisible() && !h->isWindow() && h->autoFillBackground() && Global(h).contains(r.intersected(Visible(w)))) return true;
        }
    }
    return false;
}

inline bool Mostrado(const QWidget* w) {
    return w->isVisible() && w->width() > 0 && w->height() > 0 && !Visible(w).isEmpty() && !Tapado(w);
}

inline std::string Nombre(const QWidget* w) {
    std::string n = w->objectName().toStdString();
    if (n.empty()) n = w->metaObject()->className();
    if (auto* l = qobject_cast<const QLabel*>(w)) n += " \"" + l->text().toStdString() + "\"";
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += " \"" + b->text().toStdString() + "\"";
    return n;
}

// A box the clerk types or chooses in (not the inner editor of a combo, a grid
// or a spin box).
inline bool EsEntrada(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// The controls a page is made of: boxes, captions with text, buttons, check
// boxes, grids and tab bars; not the frames that hold them.
inline bool EsControl(const QWidget* w) {
    if (EsEntrada(w)) return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QStatusBar*>(p))
            return false;
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

}  // namespace detalle

// Pairs of controls shown on `ventana` whose rectangles cross by more than a
// pixel's rounding: "a / b". A control inside another (a grid's editor) is its
// owner's business and not counted.
inline std::vector<std::string> ControlesEncimados(QWidget& ventana) {
    using namespace detalle;
    std::vector<QWidget*> controles;
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (Mostrado(w) && EsControl(w)) controles.push_back(w);
    std::vector<std::string> r;
    for (size_t i = 0; i < controles.size(); ++i)
        for (size_t j = i + 1; j < controles.size(); ++j) {
            QWidget* a = controles[i];
            QWidget* b = controles[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect x = Visible(a).intersected(Visible(b));
            if (x.width() > 1 && x.height() > 1) r.push_back(Nombre(a) + " / " + Nombre(b));
        }
    return r;
}

// Boxes shown on `ventana` with no caption: no label with text to their left
// on the same line (nothing between), none just above them over their width
// (a column's heading), and no titled frame holding them alone.
inline std::vector<std::string> EntradasSinLeyenda(QWidget& ventana) {
    using namespace detalle;
    std::vector<QWidget*> entradas;
    std::vector<QWidget*> leyendas;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!Mostrado(w)) continue;
        if (EsEntrada(w)) entradas.push_back(w);
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty())
            leyendas.push_back(w);
        else if (auto* c = qobject_cast<QAbstractButton*>(w); c && !c->text().trimmed().isEmpty())
            leyendas.push_back(w);  // a check box or button naming the box beside it
    }
    std::vector<QWidget*> sin;
    std::vector<QWidget*> con;
    for (QWidget* e : entradas) {
        if (auto* l = qobject_cast<QLineEdit*>(e); l && !l->placeholderText().isEmpty() && l->text().isEmpty())
            continue;
        const QRect re = Global(e);
        bool tiene = false;
        for (QWidget* l : leyendas) {
            const QRect rl = Global(l);
            const int centro = rl.center().y();
            // Beside: on the box's line, ending before it, with no box between.
            if (centro >= re.top() && centro <= re.bottom() && rl.right() <= re.left() + 2 &&
                re.left() - rl.right() <= 160) {
                bool entre = false;
                for (QWidget* o : entradas)
                    if (o != e) {
                        const QRect ro = Global(o);
                        if (ro.center().y() >= re.top() && ro.center().y() <= re.bottom() && ro.left() >= rl.right() - 2 &&
                            ro.right() <= re.left() + 2)
                            entre = true;
                    }
                if (!entre) tiene = true;
            }
            // Above: a heading over the box's width, close to it.
            const int solape = std::min(rl.right(), re.right()) - std::max(rl.left(), re.left());
            if (rl.bottom() <= re.top() + 2 && re.top() - rl.bottom() <= 12 && solape >= std::min(re.width(), rl.width()) / 2)
                tiene = true;
            if (tiene) break;
        }
        if (!tiene)
            if (auto* g = qobject_cast<QGroupBox*>(e->parentWidget()); g && !g->title().trimmed().isEmpty()) {
                int cajas = 0;
                for (QWidget* o : entradas) cajas += o->parentWidget() == g;
                tiene = cajas == 1;
            }
        (tiene ? con : sin).push_back(e);
    }
    // A value kept in adjacent parts (branch, number and letter of a voucher)
    // has one caption: a box right after a captioned box on its line shares it.
    for (bool cambio = true; cambio;) {
        cambio = false;
        for (auto it = sin.begin(); it != sin.end();) {
            const QRect re = Global(*it);
            const bool pegada = std::any_of(con.begin(), con.end(), [&](QWidget* c) {
                const QRect rc = Global(c);
                return rc.center().y() >= re.top() && rc.center().y() <= re.bottom() && rc.right() <= re.left() + 2 &&
                       re.left() - rc.right() <= 12;
            });
            if (pegada) {
                con.push_back(*it);
                it = sin.erase(it);
                cambio = true;
            } else {
                ++it;
            }
        }
    }
    std::vector<std::string> r;
    for (QWidget* e : sin) r.push_back(Nombre(e));
    return r;
}

// Texts not shown whole, by one rule for the whole window, at each control's
// font on the display it is shown on: "name: text (needs N, has M)".
// - Labels (captions, looked-up descriptions, the user's name, status-bar
//   panels) never scroll: a line is as wide as its text and as tall as its
//   glyphs' ink; a label that wraps has the height of its lines and no word
//   wider than itself; what its frame cuts off counts as cut.
// - Headers of lists and grids: each caption in its section.
// - Cells of lists and grids: each text in its cell as the view's delegate
//   lays it out, else the view cuts it short with "…" (columns of no width
//   are hidden ones; the paged grid's data sheet, whose columns the clerk
//   widens, is left out).
// - Fields: a box whose length limit is 25 characters or less (codes, short
//   texts) shows its whole value; longer texts (descriptions, notes) scroll
//   by design.
// Buttons, check boxes and tabs are testsupport::CaptionsCortados's.
inline std::vector<std::string> TextosCortados(QWidget& ventana) {
    using namespace detalle;
    std::vector<std::string> r;
    auto anota = [&](const QWidget* w, const QString& texto, const std::string& medida, int necesita, int tiene) {
        if (necesita > tiene)
            r.push_back(w->objectName().toStdString() + ": \"" + texto.toStdString() + "\" (needs " + medida +
                        std::to_string(necesita) + ", has " + std::to_string(tiene) + ")");
    };
    for (QLabel* l : ventana.findChildren<QLabel*>()) {
        if (!Mostrado(l) || l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
        if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) continue;
        const int alto = std::min(l->contentsRect().height(), Visible(l).height());
        if (l->wordWrap()) {
            // Lines past the label's height are cut; a word longer than the
            // line is cut across.
            int palabra = 0;
            for (const QString& w : l->text().split(' ', Qt::SkipEmptyParts))
                palabra = std::max(palabra, l->fontMetrics().horizontalAdvance(w));
            anota(l, l->text(), "", palabra, l->contentsRect().width());
            anota(l, l->text(), "height ", l->heightForWidth(l->contentsRect().width()), alto + 1);
            continue;
        }
        QString t = l->text();
        t.remove(QRegularExpression("&(?!&)"));
        anota(l, l->text(), "", l->fontMetrics().horizontalAdvance(t.trimmed()),
              std::min(l->contentsRect().width() - 2 * l->margin(), Visible(l).width()));
        anota(l, l->text(), "height ", l->fontMetrics().tightBoundingRect(t.trimmed()).height(), alto);
    }
    for (QHeaderView* h : ventana.findChildren<QHeaderView*>()) {
        const QAbstractItemModel* m = h->model();
        if (!Mostrado(h) || !m) continue;
        const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            const QString t = m->headerData(i, h->orientation(), Qt::DisplayRole).toString();
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0 || t.isEmpty()) continue;
            anota(h->parentWidget(), t, "", h->fontMetrics().horizontalAdvance(t) + margen,
                  h->orientation() == Qt::Horizontal ? h->sectionSize(i) : h->width());
        }
    }
    for (QAbstractItemView* v : ventana.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = v->model();
        if (!Mostrado(v) || !m || qobject_cast<QHeaderView*>(v)) continue;
        bool hojaDeDatos = false;
        for (QWidget* p = v->parentWidget(); p && p != &ventana; p = p->parentWidget())
            hojaDeDatos = hojaDeDatos || p->inherits("controls::pagedgrid::BvDbGrid");
        if (hojaDeDatos || (!qobject_cast<QTreeView*>(v) && !v->inherits("platform::ui::FlexGrid"))) continue;
        QStyleOptionViewItem opcion;
        opcion.initFrom(v);
        opcion.font = v->font();
        for (int f = 0; f < m->rowCount(); ++f)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(f, c);
                const QString t = m->data(i, Qt::DisplayRole).toString();
                const int celda = v->visualRect(i).width();
                if (t.isEmpty() || celda <= 0) continue;
                anota(v, t, "[" + std::to_string(f) + "," + std::to_string(c) + "] ",
                      v->itemDelegateForIndex(i)->sizeHint(opcion, i).width(), celda);
            }
    }
    for (QLineEdit* e : ventana.findChildren<QLineEdit*>()) {
        if (!Mostrado(e) || !EsEntrada(e) || e->text().isEmpty() || e->maxLength() > 25 ||
            e->echoMode() != QLineEdit::Normal)
            continue;
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        // The box's text area: the style's, less the text margins and the
        // line edit's own two pixels each side.
        const QRect area =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins()).adjusted(2, 0, -2, 0);
        anota(e, e->text(), e->property("DataField").toString().toStdString() + " ",
              e->fontMetrics().horizontalAdvance(e->text()), area.width());
    }
    return r;
}

}  // namespace itemstest
