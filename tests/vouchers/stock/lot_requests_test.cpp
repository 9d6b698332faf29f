// The voucher class's lot, series and position requests with both dialogs
// answered by the scripted operator: what each request hands the dialog, what
// it reads back, quantity 0, the unseen accept, the other lines' takings
// gathered from the articles grid (a table in memory, and the window's grid
// agreeing with it) and a re-opened outgoing line.
#include <QLabel>

#include <string>

#include "platform/suite/util_general.h"
#include "platform/ui/cell_table.h"
#include "platform/ui/flex_grid.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/dialogs/dialogs_fixture.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"

namespace pedidostest {

using vouchers::FrmCargaLotesySeries;
using vouchers::FrmLoteyPosicion;
namespace ui = platform::ui;

// Closes the name of each lot in a lot list: "|A" + Y + "|B" + Y + "|" holds lots A and B, and an
// element of Y alone is a row whose lot name is empty.
const std::string Y = platform::suite::kCaracter255;

// Fixture for the requests. A test registers with op_.OnModal what the operator does and then
// makes the request; the handler runs inside that call, on a dialog the request has already
// loaded. It must therefore be registered first, and the variables it captures by reference must
// outlive the request.
class Pedidos : public voucherstest::ConDialogo {
protected:
    // A line added to the articles grid: code, lot list, quantity or series list.
    void Linea(const std::string& articulo, const std::string& lotes, const std::string& series) {
        // The table is rebuilt one row larger and copied over, and the new last row takes the
        // line. Only the columns for code, lots and quantities are written; the rest stay as the
        // larger table starts them.
        ui::GrillaMemoria mayor(grilla_.Rows() + 1, grilla_.Cols());
        ui::CopiaCeldas(grilla_, mayor);
        const int r = mayor.Rows() - 1;
        mayor.SetTextMatrix(r, 0, articulo);
        mayor.SetTextMatrix(r, 24, lotes);
        mayor.SetTextMatrix(r, 25, series);
        grilla_ = mayor;
    }
    vouchers::ClsCmnCptes cptes_;
    // One row exists from the start, so the first Linea writes row 1.
    ui::GrillaMemoria grilla_{1, 120};
};

// The outputs start as x and y so that a request that clears them can be told from one that leaves
// them alone: the first two return empty lists, the outgoing one keeps x and y.
TEST_F(Pedidos, CantidadCeroNoAbreNingunDialogo) {
    std::string articulo = "4", unidad = "UN", deposito = "   1", ant = "|A|", ant2 = "|1|";
    std::string nvo1 = "x", nvo2 = "y";
    double cero = 0;
    bool si = true, no = false;
    cptes_.PideSerieLote(articulo, cero, ant, ant, nvo1, nvo2, si, no, no);
    EXPECT_EQ(nvo1, "");
    EXPECT_EQ(nvo2, "");

    nvo1 = "x";
    nvo2 = "y";
    cptes_.PidePosicionLote(articulo, unidad, cero, deposito, ant, ant, nvo1, nvo2, si, si);
    EXPECT_EQ(nvo1, "");
    EXPECT_EQ(nvo2, "");

    // The outgoing request keeps its outputs but still fills the deposit.
    Configura("DepositoDefault", "   2");
    std::string sinDeposito, descripcion = "TORNILLO";
    nvo1 = "x";
    nvo2 = "y";
    cptes_.PideSerieLote_Salidas(grilla_, articulo, descripcion, cero, ant, ant2, nvo1, nvo2, si, no, no,
                                 sinDeposito, si);
    EXPECT_EQ(sinDeposito, "   2");
    EXPECT_EQ(nvo1, "x");
    EXPECT_EQ(nvo2, "y");
    EXPECT_EQ(cero, 0);
}

TEST_F(Pedidos, SeriesDeUnaEntradaVuelvenRecortadas) {
    std::string articulo = "TAL-IMP13", seriesAnt = "|S1|", lotesAnt = "", series = "x", lotes = "y";
    double cantidad = 2;
    bool si = true, no = false;
    op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
        auto& d = dynamic_cast<FrmCargaLotesySeries&>(w);
        EXPECT_EQ(d.Cantidad, 2);
        EXPECT_TRUE(d.EsSerie);
        EXPECT_FALSE(d.EsLote);
        EXPECT_FALSE(d.EsConsultaDeSerieLote);
        EXPECT_EQ(d.lblArticulo->text().toStdString(), "TAL-IMP13");
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 1), "S1");
        // Row 1 already holds S1 from the previous list. With S2 in row 2 the two series match the
        // quantity of 2, so Aceptar asks nothing.
        d.MSFlexGrid1->SetTextMatrix(2, 1, "S2");
        d.CmdAceptar_Click();
        d.Series = "  " + d.Series + " ";  // what the dialog holds is trimmed on the way back
        return w.result();
    });
    cptes_.PideSerieLote(articulo, cantidad, seriesAnt, lotesAnt, series, lotes, si, no, no);
    EXPECT_EQ(series, "|S1|S2|");
    EXPECT_EQ(lotes, "");
    EXPECT_EQ(seriesAnt, "|S1|");  // previous lists untouched

    // Cancelled: the dialog's empty results.
    op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
        dynamic_cast<FrmCargaLotesySeries&>(w).CmdCancelar_Click();
        return w.result();
    });
    // The variable series still holds |S1|S2| from the first request, so the empty strings below
    // show that a cancelled request overwrites its outputs.
    cptes_.PideSerieLote(articulo, cantidad, seriesAnt, lotesAnt, series, lotes, si, no, no);
    EXPECT_EQ(series, "");
    EXPECT_EQ(lotes, "");
}

