// The grid's bars over the demo database: sorting in both modes and the
// natural order, the all-pages search and how it narrows, the current-page
// search, the menus, the typed page size, cancel and the "Excel" button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "controls/pagedgrid/bar_rules.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "controls/pagedgrid/grid_fixture.h"
#include "controls/pagedgrid/xlsx_reader.h"
#include "platform/suite/system_info.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"
#include "session/progress_notice.h"
#include "support/env_guard.h"

namespace {

using controls::pagedgrid::BvDbGrid;
namespace pg = controls::pagedgrid;
namespace ui = platform::ui;

const char* const kPrueba = "SELECT * FROM vt_pl_articulos WHERE Descripcion LIKE 'PRUEBA%'";

class Barras : public pagedgridtest::ConGrilla {
protected:
    // n articles, all created on 01/03/2019.
    void Articulos(int n) { ConGrilla::Articulos(n, "20190301"); }

    long ContarVista(const std::string& condicion) { return Contar("vt_pl_articulos", condicion); }

    void Busca(const std::string& columna, const std::string& texto) {
        g->CboFiltroCampo->setCurrentText(QString::fromStdString(columna));
        // The box has the focus when the operator types in it.
        QApplication::setActiveWindow(g.get());
        g->txtBuscar->setFocus();
        g->txtBuscar->setText(QString::fromStdString(texto));
        QTest::keyClick(g->txtBuscar, Qt::Key_Return);
    }

    void Ordena(int columna, QLabel* imagen) {
        g->MsFlexGrid->SetCol(columna);
        QTest::mouseClick(imagen, Qt::LeftButton);
    }

