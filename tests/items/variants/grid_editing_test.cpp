// Editing the variant grid as the operator does, with real keys and mouse:
// which cells open the editor in each mode and with what text, the Enter
// walk, Escape, Down, separators typed into text, the double click on the web
// flag, Delete, Insert, the drag fill of procedence mode, and the bar-code
// check as a table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "items/variants/variant_editing.h"
#include "platform/util/regional.h"
#include "variants_fixture.h"
#include "support/pictures.h"

namespace {

using items::variantes::FrmArtTalles;
using testing::ElementsAre;
namespace ui = platform::ui;

class EdicionGrilla : public variantstest::VentanaVariantes {
protected:
    ui::FlexGrid& G() { return *w_->MSFlexGrid1; }
    QLineEdit& E() { return *w_->txtEdit; }
    void Celda(int r, int c) {
        G().SetRow(r);
        G().SetCol(c);
        Espera();
    }
    std::string T(int r, int c) { return platform::text::Trim(G().TextMatrix(r, c)); }
    bool Abierto() { return !E().isHidden(); }
    // The procedence parent CAMISA and `n` articles tied to it.
    void Camisas(int n) {
        CatalogosDemo();
        Articulo("CAMISA", "CAMISA LISA", "UN", {}, "URL1 = '0'");
        for (int i = 1; i <= n; ++i)
            Articulo("C-" + std::to_string(i), "CAMISA " + std::to_string(i), "UN", {},
                     "URL1 = '1', SexoDefault = 'H', TalleDefault = 'M', ColorDefault = 'COLOR" + std::to_string(i) +
                         "', Procedencia = " + Lit(K("CAMISA")));
    }
    // A mouse event on the grid at a cell's centre; a move holding `botones`.
    void Raton(QEvent::Type tipo, int r, int c, Qt::MouseButtons botones = Qt::LeftButton) {
        const QPoint p = G().visualRect(G().model()->index(r, c)).center();
        const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(tipo, QPointF(p), QPointF(G().viewport()->mapToGlobal(p)), boton,
                      tipo == QEvent::MouseButtonRelease ? Qt::MouseButtons() : botones, Qt::NoModifier);
        QCoreApplication::sendEvent(G().viewport(), &e);
        Espera();
    }
    // A left-button drag from one cell down or up the grid to another.
    void Arrastra(int desdeFila, int desdeCol, int hastaFila, int hastaCol) {
        Raton(QEvent::MouseButtonPress, desdeFila, desdeCol);
        for (int r = desdeFila; r != hastaFila; r += hastaFila > desdeFila ? 1 : -1) Raton(QEvent::MouseMove, r, desdeCol);
        Raton(QEvent::MouseMove, hastaFila, hastaCol);
        Raton(QEvent::MouseButtonRelease, hastaFila, hastaCol);
    }
};

TEST(ReglasEdicion, EditableColumnsEnterWalkAndFillableColumns) {
    using items::variantes::ColumnaEditable;
    using items::variantes::DestinoEnter;
    using T = items::variantes::DestinoEnterVariante::Tipo;
    std::vector<int> procedencia, otro;
    for (int c = 0; c <= 10; ++c) {
        if (ColumnaEditable(c, true)) procedencia.push_back(c);
        if (ColumnaEditable(c, false)) otro.push_back(c);
    }
    EXPECT_THAT(procedencia, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(otro, ElementsAre(1, 3, 7, 8));
    struct Caso {
        int col;
        bool procedencia;
        T tipo;
        int destino;
    };
    const Caso casos[] = {{2, true, T::Columna, 4},      {4, true, T::Columna, 5}, {5, true, T::Columna, 6},
                          {6, true, T::Columna, 7},      {7, true, T::Columna, 8}, {8, true, T::FilaSiguiente, 2},
                          {1, true, T::Quieto, 0},       {3, true, T::Quieto, 0},  {7, false, T::FilaSiguiente, 7},
                          {8, false, T::Quieto, 0},      {3, false, T::Quieto, 0}, {1, false, T::Quieto, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.col) + (c.procedencia ? " procedence" : ""));
        const auto d = DestinoEnter(c.col, c.procedencia);
        EXPECT_EQ(d.tipo, c.tipo);
        if (d.tipo != T::Quieto) EXPECT_EQ(d.col, c.destino);
    }
    for (int c = 0; c <= 10; ++c) {
        EXPECT_EQ(items::variantes::columnaRellenable(c, true), c == 4 || c == 6) << c;
        EXPECT_FALSE(items::variantes::columnaRellenable(c, false)) << c;
    }
    EXPECT_EQ(items::variantes::BarraRepetida({"", "779", " 780", "", "779 ", "780"}), 1);
    EXPECT_EQ(items::variantes::BarraRepetida({"", "abc", "ABC"}), 1);
    EXPECT_EQ(items::variantes::BarraRepetida({"", "", "1", "2"}), -1);
}

// Types "A" on every column of row 1: the columns where the editor opened.
std::vector<int> Aperturas(ui::FlexGrid& g, QLineEdit& e) {
    std::vector<int> abiertas;
    for (int c = 1; c <= 10; ++c) {
        g.SetRow(1);
        g.SetCol(c);
        QApplication::processEvents();
        const std::string antes = g.TextMatrix(1, c);
        QTest::keyClicks(&g, "A");
        QApplication::processEvents();
        if (e.isHidden()) continue;
        abiertas.push_back(c);
        EXPECT_EQ(e.text().toStdString(), "A") << c;
        EXPECT_EQ(e.cursorPosition(), 1) << c;
        EXPECT_EQ(QApplication::focusWidget(), &e) << c;
        QTest::keyClick(&e, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(e.isHidden());
        EXPECT_EQ(g.TextMatrix(1, c), antes) << "Escape keeps the cell " << c;
    }
    // A control key brings the cell's text, caret at its end.
    for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return}) {
        g.SetRow(1);
        g.SetCol(3);
        QTest::keyClick(&g, tecla);
        QApplication::processEvents();
        EXPECT_FALSE(e.isHidden());
        EXPECT_EQ(e.text().toStdString(), g.TextMatrix(1, 3));
        EXPECT_EQ(e.cursorPosition(), e.text().size());
        QTest::keyClick(&e, Qt::Key_Escape);
        QApplication::processEvents();
    }
    return abiertas;
}