// The last argument is false, so the request takes what Aceptar gives on the proposal and no
// handler is registered. The 7 are taken in row order, 5 from lot A and the 2 still missing from
// lot B. Rows that give nothing stay in both lists with 0, so lots and quantities pair up by
// place.
TEST_F(Pedidos, SalidaSinMostrarDevuelveLoQueAceptarDaDeUna) {
    std::string articulo = "4", descripcion = "TORNILLO AUTOPERFORANTE", antL = "", antC = "", lotes, cantidades;
    std::string deposito = " 1 ";
    double cantidad = 7;
    bool si = true, no = false;
    cptes_.PideSerieLote_Salidas(grilla_, articulo, descripcion, cantidad, antL, antC, lotes, cantidades, si, no, no,
                                 deposito, no);
    EXPECT_EQ(lotes, "|A" + Y + "|B" + Y + "|C" + Y + "|" + Y + "|");
    EXPECT_EQ(cantidades, "|5|2|0|0|");
    EXPECT_EQ(cantidad, 7);
    EXPECT_EQ(deposito, " 1 ");  // the caller's deposit is only filled when empty
}

TEST_F(Pedidos, SalidaMostradaLeeElDialogo) {
    std::string articulo = "4", descripcion = "Tornillo", antL = "", antC = "", lotes = "x", cantidades = "y";
    std::string deposito = "1";
    double cantidad = 7;
    bool si = true, no = false;
    Linea("4", "|A" + Y + "|", "|2|");  // another line takes 2 of lot A
    op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
        auto& d = dynamic_cast<FrmCargaLotesySeries&>(w);
        EXPECT_TRUE(d.EsConsultaDeSerieLote);
        EXPECT_TRUE(d.MostrarForm);
        // The deposit is padded on the left to four characters; the caller passed "1".
        EXPECT_EQ(d.Deposito, "   1");
        EXPECT_EQ(d.LotesExistentes, "|A" + Y + "|");
        EXPECT_EQ(d.lblArticulo->text().toStdString(), "4 - Tornillo");
        // Column 2 is what is available: lot A's 5 less the 2 of the other line.
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 2), "3");
        // Column 3 is the quantity to take. Lots A and B give 3 each, so putting 0 on lot C leaves
        // 6 of the 7 requested and Aceptar asks whether to lower the request; Yes makes cantidad
        // 6.
        d.MSFlexGrid1->SetTextMatrix(3, 3, "0");
        op_.AnswerMsgBox(ui::vbYes).TextContains("Es Menor");
        d.CmdAceptar_Click();
        // In an outgoing request Series carries the quantities, so the blank comes back in
        // cantidades. PideSerieLote trims its results and this request does not.
        d.Series += " ";
        return w.result();
    });
    cptes_.PideSerieLote_Salidas(grilla_, articulo, descripcion, cantidad, antL, antC, lotes, cantidades, si, no, no,
                                 deposito, si);
    EXPECT_EQ(cantidades, "|3|3|0|0| ");  // not trimmed
    EXPECT_EQ(lotes, "|A" + Y + "|B" + Y + "|C" + Y + "|" + Y + "|");
    EXPECT_EQ(cantidad, 6);
}

// The grid still holds the line being re-opened, so what that line took, passed as the previous
// lists, has to come out of the gathered takings. Lots A, B and B with 5, 1 and 1, less its own A
// 5 and B 1, leave B 1. Otherwise lot A would seem used up by the very line that holds it.
TEST_F(Pedidos, UnaSalidaReabiertaNoSeDescuentaASiMisma) {
    // Line 1 is the one re-opened; line 2 takes 1 of lot B.
    Linea("4", "|A" + Y + "|B" + Y + "|", "|5|1|");
    Linea("4", "|B" + Y + "|", "|1|");
    std::string articulo = "4", descripcion = "", antL = "|A" + Y + "|B" + Y + "|", antC = "|5|1|", lotes, cantidades;
    std::string deposito = "   1";
    double cantidad = 6;
    bool si = true, no = false;
    op_.OnModal("FrmCargaLotesySeries", [&](QDialog& w) {
        auto& d = dynamic_cast<FrmCargaLotesySeries&>(w);
        EXPECT_EQ(d.LotesExistentes, "|B" + Y + "|");
        EXPECT_EQ(d.SeriesExistentes, "|1|");
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 2), "5");  // lot A: all of it still this line's
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 2), "2");  // lot B: 3 less the other line's 1
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 3), "5");
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 3), "1");
        // 5 and 1 add up to the 6 requested, so accepting asks nothing.
        d.CmdAceptar_Click();
        return w.result();
    });
    cptes_.PideSerieLote_Salidas(grilla_, articulo, descripcion, cantidad, antL, antC, lotes, cantidades, si, no, no,
                                 deposito, si);
    EXPECT_EQ(cantidades, "|5|1|0|0|");
    EXPECT_EQ(cantidad, 6);
}

