// The standard item window's record load, last steps, on the demo database:
// the components and tasks grids with their costs, percentage kits, the
// categories, the related documents, the price history, the leftover
// automatic-cost box; the grids' handlers; the coefficient and shelf-life
// fields and the dialog and launch buttons; a picture of a loaded kit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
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

namespace {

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
    auto* g = w.MSFlexGrid2;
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
    EXPECT_TRUE(w.TxtEdit2->isHidden());
    EXPECT_EQ(w.TxtEdit2->text().toStdString(), "3");
    EXPECT_EQ(items::DataFieldDe(w.TxtEdit2), "INSUMO_Cantidad");
    // Task: 1.5 minutes at 600 an hour.
    auto* t = w.MSFlexGrid4;
    EXPECT_EQ(t->Rows(), 2);
    EXPECT_EQ(Celda(t, 1, 0), "PULI");
    EXPECT_EQ(Celda(t, 1, 1), "PULIDO");
    EXPECT_EQ(Celda(t, 1, 2), "1");
    EXPECT_EQ(Celda(t, 1, 3), "30");
    EXPECT_EQ(Importe(Celda(t, 1, 4)), ado::Currency::FromInt(15));
    EXPECT_EQ(w.CampoActual, w.txtEdit3);
    EXPECT_TRUE(w.Insumos->ActualizaGrillaTareas);
    EXPECT_EQ(items::DataFieldDe(w.txtEdit3), "TAREA_MINUTOS");
    // The total of both grids, and the automatic cost in the cost field.
    EXPECT_EQ(w.lblCosto->text().toStdString(), "19755" + S() + "00");
    EXPECT_EQ(T("COSTOINSUMOS"), "19755" + S() + "00");
    EXPECT_TRUE(w.chkCosto->isChecked());
    EXPECT_EQ(T("Costo"), "19755" + S() + "00");
    EXPECT_FALSE(w.HayError);
}

TEST_P(CargaInsumos, VariasTareasYLuegoUnArticuloSinInsumos) {
    Tarea(k101, "PULI", "2", 0);
    Tarea(k101, "EMBO", "1", 0);
    Tarea(k101, "ARMA", "0", 30);
    auto& w = Abre();
    EnterCodigo("101");
    auto* t = w.MSFlexGrid4;
    EXPECT_EQ(t->Rows(), 4);
    EXPECT_EQ(t->Row(), 3);
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(Celda(t, r, 4).empty()) << "row " << r;
    // PULI 2' (0.0333 h) 19.98 + EMBO 1' (0.0167 h at 3600) 60.12 + ARMA 30" (0.0083 h at 4800) 39.84:
    // the hours are a four-decimal amount.
    EXPECT_EQ(w.lblCosto->text().toStdString(), "119" + S() + "94");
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
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid4->Rows(), 2);
    EXPECT_EQ(Celda(w.MSFlexGrid4, 1, 0), "");
    EXPECT_EQ(w.lblCosto->text().toStdString(), "0" + S() + "00");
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
    EXPECT_FALSE(w.HayError) << "the rows' checks do not decide the code check";
    EXPECT_TRUE(w.ChkInsumosPorPorcentaje->isChecked());
    EXPECT_EQ(Celda(w.MSFlexGrid2, 0, 3), "Porc.");
    EXPECT_EQ(Celda(w.MSFlexGrid2, 0, 5), "");
    EXPECT_EQ(Celda(w.MSFlexGrid2, 2, 3), "50") << "the refused row stays as stored";
    EXPECT_EQ(Celda(w.MSFlexGrid2, 1, 5), "") << "no cost in percentage mode";
    EXPECT_FALSE(w.lblAcumPorcentaje->isHidden());
    EXPECT_EQ(w.lblAcumPorcentaje->text().toStdString(), "110 %");
    // 60 + 30: no message at load (100 is only demanded when saving).
    EnterCodigo("102");
    EXPECT_EQ(w.lblAcumPorcentaje->text().toStdString(), "90 %");
    // Back to an item by quantity: the label goes and the title is "Cant." again.
    EnterCodigo("103");
    EXPECT_TRUE(w.lblAcumPorcentaje->isHidden());
    EXPECT_EQ(Celda(w.MSFlexGrid2, 0, 3), "Cant.");
}

