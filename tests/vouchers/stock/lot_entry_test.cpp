// The series and lot entry dialog on the demo database: the grid each mode
// prepares, Aceptar's lists and checks (also on a dialog never shown), the
// quantities typed in the cell editor, Enter, Escape, the arrows and the
// toolbar; in the C and es_AR locales.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/suite/util_general.h"
#include "support/locales.h"
#include "platform/ui/flex_grid.h"
#include "vouchers/stock/lot_dialog_fixture.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"

namespace cargalotestest {

using vouchers::FrmCargaLotesySeries;
namespace ui = platform::ui;

const std::string Y = platform::suite::kCaracter255;  // the mark inside a lot element
const std::string kTornillo = "4";                     // lots A 5, B 3, C 10 in deposit 1
const std::string kTaladro = "TAL-IMP13";              // forty serial numbers in deposit 1
const std::string kSinStock = "1";

const char* const kSupera = "La Cantidad supera a la cantidad disponible en Stock";
const char* const kNoEntera = "No Puede Informase Cantidades que no Sean Enteras";
const char* const kMenorACero = "La Cantidad no puede ser Menor a Cero";
// Yes lowers Cantidad to the sum of the quantities; No leaves it and keeps the dialog open.
const char* const kPreguntaMenor =
    "La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";
// The opposite case: Yes raises Cantidad to the sum.
const char* const kPreguntaSupera =
    "La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos\r\n"
    "¿Desea Ajustar la Cantidad Solicitada en el Formulario?";

// The fixture owns one dialog at a time in d_. Entrada and Consulta each replace it, so a
// reference from an earlier call is dead after the next one.
class CargaDeLotes : public voucherstest::ConDialogoDeLotes<FrmCargaLotesySeries> {
protected:
    // Builds a dialog for typed entry. MostrarForm is left alone and the earlier values go in
    // through SeriesAnteriores and LotesAnteriores, not through the result lists Series and Lotes.
    FrmCargaLotesySeries& Entrada(double cantidad, bool serie, bool lote, const std::string& series = "",
                                  const std::string& lotes = "") {
        d_ = std::make_unique<FrmCargaLotesySeries>();
        d_->Cantidad = cantidad;
        d_->EsSerie = serie;
        d_->EsLote = lote;
        d_->Articulo = kTaladro;
        d_->SeriesAnteriores = series;
        d_->LotesAnteriores = lotes;
        d_->CargaDatos();
        return *d_;
    }
    // The defaults ask for 7 of the article with lots 5, 3 and 10, which gives the proposal 5, 2,
    // 0 that many tests start from.
    struct Pedido {
        std::string articulo = kTornillo;
        double cantidad = 7;
        bool serie = false;
        bool lote = true;
        // In a consultation the two lists run in parallel: the first quantity in series belongs to
        // the first lot in lotes, and so on. The "Otras" pair has the same shape for what other
        // lines already take.
        std::string lotes, series, lotesOtras, seriesOtras;
        std::string deposito = "   1";
    };
    // With mostrar false the dialog acts as one nobody sees: a short total brings a plain notice
    // where a shown dialog would ask whether to adjust the quantity.
    FrmCargaLotesySeries& Consulta(const Pedido& p, bool mostrar = true) {
        d_ = std::make_unique<FrmCargaLotesySeries>();
        d_->Cantidad = p.cantidad;
        d_->Articulo = p.articulo;
        d_->EsConsultaDeSerieLote = true;
        d_->EsLote = p.lote;
        d_->EsSerie = p.serie;
        d_->Deposito = p.deposito;
        d_->Lotes = p.lotes;
        d_->Series = p.series;
        d_->LotesExistentes = p.lotesOtras;
        d_->SeriesExistentes = p.seriesOtras;
        d_->CargaDatos();
        d_->MostrarForm = mostrar;
        return *d_;
    }
};

// ---- Entry mode ----

TEST_P(CargaDeLotes, EntradaPrimerValorSeOfreceAbajoYEnterBaja) {
    // Three units give three rows, each waiting for one serial number.
    auto& d = Entrada(3, true, false);
    EnCelda(1, 1);
    Teclea("A1");
    ASSERT_FALSE(d.txtEdit->isHidden());
    Tecla(Qt::Key_Return);
    // The first value typed is copied to the rows below as a starting offer; the later rows are
    // then overtyped one by one.
    EXPECT_THAT(Columna(1), testing::ElementsAre("A1", "A1", "A1"));
    EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
    Teclea("A2");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(d.MSFlexGrid1->Row(), 3);
    Teclea("A3");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(d.MSFlexGrid1->Row(), 3);  // the last row stays
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Series, "|A1|A2|A3|");
    EXPECT_EQ(d.Lotes, "");
}

