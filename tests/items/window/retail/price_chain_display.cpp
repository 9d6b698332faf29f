// The retail price chain's boxes on a real X display: a discount that is no
// number and a refused policy formula, each painted over the sunflower oil's
// prices; the net price label's caption fits.
#include <QDir>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"

namespace cadenaenpantalla {

using platform::ui::vbOK;

class CadenaEnPantalla : public itemstest::VentanaRetail {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        VentanaRetail::SetUp();
        Configura("CantidadDecimalesArticulos", "2");
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_);
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(*pantalla_);
        Abre();
        e_ = std::make_unique<itemstest::clerk::Empleado>(*w_);
        e_->Muestra();
        e_->Entra(w_->txtFields[0]);
        e_->Escribe("171");
        e_->Tecla(Qt::Key_Return);
    }
    void TearDown() override {
        guardia_.reset();
        VentanaRetail::TearDown();
    }
    // Enter on a field holding `texto`, put in as a lookup would.
    void EnterEn(const std::string& columna, const std::string& texto) {
        items::PonTextoControl(w_->Campo(columna), texto);
        e_->Entra(w_->Campo(columna));
        e_->Tecla(Qt::Key_Return);
    }
    void FotosLegibles(const std::string& archivo) {
        ASSERT_FALSE(pantalla_->Fotos().empty());
        for (const auto& f : pantalla_->Fotos()) {
            SCOPED_TRACE(f.que);
            EXPECT_TRUE(f.visible);
            EXPECT_GT(testsupport::Colores(f.imagen), 2) << "drawn in one colour";
        }
        QDir().mkpath(QUENDARIL_BUILD_DIR "/window_pictures");
        pantalla_->Fotos().back().imagen.save(
            QString::fromStdString(QUENDARIL_BUILD_DIR "/window_pictures/" + archivo));
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

TEST_F(CadenaEnPantalla, DescuentoNoNumericoSeVe) {
    ASSERT_TRUE(w_->ArticuloCargado);
    op_.AnswerMsgBox(vbOK).Text("Debe ingresar un valor numérico.").Title("Aviso al operador...");
    EnterEn("Dto9", "abc");
    EXPECT_TRUE(w_->HayError);
    FotosLegibles("super_descuento_no_numerico.png");
    EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
}

TEST_F(CadenaEnPantalla, FormulaRechazadaSeVe) {
    ASSERT_TRUE(w_->ArticuloCargado);
    Ejecuta("INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, "
            "CLASE7, CLASE8, FCOSTO, FCLASE1) VALUES ('FBAD', 'prueba', 0, 0, 0, 0, 0, 0, 0, 0, '<COSTO>', "
            "'<COSTO>/0')");
    items::PonTextoControl(w_->Campo("PoliticaPrecios"), "FBAD");
    op_.AnswerMsgBox(vbOK).TextContains("FCLASE1").Title("Aviso al operador...");
    EnterEn("Dto9", "1");
    EXPECT_TRUE(w_->HayError);
    FotosLegibles("super_formula_rechazada.png");
}

}  // namespace cadenaenpantalla
