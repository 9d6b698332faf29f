// The demo's invoice B through the print call, on a real X display: its
// preview painted whole, no caption cut, the total in words at its foot;
// photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/util/regional.h"
#include "printing/staging/voucher_staging.h"
#include "printing/vouchers/amount_words.h"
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
    // The total in words on every staged row, as the staging writes it.
    const std::string total = std::string("114590") + platform::RegionalEstacion().separadorDecimal + "50";
    Ejecuta("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = '" +
            Doblado(" " + printing::NumeroEnLetras(total, 0, "Pesos", "Centavos")) + "' WHERE TC = 'FC' AND "
            "IdComprobante = '" + clave + "'");

    const std::string texto =
        printcall::VistaPreviaFotografiada(op_, [&] { Imprime({"FC", clave}); }, "factura_b_vista_previa.png");
    EXPECT_THAT(texto, testing::HasSubstr("CINTA DE PAPEL 48 MM X 50 M"));
    EXPECT_THAT(texto, testing::HasSubstr("Son ciento catorce mil quinientos noventa Pesos con 50/100"));
}

}  // namespace
