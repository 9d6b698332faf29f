// The position and lot dialog as a clerk meets it: every cell entered and
// left by keys and every control tabbed through without typing, then Aceptar
// hands back what Aceptar at once gives; a refusal keeps the dialog open and
// hands nothing back; no table changes (demo database and its sparse copy).
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "platform/ui/flex_grid.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace caminataposicionestest {

using vouchers::FrmLoteyPosicion;
namespace ui = platform::ui;

const char* const kPreguntaMenor =
    "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";

// The cases are written by position, so the order of the fields matters. The previous lists must
// not be null: Prepara reads their first character to tell an empty one.
struct Pedido {
    const char* nombre;
    bool posicion, lote;
    const char* unidad;
    double cantidad;
    const char* posicionesAntes;
    const char* lotesAntes;
};

struct Resultado {
    std::string posiciones, lotes;
    double cantidad;
};

class CaminataPosiciones : public voucherstest::ConCaminata, public testing::WithParamInterface<bool> {
protected:
    // The parameter chooses the database: false is the demo, true its sparse copy.
    bool Dispersa() const override { return GetParam(); }

    // The fields are set before CargaDatos, which builds the rows from them. MostrarForm makes a
    // short total a question the operator can agree to and not a plain refusal.
    static std::unique_ptr<FrmLoteyPosicion> Prepara(const Pedido& p) {
        auto d = std::make_unique<FrmLoteyPosicion>();
        d->Articulo = "5";
        d->Deposito = "   1";
        d->IUNIDAD = p.unidad;
        d->Cantidad1 = p.cantidad;
        d->EsPosicion = p.posicion;
        d->EsLote = p.lote;
        d->PosicionesAnteriores = p.posicionesAntes;
        d->LotesAnteriores = p.lotesAntes;
        d->EsConsultaDePosicionLote = *p.posicionesAntes || *p.lotesAntes;
        d->MostrarForm = true;
        d->CargaDatos();
        return d;
    }
    // A short total is agreed to.
    void AcuerdaSiFalta(FrmLoteyPosicion& d) {
        // The answer is scripted only when the question will come. The quantities here come
        // unedited from a proposal or a restored line, so a total that fails the check is a short
        // one. It has to be called before Aceptar, with the cells as they will be accepted.
        if (!d.ValidaCantidadCantidadPedida()) op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    }
    static Resultado De(const FrmLoteyPosicion& d) { return {d.Posiciones, d.Lotes, d.Cantidad1}; }

    // Each cell made current, a quantity's editor opened by Enter with the
    // cell's own text and left by Enter; then Tab through the controls.
    static void Recorre(FrmLoteyPosicion& d) {
        ui::FlexGrid& g = *d.MSFlexGrid1;
        int abiertos = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            for (int c = 0; c < g.Cols(); ++c) {
                // The focus goes back to the grid for each cell, because leaving the editor by
                // Enter on the last row moves it to CmdAceptar.
                g.setFocus();
                Procesa();
                g.SetRow(r);
                g.SetCol(c);
                const std::string antes = g.TextMatrix(r, c);
                Tecla(Qt::Key_Return);
                if (!d.txtEdit->isHidden()) {
                    ++abiertos;
                    EXPECT_EQ(c, FrmLoteyPosicion::kCantidad);
                    Tecla(Qt::Key_Return);
                }
                EXPECT_TRUE(d.txtEdit->isHidden());
                EXPECT_EQ(g.TextMatrix(r, c), antes) << r << "," << c;
            }
        }
        // One opening for each row below the heading: together with the check on the column, each
        // quantity cell opened and no other did. With no rows both sides are 0.
        EXPECT_EQ(abiertos, g.Rows() - 1);
        g.setFocus();
        Procesa();
        EXPECT_THAT(Recorrido(4), testing::ElementsAre("MSFlexGrid1", "CmdAceptar", "CmdCancelar", "MSFlexGrid1"));
    }
};

