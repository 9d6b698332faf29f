// The retail save's boxes on a real X display: an empty code refused, and a
// deletion the database refuses told with its first error; each painted and
// photographed into the build folder, the window's captions still whole.
#include "items/window/display_fixture.h"
#include "platform/ado/sqlite_faults.h"

namespace {

using platform::ui::vbOK;

class GrabacionSuperEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {
protected:
    void SetUp() override {
        EnPantallaDe::SetUp();
        w_->DetalleOn(true);
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        EnPantallaDe::TearDown();
    }
    // The boxes painted, the last one kept; the window's captions still whole.
    void FotosYCaptions(const std::string& archivo) {
        FotosLegibles(archivo);
        EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    }
};

TEST_F(GrabacionSuperEnPantalla, CodigoVacioSeVe) {
    op_.AnswerMsgBox(vbOK).Text("Debe informar el codigo").Title("ATENCION");
    w_->EsNuevo = true;
    w_->GrabarRegistro();
    FotosYCaptions("super_grabar_sin_codigo.png");
}

TEST_F(GrabacionSuperEnPantalla, BajaRechazadaSeVe) {
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '                       11'", w_->rcsArticulo,
                      db.gCnn);
    items::PonTextoControl(w_->txtFields[0], "11");
    w_->CargarRegistro();
    w_->ArticuloCargado = false;
    w_->EsBaja = true;
    ado::sqlite_faults::FailStatement(db_.path(), 5, 547);
    op_.AnswerMsgBox(vbOK).TextContains("547");
    w_->GrabarRegistro();
    EXPECT_TRUE(w_->HayError);
    EXPECT_FALSE(w_->EsBaja);
    FotosYCaptions("super_baja_rechazada.png");
}

}  // namespace
