// The series and lot entry dialog as a clerk meets it: every cell entered and
// left by keys and every control tabbed through without typing, then Aceptar
// hands back what Aceptar at once gives; a refusal keeps the dialog open and
// hands nothing back; no table changes (demo database and its sparse copy).
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "platform/ui/flex_grid.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"

namespace caminatalotestest {

using vouchers::FrmCargaLotesySeries;
namespace ui = platform::ui;

// Compared as a whole, line break included, with the text the dialog shows when the quantities add
// up to less than was requested.
const char* const kPreguntaMenor =
    "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";

// One way of opening the dialog. With consulta the rows come from a deposit's stock; without it
// the clerk types one value per unit.
struct Pedido {
    const char* nombre;
    bool consulta;
    const char* articulo;
    double cantidad;
    bool serie, lote;
    const char* seriesAntes;
};

// Copies of what the dialog hands back, so two separate dialogs can be compared after each has
// closed.
struct Resultado {
    std::string series, lotes;
    double cantidad;
};

class CaminataLotes : public voucherstest::ConCaminata, public testing::WithParamInterface<bool> {
protected:
    bool Dispersa() const override { return GetParam(); }

    // The request fields are set before CargaDatos, which builds the grid from them. MostrarForm
    // marks the dialog as one an operator sees, so a short total is asked about and not just told.
    // Both runs of a case start here, so they differ only in the keys pressed.
    static std::unique_ptr<FrmCargaLotesySeries> Prepara(const Pedido& p) {
        auto d = std::make_unique<FrmCargaLotesySeries>();
        d->EsConsultaDeSerieLote = p.consulta;
        d->Articulo = p.articulo;
        d->Cantidad = p.cantidad;
        d->EsSerie = p.serie;
        d->EsLote = p.lote;
        d->Deposito = p.consulta ? "   1" : "";
        d->SeriesAnteriores = p.seriesAntes;
        d->CargaDatos();
        d->MostrarForm = true;
        return d;
    }
    // A short total is agreed to.
    void AcuerdaSiFalta(FrmCargaLotesySeries& d) {
        // Uses the dialog's own check because the stock, and so the proposed total, may differ
        // between the two databases. The answer has to be queued before Aceptar, which raises the
        // question while it runs.
        if (d.EsConsultaDeSerieLote && !d.ValidaCantidadCantidadPedida())
            op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    }
    static Resultado De(const FrmCargaLotesySeries& d) { return {d.Series, d.Lotes, d.Cantidad}; }