TEST_F(EdicionGrilla, AKeyOpensTheEditorOnColumnsOneThreeSevenAndEight) {
    Remera();
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    EXPECT_THAT(Aperturas(G(), E()), ElementsAre(1, 3, 7, 8));
    // Opening and Escape are no change of the grid's.
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(EdicionGrilla, InProcedenceModeAKeyOpensTheEditorOnColumnsOneToEight) {
    Camisas(2);
    FrmArtTalles& w = Muestra("CAMISA", "CAMISA LISA", true);
    EXPECT_THAT(Aperturas(G(), E()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(EdicionGrilla, EnterWalksTheRowAsTheModeSays) {
    Camisas(2);
    FrmArtTalles& w = Muestra("CAMISA", "CAMISA LISA", true);
    Celda(1, 2);
    QTest::keyClick(&G(), Qt::Key_Space);
    std::vector<std::string> paso;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(&E(), Qt::Key_Return);
        Espera();
        paso.push_back(std::to_string(G().Row()) + "," + std::to_string(G().Col()));
        QTest::keyClick(&G(), Qt::Key_Space);  // the next cell opened as a clerk goes on
        Espera();
    }
    EXPECT_THAT(paso, ElementsAre("1,4", "1,5", "1,6", "1,7", "1,8", "2,2"));
    QTest::keyClick(&E(), Qt::Key_Escape);
    // Columns 1 and 3 stay.
    for (const int c : {1, 3}) {
        Celda(1, c);
        QTest::keyClick(&G(), Qt::Key_Space);
        QTest::keyClick(&E(), Qt::Key_Return);
        Espera();
        EXPECT_EQ(G().Row(), 1);
        EXPECT_EQ(G().Col(), c);
    }
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(EdicionGrilla, EnterOnTheBarCodeGoesDownAndAddsARowOnlyAfterACode) {
    Remera();
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    ui::FlexGrid& g = G();
    const int filas = g.Rows();
    ASSERT_EQ(filas, 1 + 5 + 1);
    Celda(3, 7);
    QTest::keyClick(&g, Qt::Key_Space);
    QTest::keyClick(&E(), Qt::Key_Return);
    Espera();
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 7);
    // Another column stays where it is.
    Celda(3, 8);
    QTest::keyClick(&g, Qt::Key_Space);
    QTest::keyClick(&E(), Qt::Key_Return);
    Espera();
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 8);
    // The empty last row: nothing moves and nothing is added.
    Celda(filas - 1, 7);
    QTest::keyClick(&g, Qt::Key_Space);
    QTest::keyClick(&E(), Qt::Key_Return);
    Espera();
    EXPECT_EQ(g.Row(), filas - 1);
    EXPECT_EQ(g.Rows(), filas);
    // A last row with a code gets a row after it.
    g.SetTextMatrix(filas - 1, 2, "REM01|J|1|1");
    QTest::keyClick(&g, Qt::Key_Space);
    QTest::keyClick(&E(), Qt::Key_Return);
    Espera();
    EXPECT_EQ(g.Rows(), filas + 1);
    EXPECT_EQ(g.Row(), filas);
    EXPECT_EQ(g.Col(), 7);
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(EdicionGrilla, TypedTextKeepsItsSeparatorsAndDownWritesItGoingToColumnZero) {
    Remera();
    const platform::RegionalGuard regional(platform::Regional::DeLocale("es_AR.UTF-8"));
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    Celda(2, 3);
    QTest::keyClick(&G(), Qt::Key_1);
    QTest::keyClicks(&E(), ".5,");
    EXPECT_EQ(E().text().toStdString(), "1.5,");
    EXPECT_TRUE(w.HayCambios());
    QTest::keyClick(&E(), Qt::Key_Down);
    Espera();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(G().TextMatrix(2, 3), "1.5,");
    EXPECT_EQ(G().Row(), 3);
    EXPECT_EQ(G().Col(), 0);
    // "S.A." in a supplier code, then Up: written, one row up, same column.
    Celda(3, 8);
    QTest::keyClicks(&G(), "S");
    QTest::keyClicks(&E(), ".A.");
    QTest::keyClick(&E(), Qt::Key_Up);
    Espera();
    EXPECT_EQ(G().TextMatrix(3, 8), "S.A.");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 8);
    // Escape after typing leaves the cell as it was.
    Celda(4, 3);
    const std::string antes = G().TextMatrix(4, 3);
    QTest::keyClicks(&G(), "X");
    QTest::keyClicks(&E(), "YZ");
    QTest::keyClick(&E(), Qt::Key_Escape);
    Espera();
    EXPECT_EQ(G().TextMatrix(4, 3), antes);
    // A click elsewhere writes an open edit.
    Celda(4, 3);
    QTest::keyClicks(&G(), "Q");
    const QRect otra = G().visualRect(G().model()->index(5, 3));
    QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, otra.center());
    Espera();
    EXPECT_EQ(G().TextMatrix(4, 3), "Q");
}

TEST_F(EdicionGrilla, TheBarCodeCheckKeepsTheEditorOpenOnARefusal) {
    Remera();
    Articulo("OTRO", "OTRO ARTICULO", "UN", "7790000000999");
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    Celda(2, 7);
    QTest::keyClick(&G(), Qt::Key_7);
    QTest::keyClicks(&E(), "790000000999");
    Aviso("Ya se informo el codigo de barras ingresado.\r\nArticulo : OTRO - OTRO ARTICULO\r\nCodigo de Barra : "
          "7790000000999");
    QTest::keyClick(&E(), Qt::Key_Return);
    Espera();
    EXPECT_TRUE(Abierto());
    EXPECT_EQ(E().text().toStdString(), "7790000000999");
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(T(2, 7), "");
    // A code nobody carries goes.
    E().setText("7790000000111");
    QTest::keyClick(&E(), Qt::Key_Return);
    Espera();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(T(2, 7), "7790000000111");
    EXPECT_EQ(G().Row(), 3);
    EXPECT_TRUE(w.HayCambios());
}

TEST_F(EdicionGrilla, ADoubleClickTurnsTheWebFlagAndOpensOtherCells) {
    Camisas(2);
    FrmArtTalles& w = Muestra("CAMISA", "CAMISA LISA", true);
    ASSERT_EQ(T(1, 2), "C-1");
    ASSERT_EQ(T(2, 2), "C-2");
    Celda(1, 1);
    ASSERT_EQ(G().CellBackColor(), 65280);
    emit G().DblClick();
    EXPECT_EQ(G().TextMatrix(1, 1), "NO");
    G().SetRow(1);
    G().SetCol(1);
    EXPECT_EQ(G().CellBackColor(), 255);
    EXPECT_TRUE(w.HayCambios());
    // A red cell: nothing.
    emit G().DblClick();
    EXPECT_EQ(G().TextMatrix(1, 1), "NO");
    EXPECT_FALSE(Abierto());
    // Another cell opens with its text.
    Celda(1, 3);
    emit G().DblClick();
    Espera();
    EXPECT_TRUE(Abierto());
    EXPECT_EQ(E().text().toStdString(), G().TextMatrix(1, 3));
    QTest::keyClick(&E(), Qt::Key_Escape);
    // A suspended row's cells are red: nothing opens.
    G().SetTextMatrix(2, 10, "1");
    w.colorearFila(2);
    Celda(2, 3);
    emit G().DblClick();
    Espera();
    EXPECT_FALSE(Abierto());
}

TEST_F(EdicionGrilla, DeleteSuspendsTheRowsOwnArticleOnlyAndRemovesTheRow) {
    Remera();
    // An article carrying as its bar code the code of an unsaved row.
    Articulo("OTRO", "OTRO ARTICULO", "UN", "REM01|J|1|9");
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    ui::FlexGrid& g = G();
    const int ultima = g.Rows() - 1;
    g.SetTextMatrix(ultima, 2, "REM01|J|1|9");
    g.SetRows(g.Rows() + 1);
    g.SetTextMatrix(g.Rows() - 1, 2, "REM01|J|1|8");
    g.SetRows(g.Rows() + 1);
    ASSERT_EQ(T(1, 2), "REM01|H|2|1");
    const int filas = g.Rows();

    // A saved variant: suspended in the database, its row gone.
    Celda(1, 3);
    QTest::keyClick(&g, Qt::Key_Delete);
    Espera();
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "SUSPENDIDO"), "True");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "SuspendidoC"), "True");
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "SuspendidoV"), "True");
    EXPECT_EQ(g.Rows(), filas - 1);
    EXPECT_NE(T(1, 2), "REM01|H|2|1");

    // Unsaved rows, one whose code is the other article's bar code: only removed.
    const std::vector<std::string> antes = Tabla("Quendaril");
    for (const char* codigo : {"REM01|J|1|9", "REM01|J|1|8"}) {
        SCOPED_TRACE(codigo);
        int fila = 0;
        for (int r = 1; r < g.Rows(); ++r)
            if (T(r, 2) == codigo) fila = r;
        ASSERT_GT(fila, 0);
        const int n = g.Rows();
        Celda(fila, 3);
        QTest::keyClick(&g, Qt::Key_Delete);
        Espera();
        EXPECT_EQ(g.Rows(), n - 1);
    }
    EXPECT_EQ(Tabla("Quendaril"), antes);
    EXPECT_EQ(DeArticulo("OTRO", "SUSPENDIDO"), "False");

    // A row without a code: nothing.
    const int n = g.Rows();
    Celda(n - 1, 3);
    QTest::keyClick(&g, Qt::Key_Delete);
    Espera();
    EXPECT_EQ(g.Rows(), n);
    // Delete and Insert are no change of the grid's.
    EXPECT_FALSE(w.HayCambios());

    // Insert puts an empty row at the current one.
    Celda(2, 3);
    const std::string segunda = T(2, 2);
    QTest::keyClick(&g, Qt::Key_Insert);
    Espera();
    EXPECT_EQ(g.Rows(), n + 1);
    EXPECT_EQ(T(2, 2), "");
    EXPECT_EQ(T(3, 2), segunda);
}

