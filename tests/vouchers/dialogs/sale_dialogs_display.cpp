// The sale dialogs and the numeric keypad on a real X display, loaded from the demo database:
// painted, every caption whole and no control over another; a picture of each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "items/window/display_layout.h"
#include "platform/ui/fonts.h"
#include "session/session_config.h"
#include "support/captions.h"
#include "support/display_operator.h"
#include "support/pictures.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_carga_percepciones.h"
#include "vouchers/dialogs/frm_cotiz.h"
#include "vouchers/dialogs/frm_cuotas.h"
#include "vouchers/dialogs/frm_datos_tarjeta.h"
#include "vouchers/dialogs/frm_input_box.h"
#include "vouchers/dialogs/uc_teclado_num.h"

namespace {

// Each test fills a dialog through its fields and handlers, without an operator, then hands it to
// Revisa, which shows, photographs and measures it. The check that controls lie inside the window
// takes direct children only, because geometry() is relative to the parent.
class DialogosEnPantalla : public voucherstest::ConDialogo {
protected:
    void SetUp() override {
        ConDialogo::SetUp();
        platform::ui::InstalaFuentePrograma();
        // A global shared by the whole program, so it is set before any dialog is built and
        // cleared again in TearDown, lest it carry over to other tests.
        session::gCantidadDecimales = "2";
    }
    void TearDown() override {
        session::gCantidadDecimales.clear();
        ConDialogo::TearDown();
    }
    // Shown, photographed into pantalla_<name>.png and measured.
    static void Revisa(QWidget& d, const std::string& nombre) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // An exposed window may not have finished painting; the pause lets the drawing arrive
        // before the picture is taken.
        testsupport::Espera(150);
        // The picture is cut out of the whole screen instead of rendered from the widget, so it
        // shows what really reached the display.
        const QImage img = testsupport::PantallaDesdeAfuera().copy(testsupport::EnPantalla(d));
        // A window left blank has very few colours, so more than 8 is taken as proof that
        // something was painted.
        EXPECT_GT(testsupport::Colores(img), 8) << nombre;
        img.save(testsupport::CarpetaDeFotos() + QString::fromStdString("pantalla_" + nombre + ".png"));
        EXPECT_THAT(testsupport::CaptionsCortados(d), testing::IsEmpty()) << nombre;
        EXPECT_THAT(itemstest::ControlesEncimados(d), testing::IsEmpty()) << nombre;
        // Every control inside the window.
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible() && w->parentWidget() == &d)
                EXPECT_TRUE(d.rect().contains(w->geometry())) << nombre << " " << w->objectName().toStdString();
    }
};

TEST_F(DialogosEnPantalla, InstalmentsDialogPaintsWhole) {
    vouchers::FrmCuotas d;
    d.pCuenta = "1.1.3.02";
    d.pTotalTjt = ado::Currency::FromDouble(123456.78);
    d.pTotalPer = ado::Currency::FromInt(1500);
    d.Form_Load();
    d.Campo("CUOTAS")->setText("4");
    // Setting the text from code does not leave the field as an operator would, so its validation
    // is called directly.
    d.CampoValida(*d.Campo("CUOTAS"));
    d.Campo("SOCIO")->setText("45099535662337041234");
    Revisa(d, "FrmCuotas");
}

TEST_F(DialogosEnPantalla, CardDataDialogPaintsWhole) {
    vouchers::FrmDatosTarjeta d;
    d.pCodigoCta = "1.1.3.01";
    d.pDescripcionCta = "TARJETAS A COBRAR";
    d.SocioNro = "4509953566233704";
    d.CuponNro = "00012345";
    d.Cuotas = "12";
    d.Autorizacion = "A7Z9K2";
    d.Observaciones = "PEREZ/JUAN CARLOS";
    // The card data is given before the load, so that Form_Load runs with it in place.
    d.Form_Load();
    Revisa(d, "FrmDatosTarjeta");
}

TEST_F(DialogosEnPantalla, PerceptionsDialogPaintsWhole) {
    vouchers::FrmCargaPercepciones d;
    d.Form_Load();
    for (const auto& [provincia, importe] : {std::pair{"SANTIAGO DEL ESTERO", "1234,56"}, {"BUENOS AIRES", "15"}}) {
        d.CmbProvincias->setCurrentIndex(d.CmbProvincias->findText(provincia, Qt::MatchStartsWith));
        d.TxtImporte->setText(importe);
        d.imgAgregar_Click();
    }
    // Adding a row clears the chosen province, so one is selected again for the combo to be
    // measured with a caption in it.
    d.CmbProvincias->setCurrentIndex(0);
    Revisa(d, "FrmCargaPercepciones");
}

TEST_F(DialogosEnPantalla, CurrencyDialogPaintsWholeWithItsKeypad) {
    vouchers::FrmCotiz d;
    d.Form_Load();
    d.CmbMoneda->setCurrentIndex(1);
    d.TxtCotiz->setText("1234,5");
    d.TxtCantidad->setText("250");
    // Called directly to work out the amount from the rate and quantity just set, before the
    // picture is taken.
    d.ObtieneTxtImporte();
    Revisa(d, "FrmCotiz");
    // The keypad is a widget of its own inside the dialog, so its captions and keys are measured
    // separately.
    EXPECT_THAT(testsupport::CaptionsCortados(*d.UCTecladoNum1), testing::IsEmpty());
    EXPECT_THAT(itemstest::ControlesEncimados(*d.UCTecladoNum1), testing::IsEmpty());
}

TEST_F(DialogosEnPantalla, KeypadPaintsWhole) {
    vouchers::UCTecladoNum t;
    // Pressed with no release, so the key is still painted as held when the picture is taken.
    t.ColorTeclaPresionada(53, true);  // "5" held on the keyboard
    Revisa(t, "UCTecladoNum");
}

TEST_F(DialogosEnPantalla, InputBoxPaintsWhole) {
    vouchers::FrmInputBox d;
    d.setWindowTitle("Contraseñas");
    // Borrows the picture held by another label of the same dialog, so the main image is not
    // measured empty.
    d.ImgPrincipal->setPixmap(d.ImgCandado->pixmap());
    d.txtfields->setText("SUPERVISORES DE CAJA");
    d.Form_Load();
    Revisa(d, "FrmInputBox");
}

}  // namespace