// One request in entry mode and what Aceptar must give when nothing is typed. The expected lists
// hold one element per row, with a dash for a row left blank.
struct CasoEntrada {
    const char* nombre;
    double cantidad;
    bool serie, lote;
    const char* seriesAntes;
    const char* lotesAntes;
    const char* encabezado;
    const char* series;
    const char* lotes;
};

TEST_P(CargaDeLotes, EntradaAceptarAlInstante) {
    // With both series and lot asked for, everything comes back in Series and Lotes stays empty.
    // Earlier values beyond the row count are dropped, and a single earlier value fills the rows
    // below it. The fractional cases match rounding quantity plus heading row half to even: 2.5
    // gives 2 rows, one below the heading, and 3.5 gives 4, three below it.
    const CasoEntrada casos[] = {
        {"nada tecleado", 3, true, false, "", "", "Número de Serie", "|-|-|-|", ""},
        {"cantidad cero", 0, true, false, "", "", "Número de Serie", "", ""},
        {"serie y lote", 2, true, true, "", "", "Número de Serie", "|-|-|", ""},
        {"solo lotes", 2, false, true, "", "", "", "", "|-|-|"},
        {"series anteriores", 3, true, false, "|S1|S2|S3|", "", "Número de Serie", "|S1|S2|S3|", ""},
        {"una anterior se copia abajo", 3, true, false, "|S1|", "", "Número de Serie", "|S1|S1|S1|", ""},
        {"mas anteriores que filas", 2, true, false, "|S1|S2|S3|", "", "Número de Serie", "|S1|S2|", ""},
        {"lotes anteriores", 2, false, true, "", "|L1|L2|", "", "", "|L1|L2|"},
        {"serie y lote anteriores", 3, true, true, "|S1|", "|L1|", "Número de Serie", "|S1|S1|L1|", ""},
        {"uno y medio: una fila", 1.5, true, false, "", "", "Número de Serie", "|-|", ""},
        {"dos y medio: tres filas", 2.5, true, false, "", "", "Número de Serie", "|-|-|-|", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new dialog for each case, so no list or grid text carries over to the next.
        auto& d = Entrada(c.cantidad, c.serie, c.lote, c.seriesAntes, c.lotesAntes);
        EXPECT_EQ(d.MSFlexGrid1->Cols(), 2);
        // Column 0 holds the lot in a consultation; in entry mode it has no use and is hidden by
        // its zero width.
        EXPECT_EQ(d.MSFlexGrid1->ColWidth(0), 0);
        EXPECT_EQ(d.MSFlexGrid1->TextMatrix(0, 1), c.encabezado);
        d.CmdAceptar_Click();
        EXPECT_TRUE(Aceptado());
        EXPECT_EQ(d.Series, c.series);
        EXPECT_EQ(d.Lotes, c.lotes);
    }
}

TEST_P(CargaDeLotes, EntradaConFormatoAsterisco) {
    Configura("ART_FormatoSerieAsterisco", "si");
    // The second value has no asterisk and quantity, which is enough to refuse the whole list.
    auto& d = Entrada(2, true, false, "|PT1*1|PT2|");
    ASSERT_TRUE(d.FormatoAsterisco());
    op_.AnswerMsgBox(ui::vbOK)
        .Text("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
              "Verifique la configuracion del sistema - Stock / Otros")
        .Style(ui::vbOKOnly);
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    // The check comes before the lists are written, so a refusal leaves Series empty.
    EXPECT_EQ(d.Series, "");

    // This replaces the dialog behind d, which must not be used from here on.
    auto& e = Entrada(2, true, false, "|PT1*1|PT2*1|");
    e.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(e.Series, "|PT1*1|PT2*1|");

    Configura("ART_FormatoSerieAsterisco", "NO");
    // With the setting off, a bare serial number is accepted as it stands.
    auto& f = Entrada(1, true, false, "|PT1|");
    EXPECT_FALSE(f.FormatoAsterisco());
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Series, "|PT1|");
}

