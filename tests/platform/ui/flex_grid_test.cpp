// FlexGrid: counts, cells by row and column or flat index, the current cell's
// colour and font, widths in twips, Clear and Fill, and the errors of cells
// out of range; the plain cell table that stands in for it, alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/error.h"

namespace {

using platform::ui::FlexGrid;
using platform::ui::GrillaCeldas;
using platform::ui::GrillaMemoria;

long Numero(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

TEST(FlexGrid, CeldasYCuentas) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    g.SetCols(3);
    g.SetRows(4);
    g.SetTextMatrix(0, 1, "Codigo");
    g.SetTextMatrix(3, 2, "fin");
    EXPECT_EQ(g.TextArray(1), "Codigo");  // row 0 is indexes 0..Cols-1
    EXPECT_EQ(g.TextArray(3 * 3 + 2), "fin");
    g.SetTextArray(4, "medio");
    EXPECT_EQ(g.TextMatrix(1, 1), "medio");
    // changing the column count keeps the texts that stay
    g.SetCols(4);
    EXPECT_EQ(g.TextMatrix(3, 2), "fin");
    EXPECT_EQ(g.TextMatrix(0, 1), "Codigo");
    g.SetRows(2);
    EXPECT_EQ(g.TextMatrix(1, 1), "medio");
    EXPECT_EQ(Numero([&] { g.TextMatrix(2, 0); }), 381);
    EXPECT_EQ(Numero([&] { g.SetRow(2); }), 30009);
    EXPECT_EQ(Numero([&] { g.SetCol(4); }), 30010);
    g.Clear();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(0, 1), "");
}

// FillStyle 1 makes the Cell setters act on the whole selection; 0 on the
// current cell alone.
TEST(FlexGrid, FillStyleSelectionAndColumnAlignment) {
    FlexGrid g;
    g.Fill(4, 4, std::vector<std::string>(16));
    g.SetRow(1);
    g.SetCol(1);
    g.SetRowSel(2);
    g.SetColSel(3);
    g.SetFillStyle(1);
    g.SetCellAlignment(4);
    g.SetCellForeColor(0x0000FF);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.ColorTextoDeCelda(r, c), 0x0000FF) << r << c;
    EXPECT_NE(g.ColorTextoDeCelda(3, 1), 0x0000FF);
    auto alineacion = [&](int r, int c) { return g.model()->data(g.model()->index(r, c), Qt::TextAlignmentRole).toInt(); };
    EXPECT_EQ(alineacion(2, 3), int(Qt::AlignCenter));
    g.SetFillStyle(0);
    g.SetRowSel(3);
    g.SetCellBackColor(0x00FF00);
    EXPECT_EQ(g.ColorDeCelda(1, 1), 0x00FF00);
    EXPECT_NE(g.ColorDeCelda(2, 1), 0x00FF00);
    // A column's alignment holds for its cells without one of their own.
    EXPECT_EQ(g.ColAlignment(0), 9);
    g.SetColAlignment(0, 4);
    EXPECT_EQ(g.ColAlignment(0), 4);
    EXPECT_EQ(alineacion(3, 0), int(Qt::AlignCenter));
    g.SetColAlignment(1, 1);
    EXPECT_EQ(alineacion(3, 1), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(alineacion(1, 1), int(Qt::AlignCenter));  // the cell's own wins
    g.SetCols(6);
    EXPECT_EQ(g.ColAlignment(0), 4);
    EXPECT_EQ(g.ColAlignment(5), 9);
    EXPECT_THROW(g.SetColAlignment(6, 1), vb::Error);
    g.SetFontSize(10);
    EXPECT_EQ(g.FontSize(), 10);
    EXPECT_EQ(g.font().pointSizeF(), 10);
    EXPECT_THROW(g.SetFontSize(0), vb::Error);
}