TEST_F(EdicionGrilla, DeleteLeavesTheOnlyDataRow) {
    CatalogosDemo();
    Articulo("REM01", "REMERA LISA", "UN");
    Variante({"REM01|H|2|1", "H", "M", "BLANCO"});
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    ui::FlexGrid& g = G();
    // The variant and the empty row; with the empty row gone, the one row stays.
    g.SetRows(2);
    ASSERT_EQ(T(1, 2), "REM01|H|2|1");
    Celda(1, 3);
    QTest::keyClick(&g, Qt::Key_Delete);
    Espera();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(DeArticulo("REM01|H|2|1", "SUSPENDIDO"), "False");
    (void)w;
}

TEST_F(EdicionGrilla, TheDragFillCopiesTheAnchorDownItsColumnInProcedenceModeOnly) {
    Camisas(5);
    FrmArtTalles& w = Muestra("CAMISA", "CAMISA LISA", true);
    ui::FlexGrid& g = G();
    ASSERT_GE(g.Rows(), 1 + 5 + 1);
    const std::vector<std::string> antes = Filas();
    // Column 5 fills nothing; a release in another column fills nothing.
    Arrastra(2, 5, 5, 5);
    Arrastra(2, 6, 5, 5);
    EXPECT_EQ(Filas(), antes);
    EXPECT_FALSE(w.HayCambios());

    Arrastra(2, 6, 5, 6);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(T(r, 6), r == 1 ? "COLOR1" : "COLOR2") << r;
    EXPECT_TRUE(w.HayCambios());
    // Sex upwards from row 4 to row 2, the procedence text following it.
    g.SetTextMatrix(4, 4, "M");
    Arrastra(4, 4, 2, 4);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(T(r, 4), r >= 2 && r <= 4 ? "M" : "H") << r;
    EXPECT_EQ(T(3, 9), T(4, 9));
    EXPECT_NE(T(3, 9), T(1, 9));

    EXPECT_TRUE(w.grab().toImage().save(
        testsupport::CarpetaDeFotos() + "frmArtTalles_drag_fill.png", "PNG"));
    // The fill is the operator's change: "&Salir" asks, and the save writes it.
    op_.AnswerMsgBox(ui::vbNo).Text("Esta seguro que desea salir sin grabar?");
    w.cmdSalir->click();
    EXPECT_TRUE(w.isVisible());
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_FALSE(w.HayCambios());
    EXPECT_EQ(DeArticulo("C-3", "ColorDefault"), "COLOR2");
    EXPECT_EQ(DeArticulo("C-3", "SexoDefault"), "M");
}