TEST_P(CargaDeLotes, EntradaBarraLlenaYBlanqueaDebajo) {
    auto& d = Entrada(4, true, false, "|S1|S2|S3|S4|");
    // The toolbar actions work from the current cell, so the row and column are set first.
    d.MSFlexGrid1->SetRow(2);
    d.MSFlexGrid1->SetCol(1);
    d.BotonLlenar->trigger();
    // Filling copies row 2 downwards and leaves row 1 alone.
    EXPECT_THAT(Columna(1), testing::ElementsAre("S1", "S2", "S2", "S2"));
    d.MSFlexGrid1->SetRow(3);
    d.BotonBlanquear->trigger();
    // Blanking starts below the current row: row 3 keeps its value and only row 4 is emptied.
    EXPECT_THAT(Columna(1), testing::ElementsAre("S1", "S2", "S2", ""));
}

// ---- Stock consultation: what CargaDatos prepares ----

TEST_P(CargaDeLotes, ConsultaProponeEnOrdenDeLote) {
    // The 7 units are taken in lot order: all 5 of A, then 2 of B, nothing from C. A last row
    // without a lot is added for a quantity outside the listed stock.
    auto& d = Consulta({});
    EXPECT_EQ(d.windowTitle().toStdString(), "Números de Lote (Deposito:    1)");
    EXPECT_THAT(Columna(0), testing::ElementsAre("A", "B", "C", ""));
    EXPECT_THAT(Columna(2), testing::ElementsAre("5", "3", "10", ""));
    EXPECT_THAT(Columna(3), testing::ElementsAre("5", "2", "0", "0"));
    EXPECT_GT(d.MSFlexGrid1->ColWidth(0), 0);
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    // Each lot carries the mark before its closing bar, so the blank row comes back as the mark
    // alone and the list keeps as many elements as the quantities.
    EXPECT_EQ(d.Lotes, "|A" + Y + "|B" + Y + "|C" + Y + "|" + Y + "|");
    // In a consultation of lots Series carries the quantities, one for each element of Lotes,
    // zeros included.
    EXPECT_EQ(d.Series, "|5|2|0|0|");
    EXPECT_EQ(d.Cantidad, 7);
}

TEST_P(CargaDeLotes, ConsultaDescuentaLoQueTomanOtrasLineas) {
    Pedido p;
    // Another line already takes 2 of A, so 3 of its 5 remain. The proposal then needs all of B
    // and 1 of C to reach 7.
    p.lotesOtras = "|A" + Y + "|";
    p.seriesOtras = "|2|";
    Consulta(p);
    EXPECT_THAT(Columna(2), testing::ElementsAre("3", "3", "10", ""));
    EXPECT_THAT(Columna(3), testing::ElementsAre("3", "3", "1", "0"));
}

