// The side bar's text measures with Qt's font metrics: a width asked again is
// the one measured the first time for that font, never another font's.
#include <gtest/gtest.h>

#include <QString>

#include "controls/commandbar/display_elements.h"

namespace medida_textos_test {

using controls::CaptionFont;
using controls::QtTextMeasurer;

TEST(MedidaDeTextos, CadaFuenteConSuAnchoAunPreguntadoOtraVez) {
    CaptionFont normal;
    CaptionFont negrita = normal;
    negrita.bold = true;
    CaptionFont grande = normal;
    grande.size = 16;
    const QString texto = QStringLiteral("MMMMMMMM Grabar");
    QtTextMeasurer m;
    // Asked in turns: each font's own width, as a measurer that never saw the others gives it.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const CaptionFont& f : {normal, negrita, grande}) {
            SCOPED_TRACE(vuelta);
            EXPECT_DOUBLE_EQ(m.TextWidth(f, texto), QtTextMeasurer().TextWidth(f, texto));
        }
    }
    EXPECT_GT(m.TextWidth(grande, texto), m.TextWidth(normal, texto));
    EXPECT_GT(m.TextWidth(normal, texto + texto), m.TextWidth(normal, texto));
    EXPECT_DOUBLE_EQ(m.TextWidth(normal, {}), 0);
    // Past the texts it keeps, the first one still measures as before.
    const double primero = m.TextWidth(normal, texto);
    for (int i = 0; i < 1200; ++i) m.TextWidth(normal, QString::number(i));
    EXPECT_DOUBLE_EQ(m.TextWidth(normal, texto), primero);
}

}  // namespace medida_textos_test
