// The standard item window's record load, last steps, on the demo database:
// the components and tasks grids with their costs, percentage kits, the
// categories, the related documents, the price history, the leftover
// automatic-cost box; the grids' handlers; the coefficient and shelf-life
// fields and the dialog and launch buttons; a picture of a loaded kit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "controls/codesearch/code_search.h"
#include "items/components/frm_similares.h"
#include "items/forms/control_utility.h"
#include "items/quickcreate/frm_art_alta.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/session_config.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "session/theme.h"
#include "support/env_guard.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using items::ventana::FrmMA_Articulos;
using platform::ui::vbOK;

const std::string k101 = "                      101";
const std::string k102 = "                      102";

class CargaInsumos : public itemstest::VentanaArticulosEnLocale<> {
protected:
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        home_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", datos_.path());
        Configura("CantidadDecimalesArticulos", "2");
        // Without a supplier-list class: the code check does not derive the
        // cost from that class's price, so the cost field shows what the load put there.
        Configura("ClasePrecioListaProv", "");
        // A task at 600 an hour, and components of 101 that the tests fill.
        Ejecuta("INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('PULI', 'PULIDO', 600)");
    }
    void TearDown() override {
        items::gFrmSimilares().hide();
        VentanaArticulosEnLocale::TearDown();
    }
    void Insumo(const std::string& articulo, int renglon, const std::string& insumo, const std::string& unidad,
                const std::string& cantidad) {
        Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
                "VALUES ('" + articulo + "', " + std::to_string(renglon) + ", '" + insumo + "', " +
                (unidad.empty() ? std::string("NULL") : "'" + unidad + "'") + ", " + cantidad + ", 0)");
    }
    void Tarea(const std::string& articulo, const std::string& tarea, const std::string& minutos, int segundos) {
        Ejecuta("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos, Descripcion) VALUES ('" +
                articulo + "', '" + tarea + "', " + minutos + ", " + std::to_string(segundos) + ", 'PULIDO')");
    }
    static ado::Currency Importe(std::string texto) { return platform::suite::gUtilGeneral().ConvierteMoneda(texto); }
    std::string Celda(platform::ui::FlexGrid* g, int r, int c) const { return g->TextMatrix(r, c); }

    // A program of the data folder that writes "$*" to `salida`.
    void Programa(const std::string& archivo, const std::string& salida) {
        QFile f(QString::fromStdString(datos_.file(archivo)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s' \"$*\" > '" + datos_.file(salida) + ".tmp'\n/bin/mv '" +
                 datos_.file(salida) + ".tmp' '" + datos_.file(salida) + "'\n")
                    .c_str());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::optional<std::string> Recibido(const std::string& salida) {
        QFile f(QString::fromStdString(datos_.file(salida)));
        QElapsedTimer reloj;
        reloj.start();
        while (!f.exists() && reloj.elapsed() < 5000) QThread::msleep(20);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        return f.readAll().toStdString();
    }

    testsupport::TestFolder datos_;
    std::unique_ptr<testsupport::EnvGuard> home_;
};

