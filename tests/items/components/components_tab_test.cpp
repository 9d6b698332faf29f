// The components tab and the related documents in the standard item window,
// through the operator seam: a refused component code keeps the editor on a
// click elsewhere; F5 on a code cell; "Copiar de..." (cancel, replacing four
// components and keeping two tasks, a free-text line, a deleted component,
// percentage mode over 100, a source without rows, the save read back); the
// documents' toolbar (add, remove, comment, open, a path with an apostrophe).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/commandbar/util_briv.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "support/fake_program.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using lookup::Lib_FrmCons3;
using platform::ui::FlexGrid;
using platform::ui::vbCritical;
using platform::ui::vbInformation;
using platform::ui::vbOK;
using testing::ElementsAre;
using testing::IsEmpty;

// Codes may be stored padded with blanks, so each cell is trimmed before the comparison: "16"
// finds a code held in 25 characters. The first row with a matching cell in some column wins.
// Without a match the result is null, which the caller has to handle.
QTreeWidgetItem* Fila(Lib_FrmCons3& d, const std::string& texto) {
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        for (int c = 0; c < d.ListView1->columnCount(); ++c)
            if (d.ListView1->topLevelItem(i)->text(c).trimmed().toStdString() == texto)
                return d.ListView1->topLevelItem(i);
    return nullptr;
}