TEST_P(CargaDeLotes, ConsultaDevuelveLoElegidoAntes) {
    Pedido p;
    // The earlier picks add up to the 7 requested, so they replace the proposal and Aceptar has
    // nothing to ask. Z goes after the lots in stock with 0 available and keeps its 3.
    p.lotes = "|A" + Y + "|Z" + Y + "|";  // Z has no stock left
    p.series = "|4|3|";
    auto& d = Consulta(p);
    EXPECT_THAT(Columna(0), testing::ElementsAre("A", "B", "C", "Z", ""));
    EXPECT_THAT(Columna(2), testing::ElementsAre("5", "3", "10", "0", ""));
    EXPECT_THAT(Columna(3), testing::ElementsAre("4", "0", "0", "3", "0"));
    d.CmdAceptar_Click();
    EXPECT_EQ(d.Lotes, "|A" + Y + "|B" + Y + "|C" + Y + "|Z" + Y + "|" + Y + "|");
    EXPECT_EQ(d.Series, "|4|0|0|3|0|");

    // Without any stock record the old picks are shown with nothing taken.
    p.articulo = kSinStock;
    Consulta(p);
    EXPECT_THAT(Columna(0), testing::ElementsAre("A", "Z"));
    EXPECT_THAT(Columna(2), testing::ElementsAre("0", "0"));
    EXPECT_THAT(Columna(3), testing::ElementsAre("0", "0"));
}

// Consulting serial numbers lists them without an available quantity and proposes none, so an
// untouched grid adds up to 0.
TEST_P(CargaDeLotes, ConsultaDeSeriesSinStockVisibleNiPropuesta) {
    Pedido p;
    p.articulo = kTaladro;
    p.serie = true;
    p.lote = false;
    p.cantidad = 2;
    auto& d = Consulta(p, false);
    // The heading, forty serial numbers and the blank last row.
    EXPECT_EQ(d.MSFlexGrid1->Rows(), 42);
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 1), "PT750-2409-0001");
    for (const auto& s : Columna(2)) EXPECT_EQ(s, "");
    for (const auto& s : Columna(3)) EXPECT_EQ(s, "0");
    // Zero is short of the 2 requested, and since the dialog is not shown the operator is told and
    // not asked.
    op_.AnswerMsgBox(ui::vbOK).Text("El Stock es Menor a la cantidad solicitada ").Title("Aviso al Operador!!!").Style(
        ui::vbInformation);
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Lotes, "");
}

TEST_P(CargaDeLotes, ConsultaSinStockPreguntaConTotalCero) {
    Pedido p;
    p.articulo = kSinStock;
    auto& d = Consulta(p);
    // Without stock or earlier picks only the heading remains, not even the blank row. The sum is
    // 0, so Aceptar asks whether 7 should be lowered to it.
    EXPECT_EQ(d.MSFlexGrid1->Rows(), 1);
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor).Title("Aviso al Operador!!!").Style(ui::vbYesNo + ui::vbQuestion);
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Cantidad, 0);
    EXPECT_EQ(d.Lotes, "");
    EXPECT_EQ(d.Series, "");
}

TEST_P(CargaDeLotes, ConsultaConStockCortoSiYNo) {
    Pedido p;
    // The three lots together hold 18, so the proposal takes everything and is still 2 short.
    p.cantidad = 20;
    auto& d = Consulta(p);
    EXPECT_THAT(Columna(3), testing::ElementsAre("5", "3", "10", "0"));
    // No brings a second message with the quantity to reach, and neither Cantidad nor the lists
    // change. The same dialog can then be accepted again with the other answer.
    op_.AnswerMsgBox(ui::vbNo).Text(kPreguntaMenor);
    Aviso("Debe Ajustar la suma de las cantidades a :20", "Aviso al Operador");
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Cantidad, 20);
    EXPECT_EQ(d.Series, "");
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    // Yes brings the request down to what the lots add up to, 5 + 3 + 10.
    EXPECT_EQ(d.Cantidad, 18);
    EXPECT_EQ(d.Series, "|5|3|10|0|");

    // Not shown: the short stock is told and the caller's lists stay.
    p.lotes = "|A" + Y + "|";
    p.series = "|20|";
    auto& e = Consulta(p, false);
    // The earlier pick put 20 on lot A; writing 5 over it leaves the sum short of the request.
    e.MSFlexGrid1->SetTextMatrix(1, 3, "5");
    op_.AnswerMsgBox(ui::vbOK).Text("El Stock es Menor a la cantidad solicitada ");
    e.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(e.Lotes, p.lotes);
    EXPECT_EQ(e.Series, "|20|");
}

