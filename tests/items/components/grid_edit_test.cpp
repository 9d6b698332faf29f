// In-place editing of the components and tasks grids of the item window on
// the demo database, shown offscreen and driven with keys in the C and es_AR
// locales: the layout in both modes, a digit opening the editor with that
// digit, Space, Enter and a double-click opening it with the cell's text,
// Escape, Enter/Up/Down, a row added by Enter on the last row, Insert and
// Delete, and the cells that percentage mode keeps closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/commandbar/util_briv.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::FrmMA_Articulos;
using platform::ui::FlexGrid;

std::string Codigo(const std::string& c) { return platform::suite::UtilGeneral().AlineaDerecha(c, 25); }

class GrillasDeInsumos : public itemstest::VentanaArticulosEnLocale<> {
protected:
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        w_ = std::make_unique<FrmMA_Articulos>();
        w_->Form_Load();
        // The detail open, as for an item being edited; the components tab shown.
        w_->DetalleOn(true);
        w_->SSTab1->setCurrentIndex(w_->SSTab1->indexOf(InteriorBase::MSFlexGrid2(*w_)->parentWidget()));
        w_->show();
        w_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        // Esc reaches the side bar first (key preview): no cancel or close here.
        InteriorBase::UtilBriv1(*w_)->SetItemEnabled("CANCELAR", false);
        InteriorBase::UtilBriv1(*w_)->SetItemEnabled("CERRAR", false);
        w_->InicializaGrids();
        Espera();
    }
    static void Espera() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void Tecla(QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        Espera();
    }
    void Teclea(QWidget* w, const char* texto) {
        QTest::keyClicks(w, texto);
        Espera();
    }
    // The grid's rows below the title, cells tab-separated.
    void Filas(FlexGrid* g, const std::vector<std::string>& filas) {
        g->SetRows(1 + static_cast<int>(filas.size()));
        for (size_t i = 0; i < filas.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(r, c, "");
            std::string resto = filas[i];
            for (int c = 0; c < g->Cols() && !resto.empty(); ++c) {
                const auto tab = resto.find('\t');
                g->SetTextMatrix(r, c, resto.substr(0, tab));
                resto = tab == std::string::npos ? "" : resto.substr(tab + 1);
            }
        }
    }
    void Celda(FlexGrid* g, int r, int c) {
        g->setFocus();
        g->SetRow(r);
        g->SetCol(c);
        Espera();
    }
    std::string Pos(FlexGrid* g) const { return std::to_string(g->Row()) + "," + std::to_string(g->Col()); }
    std::vector<std::string> Titulos(FlexGrid* g) const {
        std::vector<std::string> v;
        for (int c = 0; c < g->Cols(); ++c) v.push_back(g->TextMatrix(0, c));
        return v;
    }
    bool Abierto(QLineEdit* e) const { return !e->isHidden(); }
};

TEST_P(GrillasDeInsumos, DisposicionEnLosDosModos) {
    FlexGrid* g2 = InteriorBase::MSFlexGrid2(*w_);
    FlexGrid* g4 = InteriorBase::MSFlexGrid4(*w_);
    EXPECT_EQ(Titulos(g2), (std::vector<std::string>{"Codigo", "Descripción", "UD", "Cant.", "ClasePr", "Costo"}));
    EXPECT_EQ(Titulos(g4), (std::vector<std::string>{"Código", "Descripción", "Minutos", "Segundos", "Costo"}));
    EXPECT_EQ(g2->Rows(), 2);
    EXPECT_EQ(g4->Rows(), 2);
    EXPECT_EQ(g2->FixedCols(), 0);
    EXPECT_EQ(g4->FixedCols(), 0);
    // Narrow W / C - 500 and wide W / C + 1500 twips.
    EXPECT_GT(g2->ColWidth(0), 0);
    EXPECT_EQ(g2->ColWidth(0), g2->ColWidth(5));
    EXPECT_EQ(g2->ColWidth(1) - g2->ColWidth(0), 2000);
    EXPECT_NEAR(static_cast<double>(g2->ColWidth(0)), g2->Width() / 6.0 - 500, 15.0);
    EXPECT_NEAR(static_cast<double>(g4->ColWidth(2)), g4->Width() / 5.0 - 500, 15.0);
    // Switching the percentage box empties both grids to one data row; the
    // fourth title changes and the last two stand without a title.
    Filas(g2, {"x\ty", "z"});
    Filas(g4, {"EMBO\tEMBOLSADO\t1\t30"});
    InteriorBase::ChkInsumosPorPorcentaje(*w_)->setChecked(true);
    Espera();
    EXPECT_EQ(Titulos(g2), (std::vector<std::string>{"Codigo", "Descripción", "UD", "Porc.", "", ""}));
    EXPECT_EQ(g2->Rows(), 2);
    EXPECT_EQ(g2->TextMatrix(1, 0), "");
    EXPECT_EQ(g4->Rows(), 2);
    EXPECT_EQ(g4->TextMatrix(1, 0), "");
    // A new item does the same.
    Filas(g2, {"x\ty", "z"});
    InteriorBase::ChkInsumosPorPorcentaje(*w_)->setChecked(false);
    Filas(g2, {"x\ty", "z"});
    w_->Inicializa();
    EXPECT_EQ(g2->Rows(), 2);
    EXPECT_EQ(g2->TextMatrix(1, 0), "");
    EXPECT_EQ(g2->TextMatrix(0, 3), "Cant.");
}