TEST_P(CargaInsumos, TresComponentesConFilasDeTextoYUnaTarea) {
    // 104 at cost 9870 twice, a free-text line, a bare "*"; one task of 1'30" at 600.
    Insumo(k101, 1, "                      104", "UN", "2");
    Insumo(k101, 2, "*CINTA Y MONO", "UN", "1");
    Insumo(k101, 3, "*", "UN", "3");
    Tarea(k101, "PULI", "1", 30);
    Articulo("ActualizaCosto = 1");
    auto& w = Abre();
    EnterCodigo("101");
    auto* g = InteriorBase::MSFlexGrid2(w);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(Celda(g, 0, 3), "Cant.");
    EXPECT_EQ(Celda(g, 1, 0), "104");
    EXPECT_EQ(Celda(g, 1, 1), "MARTILLO BOLITA 500G MANGO FIBRA");
    EXPECT_EQ(Celda(g, 1, 2), "UN");
    EXPECT_EQ(Celda(g, 1, 3), "2");
    EXPECT_EQ(Celda(g, 1, 5), "19740" + S() + "00");
    EXPECT_EQ(Celda(g, 2, 0), "*");
    EXPECT_EQ(Celda(g, 2, 1), "CINTA Y MONO");
    EXPECT_EQ(Celda(g, 2, 2), "UN");
    EXPECT_EQ(Importe(Celda(g, 2, 5)), ado::Currency()) << "a free-text line adds no cost";
    EXPECT_EQ(Celda(g, 3, 0), "*");
    EXPECT_EQ(Celda(g, 3, 1), "");
    // The editor stays hidden with the last row's quantity and binding.
    EXPECT_TRUE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(InteriorBase::TxtEdit2(w)->text().toStdString(), "3");
    EXPECT_EQ(items::DataFieldDe(InteriorBase::TxtEdit2(w)), "INSUMO_Cantidad");
    // Task: 1.5 minutes at 600 an hour.
    auto* t = InteriorBase::MSFlexGrid4(w);
    EXPECT_EQ(t->Rows(), 2);
    EXPECT_EQ(Celda(t, 1, 0), "PULI");
    EXPECT_EQ(Celda(t, 1, 1), "PULIDO");
    EXPECT_EQ(Celda(t, 1, 2), "1");
    EXPECT_EQ(Celda(t, 1, 3), "30");
    EXPECT_EQ(Importe(Celda(t, 1, 4)), ado::Currency::FromInt(15));
    EXPECT_EQ(InteriorBase::CampoActual(w), InteriorBase::txtEdit3(w));
    EXPECT_TRUE(InteriorBase::Insumos(w)->ActualizaGrillaTareas);
    EXPECT_EQ(items::DataFieldDe(InteriorBase::txtEdit3(w)), "TAREA_MINUTOS");
    // The total of both grids in the label; with the automatic cost ticked
    // the cost and the components cost still show what is stored.
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "19755" + S() + "00");
    EXPECT_EQ(T("COSTOINSUMOS"), "0" + S() + "00");
    EXPECT_TRUE(InteriorBase::chkCosto(w)->isChecked());
    EXPECT_EQ(T("Costo"), "3150" + S() + "00");
    EXPECT_FALSE(InteriorBase::HayError(w));
}

TEST_P(CargaInsumos, VariasTareasYLuegoUnArticuloSinInsumos) {
    Tarea(k101, "PULI", "2", 0);
    Tarea(k101, "EMBO", "1", 0);
    Tarea(k101, "ARMA", "0", 30);
    auto& w = Abre();
    EnterCodigo("101");
    auto* t = InteriorBase::MSFlexGrid4(w);
    EXPECT_EQ(t->Rows(), 4);
    EXPECT_EQ(t->Row(), 3);
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(Celda(t, r, 4).empty()) << "row " << r;
    // PULI 2' (0.0333 h) 19.98 + EMBO 1' (0.0167 h at 3600) 60.12 + ARMA 30" (0.0083 h at 4800) 39.84:
    // the hours are a four-decimal amount.
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "119" + S() + "94");
    // Moving about the tasks grid with the editor closed erases nothing.
    std::vector<std::string> antes;
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 4; ++c) antes.push_back(Celda(t, r, c));
    t->SetRow(1);
    t->SetCol(2);
    t->SetCol(3);
    t->SetRow(2);
    std::vector<std::string> despues;
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 4; ++c) despues.push_back(Celda(t, r, c));
    EXPECT_EQ(despues, antes);
    // An item without components or tasks: both grids keep one empty row.
    EnterCodigo("102");
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 2);
    EXPECT_EQ(InteriorBase::MSFlexGrid4(w)->Rows(), 2);
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid4(w), 1, 0), "");
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "0" + S() + "00");
}

