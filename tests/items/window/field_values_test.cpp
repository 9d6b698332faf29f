// The numbers and texts of the standard item window against the columns of
// the item table, on the window shown offscreen with real key events and a
// scripted operator, in the C and es_AR locales: a number a column cannot
// store is refused with a message naming the field and the text kept; what a
// field shows after its check is what the save stores; a figure of the price
// block beyond the range of amounts is refused with the fields as before;
// text fields take their column's width and a text that still cannot be
// stored is refused before the save, naming the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/forms/field_values.h"
#include "items/services/rounding.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;

using ado::Currency;
using items::ventana::FrmMA_Articulos;
using platform::ui::vbInformation;
using platform::ui::vbOK;

const char* const kAviso = "Aviso al operador...";

std::string L(std::string s) {
    for (char& c : s)
        if (c == '.') c = platform::RegionalEstacion().separadorDecimal;
    return s;
}

class ValoresDeCampos : public itemstest::VentanaArticulosEnLocale<> {
protected:
    void SetUp() override {
        VentanaArticulosEnLocale::SetUp();
        items::gRedondeo = 0.05f;
        items::gCantDecimalesArticulos = 2;
        Configura("ClasePrecioListaProv", "");
        Configura("MaestroArticuloConIva", "NO");
        Configura("Clase2ConIVA", "NO");
    }
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        items::gRedondeo = 0;
        items::gCantDecimalesArticulos = 0;
        VentanaArticulosEnLocale::TearDown();
    }
    bool LimpiaPantalla() const override { return false; }

    // The window shown with article 101 loaded and a field to move the focus to.
    FrmMA_Articulos& Carga() {
        Abre();
        w_->show();
        w_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        neutro_ = new QLineEdit(w_.get());
        neutro_->setProperty("CausesValidation", false);
        neutro_->show();
        EnterCodigo("101");
        EXPECT_TRUE(InteriorBase::ArticuloCargado(*w_));
        return *w_;
    }
    // The text put into the field as a paste would (past the key filter) and
    // confirmed with Enter.
    void Pega(const std::string& columna, const std::string& texto) {
        w_->SSTab1->setCurrentIndex(0);
        auto* e = qobject_cast<QLineEdit*>(w_->Campo(columna));
        ASSERT_NE(e, nullptr) << columna;
        w_->SSTab2->setCurrentIndex(e->parentWidget() && InteriorEstandar::FrmPrecios(*w_)->isAncestorOf(e) ? 1 : 0);
        QApplication::processEvents();
        e->setFocus();
        e->selectAll();
        e->insert(QString::fromStdString(texto));
        QTest::keyClick(e, Qt::Key_Return);
        neutro_->setFocus();
        QApplication::processEvents();
    }
    // The article's column as stored.
    std::string Guardado101(const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '                      101'",
                directa_);
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }
    // The whole-record check and the save, as GRABAR runs them.
    bool Graba() {
        InteriorBase::Grabando(*w_) = true;
        const bool validos = w_->DatosValidos();
        if (validos) InteriorBase::GrabarRegistro(*w_);
        InteriorBase::Grabando(*w_) = false;
        return validos && !InteriorBase::HayError(*w_);
    }

    QLineEdit* neutro_ = nullptr;
};

struct Rechazo {
    const char* columna;
    const char* nombre;  // the field as the message names it
    const char* texto;
    const char* motivo;  // part of the message
};