TEST_P(GrillasDeInsumos, ComponentesConTeclas) {
    FlexGrid* g = InteriorBase::MSFlexGrid2(*w_);
    QLineEdit* e = InteriorBase::TxtEdit2(*w_);
    Filas(g, {Codigo("9") + "\tYERBA MATE SUAVE 1KG\tUN\t1", "*\tCINTA\tUN\t1"});
    // A digit on "Cant." opens the editor with that digit alone.
    Celda(g, 1, 3);
    Tecla(g, Qt::Key_7);
    ASSERT_TRUE(Abierto(e));
    EXPECT_EQ(e->text().toStdString(), "7");
    EXPECT_EQ(e->cursorPosition(), 1);
    EXPECT_EQ(e->property("DataField").toString().toStdString(), "INSUMO_Cantidad");
    EXPECT_EQ(InteriorBase::CampoActual(*w_), e);
    // Escape: the cell keeps its value.
    Tecla(e, Qt::Key_Escape);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(g->TextMatrix(1, 3), "1");
    EXPECT_TRUE(g->hasFocus());
    // Enter on "Cant." of an earlier row: stored, on to the next row's code.
    Tecla(g, Qt::Key_7);
    Tecla(e, Qt::Key_Return);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(std::stod(g->TextMatrix(1, 3)), 7.0);
    EXPECT_EQ(Pos(g), "2,0");
    // Enter on an article's code goes on to its quantity.
    Celda(g, 1, 0);
    Tecla(g, Qt::Key_Space);
    ASSERT_TRUE(Abierto(e));
    EXPECT_EQ(e->property("Tag").toString().toStdString(), "Quendaril");
    Tecla(e, Qt::Key_Return);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(Pos(g), "1,3");
    // Enter on the code of a free-text line ("*") goes to its description.
    Celda(g, 2, 0);
    Tecla(g, Qt::Key_Space);
    ASSERT_TRUE(Abierto(e));
    EXPECT_EQ(e->text().toStdString(), "*");
    Tecla(e, Qt::Key_Return);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(Pos(g), "2,1");
    // Its description opens with its text (limited to 24 characters); Enter
    // goes on to "UD".
    Tecla(g, Qt::Key_Return);
    ASSERT_TRUE(Abierto(e));
    // (the code confirmed as it was ran no check: the line keeps its own text).
    EXPECT_EQ(e->text().toStdString(), g->TextMatrix(2, 1));
    EXPECT_EQ(e->text().toStdString(), "CINTA");
    EXPECT_EQ(e->maxLength(), 24);
    Teclea(e, " ROJA Y VERDE Y DORADA");
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(2, 1), "CINTA ROJA Y VERDE Y DOR");
    EXPECT_EQ(Pos(g), "2,2");
    // Enter on "Cant." of the last row adds an empty row and goes to its code.
    Celda(g, 2, 3);
    Tecla(g, Qt::Key_2);
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(Pos(g), "3,0");
    EXPECT_EQ(g->TextMatrix(3, 0), "");
    // The description of an article's row does not open: the selection moves right.
    Celda(g, 1, 1);
    Tecla(g, Qt::Key_A);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(Pos(g), "1,2");
    EXPECT_EQ(g->TextMatrix(1, 1), "YERBA MATE SUAVE 1KG");
    // A double-click opens the cell's text; Up stores it and goes one row up.
    Celda(g, 2, 3);
    const QRect r = g->visualRect(g->model()->index(2, 3));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    Espera();
    ASSERT_TRUE(Abierto(e));
    EXPECT_EQ(Pos(g), "2,3");
    e->selectAll();
    Teclea(e, "3");
    Tecla(e, Qt::Key_Up);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(std::stod(g->TextMatrix(2, 3)), 3.0);
    EXPECT_EQ(Pos(g), "1,3");
    // Up on the first data row stays (the text is still stored).
    Tecla(g, Qt::Key_4);
    Tecla(e, Qt::Key_Up);
    EXPECT_EQ(std::stod(g->TextMatrix(1, 3)), 4.0);
    EXPECT_EQ(Pos(g), "1,3");
    // Down stores and goes one row down to the code; on the last row it stays.
    Tecla(g, Qt::Key_5);
    Tecla(e, Qt::Key_Down);
    EXPECT_EQ(std::stod(g->TextMatrix(1, 3)), 5.0);
    EXPECT_EQ(Pos(g), "2,0");
    Celda(g, 3, 3);
    Tecla(g, Qt::Key_Space);
    Tecla(e, Qt::Key_Down);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(Pos(g), "3,3");
    EXPECT_EQ(g->Rows(), 4);
}