TEST_P(CargaDeLotes, ConsultaConTotalMayorPreguntaAunSinMostrar) {
    Pedido p;
    p.lotes = "|A" + Y + "|";
    // The earlier 9 is above the requested 7. A surplus is put as a question even when the dialog
    // is not shown, unlike a shortage, and Yes raises Cantidad to 9.
    p.series = "|9|";
    auto& d = Consulta(p, false);
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaSupera).Title("Aviso al Operador!!!");
    d.CmdAceptar_Click();
    EXPECT_EQ(d.Cantidad, 9);
    EXPECT_EQ(d.Series, "|9|0|0|0|");
}

// ---- Stock consultation: quantities typed ----

struct CasoCantidad {
    // One quantity typed over a row of the grid. Row 4 is the blank one that follows the three
    // lots.
    const char* nombre;
    const char* articulo;
    bool serie;
    int fila;
    const char* texto;
    const char* mensaje;  // "" accepted
};

TEST_P(CargaDeLotes, CantidadesTecleadas) {
    // The limit includes the stock itself: 5 of 5 passes, 6 does not. The blank row has no lot to
    // be limited by, so it takes 40000, which is also beyond a 16-bit integer. Both decimal signs
    // are tried because the test runs under both locales.
    const CasoCantidad casos[] = {
        {"fraccion", "4", false, 1, "1,5", kNoEntera},
        {"fraccion con punto", "4", false, 1, "1.5", kNoEntera},
        {"negativa", "4", false, 1, "-1", kMenorACero},
        {"sobre el stock del lote", "4", false, 1, "6", kSupera},
        {"todo el stock del lote", "4", false, 1, "5", ""},
        {"fila vacia, grande y entera", "4", false, 4, "40000", ""},
        {"no es numero", "4", false, 1, "12ab", "La Cantidad informada no es un Numero"},
        {"serie sobre su stock", "TAL-IMP13", true, 1, "6", kSupera},
        {"serie con su stock", "TAL-IMP13", true, 1, "1", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pedido p;
        p.articulo = c.articulo;
        p.serie = c.serie;
        p.lote = !c.serie;
        auto& d = Consulta(p);
        EnCelda(c.fila, 3);
        // Kept to show that a refused quantity never reaches the cell.
        const std::string antes = d.MSFlexGrid1->TextMatrix(c.fila, 3);
        Teclea(c.texto);
        // Queued before Enter, since the check and its message run inside that key press.
        if (*c.mensaje) Aviso(c.mensaje, "Aviso al Operador");
        Tecla(Qt::Key_Return);
        if (*c.mensaje) {
            // A refusal leaves the error flag set and the editor open with the text as typed, so
            // the operator can correct it.
            EXPECT_TRUE(d.ErrorEnCampo());
            EXPECT_FALSE(d.txtEdit->isHidden());
            EXPECT_EQ(d.txtEdit->text().toStdString(), c.texto);
            EXPECT_EQ(d.MSFlexGrid1->TextMatrix(c.fila, 3), antes);
            // Aceptar checks the open editor again and stays.
            Aviso(c.mensaje, "Aviso al Operador");
            d.CmdAceptar_Click();
            EXPECT_FALSE(Aceptado());
            EXPECT_EQ(d.Lotes, "");
        } else {
            EXPECT_TRUE(d.txtEdit->isHidden());
            EXPECT_EQ(d.MSFlexGrid1->TextMatrix(c.fila, 3), c.texto);
        }
        // Aceptar either refused or was not pressed, so the dialog is still on screen when the
        // next case replaces it.
        d.hide();
    }
}

// A quantity reaches its cell, and the lists, in a form every reader of the
// lists takes as the number checked: "+5" is written 5, "5e0" is no number;
// under a decimal comma "1.000" is a thousand, written 1000.
TEST_P(CargaDeLotes, LasCantidadesLleganALasListasEnUnaSolaForma) {
    // Locale names that begin with C use the decimal point; the other one tried here uses the
    // decimal comma.
    const bool ar = GetParam()[0] != 'C';
    struct Caso {
        const char* texto;
        std::string celda;  // "": refused as no number
    };
    // "5.0" and "5,0" both count as five under either locale and stay as typed; only the forms
    // with a sign, an exponent, a prefix or repeated separators are rewritten or refused.
    const Caso casos[] = {
        {"+5", "5"}, {"5e0", ""}, {"1.2.3", ""}, {"0x5", ""}, {"5", "5"}, {"5.0", "5.0"}, {"5,0", "5,0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto& d = Consulta({});
        EnCelda(1, 3);
        Teclea(c.texto);
        if (c.celda.empty()) Aviso("La Cantidad informada no es un Numero", "Aviso al Operador");
        Tecla(Qt::Key_Return);
        if (c.celda.empty()) {
            // The editor keeps the refused text until it is put right.
            EXPECT_FALSE(d.txtEdit->isHidden());
            EXPECT_EQ(d.txtEdit->text().toStdString(), c.texto);
            // Puts the refused text right in the open editor, and Enter then stores it like any
            // typed quantity.
            d.txtEdit->setText("5");
            Tecla(Qt::Key_Return);
        }
        // Five on A and the proposed 2 on B make the 7 requested, so no question is queued here.
        d.CmdAceptar_Click();
        EXPECT_TRUE(Aceptado());
        EXPECT_EQ(d.Series, "|" + (c.celda.empty() ? std::string("5") : c.celda) + "|2|0|0|");
    }
    // The empty row takes any whole number: a thousand under a decimal comma
    // is written plainly; under a decimal point "1.000" is one, as typed.
    auto& d = Consulta({});
    // Row 4 has no lot and so no stock limit, which lets a thousand through.
    EnCelda(4, 3);
    Teclea("1.000");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(4, 3), ar ? "1000" : "1.000");
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaSupera);
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    // The proposal of 7 plus the typed amount: 1007 where the point groups thousands, 8 where it
    // is the decimal sign. Both exceed the request, so the surplus is asked about in either
    // locale.
    EXPECT_EQ(d.Cantidad, ar ? 1007 : 8);
    EXPECT_EQ(d.Series, ar ? "|5|2|0|1000|" : "|5|2|0|1.000|");
}

