// FlexGrid as the in-place editing of the item window drives it: fixed rows
// and columns the user cannot enter, rows added and removed with their texts
// and colours, the cell's place in twips and TopRow, and the grid's events
// (LeaveCell before the move, EnterCell after; keys swallowed by KeyDown;
// typed characters reach KeyPress and never move the cell).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "platform/vb/error.h"

namespace {

using platform::ui::FlexGrid;

long Numero(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}

// A grid of `filas` x `cols` whose cell (r, c) reads "r.c", shown and focused.
struct Grilla {
    FlexGrid g;
    Grilla(int filas, int cols) {
        g.SetCols(cols);
        g.SetRows(filas);
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < cols; ++c) g.SetTextMatrix(r, c, std::to_string(r) + "." + std::to_string(c));
        g.SetBorderStyle(0);
        g.resize(400, 200);
        g.show();
        QApplication::setActiveWindow(&g);
        g.setFocus();
        QApplication::processEvents();
    }
    void Tecla(Qt::Key k) {
        QTest::keyClick(&g, k);
        QApplication::processEvents();
    }
};

TEST(FlexGridEdicion, CeldasFijasNoSeEligen) {
    struct Caso {
        int fixedCols;
        int fila, col;
        Qt::Key tecla;
        int filaEsperada, colEsperada;
    };
    // Up from the first data row and Left from the first free column stay; with
    // no fixed column, column 0 can be entered.
    const std::vector<Caso> casos = {
        {1, 1, 1, Qt::Key_Up, 1, 1},
        {1, 2, 1, Qt::Key_Left, 2, 1},
        {0, 2, 1, Qt::Key_Left, 2, 0},
        {0, 1, 0, Qt::Key_Up, 1, 0},
        {1, 2, 2, Qt::Key_Up, 1, 2},
    };
    for (const auto& c : casos) {
        Grilla t(4, 3);
        t.g.SetFixedCols(c.fixedCols);
        t.g.SetRow(c.fila);
        t.g.SetCol(c.col);
        QApplication::processEvents();
        t.Tecla(c.tecla);
        EXPECT_EQ(t.g.Row(), c.filaEsperada) << c.fixedCols << " " << c.fila << "," << c.col;
        EXPECT_EQ(t.g.Col(), c.colEsperada) << c.fixedCols << " " << c.fila << "," << c.col;
    }
    // The fixed colours follow the counts.
    FlexGrid g;
    g.SetCols(3);
    g.SetRows(3);
    g.SetFixedCols(0);
    EXPECT_EQ(g.ColorDeCelda(1, 0), g.BackColor());
    EXPECT_EQ(g.ColorDeCelda(0, 0), g.BackColorFixed());
    g.SetFixedRows(2);
    EXPECT_EQ(g.ColorDeCelda(1, 1), g.BackColorFixed());
    EXPECT_EQ(g.Row(), 2);  // the current cell left the fixed rows
    EXPECT_EQ(Numero([&] { g.SetFixedRows(4); }), 380);
    EXPECT_EQ(Numero([&] { g.SetFixedCols(-1); }), 380);
}

TEST(FlexGridEdicion, FilasAgregadasYQuitadas) {
    FlexGrid g;
    g.SetCols(3);
    g.SetRows(3);
    g.SetTextMatrix(1, 0, "a");
    g.SetTextMatrix(2, 0, "b");
    g.SetRow(2);
    g.SetCol(1);
    g.SetCellBackColor(0x00FF00);
    // Inserted at row 2: the former row 2 moves to 3 with its colour; the
    // current row keeps its number.
    g.AddItem("x\ty", 2);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 0), "x");
    EXPECT_EQ(g.TextMatrix(2, 1), "y");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 0), "b");
    EXPECT_EQ(g.ColorDeCelda(3, 1), 0x00FF00);
    EXPECT_EQ(g.ColorDeCelda(2, 1), g.BackColor());
    EXPECT_EQ(g.Row(), 2);
    // At the end, more pieces than columns: the extra ones are dropped.
    g.AddItem("p\tq\tr\ts");
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(4, 2), "r");
    // Removing shifts the rows up.
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 0), "x");
    EXPECT_EQ(g.TextMatrix(2, 0), "b");
    EXPECT_EQ(g.ColorDeCelda(2, 1), 0x00FF00);
    g.SetRow(3);
    g.RemoveItem(3);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);  // the current row was past the end
    EXPECT_EQ(Numero([&] { g.AddItem("", 4); }), 30009);
    EXPECT_EQ(Numero([&] { g.RemoveItem(3); }), 30009);
    g.RemoveItem(2);
    // The last row that is not fixed cannot go.
    EXPECT_EQ(Numero([&] { g.RemoveItem(1); }), 30015);
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGridEdicion, LugarDeLaCeldaEnTwipsYTopRow) {
    Grilla t(30, 3);
    auto& g = t.g;
    g.SetColWidth(0, 1500);
    g.SetColWidth(1, 3000);
    g.SetColWidth(2, 900);
    const long alto = g.RowHeight(1);
    g.SetRow(3);
    g.SetCol(2);
    QApplication::processEvents();
    EXPECT_EQ(g.CellLeft(), 4500);
    EXPECT_EQ(g.CellTop(), 3 * alto);
    EXPECT_EQ(g.CellWidth(), 900 - 15);  // the grid line takes a pixel
    EXPECT_EQ(g.CellHeight(), alto - 15);
    EXPECT_EQ(g.Height(), 200 * 15);
    EXPECT_EQ(g.Width(), 400 * 15);
    EXPECT_EQ(g.TopRow(), 1);
    // Scrolled: the rows from TopRow on are shown from the top.
    g.SetTopRow(5);
    EXPECT_EQ(g.TopRow(), 5);
    g.SetRow(6);
    EXPECT_EQ(g.CellTop(), alto);
    g.SetTopRow(1);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.CellTop(), 6 * alto);
    EXPECT_EQ(Numero([&] { g.SetTopRow(30); }), 30009);
}

