// Controls of a window drawn over one another: every pair of visible
// controls (text boxes, labels with text, buttons, check boxes, lists,
// pictures) whose rectangles on the window intersect, one neither inside the
// other.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> ControlesSuperpuestos(QWidget& ventana) {
    std::vector<QWidget*> controles;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &ventana) continue;
        // A control's own parts (a list's viewport, a box's button) are not controls of the window.
        bool dentroDeOtro = false;
        for (QWidget* p = w->parentWidget(); p && p != &ventana; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QLineEdit*>(p) || qobject_cast<QAbstractButton*>(p))
                dentroDeOtro = true;
        if (dentroDeOtro) continue;
        auto* l = qobject_cast<QLabel*>(w);
        if (l && l->text().isEmpty() && l->pixmap().isNull()) continue;
        if (l || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QAbstractItemView*>(w) || (qobject_cast<QFrame*>(w) && w->findChildren<QWidget*>().isEmpty()))
            controles.push_back(w);
    }
    auto rect = [&](QWidget* w) { return QRect(w->mapTo(&ventana, QPoint(0, 0)), w->size()); };
    std::vector<std::string> r;
    for (size_t i = 0; i < controles.size(); ++i)
        for (size_t j = i + 1; j < controles.size(); ++j) {
            QWidget* a = controles[i];
            QWidget* b = controles[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect x = rect(a).intersected(rect(b));
            if (x.width() > 1 && x.height() > 1)
                r.push_back(a->objectName().toStdString() + " over " + b->objectName().toStdString());
        }
    return r;
}

}  // namespace testsupport
