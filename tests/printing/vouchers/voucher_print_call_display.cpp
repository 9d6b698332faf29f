// The demo's invoice B through the print call, on a real X display: its
// preview painted whole, no caption cut; photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QScreen>

#include <string>
#include <vector>

#include "platform/ui/operator.h"
#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pdf_text.h"
#include "support/pictures.h"

namespace {

using FacturaEnPantalla = printcall::LlamadaImpresion;

TEST_F(FacturaEnPantalla, LaVistaPreviaDeLaFacturaSeVeEntera) {
    const testsupport::FuenteDelPrograma fuente;
    FormularioDemo("FacturaB.rpt");
    const std::string clave = "000100004513B";
    Renglones("FC  ", clave,
              {{"PINT-LATEX20", "PINTURA LATEX INTERIOR 20 L", "UN", "2", "48500,00", "97000,00"},
               {"RODILLO-22", "RODILLO LANA 22 CM D'ALESSIO", "UN", "1", "6250,50", "6250,50"},
               {"CINTA-PAP48", "CINTA DE PAPEL 48 MM X 50 M", "UN", "6", "1890,00", "11340,00"}},
              printing::ClaveEstacion());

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
    Imprime({"FC", clave});

    EXPECT_EQ(vistas, 1);
    EXPECT_THAT(cortados, testing::IsEmpty());
    ASSERT_EQ(Impresiones().size(), 1u);
    const std::string texto = testsupport::TextoDelPdf(Impresiones()[0].archivo);
    EXPECT_THAT(texto, testing::HasSubstr("CINTA DE PAPEL 48 MM X 50 M"));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("…"))) << "no column caption or value cut";
    const auto& fotos = pantalla.Fotos();
    ASSERT_EQ(fotos.size(), 1u);
    EXPECT_TRUE(fotos[0].visible);
    EXPECT_GT(testsupport::Colores(fotos[0].imagen), 4) << "the preview is painted";
    fotos[0].imagen.save(testsupport::CarpetaDeFotos() + "factura_b_vista_previa.png");
}

}  // namespace