TEST_P(GrillasDeInsumos, InsertarYBorrarFilas) {
    FlexGrid* g = InteriorBase::MSFlexGrid2(*w_);
    Filas(g, {"a", "b", "c", "d"});
    // Insert on data row 3: an empty row 3, the former row 3 at 4.
    Celda(g, 3, 0);
    Tecla(g, Qt::Key_Insert);
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(3, 0), "");
    EXPECT_EQ(g->TextMatrix(4, 0), "c");
    EXPECT_EQ(g->Row(), 3);
    // Delete removes the current row without a question...
    Celda(g, 2, 0);
    Tecla(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(2, 0), "");
    EXPECT_EQ(g->TextMatrix(3, 0), "c");
    // ...while two data rows are left; the last one stays.
    Filas(g, {"a", "b"});
    Celda(g, 1, 0);
    Tecla(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "b");
    Tecla(g, Qt::Key_Delete);
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), "b");
    // End leaves the grid for the next control.
    Tecla(g, Qt::Key_End);
    EXPECT_FALSE(g->hasFocus());
}

TEST_P(GrillasDeInsumos, ModoPorcentaje) {
    FlexGrid* g = InteriorBase::MSFlexGrid2(*w_);
    QLineEdit* e = InteriorBase::TxtEdit2(*w_);
    InteriorBase::ChkInsumosPorPorcentaje(*w_)->setChecked(true);
    Espera();
    Filas(g, {Codigo("16") + "\tQUESO CREMOSO\tKG\t70", "\t\t\t"});
    struct Caso {
        int fila, col;
        bool abre;
        const char* despues;  // the current cell afterwards
    };
    const std::vector<Caso> casos = {
        {2, 3, false, "2,3"},  // "Porc." of a row without a code: nothing
        {1, 3, true, "1,3"},   // with a code it opens
        {1, 2, false, "1,3"},  // "UD": the selection moves right, to "Porc."
        {1, 4, true, "1,4"},   // the class column opens in both modes
        {1, 0, true, "1,0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
        Celda(g, c.fila, c.col);
        Tecla(g, Qt::Key_6);
        EXPECT_EQ(Abierto(e), c.abre);
        EXPECT_EQ(Pos(g), c.despues);
        if (Abierto(e)) Tecla(e, Qt::Key_Escape);
    }
}

TEST_P(GrillasDeInsumos, TareasConEnter) {
    FlexGrid* g = InteriorBase::MSFlexGrid4(*w_);
    QLineEdit* e = InteriorBase::txtEdit3(*w_);
    w_->SSTab1->setCurrentIndex(w_->SSTab1->indexOf(g->parentWidget()));
    Filas(g, {"EMBO\tEMBOLSADO\t1\t30\t", "ARMA\tARMADO DE KITS\t3\t0\t"});
    // Enter from each column: code -> minutes -> seconds -> next row; the
    // description opens too.
    struct Caso {
        int fila, col;
        const char* despues;
    };
    const std::vector<Caso> casos = {
        {1, 0, "1,2"}, {1, 2, "1,3"}, {1, 3, "2,0"}, {1, 1, "1,2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
        Celda(g, c.fila, c.col);
        Tecla(g, Qt::Key_Return);
        ASSERT_TRUE(Abierto(e));
        EXPECT_EQ(e->text().toStdString(), g->TextMatrix(c.fila, c.col));
        Tecla(e, Qt::Key_Return);
        EXPECT_FALSE(Abierto(e));
        EXPECT_EQ(Pos(g), c.despues);
    }
    EXPECT_EQ(g->Rows(), 3);
    // The cost column has no editor binding: it never opens.
    Celda(g, 1, 4);
    Tecla(g, Qt::Key_Return);
    Tecla(g, Qt::Key_7);
    EXPECT_FALSE(Abierto(e));
    EXPECT_EQ(Pos(g), "1,4");
    // Seconds of the last row: a row is added.
    Celda(g, 2, 3);
    Tecla(g, Qt::Key_Space);
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(Pos(g), "3,0");
}

INSTANTIATE_TEST_SUITE_P(Locales, GrillasDeInsumos, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