TEST_P(CargaInsumos, CostoAutomaticoDelArticuloAnteriorNoReescribeElCosto) {
    Articulo("ActualizaCosto = 1");
    Insumo(k101, 1, "                      104", "UN", "1");
    Articulo("ActualizaCosto = 0", k102);
    Insumo(k102, 1, "                      104", "UN", "3");
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_TRUE(w.chkCosto->isChecked());
    EXPECT_EQ(T("Costo"), "9870" + S() + "00");
    // 102 keeps its own cost, though the box was still ticked when its rows were costed.
    EnterCodigo("102");
    EXPECT_FALSE(w.chkCosto->isChecked());
    EXPECT_EQ(w.lblCosto->text().toStdString(), "29610" + S() + "00");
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
    EXPECT_EQ(w.Categorias, (std::vector<std::string>{"", "01  ", "07  ", ""}));
    EnterCodigo("102");
    EXPECT_EQ(T("IdCategoria"), ", ");
    EXPECT_EQ(w.Categorias, (std::vector<std::string>{"", "99  ", ""}));
    EnterCodigo("103");
    EXPECT_EQ(T("IdCategoria"), "");
    EXPECT_EQ(w.Categorias, (std::vector<std::string>{""}));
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
    for (int c = 0; c < w.MSFlexGrid1->Cols(); ++c) historial |= !w.MSFlexGrid1->TextMatrix(1, c).empty();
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
    w.ModificaPrecios = false;
    EnterCodigo("101");
    EXPECT_FALSE(InteriorEstandar::FrmPrecios(w)->isEnabled());
    EXPECT_FALSE(w.CmdAumentoGlobal->isEnabled());
    bool historial = false;
    for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r)
        for (int c = 0; c < w.MSFlexGrid1->Cols(); ++c) historial |= !w.MSFlexGrid1->TextMatrix(r, c).empty();
    EXPECT_FALSE(historial);
}

TEST_P(CargaInsumos, ProduccionQuedaBloqueadaAlAbrirElDetalle) {
    Articulo("Procedencia = 'PRODUCCION'");
    auto& w = Abre();
    EnterCodigo("101");
    EXPECT_TRUE(w.ChkProduccion->isChecked());
    EXPECT_EQ(T("Procedencia"), "PRODUCCION");
    EXPECT_FALSE(w.Campo("Procedencia")->isEnabled());
    EXPECT_TRUE(w.Campo("Descripcion")->isEnabled()) << "the rest of the detail is open";
    // Unticking the box opens the field again.
    w.ChkProduccion->setChecked(false);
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
    auto* g = w.MSFlexGrid2;
    g->setFocus();
    g->SetRow(1);
    g->SetCol(3);
    QApplication::processEvents();
    // A digit opens the editor with that digit alone.
    QTest::keyClick(g, Qt::Key_5);
    ASSERT_FALSE(w.TxtEdit2->isHidden());
    EXPECT_EQ(w.TxtEdit2->text().toStdString(), "5");
    EXPECT_EQ(w.CampoActual, w.TxtEdit2);
    // Enter checks the quantity, costs the row and goes to a new last row.
    QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.TxtEdit2->isHidden());
    EXPECT_EQ(Celda(g, 1, 3), "5");
    EXPECT_EQ(Celda(g, 1, 5), "49350" + S() + "00");
    EXPECT_EQ(w.lblCosto->text().toStdString(), "49350" + S() + "00");
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 0);
    // Escape drops what was typed.
    g->SetRow(1);
    g->SetCol(3);
    QTest::keyClick(g, Qt::Key_7);
    ASSERT_FALSE(w.TxtEdit2->isHidden());
    // The window sees Escape first (the side bar's cancel): answered No.
    op_.AnswerMsgBox(platform::ui::vbNo).Text("\u00BFRealmente desea abandonar la carga de datos?");
    QTest::keyClick(w.TxtEdit2, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.TxtEdit2->isHidden());
    EXPECT_EQ(Celda(g, 1, 3), "5");
    // A quantity that is not a number is refused: the editor stays open.
    g->SetCol(3);
    QTest::keyClick(g, Qt::Key_X);
    op_.AnswerMsgBox(vbOK).Text(" Campo Cantidad: Ingrese un dato numerico!");
    QTest::keyClick(w.TxtEdit2, Qt::Key_Return);
    EXPECT_TRUE(w.HayError);
    EXPECT_FALSE(w.TxtEdit2->isHidden());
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
    auto* t = w.MSFlexGrid4;
    t->setFocus();
    t->SetRow(1);
    t->SetCol(2);
    QApplication::processEvents();
    // Three minutes: the typed text goes into the cell as it is typed, and
    // Enter costs the row (3'30" = 0.0583 h at 600 an hour) and moves to the seconds.
    QTest::keyClick(t, Qt::Key_3);
    ASSERT_FALSE(w.txtEdit3->isHidden());
    EXPECT_EQ(Celda(t, 1, 2), "3");
    QTest::keyClick(w.txtEdit3, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.txtEdit3->isHidden());
    EXPECT_EQ(Importe(Celda(t, 1, 4)), ado::Currency::FromRaw(349800));
    EXPECT_EQ(t->Col(), 3);
    EXPECT_EQ(Celda(t, 1, 3), "30") << "entering the next cell erases nothing";
    EXPECT_EQ(w.lblCosto->text().toStdString(), "34" + S() + "98");
    w.hide();
}

