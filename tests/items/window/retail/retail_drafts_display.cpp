// The retail draft save's question on a real X display: a changed list of
// an article whose supplier the group shares asks whether to send its draft
// to the group's companies; the box painted and photographed into the build
// folder, the window's captions still whole.
#include "items/window/display_fixture.h"
#include "platform/ui/flex_grid.h"
#include "items/window/window_interior.h"

namespace {

using itemstest::InteriorRetail;
using itemstest::InteriorBase;
using platform::ui::vbNo;

class BorradorSuperEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {};

TEST_F(BorradorSuperEnPantalla, PreguntaEmpresaCompartidaSeVe) {
    auto& w = *w_;
    w.DetalleOn(true);
    w.pBorrador = true;
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '                      121'", InteriorBase::rcsArticulo(w),
                      db.gCnn);
    items::PonTextoControl(w.txtFields[0], "121");
    InteriorRetail::CargarRegistro(w);
    auto& g = *InteriorRetail::MSFlexGrid6(w);
    int fila = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == "LISTA WEB") fila = r;
    ASSERT_GT(fila, 0);
    g.SetTextMatrix(fila, 3, "2999");
    op_.AnswerMsgBox(vbNo)
        .Text("¿Desea actualizar la Empresa Compartida sobre la lista de precios   21?")
        .Title("ATENCION");
    InteriorRetail::GrabarRegistro(w);
    EXPECT_FALSE(InteriorBase::HayError(w));
    FotosLegibles("super_borrador_empresa_compartida.png");
    EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty());
}

}  // namespace