TEST_P(CargaInsumos, PorcentajesQueSuperanElCienAvisanUnaVez) {
    Articulo("InsumosPorPorcentaje = 1");
    Insumo(k101, 1, "                       16", "KG", "60");
    Insumo(k101, 2, "                       17", "KG", "50");
    Articulo("InsumosPorPorcentaje = 1", k102);
    Insumo(k102, 1, "                       16", "KG", "60");
    Insumo(k102, 2, "                       17", "KG", "30");
    auto& w = Abre();
    op_.AnswerMsgBox(vbOK).Text(" La Suma de los porcentajes es Mayor a 100 %").Title("Aviso al operador...");
    EnterCodigo("101");
    EXPECT_FALSE(InteriorBase::HayError(w)) << "the rows' checks do not decide the code check";
    EXPECT_TRUE(InteriorBase::ChkInsumosPorPorcentaje(w)->isChecked());
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid2(w), 0, 3), "Porc.");
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid2(w), 0, 5), "");
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid2(w), 2, 3), "50") << "the refused row stays as stored";
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid2(w), 1, 5), "") << "no cost in percentage mode";
    EXPECT_FALSE(InteriorBase::lblAcumPorcentaje(w)->isHidden());
    EXPECT_EQ(InteriorBase::lblAcumPorcentaje(w)->text().toStdString(), "110 %");
    // 60 + 30: no message at load (100 is only demanded when saving).
    EnterCodigo("102");
    EXPECT_EQ(InteriorBase::lblAcumPorcentaje(w)->text().toStdString(), "90 %");
    // Back to an item by quantity: the label goes and the title is "Cant." again.
    EnterCodigo("103");
    EXPECT_TRUE(InteriorBase::lblAcumPorcentaje(w)->isHidden());
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid2(w), 0, 3), "Cant.");
}

TEST_P(CargaInsumos, CostoAutomaticoDelArticuloAnteriorNoReescribeElCosto) {
    // The kit's stored cost and components cost differ from what its
    // components cost today: the load shows today's in the label only.
    Articulo("ActualizaCosto = 1, COSTO = 5000, CostoInsumos = 5000");
    Insumo(k101, 1, "                      104", "UN", "1");
    Articulo("ActualizaCosto = 0", k102);
    Insumo(k102, 1, "                      104", "UN", "3");
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_TRUE(InteriorBase::chkCosto(w)->isChecked());
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "9870" + S() + "00");
    EXPECT_EQ(T("Costo"), "5000" + S() + "00");
    EXPECT_EQ(T("CostoInsumos"), "5000" + S() + "00");
    // 102 keeps its own cost, though the box was still ticked when its rows were costed.
    EnterCodigo("102");
    EXPECT_FALSE(InteriorBase::chkCosto(w)->isChecked());
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "29610" + S() + "00");
    EXPECT_EQ(T("Costo"), "2980" + S() + "00");
}

TEST_P(CargaInsumos, CategoriasYLuegoUnArticuloSinCategorias) {
    Ejecuta("INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('01', 'BEBIDAS')");
    Ejecuta("INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('07', 'GASEOSAS')");
    Ejecuta("INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('" + k101 + "', '01')");
    Ejecuta("INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('" + k101 + "', '07')");
    // A code missing from the catalogue keeps its place with an empty description.
    Ejecuta("INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('" + k102 + "', '99')");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_EQ(T("IdCategoria"), "BEBIDAS, GASEOSAS, ");
    // The codes as read (char(4), blank-padded).
    EXPECT_EQ(InteriorBase::Categorias(w), (std::vector<std::string>{"", "01  ", "07  ", ""}));
    EnterCodigo("102");
    EXPECT_EQ(T("IdCategoria"), ", ");
    EXPECT_EQ(InteriorBase::Categorias(w), (std::vector<std::string>{"", "99  ", ""}));
    EnterCodigo("103");
    EXPECT_EQ(T("IdCategoria"), "");
    EXPECT_EQ(InteriorBase::Categorias(w), (std::vector<std::string>{""}));
}

