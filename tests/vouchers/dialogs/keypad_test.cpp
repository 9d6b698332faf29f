// The numeric keypad driven by mouse and keyboard under two stations' number
// settings: what its buffer holds, what it reports to its host, which key is
// painted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/util/regional.h"
#include "vouchers/dialogs/uc_teclado_num.h"

namespace {

using vouchers::UCTecladoNum;

// Each test gets a fresh, active keypad under one locale, with its two signals recorded in
// cambios_ and aceptados_. Clicks and key presses go through real Qt events, so focus and painting
// are exercised along with the buffer.
class Teclado : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The number settings go in before the keypad is built, so its constructor already runs
        // under them.
        regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(GetParam()));
        t_ = std::make_unique<UCTecladoNum>();
        // The signal passes its text by reference; push_back stores a copy, so later writes to the
        // argument do not alter the record.
        QObject::connect(t_.get(), &UCTecladoNum::ImporteCambiado, [this](QString& s) { cambios_.push_back(s); });
        QObject::connect(t_.get(), &UCTecladoNum::ImporteAceptado, [this] { ++aceptados_; });
        t_->show();
        t_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(t_.get()));
    }
    // The keypad goes first, while the settings are still in force. Left to the destructor the
    // order would be the opposite, since regional_ is declared last and members are destroyed in
    // reverse.
    void TearDown() override {
        t_.reset();
        regional_.reset();
    }
    // The first letter is enough to tell the two suite parameters apart; another locale would
    // count as es_AR here.
    bool EsAR() const { return GetParam()[0] != 'C'; }
    void Clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center()); }
    // Keys of the keypad by caption: "0"-"9", ".", "S" (Supr), "K" (OK).
    void Pulsa(const std::string& teclas) {
        // Position 10 of CmbBoton is the point key and 0 to 9 are the digits. Anything else in
        // teclas is turned into an index by subtracting '0', so callers must pass only digits,
        // '.', 'S' and 'K'.
        for (char c : teclas) {
            if (c == '.') Clic(t_->CmbBoton[10]);
            else if (c == 'S') Clic(t_->CmdBorrar);
            else if (c == 'K') Clic(t_->CmdAceptar);
            else Clic(t_->CmbBoton[static_cast<size_t>(c - '0')]);
        }
    }
    std::string Texto() const { return t_->Importe().toStdString(); }
    // Compares the button's palette colour, not the pixels on screen.
    bool Verde(QPushButton* b) const { return b->palette().color(QPalette::Button) == t_->ColorPresionado; }

    std::unique_ptr<UCTecladoNum> t_;
    std::vector<QString> cambios_;
    int aceptados_ = 0;

private:
    std::unique_ptr<platform::RegionalGuard> regional_;
};

// The handed-over text does not count as a number being typed, so the first key empties the buffer
// before writing: "55", "", "3", then "34" by appending.
TEST_P(Teclado, TheFirstKeyReplacesAHandedOverTextAndTheNextOnesAppend) {
    t_->setImporte("55");
    EXPECT_EQ(Texto(), "55");
    Pulsa("3");
    EXPECT_EQ(Texto(), "3");
    EXPECT_TRUE(t_->EnEdicion());
    Pulsa("4");
    EXPECT_EQ(Texto(), "34");
    // Every change reported once, the emptying included.
    EXPECT_EQ(cambios_, (std::vector<QString>{"55", "", "3", "34"}));
    EXPECT_EQ(QApplication::focusWidget(), t_->TxtImporte);
    EXPECT_EQ(t_->TxtImporte->cursorPosition(), 2);
}

TEST_P(Teclado, AnEqualTextHandedOverIsNoChange) {
    t_->setImporte("12");
    t_->setImporte("12");
    EXPECT_EQ(cambios_.size(), 1u);
}