// Drives the components tab inside the real item window. A test calls Muestra, queues its answers
// on op_, then sends keys and clicks. The answers come first because the dialogs and messages open
// inside the call that triggers them. Results are read from the grids with Columna, or from the
// database with Guardados.
class PestanaEnVentana : public itemstest::VentanaFixture {
protected:
    using FrmMA_ArticulosRef = items::ventana::FrmMA_Articulos&;
    // Several passes, because handling one event may post another, such as a focus change that
    // follows a click. Tests call it between sending input and reading focus, row or editor state.
    static void Espera() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // The window must be active before keys are sent, since the tests depend on real keyboard
    // focus. The article is entered before the tab is brought forward, so the grids are already
    // filled when the test gets the window.
    FrmMA_ArticulosRef Muestra(const std::string& codigo) {
        auto& w = Abre();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EnterCodigo(codigo);
        // The page is found through the grid's parent rather than by a fixed tab number, so
        // reordering the tabs does no harm. The grid has to stay a direct child of its page.
        w.SSTab1->setCurrentIndex(w.SSTab1->indexOf(InteriorBase::MSFlexGrid2(w)->parentWidget()));
        // Esc reaches the side bar first (key preview): no cancel or close here.
        InteriorBase::UtilBriv1(w)->SetItemEnabled("CANCELAR", false);
        InteriorBase::UtilBriv1(w)->SetItemEnabled("CERRAR", false);
        Espera();
        return w;
    }
    // The list dialog: the row showing `texto` chosen, or cancelled (empty).
    void Elige(const std::string& texto) {
        // This only registers the handler; it runs later, when the copy or F5 opens the dialog. By
        // then Elige has returned, so the lambda captures `texto` by value; a reference would
        // dangle.
        op_.OnModal("Lib_FrmCons3", [texto](QDialog& dlg) {
            auto& d = static_cast<Lib_FrmCons3&>(dlg);
            if (texto.empty()) {
                d.CmdCancelar_Click();
                return d.result();
            }
            QTreeWidgetItem* f = Fila(d, texto);
            // A missing row fails the test here but does not stop the handler: it still accepts
            // and returns a result, so the modal call gets its answer.
            EXPECT_NE(f, nullptr) << texto;
            if (f) d.ListView1->setCurrentItem(f);
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    static std::vector<std::string> Columna(const FlexGrid* g, int c) {
        std::vector<std::string> v;
        // Row 0 holds the titles, so reading starts at 1. An emptied grid that keeps one blank row
        // gives one empty string, not an empty vector.
        for (int r = 1; r < g->Rows(); ++r) v.push_back(g->TextMatrix(r, c));
        return v;
    }
    // The stored components of an article: code, unit, quantity.
    std::vector<std::string> Guardados(const std::string& articulo) {
        ado::Recordset rs;
        // The article is matched both padded on the left to 25 characters and as given:
        // "KIT-CANASTA" has 11, so 14 blanks go in front. A code longer than 25 would make the
        // unsigned subtraction wrap, so callers must stay within that width.
        rs.Open("SELECT IdArticuloInsumo, IdUnidadInsumo, Cantidad FROM V_MA_INSUMOS WHERE IdArticulo = '" +
                    std::string(25 - articulo.size(), ' ') + articulo + "' OR IdArticulo = '" + articulo +
                    "' ORDER BY IdArticuloInsumo",
                directa_);
        std::vector<std::string> v;
        for (; !rs.Eof(); rs.MoveNext())
            v.push_back(platform::text::Trim(rs("IdArticuloInsumo").GetValue().AsText()) + "|" +
                        platform::text::Trim(rs("IdUnidadInsumo").GetValue().AsText()) + "|" +
                        rs("Cantidad").GetValue().ToString());
        return v;
    }
};

// The refused code is tried against two ways of leaving the editor, another cell of the same grid
// and another grid, and then a valid code is let through by the first of them.
TEST_F(PestanaEnVentana, CodigoRechazadoRetieneElEditorAnteUnClic) {
    auto& w = Muestra("KIT-CANASTA");
    FlexGrid* g = InteriorBase::MSFlexGrid2(w);
    // At least three component rows are needed: row 1 to edit, row 2 to supply the duplicate, and
    // one more to click on.
    ASSERT_GE(g->Rows(), 4);
    g->setFocus();
    g->SetRow(1);
    g->SetCol(0);
    Espera();
    // Row 2's code typed on row 1: refused when the user clicks another cell.
    QTest::keyClick(g, Qt::Key_1);
    Espera();
    // The first digit opened the editor on the grid and stayed in it; the second goes to the
    // editor itself, which now reads "10".
    QTest::keyClick(InteriorBase::TxtEdit2(w), Qt::Key_0);
    ASSERT_FALSE(InteriorBase::TxtEdit2(w)->isHidden());
    op_.AnswerMsgBox(vbOK).Text("El insumo ya ha sido informado!").Style(vbInformation);
    // visualRect answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the grid. The rectangle is used again for the accepted click below.
    const QRect celda = g->visualRect(g->model()->index(3, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    Espera();
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), InteriorBase::TxtEdit2(w));
    EXPECT_EQ(InteriorBase::TxtEdit2(w)->text().toStdString(), "10");
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_EQ(g->TextMatrix(1, 0), "9") << "the refused text never reaches the cell";
    // A click on the tasks grid: refused again, the editor stays.
    op_.AnswerMsgBox(vbOK).Text("El insumo ya ha sido informado!").Style(vbInformation);
    // Here the focus goes to another widget instead of another cell, so the check must also hold
    // when the whole grid is left.
    QTest::mouseClick(InteriorBase::MSFlexGrid4(w)->viewport(), Qt::LeftButton, {},
                      InteriorBase::MSFlexGrid4(w)->visualRect(InteriorBase::MSFlexGrid4(w)->model()->index(1, 1)).center());
    Espera();
    EXPECT_EQ(QApplication::focusWidget(), InteriorBase::TxtEdit2(w));
    // A valid code goes.
    InteriorBase::TxtEdit2(w)->setText("16");
    // The same click that was refused before; only the editor's text differs, and 16 is not yet
    // among the components.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    Espera();
    EXPECT_TRUE(InteriorBase::TxtEdit2(w)->isHidden());
    EXPECT_EQ(g->TextMatrix(1, 0), "16");
    w.hide();
}

// The tasks grid has its own editor, txtEdit3, and this covers its check on leaving: a value out
// of range holds the focus and the row, and a good one is written and costed.
TEST_F(PestanaEnVentana, TareaDejadaConUnClicSeValida) {
    auto& w = Muestra("KIT-CANASTA");
    FlexGrid* t = InteriorBase::MSFlexGrid4(w);
    t->setFocus();
    t->SetRow(1);
    t->SetCol(3);
    Espera();
    QTest::keyClick(t, Qt::Key_6);
    Espera();
    // The two keys make 61, the first whole number above the 60 that the message allows.
    QTest::keyClick(InteriorBase::txtEdit3(w), Qt::Key_1);
    op_.AnswerMsgBox(vbOK).Text("Debe ingresar un valor entre 0 y 60 !!!").Style(vbInformation);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 1)).center());
    Espera();
    EXPECT_EQ(QApplication::focusWidget(), InteriorBase::txtEdit3(w));
    EXPECT_EQ(t->Row(), 1);
    // Accepted on leaving: the row's cost follows its new seconds.
    const std::string costoAntes = t->TextMatrix(1, 4);
    // The old cost was read after the refusal, so a difference at the end can only come from the
    // accepted 45, not from the rejected 61.
    InteriorBase::txtEdit3(w)->setText("45");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(2, 1)).center());
    Espera();
    EXPECT_TRUE(InteriorBase::txtEdit3(w)->isHidden());
    EXPECT_EQ(t->TextMatrix(1, 3), "45");
    EXPECT_NE(t->TextMatrix(1, 4), costoAntes);
    w.hide();
}

