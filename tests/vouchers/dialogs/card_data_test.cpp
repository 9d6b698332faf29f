// The card data dialog: the stripe read and the typed number as plain
// functions, then the dialog driven by keys: the read split into its boxes,
// the question on missing data, the members trimmed, Cancelar and the close box.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

#include "items/forms/control_utility.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_datos_tarjeta.h"

namespace {

using vouchers::FrmDatosTarjeta;
namespace ui = platform::ui;

// Compared as a whole with the text the dialog shows, so any change of wording there has to be
// made here too.
constexpr const char* kPregunta =
    "Los Campos Nro de Socio, Nro de Cupon, Cantidad de Cuotas y Autorizacion son Obligatorios, debera "
    "completarlos antes de iniciar la grabacion en caso contrario se abortara la misma. Desea completarlos ahora?";

// A read splits when, blanks in front aside, it starts with %B in either case, has an "&" after
// the number and a number of two characters or more: "45" passes, "4" does not.
TEST(LecturaDeBanda, SplitsNumberAndHolder) {
    struct Caso {
        const char* lectura;
        std::optional<std::pair<std::string, std::string>> partes;
    };
    const Caso casos[] = {
        {"%B4509953566233704&PEREZ/JUAN CARLOS&2812101000000", {{"4509953566233704", "PEREZ/JUAN CARLOS"}}},
        {"%b4509953566233704&PEREZ/JUAN CARLOS&2812101000000", {{"4509953566233704", "PEREZ/JUAN CARLOS"}}},
        {"  %B4509953566233704&GOMEZ/ANA&  ", {{"4509953566233704", "GOMEZ/ANA"}}},
        // Without a second "&" the rest of the read is the holder.
        {"%B4509953566233704&GOMEZ/ANA", {{"4509953566233704", "GOMEZ/ANA"}}},
        {"%B45&GOMEZ/ANA&", {{"45", "GOMEZ/ANA"}}},
        {"%B4&GOMEZ/ANA&", std::nullopt},
        {"%B&GOMEZ/ANA&", std::nullopt},
        {"%B4509953566233704", std::nullopt},
        {"4509953566233704&GOMEZ&", std::nullopt},
        {"", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lectura);
        const auto b = vouchers::LeeBanda(c.lectura);
        // Stops the test when only one side has a value; past this point, b holding a value means
        // c.partes holds one too.
        ASSERT_EQ(b.has_value(), c.partes.has_value());
        if (b) {
            EXPECT_EQ(b->numero, c.partes->first);
            EXPECT_EQ(b->titular, c.partes->second);
        }
    }
}

// Text of up to ten characters stays as typed, blanks included: " 12345 " has seven. Longer text
// loses its separators and is then cut to ten: "4509 9535 6623 3704" becomes 4509953566233704 and
// then 4509953566.
TEST(NumeroTecleado, LongNumbersAreReducedToTen) {
    const std::pair<const char*, const char*> casos[] = {
        {"4509953566", "4509953566"},     {"4509-953566", "4509953566"}, {"4509 9535 6623 3704", "4509953566"},
        {"45.09/95-35 66", "4509953566"}, {"450995356623", "4509953566"}, {" 12345 ", " 12345 "},
        {"1", "1"},
    };
    for (const auto& [tecleado, queda] : casos) EXPECT_EQ(vouchers::NumeroTecleado(tecleado), queda) << tecleado;
}

// Opens the dialog with given members and reads back both sides: T gives the text in a box,
// Miembros what the caller would receive.
class DatosTarjeta : public voucherstest::ConDialogo {
protected:
    void TearDown() override {
        // Destroys the dialog while the base fixture is still set up.
        d_.reset();
        ConDialogo::TearDown();
    }
    // Takes five values in the order of the assignments below. Opening again destroys the previous
    // dialog, so a reference from an earlier call must not be used afterwards.
    FrmDatosTarjeta& Abre(const std::vector<std::string>& valores = {"", "", "", "", ""}) {
        d_ = std::make_unique<FrmDatosTarjeta>();
        d_->pCodigoCta = "1.1.3.01";
        d_->pDescripcionCta = "TARJETAS A COBRAR";
        d_->SocioNro = valores[0];
        d_->CuponNro = valores[1];
        d_->Cuotas = valores[2];
        d_->Autorizacion = valores[3];
        d_->Observaciones = valores[4];
        // Runs after the members are set, because it fills the boxes from them.
        d_->Form_Load();
        Activa(*d_);
        return *d_;
    }
    std::string T(const char* columna) const { return items::TextoControl(d_->Campo(columna)); }
    std::vector<std::string> Miembros() const {
        return {d_->SocioNro, d_->CuponNro, d_->Cuotas, d_->Autorizacion, d_->Observaciones};
    }
    std::unique_ptr<FrmDatosTarjeta> d_;
};

// Blanks around the given values are gone once they are in the boxes.
TEST_F(DatosTarjeta, LoadsTheBannerAndTheMembersTrimmed) {
    FrmDatosTarjeta& d = Abre({" 4509953566 ", "00123 ", " 3", "A7Z9", "  PEREZ JUAN "});
    EXPECT_EQ(d.lblTarjeta->text().toStdString(), "1.1.3.01 - TARJETAS A COBRAR");
    EXPECT_EQ(T("SOCIO"), "4509953566");
    EXPECT_EQ(T("CUPONNRO"), "00123");
    EXPECT_EQ(T("CUOTAS"), "3");
    EXPECT_EQ(T("OBSERVACIONES"), "PEREZ JUAN");
    // Long enough for a whole stripe read, which is typed into this same box before it is split.
    EXPECT_EQ(static_cast<QLineEdit*>(d.Campo("SOCIO"))->maxLength(), 200);
    EXPECT_EQ(NombreFoco(), "txtFields(1)");
}

// The number from a stripe keeps its 16 digits, while a typed one is cut to ten. The focus skips
// the remarks, which the read has already filled, and lands on the coupon.
TEST_F(DatosTarjeta, AStripeReadFillsNumberAndRemarks) {
    for (const char* lectura : {"%B4509953566233704&PEREZ/JUAN&28121010000", "%b4509953566233704&PEREZ/JUAN&2812"}) {
        SCOPED_TRACE(lectura);
        Abre();
        Escribe(lectura);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(T("SOCIO"), "4509953566233704");
        EXPECT_EQ(T("OBSERVACIONES"), "PEREZ/JUAN");
        EXPECT_EQ(NombreFoco(), "txtFields(0)");  // the coupon
    }
}

// The read is refused as a stripe and is not treated as a typed number either: its 19 characters
// stay whole instead of being reduced to ten, and the focus does not move.
TEST_F(DatosTarjeta, AReadWithAOneCharacterNumberChangesNothing) {
    Abre();
    Escribe("%B4&PEREZ/JUAN&2812");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(T("SOCIO"), "%B4&PEREZ/JUAN&2812");
    EXPECT_EQ(T("OBSERVACIONES"), "");
    EXPECT_EQ(NombreFoco(), "txtFields(1)");
}

// "4509-9535-6" is 11 characters long, so it is reduced, but only nine digits are left once the
// hyphens go. The result can therefore be shorter than ten.
TEST_F(DatosTarjeta, TypedNumbersOfTenStayTwelveAreReduced) {
    const std::pair<const char*, const char*> casos[] = {{"4509953566", "4509953566"}, {"4509-9535-6", "450995356"},
                                                         {"450995356623", "4509953566"}};
    for (const auto& [tecleado, queda] : casos) {
        SCOPED_TRACE(tecleado);
        Abre();
        Escribe(tecleado);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(T("SOCIO"), queda);
        EXPECT_EQ(NombreFoco(), "txtFields(3)");  // the remarks, next in the tab order
    }
}

// Enter moves on from the card number but must stay in this box, since the remarks can take
// several lines.
TEST_F(DatosTarjeta, EnterInTheRemarksAddsALine) {
    FrmDatosTarjeta& d = Abre();
    d.Campo("OBSERVACIONES")->setFocus();
    Procesa();
    // Sent to whatever has the focus, so the second name would land elsewhere if Enter had moved
    // it.
    QTest::keyClicks(Foco(), "PEREZ");
    Tecla(Qt::Key_Return);
    QTest::keyClicks(Foco(), "JUAN");
    Procesa();
    EXPECT_EQ(T("OBSERVACIONES"), "PEREZ\nJUAN");
    EXPECT_EQ(NombreFoco(), "txtFields(3)");
}

// One dialog goes through both answers. The coupon is blank throughout, so each click on Aceptar
// asks again.
TEST_F(DatosTarjeta, MissingDataAsksYesKeepsOpenNoReturnsTheBlanks) {
    FrmDatosTarjeta& d = Abre({"4509953566", "", "3", "A7Z9", "PEREZ"});
    // The answer is queued before the click, as the question comes up during it.
    op_.AnswerMsgBox(ui::vbYes).Text(kPregunta).Title("Confirmacion").Style(ui::vbYesNo + ui::vbQuestion);
    Clic(d.CmdAceptar);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(T("SOCIO"), "4509953566");
    EXPECT_EQ(T("AUTORIZACION"), "A7Z9");
    EXPECT_THAT(Miembros(), testing::ElementsAre("4509953566", "", "3", "A7Z9", "PEREZ"));

    op_.AnswerMsgBox(ui::vbNo).Text(kPregunta);
    Clic(d.CmdAceptar);
    EXPECT_FALSE(d.isVisible());
    // Answering No still accepts the dialog, and the blank coupon goes back to the caller, who has
    // to check for it.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_THAT(Miembros(), testing::ElementsAre("4509953566", "", "3", "A7Z9", "PEREZ"));
}

// The remarks are not among the required data, so leaving them blank raises no question.
TEST_F(DatosTarjeta, OnlyRemarksBlankClosesWithoutAQuestionAndTrims) {
    FrmDatosTarjeta& d = Abre();
    // Follows the tab order: number, remarks, coupon, instalments, authorisation. The null entry
    // stands for the remarks, where only Tab is pressed.
    for (const char* v : std::initializer_list<const char*>{"  4509953566 ", nullptr, "  00123", " 3 ", " A7Z9  "}) {
        if (v) Escribe(v);
        Tecla(Qt::Key_Tab);
    }
    Clic(d.CmdAceptar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_THAT(Miembros(), testing::ElementsAre("4509953566", "00123", "3", "A7Z9", ""));
}

// Cancelar and Escape hand back five blanks. The close box leaves the members as they were given,
// so a caller cannot tell it from an accepted dialog by the members alone.
TEST_F(DatosTarjeta, CancelBlanksTheMembersTheCloseBoxKeepsThem) {
    const std::vector<std::string> dados = {"4509953566", "00123", "3", "A7Z9", "PEREZ"};
    for (const char* salida : {"Cancelar", "Escape"}) {
        SCOPED_TRACE(salida);
        FrmDatosTarjeta& d = Abre(dados);
        if (std::string(salida) == "Cancelar") Clic(d.CmdCancelar);
        else Tecla(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_THAT(Miembros(), testing::ElementsAre("", "", "", "", ""));
        EXPECT_EQ(T("SOCIO"), "4509953566");  // the boxes keep their text
    }
    FrmDatosTarjeta& d = Abre(dados);
    Escribe("999");
    // The 999 just typed stays in its box: closing this way copies nothing to the members.
    Cierra(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Miembros(), dados);
}

}  // namespace
