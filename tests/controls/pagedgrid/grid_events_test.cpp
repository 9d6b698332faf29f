// The inner grid's and the edit box's events on an offscreen grid of three
// pages: keys that turn pages, a host that changes or clears the key code,
// narrow columns, the current-cell paint and the order of the events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "controls/pagedgrid/bv_db_grid.h"
#include "platform/ui/keys.h"
#include "platform/util/text.h"
#include "session/config_fixture.h"

namespace {

using controls::pagedgrid::BvDbGrid;
namespace ui = platform::ui;

// Gives each test a shown grid over twelve articles in pages of four: P0001 to P0004, P0005 to
// P0008 and P0009 to P0012. The helpers place the current cell and press keys on the inner grid,
// and the tests then read the page, the counters, the colours and the events from the outer one.
class Teclas : public sessiontest::ConBaseDeDatos {
protected:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        Ejecuta("BEGIN TRANSACTION");
        for (int i = 1; i <= 12; ++i) {
            char cod[32];
            // Zero padding makes the text order of the codes equal to their numeric order, which
            // the page contents rely on.
            std::snprintf(cod, sizeof cod, "P%04d", i);
            Ejecuta(std::string("INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES ('") + cod +
                    "', 'PRUEBA " + cod + "', 'UN', 1)");
        }
        Ejecuta("COMMIT TRANSACTION");
        g = std::make_unique<BvDbGrid>();
        g->resize(1000, 420);
        g->show();
        g->SetPrimaryKey("Articulo");
        g->SetPageSize(4L);
        g->Setsql("SELECT * FROM vt_pl_articulos WHERE Descripcion LIKE 'PRUEBA%' ORDER BY Articulo");
        g->pColorIntercalado = true;
        // Key, page size, query and shading are all set first, so this one load already uses them.
        g->LoadBvDBGrid();
        QApplication::processEvents();
    }
    void TearDown() override {
        // Destroys the grid before the base is torn down; left to the fixture's destructor it
        // would outlive that step.
        g.reset();
        ConBaseDeDatos::TearDown();
    }

    ui::FlexGrid& G() { return *g->MsFlexGrid; }
    // The operator puts the current cell on (r, c).
    void En(int r, int c = 1) {
        // Lets pending events finish first, so that work left by an earlier key cannot move the
        // cell again afterwards.
        QApplication::processEvents();
        G().setCurrentIndex(G().model()->index(r, c));
    }
    void Tecla(Qt::Key k) {
        QTest::keyClick(&G(), k);
        QApplication::processEvents();
    }
    // Rows counts the header at row 0, so a full page of four has Rows() 5 and its last row is 4.
    int Ultima() { return G().Rows() - 1; }

    std::unique_ptr<BvDbGrid> g;
};

TEST_F(Teclas, PaginasConLasFlechasYLasTeclasDePagina) {
    ASSERT_EQ(g->UltimaPagina(), 3);
    En(Ultima());
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 1) << "one Down on the last row only counts";
    EXPECT_EQ(g->ContAbajo(), 1);
    Tecla(Qt::Key_Down);
    // The second Down on the last row turns the page, and the count starts again from zero.
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->ContAbajo(), 0);

    // Up resets the count: the page turns on the second Down after it.
    En(Ultima());
    Tecla(Qt::Key_Down);
    // Up also leaves the last row, which is why the cell is put back there before the next Down.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(g->ContAbajo(), 0);
    En(Ultima());
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 3);
    // The last page's last row counts and turns nothing.
    En(Ultima());
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 3);
    // The second Down clears the count even though there is no further page to turn to.
    EXPECT_EQ(g->ContAbajo(), 0);

    // Up twice on the first row: the page before.
    En(1);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(g->ContArriba(), 1);
    EXPECT_EQ(g->PaginaActual(), 3);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(g->PaginaActual(), 2);
    // Page 2 begins after the first four articles, so its first row is the fifth.
    EXPECT_EQ(platform::text::Trim(G().TextMatrix(1, 1)), "P0005");

    struct Paso {
        Qt::Key tecla;
        long pagina;
    };
    // Starting on page 2, a single press is enough, unlike the arrows. The repeated keys at pages
    // 1 and 3 check that paging stops at both ends.
    for (const Paso& p : std::vector<Paso>{{Qt::Key_PageUp, 1}, {Qt::Key_PageUp, 1}, {Qt::Key_PageDown, 2},
                                           {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}})
    {
        Tecla(p.tecla);
        EXPECT_EQ(g->PaginaActual(), p.pagina);
    }
}