TEST_P(CargaInsumos, DocumentosRelacionadosEHistorialDePrecios) {
    Ejecuta("INSERT INTO Quendaril_REL (IDARTICULO, ruta_archivo, Observaciones) VALUES ('" + k101 +
            "', 'C:\\Fichas\\101.pdf', 'Ficha tecnica')");
    Ejecuta("INSERT INTO Quendaril_REL (IDARTICULO, ruta_archivo, Observaciones) VALUES ('" + k101 +
            "', 'C:\\Fichas\\O''Brien.jpg', NULL)");
    Ejecuta("INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo) VALUES ('" + k101 +
            "', '2026-03-01T10:00:00', 'ADMIN', 3000)");
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_EQ(InteriorEstandar::ListView1(w)->topLevelItemCount(), 2);
    std::vector<std::string> rutas;
    for (int i = 0; i < 2; ++i) rutas.push_back(InteriorEstandar::ListView1(w)->topLevelItem(i)->text(0).toStdString());
    EXPECT_THAT(rutas, testing::UnorderedElementsAre("C:\\Fichas\\101.pdf", "C:\\Fichas\\O'Brien.jpg"));
    EXPECT_FALSE(InteriorEstandar::ListView1(w)->topLevelItem(0)->icon(0).isNull());
    // The price history is filled for a user with the price right.
    bool historial = false;
    for (int c = 0; c < InteriorBase::MSFlexGrid1(w)->Cols(); ++c) historial |= !InteriorBase::MSFlexGrid1(w)->TextMatrix(1, c).empty();
    EXPECT_TRUE(historial);
    // The window's pending documents win over the stored ones; another item
    // without documents empties the list.
    InteriorEstandar::Documentos(w)->DocumentosRelacionados = {{std::string(200, ' '), std::string(200, ' ')},
                                                               {"/srv/docs/manual.pdf", "Manual"}};
    w.CargarComprobantesRelacionados();
    ASSERT_EQ(InteriorEstandar::ListView1(w)->topLevelItemCount(), 1);
    EXPECT_EQ(InteriorEstandar::ListView1(w)->topLevelItem(0)->text(1).toStdString(), "Manual");
    // The blank entry that clearing the window leaves is no pending document.
    InteriorEstandar::Documentos(w)->DocumentosRelacionados = {{std::string(200, ' '), std::string(200, ' ')}};
    EnterCodigo("102");
    EXPECT_EQ(InteriorEstandar::ListView1(w)->topLevelItemCount(), 0);
}

TEST_P(CargaInsumos, SinDerechoDePreciosNoSeLlenaElHistorial) {
    Ejecuta("INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo) VALUES ('" + k101 +
            "', '2026-03-01T10:00:00', 'ADMIN', 3000)");
    auto& w = Abre();
    InteriorBase::ModificaPrecios(w) = false;
    EnterCodigo("101");
    EXPECT_FALSE(InteriorEstandar::FrmPrecios(w)->isEnabled());
    EXPECT_FALSE(InteriorBase::CmdAumentoGlobal(w)->isEnabled());
    bool historial = false;
    for (int r = 1; r < InteriorBase::MSFlexGrid1(w)->Rows(); ++r)
        for (int c = 0; c < InteriorBase::MSFlexGrid1(w)->Cols(); ++c) historial |= !InteriorBase::MSFlexGrid1(w)->TextMatrix(r, c).empty();
    EXPECT_FALSE(historial);
}

TEST_P(CargaInsumos, ProduccionQuedaBloqueadaAlAbrirElDetalle) {
    Articulo("Procedencia = 'PRODUCCION'");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_TRUE(InteriorBase::ChkProduccion(w)->isChecked());
    EXPECT_EQ(T("Procedencia"), "PRODUCCION");
    EXPECT_FALSE(w.Campo("Procedencia")->isEnabled());
    EXPECT_TRUE(w.Campo("Descripcion")->isEnabled()) << "the rest of the detail is open";
    // Unticking the box opens the field again.
    InteriorBase::ChkProduccion(w)->setChecked(false);
    EXPECT_TRUE(w.Campo("Procedencia")->isEnabled());
    EXPECT_EQ(T("Procedencia"), "");
}

