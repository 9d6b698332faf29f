// The spreadsheet editor over a query of the demo database: rows and columns
// shown, nothing editable, and a picture of it in the build folder.
#include "platform/suite/spreadsheet_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/ui/flex_grid.h"
#include "support/test_db.h"
#include "support/app.h"
#include "support/pictures.h"

namespace {

using platform::suite::EditorPlanilla;

using testsupport::App;

// The expected content of a grid, taken from the query apart from the editor; filas holds the rows
// without a heading.
struct Filas {
    std::vector<std::string> columnas;
    std::vector<std::vector<std::string>> filas;
};

// Runs the query on a connection of its own and turns each value into text with AsText, the form
// the grid's cells are compared with. The names are read before the loop over rows, so a query
// without rows still gives its columns.
Filas Consulta(const testsupport::TestDatabase& db, const std::string& sql) {
    ado::Connection cn = db.Open();
    ado::Recordset rs;
    rs.Open(sql, cn);
    Filas f;
    for (long i = 0; i < rs.GetFields().Count(); ++i) f.columnas.push_back(rs(i).Name());
    for (; !rs.Eof(); rs.MoveNext()) {
        auto& fila = f.filas.emplace_back();
        for (long i = 0; i < rs.GetFields().Count(); ++i) fila.push_back(rs(i).GetValue().AsText());
    }
    return f;
}

TEST(EditorPlanilla, ShowsTheArticlesViewReadOnlyUnderItsKey) {
    // Comes before any window is made, since Qt widgets need a living application object.
    App();
    testsupport::TestDatabase db;
    const Filas esperado = Consulta(db, "SELECT * FROM vt_pl_articulos");
    ASSERT_GE(esperado.filas.size(), 2u);
    // The key is already the first column of the view, so the grid's columns can be compared with
    // the query's by the same index.
    ASSERT_EQ(esperado.columnas.front(), "Articulo");

    EditorPlanilla& editor = platform::suite::gEditorPlanilla();
    EXPECT_EQ(&editor, &platform::suite::gEditorPlanilla());  // one shared window
    editor.Abrir("SELECT * FROM vt_pl_articulos", db.connectionString(), "Artículos", "ARTICULO");
    platform::ui::FlexGrid& g = editor.Grilla();

    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle(), "Artículos");
    // The key "ARTICULO" finds the column "Articulo": it is the fixed column.
    ASSERT_EQ(g.Rows(), static_cast<int>(esperado.filas.size()) + 1);
    ASSERT_EQ(g.Cols(), static_cast<int>(esperado.columnas.size()));
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(0, c), esperado.columnas[c]);
    // Row 0 holds the headings, so grid row r shows query row r - 1.
    for (int r = 1; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            EXPECT_EQ(g.TextMatrix(r, c), esperado.filas[r - 1][c]) << r << "," << c;
        }
    }
    for (int c = 0; c < g.Cols(); ++c) EXPECT_GT(g.ColWidth(c), 0) << c;

    // Read-only: no cell can be edited, by keys or by a double click.
    EXPECT_EQ(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < g.Cols(); ++c) {
        EXPECT_FALSE(g.model()->flags(g.model()->index(1, c)).testFlag(Qt::ItemIsEditable)) << c;
    }
    // The model itself must refuse the change, not only the view.
    EXPECT_FALSE(g.model()->setData(g.model()->index(1, 1), "x"));
    // From here real input is tried: typing, F2, Return and a double click, the usual ways to open
    // a cell editor in a Qt view.
    editor.activateWindow();
    g.setFocus();
    g.SetRow(1);
    g.SetCol(1);
    const std::string antes = g.TextMatrix(1, 1);
    QTest::keyClicks(&g, "ZZZ");
    QTest::keyClick(&g, Qt::Key_F2);
    QTest::keyClick(&g, Qt::Key_Return);
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid.
    const QRect celda = g.visualRect(g.model()->index(1, 1));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, celda.center());
    // Qt makes a cell's editor a child of the viewport, so an open one would be found here.
    EXPECT_TRUE(g.viewport()->findChildren<QLineEdit*>().isEmpty());  // no cell editor opened
    EXPECT_EQ(g.TextMatrix(1, 1), antes);

    // The picture, for a person to look at.
    const QString carpeta = testsupport::CarpetaDeFotos();
    const QImage imagen = editor.grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    EXPECT_TRUE(imagen.save(carpeta + "EditorPlanilla.png", "PNG"));

    // editor and g refer to the shared window and must not be used after this call.
    platform::suite::LiberaEditorPlanilla();
    platform::suite::LiberaEditorPlanilla();  // none left: nothing to do
}

