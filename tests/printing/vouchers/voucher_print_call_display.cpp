// The demo's invoice B through the print call, on a real X display: its
// preview painted whole, no caption cut; photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/preview_photo.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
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

    const std::string texto =
        printcall::VistaPreviaFotografiada(op_, [&] { Imprime({"FC", clave}); }, "factura_b_vista_previa.png");
    EXPECT_THAT(texto, testing::HasSubstr("CINTA DE PAPEL 48 MM X 50 M"));
}

}  // namespace