// ---- The grids' handlers, driven by keys ----

TEST_P(CargaInsumos, GrillaDeInsumosConTeclas) {
    Insumo(k101, 1, "                      104", "UN", "2");
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EnterCodigo("101");
    for (int i = 0; i < w.SSTab1->count(); ++i)
        if (w.SSTab1->tabText(i) == "&Insumos") w.SSTab1->setCurrentIndex(i);
    auto* g = InteriorBase::MSFlexGrid2(w);
    g->setFocus();
    g->SetRow(1);
    g->SetCol(3);
    QApplication::processEvents();
    // A digit opens the editor with that digit alone.
    QTest::keyClick(g, Qt::Key_5);
    ASSERT_FALSE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(InteriorBase::TxtEdit2(w)->text().toStdString(), "5");
    EXPECT_EQ(InteriorBase::CampoActual(w), InteriorBase::TxtEdit2(w));
    // Enter checks the quantity, costs the row and goes to a new last row.
    QTest::keyClick(InteriorBase::TxtEdit2(w), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(Celda(g, 1, 3), "5");
    EXPECT_EQ(Celda(g, 1, 5), "49350" + S() + "00");
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "49350" + S() + "00");
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 0);
    // Escape drops what was typed.
    g->SetRow(1);
    g->SetCol(3);
    QTest::keyClick(g, Qt::Key_7);
    ASSERT_FALSE(InteriorBase::TxtEdit2(w)->isHidden());
    // The window sees Escape first (the side bar's cancel): answered No.
    op_.AnswerMsgBox(platform::ui::vbNo).Text("\u00BFRealmente desea abandonar la carga de datos?");
    QTest::keyClick(InteriorBase::TxtEdit2(w), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(Celda(g, 1, 3), "5");
    // A quantity that is not a number is refused: the editor stays open.
    g->SetCol(3);
    QTest::keyClick(g, Qt::Key_X);
    op_.AnswerMsgBox(vbOK).Text(" Campo Cantidad: Ingrese un dato numerico!");
    QTest::keyClick(InteriorBase::TxtEdit2(w), Qt::Key_Return);
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(Celda(g, 1, 3), "5");
    w.hide();
}

TEST_P(CargaInsumos, GrillaDeTareasConTeclas) {
    Tarea(k101, "PULI", "1", 30);
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EnterCodigo("101");
    for (int i = 0; i < w.SSTab1->count(); ++i)
        if (w.SSTab1->tabText(i) == "&Insumos") w.SSTab1->setCurrentIndex(i);
    auto* t = InteriorBase::MSFlexGrid4(w);
    t->setFocus();
    t->SetRow(1);
    t->SetCol(2);
    QApplication::processEvents();
    // Three minutes: the typed text goes into the cell as it is typed, and
    // Enter costs the row (3'30" = 0.0583 h at 600 an hour) and moves to the seconds.
    QTest::keyClick(t, Qt::Key_3);
    ASSERT_FALSE(InteriorBase::txtEdit3(w)->isHidden());
    EXPECT_EQ(Celda(t, 1, 2), "3");
    QTest::keyClick(InteriorBase::txtEdit3(w), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(InteriorBase::txtEdit3(w)->isHidden());
    EXPECT_EQ(Importe(Celda(t, 1, 4)), ado::Currency::FromRaw(349800));
    EXPECT_EQ(t->Col(), 3);
    EXPECT_EQ(Celda(t, 1, 3), "30") << "entering the next cell erases nothing";
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), "34" + S() + "98");
    w.hide();
}

// ---- Coefficient and shelf-life fields, buttons ----

