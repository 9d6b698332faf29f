// The retail item window on a real X display: every page shown, painted and
// photographed into the build folder, its captions measured; the boxes of the
// code field (a new article, a code that names nothing) painted on the screen.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <utility>

#include "items/window/display_fixture.h"
#include "items/window/display_pages.h"
#include "items/window/retail/freight_tab.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"

namespace {

using itemstest::InteriorBase;
using platform::ui::vbOK;

class SuperEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {
protected:
    void Teclea(const std::string& codigo) { TecleaCodigo(codigo); }
};

TEST_F(SuperEnPantalla, PestanasPintadasYCaptionsEnteros) {
    const std::vector<std::string> cortados = itemstest::FotografiaPaginas(
        *w_, *e_, "super_",
        {"general", "precios", "masdatos", "observaciones", "datos", "listas", "insumos", "otras", "planilla"});
    EXPECT_THAT(cortados, testing::IsEmpty());
}

TEST_F(SuperEnPantalla, AvisoDeArticuloNuevoSeVe) {
    op_.AnswerMsgBox(vbOK).Text("Se dará de alta un nuevo articulo").Title("Altas");
    Teclea("950");
    EXPECT_TRUE(InteriorBase::EsNuevo(*w_));
    FotosLegibles("super_altas.png");
}

TEST_F(SuperEnPantalla, CodigoInexistenteSeVe) {
    Teclea("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    op_.AnswerMsgBox(vbOK).Text("Codigo Inexistente, Tabla V_TA_FAMILIAS").Title("Aviso al operador...");
    // Put in as a lookup would (typing opens the code-search box).
    items::PonTextoControl(w_->Campo("IdFamilia"), "77");
    e_->Entra(w_->Campo("IdFamilia"));
    e_->Tecla(Qt::Key_Return);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    FotosLegibles("super_inexistente.png");
    // The title and the family's label fit their places.
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
}

TEST_F(SuperEnPantalla, DescripcionesDeDatosGeneralesEnteras) {
    Teclea("19");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    const int proveedor = items::IndiceDeCampo(w_->txtFields, "CuentaProveedor");
    ASSERT_EQ(InteriorBase::lblDesc(*w_)[static_cast<size_t>(proveedor)]->text().toStdString(), "MOLINOS SANTA ROSA S.A.");
    // Every description the general data show has the room of its text.
    int medidas = 0;
    for (QLabel* l : InteriorBase::lblDesc(*w_)) {
        if (!l || !l->isVisible() || l->text().isEmpty()) continue;
        SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()));
        ++medidas;
    }
    EXPECT_GE(medidas, 2);
    testsupport::Espera(150);
    const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(*w_));
    EXPECT_GT(testsupport::Colores(img), 8);
    img.save(testsupport::CarpetaDeFotos() + "super_proveedor.png");
}

// The stock card of the screws filled on "Datos": movements, the balances
// by lot (one used up) and the reservation in yellow, the caption row whole.
TEST_F(SuperEnPantalla, FichaDeStockLlenaSeVe) {
    Teclea("4");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    e_->Pestana(w_->SSTab1, 2);
    itemstest::InteriorRetail::TxtDesde(*w_)->setText("01/10/2026");
    e_->Clic(itemstest::InteriorRetail::CmdFicha(*w_));
    auto* ficha = itemstest::InteriorRetail::MSFlexGrid3(*w_);
    ASSERT_GT(ficha->Rows(), 8);
    EXPECT_EQ(ficha->TextMatrix(1, 1), "IR");
    testsupport::Espera(150);
    const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(*w_));
    EXPECT_GT(testsupport::Colores(img), 8);
    // The yellow of the balance rows is on the screen.
    bool amarillo = false;
    for (int y = 0; y < img.height() && !amarillo; y += 2)
        for (int x = 0; x < img.width() && !amarillo; x += 2) amarillo = img.pixelColor(x, y) == QColor(Qt::yellow);
    EXPECT_TRUE(amarillo);
    img.save(testsupport::CarpetaDeFotos() + "super_ficha_stock.png");
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
}

// "Otras" with the demo purchase invoice listed and its freight worked out:
// every caption of the tab whole, the list's columns readable, photographed.
TEST_F(SuperEnPantalla, FleteConFacturaListada) {
    e_->Pestana(w_->SSTab1, 5);
    auto& t = itemstest::InteriorRetail::FleteSeguro(*w_);
    using F = items::ventana::PestanaFlete;
    for (const auto& [i, texto] : {std::pair<int, const char*>{F::Proveedor, "2002"}, {F::Sucursal, "4"},
                                   {F::Numero, "87215"}, {F::Letra, "A"}, {F::Neto, "6334"}}) {
        QLineEdit* campo = t.TxtAux1[static_cast<size_t>(i)];
        campo->setText(QString::fromUtf8(texto));
        e_->Entra(campo);
        e_->Tecla(Qt::Key_Return);
    }
    ASSERT_EQ(t.lvwDetalleCpra->topLevelItemCount(), 6);
    EXPECT_EQ(t.lblprovotro->text(), "MOLINOS SANTA ROSA S.A.");
    EXPECT_EQ(t.lblcalculoflete->text(), "5,00");
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    // The description column shows the invoice line whole.
    const QString linea = t.lvwDetalleCpra->topLevelItem(0)->text(1);
    EXPECT_GE(t.lvwDetalleCpra->columnWidth(1), t.lvwDetalleCpra->fontMetrics().horizontalAdvance(linea));
    testsupport::Espera(150);
    const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(*w_));
    EXPECT_GT(testsupport::Colores(img), 8);
    img.save(testsupport::CarpetaDeFotos() + "super_otras_flete.png");
}

}  // namespace