// The typed text is not a code; the lookup turns it into one. The choice then has to fill the
// code, description and unit, and move the cell on, as a typed valid code would.
TEST_F(PestanaEnVentana, F5EnElCodigoLlenaDescripcionYUnidad) {
    auto& motor = lookup::gConsultas();
    // The lookup engine is shared beyond this test, so its path and flag are kept here and put
    // back at the end.
    const std::string ruta = motor.gRutaMascaraConsultas;
    const bool usa = motor.gUsarMascarasConsultas;
    motor.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
    motor.gUsarMascarasConsultas = true;
    // The definition goes into the test's own file, to which the engine already points. IDARTICULO
    // has to be among the columns, because Elige looks for its row by the code "16".
    lookup::AgregaMascaras(motor.gRutaMascaraConsultas, {{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""}});
    auto& w = Muestra("KIT-CANASTA");
    FlexGrid* g = InteriorBase::MSFlexGrid2(w);
    // With the title row and four components this is 4. After Insert the same index names the new
    // blank row, and the former last component sits one below, so `ultima` is not recalculated.
    const int ultima = g->Rows() - 1;
    g->setFocus();
    g->SetRow(ultima);
    QTest::keyClick(g, Qt::Key_Down);  // nothing below the last row
    g->SetCol(0);
    Espera();
    // A new row by Insert above the last one; the lookup over the item view.
    QTest::keyClick(g, Qt::Key_Insert);
    Espera();
    g->SetRow(ultima);
    g->SetCol(0);
    Espera();
    QTest::keyClick(g, Qt::Key_Q);
    Espera();
    // The Q typed on the grid opened the editor and is its first letter; the rest is typed into
    // the editor, so the lookup starts from the whole word.
    QTest::keyClicks(InteriorBase::TxtEdit2(w), "UESO");
    ASSERT_FALSE(InteriorBase::TxtEdit2(w)->isHidden());
    // Queued before F5, since the list opens and closes within that key press.
    Elige("16");
    QTest::keyClick(InteriorBase::TxtEdit2(w), Qt::Key_F5);
    Espera();
    EXPECT_EQ(g->TextMatrix(ultima, 0), "16");
    EXPECT_FALSE(g->TextMatrix(ultima, 1).empty());
    EXPECT_EQ(platform::text::Trim(g->TextMatrix(ultima, 2)), "KG");
    EXPECT_EQ(g->Row(), ultima);
    EXPECT_EQ(g->Col(), 3) << "the confirmed code moves to the quantity";
    w.hide();
    motor.gRutaMascaraConsultas = ruta;
    motor.gUsarMascarasConsultas = usa;
}

// An empty text makes Elige cancel the list. The component codes are compared with a copy taken
// beforehand, and the tasks must still be two rows under the titles.
TEST_F(PestanaEnVentana, CopiarCanceladoNoCambiaNada) {
    auto& w = Muestra("KIT-CANASTA");
    const auto antes = Columna(InteriorBase::MSFlexGrid2(w), 0);
    Elige("");
    InteriorBase::Insumos(w)->CmdCopiarInsumos_Click();
    EXPECT_EQ(Columna(InteriorBase::MSFlexGrid2(w), 0), antes);
    EXPECT_EQ(InteriorBase::MSFlexGrid4(w)->Rows(), 3);
    w.hide();
}