TEST_P(CargaInsumos, CamposDeCoeficienteYDiasDeVencimiento) {
    auto& w = Abre();
    EnterCodigo("101");
    QLineEdit* coef = InteriorBase::TxtCoeficiente(w)[1];
    coef->setText(" 12 ");
    InteriorBase::TxtCoeficiente_GotFocus(w, 1);
    EXPECT_EQ(coef->selectedText().toStdString(), " 1");  // from the start, as many characters as the trimmed text
    EXPECT_EQ(coef->palette().color(QPalette::Base), session::ColorQt(session::gColorFondo));
    InteriorBase::TxtCoeficiente_LostFocus(w, 1);
    EXPECT_EQ(coef->palette().color(QPalette::Base), QColor(Qt::white));
    InteriorBase::txtCoefEAN_GotFocus(w, 0);
    EXPECT_EQ(InteriorBase::txtCoefEAN(w)[0]->palette().color(QPalette::Base), session::ColorQt(session::gColorFondo));

    // The shelf life: "Dias Vencim." in grey while it is empty.
    auto& v = Abre();
    QLineEdit* dias = InteriorBase::TxtDiasCaducidad(v);
    EXPECT_EQ(dias->text().toStdString(), "");
    EXPECT_EQ(dias->placeholderText().toStdString(), "Dias Vencim.");
    EXPECT_EQ(dias->palette().color(QPalette::Text), QColor(0x40, 0x40, 0x40));
    dias->setText("Dias Vencim.");
    InteriorBase::TxtDiasCaducidad_GotFocus(v);
    EXPECT_EQ(dias->text().toStdString(), "");
    EXPECT_EQ(dias->palette().color(QPalette::Text), QColor(Qt::black));
    InteriorBase::TxtDiasCaducidad_LostFocus(v);
    EXPECT_EQ(dias->text().toStdString(), "");
    EXPECT_EQ(dias->palette().color(QPalette::Text), QColor(0x40, 0x40, 0x40));
    dias->setText("15");
    InteriorBase::TxtDiasCaducidad_GotFocus(v);
    InteriorBase::TxtDiasCaducidad_LostFocus(v);
    EXPECT_EQ(dias->text().toStdString(), "15");
    dias->setText("0");
    InteriorBase::TxtDiasCaducidad_LostFocus(v);
    EXPECT_EQ(dias->text().toStdString(), "");
}

TEST_P(CargaInsumos, CoeficienteConEnterAvanzaElFoco) {
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EnterCodigo("101");
    w.SSTab1->setCurrentIndex(0);
    w.SSTab2->setCurrentIndex(2);
    QLineEdit* coef = InteriorBase::TxtCoeficiente(w)[0];
    coef->setFocus();
    QApplication::processEvents();
    coef->setText("6");
    QTest::keyClick(coef, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_FALSE(coef->hasFocus());
    w.hide();
}

TEST_P(CargaInsumos, ArticulosSimilaresSinEsperar) {
    auto& w = Abre();
    EnterCodigo("101");
    InteriorBase::CmdArtSimilares(w)->click();
    auto& s = items::gFrmSimilares();
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.isModal());
    EXPECT_EQ(s.iIdarticulo, "101");
}

