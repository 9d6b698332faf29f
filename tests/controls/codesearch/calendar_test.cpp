// The month calendar: day buttons and colours by month, month names, the texts
// a click and a double click write, and the date key filter.
#include <QComboBox>

#include <clocale>
#include <set>

#include "controls/codesearch/calendar_logic.h"
#include "controls/codesearch/codesearch_fixture.h"
#include "controls/codesearch/date_filter.h"
#include "platform/util/regional.h"

namespace codesearchtest {
namespace {

using namespace controls::codesearch;

// Tests the calendar from the inside out: first the functions that lay out a month and read or
// write dates, then the key filter on a plain text-and-caret value, and last the search box where
// they work together. The layout has 42 buttons in weeks that start on Sunday, so the 1st sits at
// the index of its weekday and the other days follow on. In the box, a click on a day writes the
// text, and a double click or Return also delivers it and ends the choice.
TEST(CalendarioLogica, MarzoDe2024) {
    const auto a = Almanaque(3, 2024);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i].caption, ".") << i;
    EXPECT_EQ(a[5].caption, "1");
    EXPECT_EQ(a[35].caption, "31");
    for (int i = 36; i < 42; ++i) {
        EXPECT_EQ(a[i].caption, ".") << i;
        EXPECT_FALSE(a[i].habilitado);
        EXPECT_EQ(a[i].color, ColorDia::Negro);
    }
    // The Saturdays and Sundays of the month.
    const std::set<int> rojos = {2, 3, 9, 10, 16, 17, 23, 24, 30, 31};
    for (int d = 1; d <= 31; ++d) {
        // The 1st is a Friday, button 5, so day d is at 4 + d: the 31st is at 35.
        const auto& b = a[static_cast<size_t>(4 + d)];
        EXPECT_EQ(b.caption, std::to_string(d));
        EXPECT_TRUE(b.habilitado);
        EXPECT_EQ(b.color, rojos.count(d) ? ColorDia::Rojo : ColorDia::Azul) << d;
    }
}

TEST(CalendarioLogica, DiasPorMesYNombres) {
    struct {
        // primerBoton is the weekday of the 1st, with Sunday as 0. June 2024 starts on a Saturday,
        // so its 30 days fill buttons 6 to 35. The two Februaries differ by the leap day.
        int mes, ano, dias, primerBoton;
    } casos[] = {{2, 2023, 28, 3}, {2, 2024, 29, 4}, {12, 2023, 31, 5}, {12, 2024, 31, 0}, {9, 2024, 30, 0},
                 {6, 2024, 30, 6}};
    for (const auto& c : casos) {
        EXPECT_EQ(CantidadDeDiasDelmes(c.mes, c.ano), c.dias);
        const auto a = Almanaque(c.mes, c.ano);
        EXPECT_EQ(a[static_cast<size_t>(c.primerBoton)].caption, "1") << c.mes << "/" << c.ano;
        EXPECT_EQ(a[static_cast<size_t>(c.primerBoton + c.dias - 1)].caption, std::to_string(c.dias));
    }
    EXPECT_EQ(NombreMes(3), "Marzo");
    // A month out of range gives an empty name, and an unknown name gives 0.
    EXPECT_EQ(NombreMes(13), "");
    EXPECT_EQ(Nromes("mARZO"), 3);
    EXPECT_EQ(Nromes(""), 0);
    // The day is padded to two digits but the month is not, so the text can be shorter than ten
    // characters.
    EXPECT_EQ(TextoDia(" 5 ", "Marzo", "2024"), "05/3/2024");
    EXPECT_EQ(TextoDia("12", "Diciembre", "2023"), "12/12/2023");
}

TEST(CalendarioLogica, FechasDiaPrimeroEnCualquierLocale) {
    for (const char* loc : {"C", "es_AR.UTF-8"}) {
        platform::RegionalGuard g(platform::Regional::DeLocale(loc));
        std::setlocale(LC_ALL, loc);
        ASSERT_TRUE(LeeFechaDMA("07/11/2023"));
        // Read month first, this would be July 11th; the day must come first under both locales.
        EXPECT_EQ(LeeFechaDMA("07/11/2023")->mes, 11);
        EXPECT_TRUE(LeeFechaDMA("5/3/2024"));
        EXPECT_FALSE(LeeFechaDMA("31/02/2024"));
        // Refused because there is no month 13; swapping the parts to make a valid date is not
        // allowed.
        EXPECT_FALSE(LeeFechaDMA("12/13/2024"));
        EXPECT_FALSE(LeeFechaDMA("  /  /    "));
        EXPECT_FALSE(LeeFechaDMA("1a/02/2024"));
    }
    // The C locale is process-wide, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST(FiltroFecha, SecuenciasDeTeclas) {
    // Takes the box by value and returns the edited copy, so the cases do not affect one another.
    auto teclea = [](CajaFecha caja, const std::string& teclas) {
        for (char t : teclas) {
            int k = t == '\b' ? 8 : t == '\r' ? 13 : t;
            FiltraTeclaFecha(caja, k);
            // The filter writes the text itself and sets the key to 0, so that the control does
            // not insert the character a second time.
            EXPECT_EQ(k, 0);
        }
        return caja;
    };
    struct {
        std::string inicial;
        int caret;
        std::string teclas;
        std::string texto;
        int caretFinal;
    } casos[] = {
        {"", 0, "12052024", "12/05/2024", 10},
        {"", 0, "12a05x2024", "12/05/2024", 10},
        {"", 0, "12052024\r", "12/05/2024", 10},
        {"", 0, "1205\r", "", 0},
        {"12/05/2024", 10, "\b\b", "12/05/20  ", 8},
        {"12/05/2024", 3, "\b", "1 /05/2024", 1},
        {"12/05/2024", 3, "7", "12/75/2024", 5},
        {"31/12/2024", 0, "0", "01/12/2024", 2},
    };
    for (const auto& c : casos) {
        const auto r = teclea(CajaFecha{c.inicial, c.caret, 50}, c.teclas);
        EXPECT_EQ(r.texto, c.texto) << c.inicial << " + " << c.teclas;
        EXPECT_EQ(r.selStart, c.caretFinal) << c.inicial << " + " << c.teclas;
    }
}