TEST(FlexGridEdicion, EventosDeCeldaFocoYTeclas) {
    Grilla t(4, 3);
    auto& g = t.g;
    std::vector<std::string> eventos;
    auto celda = [&] { return std::to_string(g.Row()) + "," + std::to_string(g.Col()); };
    QObject::connect(&g, &FlexGrid::LeaveCell, [&] { eventos.push_back("Leave " + celda()); });
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { eventos.push_back("Enter " + celda()); });
    bool trague = false;
    QObject::connect(&g, &FlexGrid::KeyDown, [&](int& k, int shift) {
        eventos.push_back("KeyDown " + std::to_string(k) + "/" + std::to_string(shift));
        if (trague) k = 0;
    });
    QObject::connect(&g, &FlexGrid::KeyPress, [&](int& a) { eventos.push_back("KeyPress " + std::to_string(a)); });
    QObject::connect(&g, &FlexGrid::DblClick, [&] { eventos.push_back("DblClick"); });
    QObject::connect(&g, &FlexGrid::GotFocus, [&] { eventos.push_back("GotFocus"); });

    // Moved by code: Leave with the old cell, Enter with the new one; the same
    // cell again raises nothing.
    g.SetRow(2);
    g.SetRow(2);
    EXPECT_EQ(eventos, (std::vector<std::string>{"Leave 1,1", "Enter 2,1"}));
    QApplication::processEvents();
    eventos.clear();
    // By the keys: KeyDown first, then the move.
    t.Tecla(Qt::Key_Right);
    EXPECT_EQ(eventos, (std::vector<std::string>{"KeyDown 39/0", "Leave 2,1", "Enter 2,2"}));
    eventos.clear();
    // A swallowed arrow does not move.
    trague = true;
    t.Tecla(Qt::Key_Down);
    trague = false;
    EXPECT_EQ(eventos, (std::vector<std::string>{"KeyDown 40/0"}));
    EXPECT_EQ(celda(), "2,2");
    eventos.clear();
    // A typed letter reaches KeyPress and does not search the grid ("3.2" is below).
    t.Tecla(Qt::Key_3);
    EXPECT_EQ(eventos, (std::vector<std::string>{"KeyDown 51/0", "KeyPress 51"}));
    EXPECT_EQ(celda(), "2,2");
    eventos.clear();
    // The Shift key itself comes first, as its own key-down.
    QTest::keyClick(&g, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(eventos, (std::vector<std::string>{"KeyDown 16/1", "KeyDown 13/1", "KeyPress 13"}));
    eventos.clear();
    // Double-click on a cell.
    const QRect r = g.visualRect(g.model()->index(1, 1));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    ASSERT_FALSE(eventos.empty());
    EXPECT_EQ(eventos.back(), "DblClick");
    EXPECT_EQ(celda(), "1,1");
    // Focus back from another widget.
    QWidget otro;
    otro.setFocusPolicy(Qt::StrongFocus);
    otro.show();
    QApplication::setActiveWindow(&otro);
    otro.setFocus();
    QApplication::processEvents();
    eventos.clear();
    QApplication::setActiveWindow(&g);
    g.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(eventos, (std::vector<std::string>{"GotFocus"}));
}

TEST(FlexGridEdicion, FocoTrasUnaFilaAgregadaPorCodigo) {
    // The row set by code right before the grid takes the focus stays current.
    Grilla t(3, 2);
    QWidget otro;
    otro.setFocusPolicy(Qt::StrongFocus);
    otro.show();
    QApplication::setActiveWindow(&otro);
    otro.setFocus();
    QApplication::processEvents();
    auto& g = t.g;
    g.SetRows(g.Rows() + 1);
    g.SetRow(g.Rows() - 1);
    QApplication::setActiveWindow(&g);
    g.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.currentIndex().row(), 3);
}

TEST(FlexGridEdicion, ColorDelTextoDeUnaCelda) {
    FlexGrid g;
    g.SetCols(3);
    g.SetRows(3);
    EXPECT_EQ(g.CellForeColor(), -1);
    EXPECT_EQ(g.ColorTextoDeCelda(1, 1), g.ForeColor());
    EXPECT_EQ(g.ColorTextoDeCelda(0, 1), g.ForeColorFixed());
    g.SetRow(2);
    g.SetCol(2);
    g.SetCellForeColor(0x0000FF);  // red
    EXPECT_EQ(g.CellForeColor(), 0x0000FF);
    EXPECT_EQ(g.ColorTextoDeCelda(2, 2), 0x0000FF);
    EXPECT_EQ(g.model()->data(g.model()->index(2, 2), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // The colour moves with its row; a new table drops it.
    g.AddItem("", 1);
    EXPECT_EQ(g.ColorTextoDeCelda(3, 2), 0x0000FF);
    g.Fill(2, 2, {"", "A", "1", "x"});
    EXPECT_EQ(g.ColorTextoDeCelda(1, 1), g.ForeColor());
}

}  // namespace
