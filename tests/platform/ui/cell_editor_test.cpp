// The events of an in-place editor: KeyDown can swallow a key, KeyPress can
// drop a character or type another in its place; focus in and out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "platform/ui/cell_editor.h"

namespace {

using platform::ui::EventosDe;
using platform::ui::EventosEditor;

TEST(EventosEditor, TeclasCambiadasTragadasYFoco) {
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
    int focos = 0, salidas = 0;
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

}  // namespace
