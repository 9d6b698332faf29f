// The retail save's boxes on a real X display: an empty code refused, and a
// deletion the database fails told with its first error; each painted and
// photographed into the build folder, the window's captions still whole.
#include "items/window/display_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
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
    InteriorBase::EsNuevo(*w_) = true;
    InteriorRetail::GrabarRegistro(*w_);
    FotosYCaptions("super_grabar_sin_codigo.png");
}

TEST_F(GrabacionSuperEnPantalla, BajaRechazadaSeVe) {
    // Article 14, which nothing uses, and a deadlock on one of the deletion's
    // statements.
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '                       14'", InteriorBase::rcsArticulo(*w_),
                      db.gCnn);
    items::PonTextoControl(w_->txtFields[0], "14");
    InteriorRetail::CargarRegistro(*w_);
    InteriorBase::ArticuloCargado(*w_) = false;
    InteriorBase::EsBaja(*w_) = true;
    ado::sqlite_faults::FailStatement(db_.path(), 5, 1205);
    op_.AnswerMsgBox(vbOK).TextContains("1205");
    InteriorRetail::GrabarRegistro(*w_);
    EXPECT_TRUE(InteriorBase::HayError(*w_));
    EXPECT_FALSE(InteriorBase::EsBaja(*w_));
    FotosYCaptions("super_baja_rechazada.png");
}

}  // namespace
