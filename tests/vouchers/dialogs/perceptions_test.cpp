// The perceptions dialog: the amount reading under both number settings, the
// province entries, and the dialog driven as the operator does: adding,
// replacing and removing rows, its refusals, the total and the close box.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_carga_percepciones.h"

namespace {

using ado::Currency;
using vouchers::FrmCargaPercepciones;
namespace ui = platform::ui;

constexpr const char* kSinProvincia = "Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!";
constexpr const char* kSinImporte = "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!";
constexpr const char* kTitulo = "Aviso al operador!!!";

Currency P(double v) { return Currency::FromDouble(v); }

TEST(ImportePercepcion, LeadingNumberWithEitherDecimalSign) {
    struct Caso {
        const char* texto;
        double enC;
        double enAR;
    };
    const Caso casos[] = {
        {"12.5", 12.5, 12.5}, {"12,5", 12, 12.5},  {"abc", 0, 0},       {"", 0, 0},         {"-3", -3, -3},
        {"1 000", 1000, 1000}, {"7x", 7, 7},        {" 0,75", 0, 0.75}, {".5", 0.5, 0.5},   {"-", 0, 0},
        {"1.234,5", 1.234, 1.234}, {"12.3456789", 12.3457, 12.3457},
    };
    for (const Caso& c : casos) {
        {
            platform::RegionalGuard r(platform::Regional::C());
            EXPECT_EQ(vouchers::ImportePercepcion(c.texto), P(c.enC)) << c.texto << " C";
        }
        platform::RegionalGuard r(voucherstest::RegionalDe("es_AR.UTF-8"));
        EXPECT_EQ(vouchers::ImportePercepcion(c.texto), P(c.enAR)) << c.texto << " es_AR";
    }
}

TEST(EntradaProvincia, CodeAndNameComeBack) {
    const std::string e = vouchers::EntradaProvincia("SANTA FE", "921");
    EXPECT_EQ(e.size(), 8u + 200u + 3u);
    EXPECT_EQ(vouchers::CodigoDeEntrada(e), "921");
    EXPECT_EQ(vouchers::DescripcionDeEntrada(e), "SANTA FE");
    // A code longer than four characters keeps its last four.
    EXPECT_EQ(vouchers::CodigoDeEntrada(vouchers::EntradaProvincia("X", "12345")), "2345");
}

class Percepciones : public voucherstest::ConDialogoEnLocale<FrmCargaPercepciones> {
protected:
    FrmCargaPercepciones& Abre() {
        d_ = std::make_unique<FrmCargaPercepciones>();
        d_->Form_Load();
        Activa(*d_);
        return *d_;
    }
    // The province chosen by its name, the amount typed, then Enter.
    void Agrega(const std::string& provincia, const std::string& importe) {
        d_->CmbProvincias->setFocus();
        Procesa();
        if (!provincia.empty()) {
            const int i = d_->CmbProvincias->findText(QString::fromStdString(provincia), Qt::MatchStartsWith);
            ASSERT_GE(i, 0) << provincia;
            d_->CmbProvincias->setCurrentIndex(i);
        }
        Tecla(Qt::Key_Return);
        EXPECT_EQ(NombreFoco(), "TxtImporte");
        Escribe(importe);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(NombreFoco(), "CmbProvincias");
    }
    std::vector<std::string> Filas() const {
        std::vector<std::string> r;
        for (int i = 0; i < d_->LstPercepciones->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* f = d_->LstPercepciones->topLevelItem(i);
            r.push_back((f->text(0) + "|" + f->text(1) + "|" + f->text(2)).toStdString());
        }
        return r;
    }
};

TEST_P(Percepciones, OffersTheProvincesByName) {
    FrmCargaPercepciones& d = Abre();
    ASSERT_EQ(d.CmbProvincias->count(), 24);
    EXPECT_EQ(d.CmbProvincias->currentIndex(), -1);
    EXPECT_EQ(vouchers::DescripcionDeEntrada(d.CmbProvincias->itemText(0).toStdString()), "BUENOS AIRES");
    EXPECT_EQ(vouchers::CodigoDeEntrada(d.CmbProvincias->itemText(0).toStdString()), "902");
    EXPECT_EQ(vouchers::DescripcionDeEntrada(d.CmbProvincias->itemText(23).toStdString()), "TUCUMAN");
}

TEST_P(Percepciones, AProvinceAddedTwiceKeepsOneRowWithTheSecondAmount) {
    FrmCargaPercepciones& d = Abre();
    Agrega("SANTA FE", "15");
    Agrega("CORDOBA", "-2.5");  // negative amounts are taken
    Agrega("SANTA FE", "12,5");
    EXPECT_THAT(Filas(), testing::ElementsAre("921|SANTA FE|12,5", "904|CORDOBA|-2.5"));
    EXPECT_EQ(d.CmbProvincias->currentIndex(), -1);
    EXPECT_EQ(d.TxtImporte->text().toStdString(), "");

    // F2 accepts from any control, the list included.
    d.LstPercepciones->setFocus();
    Procesa();
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.pAcepto);
    EXPECT_FALSE(d.isVisible());
    // "12,5" is 12.5 where the comma is the decimal sign, 12 where it is not.
    EXPECT_EQ(d.pTotalPercepciones, platform::RegionalEstacion().separadorDecimal == ',' ? P(10) : P(9.5));
}