    std::string Celda(int f, int c) const { return platform::text::Trim(g->MsFlexGrid->TextMatrix(f, c)); }

};

TEST_F(Barras, OrdenDeUnaYDeVariasColumnas) {
    Articulos(6);
    Carga("SELECT Articulo, Descripcion FROM vt_pl_articulos WHERE Descripcion LIKE 'PRUEBA%'", 100);
    ASSERT_EQ(g->MsFlexGrid->TextMatrix(0, 1), "Articulo");
    ASSERT_EQ(g->MsFlexGrid->TextMatrix(0, 2), "Descripcion");
    struct Paso {
        int modo, columna;
        QLabel* imagen;
        std::string orderBy, primera;
        // The status line names the columns by their titles, not in SQL.
        std::string leyenda;
    };
    const std::vector<Paso> pasos = {
        {1, 1, g->ImgOrdenAsc, " Order by [Articulo] Asc ", "P0001", "Articulo ascendente"},
        {1, 2, g->ImgOrdenAsc, " Order by [Descripcion] Asc ", "P0006", "Descripcion ascendente"},
        {1, 1, g->ImgOrdenDesc, " Order by [Articulo] Desc ", "P0006", "Articulo descendente"},
        {1, 1, g->ImgOrdenN, "", "", ""},
        {2, 1, g->ImgOrdenAsc, " Order by [Articulo] Asc ", "P0001", "Articulo ascendente"},
        {2, 2, g->ImgOrdenAsc, " Order by [Articulo] Asc , [Descripcion] Asc ", "P0001",
         "Articulo ascendente, Descripcion ascendente"},
        {2, 1, g->ImgOrdenDesc, " Order by  [Descripcion] Asc , [Articulo] Desc ", "P0006",
         "Descripcion ascendente, Articulo descendente"},
        {2, 2, g->ImgOrdenDesc, " Order by   [Articulo] Desc , [Descripcion] Desc ", "P0006",
         "Articulo descendente, Descripcion descendente"},
        // Back to one column: the next click replaces the list whole.
        {1, 2, g->ImgOrdenAsc, " Order by [Descripcion] Asc ", "P0006", "Descripcion ascendente"},
    };
    for (size_t i = 0; i < pasos.size(); ++i) {
        const auto& p = pasos[i];
        g->MenuOrden->actions()[p.modo - 1]->trigger();
        ASSERT_EQ(g->Order(), p.modo);
        Ordena(p.columna, p.imagen);
        EXPECT_EQ(g->OrderBy(), p.orderBy) << "paso " << i;
        EXPECT_EQ(g->StatusBar1->currentMessage().toStdString(), " Orden: " + p.leyenda) << "paso " << i;
        if (!p.primera.empty()) EXPECT_EQ(Celda(1, 1), p.primera) << "paso " << i;
        EXPECT_EQ(g->ColOrden(), p.columna);
    }
    // The public methods do what the images do.
    g->MsFlexGrid->SetCol(1);
    g->ImgOrdenDesc_Click();
    EXPECT_EQ(g->OrderBy(), " Order by [Articulo] Desc ");
}

// A page, a page size or a search reloads in the order shown, wherever the
// grid's cursor stands; only a sort image takes the current column.
TEST_F(Barras, ElOrdenSobreviveAPaginasTamanosYBusquedas) {
    Articulos(12);
    Carga("SELECT Articulo, Descripcion, Costo, FhAlta FROM vt_pl_articulos WHERE Descripcion LIKE 'PRUEBA%'", 5);
    Ordena(2, g->ImgOrdenDesc);
    ASSERT_EQ(Celda(1, 1), "P0001");
    const std::string orden = " Order by [Descripcion] Desc ";
    const auto sigue = [&](const char* paso) {
        EXPECT_EQ(g->OrderBy(), orden) << paso;
        EXPECT_EQ(g->StatusBar1->currentMessage().toStdString(), " Orden: Descripcion descendente") << paso;
        EXPECT_EQ(g->ColOrden(), 2) << paso;
    };
    // The clerk clicks a cell of the last column, then changes the page size.
    g->MsFlexGrid->SetCol(4);
    g->CboRegistros->setCurrentIndex(0);
    emit g->CboRegistros->activated(0);
    sigue("page size");
    EXPECT_EQ(Celda(1, 1), "P0001");
    g->MsFlexGrid->SetCol(3);
    Busca("Descripcion", "PRUEBA 999");
    sigue("search");
    EXPECT_EQ(Celda(1, 1), "P0001");
    g->MsFlexGrid->SetCol(4);
    QTest::mouseClick(g->BtnActualizar, Qt::LeftButton);
    sigue("refresh");
    EXPECT_EQ(Celda(1, 1), "P0001");
}

TEST_F(Barras, OrdenNaturalConElOrderByDelAnfitrion) {
    Articulos(4);
    // The host's ORDER BY after a line break is found too.
    Carga(std::string(kPrueba) + "\nORDER BY Descripcion", 100);
    EXPECT_EQ(Celda(1, 1), "P0004");
    Ordena(1, g->ImgOrdenAsc);
    EXPECT_EQ(Celda(1, 1), "P0001");
    Ordena(1, g->ImgOrdenN);
    EXPECT_THAT(g->OrderBy(), testing::HasSubstr("ORDER BY Descripcion"));
    EXPECT_EQ(Celda(1, 1), "P0004");

    Carga(kPrueba, 100);
    Ordena(1, g->ImgOrdenDesc);
    Ordena(1, g->ImgOrdenN);
    EXPECT_EQ(g->OrderBy(), "");
    EXPECT_EQ(g->StatusBar1->currentMessage().toStdString(), " Orden: ");
}

TEST_F(Barras, BusquedaEnTodasLasPaginas) {
    Articulos(12);
    Ejecuta("UPDATE Quendaril SET DESCRIPCION = 'PRUEBA PINZA D''ALESSANDRO' WHERE IDARTICULO = 'P0003'");
    Ejecuta("UPDATE Quendaril SET FhAlta = '2019-03-04T10:30:00' WHERE IDARTICULO = 'P0007'");
    Carga(kPrueba, 5);
    ASSERT_EQ(g->TotalRegistros(), 12);
    ASSERT_EQ(g->ColumnasFecha(), "|6||7|");
    const std::string c1 = " CONVERT(NVARCHAR,[Descripcion]) LIKE '%PRUEBA 999%'";
    const std::string c2 = " CONVERT(NVARCHAR,[Descripcion]) LIKE '%5%'";

    Busca("Descripcion", "PRUEBA 999");
    EXPECT_EQ(g->FiltroGrilla(), c1);
    EXPECT_EQ(g->TotalRegistros(), ContarVista("Descripcion LIKE 'PRUEBA 999%'"));
    // The page took the focus; given back to the box, the prompt goes.
    EXPECT_TRUE(g->txtBuscar->hasFocus());
    EXPECT_EQ(g->txtBuscar->text().toStdString(), "");
    g->CboFiltroCampo->setCurrentText("Descripcion");
    g->txtBuscar->setText("5");
    g->BtnBuscar->click();
    EXPECT_EQ(g->txtBuscar->text().toStdString(), pg::kTextoBuscar);
    EXPECT_EQ(g->FiltroGrilla(), c1 + " and " + c2);
    EXPECT_EQ(g->TotalRegistros(), 1);  // PRUEBA 9995
    EXPECT_EQ(Celda(1, 1), "P0005");
    // The same filter over every page, as the Excel button exports it.
    EXPECT_THAT(g->SqlCompleto(), testing::HasSubstr(c2));

    QTest::mouseClick(g->BtnActualizar, Qt::LeftButton);
    EXPECT_EQ(g->FiltroGrilla(), "");
    EXPECT_EQ(g->TotalRegistros(), 12);

    struct Caso {
        const char* columna;
        const char* texto;
        long filas;
        const char* primera;
    };
    const std::vector<Caso> casos = {
        {"Descripcion", "D'ALE", 1, "P0003"},         // an apostrophe is a character like any other
        {"Todos", "ALESS", 1, "P0003"},
        {"Todos", "04/03/2019", 1, "P0007"},          // a date that carries a time: the whole day
        {"FhAlta", "04/03/2019", 1, "P0007"},
        {"Todos", "01/03/2019", 11, "P0001"},
        {"Articulo", "P001", 3, "P0010"},
    };
    for (const auto& c : casos) {
        QTest::mouseClick(g->BtnActualizar, Qt::LeftButton);
        Busca(c.columna, c.texto);
        EXPECT_EQ(g->TotalRegistros(), c.filas) << c.columna << " " << c.texto << ": " << g->FiltroGrilla();
        EXPECT_EQ(Celda(1, 1), c.primera) << c.columna << " " << c.texto;
    }
    EXPECT_THAT(g->FiltroGrilla(), testing::HasSubstr("'%P001%'"));

    // A date column and a text that is no date: the notice, nothing changes.
    const std::string antes = g->FiltroGrilla();
    op_.AnswerMsgBox(ui::vbOK).Text(pg::kAvisoFecha).Title("Aviso al Usuario").Style(ui::vbInformation);
    Busca("FhAlta", "ayer");
    EXPECT_EQ(g->FiltroGrilla(), antes);
    EXPECT_EQ(g->txtBuscar->text().toStdString(), "ayer");

    // No text: the input box asks for it; cancelled, the result is counted again.
    op_.AnswerInputBox("P0011").Text("Campo seleccionado: Articulo\r\nIngrese el texto que desea buscar para el "
                                     "campo seleccionado: ");
    Busca("Articulo", "");
    EXPECT_EQ(g->TotalRegistros(), 1);
    op_.CancelInputBox();
    Busca("Articulo", pg::kTextoBuscar);
    EXPECT_EQ(g->TotalRegistros(), 1);
    EXPECT_THAT(g->FiltroGrilla(), testing::HasSubstr("'%P0011%'"));
}

// The box shows its prompt after each search; the searches in force stay in
// sight in the status bar until the filter goes.
TEST_F(Barras, ElFiltroEnVigorSeVe) {
    Articulos(12);
    Carga(kPrueba, 5);
    EXPECT_EQ(g->LblFiltro->text().toStdString(), "");
    Busca("Descripcion", "PRUEBA 999");
    EXPECT_EQ(g->txtBuscar->text().toStdString(), "");  // focused again: the prompt went
    EXPECT_EQ(g->LblFiltro->text().toStdString(), " Filtro: Descripcion contiene \"PRUEBA 999\"");
    Busca("Todos", "5");
    EXPECT_EQ(g->LblFiltro->text().toStdString(),
              " Filtro: Descripcion contiene \"PRUEBA 999\" y todas las columnas contiene \"5\"");
    EXPECT_TRUE(g->LblFiltro->isVisible());
    // A search that finds nothing is dropped by the load, and so is its line.
    QTest::mouseClick(g->BtnActualizar, Qt::LeftButton);
    EXPECT_EQ(g->LblFiltro->text().toStdString(), "");
    Busca("Descripcion", "NO EXISTE");
    EXPECT_EQ(g->FiltroGrilla(), "");
    EXPECT_EQ(g->LblFiltro->text().toStdString(), "");
    // A new load starts without filter.
    Busca("Descripcion", "PRUEBA 999");
    ASSERT_NE(g->LblFiltro->text().toStdString(), "");
    Carga(kPrueba, 5);
    EXPECT_EQ(g->LblFiltro->text().toStdString(), "");
}

// Every toolbar button is on its bar and in reach: none is sent to the bar's
// overflow menu, whatever the grid's width.
TEST_F(Barras, LosBotonesDeLasBarrasEstanAlAlcance) {
    Articulos(3);
    for (int ancho : {1000, 640, 1600}) {
        g->resize(ancho, 420);
        Carga(kPrueba, 5);
        QApplication::processEvents();
        for (QToolButton* b : {g->BtnBuscar, g->BtnActualizar, g->BtnAjustaCol, g->BtnExcel, g->BtnOrden}) {
            SCOPED_TRACE(b->objectName().toStdString() + " at " + std::to_string(ancho));
            EXPECT_TRUE(b->isVisible());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_FALSE(b->toolTip().isEmpty());
            QWidget* barra = b->parentWidget();
            EXPECT_TRUE(barra->rect().contains(b->geometry())) << b->geometry().right() << " > " << barra->width();
            // The bar lies inside its frame.
            QWidget* marco = barra->parentWidget();
            EXPECT_LE(barra->geometry().right(), marco->width());
        }
        for (QToolBar* t : g->findChildren<QToolBar*>()) {
            auto* ext = t->findChild<QToolButton*>("qt_toolbar_ext_button");
            EXPECT_TRUE(!ext || !ext->isVisible()) << t->objectName().toStdString();
        }
    }
}

TEST_F(Barras, BusquedaEnLaPaginaActualYMenus) {
    Articulos(8);
    Carga(kPrueba, 5);
    auto* buscar = g->MenuBuscar;
    buscar->actions()[0]->trigger();
    EXPECT_EQ(g->Find(), 1);
    EXPECT_EQ(buscar->actions()[0]->text().toStdString(), "\xC2\xBB Buscar en P\xC3\xA1gina Actual");
    EXPECT_EQ(buscar->actions()[1]->text().toStdString(), "  Buscar en todas las P\xC3\xA1ginas");
    buscar->actions()[0]->trigger();  // already marked: nothing changes
    EXPECT_EQ(buscar->actions()[0]->text().toStdString(), "\xC2\xBB Buscar en P\xC3\xA1gina Actual");

    const std::string sentencia = g->UltimaSentencia();
    Busca("Descripcion", "prueba 999");  // case ignored
    EXPECT_EQ(g->UltimaSentencia(), sentencia) << "nothing is loaded";
    EXPECT_EQ(g->FiltroGrilla(), "");
    const long hallazgo = ui::ColorRGB(192, 232, 232);
    for (int f = 1; f < g->MsFlexGrid->Rows(); ++f) {
        EXPECT_EQ(g->MsFlexGrid->ColorDeCelda(f, 2), hallazgo) << f;
        EXPECT_NE(g->MsFlexGrid->ColorDeCelda(f, 1), hallazgo) << f;
    }
    EXPECT_EQ(g->MsFlexGrid->Row(), g->MsFlexGrid->Rows() - 1);  // the last match stays current
    EXPECT_EQ(g->txtBuscar->text().toStdString(), pg::kTextoBuscar);
    // A column that is not on screen: nothing painted, the prompt back.
    g->CboFiltroCampo->addItem("NoMostrada");
    Busca("NoMostrada", "PRUEBA");
    EXPECT_EQ(g->MsFlexGrid->ColorDeCelda(1, 1), g->MsFlexGrid->ColorDeCelda(1, 3));
    EXPECT_EQ(g->txtBuscar->text().toStdString(), pg::kTextoBuscar);
    // Nothing typed and the input box cancelled: nothing painted.
    op_.CancelInputBox();
    Busca("Todos", "");
    EXPECT_EQ(g->MsFlexGrid->ColorDeCelda(1, 1), g->MsFlexGrid->ColorDeCelda(1, 3));

    buscar->actions()[1]->trigger();
    EXPECT_EQ(g->Find(), 2);
    EXPECT_EQ(buscar->actions()[0]->text().toStdString(), "  Buscar en P\xC3\xA1gina Actual");
    EXPECT_EQ(buscar->actions()[1]->text().toStdString(), "\xC2\xBB Buscar en todas las P\xC3\xA1ginas");
    g->MenuOrden->actions()[1]->trigger();
    EXPECT_EQ(g->Order(), 2);
    EXPECT_EQ(g->MenuOrden->actions()[1]->text().toStdString(), "\xC2\xBB Ordenamiento M\xC3\xBAltiple");
}

TEST_F(Barras, FilasPorPaginaTecleadas) {
    Articulos(12);
    Carga(kPrueba, 5);
    QLineEdit* texto = g->CboRegistros->lineEdit();
    ASSERT_NE(texto, nullptr);
    struct Caso {
        const char* tecleado;
        const char* queda;
        const char* aviso;
        long tamano;
        long paginas;
    };
    const std::vector<Caso> casos = {
        {"", "", pg::kAvisoMenorA1, 1, 12},
        {"0", "0", pg::kAvisoMenorA1, 1, 12},
        {"5000", "5000", pg::kAvisoMayorA2000, 2000, 1},
        {"5a0b0", "500", nullptr, 500, 1},  // letters do not reach the combo
        {"4", "4", nullptr, 4, 3},
    };
    for (const auto& c : casos) {
        texto->clear();
        QTest::keyClicks(texto, QString::fromUtf8(c.tecleado));
        QTest::keyClick(texto, Qt::Key_Backspace);  // refused too
        EXPECT_EQ(texto->text().toStdString(), c.queda);
        if (c.aviso) op_.AnswerMsgBox(ui::vbOK).Text(c.aviso).Title("Aviso al Usuario").Style(ui::vbInformation);
        QTest::keyClick(texto, Qt::Key_Return);
        EXPECT_EQ(g->PageSizeValor(), c.tamano) << c.tecleado;
        EXPECT_EQ(g->UltimaPagina(), c.paginas) << c.tecleado;
        EXPECT_EQ(g->CboRegistros->count(), 14) << "the list stays as it was";
    }
    // A list entry.
    g->CboRegistros->setCurrentIndex(0);
    emit g->CboRegistros->activated(0);
    EXPECT_EQ(g->PageSizeValor(), 5);
    EXPECT_EQ(g->UltimaPagina(), 3);
}

TEST_F(Barras, CancelarYExcel) {
    testsupport::TestFolder carpeta;
    testsupport::EnvGuard temp("TEMP", carpeta.path());
    const std::string anterior = platform::suite::InfoSistema::AbridorDocumentos();
    const std::string abridor = carpeta.file("abridor.sh");
    std::ofstream(abridor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << carpeta.file("abierto.tmp") << "'\n/bin/mv '"
                           << carpeta.file("abierto.tmp") << "' '" << carpeta.file("abierto.txt") << "'\n";
    std::filesystem::permissions(abridor, std::filesystem::perms::owner_all);
    platform::suite::InfoSistema::AbridorDocumentos() = abridor;

    Articulos(12);
    Carga(kPrueba, 5);
    g->CmdCancel->show();
    QTest::mouseClick(g->CmdCancel, Qt::LeftButton);
    EXPECT_TRUE(g->CancelarCargaPedida());
    Busca("Descripcion", "PRUEBA 999");  // a search clears the request and loads
    EXPECT_FALSE(g->CancelarCargaPedida());
    ASSERT_EQ(g->TotalRegistros(), 10);
    ASSERT_EQ(g->UltimaPagina(), 2);

    // The rows go out in the order shown: codes descending, so descriptions ascending.
    Ordena(1, g->ImgOrdenDesc);
    ASSERT_EQ(Celda(1, 1), "P0010");
    QTest::mouseClick(g->BtnExcel, Qt::LeftButton);
    const std::string salida = carpeta.file("abierto.txt");
    for (int i = 0; i < 250 && !std::filesystem::exists(salida); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream f(salida);
    ASSERT_TRUE(f) << "the workbook went to the opener";
    std::stringstream ruta;
    ruta << f.rdbuf();
    xlsxtest::Libro x(ruta.str());
    std::vector<std::string> descripciones;
    for (long fila = 1; fila <= x.UltimaFila(); ++fila)
        for (int col = 1; col <= 12; ++col)
            if (x(fila, col).texto.rfind("PRUEBA ", 0) == 0) descripciones.push_back(x(fila, col).texto);
    EXPECT_EQ(descripciones.size(), 10u) << "every page of the filtered result";
    EXPECT_TRUE(std::is_sorted(descripciones.begin(), descripciones.end())) << testing::PrintToString(descripciones);

    // Under the names of two sibling programs the grid's own export runs.
    std::filesystem::remove(salida);
    database::NombreEjecutable() = "TRAVENU";
    QTest::mouseClick(g->BtnExcel, Qt::LeftButton);
    for (int i = 0; i < 250 && !std::filesystem::exists(salida); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream f2(salida);
    ASSERT_TRUE(f2);
    std::stringstream ruta2;
    ruta2 << f2.rdbuf();
    EXPECT_NE(ruta2.str(), ruta.str());
    xlsxtest::Libro x2(ruta2.str());
    long filas = 0;
    for (long fila = 1; fila <= x2.UltimaFila(); ++fila)
        for (int col = 1; col <= 12; ++col)
            if (x2(fila, col).texto.rfind("PRUEBA ", 0) == 0) ++filas;
    EXPECT_EQ(filas, 10);
    platform::suite::InfoSistema::AbridorDocumentos() = anterior;
    session::gCartel().CartelCerrar();
}

}  // namespace