TEST_F(Teclas, ElAnfitrionCambiaOAnulaLaTecla) {
    // Down turned into Page Down by the host: the grid pages.
    auto cambio = QObject::connect(g.get(), &BvDbGrid::MSFlexGridKeyDown, [](int& k, int&) {
        if (k == ui::vbKey::Down) k = ui::vbKey::PageDown;
    });
    En(1);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);
    QObject::disconnect(cambio);

    // A host that clears the key code stops the paging, the counters and the move.
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridKeyDown, [](int& k, int&) { k = 0; });
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_PageUp);
    // With the keys alive, two Downs from here would turn to page 3.
    En(Ultima());
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g->PaginaActual(), 2);
    EXPECT_EQ(g->ContAbajo(), 0);
    // An inner cell, with room both above and to the right, so that either arrow would show if it
    // moved.
    En(2, 2);
    Tecla(Qt::Key_Up);
    Tecla(Qt::Key_Right);
    EXPECT_EQ(G().Row(), 2);
    EXPECT_EQ(G().Col(), 2);
}

TEST_F(Teclas, LasFlechasSaltanLasColumnasAngostas) {
    ASSERT_GE(G().Cols(), 6);
    // Columns 2, 3 and 5 are at most 20 wide and get skipped, not just the one of zero width. That
    // leaves 1, 4 and 6 as stops for the arrows below.
    G().SetColWidth(2, 15);
    G().SetColWidth(3, 20);
    G().SetColWidth(5, 0);
    std::vector<int> entradas;
    QObject::connect(g.get(), &BvDbGrid::MsFlexGridEnterCell, [&] { entradas.push_back(G().Col()); });
    En(1, 1);
    // Placing the cell can itself raise an entry, which does not belong to the keys under test.
    entradas.clear();
    struct Paso {
        Qt::Key tecla;
        int columna;
    };
    const int ultima = G().Cols() - 1;
    for (const Paso& p : std::vector<Paso>{{Qt::Key_Right, 4}, {Qt::Key_Right, 6}, {Qt::Key_Left, 4},
                                           {Qt::Key_Left, 1}, {Qt::Key_Left, 1}})
    {
        Tecla(p.tecla);
        EXPECT_EQ(G().Col(), p.columna);
    }
    // Five keys but four entries: the skipped columns raise none, and neither does the last Left,
    // which finds nothing before column 1.
    EXPECT_THAT(entradas, testing::ElementsAre(4, 6, 4, 1));
    En(1, ultima);
    Tecla(Qt::Key_Right);
    EXPECT_EQ(G().Col(), ultima);
}