TEST(FlexGrid, ColoresNegritaYAnchos) {
    FlexGrid g;
    g.Fill(3, 3, {"", "A", "B", "1", "x", "y", "2", "z", "w"});
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.CellBackColor(), -1);
    EXPECT_EQ(g.ColorDeCelda(1, 1), g.BackColor());
    EXPECT_EQ(g.ColorDeCelda(0, 1), g.BackColorFixed());
    EXPECT_EQ(g.ColorDeCelda(1, 0), g.BackColorFixed());
    g.SetRow(2);
    g.SetCol(2);
    g.SetCellBackColor(0x00FFFF);
    EXPECT_EQ(g.ColorDeCelda(2, 2), 0x00FFFF);
    EXPECT_EQ(g.ColorDeCelda(2, 1), g.BackColor());
    g.SetRow(0);
    g.SetCol(1);
    g.SetCellFontBold(true);
    EXPECT_TRUE(g.CellFontBold());
    g.SetColWidth(1, 1500);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_EQ(g.columnWidth(1), 100);  // pixels
    // a new table keeps the header's font, not the old colours
    g.Fill(2, 3, {"", "A", "B", "1", "x", "y"});
    EXPECT_TRUE(g.NegritaDeCelda(0, 1));
    EXPECT_EQ(g.ColorDeCelda(1, 2), g.BackColor());
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1)).toString().toStdString(), "x");
    g.SetRedraw(false);
    g.SetTextMatrix(1, 1, "oculto");
    g.SetRedraw(true);
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1)).toString().toStdString(), "oculto");
}

// A grid grown one row at a time, as the loaders fill it, tells its view of
// each new row and never rebuilds its model; cells and colours stay put.
TEST(FlexGrid, GrowingByOneRowKeepsTheModel) {
    FlexGrid g;
    g.Fill(2, 3, {"", "A", "B", "1", "x", "y"});
    g.SetRow(1);
    g.SetCol(2);
    g.SetCellBackColor(0x00FFFF);
    g.SetCellFontBold(true);
    int reinicios = 0, insertadas = 0, quitadas = 0;
    QObject::connect(g.model(), &QAbstractItemModel::modelAboutToBeReset, [&] { ++reinicios; });
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { insertadas += last - first + 1; });
    QObject::connect(g.model(), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { quitadas += last - first + 1; });
    for (int i = 0; i < 500; ++i) {
        g.SetRows(g.Rows() + 1);
        g.SetTextMatrix(g.Rows() - 1, 0, std::to_string(i));
    }
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(insertadas, 500);
    EXPECT_EQ(g.Rows(), 502);
    EXPECT_EQ(g.model()->rowCount(), 502);
    EXPECT_EQ(g.TextMatrix(1, 1), "x");
    EXPECT_EQ(g.TextMatrix(501, 0), "499");
    EXPECT_EQ(g.ColorDeCelda(1, 2), 0x00FFFF);
    EXPECT_TRUE(g.NegritaDeCelda(1, 2));
    EXPECT_EQ(g.model()->data(g.model()->index(501, 0)).toString().toStdString(), "499");

    // Rows taken away go with their cells and colours; a row added again is empty.
    g.SetRow(401);
    g.SetCellBackColor(0xFF0000);
    g.SetRows(401);
    EXPECT_EQ(quitadas, 101);
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(g.Row(), 400);
    g.SetRows(402);
    EXPECT_EQ(g.TextMatrix(401, 0), "");
    EXPECT_EQ(g.ColorDeCelda(401, 2), g.BackColor());
    EXPECT_EQ(g.ColorDeCelda(1, 2), 0x00FFFF);
    // A new column count still rebuilds the table, keeping what stays.
    g.SetCols(4);
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(g.TextMatrix(400, 0), "398");
    EXPECT_EQ(g.ColorDeCelda(1, 2), 0x00FFFF);
}

// ---- The plain cell table ----

TEST(TablaDeCeldas, ThePlainTableAndTheGridAnswerAlike) {
    GrillaMemoria m(3, 4);
    FlexGrid g;
    g.SetRows(3);
    g.SetCols(4);
    for (GrillaCeldas* t : {static_cast<GrillaCeldas*>(&m), static_cast<GrillaCeldas*>(&g)}) {
        EXPECT_EQ(t->Rows(), 3);
        EXPECT_EQ(t->Cols(), 4);
        EXPECT_EQ(t->Row(), 1);
        EXPECT_EQ(t->TextMatrix(2, 3), "");
        t->SetTextMatrix(2, 3, "12,5");
        EXPECT_EQ(t->TextMatrix(2, 3), "12,5");
        for (const auto& rc : {std::pair{3, 0}, std::pair{0, 4}, std::pair{-1, 0}, std::pair{0, -1}}) {
            const int r = rc.first, c = rc.second;
            EXPECT_EQ(Numero([&] { (void)t->TextMatrix(r, c); }), 381) << r << "," << c;
            EXPECT_EQ(Numero([&] { t->SetTextMatrix(r, c, "x"); }), 381) << r << "," << c;
        }
    }
    EXPECT_EQ(Numero([&] { m.SetRow(3); }), Numero([&] { g.SetRow(3); }));
}

