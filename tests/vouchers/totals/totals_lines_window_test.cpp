// The line totals written into the voucher window's grid: the same texts as
// into a plain table.
#include <gtest/gtest.h>

#include <string>

#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_lines_fixture.h"
#include "platform/ui/flex_grid.h"
#include "support/locales.h"

namespace totaleslinea {
namespace {

using platform::ui::FlexGrid;
using vouchers::clsTotales;

class TotalesDeLineaEnVentana : public TotalesDeLinea {};

// The engine writes the same texts into the voucher window's grid as into a
// plain table.
TEST_P(TotalesDeLineaEnVentana, TheWindowGridAndThePlainTableAgree) {
    const Celdas casos[] = {
        {{8, "2"}, {14, "10"}, {20, "100"}, {43, "5"}, {96, "1.5"}, {99, "0.01"}},
        {{8, "3"}, {12, "2"}, {20, "100.12345"}, {29, "-1"}, {30, "125"}},
    };
    for (const char* letra0 : {"A", "B"}) {
        for (const auto& entrada : casos) {
            SCOPED_TRACE(letra0);
            clsTotales t;
            auto memoria = Grilla(119, entrada);
            FlexGrid ventana;
            ventana.SetCols(memoria->Cols());
            ventana.SetRows(memoria->Rows());
            platform::ui::CopiaCeldas(*memoria, ventana);
            std::string letra = letra0, letraVentana = letra0;
            t.TotalizaLineaArticulos(*memoria, 1, letra, "ART", false, false, false, true, "FC", true);
            t.TotalizaLineaArticulos(ventana, 1, letraVentana, "ART", false, false, false, true, "FC", true);
            EXPECT_EQ(letraVentana, letra);
            for (int c = 0; c < memoria->Cols(); ++c)
                EXPECT_EQ(ventana.TextMatrix(1, c), memoria->TextMatrix(1, c)) << "column " << c;
            EXPECT_FALSE(memoria->TextMatrix(1, 21).empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TotalesDeLineaEnVentana, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);

}  // namespace
}  // namespace totaleslinea