TEST_F(EdicionGrilla, OutsideProcedenceModeADragFillsNothing) {
    Remera();
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    const std::vector<std::string> antes = Filas();
    Arrastra(2, 6, 5, 6);
    Arrastra(2, 4, 4, 4);
    EXPECT_EQ(Filas(), antes);
    EXPECT_FALSE(w.HayCambios());
}

TEST_F(EdicionGrilla, TheBarCodeCheckAsATable) {
    Remera();
    Articulo("OTRO", "OTRO ARTICULO", "UN", "7790000000999");
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    ui::FlexGrid& g = G();
    ASSERT_EQ(T(1, 2), "REM01|H|2|1");
    ASSERT_EQ(T(1, 7), "7792005120014");
    struct Caso {
        const char* que;
        int fila;
        const char* barra;
        std::vector<std::pair<int, std::string>> celdas;  // column 7 of rows, set first
        std::string aviso;                                // empty: accepted
    };
    const Caso casos[] = {
        {"blank", 2, "  ", {}, ""},
        {"the row's own article's", 1, " 7792005120014 ", {}, ""},
        {"nobody's", 2, "7790000000111", {}, ""},
        {"another article's", 2, "7790000000999", {},
         "Ya se informo el codigo de barras ingresado.\r\nArticulo : OTRO - OTRO ARTICULO\r\nCodigo de Barra : "
         "7790000000999"},
        {"another variant's", 2, "7792005120014", {},
         "Ya se informo el codigo de barras ingresado.\r\nArticulo : " + T(1, 2) + " - " + T(1, 3) +
             "\r\nCodigo de Barra : 7792005120014"},
        {"two rows sharing one, whatever is passed", 4, "7790000000111", {{3, "ABC"}, {5, " abc "}},
         "Ya se informo el codigo de barras ingresado.\r\nArticulo : " + T(3, 2) + " - " + T(3, 3) +
             "\r\nCodigo de Barra : 7790000000111"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        for (int r = 2; r < g.Rows(); ++r) g.SetTextMatrix(r, 7, "");
        for (const auto& [fila, barra] : c.celdas) g.SetTextMatrix(fila, 7, barra);
        g.SetRow(c.fila);
        if (!c.aviso.empty()) Aviso(c.aviso);
        EXPECT_EQ(w.validarCodigoBarra(c.barra, false), c.aviso.empty());
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
}

}  // namespace

namespace {

// The clerk's walk: every editable cell of every row opened with its own text
// and confirmed with Enter, then "Grabar": the variants stored as the window
// stores them come out unchanged.
TEST_F(EdicionGrilla, WalkingEveryCellAndSavingChangesNothing) {
    CatalogosDemo();
    Articulo("REM01", "REMERA LISA", "UN");
    Variante({"REM01|H|2|1", "H", "M", "BLANCO", false, "1", "7792005120014", "REMERA LISA H M BLANCO"});
    Variante({"REM01|H|3|1", "H", "L", "BLANCO", false, "0", "7792005120038", "REMERA LISA H L BLANCO"});
    Variante({"REM01|M|1|3", "M", "S", "ROJO", false, "0", "", "REMERA LISA M S ROJO"});
    Ejecuta("UPDATE Quendaril SET CodigoArtProveedor = 'RL-' || SUBSTR(IDARTICULO, 7) WHERE IDARTICULO LIKE 'REM01|%'");
    const std::vector<std::string> antes = Tabla("Quendaril");
    FrmArtTalles& w = Muestra("REM01", "REMERA LISA");
    ui::FlexGrid& g = G();
    ASSERT_EQ(g.Rows(), 1 + 3 + 1);
    for (int r = 1; r <= 3; ++r)
        for (const int c : {1, 3, 7, 8}) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            Celda(r, c);
            QTest::keyClick(&g, Qt::Key_Return);
            Espera();
            ASSERT_TRUE(Abierto());
            QTest::keyClick(&E(), Qt::Key_Return);
            Espera();
            EXPECT_FALSE(Abierto());
        }
    EXPECT_FALSE(w.HayCambios());
    Aviso("Grabado correctamente!");
    w.cmdGrabarArticulos->click();
    EXPECT_EQ(Tabla("Quendaril"), antes);
}

}  // namespace
