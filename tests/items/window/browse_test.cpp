// The browse tab over the demo's items: loaded on its first visit, reloaded
// only while it holds at most one item, Enter and a double click open the
// chosen item; the sheet and the item report of the side bar; a picture of
// the tab.
#include <QDir>
#include <QProcess>
#include <QTreeWidget>

#include "controls/pagedgrid/bv_db_grid.h"
#include "items/window/window_fixture.h"
#include "platform/suite/briv_print.h"
#include "platform/suite/spreadsheet_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/startup_values.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

using itemstest::InteriorBase;

namespace {

class Planilla : public itemstest::VentanaFixture {};

TEST_F(Planilla, PestanaDeArticulos) {
    auto& w = Abre();
    w.show();
    EXPECT_TRUE(InteriorBase::BvDbGrid1(w)->isHidden());
    w.SSTab1->setCurrentIndex(5);
    EXPECT_FALSE(InteriorBase::BvDbGrid1(w)->isHidden());
    auto& g = *InteriorBase::BvDbGrid1(w)->MsFlexGrid;
    const int filas = g.Rows();
    ASSERT_GT(filas, 2);
    EXPECT_EQ(InteriorBase::BvDbGrid1(w)->PrimaryKey(), "Articulo");
    EXPECT_TRUE(w.grab().save(testsupport::CarpetaDeFotos() + "frmMA_Articulos_planilla.png", "PNG"));

    // Other tabs hide it; a later visit does not reload it.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(InteriorBase::BvDbGrid1(w)->isHidden());
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('ZZ-NUEVO', 'ARTICULO NUEVO')");
    w.SSTab1->setCurrentIndex(5);
    EXPECT_EQ(g.Rows(), filas);

    // Keys other than Enter open nothing.
    int tecla = 65;
    InteriorBase::BvDbGrid1_MSFlexGridKeyPress(w, tecla);
    EXPECT_EQ(w.SSTab1->currentIndex(), 5);
    EXPECT_EQ(T("IdArticulo"), "");

    // Enter opens the item of the current row: tab 0, the grid hidden, loaded.
    g.SetRow(1);
    const std::string codigo = platform::text::Trim(g.TextMatrix(1, 1));
    ASSERT_FALSE(codigo.empty());
    tecla = 13;
    InteriorBase::BvDbGrid1_MSFlexGridKeyPress(w, tecla);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(InteriorBase::BvDbGrid1(w)->isHidden());
    EXPECT_EQ(T("IdArticulo"), codigo);
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));

    // A double click opens the row's item too.
    w.Inicializa();
    w.SSTab1->setCurrentIndex(5);
    g.SetRow(2);
    const std::string otro = platform::text::Trim(g.TextMatrix(2, 1));
    emit InteriorBase::BvDbGrid1(w)->MsFlexGridDblClick();
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(T("IdArticulo"), otro);
}

TEST_F(Planilla, ConUnSoloArticuloSeVuelveACargar) {
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO <> '" + K("2") + "'");
    auto& w = Abre();
    w.SSTab1->setCurrentIndex(5);
    auto& g = *InteriorBase::BvDbGrid1(w)->MsFlexGrid;
    EXPECT_LE(g.Rows(), 2);
    w.SSTab1->setCurrentIndex(0);
    Ejecuta("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION) VALUES ('ZZ-NUEVO', 'ARTICULO NUEVO')");
    w.SSTab1->setCurrentIndex(5);
    EXPECT_EQ(g.Rows(), 3);  // loaded again: the header and two items
}

TEST_F(Planilla, HojaYReporteDelArticulo) {
    auto& w = Abre();
    // The sheet: the browse view, read-only, keyed by ARTICULO, over the main
    // connection's connection string.
    database::gDBPrincipal().gConnString = db_.connectionString();
    w.UtilBriv1_click("PLANILLA");
    auto& hoja = platform::suite::gEditorPlanilla();
    EXPECT_TRUE(hoja.isVisible());
    EXPECT_EQ(hoja.windowTitle().toStdString(), "Artículos");
    EXPECT_GT(hoja.Grilla().Rows(), 2);
    platform::suite::LiberaEditorPlanilla();  // as the program's end does

    // The item report to a file, with its three sub-reports.
    EnterCodigo("1");
    auto& motor = platform::suite::gMotorReportes();
    motor.RutaReportes = std::string(QUENDARIL_SOURCE_DIR) + "/data/reports/";
    motor.DestinoReporte = motor.DestinoArchivo();
    motor.ArchivoDestino = carpeta_.file("ma_art5.pdf");
    session::gCadenaODBC = db_.connectionString();
    w.UtilBriv1_click("REPORTE");
    motor.DestinoReporte = motor.DestinoPantalla();
    session::gCadenaODBC.clear();
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(motor.ArchivoDestino), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string texto = p.readAllStandardOutput().toStdString();
    EXPECT_THAT(texto, testing::HasSubstr("MARTILLO CARPINTERO 25MM MANGO MADERA"));
    EXPECT_THAT(texto, testing::HasSubstr("Historial de Precios"));
    EXPECT_THAT(texto, testing::HasSubstr("Saldos por Deposito"));
    EXPECT_THAT(texto, testing::HasSubstr("42"));  // its stock in deposit 1
    EXPECT_THAT(texto, testing::HasSubstr("Listas de Precios"));
    EXPECT_THAT(texto, testing::Not(testing::HasSubstr("MAZA DE ACERO")));  // only the chosen item
}

// 8 shown with its two documents, then 1 opened from the grid without
// clearing the window: 1 shows none, and its save writes none for it.
TEST_F(Planilla, ArticuloAbiertoDesdeLaPlanillaNoTomaLosDocumentosDelAnterior) {
    auto& w = Abre();
    EnterCodigo("8");
    ASSERT_EQ(itemstest::InteriorEstandar::ListView1(w)->topLevelItemCount(), 2);
    w.SSTab1->setCurrentIndex(5);
    auto& g = *InteriorBase::BvDbGrid1(w)->MsFlexGrid;
    int fila = 0;
    for (int r = 1; r < g.Rows() && !fila; ++r)
        if (platform::text::Trim(g.TextMatrix(r, 1)) == "1") fila = r;
    ASSERT_GT(fila, 0);
    g.SetRow(fila);
    int tecla = 13;
    InteriorBase::BvDbGrid1_MSFlexGridKeyPress(w, tecla);
    ASSERT_EQ(T("IdArticulo"), "1");
    EXPECT_EQ(itemstest::InteriorEstandar::ListView1(w)->topLevelItemCount(), 0);
    w.UtilBriv1_click("GRABAR");
    auto documentos = [&](const std::string& codigo) {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS N FROM Quendaril_REL WHERE IDARTICULO = '" + K(codigo) + "'", directa_);
        return rs("N").GetValue().ToString();
    };
    EXPECT_EQ(documentos("1"), "0");
    EXPECT_EQ(documentos("8"), "2");
}

}  // namespace