// Text the editor hands the grid unchecked (a click elsewhere commits it) is
// checked by Aceptar: no number stops it; a number is listed in one form.
TEST_P(CargaDeLotes, AceptarLeeCadaCantidadAunSinChequear) {
    auto& d = Consulta({});
    // Writing to the grid directly skips the editor and its check, as a click elsewhere does.
    d.MSFlexGrid1->SetTextMatrix(2, 3, "2e0");
    Aviso("La Cantidad informada no es un Numero", "Aviso al Operador");
    d.CmdAceptar_Click();
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Series, "");
    // The refusal makes the offending quantity the current cell, so the operator lands on what has
    // to be corrected.
    EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(d.MSFlexGrid1->Col(), 3);
    d.MSFlexGrid1->SetTextMatrix(2, 3, "+2");
    d.CmdAceptar_Click();
    EXPECT_TRUE(Aceptado());
    // "+2" is read as 2, the total is again 7, and both the list and the cell receive the plain
    // form.
    EXPECT_EQ(d.Series, "|5|2|0|0|");
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 3), "2");
}

TEST_P(CargaDeLotes, ConsultaEnterEscapeYFlechas) {
    auto& d = Consulta({});
    EnCelda(1, 3);
    Teclea("4");
    Tecla(Qt::Key_Return);  // lots: on to the next row's quantity
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 3), "4");
    EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(d.MSFlexGrid1->Col(), 3);
    Teclea("1");
    Tecla(Qt::Key_Escape);  // leaves the editor only, nothing stored
    EXPECT_TRUE(d.txtEdit->isHidden());
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 3), "2");
    EXPECT_TRUE(d.isVisible());
    // The cell is still current after Escape, so typing opens its editor again.
    Teclea("1");
    // An arrow inside the editor stores the text as Enter does and then moves one row in its
    // direction.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 3), "1");
    EXPECT_TRUE(d.txtEdit->isHidden());
    EXPECT_EQ(d.MSFlexGrid1->Row(), 1);
    // Leaving the editor by an arrow does not keep the quantity column, as the check after
    // Key_Down shows, so the column is set again before typing.
    d.MSFlexGrid1->SetCol(3);
    Teclea("3");
    Tecla(Qt::Key_Down);
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(1, 3), "3");
    EXPECT_EQ(d.MSFlexGrid1->Row(), 2);
    EXPECT_EQ(d.MSFlexGrid1->Col(), 0);
    // Typing on a lot cell changes no lot.
    Teclea("X");
    EXPECT_TRUE(d.txtEdit->isHidden());
    EXPECT_EQ(d.MSFlexGrid1->TextMatrix(2, 0), "B");
}

