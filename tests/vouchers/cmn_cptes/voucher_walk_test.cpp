// A clerk at a voucher window built on the voucher class: the grids laid out,
// every shown cell of every grid opened in its edit box and left with Tab,
// and a voucher action row the database refuses. No table changes.
#include <QApplication>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/window/clerk_harness.h"
#include "platform/ui/operator.h"
#include "voucher_class_fixture.h"
#include "voucher_host.h"

namespace {

namespace ui = platform::ui;
namespace clerk = itemstest::clerk;

// Keeps one voucher window per test and walks its grids by keyboard, comparing cells and tables
// before and after.
class RecorridoComprobante : public clasecptestest::ConClaseComprobantes {
protected:
    void SetUp() override {
        ConClaseComprobantes::SetUp();
        w_ = std::make_unique<clasecptestest::AnfitrionComprobante>();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. Left to the member's destructor,
        // it would outlive TearDown and whatever that releases.
        w_.reset();
        ConClaseComprobantes::TearDown();
    }
    // Flattens the grid row by row, header included: cell (f, c) lands at f * Cols + c.
    static std::vector<std::string> Textos(const ui::FlexGrid& g) {
        std::vector<std::string> r;
        for (int f = 0; f < g.Rows(); ++f)
            for (int c = 0; c < g.Cols(); ++c) r.push_back(g.TextMatrix(f, c));
        return r;
    }
    // Every shown cell of the rows below the header, opened with Enter and
    // left with Tab; the field each column's box was bound to.
    std::map<int, std::string> Recorre(ui::FlexGrid& g) {
        // Keyed by column, so a later row overwrites what an earlier one recorded. It stays empty
        // for a grid that has no edit box.
        std::map<int, std::string> campos;
        int celdas = 0;
        // A column of width 0 is hidden and takes no part in the walk. Ten shown columns in a grid
        // of 3 rows give 10 * (3 - 1) = 20 rounds.
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) != 0) ++celdas;
        celdas *= g.Rows() - 1;
        g.SetRow(1);
        // The walk starts at the first shown column. The search has no upper bound, so the grid
        // needs at least one column with a width.
        int c0 = 0;
        while (g.ColWidth(c0) == 0) ++c0;
        g.SetCol(c0);
        g.setFocus();
        // Lets the focus change be delivered before the first key is sent.
        QApplication::processEvents();
        // Null for a grid without an edit box; such a grid is walked with Tab alone.
        QLineEdit* caja = w_->CajaDe(g);
        for (int i = 0; i < celdas; ++i) {
            // Read before the keys are sent, because Tab moves the grid on to its next cell and
            // the field must be filed under the column it was opened from.
            const int col = g.Col();
            QTest::keyClick(&g, Qt::Key_Return);
            if (caja) {
                EXPECT_TRUE(caja->isVisible()) << g.objectName().toStdString() << " col " << col;
                EXPECT_EQ(QApplication::focusWidget(), caja);
                // Asked while the box is open on this cell, since one box serves all the columns
                // of the grid and its field changes with them.
                campos[col] = items::DataFieldDe(caja);
                QTest::keyClick(caja, Qt::Key_Tab);
                EXPECT_FALSE(caja->isVisible());
            } else {
                QTest::keyClick(&g, Qt::Key_Tab);
            }
        }
        return campos;
    }

    std::unique_ptr<clasecptestest::AnfitrionComprobante> w_;
};

