// The custom-fields grid of the item window on the demo database: the rows
// built from the "P_" columns of the item view (names, values, bits as 1/0),
// and the grid driven with keys, offscreen, in the C and es_AR locales: a
// typed value with the separator rule, Space, Enter, Up, Down, Escape,
// double-click, a click on another cell, and Delete and Insert doing nothing.
// A picture of the grid goes into the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/commandbar/util_briv.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/program_end.h"
#include "platform/util/text.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"
#include "support/pictures.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::FrmMA_Articulos;
using platform::ui::FlexGrid;

class CamposPersonalizados : public itemstest::VentanaArticulos {
protected:
    // Custom columns of an installation, after the two of the demo.
    void ColumnasDePrueba() {
        Ejecuta("ALTER TABLE Quendaril ADD P_Color varchar(20) NULL");
        Ejecuta("ALTER TABLE Quendaril ADD P_Fragil bit NULL");
        Ejecuta("ALTER TABLE Quendaril ADD OtroDato varchar(10) NULL");
        Ejecuta("ALTER TABLE Quendaril ADD p_peso varchar(10) NULL");
    }
    ado::Recordset Consulta(const std::string& sql) {
        ado::Recordset rs;
        auto& db = database::gDBPrincipal();
        db.AbrirRecordset(sql, rs, db.gCnn);
        return rs;
    }
    // The grid's cells, row by row, "name=value".
    std::vector<std::string> Filas() const {
        std::vector<std::string> v;
        const FlexGrid& g = *InteriorBase::MSFlexGrid5(*w_);
        for (int r = 0; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, 0) + "=" + g.TextMatrix(r, 1));
        return v;
    }
};