TEST_F(Teclas, CeldaActualPintadaYOrdenDeLosEventos) {
    std::vector<std::string> ev;
    // Every handler writes into the same list, so the order between different signals can be
    // checked, not just that each was raised.
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridMouseDown, [&](int& b, int&, float&, float&) {
        ev.push_back("MouseDown " + std::to_string(b));
    });
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridLeaveCell, [&] { ev.push_back("LeaveCell"); });
    QObject::connect(g.get(), &BvDbGrid::MsFlexGridEnterCell, [&] { ev.push_back("EnterCell"); });
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridRowColChange, [&] { ev.push_back("RowColChange"); });
    QObject::connect(g.get(), &BvDbGrid::MsFlexGridClick, [&] { ev.push_back("Click"); });
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridKeyDown, [&](int& k, int&) { ev.push_back("KeyDown " + std::to_string(k)); });
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridKeyPress, [&](int& k) { ev.push_back("KeyPress " + std::to_string(k)); });
    QObject::connect(g.get(), &BvDbGrid::MSFlexGridKeyUp, [&](int& k, int&) { ev.push_back("KeyUp " + std::to_string(k)); });

    const long sombra = G().ColorDeCelda(2, 2);
    // The later check that a cell turns white proves something only if its row was shaded to begin
    // with, so the test stops here otherwise.
    ASSERT_EQ(sombra, ui::vbButtonFace) << "the second row is shaded";
    // Without the paint, clicking and moving change no colour.
    En(1, 1);
    // Item views take the mouse on their viewport, and visualRect is in viewport coordinates, so
    // the click lands in the middle of the cell.
    QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, G().visualRect(G().model()->index(2, 2)).center());
    Tecla(Qt::Key_Down);
    EXPECT_EQ(G().ColorDeCelda(2, 2), sombra);
    EXPECT_EQ(G().ColorDeCelda(3, 2), G().BackColor());

    g->pPintaFilaSel = true;
    // Makes (1, 1) current with the paint on, so that there is a painted cell to leave behind; the
    // events this raises are then dropped.
    En(1, 1);
    ev.clear();
    QTest::mouseClick(G().viewport(), Qt::LeftButton, {}, G().visualRect(G().model()->index(2, 2)).center());
    // The press is reported before the cell changes, the old cell is left before the new one is
    // entered, and Click comes last. Button 1 is the left one.
    EXPECT_THAT(ev, testing::ElementsAre("MouseDown 1", "LeaveCell", "EnterCell", "RowColChange", "Click"));
    // These colours hold blue in the high byte and red in the low one, so 0xFFFF00 is cyan, not
    // yellow.
    EXPECT_EQ(G().ColorDeCelda(2, 2), 0xFFFF00);
    EXPECT_TRUE(G().NegritaDeCelda(2, 2));
    EXPECT_EQ(G().ColorDeCelda(1, 1), ui::vbWhite) << "the cell left behind";

    ev.clear();
    Tecla(Qt::Key_Down);
    EXPECT_EQ(G().ColorDeCelda(2, 2), ui::vbWhite) << "white even on a shaded row";
    EXPECT_FALSE(G().NegritaDeCelda(2, 2));
    EXPECT_EQ(G().ColorDeCelda(3, 2), 0xFFFF00);
    // The cell moves between KeyDown and KeyUp. An arrow types no character, so there is no
    // KeyPress; Return below has one, but moves no cell.
    EXPECT_THAT(ev, testing::ElementsAre("KeyDown 40", "LeaveCell", "EnterCell", "RowColChange", "KeyUp 40"));
    ev.clear();
    Tecla(Qt::Key_Return);
    EXPECT_THAT(ev, testing::ElementsAre("KeyDown 13", "KeyPress 13", "KeyUp 13"));

    // The edit box: its focus clears the grid's cell and marks the box.
    std::vector<std::string> caja;
    QObject::connect(g.get(), &BvDbGrid::txtEditGotFocus, [&] { caja.push_back("GotFocus"); });
    QObject::connect(g.get(), &BvDbGrid::txtEditLostFocus, [&] { caja.push_back("LostFocus"); });
    // Moves of the pointer over the box arrive through this signal, with x in twips: pixel 2 gives
    // 30 and pixel 4 gives 60.
    QObject::connect(g.get(), &BvDbGrid::txtEditMouseDown, [&](int&, int&, float& x, float&) {
        caja.push_back("Move " + std::to_string(static_cast<int>(x)));
    });
    QObject::connect(g.get(), &BvDbGrid::txtEditKeyPress, [&](int& k) {
        if (k == 'x') k = 0;  // the host keeps an x out of the box
    });
    // Qt gives keyboard focus only within the active window, so without this the focus events
    // checked below would not come.
    QApplication::setActiveWindow(g.get());
    G().setFocus();
    // A hidden widget cannot take the focus, so the box is shown first.
    g->txtEdit->show();
    g->txtEdit->setFocus();
    QApplication::processEvents();
    // (3, 2) is still the current cell from the Down above; it loses its paint as soon as the box
    // has the focus.
    EXPECT_EQ(G().ColorDeCelda(3, 2), ui::vbWhite);
    EXPECT_FALSE(G().NegritaDeCelda(3, 2));
    EXPECT_EQ(g->txtEdit->palette().color(QPalette::Base), ui::ColorDeVB(0xFFFF00));
    EXPECT_TRUE(g->txtEdit->font().bold());
    QTest::keyClicks(g->txtEdit, "axb");
    // The host set the code of the x to 0, so that character never reached the text.
    EXPECT_EQ(g->txtEdit->text().toStdString(), "ab");
    for (int x : {2, 4}) {
        QMouseEvent m(QEvent::MouseMove, QPointF(x, 3), g->txtEdit->mapToGlobal(QPointF(x, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->txtEdit, &m);
    }
    G().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(g->txtEdit->palette().color(QPalette::Base), ui::ColorDeVB(ui::vbWhite));
    EXPECT_FALSE(g->txtEdit->font().bold());
    // The key handler records nothing, so the typed characters leave no trace between the focus
    // and the moves.
    EXPECT_THAT(caja, testing::ElementsAre("GotFocus", "Move 30", "Move 60", "LostFocus"));
}

}  // namespace