// Not a number, not finite, beyond the column's range, more decimals than it
// keeps: refused with the field's name, the text kept, nothing stored.
TEST_P(ValoresDeCampos, NumerosQueLaColumnaNoGuarda) {
    const Rechazo casos[] = {
        {"TasaIVA", "Alicuota de IVA", "1e309", "no es un número"},
        {"TasaIVA", "Alicuota de IVA", "NaN", "no es un número"},
        {"TasaIVA", "Alicuota de IVA", "100000000000000", "fuera de lo que admite"},
        {"Kilos", "Kilos", "1e309", "no es un número"},
        {"Kilos", "Kilos", "999999999999999999999", "fuera de lo que admite"},
        {"Kilos", "Kilos", "0.00001", "hasta 4 decimales"},
        {"PuntoPedido", "Stock Mínimo", "12'3", "no es un número"},
        {"PuntoPedido", "Stock Mínimo", "-inf", "no es un número"},
        {"Dto1", "Descuento 1", "NaN", "no es un número"},
        {"Dto1", "Descuento 1", "1e5", "no es un número"},
        {"precio8", "8: ", "1e309", "no es un número"},
        {"precio8", "8: ", "NaN", "no es un número"},
        {"precio8", "8: ", "12'3", "no es un número"},
        {"precio8", "8: ", "922337203685478", "fuera de lo que admite"},
        {"Costo", "Costo", "1e309", "no es un número"},
    };
    Carga();
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        const std::string antes = Guardado101(c.columna);
        const std::string texto = L(c.texto);
        op_.AnswerMsgBox(vbOK).TextContains(std::string(c.nombre)).Title(kAviso).Style(vbInformation);
        Pega(c.columna, texto);
        EXPECT_TRUE(InteriorBase::HayError(*w_));
        EXPECT_EQ(T(c.columna), texto);
        ASSERT_FALSE(op_.Asked().empty());
        EXPECT_THAT(op_.Asked().back().text, testing::HasSubstr(c.motivo));
        // The save refuses it too, and stores nothing.
        op_.AnswerMsgBox(vbOK).TextContains(std::string(c.nombre)).Title(kAviso);
        EXPECT_FALSE(Graba());
        EXPECT_EQ(Guardado101(c.columna), antes);
        EXPECT_EQ(T(c.columna), texto);
        // A readable value puts the field right again.
        Pega(c.columna, Guardado101(c.columna) == "<null>" ? "0" : L(Guardado101(c.columna)));
        EXPECT_FALSE(InteriorBase::HayError(*w_));
    }
}

// A unit coefficient the equivalence row cannot store is refused naming it.
TEST_P(ValoresDeCampos, CoeficienteQueNoSeGuarda) {
    Carga();
    w_->SSTab1->setCurrentIndex(0);
    w_->SSTab2->setCurrentIndex(2);
    QApplication::processEvents();
    QLineEdit* e = InteriorBase::TxtCoeficiente(*w_)[0];
    const QString antes = e->text();
    for (const char* texto : {"999999999999999999999", "1.00001"}) {
        SCOPED_TRACE(texto);
        op_.AnswerMsgBox(vbOK).TextContains("Coef. Compra: ").Title(kAviso);
        e->setFocus();
        e->selectAll();
        e->insert(texto);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_TRUE(InteriorBase::HayError(*w_));
        EXPECT_EQ(e->text().toStdString(), texto);
    }
    e->setText(antes);
}

struct Mostrado {
    const char* columna;
    const char* texto;   // typed; "." the station's sign unless `literal`
    bool literal;        // typed as it stands in both locales
    const char* muestra; // the field after its check ("." the station's sign)
};

// What the field shows after its check is what the save stores: typed texts
// in either sign, with thousands separators, signs and blanks; amounts with
// the article's decimals.
TEST_P(ValoresDeCampos, LoMostradoEsLoGuardado) {
    const Mostrado casos[] = {
        {"precio1", "1.234,56", true, "1234.60"},
        {"precio1", "1,234.56", true, "1234.60"},
        {"precio1", "4410", true, "4410.00"},
        {"precio3", "1.5", false, "1.50"},
        {"precio8", " 2 500,05 ", true, "2500.05"},
        {"Costo", "3.150,5", true, "3150.50"},
        {"Kilos", "1.234,5", true, "1234.5"},
        {"Kilos", "0.125", false, "0.125"},
        {"PuntoPedido", "1.000", true, ""},   // one "." is the decimal point: 1, shown as read
        {"Kilos", "-2,5", true, "-2.5"},
        {"Dto1", "7,5", true, "7.50"},
        {"TasaIVA", "10,5", true, "10.5"},
        {"TasaIVA", "21", true, "21"},
    };
    for (const Mostrado& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.texto);
        Carga();
        const std::string texto = c.literal ? c.texto : L(c.texto);
        Pega(c.columna, texto);
        ASSERT_FALSE(InteriorBase::HayError(*w_));
        const std::string mostrado = T(c.columna);
        if (*c.muestra) EXPECT_EQ(mostrado, L(c.muestra));
        ASSERT_TRUE(Graba());
        const auto leido = items::ventana::LeeImporte(mostrado);
        ASSERT_TRUE(leido);
        EXPECT_EQ(ado::Value(Guardado101(c.columna)).ToCurrency(), *leido) << "shown " << mostrado;
        w_->hide();
        w_.reset();
    }
}