TEST_F(CamposPersonalizados, FilasDesdeLasColumnasP) {
    ColumnasDePrueba();
    Ejecuta("UPDATE Quendaril SET P_Color = '  Rojo ', P_Fragil = 1, p_peso = NULL, P_Garantia = 'FALSO', "
            "P_PaisOrigen = 'Argentina' WHERE IDARTICULO = '                      101'");
    Ejecuta("UPDATE Quendaril SET P_Fragil = 0, P_Garantia = 'verdadero', P_PaisOrigen = NULL "
            "WHERE IDARTICULO = '                      104'");
    auto& w = Abre();
    // At start-up: the names, in the columns' order, without values.
    EXPECT_EQ(Filas(), (std::vector<std::string>{"Campo=Valor", "Garantia=", "PaisOrigen=", "Color=", "Fragil=",
                                                 "peso="}));
    EXPECT_EQ(InteriorBase::MSFlexGrid5(w)->FixedRows(), 1);
    EXPECT_EQ(InteriorBase::MSFlexGrid5(w)->FixedCols(), 1);
    EXPECT_EQ(InteriorBase::MSFlexGrid5(w)->ColWidth(0), 2000);
    EXPECT_EQ(InteriorBase::MSFlexGrid5(w)->ColWidth(1), 4000);

    struct Caso {
        const char* consulta;
        bool conValores;
        std::vector<std::string> filas;
    };
    const std::vector<Caso> casos = {
        // A bit as 1 or 0, the words of a bit too; Null empty; texts trimmed.
        {"SELECT * FROM Quendaril WHERE IDARTICULO = '                      101'", true,
         {"Campo=Valor", "Garantia=0", "PaisOrigen=Argentina", "Color=Rojo", "Fragil=1", "peso="}},
        {"SELECT * FROM Quendaril WHERE IDARTICULO = '                      104'", true,
         {"Campo=Valor", "Garantia=1", "PaisOrigen=", "Color=", "Fragil=0", "peso="}},
        // Without values, or without a current row: names only.
        {"SELECT * FROM Quendaril WHERE IDARTICULO = '                      101'", false,
         {"Campo=Valor", "Garantia=", "PaisOrigen=", "Color=", "Fragil=", "peso="}},
        {"SELECT * FROM Quendaril WHERE 1 = 0", true,
         {"Campo=Valor", "Garantia=", "PaisOrigen=", "Color=", "Fragil=", "peso="}},
        // A view without custom columns: the titles alone.
        {"SELECT IDARTICULO, DESCRIPCION, OtroDato FROM Quendaril", true, {"Campo=Valor"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta);
        ado::Recordset rs = Consulta(c.consulta);
        w.AsignarPersonalizados(InteriorBase::MSFlexGrid5(w), rs, c.conValores);
        EXPECT_EQ(Filas(), c.filas);
    }
}

// ---- The grid driven with keys ----

class GrillaPersonalizada : public CamposPersonalizados, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
    void SetUp() override {
        CamposPersonalizados::SetUp();
        Abre();
        // The detail open, as for an item being edited; the grid on its tab.
        w_->DetalleOn(true);
        w_->SSTab1->setCurrentIndex(0);
        w_->SSTab2->setCurrentIndex(2);
        w_->show();
        w_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        g_ = InteriorBase::MSFlexGrid5(*w_);
        e_ = InteriorBase::txtEdit(*w_);
        ASSERT_GE(g_->Rows(), 3);
        for (int r = 1; r < g_->Rows(); ++r) g_->SetTextMatrix(r, 1, "v" + std::to_string(r));
        g_->SetRow(1);
        g_->SetCol(1);
        g_->setFocus();
        Espera();
    }
    static void Espera() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void Tecla(QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        Espera();
    }
    void Teclea(QWidget* w, const char* texto) {
        QTest::keyClicks(w, texto);
        Espera();
    }
    std::string Celda(int r) const { return g_->TextMatrix(r, 1); }
    bool Abierto() const { return !e_->isHidden(); }
    // Article 8 loaded by its code, the grid's tab shown and the grid focused.
    void CargaElOcho() {
        items::PonTextoControl(w_->txtFields[0], "8");
        int enter = 13;
        InteriorBase::txtFields_KeyDown(*w_, 0, enter, 0);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
        w_->SSTab1->setCurrentIndex(0);
        w_->SSTab2->setCurrentIndex(2);
        g_->setFocus();
    }
    void Graba() {
        InteriorBase::Grabando(*w_) = true;
        InteriorBase::GrabarRegistro(*w_);
        InteriorBase::Grabando(*w_) = false;
        EXPECT_FALSE(InteriorBase::HayError(*w_));
    }

    FlexGrid* g_ = nullptr;
    QLineEdit* e_ = nullptr;
};

TEST_P(GrillaPersonalizada, ValorTecleadoConElSeparador) {
    // A digit opens the editor over the cell with that digit alone.
    Tecla(g_, Qt::Key_3);
    ASSERT_TRUE(Abierto());
    EXPECT_TRUE(e_->hasFocus());
    EXPECT_EQ(e_->text().toStdString(), "3");
    EXPECT_EQ(e_->cursorPosition(), 1);
    EXPECT_EQ(InteriorBase::CampoActual(*w_), e_);
    // Over the cell: the grid's place plus the cell's.
    const QRect celda = g_->visualRect(g_->model()->index(1, 1)).translated(g_->viewport()->geometry().topLeft());
    EXPECT_EQ(e_->geometry().topLeft(), g_->geometry().topLeft() + celda.topLeft());
    // The lookup command is off while a value is edited.
    EXPECT_FALSE(InteriorBase::UtilBriv1(*w_)->ConsultaEnabled().ToBool());
    // The comma and the point give the separator, once.
    Teclea(e_, ",5,.7");
    EXPECT_EQ(e_->text().toStdString(), "3" + S() + "57");
    // Enter stores it and goes to the next field's value.
    Tecla(e_, Qt::Key_Return);
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(Celda(1), "3" + S() + "57");
    EXPECT_EQ(g_->Row(), 2);
    EXPECT_EQ(g_->Col(), 1);
    EXPECT_TRUE(g_->hasFocus());
    // The separator rule holds for free text too; other characters pass.
    Tecla(g_, Qt::Key_A);
    Teclea(e_, "b.c,");
    EXPECT_EQ(e_->text().toStdString(), "ab" + S() + "c");
    Tecla(e_, Qt::Key_Return);
    EXPECT_EQ(Celda(2), "ab" + S() + "c");
}