TEST_F(PestanaEnVentana, CopiarReemplazaInsumosYConservaTareas) {
    auto& w = Muestra("KIT-CANASTA");
    ASSERT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 5);  // four components, one a free-text line
    ASSERT_EQ(InteriorBase::MSFlexGrid4(w)->Rows(), 3);  // two tasks
    // MIX-RALLADO: two rows; one of them stands for a deleted article.
    Ejecuta("DELETE FROM Quendaril WHERE IDARTICULO = '                       17'");
    // A free-text line is stored as one string with a leading asterisk. The grid splits it into
    // the code "*" and the description "SAL FINA", and saving joins them again, as the stored rows
    // at the end show.
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('MIX-RALLADO', 3, '*SAL FINA', 'KG', 1, 0)");
    // The two task codes joined in row order serve as a fingerprint: a lost, replaced or reordered
    // task changes the string.
    const std::string tareas = InteriorBase::MSFlexGrid4(w)->TextMatrix(1, 0) + InteriorBase::MSFlexGrid4(w)->TextMatrix(2, 0);
    Elige("MIX-RALLADO");
    // The deleted component cannot be valued in its unit: its row's check says so.
    op_.AnswerMsgBox(vbOK).Text("No tiene equivalencia informada");
    InteriorBase::Insumos(w)->CmdCopiarInsumos_Click();
    FlexGrid* g = InteriorBase::MSFlexGrid2(w);
    // Compared without order, so the loop below finds each row by its code rather than by its
    // position.
    EXPECT_THAT(Columna(g, 0), testing::UnorderedElementsAre("16", "17", "*"));
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 0) == "*") EXPECT_EQ(g->TextMatrix(r, 1), "SAL FINA");
        if (g->TextMatrix(r, 0) == "17") EXPECT_EQ(g->TextMatrix(r, 1), "") << "a deleted article: no description";
        if (g->TextMatrix(r, 0) == "16") EXPECT_FALSE(g->TextMatrix(r, 5).empty()) << "costed by its check";
    }
    EXPECT_EQ(InteriorBase::MSFlexGrid4(w)->TextMatrix(1, 0) + InteriorBase::MSFlexGrid4(w)->TextMatrix(2, 0), tareas);
    // The label and the bound field must agree after the copy, whatever the amount is.
    EXPECT_EQ(InteriorBase::lblCosto(w)->text().toStdString(), w.TextoCampo("CostoInsumos"));
    // Saved: the copied rows are the article's, its tasks stay.
    w.UtilBriv1_click("GRABAR");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // The deleted article's row is saved too, with the source's unit and quantity: a missing
    // description does not drop the component.
    EXPECT_THAT(Guardados("KIT-CANASTA"), testing::UnorderedElementsAre("16|KG|70", "*SAL FINA|KG|1", "17|KG|30"));
    EXPECT_EQ(DeArticulo("KIT-CANASTA", "(SELECT COUNT(*) FROM V_MA_INSUMOSTAREAS WHERE IDARTICULO = 'KIT-CANASTA')"),
              "2");
    w.hide();
}

// Three copies in a row on one window, each replacing the rows of the one before, so the row
// counts and the percentage shown must start afresh every time.
TEST_F(PestanaEnVentana, CopiarEnPorcentajeYSinFilas) {
    auto& w = Muestra("KIT-CANASTA");
    InteriorBase::ChkInsumosPorPorcentaje(w)->setChecked(true);
    // KIT-FIJ's quantities (2 and 1) read as percentages: no message, 3 %.
    Elige("KIT-FIJ");
    InteriorBase::Insumos(w)->CmdCopiarInsumos_Click();
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 3);
    EXPECT_EQ(InteriorBase::lblAcumPorcentaje(w)->text().toStdString(), "3 %");
    // MIX-RALLADO's 70 and 30 and a third row of 10: the third is over 100.
    Ejecuta("INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) "
            "VALUES ('MIX-RALLADO', 3, '                       18', 'KG', 10, 0)");
    Elige("MIX-RALLADO");
    op_.AnswerMsgBox(vbOK).Text(" La Suma de los porcentajes es Mayor a 100 %");
    // The sum runs 70, 100, 110. Exactly 100 passes, so one message is expected, for the third
    // row.
    InteriorBase::Insumos(w)->CmdCopiarInsumos_Click();
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 4) << "the refused row stays as copied";
    EXPECT_EQ(InteriorBase::lblAcumPorcentaje(w)->text().toStdString(), "110 %");
    // A source whose rows went between the list and the read.
    op_.OnModal("Lib_FrmCons3", [this](QDialog& dlg) {
        auto& d = static_cast<Lib_FrmCons3&>(dlg);
        d.ListView1->setCurrentItem(Fila(d, "KIT-FIJ"));
        // Deleted while the list is open and before it is accepted: the choice is still valid, but
        // the read that follows finds nothing. Deleting earlier would leave no row to choose.
        Ejecuta("DELETE FROM V_MA_INSUMOS WHERE IdArticulo = 'KIT-FIJ'");
        d.CmdAceptar_Click();
        return d.result();
    });
    op_.AnswerMsgBox(vbOK).Text("El Articulo Seleccionado no contiene insumos").Style(vbCritical);
    InteriorBase::Insumos(w)->CmdCopiarInsumos_Click();
    // The earlier rows are gone even though the copy failed: the titles and one blank row remain,
    // and the percentage returns to zero.
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->Rows(), 2);
    EXPECT_EQ(InteriorBase::MSFlexGrid2(w)->TextMatrix(1, 0), "");
    EXPECT_EQ(InteriorBase::lblAcumPorcentaje(w)->text().toStdString(), "0 %");
    w.hide();
}

