// The events of an in-place editor: KeyDown can swallow a key, KeyPress can
// drop a character or type another in its place; focus in and out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"

namespace {

using platform::ui::EventosDe;
using platform::ui::EventosEditor;

TEST(EventosEditor, TeclasCambiadasTragadasYFoco) {
    // Declared before the editor: its destruction still raises LostFocus.
    int focos = 0, salidas = 0;
    QLineEdit e;
    e.show();
    QApplication::setActiveWindow(&e);
    e.setFocus();
    QApplication::processEvents();
    auto* ev = EventosDe(&e);
    EXPECT_EQ(EventosDe(&e), ev);  // one per editor
    std::vector<int> bajadas;
    QObject::connect(ev, &EventosEditor::KeyDown, [&](int& k, int) {
        bajadas.push_back(k);
        if (k == 'X') k = 0;  // swallowed: never typed
    });
    QObject::connect(ev, &EventosEditor::KeyPress, [&](int& a) {
        if (a == ',') a = '.';  // another character in its place
        if (a == 'q') a = 0;    // dropped
    });
    QTest::keyClicks(&e, "3,5qx");
    EXPECT_EQ(e.text().toStdString(), "3.5");
    // Key codes: digits and letters by their upper-case character; the comma has none.
    EXPECT_EQ(bajadas, (std::vector<int>{'3', '5', 'Q', 'X'}));
    QObject::connect(ev, &EventosEditor::GotFocus, [&] { ++focos; });
    QObject::connect(ev, &EventosEditor::LostFocus, [&] { ++salidas; });
    QLineEdit otro;
    otro.show();
    QApplication::setActiveWindow(&otro);
    otro.setFocus();
    QApplication::processEvents();
    QApplication::setActiveWindow(&e);
    e.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(salidas, 1);
    EXPECT_EQ(focos, 1);
}

// Up and Down in an open editor: one row, never past the fixed rows or the
// last; Down lands on the column asked, Up keeps the column; other keys pass.
TEST(EventosEditor, FlechasMuevenUnaFilaDentroDeLaGrilla) {
    namespace ui = platform::ui;
    ui::FlexGrid g;
    g.SetCols(3);
    g.SetRows(4);
    g.SetFixedRows(1);
    auto en = [&](int fila, int col) {
        g.SetRow(fila);
        g.SetCol(col);
    };
    struct Caso {
        int fila, col, tecla;
        bool tratada;
        int filaFinal, colFinal;
    };
    const Caso casos[] = {
        {2, 2, ui::vbKey::Up, true, 1, 2},   {1, 2, ui::vbKey::Up, true, 1, 2},
        {1, 2, ui::vbKey::Down, true, 2, 1}, {3, 2, ui::vbKey::Down, true, 3, 2},
        {2, 2, ui::vbKey::Return, false, 2, 2},
    };
    for (const Caso& c : casos) {
        en(c.fila, c.col);
        EXPECT_EQ(ui::MueveFilaConFlecha(g, c.tecla, 1), c.tratada) << c.fila << " " << c.tecla;
        EXPECT_EQ(g.Row(), c.filaFinal) << c.fila << " " << c.tecla;
        EXPECT_EQ(g.Col(), c.colFinal) << c.fila << " " << c.tecla;
    }
    EXPECT_EQ(g.Rows(), 4);  // no row added
}

}  // namespace
