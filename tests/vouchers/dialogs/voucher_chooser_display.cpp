// The voucher chooser on screen in both layouts: the order list with its
// highlighted remarks, and the touch layout of the transport list; shown
// through the operator seam, photographed, no caption cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "items/window/display_layout.h"
#include "platform/suite/system_info.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"

namespace {

class SelectorEnPantalla : public voucherstest::ConDialogo {
protected:
    void SetUp() override {
        ConDialogo::SetUp();
        platform::ui::InstalaFuentePrograma();
    }
    // The chooser for `tc` shown through the voucher class; its picture saved
    // as pantalla_<nombre>.png.
    void Revisa(const std::string& tc, const std::string& nombre, int filas) {
        testsupport::DisplayOperator pantalla(op_);
        platform::ui::OperatorGuard guardia(pantalla);
        std::vector<std::string> cortados, encimados, titulos;
        op_.OnModal("FrmConsComprobantes", [&](QDialog& w) {
            auto& d = static_cast<vouchers::FrmConsComprobantes&>(w);
            testsupport::Espera(150);
            cortados = testsupport::CaptionsCortados(d);
            encimados = itemstest::ControlesEncimados(d);
            EXPECT_EQ(d.ListView1->topLevelItemCount(), filas) << nombre;
            // Every header reads whole in its column.
            const QFontMetrics m(d.ListView1->header()->font());
            for (int i = 0; i < d.ListView1->columnCount(); ++i) {
                const QString t = d.ListView1->headerItem()->text(i);
                if (m.horizontalAdvance(t) > d.ListView1->columnWidth(i)) titulos.push_back(t.toStdString());
            }
            d.CmdCancelar_Click();
            return w.result();
        });
        vouchers::ClsCmnCptes cls;
        std::string t = tc, nro, complemento, proveedor;
        cls.ConsultaComprobante(t, nro, std::nullopt, complemento, proveedor);
        EXPECT_THAT(cortados, testing::IsEmpty()) << nombre;
        EXPECT_THAT(encimados, testing::IsEmpty()) << nombre;
        EXPECT_THAT(titulos, testing::IsEmpty()) << nombre;
        ASSERT_FALSE(pantalla.Fotos().empty());
        const QImage foto = pantalla.Fotos().back().imagen;
        EXPECT_GT(testsupport::Colores(foto), 8) << nombre;
        foto.save(testsupport::CarpetaDeFotos() + QString::fromStdString("pantalla_" + nombre + ".png"));
    }
};

TEST_F(SelectorEnPantalla, OrdersListWithRemarks) { Revisa("NP", "FrmConsComprobantes_pedidos", 6); }

TEST_F(SelectorEnPantalla, TouchLayoutOfTheTransportList) {
    Configura("ZELT_USATOUCH_" + platform::suite::gInfoSistema().NombreEquipo(), "SI");
    Revisa("RM/TRANSPORTE", "FrmConsComprobantes_touch", 1);
}

}  // namespace