// ---- Related documents ----

class Documentos : public PestanaEnVentana {
protected:
    // Gives each listed document as "path|comment", so a document without a comment ends in a bar.
    std::vector<std::string> Items(const items::ventana::FrmMA_Articulos& w) const {
        std::vector<std::string> v;
        for (int i = 0; i < InteriorEstandar::ListView1(w)->topLevelItemCount(); ++i)
            v.push_back(InteriorEstandar::ListView1(w)->topLevelItem(i)->text(0).toStdString() + "|" +
                        InteriorEstandar::ListView1(w)->topLevelItem(i)->text(1).toStdString());
        return v;
    }
    // Sets both the current item and the selection, the same two states that the "nothing
    // selected" step clears.
    void Selecciona(items::ventana::FrmMA_Articulos& w, int i) {
        InteriorEstandar::ListView1(w)->setCurrentItem(InteriorEstandar::ListView1(w)->topLevelItem(i));
        InteriorEstandar::ListView1(w)->topLevelItem(i)->setSelected(true);
    }
    std::vector<std::string> Filas(const std::string& articulo) {
        ado::Recordset rs;
        // Reads the stored rows by the article's key as K builds it, in path order, in the same
        // "path|comment" form as Items so that both can be compared with like values.
        rs.Open("SELECT RUTA_ARCHIVO, OBSERVACIONES FROM Quendaril_REL WHERE IDARTICULO = '" + K(articulo) +
                    "' ORDER BY RUTA_ARCHIVO",
                directa_);
        std::vector<std::string> v;
        for (; !rs.Eof(); rs.MoveNext())
            v.push_back(rs("RUTA_ARCHIVO").GetValue().AsText() + "|" + rs("OBSERVACIONES").GetValue().AsText());
        return v;
    }
    testsupport::TestFolder carpeta_;
};

