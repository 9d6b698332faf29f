// One mapping from Qt keys to the key codes of the key handlers, and one
// twips rule.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/ui/keys.h"
#include "platform/ui/twips.h"

namespace {

using namespace platform::ui;

// Letters and digits give their ASCII code, and function keys 111 plus their number, so F5 is 116.
// The keypad flag moves digits to 96 plus the digit: 7 gives 103, not 55. A key without a code,
// such as the bar, gives 0.
TEST(Keys, QtKeysToKeyCodes) {
    struct Case {
        int qt;
        bool keypad;
        int code;
    } cases[] = {
        {Qt::Key_Escape, false, 27}, {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13},
        {Qt::Key_Backspace, false, 8}, {Qt::Key_Tab, false, 9},    {Qt::Key_Space, false, 32},
        {Qt::Key_Delete, false, 46},   {Qt::Key_Down, false, 40},  {Qt::Key_Left, false, 37},
        {Qt::Key_F1, false, 112},      {Qt::Key_F5, false, 116},   {Qt::Key_F11, false, 122},
        {Qt::Key_A, false, 65},        {Qt::Key_Z, false, 90},     {Qt::Key_0, false, 48},
        {Qt::Key_7, true, 103},        {Qt::Key_Plus, true, 107},  {Qt::Key_Shift, false, 16},
        {Qt::Key_Control, false, 17},  {Qt::Key_Bar, false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromQt(c.qt, c.keypad), c.code) << c.qt;

    // The keypad modifier changes the key code (96 + 3 = 99) but not the character, which stays
    // '3'.
    QKeyEvent teclado(QEvent::KeyPress, Qt::Key_3, Qt::KeypadModifier, "3");
    EXPECT_EQ(KeyCodeOf(teclado), 99);
    EXPECT_EQ(KeyAsciiOf(teclado), '3');
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // This event carries no text, so the 27 has to come from the key itself.
    EXPECT_EQ(KeyAsciiOf(esc), 27);
    QKeyEvent flecha(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(KeyAsciiOf(flecha), 0);
    // Delete is no typed character: a grid it opens an editor for gets none.
    QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    EXPECT_EQ(KeyAsciiOf(suprimir), 0);
    EXPECT_EQ(KeyCodeOf(suprimir), 46);
    // Tab moves the focus: no character for a field's filter to refuse.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(KeyAsciiOf(tab), 0);
    EXPECT_EQ(KeyCodeOf(tab), 9);
    // Shift+Tab arrives from Qt as its own key, Key_Backtab, and needs the same exclusion as Tab.
    QKeyEvent atras(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, "\t");
    EXPECT_EQ(KeyAsciiOf(atras), 0);
}

// The state is a sum of bits: Shift 1, Control 2 and Alt 4 together give 7.
TEST(Keys, ShiftStateOfModifiersAndOfAnEvent) {
    const struct {
        Qt::KeyboardModifiers m;
        int shift;
    } cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 7},
        {Qt::KeypadModifier | Qt::MetaModifier, 0},  // neither counts
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShiftOf(c.m), c.shift) << c.m;
        // The overload for an event has to agree with the one for bare modifiers, so both run on
        // the same table.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_A, c.m);
        EXPECT_EQ(ShiftOf(k), c.shift) << c.m;
    }
}

TEST(Twips, FifteenToAPixel) {
    EXPECT_EQ(kTwipsPorPixel, 15);
    EXPECT_DOUBLE_EQ(PixelsToTwips(19), 285);
    EXPECT_EQ(TwipsToPixels(3900), 260);
    // 22.5 / 15 = 1.5 goes up to 2, while 37.5 / 15 = 2.5 goes down to 2; rounding halves up would
    // give 3 for the second.
    EXPECT_EQ(TwipsToPixels(22.5), 2);  // halves to even
    EXPECT_EQ(TwipsToPixels(37.5), 2);
}

}  // namespace
