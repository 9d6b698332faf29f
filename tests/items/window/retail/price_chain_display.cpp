// The retail price chain's boxes on a real X display: a discount that is no
// number and a refused policy formula, each painted over the sunflower oil's
// prices; the net price label's caption fits.
#include "items/window/display_fixture.h"
#include "items/window/window_interior.h"

namespace cadenaenpantalla {

using itemstest::InteriorBase;
using platform::ui::vbOK;

class CadenaEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {
protected:
    void AntesDeAbrir() override { Configura("CantidadDecimalesArticulos", "2"); }
    void SetUp() override {
        EnPantallaDe::SetUp();
        TecleaCodigo("171");
    }
    // Enter on a field holding `texto`, put in as a lookup would.
    void EnterEn(const std::string& columna, const std::string& texto) {
        items::PonTextoControl(w_->Campo(columna), texto);
        e_->Entra(w_->Campo(columna));
        e_->Tecla(Qt::Key_Return);
    }
};

TEST_F(CadenaEnPantalla, DescuentoNoNumericoSeVe) {
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    op_.AnswerMsgBox(vbOK).Text("Descuento 9: \"abc\" no es un número.").Title("Aviso al operador...");
    EnterEn("Dto9", "abc");
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    FotosLegibles("super_descuento_no_numerico.png");
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
}

TEST_F(CadenaEnPantalla, FormulaRechazadaSeVe) {
    ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, "
            "CLASE7, CLASE8, FCOSTO, FCLASE1) VALUES ('FBAD', 'prueba', 0, 0, 0, 0, 0, 0, 0, 0, '<COSTO>', "
            "'<COSTO>/0')");
    items::PonTextoControl(w_->Campo("PoliticaPrecios"), "FBAD");
    op_.AnswerMsgBox(vbOK).TextContains("FCLASE1").Title("Aviso al operador...");
    EnterEn("Dto9", "1");
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    FotosLegibles("super_formula_rechazada.png");
}

}  // namespace cadenaenpantalla