// Takings are gathered by article code without regard to case, in row order, and the lists are
// joined on a shared bar: |A1| and |B2| give |A1|B2|. A line with empty lists adds no element. The
// outputs are replaced and not appended to, which the leftovers placed in them check.
TEST_F(Pedidos, LotesEnGrilla) {
    std::string lotes = "x", cantidades = "y";
    std::string articulo = "ABC";
    cptes_.CuentaLotesEnGrilla(grilla_, articulo, lotes, cantidades);
    EXPECT_EQ(lotes, "");
    EXPECT_EQ(cantidades, "");

    Linea("ABC", "|A1|", "|2|");
    Linea("XYZ", "|Z9|", "|9|");
    Linea("abc", "", "");
    Linea("Abc", "|B2|", "|3|");
    Linea("ABC ", "|C3|", "|4|");  // not trimmed: another code
    cptes_.CuentaLotesEnGrilla(grilla_, articulo, lotes, cantidades);
    EXPECT_EQ(lotes, "|A1|B2|");
    EXPECT_EQ(cantidades, "|2|3|");
    // The window's grid of the same lines.
    ui::FlexGrid ventana;
    ventana.SetCols(grilla_.Cols());
    ventana.SetRows(grilla_.Rows());
    ui::CopiaCeldas(grilla_, ventana);
    lotes = cantidades = "x";
    cptes_.CuentaLotesEnGrilla(ventana, articulo, lotes, cantidades);
    EXPECT_EQ(lotes, "|A1|B2|");
    EXPECT_EQ(cantidades, "|2|3|");

    std::string otro = "NADA";
    cptes_.CuentaLotesEnGrilla(grilla_, otro, lotes, cantidades);
    EXPECT_EQ(lotes, "");
    EXPECT_EQ(cantidades, "");
}

// Of the 3 bags the first position gives its 2 and the second the 1 still missing. Each element of
// the position list is position*quantity, and the lot list has one lot for each of them, so L2408
// appears twice.
TEST_F(Pedidos, PosicionesDeUnaLinea) {
    std::string articulo = "5", unidad = "BU", deposito = "   1", antP, antL, posiciones = "x", lotes = "y";
    double cantidad = 3;
    bool si = true;
    op_.OnModal("FrmLoteyPosicion", [&](QDialog& w) {
        auto& d = dynamic_cast<FrmLoteyPosicion&>(w);
        EXPECT_FALSE(d.EsConsultaDePosicionLote);
        EXPECT_TRUE(d.EsPosicionYLote);
        EXPECT_EQ(d.Cantidad1, 3);
        EXPECT_EQ(d.IUNIDAD, "BU");
        EXPECT_EQ(d.lblArticulo->text().toStdString(), "5");
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 4), "2");
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 4), "1");
        d.CmdAceptar_Click();
        d.Posiciones = " " + d.Posiciones + " ";
        return w.result();
    });
    cptes_.PidePosicionLote(articulo, unidad, cantidad, deposito, antP, antL, posiciones, lotes, si, si);
    EXPECT_EQ(posiciones, "|B-01-01*2|B-01-02*1|");
    EXPECT_EQ(lotes, "|L2408|L2408|");

    // Either previous list opens it on what the line holds, with no proposal.
    for (const auto& [p, l] : {std::pair<std::string, std::string>{"|B-01-02*3|", ""}, {"", "|L2408|"}}) {
        antP = p;
        antL = l;
        op_.OnModal("FrmLoteyPosicion", [&](QDialog& w) {
            auto& d = dynamic_cast<FrmLoteyPosicion&>(w);
            // One non-empty list is enough to mark a re-opened line. The first case restores its 3
            // to row 2 and the second has no position to restore, so row 1 stays at 0 in both.
            EXPECT_TRUE(d.EsConsultaDePosicionLote);
            EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 4), "0");
            d.CmdCancelar_Click();
            return w.result();
        });
        cptes_.PidePosicionLote(articulo, unidad, cantidad, deposito, antP, antL, posiciones, lotes, si, si);
        // Cancelling also empties the lists left by the previous request.
        EXPECT_EQ(posiciones, "");
        EXPECT_EQ(lotes, "");
    }
}

}  // namespace pedidostest