    // Each cell made current, its editor opened by Enter with the cell's own
    // text and left by Enter; then Tab through the controls.
    static void Recorre(FrmCargaLotesySeries& d) {
        ui::FlexGrid& g = *d.MSFlexGrid1;
        g.setFocus();
        Procesa();
        // Counts the editors that really opened; without it the loop would pass even if Enter
        // opened none.
        int abiertos = 0;
        for (int r = 1; r < g.Rows(); ++r) {
            for (int c = 0; c < g.Cols(); ++c) {
                // The cell is set afresh each time because Enter in the editor can move the
                // current cell to the next row.
                g.SetRow(r);
                g.SetCol(c);
                const std::string antes = g.TextMatrix(r, c);
                Tecla(Qt::Key_Return);
                // Read-only cells open no editor on Enter, so the second Enter is sent only where
                // one is showing.
                if (!d.txtEdit->isHidden()) {
                    ++abiertos;
                    Tecla(Qt::Key_Return);
                }
                EXPECT_TRUE(d.txtEdit->isHidden());
                EXPECT_EQ(g.TextMatrix(r, c), antes) << r << "," << c;
            }
        }
        // One editable column (entry) or the quantity column (stock consultation) per row.
        EXPECT_GE(abiertos, g.Rows() - 1);
        // The fourth stop is the grid again: Tab goes round three controls and never lands on the
        // hidden editor.
        EXPECT_THAT(Recorrido(4), testing::ElementsAre("MSFlexGrid1", "CmdAceptar", "CmdCancelar", "MSFlexGrid1"));
    }
};

TEST_P(CaminataLotes, CadaCeldaYControlSinTeclearDaLoMismoQueAceptarDeUna) {
    const Pedido pedidos[] = {
        {"series tecleadas antes", false, "TAL-IMP13", 3, true, false, "|PT750-2409-0001|PT750-2409-0002|"},
        {"lotes nuevos", false, "4", 2, false, true, ""},
        {"consulta de lotes", true, "4", 7, false, true, ""},
        {"consulta de series", true, "TAL-IMP13", 2, true, false, ""},
    };
    for (const auto& p : pedidos) {
        SCOPED_TRACE(p.nombre);
        // The reference run is never shown: Aceptar's handler is called directly on the prepared
        // dialog.
        auto deUna = Prepara(p);
        AcuerdaSiFalta(*deUna);
        deUna->CmdAceptar_Click();
        ASSERT_EQ(deUna->result(), QDialog::Accepted);
        const Resultado esperado = De(*deUna);

        auto d = Prepara(p);
        // Registered before Mostrar, whose modal loop runs it. Its return value is the dialog's
        // result once F2 has accepted.
        op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
            Activa(w);
            Recorre(*d);
            // Checked after the walk and just before F2, so it judges the total as the walk left
            // it.
            AcuerdaSiFalta(*d);
            Tecla(Qt::Key_F2);
            return w.result();
        });
        EXPECT_EQ(d->Mostrar(), QDialog::Accepted);
        const Resultado r = De(*d);
        EXPECT_EQ(r.series, esperado.series);
        EXPECT_EQ(r.lotes, esperado.lotes);
        EXPECT_EQ(r.cantidad, esperado.cantidad);
    }
}

TEST_P(CaminataLotes, LasNegativasDejanElDialogoAbiertoYNadaDevuelto) {
    // Twenty is more than the eighteen units (5, 3 and 10) the demo deposit holds, so the proposal
    // falls short.
    Pedido p{"mas de lo que hay", true, "4", 20, false, true, ""};
    auto d = Prepara(p);
    // Emptied after CargaDatos, so the final check on Lotes shows that neither the refusals nor
    // Cancelar wrote to it.
    d->Lotes.clear();
    op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
        Activa(w);
        // The two answers follow the order of the messages: No to the adjustment, then the notice
        // that names the quantity still required.
        op_.AnswerMsgBox(ui::vbNo).Text(kPreguntaMenor);
        Aviso("Debe Ajustar la suma de las cantidades a :20", "Aviso al Operador");
        Tecla(Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        // A database without stock for this article leaves only the heading row, and then there is
        // no quantity to type.
        if (d->MSFlexGrid1->Rows() > 1) {
            d->MSFlexGrid1->setFocus();
            Procesa();
            d->MSFlexGrid1->SetRow(1);
            d->MSFlexGrid1->SetCol(3);
            // Typing opens the editor on the first lot's quantity; in the demo data 9 is above
            // that lot's 5.
            QTest::keyClicks(Foco(), "9");
            Procesa();
            Aviso("La Cantidad supera a la cantidad disponible en Stock", "Aviso al Operador");
            Tecla(Qt::Key_Return);
            EXPECT_TRUE(w.isVisible());
            // The refused 9 is still in the open editor, so F2 checks it again and meets the same
            // notice.
            Aviso("La Cantidad supera a la cantidad disponible en Stock", "Aviso al Operador");
            Tecla(Qt::Key_F2);
            EXPECT_TRUE(w.isVisible());
        }
        Clic(d->CmdCancelar);
        return w.result();
    });
    EXPECT_EQ(d->Mostrar(), QDialog::Rejected);
    EXPECT_EQ(d->Lotes, "");
    EXPECT_EQ(d->Series, "");
    EXPECT_EQ(d->Cantidad, 20);
}

// The parameter is what Dispersa returns: false runs on the demo database, true on its sparse
// copy.
INSTANTIATE_TEST_SUITE_P(Bases, CaminataLotes, testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "Dispersa" : "Demo"); });

}  // namespace caminatalotestest