TEST_P(CargaDeLotes, AceptarConElEditorAbiertoUsaLoTecleado) {
    auto& d = Consulta({});
    EnCelda(1, 3);
    Teclea("3");
    ASSERT_FALSE(d.txtEdit->isHidden());
    // The typed 3 replaces A's proposed 5, so the sum is 3 + 2 and falls short of 7.
    op_.AnswerMsgBox(ui::vbYes).Text(kPreguntaMenor);
    // Aceptar stores the open editor's text before adding up; otherwise the list would still show
    // the proposed 5.
    Clic(d.CmdAceptar);
    EXPECT_TRUE(Aceptado());
    EXPECT_EQ(d.Series, "|3|2|0|0|");
    EXPECT_EQ(d.Cantidad, 5);
}

TEST_P(CargaDeLotes, CancelarNoEscribeNada) {
    Pedido p;
    p.lotes = "|A" + Y + "|";
    p.series = "|7|";
    auto& d = Consulta(p);
    EnCelda(1, 3);
    Teclea("2");
    // The 2 is now in the grid, but the grid is only a working copy: Lotes, Series and Cantidad
    // are written by Aceptar, so Cancelar leaves the caller's values as they were.
    Tecla(Qt::Key_Return);
    Clic(d.CmdCancelar);
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Lotes, p.lotes);
    EXPECT_EQ(d.Series, "|7|");
    EXPECT_EQ(d.Cantidad, 7);
}

TEST_P(CargaDeLotes, EscapeFueraDelEditorCancela) {
    auto& d = Entrada(2, true, false);
    EnCelda(1, 1);
    // No editor is open here, so Escape closes the whole dialog; with one open it would leave just
    // the editor.
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(Aceptado());
    EXPECT_EQ(d.Series, "");
}

TEST_P(CargaDeLotes, ArticuloYDepositoConApostrofoNoRompenLaConsulta) {
    // The quotes are doubled for this statement only; the dialog below receives the plain names
    // and has to escape them in its own query.
    Ejecuta("INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, CANTIDAD) "
            "VALUES ('O''HIGGINS', 'D''1', 'L1', 4)");
    Pedido p;
    p.articulo = "O'HIGGINS";
    p.deposito = "D'1";
    p.cantidad = 4;
    Consulta(p);
    // Finding L1 shows that both names matched the stored row. Its 4 units cover the request
    // exactly.
    EXPECT_THAT(Columna(0), testing::ElementsAre("L1", ""));
    EXPECT_THAT(Columna(3), testing::ElementsAre("4", "0"));
}

// Each dialog test runs once per locale, because the decimal sign changes how a typed quantity is
// read.
INSTANTIATE_TEST_SUITE_P(Locales, CargaDeLotes, voucherstest::kLocales, voucherstest::NombreLocale);