// A margin or "%" entry whose price leaves the range of amounts, and a cost
// whose sale price would: refused with the out-of-range message, every price
// field as it was.
TEST_P(ValoresDeCampos, DesbordeEnElBloqueDePrecios) {
    Carga();
    // A cost whose sale price at the article's general margin (40 %) still
    // fits, and at 50 % no longer does.
    Pega("Costo", "640000000000000");
    ASSERT_FALSE(InteriorBase::HayError(*w_));
    std::map<std::string, std::string> antes;
    const std::vector<std::string> columnas{"Costo", "precio1", "precio2", "precio3", "Utl_P1", "Utl_P3", "UTILIDAD"};
    for (const auto& c : columnas) antes[c] = T(c);
    struct Entrada {
        const char* columna;
        const char* texto;
    };
    for (const Entrada e : {Entrada{"Utl_P3", "50"}, Entrada{"precio3", "50%"}, Entrada{"Utl_P1", "1000"}}) {
        SCOPED_TRACE(std::string(e.columna) + " " + e.texto);
        op_.AnswerMsgBox(vbOK).TextContains("fuera del rango").Title(kAviso);
        Pega(e.columna, e.texto);
        EXPECT_TRUE(InteriorBase::HayError(*w_));
        EXPECT_EQ(T(e.columna), e.texto);
        for (const auto& c : columnas)
            if (c != e.columna) EXPECT_EQ(T(c), antes[c]) << c;
        Pega(e.columna, antes[e.columna]);
    }
}

// Text fields take their column's width; a text that still cannot be stored
// (too long for a multi-line field, a NUL) is refused before the save, naming
// the field, with the row as it was.
TEST_P(ValoresDeCampos, TextosTecnicos) {
    Carga();
    EXPECT_EQ(qobject_cast<QLineEdit*>(w_->Campo("PoliticaPrecios"))->maxLength(), 4);
    EXPECT_EQ(qobject_cast<QLineEdit*>(w_->Campo("Ancho"))->maxLength(), 20);
    EXPECT_EQ(qobject_cast<QLineEdit*>(w_->Campo("descripcion"))->maxLength(), 100);
    const std::string antes = Guardado101("OBSERVACIONES");

    auto* obs = qobject_cast<QPlainTextEdit*>(w_->Campo("Observaciones"));
    ASSERT_NE(obs, nullptr);
    obs->setPlainText(QString(300, QChar('x')));
    op_.AnswerMsgBox(vbOK).Text("Observaciones: admite hasta 255 caracteres (tiene 300).").Title(kAviso);
    EXPECT_FALSE(Graba());
    EXPECT_EQ(Guardado101("OBSERVACIONES"), antes);

    obs->setPlainText(QString::fromUtf8("línea con ñ y acentos: áéíóú"));
    QString nulo = QString::fromUtf8("antes");
    nulo.append(QChar(0));
    nulo.append("despues");
    qobject_cast<QLineEdit*>(w_->Campo("descripcion"))->setText(nulo);
    op_.AnswerMsgBox(vbOK).TextContains("Descripción: el texto tiene un carácter nulo").Title(kAviso);
    EXPECT_FALSE(Graba());
    EXPECT_EQ(Guardado101("DESCRIPCION"), "DESTORNILLADOR PHILLIPS 6X100 AISLADO");

    Pon("descripcion", "DESTORNILLADOR PHILLIPS 6X100");
    ASSERT_TRUE(Graba());
    EXPECT_EQ(Guardado101("OBSERVACIONES"), "línea con ñ y acentos: áéíóú");
}

INSTANTIATE_TEST_SUITE_P(Locales, ValoresDeCampos, testing::Values("C", "es_AR.UTF-8"));

}  // namespace
