// The sale dialogs as a clerk meets them, shown through the operator seam on
// the demo database and on its sparse copy: every field tabbed through
// without typing, a refusal that keeps the dialog open and hands nothing
// back, then Aceptar; no table changes.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "items/window/clerk_harness.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_carga_percepciones.h"
#include "vouchers/dialogs/frm_cotiz.h"
#include "vouchers/dialogs/frm_cuotas.h"
#include "vouchers/dialogs/frm_datos_tarjeta.h"
#include "vouchers/dialogs/frm_input_box.h"
#include "vouchers/dialogs/uc_teclado_num.h"

namespace {

using ado::Currency;
namespace ui = platform::ui;

// Each walk runs on the full demo database and on the sparse copy, chosen by the parameter. The
// base class compares the tables when the test ends, so a dialog that writes to any of them fails
// there.
class Caminata : public voucherstest::ConCaminata, public testing::WithParamInterface<bool> {
protected:
    // Asked by the base SetUp before it photographs the database, so the thinning itself does not
    // count as a change.
    bool Dispersa() const override { return GetParam(); }
};

TEST_P(Caminata, Instalments) {
    vouchers::FrmCuotas d;
    d.pCuenta = "1.1.3.01";
    d.pTotalTjt = Currency::FromInt(1000);
    d.pTotalPer = Currency::FromInt(100);
    // A value unlike the result, to tell a surcharge left alone from one written back.
    d.pRecargoTjt = Currency::FromInt(7);
    // The handler plays the clerk while Mostrar has the dialog up. It has to be registered before
    // Mostrar is called.
    op_.OnModal("FrmCuotas", [&](QDialog& w) {
        Activa(w);
        Aviso("Debe ingresar un valor mayor a cero!!!", "Aviso al operador...");  // the blank instalments left
        // Each name is noted before its Tab, so the list starts at the field with the focus. Seven
        // Tabs over seven controls end on the first one again, as the next check confirms.
        EXPECT_THAT(Recorrido(7), testing::ElementsAre("txtFields(0)", "txtFields(1)", "txtFields(4)", "txtFields(5)",
                                                       "txtFields(6)", "CmdAceptar", "CmdCancelar"));
        EXPECT_EQ(NombreFoco(), "txtFields(0)");
        // F2 accepts, and with the instalments still blank the same message comes a second time.
        // The surcharge stays at 7 and the dialog stays open.
        Aviso("Debe ingresar un valor mayor a cero!!!", "Aviso al operador...");
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(d.pAceptar);
        EXPECT_EQ(d.pRecargoTjt, Currency::FromInt(7));
        // Typed into the instalments, where the refusal left the focus. The surcharge of 50
        // replaces the 7 once this F2 is accepted.
        Escribe("3");
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_F2);
        return w.result();
    });
    EXPECT_EQ(d.Mostrar(), QDialog::Accepted);
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pRecargoTjt, Currency::FromInt(50));
}

TEST_P(Caminata, CardData) {
    vouchers::FrmDatosTarjeta d;
    d.pCodigoCta = "1.1.3.01";
    d.pDescripcionCta = "TARJETAS A COBRAR";
    // The coupon is the one value not given, so that it alone is missing when Aceptar is clicked.
    d.SocioNro = "4509953566233704";
    d.Cuotas = "6";
    d.Autorizacion = "A7Z9";
    d.Observaciones = "PEREZ/JUAN";
    op_.OnModal("FrmDatosTarjeta", [&](QDialog& w) {
        Activa(w);
        // The Tab order is not that of the indexes: 1, 3, 0, 4, 2, then the buttons.
        EXPECT_THAT(Recorrido(7), testing::ElementsAre("txtFields(1)", "txtFields(3)", "txtFields(0)", "txtFields(4)",
                                                       "txtFields(2)", "CmdAceptar", "CmdCancelar"));
        // The coupon is missing: completing it now keeps the dialog open.
        op_.AnswerMsgBox(ui::vbYes).Title("Confirmacion");
        Clic(d.CmdAceptar);
        EXPECT_TRUE(w.isVisible());
        // Escribe types wherever the focus is, so the coupon must get it first.
        d.Campo("CUPONNRO")->setFocus();
        Procesa();
        Escribe("00123");
        Clic(d.CmdAceptar);
        return w.result();
    });
    EXPECT_EQ(d.Mostrar(), QDialog::Accepted);
    // The coupon keeps its leading zeros because it is handled as text, and the other four come
    // back as they were given, untouched by the walk.
    EXPECT_EQ(std::vector<std::string>({d.SocioNro, d.CuponNro, d.Cuotas, d.Autorizacion, d.Observaciones}),
              std::vector<std::string>({"4509953566233704", "00123", "6", "A7Z9", "PEREZ/JUAN"}));
}