// Growing, shrinking, the current cell and its colours: the plain table as
// the grid.
TEST(TablaDeCeldas, RowsCurrentCellAndColoursAsTheGrid) {
    GrillaMemoria m(4, 3);
    FlexGrid g;
    g.SetRows(4);
    g.SetCols(3);
    for (GrillaCeldas* t : {static_cast<GrillaCeldas*>(&m), static_cast<GrillaCeldas*>(&g)}) {
        SCOPED_TRACE(t == &m ? "table" : "grid");
        t->SetTextMatrix(1, 2, "uno");
        t->SetTextMatrix(3, 0, "tres");
        t->SetRow(3);
        t->SetCol(2);
        EXPECT_EQ(t->CellBackColor(), -1);
        t->SetCellBackColor(0xC0FFFF);
        t->SetCellForeColor(0xFFFFFF);
        EXPECT_EQ(t->CellBackColor(), 0xC0FFFF);
        EXPECT_EQ(t->CellForeColor(), 0xFFFFFF);
        t->SetCol(1);
        EXPECT_EQ(t->CellBackColor(), -1);  // only the cell coloured has it
        EXPECT_EQ(Numero([&] { t->SetCol(3); }), 30010);
        EXPECT_EQ(Numero([&] { t->SetRow(4); }), 30009);
        // Fewer rows: the current row follows, the texts that stay stay.
        t->SetRows(2);
        EXPECT_EQ(t->Rows(), 2);
        EXPECT_EQ(t->Row(), 1);
        EXPECT_EQ(t->TextMatrix(1, 2), "uno");
        // More again: the new rows are blank and without colours.
        t->SetRows(4);
        EXPECT_EQ(t->TextMatrix(3, 0), "");
        t->SetRow(3);
        t->SetCol(2);
        EXPECT_EQ(t->CellBackColor(), -1);
        t->SetRows(0);
        EXPECT_EQ(t->Rows(), 1);
    }
}

// A table that only reads and writes cells answers the rest with error 438.
TEST(TablaDeCeldas, ATableWithoutTheOtherMembersSaysSo) {
    struct SoloCeldas : GrillaCeldas {
        int Rows() const override { return 2; }
        int Cols() const override { return 2; }
        int Row() const override { return 1; }
        std::string TextMatrix(int, int) const override { return {}; }
        void SetTextMatrix(int, int, const std::string&) override {}
    } t;
    EXPECT_EQ(Numero([&] { t.SetRows(3); }), 438);
    EXPECT_EQ(Numero([&] { t.SetRow(1); }), 438);
    EXPECT_EQ(Numero([&] { (void)t.Col(); }), 438);
    EXPECT_EQ(Numero([&] { t.SetCellBackColor(1); }), 438);
    EXPECT_EQ(Numero([&] { (void)t.CellForeColor(); }), 438);
}

TEST(TablaDeCeldas, CopiesReachAsFarAsBothTables) {
    FlexGrid g;
    g.SetRows(3);
    g.SetCols(3);
    g.SetRow(2);
    g.setObjectName("MSFlexGridDif");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, std::to_string(r) + std::to_string(c));
    const GrillaMemoria copia(g);
    EXPECT_EQ(copia.Row(), 2);
    // The name goes with a whole copy; copying cells leaves it.
    EXPECT_EQ(copia.Nombre(), "MSFlexGridDif");
    EXPECT_EQ(copia.TextMatrix(2, 1), "21");
    GrillaMemoria chica(2, 5);
    chica.SetFila(1, {"a", "b", "c", "d", "e", "f"});
    platform::ui::CopiaCeldas(g, chica);
    EXPECT_EQ(chica.TextMatrix(1, 2), "12");
    EXPECT_EQ(chica.TextMatrix(1, 3), "d");  // beyond the grid: kept
    EXPECT_EQ(chica.TextMatrix(1, 4), "e");
    EXPECT_EQ(chica.Nombre(), "");
}

}  // namespace
