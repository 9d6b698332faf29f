// The lot dialogs on screen: a prepared dialog shown through the operator
// seam, photographed, checked for cut captions and headings and for controls
// lying over each other, then cancelled; the picture is kept.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <string>
#include <vector>

#include "items/window/display_layout.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/fonts.h"
#include "platform/ui/twips.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/dialogs/dialogs_fixture.h"

namespace voucherstest {

class DialogoDeLotesEnPantalla : public ConDialogo {
protected:
    void SetUp() override {
        ConDialogo::SetUp();
        platform::ui::InstalaFuentePrograma();
    }
    // `d` prepared (CargaDatos done) and shown as `ventana`; `nombre` names the picture.
    template <class D>
    void Revisa(D& d, const std::string& ventana, const std::string& nombre, int filas) {
        testsupport::DisplayOperator pantalla(op_);
        platform::ui::OperatorGuard guardia(pantalla);
        std::vector<std::string> cortados, encimados;
        op_.OnModal(ventana, [&](QDialog& w) {
            testsupport::Espera(150);
            cortados = testsupport::CaptionsCortados(d);
            encimados = itemstest::ControlesEncimados(d);
            EXPECT_EQ(d.MSFlexGrid1->Rows(), filas) << nombre;
            // Every shown column's heading reads whole, inside the cell's margins.
            constexpr int kMargenes = 8;
            const QFontMetrics m(d.MSFlexGrid1->font());
            for (int c = 0; c < d.MSFlexGrid1->Cols(); ++c) {
                const QString t = QString::fromStdString(d.MSFlexGrid1->TextMatrix(0, c));
                const int ancho = platform::ui::TwipsToPixels(d.MSFlexGrid1->ColWidth(c));
                if (ancho > 0 && m.horizontalAdvance(t) + kMargenes > ancho) cortados.push_back(t.toStdString());
            }
            d.CmdCancelar_Click();
            return w.result();
        });
        d.Mostrar();
        EXPECT_THAT(cortados, testing::IsEmpty()) << nombre;
        EXPECT_THAT(encimados, testing::IsEmpty()) << nombre;
        ASSERT_FALSE(pantalla.Fotos().empty());
        const QImage foto = pantalla.Fotos().back().imagen;
        EXPECT_GT(testsupport::Colores(foto), 8) << nombre;
        foto.save(testsupport::CarpetaDeFotos() + QString::fromStdString("pantalla_" + nombre + ".png"));
    }
};

}  // namespace voucherstest
