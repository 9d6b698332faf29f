// The retail draft save's question on a real X display: a changed list of
// an article whose supplier the group shares asks whether to send its draft
// to the group's companies; the box painted and photographed into the build
// folder, the window's captions still whole.
#include "items/window/display_fixture.h"
#include "platform/ui/flex_grid.h"

namespace {

using platform::ui::vbNo;

class BorradorSuperEnPantalla : public itemstest::EnPantallaDe<itemstest::VentanaRetail> {};

TEST_F(BorradorSuperEnPantalla, PreguntaEmpresaCompartidaSeVe) {
    auto& w = *w_;
    w.DetalleOn(true);
    w.pBorrador = true;
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = '                      121'", w.rcsArticulo,
                      db.gCnn);
    items::PonTextoControl(w.txtFields[0], "121");
    w.CargarRegistro();
    auto& g = *w.MSFlexGrid6;
    int fila = 0;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == "LISTA WEB") fila = r;
    ASSERT_GT(fila, 0);
    g.SetTextMatrix(fila, 3, "2999");
    op_.AnswerMsgBox(vbNo)
        .Text("¿Desea actualizar la Empresa Compartida sobre la lista de precios   21?")
        .Title("ATENCION");
    w.GrabarRegistro();
    EXPECT_FALSE(w.HayError);
    FotosLegibles("super_borrador_empresa_compartida.png");
    EXPECT_THAT(testsupport::CaptionsCortados(w), testing::IsEmpty());
}

}  // namespace
