// One colour of a widget's palette, set without touching the others.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace platform::ui {

inline void PonColor(QWidget* w, QPalette::ColorRole rol, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(rol, color);
    w->setPalette(p);
}

}  // namespace platform::ui
