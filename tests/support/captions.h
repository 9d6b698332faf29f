// Captions measured against their controls at the control's font, on the
// display the window is shown on.
#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QWidget>

#include <string>
#include <vector>

namespace testsupport {

// Captions that do not fit their control at its font: "name: text (needs N,
// has M)", one per caption.
inline std::vector<std::string> CaptionsCortados(QWidget& ventana) {
    std::vector<std::string> cortados;
    auto sinAcelerador = [](QString t) { return t.remove(QRegularExpression("&(?!&)")); };
    auto anota = [&](const QWidget* w, const QString& texto, int necesita, int tiene) {
        if (necesita > tiene)
            cortados.push_back(w->objectName().toStdString() + ": \"" + texto.toStdString() + "\" (needs " +
                               std::to_string(necesita) + ", has " + std::to_string(tiene) + ")");
    };
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&ventana) || !w->isVisible()) continue;
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
            // Description labels and the status bar's panels show values
            // (looked up, of the session), not captions.
            if (l->objectName().startsWith("lblDesc") || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored ||
                qobject_cast<QStatusBar*>(l->parentWidget()))
                continue;
            const QString t = sinAcelerador(l->text());
            anota(l, t, fm.horizontalAdvance(t), l->contentsRect().width() - 2 * l->margin());
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton o;
            o.initFrom(c);
            const int indicador = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, c) +
                                  c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, c);
            const QString t = sinAcelerador(c->text());
            anota(c, t, fm.horizontalAdvance(t) + indicador, c->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty()) continue;
            // The caption is drawn inside the button's frame.
            const QString t = sinAcelerador(b->text());
            const int marco = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            anota(b, t, fm.horizontalAdvance(t) + marco, b->width());
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tb->count(); ++i) {
                if (!tb->isTabVisible(i)) continue;
                const QString t = sinAcelerador(tb->tabText(i));
                anota(tb, t, fm.horizontalAdvance(t), tb->tabRect(i).width() - 8);
            }
        }
    }
    return cortados;
}

}  // namespace testsupport
