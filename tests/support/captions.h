// Captions measured against their controls at the control's font, on the
// display the window is shown on; the side bar's captions against the
// rectangles it paints them in.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QString>
#include <QStringList>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QWidget>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "controls/commandbar/util_briv.h"
#include "platform/ui/fonts.h"

namespace testsupport {

// The program's font, as its start installs it with the Windows names'
// substitutes, for the guard's lifetime; then the font and the substitutes as
// they were, for the tests that run after it in the same program.
class FuenteDelPrograma {
public:
    FuenteDelPrograma() : antes_(QApplication::font()) {
        for (const QString& familia : QFont::substitutions())
            sustitutos_.emplace_back(familia, QFont::substitutes(familia));
        platform::ui::InstalaFuentePrograma();
    }
    ~FuenteDelPrograma() {
        for (const QString& familia : QFont::substitutions()) QFont::removeSubstitutions(familia);
        for (const auto& [familia, lista] : sustitutos_) QFont::insertSubstitutions(familia, lista);
        QApplication::setFont(antes_);
    }
    FuenteDelPrograma(const FuenteDelPrograma&) = delete;
    FuenteDelPrograma& operator=(const FuenteDelPrograma&) = delete;

private:
    QFont antes_;
    std::vector<std::pair<QString, QStringList>> sustitutos_;
};

// Side-bar items whose caption is not shown whole (cut with "...") or whose
// text, as the bar paints it, does not fit its rectangle at its font: "KEY:
// "shown" for "caption" (needs WxH, has WxH)", one per item.
inline std::vector<std::string> CaptionsCortadosBarra(const controls::UtilBriv& barra) {
    std::vector<std::string> cortados;
    const double tpp = barra.TwipsPerPixel();
    for (int i = 0; i < barra.Count(); ++i) {
        const controls::UtilBriv::ItemSlot s = barra.Slot(i);
        const controls::DisplayElement& c = barra.Elements(i).caption;
        if (!s.visible || !c.visible || s.caption.trimmed().isEmpty()) continue;
        const QString entero = QString(s.caption).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
        const QString mostrado = QString(c.text).replace(QChar(0xA0), QLatin1Char(' ')).simplified();
        const QRectF r(c.rect.left() / tpp, c.rect.top() / tpp, c.rect.width() / tpp, c.rect.height() / tpp);
        const int flags = Qt::AlignCenter | (c.wordWrap ? Qt::TextWordWrap : 0);
        const QRectF ocupa = QFontMetricsF(c.font.ToQFont()).boundingRect(r, flags, c.text);
        if (mostrado != entero || ocupa.width() > r.width() || ocupa.height() > r.height()) {
            auto medida = [](const QSizeF& z) {
                return std::to_string(static_cast<int>(std::ceil(z.width()))) + "x" +
                       std::to_string(static_cast<int>(std::ceil(z.height())));
            };
            cortados.push_back(s.tag.toStdString() + ": \"" + QString(c.text).replace(QLatin1Char('\n'), "|").toStdString() +
                               "\" for \"" + s.caption.toStdString() + "\" (needs " + medida(ocupa.size()) + ", has " +
                               medida(r.size()) + ")");
        }
    }
    return cortados;
}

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
        } else if (auto* barra = qobject_cast<controls::UtilBriv*>(w)) {
            for (const std::string& c : CaptionsCortadosBarra(*barra))
                cortados.push_back(barra->objectName().toStdString() + " " + c);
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
