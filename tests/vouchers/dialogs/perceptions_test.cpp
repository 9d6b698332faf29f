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

// An amount typed for a province is read as every typed amount is, in the
// station's form: thousands signs only between groups of three, nothing read
// from a text that is no number, and the row shows the amount read.
TEST(ImportePercepcion, ReadInTheStationsFormOrRefusedNamingTheField) {
    struct Caso {
        const char* texto;
        const char* enC;   // the row's text under C; nullptr: refused
        const char* enAR;  // the row's text under es_AR; nullptr: refused
        const char* motivo = "";
    };
    const Caso casos[] = {
        {"12.5", "12.5", "12,5"},
        {"12,5", "12.5", "12,5"},
        {"1.234,5", "1234.5", "1234,5"},
        {"1,234.5", "1234.5", "1234,5"},
        {"1.000", "1.000", "1000"},
        {"1,000", "1000", "1,000"},
        {"-3", "-3", "-3"},
        {" 2 500 ", "2500", "2500"},
        {"abc", nullptr, nullptr, "Importe: \"abc\" no es un número."},
        {"12ab", nullptr, nullptr, "no es un número"},
        {"7x", nullptr, nullptr, "no es un número"},
        {"1.2.3", nullptr, nullptr, "no es un número"},
        {"1e3", nullptr, nullptr, "no es un número"},
        {"-", nullptr, nullptr, "no es un número"},
        {"99999999999999999", nullptr, nullptr, "fuera de lo que admite"},
        {"", nullptr, nullptr, kSinImporte},
        {"0", nullptr, nullptr, kSinImporte},
        {"0,00", nullptr, nullptr, kSinImporte},
    };
    for (const char* locale : {"C", "es_AR.UTF-8"}) {
        platform::RegionalGuard r(voucherstest::RegionalDe(locale));
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.texto) + " " + locale);
            const vouchers::ImportePercepcion i = vouchers::LeeImportePercepcion(c.texto);
            const char* fila = locale[0] == 'C' ? c.enC : c.enAR;
            if (!fila) {
                EXPECT_FALSE(i.valor);
                EXPECT_THAT(i.mensaje, testing::HasSubstr(c.motivo));
                continue;
            }
            ASSERT_TRUE(i.valor) << i.mensaje;
            EXPECT_EQ(i.texto, fila);
            // The value is what the row's text reads back as.
            EXPECT_EQ(i.valor, vouchers::LeeImportePercepcion(i.texto).valor);
        }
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
    // The rows show the amounts in the station's plain form.
    const bool coma = platform::RegionalEstacion().separadorDecimal == ',';
    EXPECT_THAT(Filas(), testing::ElementsAre(coma ? "921|SANTA FE|12,5" : "921|SANTA FE|12.5",
                                              coma ? "904|CORDOBA|-2,5" : "904|CORDOBA|-2.5"));
    EXPECT_EQ(d.CmbProvincias->currentIndex(), -1);
    EXPECT_EQ(d.TxtImporte->text().toStdString(), "");

    // F2 accepts from any control, the list included.
    d.LstPercepciones->setFocus();
    Procesa();
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(d.pAcepto);
    EXPECT_FALSE(d.isVisible());
    // "12,5" is 12.5 whichever the decimal sign: a lone comma before one digit
    // separates no thousands.
    EXPECT_EQ(d.pTotalPercepciones, P(10));
}

TEST_P(Percepciones, RefusalsChangeNothing) {
    FrmCargaPercepciones& d = Abre();
    // No province: the message, then the focus back on the list of provinces.
    Aviso(kSinProvincia, kTitulo);
    Agrega("", "10");
    EXPECT_EQ(d.TxtImporte->text().toStdString(), "10");
    Aviso(kSinProvincia, kTitulo);
    Clic(d.imgAgregar);
    // Letters are no number; zero is no amount.
    Aviso("Importe: \"abc\" no es un número.", kTitulo);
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
