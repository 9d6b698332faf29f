// The demo work order loaded into a voucher window's grids, on a real X
// display: pictures of its grids.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/fonts.h"
#include "session/session_config.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/cmn_cptes/voucher_class_fixture.h"
#include "vouchers/cmn_cptes/voucher_host.h"

namespace cargaenpantalla {

class CargaEnPantalla : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        platform::ui::InstalaFuentePrograma();
        session::gCantidadDecimales = "2";
    }
    // The stored voucher made into an invoice (or `destino`) in the window's grids.
    static void Carga(clasecptestest::AnfitrionComprobante& w, std::string tc, std::string nro,
                      std::string destino = "FC") {
        std::string complemento = "0", proveedor, whrTareas, letra = "A", whrInsumos;
        bool compras = false, convertir = false, modificacion = false;
        int16_t reparto = 0;
        ado::Recordset cabecera = ado::Recordset::Nothing();
        w.cls.AsignarDatosComprobante(tc, nro, complemento, *w.MSFlexGrid1, *w.MSFlexGrid2, *w.MSFlexGrid3, true,
                                      cabecera, compras, proveedor, reparto, convertir, whrTareas, destino, letra,
                                      modificacion, whrInsumos);
    }
    // The window shown, its picture saved as `nombre`.
    static void Foto(clasecptestest::AnfitrionComprobante& w, const char* nombre) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        testsupport::Espera(150);
        const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(w));
        EXPECT_GT(testsupport::Colores(img), 4);
        img.save(testsupport::CarpetaDeFotos() + nombre);
    }
};

TEST_F(CargaEnPantalla, WorkOrderTasksAndOtherConcepts) {
    clasecptestest::AnfitrionComprobante w;
    w.Dispone("OT");
    Carga(w, "OT", "000100000051X");
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 4);
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 5);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 2), "01:30");
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 3), "4.1.1.01");

    Foto(w, "comprobante_carga_orden_trabajo.png");
}

// The builders' yard delivery note, partly delivered, made into an invoice:
// the nails went out whole, 6 of the 15 kg of wire are still to invoice.
TEST_F(CargaEnPantalla, DeliveryNoteMadeIntoAnInvoice) {
    Configura("EntregaParcialRemito", "SI");
    Ejecuta("UPDATE V_MV_CPTE SET IdReparto = -1 WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000305X'");
    clasecptestest::AnfitrionComprobante w;
    w.Dispone("FC");
    Carga(w, "RM", "000100000305X");
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 4);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 8), "0");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 0), "6");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 8), "6");

    Foto(w, "comprobante_carga_remito_a_factura.png");
}

// The kilogram order made into an invoice: totals, the rate of each line and
// the quantity still to apply and the number it came from.
TEST_F(CargaEnPantalla, OrderMadeIntoAnInvoiceWithItsTotals) {
    clasecptestest::AnfitrionComprobante w;
    w.Dispone("FC");
    Carga(w, "NP", "000100000220X");
    ASSERT_EQ(w.MSFlexGrid2->Rows(), 6);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 21), "110500");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 26), "1");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(3, 72), "000100000220X");
    EXPECT_EQ(w.MSFlexGrid2->Row(), 4);

    Foto(w, "comprobante_carga_pedido_con_totales.png");
}

// The demo's timber sale made into a credit note by a timber yard: the two
// lots of the 1 x 6 board in one row, the 2 x 6 boards in their own.
TEST_F(CargaEnPantalla, TimberSaleWithItsEqualBoardsMerged) {
    const bool maderera = session::gMaderera;
    const std::string tiras = session::gMadTiras;
    session::gMaderera = true;
    session::gMadTiras = "TIR";
    Ejecuta("UPDATE Quendaril SET PIDEMEDIDAS = 1 WHERE IDARTICULO = 'TABLA-PINO'");
    {
        clasecptestest::AnfitrionComprobante w;
        w.Dispone("NC");
        Carga(w, "FC", "000100000241A", "NC");
        EXPECT_EQ(w.MSFlexGrid2->Rows(), 4);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 8), "15");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 10), "12");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, 3), "2");

        Foto(w, "comprobante_carga_venta_maderera.png");
    }
    session::gMaderera = maderera;
    session::gMadTiras = tiras;
}

}  // namespace cargaenpantalla