// OK rewrites "007" as "7" and ends the editing, which is why the following 2 replaces the 7
// instead of making "72".
TEST_P(Teclado, OkNormalisesTheTextAndTheNextKeyStartsANewNumber) {
    Pulsa("007K");
    EXPECT_EQ(Texto(), "7");
    EXPECT_FALSE(t_->EnEdicion());
    EXPECT_EQ(aceptados_, 1);
    EXPECT_EQ(cambios_.back(), "7");
    Pulsa("2");
    EXPECT_EQ(Texto(), "2");
}

TEST_P(Teclado, OkReadsTheStationsSeparators) {
    struct Caso {
        const char* tecleado;
        const char* enC;
        const char* enAR;
    };
    // One reader for every typed amount: a lone sign before other than three
    // digits is the decimal point; the station's thousands sign before three
    // is a thousands sign.
    for (const Caso& c : {Caso{"1.50", "1.5", "1,5"}, Caso{"1,50", "1.5", "1,5"}, Caso{" 1.234,5 ", "1234.5", "1234,5"},
                          Caso{"1.000", "1", "1000"}, Caso{"1,000", "1000", "1"}, Caso{"0.00", "0", "0"}}) {
        Pulsa("1");
        t_->setImporte(c.tecleado);
        Pulsa("K");
        // The result carries the station's decimal sign and no thousands signs: "1.000" gives "1"
        // under C, where the point is decimal, and "1000" under es_AR.
        EXPECT_EQ(Texto(), EsAR() ? c.enAR : c.enC) << c.tecleado;
    }
}

TEST_P(Teclado, OkOnNoNumberLeavesEverythingAsItWas) {
    for (const char* texto : {".", "abc", "", ",", "1.2.3", "12ab", "1e3"}) {
        // A key pressed first puts the keypad in editing, so the check after OK can show that a
        // refused text leaves that state alone.
        Pulsa("1");
        t_->setImporte(texto);
        // The key and the handed-over text report changes of their own; the records are emptied so
        // that only what OK does is counted.
        cambios_.clear();
        aceptados_ = 0;
        Pulsa("K");
        EXPECT_EQ(Texto(), texto);
        EXPECT_TRUE(t_->EnEdicion()) << texto;
        EXPECT_TRUE(cambios_.empty()) << texto;
        EXPECT_EQ(aceptados_, 0) << texto;
    }
}

TEST_P(Teclado, ThePointKeyAddsOneDecimalSignOfTheStationAtMost) {
    const std::string punto = EsAR() ? "," : ".";
    struct Caso {
        std::string antes, despues;
    };
    for (const Caso& c : {Caso{"1,5", "1,5"}, Caso{"1.5", "1.5"}, Caso{"", punto}, Caso{"12", "12" + punto}}) {
        // With editing already started, the point is appended to the text handed over next instead
        // of replacing it: "12" becomes "12.".
        Pulsa("1");
        t_->setImporte(QString::fromStdString(c.antes));
        Pulsa(".");
        EXPECT_EQ(Texto(), c.despues) << c.antes;
    }
    // A decimal typed on the keypad is a decimal under either sign: 1.500 is
    // one and a half, not fifteen hundred under a decimal comma.
    Pulsa("K1.500K");
    EXPECT_EQ(Texto(), EsAR() ? "1,5" : "1.5");
    // After OK the point alone starts the number.
    Pulsa("9K.");
    // OK left "9" with editing ended, so the point replaces it instead of giving "9.".
    EXPECT_EQ(Texto(), punto);
}

TEST_P(Teclado, SuprCutsFromTheTrimmedLength) {
    struct Caso {
        const char* antes;
        const char* despues;
    };
    // What remains is as many characters as the trimmed length less one: "12  " trims to two and
    // keeps "1", "  4" trims to one and keeps nothing. Blanks alone trim to zero, so there is
    // nothing to cut and they stay.
    for (const Caso& c : {Caso{"", ""}, Caso{"   ", "   "}, Caso{"12  ", "1"}, Caso{"123", "12"}, Caso{"  4", ""}}) {
        t_->setImporte(c.antes);
        const bool enEdicion = t_->EnEdicion();
        Pulsa("S");
        EXPECT_EQ(Texto(), c.despues) << '"' << c.antes << '"';
        EXPECT_EQ(t_->EnEdicion(), enEdicion);
        EXPECT_EQ(QApplication::focusWidget(), t_->TxtImporte);
    }
}

