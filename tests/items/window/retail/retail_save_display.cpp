// The retail save's boxes on a real X display: an empty code refused, and a
// deletion the database refuses told with its first error; each painted and
// photographed into the build folder, the window's captions still whole.
#include <QDir>

#include "items/window/clerk_harness.h"
#include "items/window/window_fixture.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/fonts.h"
#include "support/captions.h"
#include "support/display_operator.h"

namespace {

using platform::ui::vbOK;

class GrabacionSuperEnPantalla : public itemstest::VentanaRetail {
protected:
    void SetUp() override {
        platform::ui::InstalaFuentePrograma();
        VentanaRetail::SetUp();
        pantalla_ = std::make_unique<testsupport::DisplayOperator>(op_);
        guardia_ = std::make_unique<platform::ui::OperatorGuard>(*pantalla_);
        Abre();
        w_->DetalleOn(true);
        e_ = std::make_unique<itemstest::clerk::Empleado>(*w_);
        e_->Muestra();
    }
    void TearDown() override {
        ado::sqlite_faults::Reset();
        guardia_.reset();
        VentanaRetail::TearDown();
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
        EXPECT_THAT(testsupport::CaptionsCortados(*w_), testing::IsEmpty());
    }
    std::unique_ptr<testsupport::DisplayOperator> pantalla_;
    std::unique_ptr<platform::ui::OperatorGuard> guardia_;
    std::unique_ptr<itemstest::clerk::Empleado> e_;
};

TEST_F(GrabacionSuperEnPantalla, CodigoVacioSeVe) {
    op_.AnswerMsgBox(vbOK).Text("Debe informar el codigo").Title("ATENCION");
    w_->EsNuevo = true;
    w_->GrabarRegistro();
    FotosLegibles("super_grabar_sin_codigo.png");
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
    FotosLegibles("super_baja_rechazada.png");
}

}  // namespace