TEST_P(CaminataPosiciones, CadaCeldaYControlSinTeclearDaLoMismoQueAceptarDeUna) {
    // In the demo the proposal covers the first three cases, 130 KG for example as 50, 75 and 5.
    // The re-opened line adds up to 2.5 of its 3 bags, so it brings the question and Aceptar
    // lowers the quantity to 2.5.
    const Pedido pedidos[] = {
        {"posiciones y lotes en kilos", true, true, "KG", 130, "", ""},
        {"posiciones en bolsas", true, false, "BU", 5, "", ""},
        {"lotes por sus posiciones", false, true, "KG", 60, "", ""},
        {"linea reabierta", true, true, "BU", 3, "|B-01-02*2|*0.5|", "|L2408||"},
    };
    for (const auto& p : pedidos) {
        SCOPED_TRACE(p.nombre);
        auto deUna = Prepara(p);
        AcuerdaSiFalta(*deUna);
        deUna->CmdAceptar_Click();
        // A refused first run would leave nothing to compare with, so the test stops here.
        ASSERT_EQ(deUna->result(), QDialog::Accepted);
        const Resultado esperado = De(*deUna);

        auto d = Prepara(p);
        op_.OnModal("FrmLoteyPosicion", [&](QDialog& w) {
            Activa(w);
            Recorre(*d);
            AcuerdaSiFalta(*d);
            Clic(d->CmdAceptar);
            return w.result();
        });
        EXPECT_EQ(d->Mostrar(), QDialog::Accepted);
        const Resultado r = De(*d);
        EXPECT_EQ(r.posiciones, esperado.posiciones);
        EXPECT_EQ(r.lotes, esperado.lotes);
        EXPECT_EQ(r.cantidad, esperado.cantidad);
    }
}

// 20 bags are more than the demo holds (2, 3, 4 and 0.5), so the total is short. Answering No must
// change nothing, and cancelling at the end leaves the lists empty and the quantity at 20.
TEST_P(CaminataPosiciones, LasNegativasDejanElDialogoAbiertoYNadaDevuelto) {
    Pedido p{"mas de lo que hay", true, true, "BU", 20, "", ""};
    auto d = Prepara(p);
    op_.OnModal("FrmLoteyPosicion", [&](QDialog& w) {
        Activa(w);
        op_.AnswerMsgBox(ui::vbNo).Text(kPreguntaMenor);
        Aviso("Debe Ajustar la suma de las cantidades a :20", "Aviso al Operador");
        Clic(d->CmdAceptar);
        EXPECT_TRUE(w.isVisible());
        // Without stock for the article only the heading is listed and there is no cell to type
        // in.
        if (d->MSFlexGrid1->Rows() > 1) {
            d->MSFlexGrid1->setFocus();
            Procesa();
            d->MSFlexGrid1->SetRow(1);
            d->MSFlexGrid1->SetCol(4);
            for (const char* texto : {"9", "-1"}) {
                // The first text is typed on the grid and opens the editor. The second goes into
                // the editor, still open and cleared at the end of the pass; otherwise it would be
                // added to the 9.
                QTest::keyClicks(Foco(), texto);
                Procesa();
                const char* mensaje = *texto == '-' ? "La Cantidad no puede ser Menor a Cero"
                                                    : "No hay disponible para esa posicion";
                Aviso(mensaje, "Aviso al Operador");
                Tecla(Qt::Key_Return);
                EXPECT_TRUE(w.isVisible());
                // The message is expected a second time because the click on Aceptar tries to
                // commit the same refused text.
                Aviso(mensaje, "Aviso al Operador");
                Clic(d->CmdAceptar);
                EXPECT_TRUE(w.isVisible());
                d->txtEdit->clear();
                d->txtEdit->setFocus();
                Procesa();
            }
        }
        Clic(d->CmdCancelar);
        return w.result();
    });
    EXPECT_EQ(d->Mostrar(), QDialog::Rejected);
    EXPECT_EQ(d->Posiciones, "");
    EXPECT_EQ(d->Lotes, "");
    EXPECT_EQ(d->Cantidad1, 20);
}

INSTANTIATE_TEST_SUITE_P(Bases, CaminataPosiciones, testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "Dispersa" : "Demo"); });

}  // namespace caminataposicionestest