class Calendario : public ConBusqueda {};

TEST_F(Calendario, AbreEnLaFechaDelCampoYDevuelveElDiaElegido) {
    TeclaArriba(*campoTab, '0', "07/11/2023");
    ASSERT_TRUE(box->Calendar->isVisible());
    EXPECT_EQ(box->CmbMes->currentText(), "Noviembre");
    EXPECT_EQ(box->CmbAno->currentText(), "2023");
    // 1930 to 2049, both included: 2049 - 1930 + 1 = 120.
    EXPECT_EQ(box->CmbAno->count(), 120);
    EXPECT_EQ(box->CmbAno->itemText(0), "1930");
    EXPECT_EQ(box->CmbAno->itemText(119), "2049");
    EXPECT_TRUE(box->OptDia[static_cast<size_t>(box->IndCaption("7"))]->isChecked());
    EXPECT_EQ(box->IndCaption("7"), 9);  // November 2023 begins on a Wednesday
    // A caption that is not found gives 0, which is also the index of the first button.
    EXPECT_EQ(box->IndCaption("32"), 0);

    // Another month: laid out anew, nothing pressed, the text unchanged.
    box->CmbMes->setCurrentText("Marzo");
    box->CmbAno->setCurrentText("2024");
    // Setting a combo's text from code does not emit activated, so the test emits it as a user's
    // choice would; index 2 is March.
    emit box->CmbMes->activated(2);
    EXPECT_EQ(Texto(), "07/11/2023");
    for (auto* b : box->OptDia) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(box->OptDia[5]->text(), "1");
    EXPECT_EQ(box->ColorDia(6), 0xFF0000u);   // Saturday 2
    EXPECT_EQ(box->ColorDia(8), 0x0000FFu);   // Monday 4
    EXPECT_EQ(box->ColorDia(40), 0x000000u);  // empty

    // Pressing by code writes nothing.
    box->Seleccionar(9, false);
    EXPECT_EQ(Texto(), "07/11/2023");
    box->Seleccionar(9, true);  // button 9 is Tuesday 5: blue becomes red
    EXPECT_EQ(box->ColorDia(9), 0xFF0000u);

    QTest::mouseClick(box->OptDia[9], Qt::LeftButton);
    EXPECT_EQ(Texto(), "05/3/2024");
    // One click only writes the text; the date is handed over by the double click below, which
    // also closes the calendar.
    EXPECT_TRUE(recibidos.empty());
    QTest::mouseDClick(box->OptDia[9], Qt::LeftButton);
    EXPECT_THAT(recibidos, testing::ElementsAre("05/3/2024"));
    EXPECT_FALSE(box->Calendar->isVisible());
    EXPECT_EQ(campoTab->text(), "05/3/2024");
}

TEST_F(Calendario, TextoCortoDejaElMesYTecladoDeFechas) {
    TeclaArriba(*campoTab, '0', "07/11/2023");
    // 9 characters: the calendar stays on November 2023.
    TeclaArriba(*campoTab, 116, "7/3/2024");
    // The text has 8 characters, short of the 10 in "07/11/2023", so the calendar does not follow
    // it to March.
    EXPECT_EQ(box->CmbMes->currentText(), "Noviembre");
    // Typed in the box: the date filter writes the digits in place.
    box->TxtBusqueda->clear();
    box->TxtBusqueda->setCursorPosition(0);
    // The "a" is dropped, and the eight digits left make up the whole date.
    QTest::keyClicks(box->TxtBusqueda, "1a5032024");
    EXPECT_EQ(Texto(), "15/03/2024");
    EXPECT_EQ(box->CmbMes->currentText(), "Marzo");  // a whole date moves the calendar
    EXPECT_TRUE(box->OptDia[static_cast<size_t>(box->IndCaption("15"))]->isChecked());
    // Return hands over the text as typed, with "03" for the month, where a click would have
    // written the month without its zero.
    QTest::keyClick(box->OptDia[static_cast<size_t>(box->IndCaption("15"))], Qt::Key_Return);
    EXPECT_THAT(recibidos, testing::ElementsAre("15/03/2024"));
}

}  // namespace
}  // namespace codesearchtest
