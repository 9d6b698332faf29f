// The totals holder: its values as stored and returned, this system's plain
// holder "Form1" with its boxes and methods, and a clerk at it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <set>
#include <string>

#include "items/forms/control_utility.h"
#include "items/items_fixture.h"
#include "vouchers/totals/totals.h"
#include "vouchers/totals/totals_holder_form.h"
#include "items/window/clerk_harness.h"

namespace {

using ado::Currency;
using vouchers::FormularioTotales;
using vouchers::ValoresTotales;
namespace totales = vouchers::totales;
namespace clerk = itemstest::clerk;

// An amount as the station writes it ("1234.5" with its decimal sign).
QString Importe(std::string t) {
    const std::string sep = items::SeparadorDecimal();
    // Just the first point is replaced, and a text without one passes unchanged: "150.50" becomes
    // "150,50" where the station writes a comma.
    if (const size_t p = t.find('.'); p != std::string::npos) t.replace(p, 1, sep);
    return QString::fromStdString(t);
}

// Gives for each type a value unlike its default, so that a value lost or stored elsewhere shows.
// The general template has no body: a type without its own version below fails to link instead of
// being tested with a default.
template <class T>
T Otro();
template <>
std::string Otro() { return "x'1"; }
template <>
bool Otro() { return true; }
template <>
int16_t Otro() { return -7; }
template <>
Currency Otro() { return Currency::FromRaw(-12345); }
// Exact in binary, so it can be compared for equality after being stored.
template <>
double Otro() { return 2.25; }

// What the form's controls show and hold, control by control.
std::vector<std::string> Controles(const QWidget& w) {
    // Two snapshots of the same form can be compared whole, since its children are listed in the
    // same order each time. A disabled edit box is marked " off", and a check box gives its state
    // as a number, which tells partially checked from checked.
    std::vector<std::string> r;
    for (const QLineEdit* e : w.findChildren<QLineEdit*>())
        r.push_back(e->objectName().toStdString() + "=" + e->text().toStdString() + (e->isEnabled() ? "" : " off"));
    for (const QCheckBox* c : w.findChildren<QCheckBox*>())
        r.push_back(c->objectName().toStdString() + "=" + std::to_string(c->checkState()));
    for (const QTabWidget* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) r.push_back(t->objectName().toStdString() + std::to_string(i) +
                                                         (t->isTabVisible(i) ? " shown" : " hidden"));
    return r;
}

class Sostenedor : public itemstest::ConArticulos {};

TEST_F(Sostenedor, EveryValueIsKeptAloneAsWritten) {
    FormularioTotales h;
    EXPECT_EQ(h.Valores(), ValoresTotales{});
    // Taken before a value is set, to show at the end that storing values and putting them back
    // leaves the controls as they were.
    const std::vector<std::string> controles = Controles(h);
    int cuantos = 0;
// Run once for each name and type in the list. The whole set is compared with a default one in
// which a single value differs, so a setter that also writes a neighbour fails. The value is then
// put back to its default, or the next comparison would find two differences.
#define QUENDARIL_PRUEBA_VALOR(nombre, tipo)                          \
    {                                                                 \
        ValoresTotales esperado;                                      \
        esperado.nombre = Otro<totales::tipo>();                      \
        h.nombre(esperado.nombre);                                    \
        EXPECT_EQ(h.Valores(), esperado) << #nombre;                  \
        EXPECT_EQ(h.nombre(), Otro<totales::tipo>()) << #nombre;      \
        h.nombre(totales::tipo{});                                    \
        ++cuantos;                                                    \
    }
    // The count checked next must be changed together with the list when a value is added or
    // removed.
    QUENDARIL_VALORES_TOTALES(QUENDARIL_PRUEBA_VALOR)
#undef QUENDARIL_PRUEBA_VALOR
    EXPECT_EQ(cuantos, 96);
    EXPECT_EQ(h.Valores(), ValoresTotales{});
    EXPECT_EQ(Controles(h), controles);
}

TEST_F(Sostenedor, ThePlainHolderIsForm1WithItsNamedControls) {
    FormularioTotales h;
    EXPECT_EQ(h.windowTitle(), "Form1");
    // At 15 twips to the pixel, 9795 / 15 = 653 and 5385 / 15 = 359.
    EXPECT_EQ(h.size(), QSize(653, 359));  // 9795 x 5385 twips
    std::vector<std::string> campos;
    for (QLineEdit* c : h.TxtFields()) {
        campos.push_back(items::DataFieldDe(c));
        EXPECT_TRUE(c->isHidden());
    }
    EXPECT_THAT(campos, testing::ElementsAre("Parcial", "PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec",
                                             "AlicIva2"));
    EXPECT_EQ(h.TxtFields()[0]->text(), "0.00");
    EXPECT_TRUE(h.TxtFields()[0]->isReadOnly());
    // Found by column as the discount steps find them.
    EXPECT_EQ(items::IndiceDeCampo(h.TxtFields(), "alicIVA"), 3);
    EXPECT_EQ(items::IndiceDeCampo(h.TxtFields(), "PorcentDescuento"), 1);
    EXPECT_TRUE(h.ChkNoPasarACosto()->isHidden());
    EXPECT_EQ(h.ChkNoPasarACosto()->text(), "** sin uso aqui ** No trasladar el Dto Total a Costos");
    EXPECT_GE(h.SSTab1()->count(), 1);
    for (QLineEdit* caja : {h.TxtTot_Debitos(), h.TxtTot_Cobrado(), h.TxtTot_Creditos(), h.TxtAnticipo()})
        EXPECT_TRUE(caja->isReadOnly()) << caja->objectName().toStdString();
    // The one totals box open to typing; the clerk's test below types its discount here.
    EXPECT_FALSE(h.TxtTot_Descuentos()->isReadOnly());
    EXPECT_FALSE(h.TxtImporteRecargo->isEnabled());
    EXPECT_EQ(h.CmdAceptar->text(), "[F2]  Aceptar");
    EXPECT_EQ(h.ChkImprimeCobranza->text(), "&Imprimir Recibo");
    EXPECT_EQ(h.lblTitulo.size(), 5u);
}

TEST_F(Sostenedor, ThePlainHolderSettlesNothingButTheExactTotal) {
    session::gCantidadDecimales = "2";
    FormularioTotales h;
    h.pTotal(Currency::FromDouble(150.5));
    h.pDescuento(5);
    bool a = true, b = true;
    ado::Value lerror(false);
    // These four calls must leave the values alone: the set compared below differs from a default
    // one just in the total and the discount handed in.
    h.CalcularTotales(a, b);
    h.InicializaGrids();
    h.MediosPagoDefault();
    h.ActualizarPagoEnDestino();
    ValoresTotales esperado;
    esperado.pTotal = Currency::FromDouble(150.5);
    esperado.pDescuento = 5;
    EXPECT_EQ(h.Valores(), esperado);

    // Shown, its debits box holds pTotal and the other boxes 0.
    h.Show();
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(h.TxtTot_Debitos()->text(), Importe("150.50"));
    for (QLineEdit* caja : {h.TxtTot_Cobrado(), h.TxtTot_Creditos(), h.TxtTot_Descuentos(), h.TxtAnticipo()})
        EXPECT_EQ(caja->text(), "0");
    h.Hide();
    EXPECT_FALSE(h.isVisible());

    // Unseen, pTotal becomes the exact total handed over.
    h.pTotalExacto(Currency::FromDouble(1234.5678));
    h.ObtieneTotales(lerror);
    // The value keeps all four decimals while the box shows two, so 1234.5678 stands beside
    // "1234.57".
    esperado.pTotal = Currency::FromDouble(1234.5678);
    EXPECT_EQ(h.Valores(), esperado);
    EXPECT_EQ(h.TxtTot_Debitos()->text(), Importe("1234.57"));
    EXPECT_FALSE(h.pAcepto());
    session::gCantidadDecimales.clear();
}

// What the class sets to be shown goes into the tab and the fields when the
// window is asked for its totals or shown; its boxes come back as amounts.
TEST_F(Sostenedor, ThePlainHolderCopiesWhatIsShownAndReadsItsBoxesBack) {
    session::gCantidadDecimales = "2";
    FormularioTotales h;
    // Puts the tab and the discount fields into one line of text, so that a single comparison also
    // catches a change in a field that was to stay as it was.
    auto estado = [&] {
        std::string t = h.SSTab1()->isTabVisible(0) ? "tab" : "no tab";
        for (QLineEdit* c : h.TxtFields())
            t += " " + items::DataFieldDe(c) + "=" + c->text().toStdString() + (c->isEnabled() ? "" : " off");
        return t;
    };
    const std::string inicial = estado();
    ado::Value lerror(false);
    h.ObtieneTotales(lerror);
    EXPECT_EQ(estado(), inicial);  // nothing set: everything as it was
    h.presentacion.pestanaTotales = false;
    h.presentacion.camposDescuento = false;
    h.presentacion.textoAlicIVA = "10,5";
    h.ObtieneTotales(lerror);
    // The rate is shown as the text given, with no conversion to the station's decimal sign, and
    // it is filled in although the field is disabled.
    EXPECT_EQ(estado(),
              "no tab Parcial=0.00 PorcentDescuento= off ImpDescuento= off AlicIva=10,5 off AlicIvaRec= off AlicIva2= off");
    // Starts again from a fresh presentation. The tab hidden above must be visible at the next
    // display, so the earlier hiding does not carry over.
    h.presentacion = {};
    h.presentacion.camposDescuento = true;
    h.Show();
    EXPECT_THAT(estado(), testing::StartsWith("tab Parcial="));
    EXPECT_THAT(estado(), testing::Not(testing::HasSubstr(" off")));
    h.Hide();

    // The boxes are read at the configured two decimals: 121.004 comes back as 121 and 50.006 as
    // 50.01.
    h.pTotal(Currency::FromDouble(121.004));
    h.TxtTot_Cobrado()->setText(Importe("50.006"));
    h.TxtTot_Descuentos()->clear();
    // A partial check counts as checked; just the unchecked state reads as false.
    h.ChkNoPasarACosto()->setCheckState(Qt::PartiallyChecked);
    const FormularioTotales::Cajas cajas = h.LeeCajas();
    EXPECT_EQ(cajas.debitos, Currency::FromDouble(121));
    EXPECT_EQ(cajas.cobrado, Currency::FromDouble(50.01));
    EXPECT_EQ(cajas.creditos, Currency());
    EXPECT_EQ(cajas.descuentos, Currency());
    EXPECT_EQ(h.TxtTot_Descuentos()->text(), "0");  // an empty box reads "0"
    EXPECT_TRUE(cajas.noPasarACosto);
    h.ChkNoPasarACosto()->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(h.LeeCajas().noPasarACosto);
    session::gCantidadDecimales.clear();
}

TEST_F(Sostenedor, MadeOnFirstUseAndFreshAfterRelease) {
    vouchers::clsTotales t;
    EXPECT_FALSE(t.TieneFrmMvVTotales());
    t.FrmMvVTotales().pTotal(Currency::FromInt(5));
    EXPECT_TRUE(t.TieneFrmMvVTotales());
    // Shows that clsTotales makes the plain holder when no script has put another in its place.
    EXPECT_NE(dynamic_cast<FormularioTotales*>(&t.FrmMvVTotales()), nullptr);
    EXPECT_EQ(t.FrmMvVTotales().pTotal(), Currency::FromInt(5));
    t.LiberaFrmMvVTotales();
    EXPECT_FALSE(t.TieneFrmMvVTotales());
    // Asking again after the release makes a new holder, so the 5 stored above must be gone.
    EXPECT_EQ(t.FrmMvVTotales().Valores(), ValoresTotales{});
}

// A clerk at the plain holder shown modally: every control tabbed through,
// Enter, Esc, F2 and the Aceptar button tried, a discount typed, then the
// window closed. No value handed in changes, no table either, and the display
// ends without acceptance.
TEST_F(Sostenedor, AClerkAtThePlainHolderChangesNothingAndNeverAccepts) {
    session::gCantidadDecimales = "2";
    const clerk::Foto antes = clerk::Fotografia(db_.path());
    vouchers::clsTotales t;
    // The holder belongs to t, which is not asked to release it here, so h can still be examined
    // once the display has ended.
    auto& h = static_cast<FormularioTotales&>(t.FrmMvVTotales());
    // Values as a totalization hands them over.
    h.apTC("FC");
    h.pCondicionIVA("1");
    h.pAlicIVA("21");
    h.pNetoGravado(Currency::FromDouble(100));
    h.pImporteIVA(Currency::FromDouble(21));
    h.pDescuento(10);
    h.pTotalCobrarComanda(Currency::FromDouble(121));
    h.pTotal(Currency::FromDouble(121));
    h.YaPaso(true);
    h.TcCtrol("FC");
    const ValoresTotales entregados = h.Valores();

    std::vector<std::string> visitados;
    bool siguioAbierta = true;
    // Set up before Show(1), which does not return until the dialog closes; the clerk's whole part
    // runs inside that call.
    op_.OnModal("FrmMvVentasTotales", [&](QDialog& d) {
        d.activateWindow();
        // Noted without leaving the handler, because the dialog must still be closed for Show(1)
        // to return.
        if (!QTest::qWaitForWindowActive(&d)) ADD_FAILURE() << "the holder did not become active";
        clerk::Empleado::Procesa();
        auto tecla = [&](Qt::Key k) {
            // The focus is looked up for each key, as the one before may have moved it; with no
            // focus the key goes to the dialog.
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f ? f : &d, k);
            clerk::Empleado::Procesa();
        };
        // The round ends when the focus reaches a control already seen or is lost; 40 steps is the
        // upper bound.
        std::set<QWidget*> vistos;
        for (int i = 0; i < 40; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || !vistos.insert(f).second) break;
            visitados.push_back(f->objectName().toStdString());
            if (f == h.TxtTot_Descuentos()) QTest::keyClicks(f, "12,5");
            tecla(Qt::Key_Return);
            // Tab is pressed just when Enter left the focus where it was; pressed regardless, it
            // would skip the control Enter had moved to.
            if (QApplication::focusWidget() == f) tecla(Qt::Key_Tab);
        }
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) tecla(k);
        auto& plano = static_cast<FormularioTotales&>(d);
        QTest::mouseClick(plano.CmdAceptar, Qt::LeftButton);
        clerk::Empleado::Procesa();
        // Read before the close below, after which the dialog is hidden whatever the keys and the
        // button did.
        siguioAbierta = d.isVisible();
        d.close();
        clerk::Empleado::Procesa();
        return d.result();
    });
    h.Show(1);

    EXPECT_TRUE(siguioAbierta);
    // Neither the order nor further controls matter, but the round must have reached the discount
    // box, the button and the check box, or the attempts would prove little.
    EXPECT_THAT(visitados, testing::IsSupersetOf({"TxtTot_Descuentos", "CmdAceptar", "ChkImprimeCobranza"}));
    EXPECT_FALSE(h.isVisible());
    // The "12,5" typed by the clerk stays in its box: the stored discount is still the 10 handed
    // in.
    EXPECT_EQ(h.Valores(), entregados);
    EXPECT_FALSE(h.pAcepto());
    EXPECT_EQ(h.TxtTot_Debitos()->text(), Importe("121.00"));
    ASSERT_EQ(op_.Asked().size(), 1u);
    EXPECT_EQ(op_.Asked()[0].answer, QDialog::Rejected);
    EXPECT_THAT(clerk::Diferencias(antes, clerk::Fotografia(db_.path())), testing::IsEmpty());
    session::gCantidadDecimales.clear();
}

}  // namespace
