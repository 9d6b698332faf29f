// "Ver comprobante" under the retail window's stock card: the voucher of the
// current movement row shown through the print dispatcher's screen preview
// (the operator seam), the purchase invoice by its stored account; headings,
// empty rows and balance rows show nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "items/forms/control_utility.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/paths.h"
#include "platform/util/program_end.h"
#include "printing/vouchers/voucher_print_call_fixture.h"
#include "session/startup.h"
#include "support/env_guard.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorRetail;
using testing::HasSubstr;
using testing::IsEmpty;

class FichaVerComprobante : public printcall::LlamadaImpresion {
protected:
    void SetUp() override {
        LlamadaImpresion::SetUp();
        // The purchase and sale invoices' forms and the sub-reports as shipped.
        FormularioDemo("FCC-A.rpt");
        FormularioDemo("FacturaA.rpt");
        FormularioDemo("FacturaA_Duplicado.rpt");
        for (const char* sub : {"RP_CPTESER", "RP_CpteObs"})
            std::filesystem::copy_file(platform::ShippedFolder("data/reports") + sub + ".qrl",
                                       reportes_.file(std::string(sub) + ".qrl"),
                                       std::filesystem::copy_options::overwrite_existing);
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        session::LineaComando().clear();
        session::gParametroAdicional.clear();
        std::ofstream(carpeta_.file("ZT471ko.INI")) << "";
        w_ = std::make_unique<items::ventana::FrmMA_ArticulosSuper>();
        w_->Form_Load();
    }
    void TearDown() override {
        w_.reset();
        ini_.reset();
        LlamadaImpresion::TearDown();
    }
    // The article loaded by its code and its card read since the date.
    void Carga(const std::string& codigo, const std::string& desde) {
        items::PonTextoControl(w_->txtFields[0], codigo);
        int tecla = 13;
        InteriorBase::txtFields_KeyDown(*w_, 0, tecla, 0);
        InteriorRetail::TxtDesde(*w_)->setText(QString::fromStdString(desde));
        InteriorRetail::CmdFicha(*w_)->click();
    }
    platform::ui::FlexGrid& G() { return *InteriorRetail::MSFlexGrid3(*w_); }
    // The row made current, then the button.
    void Ver(int fila) {
        G().SetRow(fila);
        InteriorRetail::cmdVerComprobante(*w_)->click();
    }
    int FilaDe(const std::string& texto, int col) {
        for (int f = 1; f < G().Rows(); ++f)
            if (G().TextMatrix(f, col) == texto) return f;
        return -1;
    }

    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> ini_;
    std::unique_ptr<items::ventana::FrmMA_ArticulosSuper> w_;
    platform::EndProgramGuard fin_;
};

TEST_F(FichaVerComprobante, CompraPorSuCuentaYVentaPreparada) {
    // The demo's screws, with a purchase of them on the demo's purchase invoice.
    Ejecuta("INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, CantidadUD, IdUnidad, IdComprobante, "
            "Secuencia, NroLote) VALUES ('                        4', '20261015', '   1', 'FCC', 500, 500, 'UN', "
            "'000300012345A', 1, 'IMP-2411')");
    Carga("4", "01/10/2026");
    ASSERT_EQ(G().TextMatrix(1, 1), "FCC");
    // The purchase invoice: not staged, printed on its supplier's account.
    Previas(1);
    Ver(1);
    ASSERT_EQ(Impresiones().size(), 1u);
    EXPECT_THAT(Impresiones()[0].reporte, HasSubstr("/FCC-A_"));
    EXPECT_THAT(Impresiones()[0].seleccion, HasSubstr("{C_MV_CPTE.CUENTA}= '2001'"));
    EXPECT_THAT(Impresiones()[0].seleccion, HasSubstr("'000300012345A'"));
    // The invoice in dollars: staged and printed with no account.
    const int venta = FilaDe("000300000077A", 2);
    ASSERT_GT(venta, 0);
    Previas(1);
    Ver(venta);
    ASSERT_EQ(Impresiones().size(), 2u);
    EXPECT_THAT(Impresiones()[1].seleccion, HasSubstr("'000300000077A'"));
    EXPECT_THAT(Impresiones()[1].seleccion, testing::Not(HasSubstr("CUENTA")));
}

TEST_F(FichaVerComprobante, EncabezadosFilasVaciasYSaldosNoMuestranNada) {
    Carga("19", "01/10/2026");
    const int saldos = FilaDe("Saldos en Uds", 2);
    const int reservas = FilaDe("Reservas (Rtos/Ped.preparados)", 2);
    const int deposito = FilaDe("DEPOSITO", 0);
    ASSERT_GT(saldos, 0);
    ASSERT_GT(reservas, 0);
    ASSERT_GT(deposito, 0);
    for (int f : {saldos, reservas, deposito}) Ver(f);
    // Nothing moved since the date: row 1 is empty.
    Carga("19", "01/01/2030");
    ASSERT_EQ(G().TextMatrix(1, 1), "");
    Ver(1);
    EXPECT_THAT(Impresiones(), IsEmpty());
}

}  // namespace