TEST_P(Caminata, Perceptions) {
    vouchers::FrmCargaPercepciones d;
    op_.OnModal("FrmCargaPercepciones", [&](QDialog& w) {
        Activa(w);
        EXPECT_THAT(Recorrido(5),
                    testing::ElementsAre("CmbProvincias", "TxtImporte", "LstPercepciones", "CmdAceptar", "CmdCancelar"));
        // The walk ended on the provinces, so the focus is put on the amount, where Enter tries to
        // add a perception.
        d.TxtImporte->setFocus();
        Procesa();
        Aviso("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!", "Aviso al operador!!!");
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(d.pAcepto);
        // The refused entry adds no row, so F2 then accepts an empty list and the total is zero.
        EXPECT_EQ(d.LstPercepciones->topLevelItemCount(), 0);
        Tecla(Qt::Key_F2);
        return w.result();
    });
    EXPECT_EQ(d.Mostrar(), QDialog::Accepted);
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pTotalPercepciones, Currency());
}

TEST_P(Caminata, CurrencyAndRate) {
    vouchers::FrmCotiz d;
    d.Form_Load();
    // Set after Form_Load and before the dialog is shown; both texts must come through the showing
    // and the walk unchanged.
    d.TxtCotiz->setText("950");
    d.TxtCantidad->setText("2");
    op_.OnModal("FrmCotiz", [&](QDialog& w) {
        Activa(w);
        // The keypad last: its Supr, OK and buffer, then round to the quantity.
        EXPECT_THAT(Recorrido(10), testing::ElementsAre("TxtCantidad", "CmdOK", "TxtCotiz", "CmbMoneda", "TxtImporte",
                                                        "CmdCancelar", "CmdBorrar", "CmdAceptar", "TxtImporte",
                                                        "TxtCantidad"));
        // Passing over the keypad's buttons with Tab must not leave them painted as pressed.
        for (QWidget* w2 : {static_cast<QWidget*>(d.UCTecladoNum1->CmdAceptar), static_cast<QWidget*>(d.UCTecladoNum1->CmdBorrar)})
            EXPECT_NE(w2->palette().color(QPalette::Button), d.UCTecladoNum1->ColorPresionado);
        EXPECT_EQ(d.TxtCotiz->text().toStdString(), "950");
        EXPECT_EQ(d.TxtCantidad->text().toStdString(), "2");
        Clic(d.CmdOK);
        return w.result();
    });
    EXPECT_EQ(d.Mostrar(), QDialog::Accepted);
    EXPECT_FALSE(d.Cancelar);
    EXPECT_EQ(d.Moneda, "1");
    EXPECT_EQ(d.Cotizacion, Currency::FromInt(950));
    EXPECT_EQ(d.TxtCantidad->text().toStdString(), "2");

    // Without a rate Aceptar is refused and the dialog stays; Cancelar leaves it.
    vouchers::FrmCotiz sinCotizacion;
    // Registered again under the same name for the second showing, and bound to the new dialog.
    op_.OnModal("FrmCotiz", [&](QDialog& w) {
        Activa(w);
        Aviso("El campo cotización debe ser numérico", "Aviso al operador");
        Clic(sinCotizacion.CmdOK);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(sinCotizacion.Moneda, "");
        Clic(sinCotizacion.CmdCancelar);
        return w.result();
    });
    EXPECT_EQ(sinCotizacion.Mostrar(), QDialog::Rejected);
    EXPECT_TRUE(sinCotizacion.Cancelar);
}

TEST_P(Caminata, InputBox) {
    vouchers::FrmInputBox d;
    d.txtfields->setText("CAJA 1");
    op_.OnModal("FrmInputBox", [&](QDialog& w) {
        Activa(w);
        // Three controls and four steps: the last Tab leaves the focus on CmdAceptar, so the Enter
        // below presses the button and is not typed in the field.
        EXPECT_THAT(Recorrido(4), testing::ElementsAre("txtfields", "CmdAceptar", "CmdCancelar", "txtfields"));
        Tecla(Qt::Key_Return);
        return w.result();
    });
    EXPECT_EQ(d.Mostrar(), QDialog::Accepted);
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.txtfields->text().toStdString(), "CAJA 1");
}

// False runs as "Demo" and true as "Dispersa".
INSTANTIATE_TEST_SUITE_P(Bases, Caminata, testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "Dispersa" : "Demo"); });

}  // namespace