TEST_P(Teclado, KeyboardKeysPaintTheirOnScreenKey) {
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        QPushButton* pintada;
    };
    const std::vector<Caso> casos = {{Qt::Key_Backspace, Qt::NoModifier, t_->CmdBorrar},
                                     {Qt::Key_7, Qt::NoModifier, t_->CmbBoton[7]},
                                     {Qt::Key_3, Qt::KeypadModifier, t_->CmbBoton[3]},
                                     {Qt::Key_Period, Qt::NoModifier, nullptr},
                                     {Qt::Key_Period, Qt::KeypadModifier, nullptr},
                                     {Qt::Key_Comma, Qt::NoModifier, nullptr},
                                     {Qt::Key_Return, Qt::NoModifier, nullptr}};
    // Gathers every green key, so the comparison also fails if a second key is painted along with
    // the expected one.
    auto verdes = [&] {
        std::vector<QPushButton*> v;
        for (QPushButton* b : t_->CmbBoton)
            if (Verde(b)) v.push_back(b);
        if (Verde(t_->CmdBorrar)) v.push_back(t_->CmdBorrar);
        if (Verde(t_->CmdAceptar)) v.push_back(t_->CmdAceptar);
        return v;
    };
    for (const Caso& c : casos) {
        QTest::keyPress(t_->TxtImporte, c.tecla, c.mod);
        EXPECT_EQ(verdes(), c.pintada ? std::vector<QPushButton*>{c.pintada} : std::vector<QPushButton*>{})
            << c.tecla;
        QTest::keyRelease(t_->TxtImporte, c.tecla, c.mod);
        EXPECT_TRUE(verdes().empty()) << c.tecla;
    }
}

// Keys typed into the text box bypass the on-screen buttons: the "x" is accepted, and each
// character reports its own change.
TEST_P(Teclado, KeyboardTypingEditsTheBufferUnfiltered) {
    t_->TxtImporte->setFocus();
    QTest::keyClicks(t_->TxtImporte, "4.x");
    EXPECT_EQ(Texto(), "4.x");
    EXPECT_EQ(cambios_, (std::vector<QString>{"4", "4.", "4.x"}));
    QTest::keyClick(t_->TxtImporte, Qt::Key_Backspace);
    EXPECT_EQ(Texto(), "4.");
    // Typing does not start a number: the next key on screen still replaces it.
    EXPECT_FALSE(t_->EnEdicion());
}

// The colour follows the press and goes with the release; by then the digit has been entered once.
TEST_P(Teclado, ADigitKeyIsPaintedWhileHeld) {
    QPushButton* b = t_->CmbBoton[5];
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    EXPECT_TRUE(Verde(b));
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    EXPECT_FALSE(Verde(b));
    EXPECT_EQ(Texto(), "5");
}

TEST_P(Teclado, AHandlerWritingIntoTheArgumentChangesNothing) {
    // Connected after the fixture's recorder, and Qt calls slots in connection order, so the
    // recorder sees the text before it is overwritten. If the write reached the buffer, the second
    // key would build on "999" instead of "4".
    QObject::connect(t_.get(), &UCTecladoNum::ImporteCambiado, [](QString& s) { s = "999"; });
    Pulsa("48");
    EXPECT_EQ(Texto(), "48");
    EXPECT_EQ(cambios_.back(), "48");
}

// GoogleTest allows only letters, digits and underscores in these names, so "es_AR.UTF-8" cannot
// be used as it is.
INSTANTIATE_TEST_SUITE_P(Estaciones, Teclado, testing::Values("C", "es_AR.UTF-8"),
                         [](const auto& i) { return std::string(i.param[0] == 'C' ? "C" : "es_AR"); });

}  // namespace