// The toolbar is driven by button number: 1 adds, 2 removes, 3 opens and 4 comments. Each answer
// queued on op_ serves the click after it.
TEST_F(Documentos, AgregarQuitarComentarYGrabar) {
    auto& w = Abre();
    EnterCodigo("101");
    auto* panel = InteriorEstandar::Documentos(w);
    EXPECT_THAT(Items(w), IsEmpty());
    ASSERT_EQ(panel->DocumentosRelacionados.size(), 1u);  // the blank slot
    const std::string ficha = carpeta_.file("O'Brien ficha.pdf");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before it is chosen.
    std::ofstream(ficha) << "%PDF";
    // A cancelled dialog adds nothing; the same file twice gives two items.
    op_.CancelOpenFile();
    panel->TbarDoc_ButtonClick(1);
    op_.ChooseOpenFile(ficha);
    panel->TbarDoc_ButtonClick(1);
    op_.ChooseOpenFile(ficha);
    panel->TbarDoc_ButtonClick(1);
    op_.ChooseOpenFile("/srv/no/existe.txt");
    panel->TbarDoc_ButtonClick(1);
    EXPECT_THAT(Items(w), ElementsAre(ficha + "|", ficha + "|", "/srv/no/existe.txt|"))
        << "a file that cannot be reached stays listed";
    // Nothing selected: remove, open and comment do nothing.
    InteriorEstandar::ListView1(w)->clearSelection();
    InteriorEstandar::ListView1(w)->setCurrentItem(nullptr);
    panel->TbarDoc_ButtonClick(2);
    panel->TbarDoc_ButtonClick(3);
    panel->TbarDoc_ButtonClick(4);
    EXPECT_EQ(InteriorEstandar::ListView1(w)->topLevelItemCount(), 3);
    // Remove the second item: the first slot of that path goes.
    Selecciona(w, 1);
    panel->TbarDoc_ButtonClick(2);
    EXPECT_THAT(Items(w), ElementsAre(ficha + "|", "/srv/no/existe.txt|"));
    // One blank slot and three added make four. Removing empties a slot without erasing it, so the
    // vector keeps its size while the list loses an item.
    EXPECT_EQ(panel->DocumentosRelacionados.size(), 4u);
    // Slots 1 and 2 hold the same path. The second item was selected, yet slot 1 is the one
    // emptied, because the match is by path and not by position in the list.
    EXPECT_TRUE(platform::text::Trim(panel->DocumentosRelacionados[1].ruta).empty());
    // A comment: blanks change nothing, a long one is cut to 200.
    Selecciona(w, 0);
    op_.AnswerInputBox("   ").Text("Ingrese los comentarios que desee hacer acerca del archivo relacionado");
    panel->TbarDoc_ButtonClick(4);
    EXPECT_THAT(Items(w)[0], ficha + "|");
    Selecciona(w, 0);
    op_.AnswerInputBox(std::string(250, 'x'));
    panel->TbarDoc_ButtonClick(4);
    EXPECT_EQ(Items(w)[0], ficha + "|" + std::string(200, 'x'));
    // After the removal, index 1 is the file that cannot be reached; it takes a comment like the
    // others.
    Selecciona(w, 1);
    op_.AnswerInputBox("Lista de 'precios'");
    panel->TbarDoc_ButtonClick(4);
    // Saved and read back, apostrophes kept.
    w.UtilBriv1_click("GRABAR");
    EXPECT_FALSE(InteriorBase::HayError(w));
    // The rows come back in path order, so this expectation needs the test folder's path to sort
    // after "/srv".
    EXPECT_THAT(Filas("101"), ElementsAre("/srv/no/existe.txt|Lista de 'precios'", ficha + "|" + std::string(200, 'x')));
    // The reset and the second entry of the code make the list come from the database and not from
    // what the window still held.
    w.Inicializa();
    EnterCodigo("101");
    EXPECT_THAT(Items(w), testing::UnorderedElementsAre(ficha + "|" + std::string(200, 'x'),
                                                        "/srv/no/existe.txt|Lista de 'precios'"));
}

// Three documents are opened: a program, a missing file and a plain text file. Only the last may
// reach the opener; the other two give the same message with code 2.
TEST_F(Documentos, AbrirSoloUnDocumentoExistenteQueNoEsUnPrograma) {
    testsupport::AbridorFalso abridor;
    testsupport::ProgramaFalso programa("programa.sh");
    const std::string hoja = carpeta_.file("hoja de datos.txt");
    std::ofstream(hoja) << "datos";
    Ejecuta("INSERT INTO Quendaril_REL (IDARTICULO, RUTA_ARCHIVO, OBSERVACIONES) VALUES ('" + K("101") + "', '" +
            programa.ruta() + "', '')");
    Ejecuta("INSERT INTO Quendaril_REL (IDARTICULO, RUTA_ARCHIVO, OBSERVACIONES) VALUES ('" + K("101") +
            "', '/srv/no/existe.pdf', '')");
    Ejecuta("INSERT INTO Quendaril_REL (IDARTICULO, RUTA_ARCHIVO, OBSERVACIONES) VALUES ('" + K("101") + "', '" + hoja +
            "', '')");
    auto& w = Abre();
    EnterCodigo("101");
    ASSERT_EQ(InteriorEstandar::ListView1(w)->topLevelItemCount(), 3);
    // The path is read from the list and decides what to expect, so the test does not depend on
    // the order in which the rows are loaded.
    for (int i = 0; i < 3; ++i) {
        const std::string ruta = InteriorEstandar::ListView1(w)->topLevelItem(i)->text(0).toStdString();
        Selecciona(w, i);
        if (ruta != hoja)
            op_.AnswerMsgBox(vbOK).Text("No se pudo abrir la URL: " + ruta + "\r\nCodigo: 2").Style(vbCritical);
        InteriorEstandar::Documentos(w)->TbarDoc_ButtonClick(3);
    }
    // The opener must have received the path as one argument, although the name contains blanks.
    EXPECT_THAT(abridor.programa().Argumentos(), testing::Optional(ElementsAre(hoja)));
    // The fake program's args.txt beside it would show that it had been run, so the file must not
    // exist.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(programa.ruta()).parent_path() / "args.txt"));
}

}  // namespace
