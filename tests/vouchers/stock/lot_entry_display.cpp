// The series and lot entry dialog on screen in its modes: serial numbers typed
// per unit, a deposit's lots with the proposal, and serial numbers in stock;
// shown through the operator seam, photographed, no caption cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>

#include "items/window/display_layout.h"
#include "platform/ui/fonts.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"

namespace {

using vouchers::FrmCargaLotesySeries;

class LotesEnPantalla : public voucherstest::ConDialogo {
protected:
    void SetUp() override {
        ConDialogo::SetUp();
        platform::ui::InstalaFuentePrograma();
    }
    void Revisa(FrmCargaLotesySeries& d, const std::string& nombre, int filas) {
        d.CargaDatos();
        d.lblArticulo->setText(QString::fromStdString(d.Articulo));
        d.MostrarForm = true;
        testsupport::DisplayOperator pantalla(op_);
        platform::ui::OperatorGuard guardia(pantalla);
        std::vector<std::string> cortados, encimados;
        op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
            testsupport::Espera(150);
            cortados = testsupport::CaptionsCortados(d);
            encimados = itemstest::ControlesEncimados(d);
            EXPECT_EQ(d.MSFlexGrid1->Rows(), filas) << nombre;
            // Every shown column's heading reads whole.
            const QFontMetrics m(d.MSFlexGrid1->font());
            for (int c = 0; c < d.MSFlexGrid1->Cols(); ++c) {
                const QString t = QString::fromStdString(d.MSFlexGrid1->TextMatrix(0, c));
                const int ancho = platform::ui::TwipsToPixels(d.MSFlexGrid1->ColWidth(c));
                if (ancho > 0 && m.horizontalAdvance(t) > ancho) cortados.push_back(t.toStdString());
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

TEST_F(LotesEnPantalla, SerialNumbersTypedPerUnit) {
    FrmCargaLotesySeries d;
    d.Articulo = "TAL-IMP13";
    d.Cantidad = 4;
    d.EsSerie = true;
    d.SeriesAnteriores = "|PT750-2409-0001|PT750-2409-0002|";
    Revisa(d, "FrmCargaLotesySeries_entrada", 5);
}

TEST_F(LotesEnPantalla, StockInTheDeposit) {
    const struct {
        const char* articulo;
        double cantidad;
        bool serie;
        const char* nombre;
        int filas;
    } casos[] = {
        {"4", 7, false, "FrmCargaLotesySeries_lotes", 5},
        {"TAL-IMP13", 2, true, "FrmCargaLotesySeries_series", 42},
    };
    for (const auto& c : casos) {
        FrmCargaLotesySeries d;
        d.Articulo = c.articulo;
        d.Cantidad = c.cantidad;
        d.EsConsultaDeSerieLote = true;
        d.EsSerie = c.serie;
        d.EsLote = !c.serie;
        d.Deposito = "   1";
        Revisa(d, c.nombre, c.filas);
    }
}

}  // namespace