// The key column appears only in the ORDER BY, so the result does not hold it and the grid needs a
// column of its own to fix.
TEST(EditorPlanilla, WithoutTheKeyColumnTheFixedColumnNumbersTheRows) {
    App();
    testsupport::TestDatabase db;
    const std::string sql = "SELECT Descripcion, Costo FROM vt_pl_articulos ORDER BY Articulo";
    const Filas esperado = Consulta(db, sql);
    ASSERT_FALSE(esperado.filas.empty());

    EditorPlanilla editor;
    editor.Abrir(sql, db.connectionString(), "Costos", "ARTICULO");
    const platform::ui::FlexGrid& g = editor.Grilla();
    // Two columns from the query and the numbering column in front, which has an empty heading.
    ASSERT_EQ(g.Cols(), 3);
    ASSERT_EQ(g.Rows(), static_cast<int>(esperado.filas.size()) + 1);
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.TextMatrix(0, 1), "Descripcion");
    EXPECT_EQ(g.TextMatrix(0, 2), "Costo");
    for (int r = 1; r < g.Rows(); ++r) {
        EXPECT_EQ(g.TextMatrix(r, 0), std::to_string(r));
        // The numbering column shifts the query's columns by one, so grid column 1 is query column
        // 0.
        EXPECT_EQ(g.TextMatrix(r, 1), esperado.filas[r - 1][0]);
        EXPECT_EQ(g.TextMatrix(r, 2), esperado.filas[r - 1][1]);
    }

    // A query with no rows shows the heading alone.
    editor.Abrir("SELECT Articulo, Descripcion FROM vt_pl_articulos WHERE 1 = 0", db.connectionString(), "Vacía",
                 "articulo");
    EXPECT_EQ(g.Rows(), 1);
    // Here the key is found in the result, whatever its case, so no numbering column is added. The
    // same window is used again, and nothing of the earlier query may remain.
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.TextMatrix(0, 0), "Articulo");
    EXPECT_EQ(g.TextMatrix(0, 1), "Descripcion");
    EXPECT_EQ(editor.windowTitle(), "Vacía");
}

// A first query fills the window, and its row count and title are the state that both failures
// must leave alone.
TEST(EditorPlanilla, AFailingQueryOrConnectionRaisesAndLeavesTheWindowAsItWas) {
    App();
    testsupport::TestDatabase db;
    EditorPlanilla editor;
    editor.Abrir("SELECT Articulo, Descripcion FROM vt_pl_articulos", db.connectionString(), "Artículos", "Articulo");
    const int filas = editor.Grilla().Rows();

    EXPECT_THROW(editor.Abrir("SELECT * FROM tabla_que_no_existe", db.connectionString(), "Otra", "x"), ado::Error);
    // SQLite creates a missing database file but not the folders above it, so this connection
    // cannot open.
    EXPECT_THROW(editor.Abrir("SELECT 1", "Provider=SQLite;Data Source=" + db.folder().file("no/hay/base.db") + ";",
                              "Otra", "x"),
                 ado::Error);
    // The failed calls asked for the title "Otra"; the old title shows that nothing was changed
    // before the error was raised.
    EXPECT_EQ(editor.Grilla().Rows(), filas);
    EXPECT_EQ(editor.windowTitle(), "Artículos");
}

}  // namespace