TEST_P(GrillaPersonalizada, TeclasDeNavegacion) {
    const int ultima = g_->Rows() - 1;
    // Space opens the cell's text with the caret at the end.
    Tecla(g_, Qt::Key_Space);
    ASSERT_TRUE(Abierto());
    EXPECT_EQ(e_->text().toStdString(), "v1");
    EXPECT_EQ(e_->cursorPosition(), 2);
    Teclea(e_, "x");
    // Escape hides it and keeps the cell as it was.
    InteriorBase::UtilBriv1(*w_)->SetItemEnabled("CANCELAR", false);  // Esc reaches the side bar first
    InteriorBase::UtilBriv1(*w_)->SetItemEnabled("CERRAR", false);
    Tecla(e_, Qt::Key_Escape);
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(Celda(1), "v1");
    EXPECT_TRUE(g_->hasFocus());
    EXPECT_EQ(g_->Row(), 1);
    // Up on the first field stores the text and stays.
    Tecla(g_, Qt::Key_Return);
    ASSERT_TRUE(Abierto());
    EXPECT_EQ(e_->text().toStdString(), "v1");
    Teclea(e_, "u");
    Tecla(e_, Qt::Key_Up);
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(Celda(1), "v1u");
    EXPECT_EQ(g_->Row(), 1);
    // Down stores and moves one field down, on the value column.
    Tecla(g_, Qt::Key_7);
    Tecla(e_, Qt::Key_Down);
    EXPECT_EQ(Celda(1), "7");
    EXPECT_EQ(g_->Row(), 2);
    EXPECT_EQ(g_->Col(), 1);
    Tecla(g_, Qt::Key_8);
    Tecla(e_, Qt::Key_Up);
    EXPECT_EQ(Celda(2), "8");
    EXPECT_EQ(g_->Row(), 1);
    // On the last field Enter and Down store the text and stay.
    g_->SetRow(ultima);
    Espera();
    Tecla(g_, Qt::Key_1);
    Tecla(e_, Qt::Key_Return);
    EXPECT_EQ(Celda(ultima), "1");
    EXPECT_EQ(g_->Row(), ultima);
    Tecla(g_, Qt::Key_2);
    Tecla(e_, Qt::Key_Down);
    EXPECT_EQ(Celda(ultima), "2");
    EXPECT_EQ(g_->Row(), ultima);
    EXPECT_EQ(g_->Rows(), ultima + 1);
}

TEST_P(GrillaPersonalizada, DobleClicClicEnOtraCeldaYFilasFijas) {
    const int filas = g_->Rows();
    // A double-click opens the cell's text.
    const QRect r2 = g_->visualRect(g_->model()->index(2, 1));
    QTest::mouseClick(g_->viewport(), Qt::LeftButton, {}, r2.center());
    QTest::mouseDClick(g_->viewport(), Qt::LeftButton, {}, r2.center());
    Espera();
    ASSERT_TRUE(Abierto());
    EXPECT_EQ(g_->Row(), 2);
    EXPECT_EQ(e_->text().toStdString(), "v2");
    Teclea(e_, "9");
    // A click on another cell stores the text into the cell it left.
    const QRect r1 = g_->visualRect(g_->model()->index(1, 1));
    QTest::mouseClick(g_->viewport(), Qt::LeftButton, {}, r1.center());
    Espera();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(Celda(2), "v29");
    EXPECT_EQ(g_->Row(), 1);
    EXPECT_TRUE(InteriorBase::UtilBriv1(*w_)->ConsultaEnabled().ToBool());
    // A click on a name selects that field's value, never the name.
    const QRect nombre = g_->visualRect(g_->model()->index(2, 0));
    QTest::mouseClick(g_->viewport(), Qt::LeftButton, {}, nombre.center());
    Espera();
    EXPECT_EQ(g_->Row(), 2);
    EXPECT_EQ(g_->Col(), 1);
    // Delete and Insert change nothing here.
    Tecla(g_, Qt::Key_Delete);
    Tecla(g_, Qt::Key_Insert);
    EXPECT_EQ(g_->Rows(), filas);
    EXPECT_EQ(Celda(2), "v29");
    EXPECT_FALSE(Abierto());
    // A text left standing in the editor is not in the grid.
    Tecla(g_, Qt::Key_5);
    EXPECT_EQ(e_->text().toStdString(), "5");
    EXPECT_EQ(Celda(2), "v29");
}