// Fills some lines, walks all four grids and then compares cells, bound fields and tables with
// what was there before.
TEST_F(RecorridoComprobante, EveryCellAndBoxTabbedThroughChangesNoTableAndNoCell) {
    // Taken before the window is laid out and shown, so a write made by either step would also
    // show up as a difference.
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    w_->Dispone("FC");
    w_->show();
    // Focus and visibility checks mean nothing until the window is on screen, so the test stops
    // here if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    // Lines as a loaded voucher holds them.
    auto& art = *w_->MSFlexGrid2;
    // The header, one filled line and one blank line: the walk must leave the blank line blank as
    // well.
    art.SetRows(3);
    for (const auto& [c, t] : std::map<int, std::string>{{0, "5"}, {1, "CLAVO PUNTA PARIS 2 PULGADAS"}, {5, "KG"},
                                                         {8, "12,5"}, {17, "3,50"}, {21, "48,13"}, {36, "10,5"}})
        art.SetTextMatrix(1, c, t);
    w_->MSFlexGrid1->SetTextMatrix(1, 0, "  12");
    w_->MSFlexGrid1->SetTextMatrix(1, 1, "COLOCACION DE CERAMICOS");
    w_->MSFlexGrid3->SetTextMatrix(1, 0, "FLETE A OBRA");
    // Taken after the lines are filled and before the first key, so the comparison below covers
    // just the walk.
    const auto tareas = Textos(*w_->MSFlexGrid1), articulos = Textos(art), otros = Textos(*w_->MSFlexGrid3);

    const auto camposTareas = Recorre(*w_->MSFlexGrid1);
    const auto camposArticulos = Recorre(art);
    const auto camposOtros = Recorre(*w_->MSFlexGrid3);
    // The returned fields are not compared; this grid is covered by the checks inside Recorre and
    // by the table comparison at the end.
    Recorre(*w_->MSFlexGridControl);

    EXPECT_EQ(Textos(*w_->MSFlexGrid1), tareas);
    EXPECT_EQ(Textos(art), articulos);
    EXPECT_EQ(Textos(*w_->MSFlexGrid3), otros);
    // Comparing the whole map also pins which columns are reached: a column newly shown or hidden
    // fails here, as does a changed binding. Columns 21 and 22 open the box with no field name.
    EXPECT_EQ(camposTareas, (std::map<int, std::string>{{0, "IdTarea"},
                                                        {1, "Descripcion"},
                                                        {2, "HorasEstimadas"},
                                                        {3, "ValorHora"},
                                                        {4, "Total"},
                                                        {21, ""},
                                                        {22, ""}}));
    EXPECT_EQ(camposArticulos, (std::map<int, std::string>{{0, "IdArticulo"},
                                                           {1, "Descripcion"},
                                                           {5, "IdUnidad"},
                                                           {8, "Cantidad"},
                                                           {17, "ArtImporte"},
                                                           {21, "TotalFinal"},
                                                           {36, "TasaIVA"},
                                                           {43, "Impuestos"},
                                                           {66, ""},
                                                           {100, ""}}));
    EXPECT_EQ(camposOtros, (std::map<int, std::string>{{0, "OCDescripcion"}, {1, "OCImporteSinIva"},
                                                       {2, "OCImporte"}, {6, ""}}));
    EXPECT_THAT(clerk::Diferencias(antes, clerk::Fotografia(db_.path())), testing::IsEmpty());
}

// Makes the database refuse the action row and expects the tables to be just as they were.
TEST_F(RecorridoComprobante, RefusedActionRowWritesNothing) {
    // RAISE(ABORT) fails the insert with this text, which the message box answered below has to
    // contain.
    Ejecuta("CREATE TRIGGER rechaza_accion BEFORE INSERT ON V_MV_CPTEACCIONES "
            "BEGIN SELECT RAISE(ABORT, 'acciones cerradas'); END");
    // Taken once the trigger exists, so creating it cannot count as a difference.
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    w_->Dispone("FC");
    std::string tc = "FC", nro = "000100004512A", complemento = "0", sentencia, cuenta = "1001", lote;
    bool nuevo = false, modificacion = true, soloArmar = false;
    double asiento = 0;
    // Queued before the call, because the message comes up while ActualizaBuchon is still running.
    op_.AnswerMsgBox(ui::vbAbort).TextContains("acciones cerradas");
    w_->cls.ActualizaBuchon(tc, nro, complemento, nuevo, modificacion, soloArmar, sentencia, asiento, cuenta, lote);
    EXPECT_THAT(clerk::Diferencias(antes, clerk::Fotografia(db_.path())), testing::IsEmpty());
}

}  // namespace