TEST(ReglasDeLotes, ListasYCantidades) {
    using namespace vouchers::lotes;
    // No values give an empty string, not a lone bar. Otherwise values are trimmed and a blank one
    // becomes a dash, so that every row keeps its place in the list.
    EXPECT_EQ(ListaDeValores({}), "");
    EXPECT_EQ(ListaDeValores({" a ", "", "  "}), "|a|-|-|");
    EXPECT_TRUE(EsCantidadEntera(40000));
    // Far beyond a 32-bit integer, so being whole is judged without narrowing the number.
    EXPECT_TRUE(EsCantidadEntera(1e12));
    EXPECT_FALSE(EsCantidadEntera(2.5));
    // In binary 0.1 + 0.2 is not exactly 0.3; comparing to four decimals hides that error but
    // still tells 7 from 7.001.
    EXPECT_TRUE(IgualesACuatroDecimales(0.1 + 0.2, 0.3));
    EXPECT_FALSE(IgualesACuatroDecimales(7, 7.001));
}

// A quantity typed with a sign, thousands signs, tabs or more digits than a
// double keeps reaches its cell as the amount checked: its own digits with
// the station's decimal sign, read back by the suite's conversion as the very
// same amount. Shared by the lot and the position dialog.
class CantidadEnCelda : public testsupport::EnLocale {};

TEST_P(CantidadEnCelda, ElTextoDeLaCeldaEsElImporteLeido) {
    using vouchers::lotes::LeeCantidad;
    const bool ar = GetParam()[0] != 'C';
    struct Caso {
        const char* ar;
        const char* c;
        int64_t crudo;       // the amount, in ten-thousandths
        const char* celda;   // "," standing for the station's decimal sign
    };
    // Each amount is given in both notations with its value times 10000, so 12,5 is 125000. The
    // largest is INT64_MAX, which reads as 922337203685477,5807; its nineteen digits would not
    // survive a double. Trailing zeros stay, as in 7,50, while signs, grouping and blanks go.
    const Caso casos[] = {
        {"+5", "+5", 50000, "5"},
        {"+123456789012,3456", "+123456789012.3456", 1234567890123456, "123456789012,3456"},
        {"+922337203685477,5807", "+922337203685477.5807", INT64_MAX, "922337203685477,5807"},
        {"922337203685477,5807", "922337203685477.5807", INT64_MAX, "922337203685477,5807"},
        {"123456789012345", "123456789012345", 1234567890123450000, "123456789012345"},
        {"1.234.567,25", "1,234,567.25", 12345672500, "1234567,25"},
        {"+1.000", "+1,000", 10000000, "1000"},
        {"\t12,5\t", "\t12.5\t", 125000, "12,5"},
        {"1 000 000", "1 000 000", 10000000000, "1000000"},
        {"  7,50 ", "  7.50 ", 75000, "7,50"},
    };
    for (const Caso& c : casos) {
        const std::string tecleado = ar ? c.ar : c.c;
        SCOPED_TRACE(tecleado);
        const auto leida = LeeCantidad(tecleado, false);
        // Stops here when nothing was read, since the text checked next would mean nothing; the
        // message says why it was refused.
        ASSERT_TRUE(leida.valor) << leida.mensaje;
        std::string celda = c.celda;
        // The table writes a comma for the decimal sign, so it is exchanged for the point under
        // the C locale.
        for (char& ch : celda)
            if (ch == ',') ch = ar ? ',' : '.';
        EXPECT_EQ(leida.texto, celda);
        // The round trip matters because the lists are later read from this text, not from the
        // parsed amount.
        EXPECT_EQ(platform::suite::gUtilGeneral().ConvierteMoneda(leida.texto).Raw(), c.crudo);
    }
    // One past the amount's range is refused, not rounded into it.
    EXPECT_FALSE(LeeCantidad(ar ? "+922337203685477,5808" : "+922337203685477.5808", false).valor);
    // This fits a 64-bit integer as it stands, but not once scaled to ten-thousandths.
    EXPECT_FALSE(LeeCantidad("9223372036854775807", false).valor);
}

INSTANTIATE_TEST_SUITE_P(Locales, CantidadEnCelda, voucherstest::kLocales, voucherstest::NombreLocale);

}  // namespace cargalotestest
