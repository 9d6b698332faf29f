// The current line in a voucher window's status bar, under both station
// locales: the line's detail in its panel and the stock in the panel keyed
// "Stock".
#include <gtest/gtest.h>

#include <QLabel>

#include "line_checks_fixture.h"
#include "session/window_setup.h"
#include "support/locales.h"

namespace {

using lineastest::Grilla;

class DetalleEnVentana : public lineastest::ChequeosDeLineas {};

TEST_P(DetalleEnVentana, DetalleEnLaBarraDeEstado) {
    session::BarraEstado barra;
    for (const char* clave : {"", "", "", "", "STOCK"}) barra.AgregarPanel(clave);
    auto articulos = Grilla({{" 12 ", " Tornillo 8mm ", "", Coma("7,25")}});
    articulos->SetRow(1);
    cls_.MuestraDetalleArticulos(*articulos, barra, 2);
    EXPECT_EQ(barra.Panel(2)->text().toStdString(), "12 - Tornillo 8mm");
    EXPECT_EQ(barra.Panel(5)->text().toStdString(), Coma("Stock: 7,25"));

    // Without a stock panel only the line is written; a missing panel is passed over.
    session::BarraEstado corta;
    corta.AgregarPanel("");
    cls_.MuestraDetalleArticulos(*articulos, corta, 1);
    EXPECT_EQ(corta.Panel(1)->text().toStdString(), "12 - Tornillo 8mm");
    cls_.MuestraDetalleArticulos(*articulos, corta, 9);

    auto tareas = Grilla({{"T1", "Colocación", "", ""}});
    tareas->SetRow(1);
    cls_.MuestraDetalleTareas(*tareas, barra);
    EXPECT_EQ(barra.Panel(4)->text().toStdString(), "T1 - Colocación");
    auto otros = Grilla({{"  Flete  ", "", "", ""}});
    otros->SetRow(1);
    cls_.MuestraDetalleOtrosConceptos(*otros, barra);
    EXPECT_EQ(barra.Panel(4)->text().toStdString(), "Flete");
}

INSTANTIATE_TEST_SUITE_P(Locales, DetalleEnVentana, testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
