// The demo's receipt through the print dispatcher, on a real X display: its
// preview painted whole, no caption cut; photographed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "printing/receipts/print_dispatch.h"
#include "printing/vouchers/preview_photo.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
#include "support/pictures.h"

namespace {

using ReciboEnPantalla = printcall::LlamadaImpresion;

TEST_F(ReciboEnPantalla, LaVistaPreviaDelReciboSeVeEntera) {
    const testsupport::FuenteDelPrograma fuente;
    FormularioDemo("CB-X.rpt");
    const std::string texto = printcall::VistaPreviaFotografiada(
        op_,
        [] {
            std::string tc = "CB";
            printing::ImprimirComprobanteGenerico(tc, "000100000108X", "", "");
        },
        "recibo_vista_previa.png");
    EXPECT_THAT(texto, testing::HasSubstr("Ciento Cincuenta Mil Pesos Con 00/100"));
    EXPECT_THAT(texto, testing::HasSubstr("TARJETAS A COBRAR(Propio)"));
}

}  // namespace
