// What the voucher window shows of its totals, in the C and the Argentine
// locale: the total on the status bar and the black label, and the exact total
// handed to this system's holder window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/window_setup.h"
#include "support/locales.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_fixture.h"
#include "vouchers/totals/totals_holder.h"
#include "vouchers/totals/totals_holder_form.h"

namespace {

using ado::Currency;
using vouchers::clsTotales;

Currency C(double v) { return Currency::FromDouble(v); }

// The demo database, the station in the test's locale.
class ImporteEnVentana : public itemstest::ConTotalesEnLocale, public ::testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    bool EsAR() const { return GetParam()[0] != 'C'; }
    std::string Celda(const std::string& importe) const { return N(importe); }
};

TEST_P(ImporteEnVentana, TotalOnTheStatusBarAndTheLabel) {
    clsTotales t;
    t.mTotalM3 = C(2.5);
    t.mTotalKG = C(1234.567);
    const std::string miles = EsAR() ? "1.234,50" : "1,234.50";
    const std::string importe = EsAR() ? "1234,50" : "1234.50";
    auto textos = [](const session::BarraEstado& b) {
        std::vector<std::string> r;
        for (int i = 1; i <= b.CantidadPaneles(); ++i) r.push_back(b.Panel(i)->text().toStdString());
        return r;
    };
    {
        session::BarraEstado b;
        for (const char* clave : {"", "KG", "NETO", "M3", ""}) b.AgregarPanel(clave);
        QLabel lbl;
        t.MuestraImporte(Celda("1234.5"), &b, &lbl);
        EXPECT_THAT(textos(b), testing::ElementsAre("", EsAR() ? "KG: 1234,57" : "KG: 1234.57",
                                                    EsAR() ? "NETO: 0,00" : "NETO: 0.00",
                                                    EsAR() ? "M3: 2,50" : "M3: 2.50", importe));
        EXPECT_EQ(lbl.text().toStdString(), miles);
    }
    {
        // With a net the amount goes to the panel before the last, over its key.
        session::BarraEstado b;
        for (const char* clave : {"NETO", "", "M3", "BL"}) b.AgregarPanel(clave);
        t.MuestraImporte(Celda("1234.5"), &b, nullptr, Celda("1020.25"));
        EXPECT_THAT(textos(b), testing::ElementsAre(EsAR() ? "NETO: 1020,25" : "NETO: 1020.25", "", importe,
                                                    EsAR() ? "BL: 0,00" : "BL: 0.00"));
    }
    QLabel lbl;
    t.MuestraImporte("0", nullptr, &lbl);
    EXPECT_EQ(lbl.text().toStdString(), EsAR() ? "0,00" : "0.00");
}

INSTANTIATE_TEST_SUITE_P(Locales, ImporteEnVentana, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

class TotalExactoEnVentana : public itemstest::ConArticulos {};

TEST_F(TotalExactoEnVentana, HandedToThisSystemsHolder) {
    clsTotales t;  // this system's holder
    t.AsignaTotalExacto(C(1234.5678));
    auto& plano = dynamic_cast<vouchers::FormularioTotales&>(t.FrmMvVTotales());
    EXPECT_EQ(plano.pTotalExacto(), C(1234.5678));
    EXPECT_EQ(plano.Valores(), vouchers::ValoresTotales{});
}

}  // namespace