TEST_P(GrillaPersonalizada, LoTecleadoEsLoQueSeGraba) {
    const std::string k8 = "                        8";
    w_->Inicializa();
    CargaElOcho();
    if (HasFatalFailure()) return;
    g_->SetRow(1);
    g_->SetCol(1);
    Espera();
    // A value stored with Enter, an apostrophe and all; the next one left
    // standing in the open editor.
    Tecla(g_, Qt::Key_1);
    Teclea(e_, "2 MESES D'ORO");
    Tecla(e_, Qt::Key_Return);
    ASSERT_EQ(g_->Row(), 2);
    const std::string pais = Celda(2);
    Teclea(g_, "URUGUAY");
    ASSERT_TRUE(Abierto());
    Graba();
    ado::Recordset rs = Consulta("SELECT P_Garantia, P_PaisOrigen FROM Quendaril WHERE IDARTICULO = '" + k8 + "'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.GetFields()[0L].GetValue().AsText(), "12 MESES D'ORO");
    EXPECT_EQ(platform::text::Trim(rs.GetFields()[1L].GetValue().AsText()), pais);
}

// An editor left open over the emptied grid (as when the Escape that cleared
// the window reaches the grid too) holds nothing of the article loaded next: that
// article's values are shown and saved as stored.
TEST_P(GrillaPersonalizada, EditorAbiertoNoPisaAlArticuloCargado) {
    const std::string k8 = "                        8";
    Ejecuta("UPDATE Quendaril SET P_Garantia = '6 MESES' WHERE IDARTICULO = '" + k8 + "'");
    w_->Inicializa();
    w_->DetalleOn(true);
    w_->SSTab1->setCurrentIndex(0);
    w_->SSTab2->setCurrentIndex(2);
    g_->SetTextMatrix(1, 1, "");
    g_->SetRow(1);
    g_->SetCol(1);
    g_->setFocus();
    Espera();
    Tecla(g_, Qt::Key_Space);
    ASSERT_TRUE(Abierto());
    ASSERT_EQ(e_->text().toStdString(), "");
    CargaElOcho();
    if (HasFatalFailure()) return;
    Espera();
    EXPECT_EQ(Celda(1), "6 MESES");
    Graba();
    ado::Recordset rs = Consulta("SELECT P_Garantia FROM Quendaril WHERE IDARTICULO = '" + k8 + "'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.GetFields()[0L].GetValue().AsText(), "6 MESES");
}

TEST_P(GrillaPersonalizada, Imagen) {
    // A demo article's custom values, the second one being typed.
    ado::Recordset rs = Consulta("SELECT * FROM Quendaril WHERE IDARTICULO = '                      101'");
    w_->AsignarPersonalizados(g_, rs, true);
    EXPECT_EQ(Filas(), (std::vector<std::string>{"Campo=Valor", "Garantia=6 MESES", "PaisOrigen=CHINA"}));
    g_->SetRow(2);
    Espera();
    Tecla(g_, Qt::Key_Space);
    Teclea(e_, " / 4,5");
    const QString locale = QString::fromLatin1(GetParam()[0] == 'C' ? "C" : "es_AR");
    const QString archivo = testsupport::CarpetaDeFotos() + "frm_ma_articulos_campos_personalizados_" + locale + ".png";
    ASSERT_TRUE(w_->grab().save(archivo));
    EXPECT_GT(QFileInfo(archivo).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, GrillaPersonalizada, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