TEST_P(CargaInsumos, CargaRapidaAceptadaYCancelada) {
    auto& w = Abre();
    // Cancelled: the code field keeps what it had.
    items::PonTextoControl(w.txtFields[0], "ABC");
    op_.OnModal("FrmArtAlta", [](QDialog& d) {
        auto& alta = dynamic_cast<items::quickcreate::FrmArtAlta&>(d);
        EXPECT_TRUE(alta.DesdeConsulta);
        alta.txtCodigo->setText("102");
        alta.cmdCancelar_Click();
        return d.result();
    });
    InteriorBase::CmdBaseMaestra_Click(w);
    EXPECT_EQ(items::TextoControl(w.txtFields[0]), "ABC");
    EXPECT_FALSE(InteriorBase::ArticuloCargado(w));
    // Saved, then closed by the title bar (Esc would answer "no result"): the
    // new article is checked, which loads it.
    std::string nuevo;
    op_.OnModal("FrmArtAlta", [&nuevo](QDialog& d) {
        auto& alta = dynamic_cast<items::quickcreate::FrmArtAlta&>(d);
        alta.PonCampo("Descripcion", "KIT RAPIDO DE PRUEBA");
        alta.CmdAlta_Click();
        nuevo = alta.CodArtNuevo;
        alta.close();
        return d.result();
    });
    InteriorBase::CmdBaseMaestra_Click(w);
    ASSERT_FALSE(nuevo.empty());
    EXPECT_TRUE(InteriorBase::ArticuloCargado(w));
    EXPECT_EQ(T("Descripcion"), "KIT RAPIDO DE PRUEBA");
    EXPECT_EQ(items::TextoControl(w.txtFields[0]), nuevo);
    // The hidden button and the code toolbar's stock-card button exist as designed.
    EXPECT_TRUE(InteriorBase::CmdBaseMaestra(w)->isHidden());
    EXPECT_EQ(InteriorBase::CmdBaseMaestra(w)->toolTip().toStdString(),
              "Busca base de datos de codigos de barra Maestra- Requiere conexion a internet");
}

TEST_P(CargaInsumos, FichaDeStockYUnidadesDeMedidaLanzanSusProgramas) {
    Programa("Tarnevo", "tarnevo.txt");
    Programa("Dravensk", "dravensk.txt");
    auto& w = Abre();
    EnterCodigo("101");
    auto* barra = qobject_cast<QToolBar*>(InteriorEstandar::ToolbarCodigo(w));
    ASSERT_NE(barra, nullptr);
    QAction* ficha = nullptr;
    for (QAction* a : barra->actions())
        if (a->toolTip() == "Consulta de Ficha de Stock del Articulo") ficha = a;
    ASSERT_NE(ficha, nullptr);
    ficha->trigger();
    auto recibido = Recibido("tarnevo.txt");
    ASSERT_TRUE(recibido);
    EXPECT_NE(recibido->find("@ParametroAdicional=@IDARTICULO=101;"), std::string::npos) << *recibido;
    InteriorBase::CmdUnidadesDeMedida(w)->setEnabled(true);
    InteriorBase::CmdUnidadesDeMedida(w)->click();
    recibido = Recibido("dravensk.txt");
    ASSERT_TRUE(recibido);
    EXPECT_NE(recibido->find("@ParametroAdicional=101;"), std::string::npos) << *recibido;
    // Other toolbar buttons do nothing.
    InteriorEstandar::ToolbarCodigo_ButtonClick(w, 2);
}

TEST_P(CargaInsumos, ImagenDeUnKitCargado) {
    auto& w = Abre();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* codigo = w.txtFields[0];
    codigo->setFocus();
    QTest::keyClicks(codigo, "KIT-CANASTA");
    QTest::keyClick(codigo, Qt::Key_Return);
    ASSERT_EQ(T("Descripcion"), "CANASTA NAVIDENA YERBA FIDEOS Y ARROZ");
    InteriorBase::BusquedaCodigo1(w)->setVisible(false);
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 5);
    EXPECT_EQ(Celda(InteriorBase::MSFlexGrid2(w), 4, 0), "*");
    EXPECT_EQ(InteriorBase::MSFlexGrid4(w)->Rows(), 3);
    for (int i = 0; i < w.SSTab1->count(); ++i)
        if (w.SSTab1->tabText(i) == "&Insumos") w.SSTab1->setCurrentIndex(i);
    QApplication::processEvents();
    const QString carpeta = testsupport::CarpetaDeFotos();
    const QString sufijo = std::string(GetParam()) == "C" ? QString() : QStringLiteral("_es_AR");
    EXPECT_TRUE(w.grab().toImage().save(carpeta + "frmMA_Articulos_kit_insumos" + sufijo + ".png", "PNG"));
    w.hide();
}

INSTANTIATE_TEST_SUITE_P(Locales, CargaInsumos, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
