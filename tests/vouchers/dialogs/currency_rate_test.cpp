// The currency and rate dialog on the demo database under two stations'
// number settings: the list, the focus and colours, the exchange with the
// keypad, the amount, the refusals and the ending.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "session/session_config.h"
#include "session/theme.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_cotiz.h"
#include "vouchers/dialogs/uc_teclado_num.h"

namespace {

using vouchers::FrmCotiz;
namespace ui = platform::ui;

// Every test runs once per locale in kLocales. The base class destroys the dialog before it
// restores the number settings, so a dialog never outlives the settings it was opened under.
class Cotizacion : public voucherstest::ConDialogoEnLocale<FrmCotiz> {
protected:
    // Loads the dialog before showing it, as the list and the colours are checked straight after.
    // Activa waits for the window to be active, so the focus can be read at once.
    FrmCotiz& Abre() {
        d_ = std::make_unique<FrmCotiz>();
        d_->Form_Load();
        Activa(*d_);
        return *d_;
    }
    // A number as the station writes it ("1900.00" -> "1900,00" under es_AR).
    std::string N(std::string s) const {
        // Only the parameter "C" starts with that letter. Under es_AR each point becomes a comma,
        // so the argument must hold a decimal point and no thousands marks.
        if (GetParam()[0] != 'C')
            for (char& c : s)
                if (c == '.') c = ',';
        return s;
    }
    // Presses the keypad by mouse: a digit picks the button of the same index, '.' is button 10
    // and 'K' is the keypad's OK. No other character may be passed, as it would be taken for a
    // button index. Each click moves the focus to the keypad, so the dialog must remember which
    // field the keys are for.
    void Teclas(const std::string& teclas) {
        for (char c : teclas) {
            QPushButton* b = c == 'K'   ? d_->UCTecladoNum1->CmdAceptar
                             : c == '.' ? d_->UCTecladoNum1->CmbBoton[10]
                                        : d_->UCTecladoNum1->CmbBoton[static_cast<size_t>(c - '0')];
            Clic(b);
        }
    }
    static std::string T(const QLineEdit* c) { return c->text().toStdString(); }
    static QColor Fondo(const QWidget* w) { return w->palette().color(QPalette::Base); }
    // Must be called before the click that raises the message, because the answer is scripted
    // ahead.
    void Rechazo(const char* texto) { Aviso(texto, "Aviso al operador", ui::vbCritical); }
};

TEST_P(Cotizacion, OpensOnTheQuantityHighlightedWithTheCurrenciesInCodeOrder) {
    FrmCotiz& d = Abre();
    EXPECT_EQ(NombreFoco(), "TxtCantidad");
    EXPECT_EQ(d.CampoActivo(), 2);
    // Only the field with the focus wears the session's colours; the rate, without it, stays
    // white.
    EXPECT_EQ(Fondo(d.TxtCantidad), session::ColorQt(session::gColorFondo));
    EXPECT_EQ(d.TxtCantidad->palette().color(QPalette::Text), session::ColorQt(session::gColorLetra));
    EXPECT_EQ(Fondo(d.TxtCotiz), QColor(Qt::white));
    EXPECT_EQ(d.CmbMoneda->count(), 3);
    EXPECT_EQ(d.CmbMoneda->itemText(2).toStdString(), "EUROS");
    EXPECT_EQ(d.CmbMoneda->currentIndex(), 0);
    EXPECT_FALSE(d.Cancelar);
    // Keypad keys go into the quantity; after a key it has lost the focus and
    // its highlight, but the next keys still go there.
    Teclas("1");
    // The click took the focus to the keypad button, which is why the highlight is gone although
    // the quantity is still the active field.
    EXPECT_EQ(Fondo(d.TxtCantidad), QColor(Qt::white));
    Teclas("2");
    EXPECT_EQ(T(d.TxtCantidad), "12");
}

TEST_P(Cotizacion, TheRateIsRefusedWhenNotANumberOrNotAboveZero) {
    struct Caso {
        std::string cotizacion;
        const char* aviso;  // the whole message, or a part of it
    };
    // One dialog serves all the cases, so a refusal must also leave it fit for the next attempt.
    FrmCotiz& d = Abre();
    const char* const kNumerica = "El campo cotización debe ser numérico";
    // Zero is written with both signs because both must read as zero under either locale. N gives
    // the others the station's decimal sign, so that "-0.5" is refused for its sign and "1.23456"
    // for its five decimals, not for their form.
    for (const Caso& c : {Caso{"", kNumerica}, Caso{"  ", kNumerica}, Caso{"abc", kNumerica}, Caso{"12ab", kNumerica},
                          Caso{"1.2.3", kNumerica}, Caso{"1e3", kNumerica},
                          Caso{"0,00", "La cotización no puede ser un Cero (0)"},
                          Caso{"0.00", "La cotización no puede ser un Cero (0)"},
                          Caso{"-5", "La cotización no puede ser negativa"},
                          Caso{N("-0.5"), "La cotización no puede ser negativa"},
                          Caso{"99999999999999999", "Cotización: el valor está fuera de lo que admite el campo"},
                          Caso{N("1.23456"), "Cotización: admite hasta 4 decimales."}}) {
        SCOPED_TRACE(c.cotizacion);
        d.TxtCotiz->setText(QString::fromStdString(c.cotizacion));
        op_.AnswerMsgBox(ui::vbOK).TextContains(c.aviso).Title("Aviso al operador").Style(ui::vbCritical);
        Clic(d.CmdOK);
        EXPECT_TRUE(d.isVisible());
        // Nothing is handed back on a refusal: the currency and the rate keep the values of a new
        // dialog.
        EXPECT_EQ(d.Moneda, "");
        EXPECT_EQ(d.Cotizacion, ado::Currency());
        // The refused text stays as typed.
        EXPECT_EQ(T(d.TxtCotiz), c.cotizacion);
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
}

// "1.000" is a thousand where the decimal sign is the comma and one where it
// is the point: the amount shown, the value handed back and the keypad's
// reading agree.
TEST_P(Cotizacion, TheRateIsReadInTheStationsFormAndHandedBackAsShown) {
    const bool ar = GetParam()[0] != 'C';
    FrmCotiz& d = Abre();
    d.TxtCotiz->setText("1.000");
    // The quantity has the focus from the opening, so this is typed there. The amount is 1000 x 2
    // = 2000,00 under es_AR and 1 x 2 = 2.00 under C.
    Escribe("2");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(T(d.TxtImporte), ar ? "2000,00" : "2.00");
    Clic(d.CmdOK);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Cotizacion, ado::Currency::FromInt(ar ? 1000 : 1));

    // The keypad's OK on the rate writes the same value, plainly.
    Activa(d);
    // The same dialog is shown again without another Form_Load, and the rate is set back to the
    // ambiguous text, since the keypad's OK has to read it afresh.
    d.TxtCotiz->setText("1.000");
    // The rate must be the active field before the keypad's OK, which otherwise acts on the
    // quantity.
    d.TxtCotiz->setFocus();
    Procesa();
    Teclas("K");
    EXPECT_EQ(T(d.TxtCotiz), ar ? "1000" : "1");
    Clic(d.CmdOK);
    EXPECT_EQ(d.Cotizacion, ado::Currency::FromInt(ar ? 1000 : 1));
    // "1.234,5" is the same number under both.
    Activa(d);
    d.TxtCotiz->setText("1.234,5");
    Clic(d.CmdOK);
    EXPECT_EQ(d.Cotizacion, ado::Currency::FromDouble(1234.5));
}

TEST_P(Cotizacion, AQuantityThatIsNoNumberShowsNoAmountAndIsRefused) {
    FrmCotiz& d = Abre();
    // A valid rate, so that the refusals below can only come from the quantity.
    d.TxtCotiz->setText("950");
    for (const char* cantidad : {"abc", "12ab", "1.2.3"}) {
        SCOPED_TRACE(cantidad);
        d.TxtCantidad->setText(cantidad);
        // Called directly, with no message scripted yet: a bad quantity just blanks the amount,
        // and the message waits for Aceptar.
        d.ObtieneTxtImporte();
        EXPECT_EQ(T(d.TxtImporte), "");
        Rechazo(("Cantidad: \"" + std::string(cantidad) + "\" no es un número.").c_str());
        Clic(d.CmdOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Moneda, "");
        EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
    }
    // An amount beyond the currency's range is refused too.
    d.TxtCotiz->setText("900000000");
    d.TxtCantidad->setText("900000000");
    d.ObtieneTxtImporte();
    EXPECT_EQ(T(d.TxtImporte), "");
    Rechazo("Importe: la cantidad por la cotización está fuera de lo que admite un importe.");
    Clic(d.CmdOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_THAT(op_.Leftover(), testing::IsEmpty());
}

TEST_P(Cotizacion, AcceptingReturnsThePositionAndTheRate) {
    FrmCotiz& d = Abre();
    d.CmbMoneda->setCurrentIndex(2);
    d.TxtCotiz->setText("950");
    d.TxtCantidad->setText("2");
    Clic(d.CmdOK);
    EXPECT_FALSE(d.isVisible());
    // The currency is handed back as its position in the list counted from one, as text: index 2
    // gives "3".
    EXPECT_EQ(d.Moneda, "3");
    EXPECT_EQ(d.Cotizacion, ado::Currency::FromInt(950));
    EXPECT_EQ(T(d.TxtImporte), N("1900.00"));
    EXPECT_FALSE(d.Cancelar);
}

TEST_P(Cotizacion, NoCurrenciesLeaveTheListEmptyAndGiveZero) {
    // Deleted before the dialog opens, because the list is filled from the table at the opening.
    Ejecuta("DELETE FROM TA_MONEDAS");
    FrmCotiz& d = Abre();
    EXPECT_EQ(d.CmbMoneda->count(), 0);
    EXPECT_EQ(d.CmbMoneda->currentIndex(), -1);
    d.TxtCotiz->setText(QString::fromStdString(N("1.5")));
    Clic(d.CmdOK);
    EXPECT_FALSE(d.isVisible());
    // With no selection the index is -1, and -1 + 1 gives "0". Neither the missing currency nor
    // the quantity left blank is a reason to refuse.
    EXPECT_EQ(d.Moneda, "0");
    // The raw value counts ten-thousandths: 1.5 x 10000 = 15000.
    EXPECT_EQ(d.Cotizacion, ado::Currency::FromRaw(15000));
}

TEST_P(Cotizacion, EnterInTheQuantityComputesTheAmountAndMovesToAceptar) {
    FrmCotiz& d = Abre();
    d.TxtCotiz->setText(QString::fromStdString(N("2.5")));
    Escribe("4");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(T(d.TxtImporte), N("10.00"));
    // Enter only moves to the button; it does not press it, so the dialog is still open.
    EXPECT_EQ(NombreFoco(), "CmdOK");
    EXPECT_TRUE(d.isVisible());
}

TEST_P(Cotizacion, KeypadDigitsNeverStayInTheAmount) {
    FrmCotiz& d = Abre();
    d.TxtCotiz->setText("3");
    d.TxtCantidad->setText("5");
    d.TxtImporte->setFocus();
    Procesa();
    // The fields are numbered 1 for the rate, 2 for the quantity and 3 for the amount.
    EXPECT_EQ(d.CampoActivo(), 3);
    for (const char* teclas : {"7", "8", "K"}) {
        Teclas(teclas);
        // The amount is derived, 3 x 5 = 15.00, and reads so after every key, the keypad's OK
        // included.
        EXPECT_EQ(T(d.TxtImporte), N("15.00")) << teclas;
    }
}

TEST_P(Cotizacion, KeypadOkMovesOnFromTheKeypadAndRecomputes) {
    FrmCotiz& d = Abre();
    d.TxtCotiz->setText("4");
    Teclas("003K");
    // The leading zeros are gone after OK, and the amount is 4 x 3 = 12.00.
    EXPECT_EQ(T(d.TxtCantidad), "3");
    EXPECT_EQ(T(d.TxtImporte), N("12.00"));
    // The keypad is last in the tab order: the focus goes round to the quantity.
    EXPECT_EQ(NombreFoco(), "TxtCantidad");
}

TEST_P(Cotizacion, TheRateFieldTakesTheKeypadWhenFocused) {
    FrmCotiz& d = Abre();
    d.TxtCotiz->setFocus();
    Procesa();
    EXPECT_EQ(d.CampoActivo(), 1);
    EXPECT_EQ(Fondo(d.TxtCotiz), session::ColorQt(session::gColorFondo));
    // The second and third keys arrive when the keypad already has the focus, and still go to the
    // rate. The point key writes the station's decimal sign, so es_AR shows "9,5".
    Teclas("9.5");
    EXPECT_EQ(T(d.TxtCotiz), N("9.5"));
    EXPECT_EQ(T(d.TxtCantidad), "");
}

TEST_P(Cotizacion, OnlyNavigationKeysLeaveTheCurrencyList) {
    FrmCotiz& d = Abre();
    d.CmbMoneda->setFocus();
    Procesa();
    // A letter, an arrow and a digit would each be able to change the selection of a plain combo
    // box; here the first currency stays.
    for (Qt::Key k : {Qt::Key_A, Qt::Key_Down, Qt::Key_5}) Tecla(k);
    EXPECT_EQ(d.CmbMoneda->currentIndex(), 0);
    EXPECT_EQ(d.CmbMoneda->currentText().toStdString(), "PESOS");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(NombreFoco(), "TxtImporte");
}

TEST_P(Cotizacion, AcceptingAfterCancellingReadsAccepted) {
    FrmCotiz& d = Abre();
    Clic(d.CmdCancelar);
    EXPECT_TRUE(d.Cancelar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Moneda, "");
    // Shown again with Cancelar still true from the first time, so Aceptar itself has to clear it.
    Activa(d);
    d.TxtCotiz->setText("950");
    Clic(d.CmdOK);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Cancelar);
    EXPECT_EQ(d.Moneda, "1");
}

// NombreLocale shortens "es_AR.UTF-8" to "es_AR", as GoogleTest accepts only letters, digits and
// underscores in a test's name.
INSTANTIATE_TEST_SUITE_P(Estaciones, Cotizacion, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace
