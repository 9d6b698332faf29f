// The input box driven by keys and clicks: Enter, Escape, the buttons, an
// empty text, where it opens, and the close box.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/dialogs/frm_input_box.h"

namespace {

using vouchers::FrmInputBox;

// Holds the dialog itself, as these tests need no number settings and so do not use the fixture
// with a locale.
class CajaDeTexto : public voucherstest::ConDialogo {
protected:
    // The dialog goes first, while the database and the folders set up by the base are still
    // there.
    void TearDown() override {
        d_.reset();
        ConDialogo::TearDown();
    }
    // Sets the text before loading and showing, as a caller would. A second call replaces the
    // earlier dialog, so each case of a loop starts from a new one.
    FrmInputBox& Abre(const char* inicial = "") {
        d_ = std::make_unique<FrmInputBox>();
        d_->txtfields->setText(inicial);
        d_->Form_Load();
        Activa(*d_);
        return *d_;
    }
    std::unique_ptr<FrmInputBox> d_;
};

TEST_F(CajaDeTexto, EachWayOutSetsTheAnswerAndKeepsTheText) {
    struct Caso {
        const char* salida;
        const char* tecleado;
        bool acepto;
    };
    // The blanks around the text are kept, an empty text is a valid answer, and cancelling leaves
    // what was typed in the field; only pAcepto tells the two outcomes apart.
    for (const Caso& c : {Caso{"Enter", "CAJA 2", true}, Caso{"Aceptar", " con blancos ", true},
                          Caso{"Enter", "", true}, Caso{"Escape", "CAJA 2", false},
                          Caso{"Cancelar", "CAJA 2", false}, Caso{"Enter en Cancelar", "CAJA 2", false}}) {
        const std::string salida = c.salida;
        SCOPED_TRACE(salida + " '" + c.tecleado + "'");
        FrmInputBox& d = Abre("VIEJO");
        // Starts at the opposite of the expected answer, so the way out must really set it.
        d.pAcepto = !c.acepto;
        EXPECT_EQ(NombreFoco(), "txtfields");
        Escribe(c.tecleado);
        // With nothing to type, Escribe only selects "VIEJO", and Backspace then deletes it.
        if (!*c.tecleado) Tecla(Qt::Key_Backspace);  // the text selected, rubbed out
        if (salida == "Enter") Tecla(Qt::Key_Return);
        else if (salida == "Escape") Tecla(Qt::Key_Escape);
        else if (salida == "Aceptar") Clic(d.CmdAceptar);
        else if (salida == "Cancelar") Clic(d.CmdCancelar);
        else {
            // Enter accepts from the text field but must cancel when the focus is on Cancelar.
            d.CmdCancelar->setFocus();
            Procesa();
            Tecla(Qt::Key_Return);
        }
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.pAcepto, c.acepto);
        EXPECT_EQ(d.txtfields->text().toStdString(), c.tecleado);
    }
}

TEST_F(CajaDeTexto, OpensCentredOnItsScreenWithTheCallersTexts) {
    auto d = std::make_unique<FrmInputBox>();
    // Put near a corner first, so that a window found in the centre was moved there by the dialog.
    d->move(3, 5);
    d->setWindowTitle("Contraseñas");
    d->lblDescripcion->setText("Ingrese el nombre del grupo");
    d->Form_Load();
    // Taken after loading, to check that showing the window does not resize it.
    const QSize tamano = d->size();
    Activa(*d);
    // The whole screen, not the area left free by panels.
    const QRect pantalla = d->screen()->geometry();
    EXPECT_EQ(d->size(), tamano);
    // The window with its frame, within a pixel of rounding.
    EXPECT_NEAR(d->frameGeometry().center().x(), pantalla.center().x(), 1);
    EXPECT_NEAR(d->frameGeometry().center().y(), pantalla.center().y(), 1);
    EXPECT_EQ(d->windowTitle().toStdString(), "Contraseñas");
    EXPECT_EQ(d->lblDescripcion->text().toStdString(), "Ingrese el nombre del grupo");
    for (QWidget* w : {static_cast<QWidget*>(d->imgLibro), static_cast<QWidget*>(d->ImgConfiguracion)})
        EXPECT_FALSE(w->isVisible());
}

TEST_F(CajaDeTexto, TheCloseBoxCancelsEvenAfterAnEarlierAceptar) {
    FrmInputBox& d = Abre();
    Escribe("PRIMERO");
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(d.pAcepto);
    // Shown again with pAcepto still true, which the close box has to turn to false.
    Activa(d);
    EXPECT_EQ(d.txtfields->text().toStdString(), "PRIMERO");
    Cierra(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.pAcepto);
}

TEST_F(CajaDeTexto, ShownThroughTheOperatorSeam) {
    auto d = std::make_unique<FrmInputBox>();
    op_.OnModal("FrmInputBox", [](QDialog& dlg) {
        auto& caja = static_cast<FrmInputBox&>(dlg);
        caja.txtfields->setText("DEPOSITO");
        // Pressed by code, so the handler needs neither an active window nor a mouse position.
        caja.CmdAceptar->click();
        return dlg.result();
    });
    EXPECT_EQ(d->Mostrar(), QDialog::Accepted);
    EXPECT_TRUE(d->pAcepto);
    EXPECT_EQ(d->txtfields->text().toStdString(), "DEPOSITO");
}

}  // namespace
