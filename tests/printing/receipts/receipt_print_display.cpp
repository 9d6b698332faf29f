// The demo's receipt through the print dispatcher, on a real X display: its
// preview painted whole, no caption cut; photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QScreen>

#include <string>
#include <vector>

#include "platform/ui/operator.h"
#include "printing/receipts/print_dispatch.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pdf_text.h"
#include "support/pictures.h"

namespace {

using ReciboEnPantalla = printcall::LlamadaImpresion;

TEST_F(ReciboEnPantalla, LaVistaPreviaDelReciboSeVeEntera) {
    const testsupport::FuenteDelPrograma fuente;
    FormularioDemo("CB-X.rpt");

    testsupport::DisplayOperator pantalla(op_);
    platform::ui::OperatorGuard guardia(pantalla);
    std::vector<std::string> cortados;
    int vistas = 0;
    op_.OnModal("frmVistaPrevia", [&](QDialog& d) {
        ++vistas;
        EXPECT_TRUE(d.screen()->availableGeometry().contains(d.frameGeometry()));
        if (auto* p = d.findChild<QLabel*>("lblPagina1")) EXPECT_FALSE(p->pixmap().isNull());
        for (const std::string& t : testsupport::CaptionsCortados(d)) cortados.push_back(t);
        return 1;
    });
    std::string tc = "CB";
    printing::ImprimirComprobanteGenerico(tc, "000100000108X", "", "");

    EXPECT_EQ(vistas, 1);
    EXPECT_THAT(cortados, testing::IsEmpty());
    ASSERT_EQ(Impresiones().size(), 1u);
    const std::string texto = testsupport::TextoDelPdf(Impresiones()[0].archivo);
    EXPECT_THAT(texto, testing::HasSubstr("Ciento Cincuenta Mil Pesos Con 00/100"));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("…"))) << "no column caption or value cut";
    const auto& fotos = pantalla.Fotos();
    ASSERT_EQ(fotos.size(), 1u);
    EXPECT_TRUE(fotos[0].visible);
    EXPECT_GT(testsupport::Colores(fotos[0].imagen), 4) << "the preview is painted";
    fotos[0].imagen.save(testsupport::CarpetaDeFotos() + "recibo_vista_previa.png");
}

}  // namespace