// ---- Coefficient and shelf-life fields, buttons ----

TEST_P(CargaInsumos, CamposDeCoeficienteYDiasDeVencimiento) {
    auto& w = Abre();
    EnterCodigo("101");
    QLineEdit* coef = w.TxtCoeficiente[1];
    coef->setText(" 12 ");
    w.TxtCoeficiente_GotFocus(1);
    EXPECT_EQ(coef->selectedText().toStdString(), " 1");  // from the start, as many characters as the trimmed text
    EXPECT_EQ(coef->palette().color(QPalette::Base), session::ColorQt(session::gColorFondo));
    w.TxtCoeficiente_LostFocus(1);
    EXPECT_EQ(coef->palette().color(QPalette::Base), QColor(Qt::white));
    w.txtCoefEAN_GotFocus(0);
    EXPECT_EQ(w.txtCoefEAN[0]->palette().color(QPalette::Base), session::ColorQt(session::gColorFondo));

    // The shelf life: "Dias Vencim." in grey while it is empty.
    auto& v = Abre();
    QLineEdit* dias = v.TxtDiasCaducidad;
    EXPECT_EQ(dias->text().toStdString(), "");
    EXPECT_EQ(dias->placeholderText().toStdString(), "Dias Vencim.");
    EXPECT_EQ(dias->palette().color(QPalette::Text), QColor(0x40, 0x40, 0x40));
    dias->setText("Dias Vencim.");
    v.TxtDiasCaducidad_GotFocus();
    EXPECT_EQ(dias->text().toStdString(), "");
    EXPECT_EQ(dias->palette().color(QPalette::Text), QColor(Qt::black));
    v.TxtDiasCaducidad_LostFocus();
    EXPECT_EQ(dias->text().toStdString(), "");
    EXPECT_EQ(dias->palette().color(QPalette::Text), QColor(0x40, 0x40, 0x40));
    dias->setText("15");
    v.TxtDiasCaducidad_GotFocus();
    v.TxtDiasCaducidad_LostFocus();
    EXPECT_EQ(dias->text().toStdString(), "15");
    dias->setText("0");
    v.TxtDiasCaducidad_LostFocus();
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
    QLineEdit* coef = w.TxtCoeficiente[0];
    coef->setFocus();
    QApplication::processEvents();
    coef->setText("6");
    QTest::keyClick(coef, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(w.HayError);
    EXPECT_FALSE(coef->hasFocus());
    w.hide();
}

TEST_P(CargaInsumos, ArticulosSimilaresSinEsperar) {
    auto& w = Abre();
    EnterCodigo("101");
    w.CmdArtSimilares->click();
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
    w.CmdBaseMaestra_Click();
    EXPECT_EQ(items::TextoControl(w.txtFields[0]), "ABC");
    EXPECT_FALSE(w.ArticuloCargado);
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
    w.CmdBaseMaestra_Click();
    ASSERT_FALSE(nuevo.empty());
    EXPECT_TRUE(w.ArticuloCargado);
    EXPECT_EQ(T("Descripcion"), "KIT RAPIDO DE PRUEBA");
    EXPECT_EQ(items::TextoControl(w.txtFields[0]), nuevo);
    // The hidden button and the code toolbar's stock-card button exist as designed.
    EXPECT_TRUE(w.CmdBaseMaestra->isHidden());
    EXPECT_EQ(w.CmdBaseMaestra->toolTip().toStdString(),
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
    w.CmdUnidadesDeMedida->setEnabled(true);
    w.CmdUnidadesDeMedida->click();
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
    w.BusquedaCodigo1->setVisible(false);
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 5);
    EXPECT_EQ(Celda(w.MSFlexGrid2, 4, 0), "*");
    EXPECT_EQ(w.MSFlexGrid4->Rows(), 3);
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