TEST_P(Percepciones, RefusalsChangeNothing) {
    FrmCargaPercepciones& d = Abre();
    // No province: the message, then the focus back on the list of provinces.
    Aviso(kSinProvincia, kTitulo);
    Agrega("", "10");
    EXPECT_EQ(d.TxtImporte->text().toStdString(), "10");
    Aviso(kSinProvincia, kTitulo);
    Clic(d.imgAgregar);
    // Letters and zero read as no amount.
    Aviso(kSinImporte, kTitulo);
    Agrega("SALTA", "abc");
    Aviso(kSinImporte, kTitulo);
    Agrega("SALTA", "0");
    EXPECT_THAT(Filas(), testing::IsEmpty());
    EXPECT_EQ(vouchers::DescripcionDeEntrada(d.CmbProvincias->currentText().toStdString()), "SALTA");
    EXPECT_EQ(d.TxtImporte->text().toStdString(), "0");
    Aviso("Debe seleccionar un item para poder eliminarlo", "Aviso al Operador!!!");
    Clic(d.imgEliminar);
    EXPECT_TRUE(d.isVisible());
}

TEST_P(Percepciones, RemovalAsksFirst) {
    FrmCargaPercepciones& d = Abre();
    Agrega("SALTA", "10");
    Agrega("JUJUY", "20");
    d.LstPercepciones->topLevelItem(0)->setSelected(true);
    const std::string pregunta = "Realmente desea eliminar el item seleccionado?";
    op_.AnswerMsgBox(ui::vbNo).Text(pregunta).Title("").Style(ui::vbQuestion + ui::vbYesNo);
    Clic(d.imgEliminar);
    EXPECT_EQ(Filas().size(), 2u);
    op_.AnswerMsgBox(ui::vbYes).Text(pregunta);
    Clic(d.imgEliminar);
    EXPECT_THAT(Filas(), testing::ElementsAre("910|JUJUY|20"));
}

TEST_P(Percepciones, AceptarWithoutRowsAndTheCloseBox) {
    FrmCargaPercepciones& d = Abre();
    Clic(d.CmdAceptar);
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pTotalPercepciones, Currency());

    // Shown again: the close box counts as Cancelar, whatever the Aceptar before.
    Activa(d);
    Agrega("SALTA", "10");
    Cierra(d);
    EXPECT_FALSE(d.pAcepto);
    EXPECT_EQ(d.pTotalPercepciones, Currency());
    EXPECT_EQ(Filas().size(), 1u);

    Activa(d);
    Clic(d.CmdCancelar);
    EXPECT_FALSE(d.pAcepto);
    EXPECT_FALSE(d.isVisible());
}

// Rows whose sum is beyond the currency range: the error box, and the dialog
// stays open with its rows, nothing handed back.
TEST_P(Percepciones, ASumBeyondTheCurrencyRangeIsToldAndNotAccepted) {
    FrmCargaPercepciones& d = Abre();
    Agrega("SALTA", "900000000000000");
    Agrega("JUJUY", "900000000000000");
    op_.AnswerMsgBox(ui::vbOK).TextContains("(6) Overflow");
    Clic(d.CmdAceptar);
    EXPECT_THAT(op_.Unexpected(), testing::IsEmpty());
    EXPECT_FALSE(d.pAcepto);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pTotalPercepciones, Currency());
    EXPECT_EQ(Filas().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Locales, Percepciones, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace
